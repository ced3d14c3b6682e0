// The customer's account screen on the demo shop: the statement line for
// line, credit and debit entries as rows and receipts, the refusals that
// write nothing, the older Alt+S confirmation and the reprint of the right
// sale when one number repeats across sessions and terminals.
#include "core/nucleo/Sessao.h"
#include "core/nucleo/Telas.h"
#include "finance/receber/ContaCliente.h"
#include "finance/receber/UnitCR.h"
#include "tests/finance/receber/LojaConta.h"
#include "ui_UnitCR.h"
#include "ui_UnitVisao.h"

#include <QRadioButton>
#include <QTextBlock>

namespace {

QString Traco(char c, int n = 39)
{
    return QString(n, QLatin1Char(c));
}

// A statement line as the account prints it, worked out column by column.
QString LinhaConta(const QString &nota, const QString &emissao, const QString &venc, const QString &nome,
                   const QString &deb, const QString &cred, const QString &saldo, const QString &fp = QString())
{
    return QString("%1 %2 %3 %4 %5 %6 %7 %8")
        .arg(nota, -10)
        .arg(emissao, -10)
        .arg(venc, -10)
        .arg(nome, -20)
        .arg(deb, 12)
        .arg(cred, 12)
        .arg(saldo, 12)
        .arg(fp);
}

} // namespace

class TestContaCliente : public QObject {
    Q_OBJECT
    LojaConta loja;

    // Titles of 100,00 and 50,00 and a credit entry of 30,00; the 50,00
    // title and the credit share their issue date and come in ID order
    // although written the other way round. A title settled elsewhere and
    // another customer's title stay out.
    void contaPadrao()
    {
        loja.titulo({12, "12", 50, "PAGAMENTO DIVERSOS", "2026-03-05", "", "2026-03-05", 30, 0, 0, 1, 1});
        loja.titulo({11, "06.000000011", 50, "VENDA A PRAZO", "2026-03-05", "2026-04-05", "", 50, 36, 2, 1});
        loja.titulo({10, "06.000000010", 50, "VENDA A PRAZO", "2026-03-01", "2026-04-01", "", 100, 35, 2, 2});
        loja.titulo({13, "06.000000013", 50, "VENDA A PRAZO", "2026-03-02", "2026-03-10", "2026-03-10", 70, 37, 2, 1});
        loja.titulo({14, "06.000000014", 2, "OUTRO CLIENTE", "2026-03-02", "2026-04-02", "", 80, 38, 2, 1});
    }
    QStringList linhasPadrao()
    {
        return {LinhaConta("35", "01/03/26", "01/04/26", "VENDA A PRAZO", "100,00", "0,00", "100,00"),
                LinhaConta("36", "05/03/26", "05/04/26", "VENDA A PRAZO", "50,00", "0,00", "150,00"),
                LinhaConta("", "05/03/26", "", "PAGAMENTO DIVERSOS", "0,00", "30,00", "120,00", "DINHEIRO")};
    }

