// A term sale's three instalments received across the receivable screens:
// written by the term-sale commit, the first settled in full with interest
// and the second in part on the title file, the third and the balance of
// the second on the settlement of several titles with an excess. Every row
// of RECARQ against a table made by hand, the account's statement between
// the steps, and the closing report of the session that received the money.
#include "core/impressao/UnitVisao.h"
#include "finance/receber/UnitCR.h"
#include "finance/receber/UnitCR2.h"
#include "finance/receber/UnitCadDup.h"
#include "platform/regional/Regional.h"
#include "sale/caixa/FechamentoCaixa.h"
#include "sale/prazo/GravaVendaPrazo.h"
#include "tests/finance/apoio/LojaFinanceiro.h"
#include "ui_UnitCR.h"
#include "ui_UnitCR2.h"
#include "ui_UnitCadDup.h"
#include "ui_UnitVisao.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

// Drives one sale's titles through the real forms and checks the database, the dialogs and the
// printed texts after each stage. The stages share one database and build on each other: the
// sale's rows feed the title file, its split balance feeds the statement and the joint settlement,
// and the closing report adds up the lot. Row numbers are predictable because the generator starts
// from a set value, and dates because the clock is fixed. Answers to dialogs are queued before the
// action that opens them.
const QStringList kColunas{"ID",    "DUPLICATA", "CODIGO", "NOME",       "EMISSAO", "VENCIMENTO", "BAIXA",
                           "VALOR", "JUROS",     "NFISCAL", "VENDEDOR",  "CAIXA",   "CAIXABAIXA", "VALOR1",
                           "VALOR3", "TERMINAL", "FPAGTO"};

// RECARQ's rows, one text per row: the columns above as "COLUMN=value",
// dates yyyy-mm-dd, an empty column "null".
QStringList titulos(LojaFinanceiro &loja)
{
    QStringList out;
    for (const QVariantMap &m : loja.linhas("select " + kColunas.join(", ") + " from RECARQ order by ID")) {
        QStringList c;
        // Walks the list and not the map, since a QVariantMap is sorted by key and would give the
        // columns in alphabetical order.
        for (const QString &nome : kColunas) {
            const QVariant v = m.value(nome);
            // The null test comes first: a null number would otherwise read as 0.00 and hide the
            // difference between no interest and interest of zero. Numbers get a decimal point
            // whatever the regional format, and a timestamp loses its time of day.
            c << nome + "=" +
                     (v.isNull()                                 ? QString("null")
                      : v.typeId() == QMetaType::QDate           ? v.toDate().toString(Qt::ISODate)
                      : v.typeId() == QMetaType::QDateTime       ? v.toDateTime().date().toString(Qt::ISODate)
                      : v.typeId() == QMetaType::Double          ? QString::number(v.toDouble(), 'f', 2)
                                                                 : v.toString());
        }
        out << c.join(" ");
    }
    return out;
}

// Builds one statement line: texts padded on the right to 10, 10, 10 and 20, then three amounts
// padded on the left to 12, with a space after each field, the last included. Padding doesn't cut,
// so the caller passes the name already shortened to 20 characters.
QString linhaConta(const QString &nota, const QString &emissao, const QString &venc, const QString &nome,
                   const QString &deb, const QString &cred, const QString &saldo)
{
    return QString("%1 %2 %3 %4 %5 %6 %7 ")
        .arg(nota, -10)
        .arg(emissao, -10)
        .arg(venc, -10)
        .arg(nome, -20)
        .arg(deb, 12)
        .arg(cred, 12)
        .arg(saldo, 12);
}

// Qt gives the keyboard focus to a widget of the active window, so a form must be active before
// setFocus or focusWidget can be relied on.
void ativa(QWidget *tela)
{
    if (QApplication::activeWindow() != tela)
        QApplication::setActiveWindow(tela);
}

// Sends the key to whatever field has the focus, as a keyboard would, and to the form itself when
// nothing has it.
void tecla(QWidget *tela, int key)
{
    ativa(tela);
    QWidget *w = QApplication::focusWidget();
    QTest::keyClick(w ? w : tela, Qt::Key(key));
}

// Opens a title the way a user does: its number typed into Edit1, then Return. The checks on days
// and interest read the labels this leaves behind.
void carrega(TFormCadDup *f, const QString &numero)
{
    ativa(f);
    f->ui->Edit1->setFocus();
    LojaFinanceiro::digita(f->ui->Edit1, numero);
    QTest::keyClick(f->ui->Edit1, Qt::Key_Return);
}

