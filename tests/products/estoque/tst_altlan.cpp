// The ledger correction on a real database: one product's rows of a period,
// corrected or deleted on the row screen, and the signature that opens it
// lasting only while it is open.
#include "core/nucleo/Sessao.h"
#include "core/nucleo/Telas.h"
#include "core/nucleo/UnitAcessos.h"
#include "core/nucleo/UnitPrincipal.h"
#include "products/estoque/CorrecaoLancamentos.h"
#include "products/estoque/UnitAltEstoque.h"
#include "products/estoque/UnitAltLan.h"
#include "products/estoque/UnitAltLan2.h"
#include "tests/products/apoio/LojaProdutos.h"
#include "tests/support/ApoioTelas.h"
#include "ui_UnitAcessos.h"
#include "ui_UnitAltEstoque.h"
#include "ui_UnitAltLan.h"
#include "ui_UnitAltLan2.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The grid's rows as "date entry exit".
QString grade(TFormAltLan2 *f)
{
    // Reads the display text of columns 0, 2 and 3 and leaves column 1 out. Rows are joined with "
    // | ", so a grid without rows gives an empty string, which exclusao() relies on after its
    // deletion.
    QAbstractItemModel *m = f->ui->DBGrid1->model();
    QStringList t;
    for (int r = 0; r < m->rowCount(); ++r)
        t << QString("%1 %2 %3").arg(m->index(r, 0).data().toString(), m->index(r, 2).data().toString(),
                                    m->index(r, 3).data().toString());
    return t.join(" | ");
}

// The five fields of the current row as "code|date|history|entry|exit". The separators stay when
// the fields are empty, so a screen with no row reads "||||".
QString campos(TFormAltLan2 *f)
{
    return QStringList{f->ui->DBEdit1->text(), f->ui->DBEdit2->text(), f->ui->DBEdit3->text(), f->ui->DBEdit4->text(),
                       f->ui->DBEdit5->text()}
        .join('|');
}

} // namespace

// Each case starts from the six ledger rows of marco(), written after the database is opened in
// init() and closed again in cleanup(). The cases drive the real screens through queued handlers,
// then read the tables to see what was stored.
class TestAltLan : public QObject {
    Q_OBJECT
    LojaProdutos loja;

    // Writes one ledger row. The date is used twice, as DATA and inside HISTORICO, so each row's
    // history names its original date ("MOV 2024-03-15"). The two quantities are filled in by
    // separate arg() calls, which take the lowest marker left, so entry must come before exit.
    // VALOR 12.5 and NFISCAL 9 are the figures correcoes() expects to find untouched.
    bool lancamento(const QString &codigo, const QString &data, double entrada, double saida)
    {
        return loja.sql(QString("insert into ESTFIC (CODIGO, DATA, HISTORICO, ENTRADA, SAIDA, VALOR, CUSTO, NFISCAL) "
                                "values ('%1', '%2', 'MOV %2', %3, %4, 12.5, 7, 9)")
                            .arg(codigo, data)
                            .arg(entrada)
                            .arg(saida));
    }
    // Entries less exits over the product's whole ledger, not just the period on screen. With the
    // rows of marco(), 000123 gives 1 + 5 - 2 + 3 - 1 = 6.
    double estoque(const QString &codigo)
    {
        return loja.valor("select sum(ENTRADA) - sum(SAIDA) from ESTFIC where CODIGO = '" + codigo + "'").toDouble();
    }
    // The rows of March 2024 for product 000123, and its neighbours.
    void marco()
    {
        // MEDIO 7 is compared again at the end of correcoes(), to show that a ledger correction
        // leaves the product's average alone.
        QVERIFY(loja.sql("insert into PRODUTOS (CODIGO, NOME, CUSTO, VALOR, MEDIO) values ('000123', 'CADERNO', 7, 12, 7)"));
        // The rows of 29/02 and 01/04 lie one day outside March and those of 01/03 and 31/03 on
        // its edges, so a period wrong by a day at either end changes the grid. The row of 000124
        // lies inside March and shows up if the product is not filtered.
        QVERIFY(lancamento("000123", "2024-02-29", 1, 0));
        QVERIFY(lancamento("000123", "2024-03-01", 5, 0));
        QVERIFY(lancamento("000123", "2024-03-15", 0, 2));
        QVERIFY(lancamento("000123", "2024-03-31", 3, 0));
        QVERIFY(lancamento("000123", "2024-04-01", 0, 1));
        QVERIFY(lancamento("000124", "2024-03-10", 4, 0));
    }

