// The received cheques on their real screen: each filter's list and the
// report's totals over it, "Novo" under a filter, settling and deleting.
#include "core/nucleo/Login.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "finance/cheques/Cheques.h"
#include "finance/cheques/UnitContChe.h"
#include "platform/report/Visualizador.h"
#include "platform/ui/Arquivos.h"
#include "tests/finance/apoio/LojaFinanceiro.h"
#include "tests/support/Leitores.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>

// Works the cheque form over three known rows and checks what it lists, prints, stores and
// refuses. A case narrows the list with filtra, reads it back with lista, and gets the printed
// text from relatorio, which exports the preview to a PDF and reads that file. Edits are confirmed
// through BitBtn1Click, whose result tells whether the record was stored, and are then compared
// with the row read by SQL through loja. Boxes raised on the way take their answers from a queue
// filled beforehand.
class TestCheques : public QObject {
    Q_OBJECT
    LojaFinanceiro loja;

    void naTela(const std::function<void(TFormContChe *)> &passos)
    {
        loja.naTela<TFormContChe>("TFormContChe", passos);
    }
    // Walks the form's own dataset, so the order is the one on screen. A closed dataset gives
    // "fechada" and an open one without rows gives an empty string; the cases rely on the
    // difference.
    static QString lista(TFormContChe *f)
    {
        QStringList ids;
        db::Query &q = f->Cheques;
        if (!q.Active())
            return "fechada";
        // The walk moves the current record, which the fields and the delete button work on, so
        // the position is kept here and put back afterwards.
        const int atual = q.RecNo();
        for (q.First(); !q.Eof(); q.Next())
            ids << q.FieldByName("ID").AsString();
        q.setRecNo(atual);
        return ids.join(',');
    }
    // filtro is the position in RadioGroup1: 0 client, 1 bank, 2 cheque number, 3 settled, 4 open,
    // 5 no filter. The last three are used with an empty search text.
    static void filtra(TFormContChe *f, int filtro, const QString &busca)
    {
        f->RadioGroup1[filtro]->setChecked(true);
        f->Edit1->setText(busca);
        f->BitBtn6->click();
    }
    QString relatorio(TFormContChe *f)
    {
        const QString arquivo = loja.root->file("cheques.pdf");
        // Without this, a failed export would leave the text of an earlier one to be read as if it
        // were new.
        QFile::remove(arquivo);
        bool visto = false;
        // Queued before the click because the preview holds control until it closes. The file name
        // is queued in turn before the export is triggered, and accept ends the dialog so that the
        // click can return.
        ui::queueHandler([&](QDialog *d) {
            visto = qobject_cast<report::Visualizador *>(d) != nullptr;
            ui::queueArquivo(arquivo);
            if (QAction *a = d->findChild<QAction *>("ExportaPdf"))
                a->trigger();
            d->accept();
        });
        f->BitBtn4->click();
        // An empty result means that the dialog was not the preview, or that none came up.
        if (!visto)
            return {};
        QString erro;
        return testsupport::paginasPdf(arquivo, &erro).join("\f");
    }

private slots:
    void initTestCase() { QCOMPARE(loja.modelo(lojateste::Dados::Vazia), QString()); }
    void init()
    {
        loja.abre(lojateste::Dados::Vazia);
        ui::clearShownLog();
        QVERIFY(loja.sql("delete from CHEQUES"));
        // New cheques get IDs above 100, clear of the fixed rows 1 to 3.
        QVERIFY(loja.sql("set generator CHEQUES to 100"));
        // Issue dates rise with the ID, so newest first reads 3,2,1. Cheques 1 and 3 share bank,
        // account and client and are open; 2 differs in all of these and is settled, so a filter
        // that is ignored shows up in the list.
        for (const char *c : {
                 "1, 237, 1001, 555, '2025-03-01', '2025-04-01', null, 100, 5, 'ANA', 1.5",
                 "2, 341, 2002, 777, '2025-03-02', '2025-04-02', '2025-03-10', 50.5, 7, 'BRUNO', 0",
                 "3, 237, 3003, 555, '2025-03-03', '2025-04-03', null, 20.25, 5, 'ANA', 0.75",
             })
            QVERIFY(loja.sql(QString("insert into CHEQUES (ID, BANCO, CHEQUE, CONTA, EMISSAO, VENCIMENTO, BAIXA, VALOR, "
                                     "CODCLI, NOMEEMITENTE, JUROS) values (%1)").arg(QString::fromLatin1(c))));
    }
    void cleanup() { loja.fecha(); }