    void naTela(const std::function<void(TFormCR *)> &passos) { loja.naTela<TFormCR>("TFormCR", passos); }
    // The customer typed and Enter: the statement is built.
    static void cliente(TFormCR *f, const QString &codigo)
    {
        f->ui->Edit1->setFocus();
        LojaFinanceiro::digita(f->ui->Edit1, codigo);
        QTest::keyClick(f->ui->Edit1, Qt::Key_Return);
    }
    // Alt+S as typed, the screen being the active window again after a box.
    static void altS_(TFormCR *f)
    {
        QApplication::setActiveWindow(f);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : f, Qt::Key_S, Qt::AltModifier);
    }
    static QStringList extrato(TFormCR *f) { return f->ui->ImpTarvo->toPlainText().split('\n'); }
    static QString totais(TFormCR *f)
    {
        return f->ui->Label4->text() + "|" + f->ui->Label5->text() + "|" + f->ui->Label6->text();
    }
    // Fills the entry and confirms (the answers queued by the caller).
    static void lanca(TFormCR *f, const QString &data, const QString &valor, bool debito)
    {
        f->ui->MaskEdit1->setText(data);
        f->ui->Edit2->setFocus();
        f->ui->Edit2->selectAll();
        QTest::keyClicks(f->ui->Edit2, valor);
        (debito ? f->ui->RadioButton2 : f->ui->RadioButton1)->setChecked(true);
        f->BitBtn1Click();
    }
    QString fila(int id)
    {
        const QList<QVariantMap> l = loja.linhas(
            QString("select ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, BAIXA, CAIXABAIXA, VALOR, TERMINAL, "
                    "FPAGTO, CAIXA, HORA, JUROS, TIPO, NFISCAL, VALOR3 from RECARQ where ID = %1")
                .arg(id));
        if (l.size() != 1)
            return QString("%1 rows").arg(l.size());
        QStringList partes;
        for (const QString &c : {"ID", "DUPLICATA", "CODIGO", "NOME", "EMISSAO", "VENCIMENTO", "BAIXA", "CAIXABAIXA",
                                 "VALOR", "TERMINAL", "FPAGTO", "CAIXA", "HORA", "JUROS", "TIPO", "NFISCAL", "VALOR3"}) {
            const QVariant v = l.first().value(c);
            partes << c + "=" + (v.isNull() ? QString("null")
                                 : v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate)
                                                                  : v.toString());
        }
        return partes.join('|');
    }
    static QStringList recibo(const QString &anterior, const QString &valor, const QString &atual, int avanco = 5)
    {
        QStringList l{"MERCADINHO BOA VISTA LTDA",
                      "BAIXA CONTAS A RECEBER",
                      "",
                      "RECIBO DE PAGAMENTO",
                      "",
                      "",
                      Traco('-'),
                      "JOANA PEREIRA DA SILVA",
                      Traco('-'),
                      "",
                      Traco('-'),
                      "SALDO ANTERIOR....: " + anterior,
                      Traco('-'),
                      "",
                      "VALOR PAGO........: " + valor,
                      Traco('-'),
                      "SALDO ATUAL.......: " + atual,
                      Traco('-'),
                      "",
                      "",
                      "SÃO PAULO ,  20/03/26 10:30:00",
                      "",
                      "",
                      Traco('-'),
                      "                 CAIXA"};
        for (int i = 0; i < avanco; ++i)
            l << ".";
        return l;
    }