// "Sim" to the receipt question, the preview's text kept.
void reciboDoArquivo(QString *texto)
{
    // Two dialogs follow one another, so two answers are queued in that order: the click for the
    // question, then the handler for the preview. The text is copied before accept closes the
    // preview, and the target string must live until then.
    ui::queueClick("BitBtn1");
    ui::queueHandler([texto](QDialog *d) {
        auto *v = qobject_cast<TFormVisao *>(d);
        QVERIFY(v);
        *texto = v->ui->imptarvo->toPlainText();
        d->accept();
    });
}

} // namespace

// The helpers and the slots work on the same loja, which init opens anew before a test function
// and cleanup closes after it.
class TestRecebimentos : public QObject {
    Q_OBJECT
    LojaFinanceiro loja;

    // Sets the session the screens will charge receipts to. The sale doesn't depend on it, as
    // vendeAPrazo passes its session in the closing data.
    void caixa(int n)
    {
        QVERIFY(lojateste::Executa(loja.logon->ConLocal, QString("update CONTCAIXA set CAIXA = %1").arg(n)));
    }

    // The sale of 20/09/26 in session 7: 300,00 on three instalments of
    // 100,00 "A PRAZO" (a type not settled at once), due 20/10, 20/11, 20/12.
    void vendeAPrazo()
    {
        Venda v;
        FechamentoPrazo f;
        v.cliente = "2";
        v.nomeCliente = "MARIA APARECIDA DOS SANTOS";
        v.vendedor = "1";
        f.caixa = 7;
        f.terminal = 1;
        f.momento = QDateTime(QDate(2026, 9, 20), QTime(10, 15, 0));
        // Total and subtotal are equal, and no down payment is set, so the three instalments of
        // 100 must cover the whole 300.
        f.total = f.subtotal = 300;
        ItemVenda item;
        item.linha = 1;
        item.codigo = "000002";
        item.nome = "ARROZ TIPO 1 5KG";
        item.unidade = "UN";
        item.quantidade = 3;
        item.valor = item.semDesconto = 100;
        v.itens << item;
        // Gives numbers 06107004501 to 06107004503 and due months 10, 11 and 12. The month is 9 +
        // i, so a fourth instalment would need a carry into the next year.
        for (int i = 1; i <= 3; ++i)
            f.parcelas << ParcelaPrazo{QString("061070045%1").arg(i, 2, 10, QChar('0')), QDate(2026, 9 + i, 20), 100};
        bool aberta = false;
        QString erro;
        QVERIFY2(GravaVendaPrazo(loja.c(), v, f, MontaNumeroVenda(7, 45), &aberta, &erro), qPrintable(erro));
        QVERIFY(aberta);
    }

private slots:
    // An empty text back means success; comparing with it makes a failure print the text received.
    void initTestCase() { QCOMPARE(loja.modelo(lojateste::Dados::Demo), QString()); }
    void init()
    {
        loja.abre(lojateste::Dados::Demo);
        // The tenth of the file's 16 lines, index 9, sends receipts to the preview, which is where
        // reciboDoArquivo picks up the text.
        QStringList cupom(16);
        cupom[9] = "Visualizar";
        loja.root->write("c/kestrum/tamsa/cupom.ini", cupom.join("\r\n").toLatin1() + "\r\n");
        // The next draw is 501. The expected numbers and IDs, 501 to 508, all rest on this start.
        QVERIFY(loja.sql("set generator RECARQ to 500"));
    }
    void cleanup()
    {
        // Qt Test runs cleanup after a failed test too, so the fixed clock doesn't reach the next
        // one.
        regional::Clock::reset();
        loja.fecha();
    }