    using Passo = std::function<void(TFormAltLan2 *)>;
    // The selection screen with a code and a period, "&Confirma", and the
    // row screen handed to `passos`.
    void corrige(const QString &codigo, const QString &de, const QString &ate, const Passo &passos)
    {
        // Set once the row screen has really appeared. Without it, a selection screen that opened
        // nothing would skip the checks in `passos` and the case would still pass.
        bool visto = false;
        // Queued before AbreTela(), because the handler has to work the screen while that call is
        // running. It captures locals by reference, so it must have run before corrige() returns.
        ui::queueHandler([&](QDialog *d) {
            auto *s = qobject_cast<TFormAltLan *>(d);
            QVERIFY(s);
            QCOMPARE(foco(), s->ui->Edit1);
            digitaEnter(s->ui->Edit1, codigo);
            digitaEnter(s->ui->MaskEdit1, de);
            digitaEnter(s->ui->MaskEdit2, ate);
            // The row screen opens inside the click on BitBtn2 below, so its handler must already
            // be queued by then.
            ui::queueHandler([&](QDialog *d2) {
                auto *f = qobject_cast<TFormAltLan2 *>(d2);
                QVERIFY(f);
                visto = true;
                passos(f);
                f->ui->BitBtn4->click(); // Retornar
            });
            s->ui->BitBtn2->click();
            s->ui->BitBtn3->click(); // Sair
        });
        QVERIFY(AbreTela("TFormAltLan"));
        QVERIFY(visto);
    }
    // Makes a row current by its position in the grid, counted from 0. Moving to another row
    // closes fields that were open, so callers choose the row before they press BitBtn1.
    void vaiPara(TFormAltLan2 *f, int linha)
    {
        f->ui->DBGrid1->setCurrentIndex(f->ui->DBGrid1->model()->index(linha, 0));
    }

private slots:
    void initTestCase() { QCOMPARE(loja.modelo(lojateste::Dados::Vazia), QString()); }
    void init()
    {
        // The database must be open before marco() can write to it. exclusao() counts the whole of
        // ESTFIC, so a case must begin with just those six rows.
        loja.abre();
        marco();
    }
    void cleanup() { loja.fecha(); }

    // The period takes both of its ends and nothing else of that product or
    // of another; the code is normalised and its name shown; the fields
    // start closed.
    void periodo()
    {
        // The code is typed short, as "123", and the fields below must show 000123.
        corrige("123", "01/03/24", "31/03/24", [&](TFormAltLan2 *f) {
            QCOMPARE(grade(f), QString("01/03/24 5 0 | 15/03/24 0 2 | 31/03/24 3 0"));
            QCOMPARE(f->ui->DBGrid1->model()->headerData(0, Qt::Horizontal).toString(), QString("DATA       ."));
            QCOMPARE(f->ui->DBGrid1->model()->headerData(2, Qt::Horizontal).toString(), QString("ENTRADA       ."));
            // No row was chosen here: the fields show the first row of the period as soon as the
            // screen opens.
            QCOMPARE(campos(f), QString("000123|01/03/24|MOV 2024-03-01|5|0"));
            QVERIFY(!f->CamposAbertos());
        });
        QCOMPARE(textosMostrados(), QString());
    }