    // Each filter's rows, newest issue first, and the report's totals over
    // exactly those rows against sums made in SQL.
    void filtros_data()
    {
        // The expected IDs are written out, while onde states the same choice in SQL for the
        // totals. The two must describe the same rows.
        QTest::addColumn<int>("filtro");
        QTest::addColumn<QString>("busca");
        QTest::addColumn<QString>("ids");
        QTest::addColumn<QString>("onde");
        QTest::newRow("cliente") << 0 << "5" << "3,1" << "CODCLI = 5";
        QTest::newRow("banco") << 1 << "341" << "2" << "BANCO = 341";
        QTest::newRow("cheque") << 2 << "3003" << "3" << "CHEQUE = 3003";
        QTest::newRow("baixadas") << 3 << "" << "2" << "BAIXA is not null";
        QTest::newRow("abertas") << 4 << "" << "3,1" << "BAIXA is null";
        QTest::newRow("sem filtro") << 5 << "" << "3,2,1" << "1 = 1";
    }
    void filtros()
    {
        QFETCH(int, filtro);
        QFETCH(QString, busca);
        QFETCH(QString, ids);
        QFETCH(QString, onde);
        naTela([&](TFormContChe *f) {
            QCOMPARE(f->windowTitle(), QString("..::  Controle de Cheques Clientes ::.."));
            // The form opens with everything listed although the first option, the client filter,
            // is already marked: marking alone filters nothing.
            QCOMPARE(lista(f), QString("3,2,1"));
            QVERIFY(f->RadioGroup1[0]->isChecked());
            filtra(f, filtro, busca);
            QCOMPARE(lista(f), ids);
            const QString texto = relatorio(f);
            QVERIFY2(!texto.isEmpty(), "no preview");
            const QVariantMap s = loja.linhas("select sum(VALOR) as V, sum(JUROS) as J from CHEQUES where " + onde).value(0);
            // The totals must stand alone on a line. For client 5 they are 100 + 20.25 = 120.25
            // and 1.5 + 0.75 = 2.25. Escaping makes the separators match literally.
            const QString totais = QString("^\\s*%1\\s+%2\\s*$")
                                       .arg(QRegularExpression::escape(FormataValor("0.00", 10, s["V"].toDouble()).trimmed()),
                                            QRegularExpression::escape(FormataValor("0.00", 10, s["J"].toDouble()).trimmed()));
            QVERIFY2(QRegularExpression(totais, QRegularExpression::MultilineOption).match(texto).hasMatch(),
                     qPrintable(totais + "\n" + texto));
            // Counts the detail lines: a three-digit bank, two numbers and a due date. The three
            // cheques fall due in April 2025 and were issued in March, so "/04/25" can match the
            // due date alone. For "3,1" the count must be 2.
            QCOMPARE(int(texto.count(QRegularExpression("^[ \\t]*\\d{3}\\s+\\d+\\s+\\d+\\s+\\d\\d/04/25",
                                                         QRegularExpression::MultilineOption))),
                     int(ids.split(',').size()));
        });
        QVERIFY(ui::shownLog().isEmpty());
    }

