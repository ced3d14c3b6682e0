// The settlement of several titles with interest, typed into its screen on
// the demo shop: the rows written column by column, the receipt line for
// line, the refusals, and the payment undone whole when one title fails.
#include "core/impressao/UnitVisao.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/UnitPrincipal.h"
#include "finance/receber/BaixaVarios.h"
#include "finance/receber/UnitCR2.h"
#include "platform/regional/Regional.h"
#include "tests/finance/apoio/LojaFinanceiro.h"
#include "ui_UnitCR2.h"
#include "ui_UnitVisao.h"

#include <QGroupBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

constexpr int kCliente = 7777;

// The demo shop with one customer owing two titles (100,00 due 01/03/26 and
// 50,00 due 10/03/26), a title of the customer already settled and one of
// another customer; "now" is 20/03/26 10:30 and cash session 3 is open.
class LojaBaixa : public LojaFinanceiro {
public:
    void prepara()
    {
        abre(lojateste::Dados::Demo);
        regional::Clock::setFixed(QDateTime(QDate(2026, 3, 20), QTime(10, 30, 0)));
        QVERIFY(sql("insert into CLIENTES (ID, CODIGO, NOME, ENDERECO, CIDADE, ESTADO, FONE) values "
                    "(97777, 7777, 'ANTONIA FERREIRA LOPES', 'AV. BRASIL, 1500', 'CAMPINAS', 'SP', "
                    "'(19) 3251-0000')"));
        titulo(9002, "01.000009002", kCliente, "ANTONIA F LOPES", "2026-03-10", 50.0);
        titulo(9001, "01.000009001", kCliente, "ANTONIA F LOPES", "2026-03-01", 100.0);
        titulo(9003, "01.000009003", kCliente, "ANTONIA F LOPES", "2026-02-01", 70.0);
        QVERIFY(sql("update RECARQ set BAIXA = '2026-02-10', VALOR3 = 70 where ID = 9003"));
        titulo(9004, "01.000009004", 8888, "OUTRO CLIENTE", "2026-03-01", 30.0);
        caixa(3);
    }
    void termina()
    {
        regional::Clock::reset();
        fecha();
    }
    void titulo(int id, const QString &numero, int codigo, const QString &nome, const QString &vencimento,
                double valor)
    {
        QVERIFY(sql(QString("insert into RECARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, VALOR, CAIXA, "
                            "TERMINAL) values (%1, '%2', %3, '%4', '2026-02-01', '%5', %6, 2, 1)")
                        .arg(id)
                        .arg(numero)
                        .arg(codigo)
                        .arg(nome, vencimento)
                        .arg(valor, 0, 'f', 2)));
    }
    void caixa(int n)
    {
        QVERIFY(lojateste::Executa(logon->ConLocal, QString("update CONTCAIXA set CAIXA = %1").arg(n)));
    }
    // One title's settlement columns: BAIXA|CAIXABAIXA|VALOR|VALOR1|VALOR3|JUROS|TERMINAL.
    QString baixa(int id)
    {
        const QList<QVariantMap> l = linhas(
            QString("select BAIXA, CAIXABAIXA, VALOR, VALOR1, VALOR3, JUROS, TERMINAL from RECARQ where ID = %1")
                .arg(id));
        if (l.isEmpty())
            return "(sem linha)";
        const QVariantMap &m = l.first();
        auto t = [&](const char *c) {
            const QVariant v = m.value(c);
            if (v.isNull())
                return QString("-");
            if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
                return v.toDate().toString("yyyy-MM-dd");
            if (v.typeId() == QMetaType::Double)
                return QString::number(v.toDouble(), 'f', 2);
            return v.toString();
        };
        return QStringList{t("BAIXA"),  t("CAIXABAIXA"), t("VALOR"),   t("VALOR1"),
                           t("VALOR3"), t("JUROS"),      t("TERMINAL")}
            .join("|");
    }
    int baixados() { return valor("select count(*) from RECARQ where BAIXA is not null").toInt(); }
};

QStringList duplicatasDaGrade(TFormCR2 *f)
{
    QStringList l;
    QAbstractItemModel *m = f->ui->DBGrid1->model();
    for (int r = 0; r < m->rowCount(); ++r)
        l << m->index(r, 2).data().toString() + (m->index(r, 1).data().toString() == "X" ? "*" : "");
    return l;
}