    // A correction on the row screen, against the row stored and the
    // product's ledger stock (6 before any correction).
    void correcoes_data()
    {
        // Position of the row in the grid, from 0: 0 is 01/03, 1 is 15/03 and 2 is 31/03.
        QTest::addColumn<int>("linha");
        QTest::addColumn<QStringList>("digitado"); // date, history, entry, exit
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("gravado");      // DATA|HISTORICO|ENTRADA|SAIDA of that row
        QTest::addColumn<double>("saldo");
        // The ledger becomes 1 + 5 - 3 + 3 - 1 = 5. The history is typed in small letters and
        // stored in capitals.
        QTest::newRow("exit 2 becomes 3: stock one less")
            << 1 << QStringList{"15/03/24", "mov 2024-03-15", "0", "3"} << "Alteração efetuada com sucesso ! "
            << "2024-03-15|MOV 2024-03-15|0|3" << 5.0;
        // The message quotes 'ABC' though "abc" was typed, so the text is already in capitals when
        // it is checked.
        QTest::newRow("entry abc: nothing written")
            << 0 << QStringList{"01/03/24", "x", "abc", "0"} << "Entrada: 'ABC' não é um valor de ponto flutuante válido"
            << "2024-03-01|MOV 2024-03-01|5|0" << 6.0;
        // The decimal sign is the comma: "1,5" is accepted further down, while "1.5" is no number.
        // A point counts only as a thousands separator, as in "10.000.000", which is read and then
        // refused for its size.
        QTest::newRow("exit 1.5: nothing written")
            << 1 << QStringList{"15/03/24", "x", "0", "1.5"}
            << "Saida: '1.5' não é um valor de ponto flutuante válido" << "2024-03-15|MOV 2024-03-15|0|2" << 6.0;
        QTest::newRow("exit a lone minus: nothing written")
            << 1 << QStringList{"15/03/24", "x", "0", "-"} << "Saida: '-' não é um valor de ponto flutuante válido"
            << "2024-03-15|MOV 2024-03-15|0|2" << 6.0;
        // Entry 3 becomes 1.5, so the ledger is 1 + 5 - 2 + 1.5 - 1 = 4.5. The new date lies
        // outside the period, yet the balance still counts the row because it spans every date.
        // The blank exit is stored as 0.
        QTest::newRow("another date, decimal quantity")
            << 2 << QStringList{"02/04/24", "acerto", "1,5", ""} << "Alteração efetuada com sucesso ! "
            << "2024-04-02|ACERTO|1.5|0" << 4.5;
        // Sixty letters are typed and the first fifty are stored, without any message about the
        // cut.
        QTest::newRow("history cut to 50")
            << 0 << QStringList{"01/03/24", QString(60, 'a'), "5", "0"} << "Alteração efetuada com sucesso ! "
            << "2024-03-01|" + QString(50, 'A') + "|5|0" << 6.0;
        QTest::newRow("a date that does not exist: nothing written")
            << 1 << QStringList{"31/02/24", "x", "0", "9"} << "Data: '31/02/24' não é uma data válida"
            << "2024-03-15|MOV 2024-03-15|0|2" << 6.0;
        // A quantity below 0 or past a quantity's range would wrap the ledger.
        QTest::newRow("exit -50: nothing written")
            << 1 << QStringList{"15/03/24", "x", "0", "-50"} << "Saida: '-50' não pode ser negativo"
            << "2024-03-15|MOV 2024-03-15|0|2" << 6.0;
        // Exponent notation is refused as text that is no number, before its size matters; the
        // plain digits of the next cases reach the limit check instead.
        QTest::newRow("entry 1e16: nothing written")
            << 0 << QStringList{"01/03/24", "x", "1e16", "0"} << "Entrada: '1E16' não é um valor de ponto flutuante válido"
            << "2024-03-01|MOV 2024-03-01|5|0" << 6.0;
        QTest::newRow("entry 10.000.000: nothing written")
            << 0 << QStringList{"01/03/24", "x", "10.000.000", "0"}
            << "Entrada: '10.000.000' passa do maior valor aceito (999.999)"
            << "2024-03-01|MOV 2024-03-01|5|0" << 6.0;
        QTest::newRow("exit 9999999: nothing written")
            << 1 << QStringList{"15/03/24", "x", "0", "9999999"} << "Saida: '9999999' passa do maior valor aceito (999.999)"
            << "2024-03-15|MOV 2024-03-15|0|2" << 6.0;
    }
    void correcoes()
    {
        QFETCH(int, linha);
        QFETCH(QStringList, digitado);
        QFETCH(QString, mensagem);
        QFETCH(QString, gravado);
        QFETCH(double, saldo);
        // Finds the stored row behind grid position `linha`. This works because marco() inserts
        // the March rows in date order, so the order by ID matches the order in the grid.
        const QList<QVariantMap> antes =
            loja.linhas("select ID from ESTFIC where CODIGO = '000123' and DATA between '2024-03-01' and '2024-03-31' "
                        "order by ID");
        const int id = antes.value(linha)["ID"].toInt();
        // A snapshot, as one text, of every ledger row but the one being corrected, taken before
        // the screen opens. lancamento() fills all the columns joined here besides ID, which
        // matters because || with a null gives null and the row would drop out of the list.
        const QString outras = loja.linhas("select list(ID || DATA || HISTORICO || ENTRADA || SAIDA || VALOR || CUSTO || "
                                           "NFISCAL, ';') from ESTFIC where ID <> " + QString::number(id))
                                   .value(0)
                                   .first()
                                   .toString();
        corrige("000123", "01/03/24", "31/03/24", [&](TFormAltLan2 *f) {
            vaiPara(f, linha);
            f->ui->BitBtn1->click();
            QVERIFY(f->CamposAbertos());
            // The code stays closed even during a correction, so a row cannot be moved to another
            // product.
            QVERIFY(f->ui->DBEdit1->isReadOnly());
            // Enter goes down the fields to "&Confirma", which it presses.
            QCOMPARE(foco(), f->ui->DBEdit1);
            QTest::keyClick(f->ui->DBEdit1, Qt::Key_Return);
            // Same order as `digitado`: date, history, entry, exit.
            QLineEdit *const edits[] = {f->ui->DBEdit2, f->ui->DBEdit3, f->ui->DBEdit4, f->ui->DBEdit5};
            for (int i = 0; i < 4; ++i) {
                QCOMPARE(foco(), edits[i]);
                digitaEnter(edits[i], digitado[i]);
            }
            QCOMPARE(foco(), f->ui->BitBtn2);
            QTest::keyClick(f->ui->BitBtn2, Qt::Key_Return);
            QCOMPARE(textosMostrados(), mensagem);
            // Closed again on success; left open with what was typed otherwise.
            QCOMPARE(f->CamposAbertos(), !mensagem.startsWith("Alteração"));
            // Three rows are expected after any success, also when the new date has left the
            // period.
            if (!f->CamposAbertos())
                QCOMPARE(f->ui->DBGrid1->model()->rowCount(), 3);
            else
                QCOMPARE(f->ui->DBEdit2->text(), digitado[0]);
        });
        // Looked up by ID, since the correction may have changed the date.
        const QVariantMap r = loja.linhas("select * from ESTFIC where ID = " + QString::number(id)).value(0);
        QCOMPARE(QString("%1|%2|%3|%4")
                     .arg(r["DATA"].toDate().toString("yyyy-MM-dd"), r["HISTORICO"].toString(),
                          QString::number(r["ENTRADA"].toDouble()), QString::number(r["SAIDA"].toDouble())),
                 gravado);
        // The sale columns, the other rows and the product stay as they were.
        QCOMPARE(r["VALOR"].toDouble(), 12.5);
        QCOMPARE(r["NFISCAL"].toInt(), 9);
        // Must be the same expression as the snapshot above, or the two texts would differ with
        // nothing changed.
        QCOMPARE(loja.linhas("select list(ID || DATA || HISTORICO || ENTRADA || SAIDA || VALOR || CUSTO || NFISCAL, ';') "
                             "from ESTFIC where ID <> " + QString::number(id))
                     .value(0)
                     .first()
                     .toString(),
                 outras);
        QCOMPARE(estoque("000123"), saldo);
        QCOMPARE(loja.valor("select MEDIO from PRODUTOS where CODIGO = '000123'").toDouble(), 7.0);
    }