private slots:
    void initTestCase() { QCOMPARE(loja.modelo(lojateste::Dados::Demo), QString()); }
    void init()
    {
        loja.abreConta();
        loja.caixa(3);
    }
    void cleanup() { loja.fechaConta(); }

    void abreERegistrada()
    {
        QVERIFY(TelaExiste("TFormCR"));
        naTela([](TFormCR *f) {
            QCOMPARE(f->windowTitle(), QString(".: Baixa de titulos de clientes :."));
            QCOMPARE(f->ui->Label1->text(), QString("Baixar títulos Simultaneamente"));
            QCOMPARE(f->ui->Label3->text(), QString("Nota       Emissao    Vencimento Descricao            Debito  "
                                                    "     Credito      Saldo        Fpagto      "));
            QCOMPARE(f->ui->Label7->text(), QString("|     Caixa Aberto      |"));
            QCOMPARE(f->ui->MaskEdit1->text(), QString("20/03/26"));
            QCOMPARE(f->ui->Edit3->text() + " " + f->ui->Label11->text(), QString("01 DINHEIRO"));
            QCOMPARE(f->ui->Edit4->text(), QString("PAGAMENTO DIVERSOS"));
            QVERIFY(f->ui->ImpTarvo->isReadOnly());
            // "Deb" hides the payment type.
            f->ui->RadioButton2->setChecked(true);
            QVERIFY(f->ui->Edit3->isHidden() && f->ui->Label11->isHidden() && f->ui->SpeedButton2->isHidden());
            f->ui->RadioButton1->setChecked(true);
            QVERIFY(!f->ui->Edit3->isHidden());
            // Payment type looked up on leaving; unknown: the fallback.
            LojaFinanceiro::digita(f->ui->Edit3, "2");
            f->Edit3Exit();
            QCOMPARE(f->ui->Edit3->text() + " " + f->ui->Label11->text(), QString("02 CHEQUE"));
            LojaFinanceiro::digita(f->ui->Edit3, "77");
            f->Edit3Exit();
            QCOMPARE(f->ui->Edit3->text() + " " + f->ui->Label11->text(), QString("01 DINHEIRO"));
        });
    }

    void extratoLinhaALinha()
    {
        contaPadrao();
        naTela([this](TFormCR *f) {
            cliente(f, "50");
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f->ui->Edit2));
            QCOMPARE(extrato(f), linhasPadrao() << Traco('=', 105));
            QCOMPARE(totais(f), QString("Total Lanc. de Debito  150,00|Total Lanc. de Creditos  30,00|"
                                        "Saldo Devedor  120,00"));
            // Another customer: its own rows only; one with none: an empty statement.
            cliente(f, "2");
            QCOMPARE(extrato(f).size(), 2);
            cliente(f, "4321");
            QCOMPARE(extrato(f), QStringList{Traco('=', 105)});
            QCOMPARE(totais(f), QString("Total Lanc. de Debito  0,00|Total Lanc. de Creditos  0,00|"
                                        "Saldo Devedor  0,00"));
        });
    }

    // A credit entry of 40,00 and a debit entry of 25,00: the rows column
    // by column, the receipts line for line, the statement rebuilt.
    void lancamentosERecibos()
    {
        contaPadrao();
        const qint64 antes = loja.gerador("RECARQ");
        naTela([&](TFormCR *f) {
            cliente(f, "50");
            LojaFinanceiro::digita(f->ui->Edit3, "2");
            f->Edit3Exit();
            LojaFinanceiro::digita(f->ui->Edit4, "pagamento balcao");
            QString texto;
            ui::queueClick("BitBtn1");
            LojaConta::capturaPreview(&texto);
            lanca(f, "18/03/26", "40,00", false);
            QCOMPARE(texto.split('\n'), recibo("120,00", "40,00", "80,00"));
            QCOMPARE(fila(int(antes + 1)),
                     QString("ID=%1|DUPLICATA=%1|CODIGO=50|NOME=PAGAMENTO BALCAO|EMISSAO=2026-03-18|VENCIMENTO=null|"
                             "BAIXA=2026-03-18|CAIXABAIXA=3|VALOR=40|TERMINAL=1|FPAGTO=2|CAIXA=null|HORA=null|"
                             "JUROS=null|TIPO=null|NFISCAL=null|VALOR3=null")
                         .arg(antes + 1));
            // Reset and rebuilt.
            QCOMPARE(f->ui->Edit2->text(), QString("0"));
            QCOMPARE(f->ui->Edit4->text(), QString("PAGAMENTO DIVERSOS"));
            QVERIFY(f->ui->RadioButton1->isChecked());
            QCOMPARE(extrato(f).at(3), LinhaConta("", "18/03/26", "", "PAGAMENTO BALCAO", "0,00", "40,00", "80,00",
                                                  "CHEQUE"));
            QVERIFY(totais(f).endsWith("Saldo Devedor  80,00"));

            // A debit raises the balance, on the screen and on its receipt.
            loja.cupom("Visualizar", "0");
            ui::queueClick("BitBtn1");
            LojaConta::capturaPreview(&texto);
            lanca(f, "19/03/26", "25,00", true);
            QCOMPARE(texto.split('\n'), recibo("80,00", "25,00", "105,00", 0));
            QCOMPARE(fila(int(antes + 2)),
                     QString("ID=%1|DUPLICATA=%1|CODIGO=50|NOME=PAGAMENTO DIVERSOS|EMISSAO=2026-03-19|"
                             "VENCIMENTO=2026-03-19|BAIXA=null|CAIXABAIXA=null|VALOR=25|TERMINAL=1|FPAGTO=null|"
                             "CAIXA=null|HORA=null|JUROS=null|TIPO=null|NFISCAL=null|VALOR3=null")
                         .arg(antes + 2));
            QCOMPARE(extrato(f).at(4), LinhaConta("", "19/03/26", "19/03/26", "PAGAMENTO DIVERSOS", "25,00", "0,00",
                                                  "105,00"));
            QVERIFY(totais(f).endsWith("Saldo Devedor  105,00"));

            // No receipt asked: none shown, the entry written all the same.
            ui::queueClick("BitBtn2");
            lanca(f, "19/03/26", "5", false);
            QVERIFY(totais(f).endsWith("Saldo Devedor  100,00"));
        });
        QCOMPARE(loja.gerador("RECARQ"), antes + 3);
        // No title was settled.
        QCOMPARE(loja.valor("select count(*) from RECARQ where ID in (10, 11) and BAIXA is null").toInt(), 2);
    }

    // A credit or a debit is stored to the cent, halves away from zero.
    void centavos()
    {
        contaPadrao();
        const qint64 antes = loja.gerador("RECARQ");
        naTela([&](TFormCR *f) {
            cliente(f, "50");
            ui::queueClick("BitBtn2"); // no receipt
            lanca(f, "18/03/26", "40,01", false);
            ui::queueClick("BitBtn2");
            lanca(f, "19/03/26", "25,13", true);
        });
        QCOMPARE(loja.valor(QString("select VALOR from RECARQ where ID = %1").arg(antes + 1)).toString(),
                 QString("40.01"));
        QCOMPARE(loja.valor(QString("select VALOR from RECARQ where ID = %1").arg(antes + 2)).toString(),
                 QString("25.13"));
    }

    void entradaRecusada_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("fechaCaixa");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("valorDepois"); // "=": as the field took it
        QTest::newRow("date that does not exist") << "50" << "31/02/26" << "40" << false << MsgConta::FaltaData << "40";
        QTest::newRow("empty date") << "50" << "  /  /  " << "40" << false << MsgConta::FaltaData << "40";
        // An amount that cannot be taken is named and stays as typed.
        const QString naoValor = "Valor recebido: '%1' não é um valor de ponto flutuante válido";
        const QString minimo = "Valor recebido: informe um valor de 0,01 ou mais";
        QTest::newRow("letters") << "50" << "20/03/26" << "abc" << false << naoValor.arg("abc") << "abc";
        QTest::newRow("thousands badly grouped") << "50" << "20/03/26" << "12.34,50" << false << naoValor.arg("12.34,50")
                                                 << "12.34,50";
        QTest::newRow("sign alone") << "50" << "20/03/26" << "-" << false << naoValor.arg("-") << "-";
        // (as much of it as the field holds)
        QTest::newRow("40,000 digits") << "50" << "20/03/26" << QString(40000, '9') << false
                                       << naoValor.arg(QString(20, '9') + "...") << "=";
        QTest::newRow("above the largest amount") << "50" << "20/03/26" << "10.000.000" << false
                                                  << "Valor recebido: '10.000.000' passa do maior valor aceito (9.999.999,99)"
                                                  << "10.000.000";
        QTest::newRow("negative") << "50" << "20/03/26" << "-5" << false << MsgConta::ValorNegativo << "-5";
        // 0 would book nothing: said, not skipped without a word.
        QTest::newRow("zero") << "50" << "20/03/26" << "0,00" << false << minimo << "0,00";
        QTest::newRow("half a cent") << "50" << "20/03/26" << "0,005" << false
                                     << "Valor recebido: '0,005' passa das casas decimais aceitas (2)" << "0,005";
        QTest::newRow("empty") << "50" << "20/03/26" << "" << false << minimo << "";
        QTest::newRow("unknown customer") << "777" << "20/03/26" << "40" << false << MsgConta::ClienteNaoCadastrado
                                          << "40";
        QTest::newRow("code no number") << "abc" << "20/03/26" << "40" << false << MsgConta::ClienteNaoCadastrado
                                        << "40";
        QTest::newRow("caixa closed meanwhile") << "50" << "20/03/26" << "40" << true << MsgConta::CaixaFechado << "40";
    }
    void entradaRecusada()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, data);
        QFETCH(QString, valor);
        QFETCH(bool, fechaCaixa);
        QFETCH(QString, mensagem);
        QFETCH(QString, valorDepois);
        contaPadrao();
        const qint64 antes = loja.gerador("RECARQ");
        const int linhas = loja.contaRecarq();
        naTela([&](TFormCR *f) {
            cliente(f, codigo);
            if (fechaCaixa)
                loja.caixa(0);
            f->ui->MaskEdit1->setText(data);
            f->ui->Edit2->setText(valor);
            if (valorDepois == "=")
                valorDepois = f->ui->Edit2->text();
            for (bool altS : {false, true}) {
                ui::clearShownLog();
                if (!mensagem.isEmpty())
                    ui::queueClick("BitBtn1");
                if (altS)
                    altS_(f);
                else
                    f->BitBtn1Click();
                QCOMPARE(LojaFinanceiro::mensagens(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
                QCOMPARE(f->ui->Edit2->text(), valorDepois);
                if (fechaCaixa)
                    break; // the entry is now shut
                f->ui->Edit2->setText(valor);
            }
            if (fechaCaixa) {
                QCOMPARE(f->ui->Label7->text(), MsgConta::CaixaFechadoRotulo);
                QVERIFY(!f->ui->BitBtn1->isEnabled());
            }
        });
        QCOMPARE(loja.contaRecarq(), linhas);
        QCOMPARE(loja.gerador("RECARQ"), antes);
    }

    // No session open: the entry is shut, the statement still works.
    void caixaFechado()
    {
        contaPadrao();
        loja.caixa(0);
        naTela([this](TFormCR *f) {
            QCOMPARE(f->ui->Label7->text(), QString("|    Caixa Fechado      |"));
            QVERIFY(!f->ui->BitBtn1->isEnabled() && !f->ui->Edit2->isEnabled() && !f->ui->MaskEdit1->isEnabled());
            cliente(f, "50");
            QCOMPARE(extrato(f).size(), 4);
            altS_(f);
        });
        QCOMPARE(loja.contaRecarq(), 5);
    }

    // Alt+S: the older confirmation, through the same checks; the entry
    // without description or payment type, the itemised receipt without
    // titles, the statement left as it was.
    void altS()
    {
        contaPadrao();
        const qint64 antes = loja.gerador("RECARQ");
        naTela([&](TFormCR *f) {
            cliente(f, "50");
            f->ui->MaskEdit1->setText("18/03/26");
            f->ui->Edit2->setText("40,00");
            ui::queueClick("BitBtn1");
            QString texto;
            LojaConta::capturaPreview(&texto);
            altS_(f);
            const QStringList l = texto.split('\n');
            QVERIFY2(l.size() > 15, qPrintable(texto));
            QCOMPARE(l.at(0), QString(10, ' ') + "RECIBO DE PAGAMENTO");
            QCOMPARE(l.at(4), QString());
            QCOMPARE(l.at(6), "Cliente:JOANA PEREIRA DA SILVA");
            QVERIFY(l.contains("PAGAMENTO.: 18/03/26"));
            QVERIFY(l.contains("VALOR.....: 40,00"));
            QVERIFY(!texto.contains("TIT:") && !texto.contains("JUROS"));
            QCOMPARE(f->ui->Edit2->text(), QString("0"));
            QCOMPARE(extrato(f).size(), 4);
            QCOMPARE(f->focusWidget(), static_cast<QWidget *>(f->ui->Edit1));
        });
        QCOMPARE(fila(int(antes + 1)),
                 QString("ID=%1|DUPLICATA=%1|CODIGO=50|NOME=null|EMISSAO=2026-03-18|VENCIMENTO=null|BAIXA=2026-03-18|"
                         "CAIXABAIXA=3|VALOR=40|TERMINAL=1|FPAGTO=null|CAIXA=null|HORA=null|JUROS=null|TIPO=null|"
                         "NFISCAL=null|VALOR3=null")
                     .arg(antes + 1));
    }

    // Sale 35 exists in session 1 of terminal 1 and in session 2 of both
    // terminals: the title of session 2, terminal 2 reprints that sale.
    void reimpressaoDaVendaCerta()
    {
        contaPadrao();
        const QStringList p = loja.produtos();
        loja.venda(900, 35, 1, 1, {{p[0], 1, 9.99}});
        loja.venda(901, 35, 2, 1, {{p[1], 4, 1.25}});
        loja.venda(902, 35, 2, 2, {{p[2], 2, 3.5}, {p[3], 1, 10}}, 2, 1);
        loja.venda(903, 36, 2, 1, {{p[1], 1, 50}});
        naTela([&](TFormCR *f) {
            cliente(f, "50");
            QString texto;
            LojaConta::capturaPreview(&texto);
            f->ImpTarvoDblClick(0);
            const QString total = QString("%1").arg("Total", -21) + QString(6, ' ');
            QStringList esperado{"RE IMPRESSAO DO CUPOM",
                                 "MERCADINHO BOA VISTA LTDA",
                                 "RUA DAS PALMEIRAS, 245 - VILA MARIANA",
                                 "JOANA PEREIRA DA SILVA",
                                 "Term:2 35",
                                 Traco('='),
                                 "Descricao",
                                 "       Qtdes      Valor      Total",
                                 Traco('='),
                                 loja.nomeProduto(p[2]).left(37),
                                 "         2,000x     3,50=         7,00",
                                 loja.nomeProduto(p[3]).left(37),
                                 "         1,000x    10,00=        10,00",
                                 Traco('-'),
                                 total + "       17,00",
                                 QString("%1").arg("Frete/Outros", -21) + QString(6, ' ') + "        2,00",
                                 QString("%1").arg("Descontos", -21) + QString(6, ' ') + "        1,00",
                                 total + "       18,00",
                                 Traco('-'),
                                 "",
                                 "",
                                 Traco('-')};
            for (int i = 0; i < 8; ++i)
                esperado << "";
            QCOMPARE(texto.split('\n'), esperado);

            // The double click itself, on the second line: sale 36.
            const QTextBlock bloco = f->ui->ImpTarvo->document()->findBlockByNumber(1);
            const QRect r = f->ui->ImpTarvo->cursorRect(QTextCursor(bloco));
            LojaConta::capturaPreview(&texto);
            QTest::mouseDClick(f->ui->ImpTarvo->viewport(), Qt::LeftButton, {}, r.center());
            QVERIFY2(texto.contains("Term:1 36"), qPrintable(texto));
            QVERIFY(texto.contains("         1,000x    50,00=        50,00"));

            // A credit entry and the rule line name no sale: nothing opens.
            f->ImpTarvoDblClick(2);
            f->ImpTarvoDblClick(3);
            f->ImpTarvoDblClick(40);
        });
        QVERIFY(LojaFinanceiro::mensagens().isEmpty());
    }

    // A code of the footer file under the reprint.
    void reimpressaoComRodape()
    {
        contaPadrao();
        loja.venda(902, 35, 2, 2, {{loja.produtos()[0], 1, 5}});
        loja.root->write("c/kestrum/tamsa/comanda.ini", "Obrigado pela preferencia\r\n\r\n  Volte sempre  \r\n");
        naTela([&](TFormCR *f) {
            cliente(f, "50");
            QString texto;
            LojaConta::capturaPreview(&texto);
            f->ImpTarvoDblClick(0);
            const QStringList l = texto.split('\n');
            const int i = l.indexOf("Obrigado pela preferencia");
            QVERIFY2(i > 0, qPrintable(texto));
            QCOMPARE(l.mid(i - 2, 5), QStringList({Traco('-'), "", "Obrigado pela preferencia", "Volte sempre", ""}));
        });
    }
};

MARVETTA_REGISTER_TEST(TestContaCliente)
#include "tst_cr.moc"