void carregaCliente(TFormCR2 *f, const QString &codigo)
{
    f->ui->Edit1->setFocus();
    LojaFinanceiro::digita(f->ui->Edit1, codigo);
    QTest::keyClick(f->ui->Edit1, Qt::Key_Return);
}

void marca(TFormCR2 *f, int linha)
{
    f->DBGrid1Click(linha);
}

QString totais(TFormCR2 *f)
{
    return f->ui->Label6->text() + "|" + f->ui->Label9->text() + "|" + f->ui->Label11->text();
}

// Types the date and the amount and confirms.
void confirma(TFormCR2 *f, const QString &data, const QString &valor)
{
    f->ui->MaskEdit1->setText(data);
    f->ui->Edit3->setFocus();
    LojaFinanceiro::digita(f->ui->Edit3, valor);
    QTest::keyClick(f->ui->Edit3, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f->ui->BitBtn1));
    f->ui->BitBtn1->click();
}

// Answers "Imprimir Recibo" and, on Sim, takes the preview's text.
void respondeRecibo(bool sim, QString *texto)
{
    ui::queueHandler([sim](QDialog *d) {
        auto *m = qobject_cast<QMessageBox *>(d);
        QVERIFY2(m, d->metaObject()->className());
        QCOMPARE(m->windowTitle(), QString("Imprimir Recibo"));
        QCOMPARE(m->text(), QString("Deseja Imprimir Recibo do pagamento?"));
        QCOMPARE(m->defaultButton(), m->button(QMessageBox::No));
        m->button(sim ? QMessageBox::Yes : QMessageBox::No)->click();
    });
    if (sim)
        ui::queueHandler([texto](QDialog *d) {
            auto *v = qobject_cast<TFormVisao *>(d);
            QVERIFY2(v, d->metaObject()->className());
            *texto = v->ui->imptarvo->toPlainText();
            v->reject();
        });
}

} // namespace

class TestBaixaVarios : public QObject {
    Q_OBJECT
    LojaBaixa loja;

    void naTela(const std::function<void(TFormCR2 *)> &passos) { loja.naTela<TFormCR2>("TFormCR2", passos); }

private slots:
    void initTestCase() { QCOMPARE(loja.modelo(lojateste::Dados::Demo), QString()); }
    void init() { loja.prepara(); }
    void cleanup() { loja.termina(); }