    // Deleting the only row of the period leaves the list empty, and
    // "&Confirma" then has no row; "Não" deletes nothing; either way the
    // fields close.
    void exclusao()
    {
        // A period of a single day, with both ends equal, holds the one row of 01/04.
        corrige("123", "01/04/24", "01/04/24", [&](TFormAltLan2 *f) {
            QCOMPARE(grade(f), QString("01/04/24 0 1"));
            f->ui->BitBtn1->click();
            // The answer is queued before the click because the question is asked during it.
            // BitBtn1 and BitBtn2 are here the buttons of the question, not those of the row
            // screen.
            ui::queueClick("BitBtn2"); // Não
            f->ui->BitBtn3->click();
            QVERIFY(!f->CamposAbertos());
            QCOMPARE(grade(f), QString("01/04/24 0 1"));
            QCOMPARE(loja.valor("select count(*) from ESTFIC where DATA = '2024-04-01'").toInt(), 1);
            ui::queueClick("BitBtn1"); // Sim
            f->ui->BitBtn3->click();
            QCOMPARE(grade(f), QString());
            QCOMPARE(campos(f), QString("||||"));
            // Drops the two questions from the log, so that only what "&Confirma" says is
            // compared.
            ui::clearShownLog();
            f->ui->BitBtn1->click();
            f->ui->BitBtn2->click();
            QCOMPARE(textosMostrados(), QString(" Erro na solicitação "));
            QCOMPARE(ui::shownLog().last().kind, QString("QMessageBox"));
        });
        QCOMPARE(loja.valor("select count(*) from ESTFIC where DATA = '2024-04-01'").toInt(), 0);
        QCOMPARE(loja.valor("select count(*) from ESTFIC").toInt(), 5);
        // Without the exit of 1 the ledger goes from 6 to 7.
        QCOMPARE(estoque("000123"), 7.0);
    }