    void tresParcelasRecebidas()
    {
        regional::Clock::setFixed(QDateTime(QDate(2026, 9, 20), QTime(10, 15, 0)));
        caixa(7);
        vendeAPrazo();
        // Each title's number and ID are two draws of the generator.
        const QString venda = "CODIGO=2 NOME=MARIA APARECIDA DOS SANTOS EMISSAO=2026-09-20";
        const QString sessao = "NFISCAL=70045 VENDEDOR=1 CAIXA=7";
        // The draws run in pairs: 501 and 502 for the first title, 503 and 504, 505 and 506, which
        // leaves 507 and 508 for the complement made later.
        QCOMPARE(titulos(loja),
                 QStringList({"ID=502 DUPLICATA=06.000000501 " + venda +
                                  " VENCIMENTO=2026-10-20 BAIXA=null VALOR=100.00 JUROS=null " + sessao +
                                  " CAIXABAIXA=null VALOR1=null VALOR3=null TERMINAL=1 FPAGTO=null",
                              "ID=504 DUPLICATA=06.000000503 " + venda +
                                  " VENCIMENTO=2026-11-20 BAIXA=null VALOR=100.00 JUROS=null " + sessao +
                                  " CAIXABAIXA=null VALOR1=null VALOR3=null TERMINAL=1 FPAGTO=null",
                              "ID=506 DUPLICATA=06.000000505 " + venda +
                                  " VENCIMENTO=2026-12-20 BAIXA=null VALOR=100.00 JUROS=null " + sessao +
                                  " CAIXABAIXA=null VALOR1=null VALOR3=null TERMINAL=1 FPAGTO=null"}));

        // 13/12/26, session 8 open on this terminal.
        regional::Clock::setFixed(QDateTime(QDate(2026, 12, 13), QTime(9, 30, 0)));
        // Changed before the forms open, so that the money goes to session 8 while the titles keep
        // CAIXA=7 from the sale.
        caixa(8);
        QString recibo;
        loja.naTela<TFormCadDup>("TFormCadDup", [&](TFormCadDup *f) {
            // The first, 54 days late: 0,33 % a day gives 17,82, charged as typed.
            carrega(f, "06.000000501");
            // From 20/10 to 13/12: 11 days of October, 30 of November and 13 of December.
            QCOMPARE(f->ui->LabelDias->text(), QString("  54 D/Venc."));
            QCOMPARE(f->ui->LabelJuros->text(), QString("       17,82"));
            tecla(f, Qt::Key_F6);
            LojaFinanceiro::digita(f->ui->Edit7, "17,82");
            // Queued before F7, because the question is modal and the key press doesn't return
            // until it is answered.
            ui::queueClick("BitBtn2"); // no receipt
            tecla(f, Qt::Key_F7);

            // The second, paid 60,00 without interest: the balance of 40,00
            // split off, then the receipt.
            carrega(f, "06.000000503");
            QCOMPARE(f->ui->LabelDias->text(), QString("  23 D/Venc."));
            tecla(f, Qt::Key_F6);
            LojaFinanceiro::digita(f->ui->Edit6, "60");
            // The typed zero replaces the interest worked out for 23 days, 7,59, and is stored as
            // 0.00, not as null.
            LojaFinanceiro::digita(f->ui->Edit7, "0");
            // The complement's message comes before the receipt question, so its answer must be
            // first in the queue.
            ui::queueClick("BitBtn1"); // the complement's message
            reciboDoArquivo(&recibo);
            tecla(f, Qt::Key_F7);
        });
        QCOMPARE(LojaFinanceiro::mensagens(),
                 QStringList({"Deseja Imprimir Recibo do pagamento?",
                              " Foi gerado um titulo complementar de N. 06-0000507 com o saldo R$ 40,00",
                              "Deseja Imprimir Recibo do pagamento?"}));
        // Skips the six heading lines, which carry the store's data, and takes the eleven from the
        // customer to the second rule. The receipt shows the 60,00 paid, not the title's former
        // 100,00.
        QCOMPARE(recibo.split('\n').mid(6, 11),
                 QStringList({"Cliente:MARIA APARECIDA DOS SANTOS", "13/12/26-09:30:00 CX:8 Term:1",
                              QString(33, '='), "TITULO....: 06.000000503", "EMISSAO...: 20/09/26",
                              "VENCIMENTO: 20/11/26", "PAGAMENTO.: 13/12/26", "VALOR.....: 60,00",
                              "JUROS.....: 0,00", "TOTAL.....: 60,00", QString(33, '=')}));

        // The account: what is still open, in issue order, then ID.
        loja.naTela<TFormCR>("TFormCR", [&](TFormCR *f) {
            f->ui->Edit1->setFocus();
            LojaFinanceiro::digita(f->ui->Edit1, "2");
            QTest::keyClick(f->ui->Edit1, Qt::Key_Return);
            // The balance comes last although it falls due first: both share the issue date, and
            // its ID, 508, is above 506. The last column accumulates, 100,00 and then 140,00.
            QCOMPARE(f->ui->ImpTarvo->toPlainText().split('\n'),
                     QStringList({linhaConta("70045", "20/09/26", "20/12/26", "MARIA APARECIDA DOS ", "100,00",
                                             "0,00", "100,00"),
                                  linhaConta("70045", "20/09/26", "20/11/26", "MARIA APARECIDA DOS ", "40,00", "0,00",
                                             "140,00"),
                                  QString(105, '=')}));
        });

        // The third and the balance together, 150,00 received: 10,00 over.
        ui::clearShownLog();
        loja.naTela<TFormCR2>("TFormCR2", [&](TFormCR2 *f) {
            f->ui->Edit1->setFocus();
            LojaFinanceiro::digita(f->ui->Edit1, "2");
            QTest::keyClick(f->ui->Edit1, Qt::Key_Return);
            // The two rows are the titles still open, 506 and 508; both get marked, 140,00 in all.
            QCOMPARE(f->ui->DBGrid1->model()->rowCount(), 2);
            f->DBGrid1Click(0);
            f->DBGrid1Click(1);
            f->ui->MaskEdit1->setText("13/12/26");
            f->ui->Edit3->setFocus();
            LojaFinanceiro::digita(f->ui->Edit3, "150");
            f->ui->BitBtn1->click();
            QVERIFY(f->ui->GroupBox1->isVisible());
            // This question is a QMessageBox with standard buttons, so it is answered through its
            // No button and not by a button name as on the title file.
            ui::queueHandler([](QDialog *d) {
                auto *m = qobject_cast<QMessageBox *>(d);
                QVERIFY(m);
                m->button(QMessageBox::No)->click();
            });
            f->ui->BitBtn3->click();
        });
        QCOMPARE(LojaFinanceiro::mensagens(), QStringList{"Deseja Imprimir Recibo do pagamento?"});

        const QString settled = "BAIXA=2026-12-13";
        // The excess of 10,00 lands as interest on the first marked title, 506, and the balance
        // keeps JUROS null. On a title paid in part, VALOR drops to the 60.00 received while
        // VALOR1 keeps the 100.00. The complement inherits sale, session and due date from its
        // title.
        QCOMPARE(titulos(loja),
                 QStringList({"ID=502 DUPLICATA=06.000000501 " + venda + " VENCIMENTO=2026-10-20 " + settled +
                                  " VALOR=100.00 JUROS=17.82 " + sessao +
                                  " CAIXABAIXA=8 VALOR1=100.00 VALOR3=100.00 TERMINAL=1 FPAGTO=null",
                              "ID=504 DUPLICATA=06.000000503 " + venda + " VENCIMENTO=2026-11-20 " + settled +
                                  " VALOR=60.00 JUROS=0.00 " + sessao +
                                  " CAIXABAIXA=8 VALOR1=100.00 VALOR3=60.00 TERMINAL=1 FPAGTO=null",
                              "ID=506 DUPLICATA=06.000000505 " + venda + " VENCIMENTO=2026-12-20 " + settled +
                                  " VALOR=100.00 JUROS=10.00 " + sessao +
                                  " CAIXABAIXA=8 VALOR1=100.00 VALOR3=100.00 TERMINAL=1 FPAGTO=null",
                              "ID=508 DUPLICATA=06-0000507 " + venda + " VENCIMENTO=2026-11-20 " + settled +
                                  " VALOR=40.00 JUROS=null " + sessao +
                                  " CAIXABAIXA=8 VALOR1=40.00 VALOR3=40.00 TERMINAL=1 FPAGTO=null"}));

        // Session 8's closing report counts the money received, and only it:
        // 117,82 + 60,00 + 150,00.
        FechamentoCaixa r(Logon->Conecta, Logon->ConLocal, 1);
        QVERIFY2(r.Gera("8", "1", false), qPrintable(r.Erro()));
        // Compared as text with two decimals, so the tiny errors of adding floating-point amounts
        // don't matter.
        QCOMPARE(regional::formatFloat(u"0.00", r.Recebimentos), QString("327,82"));
        // Money received on titles isn't spread over the payment types.
        QVERIFY(r.ValorPorForma.isEmpty());
        // Nothing is open any more: the statement is its closing rule alone.
        loja.naTela<TFormCR>("TFormCR", [&](TFormCR *f) {
            // The form is opened again so that it reads the rows as the joint settlement left
            // them.
            f->ui->Edit1->setFocus();
            LojaFinanceiro::digita(f->ui->Edit1, "2");
            QTest::keyClick(f->ui->Edit1, Qt::Key_Return);
            QCOMPARE(f->ui->ImpTarvo->toPlainText().split('\n'), QStringList{QString(105, '=')});
        });
    }
};

MARVETTA_REGISTER_TEST(TestRecebimentos)
#include "tst_recebimentos.moc"