    // Both titles chosen and paid with or without an excess: each written
    // as settled, the excess as JUROS on the later one; the receipt.
    void pagamento_data()
    {
        QTest::addColumn<QString>("recebido");
        QTest::addColumn<QString>("juros");     // JUROS of the later title
        QTest::addColumn<QStringList>("final"); // the receipt from "PAGAMENTO.: "
        QTest::newRow("com excesso") << "155,00" << "5.00"
                                     << QStringList{"PAGAMENTO.: 20/03/26", "VALOR.....: 155,00",
                                                    "JUROS.....: 5,00"};
        QTest::newRow("exato") << "150,00" << "-"
                               << QStringList{"PAGAMENTO.: 20/03/26", "VALOR.....: 150,00"};
    }
    void pagamento()
    {
        QFETCH(QString, recebido);
        QFETCH(QString, juros);
        QFETCH(QStringList, final);
        QString recibo;
        naTela([&](TFormCR2 *f) {
            QCOMPARE(f->windowTitle(), QString(".: Baixa de titulos de clientes :."));
            QCOMPARE(f->ui->Label1->text(), QString("Baixa de titulos de clientes"));
            QCOMPARE(f->ui->Label14->text(), QString("|     Caixa Aberto      |"));
            QCOMPARE(f->ui->Edit2->text(), QString("0")); // no CrJuros.ini
            QVERIFY(!f->ui->GroupBox1->isVisible());
            QCOMPARE(f->ui->DBGrid1->model()->rowCount(), 0);
            carregaCliente(f, "7777");
            // Open titles only, by due date; the name of the first.
            QCOMPARE(duplicatasDaGrade(f), QStringList({"01.000009001", "01.000009002"}));
            QCOMPARE(f->ui->Label3->text(), QString("ANTONIA F LOPES"));
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f->ui->DBGrid1));
            marca(f, 0);
            marca(f, 1);
            QCOMPARE(duplicatasDaGrade(f), QStringList({"01.000009001*", "01.000009002*"}));
            QCOMPARE(totais(f), QString("150,00|0,00|150,00"));
            confirma(f, "20/03/26", recebido);
            QVERIFY(f->ui->GroupBox1->isVisible());
            QCOMPARE(f->ui->Label16->text(), QString("20/03/26"));
            QCOMPARE(f->ui->Label18->text(), final.at(1).mid(12));
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f->ui->BitBtn3));
            respondeRecibo(true, &recibo);
            f->ui->BitBtn3->click();
            QVERIFY(!f->ui->GroupBox1->isVisible());
            QCOMPARE(f->ui->DBGrid1->model()->rowCount(), 0);
            QCOMPARE(totais(f), QString("0,00|0,00|0,00"));
            QCOMPARE(f->focusWidget(), static_cast<QWidget *>(f->ui->Edit1));
        });
        QCOMPARE(loja.baixa(9001), QString("2026-03-20|3|100.00|100.00|100.00|-|1"));
        QCOMPARE(loja.baixa(9002), QString("2026-03-20|3|50.00|50.00|50.00|%1|1").arg(juros));
        // Nothing else moved.
        QCOMPARE(loja.baixa(9003), QString("2026-02-10|-|70.00|-|70.00|-|1"));
        QCOMPARE(loja.baixa(9004), QString("-|-|30.00|-|-|-|1"));
        QStringList esperado{
            "          RECIBO DE PAGAMENTO",
            "       MERCADINHO BOA VISTA LTDA",
            " RUA DAS PALMEIRAS, 245 - VILA MARIANA",
            "             SÃO PAULO  SP",
            "ANTONIA F LOPES",
            QString(39, '='),
            "Cliente:ANTONIA FERREIRA LOPES",
            "Enderec:AV. BRASIL, 1500",
            "Cidade :CAMPINAS - SP",
            "Fone   :(19) 3251-0000",
            "20/03/26-10:30:00 CX:3 Term:1",
            QString(39, '='),
            "TIT: 01.000009001",
            "    Venc: 01/03/26 Vlr :100,00",
            "TIT: 01.000009002",
            "    Venc: 10/03/26 Vlr :50,00",
        };
        esperado << final << QString(39, '=') << "" << "" << "DATA/LOCAL ---------------------------" << ""
                 << "" << "ASS CAIXA ------------------------" << "" << "";
        QCOMPARE(recibo.split('\n'), esperado);
        QCOMPARE(LojaFinanceiro::mensagens(), QStringList{"Deseja Imprimir Recibo do pagamento?"});
    }

    // Refusals of "Confirmar Baixa": nothing is written and the payment is
    // not put up for confirmation.
    void recusas_data()
    {
        QTest::addColumn<QString>("recebido");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("campoValor"); // the amount field afterwards ("=": as the field took it)
        const QString inferior = "  Valor informado inferior ao permitido   ";
        const QString semData = " Faltando data da baixa...  ";
        // An amount that cannot be taken is named and stays as typed.
        const QString naoValor = "Valor recebido: '%1' não é um valor de ponto flutuante válido";
        const QString minimo = "Valor recebido: informe um valor de 0,01 ou mais";
        QTest::newRow("um centavo a menos") << "149,99" << "20/03/26" << inferior << "149,99";
        QTest::newRow("letras") << "abc" << "20/03/26" << naoValor.arg("abc") << "abc";
        QTest::newRow("milhar mal agrupado") << "12.34,50" << "20/03/26" << naoValor.arg("12.34,50") << "12.34,50";
        QTest::newRow("só o sinal") << "-" << "20/03/26" << naoValor.arg("-") << "-";
        QTest::newRow("40.000 algarismos") << QString(40000, '9') << "20/03/26"
                                           << naoValor.arg(QString(20, '9') + "...") << "=";
        QTest::newRow("negativo") << "-150,00" << "20/03/26" << minimo << "-150,00";
        QTest::newRow("zero") << "0" << "20/03/26" << minimo << "0";
        QTest::newRow("sem data") << "150,00" << "" << semData << "150,00";
        QTest::newRow("31 de fevereiro") << "150,00" << "31/02/26" << semData << "150,00";
        QTest::newRow("mes 13") << "200,00" << "10/13/26" << semData << "200,00";
    }
    void recusas()
    {
        QFETCH(QString, recebido);
        QFETCH(QString, data);
        QFETCH(QString, mensagem);
        QFETCH(QString, campoValor);
        naTela([&](TFormCR2 *f) {
            carregaCliente(f, "7777");
            f->BitBtn5Click(); // "Marcar Todas"
            QCOMPARE(totais(f), QString("150,00|0,00|150,00"));
            f->ui->MaskEdit1->setText(data);
            f->ui->Edit3->setText(recebido);
            if (campoValor == "=")
                campoValor = f->ui->Edit3->text();
            f->ui->BitBtn1->click();
            QVERIFY(!f->ui->GroupBox1->isVisible());
            QCOMPARE(f->ui->Edit3->text(), campoValor);
            QCOMPARE(f->ui->DBGrid1->model()->rowCount(), 2);
        });
        QCOMPARE(LojaFinanceiro::mensagens(), QStringList{mensagem});
        QCOMPARE(loja.baixados(), 1);
    }

    // A title whose first amount is kept keeps it; the other gets its value.
    void valor1Mantido()
    {
        QVERIFY(loja.sql("update RECARQ set VALOR1 = 120 where ID = 9001"));
        naTela([&](TFormCR2 *f) {
            carregaCliente(f, "7777");
            f->BitBtn5Click();
            confirma(f, "21/03/26", "150");
            respondeRecibo(false, nullptr);
            f->ui->BitBtn3->click();
        });
        QCOMPARE(loja.baixa(9001), QString("2026-03-21|3|100.00|120.00|100.00|-|1"));
        QCOMPARE(loja.baixa(9002), QString("2026-03-21|3|50.00|50.00|50.00|-|1"));
    }

    // The monthly rate from CrJuros.ini: 3 % on 100,00 due 30 days before
    // now is 3,00; a title not yet due adds nothing. Taking the title out of
    // the choice a day later takes back exactly the 3,00 it added.
    void jurosDaTaxa()
    {
        loja.root->write("c/kestrum/tamsa/crjuros.ini", "3\r\n");
        QVERIFY(loja.sql("update RECARQ set VENCIMENTO = '2026-04-10' where ID = 9002"));
        regional::Clock::setFixed(QDateTime(QDate(2026, 3, 31), QTime(0, 0)));
        naTela([&](TFormCR2 *f) {
            QCOMPARE(f->ui->Edit2->text(), QString("3"));
            carregaCliente(f, "7777");
            f->BitBtn5Click();
            QCOMPARE(totais(f), QString("150,00|3,00|153,00"));
            regional::Clock::setFixed(QDateTime(QDate(2026, 4, 1), QTime(0, 0)));
            marca(f, 0);
            QCOMPARE(totais(f), QString("50,00|0,00|50,00"));
            QCOMPARE(f->Selecao().totalJuros(), 0.0);
            marca(f, 0); // chosen again: the interest of this moment (31 days)
            QCOMPARE(totais(f), QString("150,00|3,10|153,10"));
            // A rate that is not a number becomes "0" and is written so.
            f->ui->Edit2->setFocus();
            LojaFinanceiro::digita(f->ui->Edit2, "abc");
            f->ui->MaskEdit1->setFocus();
            QCOMPARE(f->ui->Edit2->text(), QString("0"));
        });
        QFile arquivo(loja.root->file("c/kestrum/tamsa/crjuros.ini"));
        QVERIFY(arquivo.open(QIODevice::ReadOnly));
        QCOMPARE(arquivo.readAll(), QByteArray("0\r\n"));
    }

    // A code "0" or one that is not a number empties the list: nothing of
    // the previous customer can be settled under it.
    void codigoZeroEsvazia_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("mostrado");
        QTest::newRow("zero") << "0" << "0";
        QTest::newRow("letras") << "abc" << "0";
        QTest::newRow("sem titulos") << "8889" << "8889";
    }
    void codigoZeroEsvazia()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, mostrado);
        naTela([&](TFormCR2 *f) {
            carregaCliente(f, "7777");
            f->BitBtn5Click();
            carregaCliente(f, codigo);
            QCOMPARE(f->ui->Edit1->text(), mostrado);
            QCOMPARE(f->ui->DBGrid1->model()->rowCount(), 0);
            QCOMPARE(f->ui->Label3->text(), QString());
            QCOMPARE(totais(f), QString("0,00|0,00|0,00"));
            confirma(f, "20/03/26", "150,00");
            QVERIFY(f->ui->GroupBox1->isVisible());
            f->ui->BitBtn3->click();
            QVERIFY(!f->ui->GroupBox1->isVisible());
        });
        QCOMPARE(LojaFinanceiro::mensagens(), QStringList{" não houve baixa, verifique se marcou os titulos "});
        QCOMPARE(loja.baixados(), 1);
    }

    // "&Nao" puts the list back whole and leaves the choice as it was.
    void naoConfirma()
    {
        naTela([&](TFormCR2 *f) {
            carregaCliente(f, "7777");
            marca(f, 1);
            confirma(f, "20/03/26", "50");
            QCOMPARE(duplicatasDaGrade(f), QStringList{"01.000009002*"});
            // A title clicked does not change a payment being confirmed.
            marca(f, 0);
            QCOMPARE(totais(f), QString("50,00|0,00|50,00"));
            f->ui->BitBtn4->click();
            QVERIFY(!f->ui->GroupBox1->isVisible());
            QCOMPARE(duplicatasDaGrade(f), QStringList({"01.000009001", "01.000009002*"}));
            QCOMPARE(f->focusWidget(), static_cast<QWidget *>(f->ui->Edit3));
        });
        QCOMPARE(loja.baixados(), 1);
    }

    // The payment is one write: a title the database refuses, one another
    // terminal settled or changed meanwhile (the amount was weighed against
    // its old value), or one it holds in a write not yet committed, leaves
    // every title of it open; the list then shows what is open as it stands.
    void tudoOuNada_data()
    {
        QTest::addColumn<QString>("falha"); // how the second title fails
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QStringList>("lista");  // the list afterwards (empty: the payment stays up)
        QTest::addColumn<QString>("titulo9002"); // its settlement columns afterwards
        QTest::newRow("gatilho") << "gatilho" << "TITULO 9002 BLOQUEADO" << QStringList()
                                 << "-|-|50.00|-|-|-|1";
        QTest::newRow("outro terminal baixou") << "baixou" << "|          Titulo ja Baixado             |"
                                               << QStringList{"01.000009001"} << "2026-03-19|9|50.00|-|-|-|2";
        QTest::newRow("outro terminal alterou o valor")
            << "alterou" << "Título alterado em outro terminal: confira e repita"
            << QStringList{"01.000009001", "01.000009002"} << "-|-|40.00|-|-|-|1";
        QTest::newRow("outro terminal segura o título")
            << "segura" << "Título em uso em outro terminal: confira e repita"
            << QStringList{"01.000009001", "01.000009002"} << "-|-|50.00|-|-|-|1";
    }
    void tudoOuNada()
    {
        QFETCH(QString, falha);
        QFETCH(QString, mensagem);
        QFETCH(QStringList, lista);
        QFETCH(QString, titulo9002);
        if (falha == "gatilho") {
            QVERIFY(loja.sql("create exception E_TESTE_BAIXA 'TITULO 9002 BLOQUEADO'"));
            QVERIFY(loja.sql("create trigger T_TESTE_BAIXA for RECARQ before update as begin "
                             "if (new.ID = 9002 and new.BAIXA is not null) then exception E_TESTE_BAIXA; end"));
        }
        db::Connection &outro = loja.outroTerminal();
        naTela([&](TFormCR2 *f) {
            carregaCliente(f, "7777");
            f->BitBtn5Click();
            confirma(f, "20/03/26", "160,00");
            if (falha == "baixou")
                QVERIFY(outro.ExecuteDirect(
                    "update RECARQ set BAIXA = '2026-03-19', CAIXABAIXA = 9, TERMINAL = 2 where ID = 9002"));
            if (falha == "alterou")
                QVERIFY(outro.ExecuteDirect("update RECARQ set VALOR = 40 where ID = 9002"));
            if (falha == "segura") {
                QVERIFY(outro.StartTransaction());
                QVERIFY(outro.ExecuteDirect("update RECARQ set BANCO = 'B' where ID = 9002"));
            }
            f->ui->BitBtn3->click();
            if (falha == "segura")
                QVERIFY(outro.Rollback());
            if (!lista.isEmpty()) {
                // The list shows what is still open, nothing chosen.
                QVERIFY(!f->ui->GroupBox1->isVisible());
                QCOMPARE(duplicatasDaGrade(f), lista);
                QCOMPARE(totais(f), QString("0,00|0,00|0,00"));
            } else {
                // The payment stays up to be tried again.
                QVERIFY(f->ui->GroupBox1->isVisible());
            }
        });
        const QStringList m = LojaFinanceiro::mensagens();
        QCOMPARE(m.size(), 1);
        QVERIFY2(m.first().contains(mensagem), qPrintable(m.first()));
        QCOMPARE(loja.baixa(9001), QString("-|-|100.00|-|-|-|1"));
        QCOMPARE(loja.baixa(9002), titulo9002);
    }

    // The session is the one open when the payment is written; with the
    // cash closed then, the payment is refused as the title file refuses it
    // (money taken with session 0 would be in no closing report): nothing
    // written, the payment still up to confirm once a session is open.
    void caixaNaGravacao_data()
    {
        QTest::addColumn<int>("aoAbrir");
        QTest::addColumn<int>("aoGravar");
        QTest::addColumn<QString>("legenda"); // after the write
        QTest::newRow("fechado") << 0 << 0 << "|    Caixa Fechado      |";
        QTest::newRow("aberto depois") << 0 << 4 << "|     Caixa Aberto      |";
        QTest::newRow("fechado depois") << 3 << 0 << "|    Caixa Fechado      |";
    }
    void caixaNaGravacao()
    {
        QFETCH(int, aoAbrir);
        QFETCH(int, aoGravar);
        QFETCH(QString, legenda);
        loja.caixa(aoAbrir);
        naTela([&](TFormCR2 *f) {
            QCOMPARE(f->ui->Label14->text(),
                     aoAbrir ? QString("|     Caixa Aberto      |") : QString("|    Caixa Fechado      |"));
            carregaCliente(f, "7777");
            marca(f, 0);
            confirma(f, "20/03/26", "100");
            loja.caixa(aoGravar);
            if (aoGravar)
                respondeRecibo(false, nullptr);
            f->ui->BitBtn3->click();
            QCOMPARE(f->ui->Label14->text(), legenda);
            QCOMPARE(f->ui->GroupBox1->isVisible(), aoGravar == 0);
            // Written: the list shows what is still open.
            QCOMPARE(duplicatasDaGrade(f), aoGravar ? QStringList{"01.000009002"} : QStringList{"01.000009001*"});
        });
        if (aoGravar) {
            QCOMPARE(loja.baixa(9001), QString("2026-03-20|%1|100.00|100.00|100.00|-|1").arg(aoGravar));
            QCOMPARE(LojaFinanceiro::mensagens(), QStringList{"Deseja Imprimir Recibo do pagamento?"});
        } else {
            QCOMPARE(loja.baixa(9001), QString("-|-|100.00|-|-|-|1"));
            QCOMPARE(LojaFinanceiro::mensagens(),
                     QStringList{".                  -- >  Caixa Fechado  <--          \n"
                                 "|    Para baixar titulo é obrigatorio o caixa aberto    |"});
        }
        QCOMPARE(loja.baixa(9002), QString("-|-|50.00|-|-|-|1"));
    }

    // The screen says "Click no titulo para marcar": one click on a title,
    // or Space on the current one, marks it and a second one unmarks it; a
    // double click is one click more, never two toggles at once.
    void marcaPorCliqueOuEspaco_data()
    {
        QTest::addColumn<QString>("gestos");        // per gesture: c (click), d (double click), s (Space); row digit
        QTest::addColumn<QStringList>("grade");     // the grid afterwards
        QTest::addColumn<QString>("somas");         // the three totals afterwards
        QTest::newRow("um clique") << "c0" << QStringList({"01.000009001*", "01.000009002"})
                                   << "100,00|0,00|100,00";
        QTest::newRow("dois cliques na mesma") << "c0 c0" << QStringList({"01.000009001", "01.000009002"})
                                               << "0,00|0,00|0,00";
        QTest::newRow("cliques em duas") << "c0 c1" << QStringList({"01.000009001*", "01.000009002*"})
                                         << "150,00|0,00|150,00";
        QTest::newRow("espaco") << "s1" << QStringList({"01.000009001", "01.000009002*"}) << "50,00|0,00|50,00";
        QTest::newRow("espaco desmarca") << "s0 s0" << QStringList({"01.000009001", "01.000009002"})
                                         << "0,00|0,00|0,00";
        QTest::newRow("clique duplo") << "d1" << QStringList({"01.000009001", "01.000009002*"})
                                      << "50,00|0,00|50,00";
    }
    void marcaPorCliqueOuEspaco()
    {
        QFETCH(QString, gestos);
        QFETCH(QStringList, grade);
        QFETCH(QString, somas);
        naTela([&](TFormCR2 *f) {
            carregaCliente(f, "7777");
            QTableView *g = f->ui->DBGrid1;
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(g));
            for (const QString &gesto : gestos.split(' ')) {
                const QModelIndex i = g->model()->index(gesto.mid(1).toInt(), 2);
                const QPoint ponto = g->visualRect(i).center();
                if (gesto.startsWith('c')) {
                    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, ponto);
                } else if (gesto.startsWith('d')) {
                    // A double click as the system delivers it: press,
                    // release, double-click press, release.
                    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, ponto);
                    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, ponto);
                    QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, ponto);
                } else {
                    g->setCurrentIndex(i);
                    QTest::keyClick(g, Qt::Key_Space);
                }
            }
            QCOMPARE(duplicatasDaGrade(f), grade);
            QCOMPARE(totais(f), somas);
            // Nothing changes the choice of a payment being confirmed.
            confirma(f, "20/03/26", "200");
            const int marcados = f->ui->DBGrid1->model()->rowCount();
            if (marcados > 0) {
                QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(0, 2)).center());
                g->setFocus();
                QTest::keyClick(g, Qt::Key_Space);
                QCOMPARE(totais(f), somas);
            }
        });
    }

    // After a payment the list shows what the customer still owes, nothing
    // chosen, the focus on the customer code.
    void listaAposBaixa_data()
    {
        QTest::addColumn<int>("linha"); // the title settled
        QTest::addColumn<QStringList>("resta");
        QTest::newRow("o primeiro") << 0 << QStringList{"01.000009002"};
        QTest::newRow("o segundo") << 1 << QStringList{"01.000009001"};
    }
    void listaAposBaixa()
    {
        QFETCH(int, linha);
        QFETCH(QStringList, resta);
        naTela([&](TFormCR2 *f) {
            carregaCliente(f, "7777");
            marca(f, linha);
            confirma(f, "20/03/26", "100");
            respondeRecibo(false, nullptr);
            f->ui->BitBtn3->click();
            QVERIFY(!f->ui->GroupBox1->isVisible());
            QCOMPARE(duplicatasDaGrade(f), resta);
            QCOMPARE(f->ui->Label3->text(), QString("ANTONIA F LOPES"));
            QCOMPARE(f->ui->Edit1->text(), QString("7777"));
            QCOMPARE(totais(f), QString("0,00|0,00|0,00"));
            QCOMPARE(f->focusWidget(), static_cast<QWidget *>(f->ui->Edit1));
            // The rest is settled in turn from the list shown (the
            // screen active again once the receipt's question closed).
            QApplication::setActiveWindow(f);
            QTest::keyClick(f->ui->Edit1, Qt::Key_Return);
            QCOMPARE(duplicatasDaGrade(f), resta);
            marca(f, 0);
            confirma(f, "20/03/26", "100");
            respondeRecibo(false, nullptr);
            f->ui->BitBtn3->click();
            QCOMPARE(duplicatasDaGrade(f), QStringList());
        });
        QCOMPARE(loja.baixa(9001).left(12), QString("2026-03-20|3"));
        QCOMPARE(loja.baixa(9002).left(12), QString("2026-03-20|3"));
    }

    // The customer picker fills the code and loads its titles; closed
    // without a choice it keeps the code shown. Opening it drops the choice.
    void seletorDeClientes()
    {
        // The customer picker lives in another folder: a stand-in answers
        // for it through the routing table, handing back what its handler
        // chose (nothing, unless it chooses).
        auto escolha = std::make_shared<QString>();
        RegistraTela("TFormBusca", AbreTelaEmFn([escolha](const QString &) {
            escolha->clear();
            QDialog d;
            d.setObjectName("TFormBusca");
            ui::showModal(&d);
            return *escolha;
        }));
        naTela([&](TFormCR2 *f) {
            carregaCliente(f, "7777");
            marca(f, 0);
            ui::queueHandler([](QDialog *d) {
                QCOMPARE(d->objectName(), QString("TFormBusca"));
                d->reject();
            });
            f->SpeedButton2Click();
            QCOMPARE(f->ui->Edit1->text(), QString("7777"));
            QCOMPARE(totais(f), QString("0,00|0,00|0,00"));
            QCOMPARE(duplicatasDaGrade(f), QStringList({"01.000009001", "01.000009002"}));
            ui::queueHandler([escolha](QDialog *d) {
                *escolha = "8888";
                d->accept();
            });
            f->SpeedButton2Click();
            QCOMPARE(f->ui->Edit1->text(), QString("8888"));
            QCOMPARE(duplicatasDaGrade(f), QStringList{"01.000009004"});
            QCOMPARE(f->ui->Label3->text(), QString("OUTRO CLIENTE"));
        });
    }

    // The receipt of a customer code that names no customer: the customer's
    // lines carry empty values; the centring of the shop's lines.
    void reciboSemCliente()
    {
        NomeEmpresa = QString(45, 'N');
        EnderecoEmpresa = "";
        ReciboBaixaVarios r;
        r.nomeTitulo = "AVULSO";
        r.codigoCliente = 99999;
        r.dataBaixa = "20/03/26";
        r.recebido = 10;
        r.caixa = 0;
        r.terminal = 2;
        QString erro;
        const QStringList l = TextoReciboBaixaVarios(loja.c(), r, &erro);
        QCOMPARE(erro, QString());
        QCOMPARE(l.mid(0, 12), QStringList({"          RECIBO DE PAGAMENTO", QString(45, 'N'), QString(20, ' '),
                                            "             SÃO PAULO  SP", "AVULSO", QString(39, '='), "Cliente:",
                                            "Enderec:", "Cidade : - ", "Fone   :",
                                            "20/03/26-10:30:00 CX:0 Term:2", QString(39, '=')}));
        QCOMPARE(l.at(12), QString("PAGAMENTO.: 20/03/26"));
        QCOMPARE(l.at(13), QString("VALOR.....: 10,00"));
        QCOMPARE(l.at(14), QString(39, '='));
    }

    // The ribbon item opens the screen only with the receivables right; a
    // plain box refuses it otherwise.
    void itemDoMenu()
    {
        TFormPrincipal w(SessaoDoPrograma());
        MascaraAcesso = 3839 & ~Direito::ContasReceber;
        QVERIFY(w.ClicaItem("Baixar varios titulos c/Juros"));
        QCOMPARE(LojaFinanceiro::mensagens(), QStringList{"         Acesso não autorizado          "});
        QCOMPARE(ui::shownLog().first().kind, QString("QMessageBox"));
        MascaraAcesso = 3839;
        bool aberta = false;
        ui::queueHandler([&](QDialog *d) {
            aberta = qobject_cast<TFormCR2 *>(d) != nullptr;
            d->reject();
        });
        QVERIFY(w.ClicaItem("Baixar varios titulos c/Juros"));
        QVERIFY(aberta);
    }
};

MARVETTA_REGISTER_TEST(TestBaixaVarios)

#include "tst_cr2.moc"