    // The grid and the navigator move the fields to their row and close
    // them.
    void navegacao()
    {
        corrige("123", "01/03/24", "31/03/24", [&](TFormAltLan2 *f) {
            f->ui->Ultimo->click();
            QCOMPARE(campos(f), QString("000123|31/03/24|MOV 2024-03-31|3|0"));
            f->ui->BitBtn1->click();
            QVERIFY(f->CamposAbertos());
            f->ui->Anterior->click();
            QVERIFY(!f->CamposAbertos());
            QCOMPARE(campos(f), QString("000123|15/03/24|MOV 2024-03-15|0|2"));
            f->ui->BitBtn1->click();
            // Typed but not confirmed: moving to another row discards it, and the stock of 6 at
            // the end shows that nothing was written.
            f->ui->DBEdit5->setText("99");
            vaiPara(f, 0);
            QVERIFY(!f->CamposAbertos());
            QCOMPARE(campos(f), QString("000123|01/03/24|MOV 2024-03-01|5|0"));
            f->ui->BitBtn1->click();
            // Focus on the grid is enough to close the fields, even without a change of row.
            f->ui->DBGrid1->setFocus();
            QVERIFY(!f->CamposAbertos());
        });
        QCOMPARE(estoque("000123"), 6.0);
    }

    // Bad input on the selection screen: an unknown code says so (the period
    // still loads, with no row); a date that does not exist opens nothing.
    void selecao()
    {
        // Works the selection screen directly instead of through corrige(), which requires the row
        // screen to open and checks no messages in between.
        ui::queueHandler([&](QDialog *d) {
            auto *s = qobject_cast<TFormAltLan *>(d);
            QVERIFY(s);
            digitaEnter(s->ui->Edit1, "777");
            QCOMPARE(textosMostrados(), QString("        Produto Nao Localizado          "));
            // The focus may come back only after further events, so it is waited for.
            QTRY_COMPARE(foco(), s->ui->Edit1);
            QCOMPARE(s->ui->Edit1->text(), QString("000777"));
            ui::clearShownLog();
            s->ui->MaskEdit1->setText("01/03/24");
            s->ui->MaskEdit2->setText("31/03/24");
            // -1 means the row screen did not open, which 0 rows could not tell apart.
            int linhas = -1;
            ui::queueHandler([&](QDialog *d2) {
                auto *f = qobject_cast<TFormAltLan2 *>(d2);
                QVERIFY(f);
                linhas = f->ui->DBGrid1->model()->rowCount();
                d2->reject();
            });
            s->ui->BitBtn2->click();
            QCOMPARE(linhas, 0);
            // A period that does not exist: the message, no row screen.
            digitaEnter(s->ui->Edit1, "123");
            QCOMPARE(s->ui->Edit2->text(), QString("CADERNO"));
            s->ui->MaskEdit2->setText("30/02/24");
            s->ui->BitBtn2->click();
            QCOMPARE(textosMostrados(), QString("'30/02/24' não é uma data válida"));
            // Now the start date is the wrong one, with month 13 and a valid end date, so both
            // fields are shown to be checked.
            s->ui->MaskEdit1->setText("01/13/24");
            s->ui->MaskEdit2->setText("31/03/24");
            ui::clearShownLog();
            s->ui->BitBtn2->click();
            QCOMPARE(textosMostrados(), QString("'01/13/24' não é uma data válida"));
            d->reject();
        });
        QVERIFY(AbreTela("TFormAltLan"));
    }