    // A search text a numeric column cannot be compared with.
    void filtroInvalido()
    {
        naTela([&](TFormContChe *f) {
            for (int filtro : {0, 1, 2}) {
                ui::queueClick("BitBtn1");
                filtra(f, filtro, "ABC");
                // After a refused search the list is closed, not left with the rows of the search
                // before. The unfiltered search that follows must open it again.
                QCOMPARE(lista(f), QString("fechada"));
            }
            filtra(f, 5, "");
            QCOMPARE(lista(f), QString("3,2,1"));
        });
        QCOMPARE(LojaFinanceiro::mensagens(), QStringList(3, kMsgInformarFiltro));
    }

    // "Novo" under a filter an empty cheque does not meet: stored, not
    // listed. Without a filter it is listed and filled in.
    void novo()
    {
        naTela([&](TFormContChe *f) {
            filtra(f, 1, "237");
            f->Button1->click();
            // The new cheque has no bank, so the filter on 237 leaves it out; the count below
            // shows that it was stored all the same.
            QCOMPARE(lista(f), QString("3,1"));
            QCOMPARE(loja.valor("select count(*) from CHEQUES where BANCO is null and VALOR is null and BAIXA is null")
                         .toInt(), 1);
            filtra(f, 5, "");
            f->Button1->click();
            // After "Novo" the new cheque has to be the current record, already in edit state, or
            // the typing below would go to another one.
            const int id = f->Cheques.FieldByName("ID").AsInteger();
            QCOMPARE(id, loja.valor("select max(ID) from CHEQUES").toInt());
            QCOMPARE(QApplication::focusWidget(), f->DBEdit1);
            QCOMPARE(f->Cheques.State(), db::DataSetState::Edit);
            QTest::keyClicks(f->DBEdit1, "1");
            f->DBEdit4->setFocus();
            QTest::keyClicks(f->DBEdit4, "carlos");
            f->DBEdit5->setFocus();
            QTest::keyClicks(f->DBEdit5, "15/05/25");
            f->DBEdit7->setFocus();
            QTest::keyClicks(f->DBEdit7, "12,34");
            QVERIFY(f->BitBtn1Click());
            // The casts give plain digits to compare, such as 1 and 12.34. A null in any of the
            // four columns would make the whole text null and fail the comparison.
            QCOMPARE(loja.valor(QString("select cast(BANCO as integer) || '|' || NOMEEMITENTE || '|' || VENCIMENTO || '|' || "
                                        "cast(VALOR as numeric(12,2)) from "
                                        "CHEQUES where ID = %1").arg(id)).toString(),
                     QString("1|CARLOS|2025-05-15|12.34"));
        });
    }

    // A cheque's value and interest: stored to the cent, halves away from
    // zero; what cannot be an amount is refused naming the field, with
    // nothing written and the field as typed.
    void valores_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("juros");
        QTest::addColumn<QString>("resultado"); // VALOR|JUROS stored, or the message
        const QString naoValor = "%1: '%2' não é um valor de ponto flutuante válido";
        // Dots group thousands and the comma marks decimals, so "1.012,35" is stored as 1012.35.
        // Interest left empty is stored as null, not zero.
        QTest::newRow("milhar") << "1.012,35" << "" << "1012.35|null";
        // Interest may be negative, as a discount; a negative value is refused in a row below.
        QTest::newRow("desconto nos juros") << "10" << "-0,13" << "10|-0.13";
        // Three decimals are refused, not rounded to 12.35 or cut to 12.34.
        QTest::newRow("meio centavo") << "12,345" << "" << "Valor: '12,345' passa das casas decimais aceitas (2)";
        QTest::newRow("valor com letras") << "12a" << "" << naoValor.arg("Valor", "12a");
        QTest::newRow("valor só o sinal") << "-" << "" << naoValor.arg("Valor", "-");
        QTest::newRow("valor negativo") << "-5" << "" << "Valor: '-5' não pode ser negativo";
        QTest::newRow("valor acima do maior") << "10.000.000" << "" << "Valor: '10.000.000' passa do maior valor aceito (9.999.999,99)";
        // The message quotes the first 20 characters followed by "...", so a huge text does not
        // fill the box.
        QTest::newRow("valor com 40.000 algarismos") << QString(40000, '9') << ""
                                                     << naoValor.arg("Valor", QString(20, '9') + "...");
        QTest::newRow("juros com letras") << "10" << "x" << naoValor.arg("Juros", "x");
        // The limit holds for the size of the number whatever its sign: -10.000.000 is one cent
        // past it.
        QTest::newRow("juros acima do maior") << "10" << "-10.000.000"
                                              << "Juros: '-10.000.000' passa do maior valor aceito (9.999.999,99)";
    }
    void valores()
    {
        QFETCH(QString, valor);
        QFETCH(QString, juros);
        QFETCH(QString, resultado);
        // A stored result such as "10|-0.13" has a bar and no colon, while the messages have a
        // colon after the field's name. That tells the two kinds of row apart.
        const bool gravado = resultado.contains('|') && !resultado.contains(':');
        const auto linha = [&] {
            // Read to a ten-thousandth, where 12,345 and 0,125 would still
            // show.
            const QVariantMap m = loja.linhas("select cast(VALOR as numeric(15, 4)) as VALOR, "
                                              "cast(JUROS as numeric(15, 4)) as JUROS, NOMEEMITENTE from CHEQUES "
                                              "where ID = 1")
                                      .value(0);
            // Ten significant digits keep a stray fraction visible, and a null stays distinct from
            // zero.
            const auto numero = [](const QVariant &v) {
                return v.isNull() ? QString("null") : QString::number(v.toDouble(), 'g', 10);
            };
            return QStringList{numero(m["VALOR"]), numero(m["JUROS"]), m["NOMEEMITENTE"].toString()}
                .join('|');
        };
        const QString antes = linha();
        naTela([&](TFormContChe *f) {
            filtra(f, 4, "");
            QVERIFY(f->Cheques.Locate("ID", 1));
            f->DBEdit4->setFocus();
            f->DBEdit4->clear();
            // The name is changed along with the amounts. On refusal it must still be ANA in the
            // table, which shows that the record is stored whole or not at all.
            QTest::keyClicks(f->DBEdit4, "carla");
            f->DBEdit7->setFocus();
            f->DBEdit7->setText(valor);
            f->DBEdit8->setFocus();
            f->DBEdit8->setText(juros);
            // The message begins with the refused field's label, so it also tells which field must
            // keep its text.
            QLineEdit *recusado = resultado.startsWith("Juros") ? f->DBEdit8 : f->DBEdit7;
            const QString digitado = recusado->text(); // as much as the field holds
            if (!gravado)
                ui::queueClick("BitBtn1");
            QCOMPARE(f->BitBtn1Click(), gravado);
            if (!gravado)
                QCOMPARE(recusado->text(), digitado);
        });
        if (gravado) {
            QVERIFY(LojaFinanceiro::mensagens().isEmpty());
            QCOMPARE(linha(), resultado + "|CARLA");
        } else {
            QCOMPARE(LojaFinanceiro::mensagens(), QStringList{resultado});
            QCOMPARE(linha(), antes);
        }
    }

    // A bank, account and cheque number of up to twelve digits and amounts
    // up to the largest, typed on the screen (those single precision lost
    // among them): stored as typed, shown in the fields, the grid and the
    // report as their digits, and the cheque found by its number.
    void numerosComoDigitados_data()
    {
        QTest::addColumn<QStringList>("digitado"); // bank, account, cheque, value, interest
        QTest::addColumn<QList<double>>("gravado");
        QTest::addColumn<QStringList>("mostrado");
        // Single precision holds 24 significant bits. Near 1234567890 its steps are 128 wide,
        // giving 1234567936, and 131072.01 would become 131072.015625, which prints as 131072.02.
        QTest::newRow("os que a precisão simples perdia")
            << QStringList{"341", "1234567890", "987654321", "131.072,01", "1.234.567,89"}
            << QList<double>{341, 1234567890, 987654321, 131072.01, 1234567.89}
            << QStringList{"341", "1234567890", "987654321", "131072,01", "1234567,89"};
        // 549755813889 is 2^39 + 1, so it needs 40 bits; a double, with 53, holds every whole
        // number of twelve digits exactly.
        QTest::newRow("doze algarismos e o maior valor")
            << QStringList{"549755813889", "123456789012", "999999999999", "9.999.999,99", "0,01"}
            << QList<double>{549755813889, 123456789012, 999999999999, 9999999.99, 0.01}
            << QStringList{"549755813889", "123456789012", "999999999999", "9999999,99", "0,01"};
    }
    void numerosComoDigitados()
    {
        QFETCH(QStringList, digitado);
        QFETCH(QList<double>, gravado);
        QFETCH(QStringList, mostrado);
        naTela([&](TFormContChe *f) {
            filtra(f, 5, "");
            f->Button1->click();
            const int id = f->Cheques.FieldByName("ID").AsInteger();
            // The same order as digitado, gravado and mostrado: bank, account, cheque, value,
            // interest. The SQL columns and the grid columns below follow it too.
            QLineEdit *const campos[] = {f->DBEdit1, f->DBEdit2, f->DBEdit3, f->DBEdit7, f->DBEdit8};
            for (int i = 0; i < 5; ++i) {
                campos[i]->setFocus();
                QTest::keyClicks(campos[i], digitado[i]);
            }
            QVERIFY(f->BitBtn1Click());
            QVERIFY(LojaFinanceiro::mensagens().isEmpty());
            const QVariantMap m =
                loja.linhas(QString("select BANCO, CONTA, CHEQUE, VALOR, JUROS from CHEQUES where ID = %1").arg(id)).value(0);
            QList<double> lido;
            for (const char *c : {"BANCO", "CONTA", "CHEQUE", "VALOR", "JUROS"})
                lido << m.value(c).toDouble();
            QCOMPARE(lido, gravado);

            // Searching by the number just typed must bring this cheque alone, which also reloads
            // the fields and the grid from the table.
            filtra(f, 2, digitado[2]);
            QCOMPARE(lista(f), QString::number(id));
            QStringList campo, grade;
            for (QLineEdit *e : campos)
                campo << e->text();
            // Amounts come back without the dots between thousands: "1.234.567,89" is shown as
            // "1234567,89".
            QCOMPARE(campo, mostrado);
            QAbstractItemModel *g = f->DBGrid1->model();
            for (int coluna : {0, 1, 2, 7, 8})
                grade << g->data(g->index(0, coluna)).toString();
            QCOMPARE(grade, mostrado);
            const QString texto = relatorio(f);
            // Bank, account and cheque open the line, value and interest close it, and ".*" passes
            // over the columns between them.
            const QString linha = QString("^\\s*%1\\s+%2\\s+%3\\s.*\\s%4\\s+%5\\s*$")
                                      .arg(mostrado[0], mostrado[1], mostrado[2], mostrado[3], mostrado[4]);
            QVERIFY2(QRegularExpression(linha, QRegularExpression::MultilineOption).match(texto).hasMatch(),
                     qPrintable(linha + "\n" + texto));
        });
    }

    // Bank, account and cheque take digits alone, twelve at most: anything
    // else is refused naming the field, nothing written and the field as
    // typed.
    void numerosRecusados_data()
    {
        QTest::addColumn<int>("campo"); // 0 bank, 1 account, 2 cheque
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mensagem");
        const char *const rotulos[] = {"Banco", "Conta", "Cheque"};
        for (int i = 0; i < 3; ++i) {
            const QString r = QString::fromLatin1(rotulos[i]);
            const QString naoCodigo = r + ": '%1' não é um código válido";
            // A decimal, a thousands dot, a sign, a letter and an exponent: texts that a number
            // parser might accept in part or in full, but which are not plain digits.
            for (const QString &t : {QString("1,5"), QString("1.000"), QString("-1"), QString("12A"), QString("1e5")})
                QTest::newRow(qPrintable(r + " " + t)) << i << t << naoCodigo.arg(t.toUpper()); // the field keeps capitals
            // Thirteen digits are a well-formed code that is too large, so the message names the
            // limit instead of calling the code invalid.
            QTest::newRow(qPrintable(r + " treze algarismos"))
                << i << "1234567890123" << r + ": '1234567890123' passa do maior código aceito (999999999999)";
        }
    }
    void numerosRecusados()
    {
        QFETCH(int, campo);
        QFETCH(QString, digitado);
        QFETCH(QString, mensagem);
        const QString sql = "select BANCO, CONTA, CHEQUE, NOMEEMITENTE from CHEQUES where ID = 1";
        const QVariantMap antes = loja.linhas(sql).value(0);
        naTela([&](TFormContChe *f) {
            filtra(f, 4, "");
            QVERIFY(f->Cheques.Locate("ID", 1));
            f->DBEdit4->setFocus();
            // Changes a second field, so that the final comparison would also notice the rest of
            // the record being written without the refused number.
            QTest::keyClicks(f->DBEdit4, "X");
            QLineEdit *const campos[] = {f->DBEdit1, f->DBEdit2, f->DBEdit3};
            QLineEdit *e = campos[campo];
            e->setFocus();
            // Emptied first, or the typed characters would join the number already there and the
            // message would quote both.
            e->clear();
            QTest::keyClicks(e, digitado);
            ui::queueClick("BitBtn1");
            QVERIFY(!f->BitBtn1Click());
            QCOMPARE(e->text(), digitado.toUpper());
        });
        QCOMPARE(LojaFinanceiro::mensagens(), QStringList{mensagem});
        QCOMPARE(loja.linhas(sql).value(0), antes);
    }

    // "Somente Abertas", a settlement date typed and confirmed settles the
    // cheque; "&B-Excluir os Baixados" then removes the settled ones; a date
    // that does not exist is told and nothing is written.
    void baixaEExclusao()
    {
        naTela([&](TFormContChe *f) {
            filtra(f, 4, "");
            QVERIFY(f->Cheques.Locate("ID", 1));
            f->DBEdit6->setFocus();
            QTest::keyClicks(f->DBEdit6, "31/02/25");
            ui::queueClick("BitBtn1");
            QVERIFY(!f->BitBtn1Click());
            // The refused date must leave the cheque open in the table; its text stays in the
            // field and is cleared before the right date is typed.
            QVERIFY(loja.valor("select BAIXA from CHEQUES where ID = 1").isNull());
            f->DBEdit6->clear();
            QTest::keyClicks(f->DBEdit6, "10/03/25");
            QVERIFY(f->BitBtn1Click());
            QCOMPARE(loja.valor("select BAIXA from CHEQUES where ID = 1").toDate(), QDate(2025, 3, 10));
            ui::queueClick("BitBtn2"); // "Não"
            f->BitBtn3->click();
            QCOMPARE(loja.valor("select count(*) from CHEQUES").toInt(), 3);
            ui::queueClick("BitBtn1");
            f->BitBtn3->click();
            // Cheque 1 was settled just now and 2 from the start. The list, filtered to open
            // cheques, did not show 2, yet the zero count at the end proves that it was removed as
            // well.
            QCOMPARE(lista(f), QString("3"));
            // One cheque deleted after the question.
            ui::queueClick("BitBtn1");
            f->BitBtn2->click();
            // An empty string, not "fechada": once its last cheque is deleted the list stays open
            // with no rows.
            QCOMPARE(lista(f), QString(""));
        });
        QCOMPARE(loja.valor("select count(*) from CHEQUES").toInt(), 0);
        QCOMPARE(LojaFinanceiro::mensagens(),
                 QStringList({"Baixa: '31/02/25' não é uma data válida", kPerguntaExcluiBaixados, kPerguntaExcluiBaixados,
                              kPerguntaExcluiCheque}));
    }
};

MARVETTA_REGISTER_TEST(TestCheques)
#include "tst_cheques.moc"