    // "Alterar Lançamento" and "Conserta estoque" open for a signature
    // holding bit 1, which is in force only while the screen is open: the
    // operator's own rights are back once it closes, also after a refusal.
    void assinatura_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("Alterar Lançamento") << "Alterar Lançamento";
        QTest::newRow("Conserta estoque") << "Conserta estoque";
    }
    void assinatura()
    {
        QFETCH(QString, item);
        // CODVEND holds the user's rights bits: 1 for CONFERENTE, and 64 for ESTOQUISTA, who
        // therefore lacks bit 1.
        QVERIFY(loja.sql("insert into KESTRUM (ID, NOME, SENHA, MASTER, CODVEND) values (11, 'CONFERENTE', '1111', 'N', 1)"));
        QVERIFY(loja.sql("insert into KESTRUM (ID, NOME, SENHA, MASTER, CODVEND) values (12, 'ESTOQUISTA', '2222', 'N', 64)"));
        TFormPrincipal w(SessaoDoPrograma());
        QVERIFY(w.Itens().contains(item));
        // Queues the answer to the signature window. Name and password are captured by value
        // because the handler runs after this lambda has returned.
        auto assina = [](const QString &nome, const QString &senha) {
            ui::queueHandler([nome, senha](QDialog *d) {
                auto *a = qobject_cast<TFormAcessos *>(d);
                QVERIFY(a);
                a->ui->Edit1->setText(nome);
                a->ui->Edit2->setText(senha);
                a->ui->BitBtn1->click();
            });
        };
        // The operator's own rights, 72, do not include bit 1.
        MascaraAcesso = 64 | 8;
        // Signed by a user without bit 1: refused, rights as they were.
        assina("ESTOQUISTA", "2222");
        // ClicaItem() returns true for a refused signature too, so the refusal is checked by the
        // message and the unchanged rights.
        QVERIFY(w.ClicaItem(item));
        QCOMPARE(textosMostrados(), QString("Usuario não autorizado"));
        QCOMPARE(MascaraAcesso, 64 | 8);
        // Signed with bit 1: the screen, under the signer's rights.
        assina("CONFERENTE", "1111");
        int aberta = -1;
        // Second in the queue, after the signature, as the windows appear in that order. The
        // rights are read here because they are back to the operator's once the screen has closed.
        ui::queueHandler([&](QDialog *d) {
            aberta = MascaraAcesso;
            if (auto *s = qobject_cast<TFormAltLan *>(d)) {
                QCOMPARE(s->windowTitle(), QString("Altera Lançamento"));
                s->ui->BitBtn3->click();
            } else {
                auto *e = qobject_cast<TFormAltEstoque *>(d);
                QVERIFY(e);
                QCOMPARE(e->windowTitle(), QString("Conserta estoque"));
                // The grid may have no model yet, so that is tested before its rows are counted.
                QVERIFY(!e->ui->DBGrid1->model() || e->ui->DBGrid1->model()->rowCount() == 0);
                e->ui->BitBtn1->click();
            }
        });
        QVERIFY(w.ClicaItem(item));
        // Exactly 1: the signer's rights replace the operator's. Rights added together would give
        // 73.
        QCOMPARE(aberta, 1);
        QCOMPARE(MascaraAcesso, 64 | 8);
        QCOMPARE(Autorizacao::EmCurso(), 0);
    }
};

MARVETTA_REGISTER_TEST(TestAltLan)
#include "tst_altlan.moc"
