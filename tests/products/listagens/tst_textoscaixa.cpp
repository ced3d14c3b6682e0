// The attendance and freight listings over sales written by the cash-sale
// commit on two terminals that share session numbers, from the ribbon to the
// preview's text, line by line against text written out by hand.
#include "core/impressao/UnitVisao.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/UnitPrincipal.h"
#include "platform/regional/Regional.h"
#include "products/listagens/UnitAten.h"
#include "products/listagens/UnitFrete.h"
#include "sale/caixa/UnitVerCaixa.h"
#include "tests/products/listagens/LojaListagens.h"
#include "tests/products/listagens/VendasTeste.h"
#include "tests/support/ApoioTelas.h"
#include "ui_UnitAten.h"
#include "ui_UnitFrete.h"
#include "ui_UnitVisao.h"

#include <QTest>

namespace {

// Both the attendance and the freight expectations use this rule, so its width has to match what
// the two reports print; changing it here affects the cases of both.
const QString kTraco = "--------------------------------------";

} // namespace

// A case runs in three nested steps. init writes five sales, naTela opens a screen from the main
// window, and inside it previa presses the listing button and copies the preview's text. The
// dialogs are answered by handlers that must be queued before the click that opens them, because
// that click does not return until the dialog has closed. The texts are kept in variables of the
// test and compared after the screen is gone.
class TestTextosCaixa : public QObject {
    Q_OBJECT
    LojaListagens loja;

    // Writes one sale through GravaVendaTeste. The value, the discount and the delivery fee go in
    // as separate amounts, with nothing subtracted or added here: a value of 100 with a discount
    // of 10 is stored as such, and it is the listing that has to arrive at 90,00. A refused write
    // fails the test with the reason left in erro.
    void venda(int terminal, int caixa, int contador, int vendedor, const QString &cliente, const QDate &dia,
               double valor, double desconto, double taxa)
    {
        VendaTeste v;
        v.terminal = terminal;
        v.caixa = caixa;
        v.contador = contador;
        v.vendedor = vendedor;
        v.nomeCliente = cliente;
        v.dia = dia;
        // One unit at the full value, so the item adds up to the sale's value before the discount.
        // The code must be that of the product init inserts before its first sale.
        v.itens = {{"000001", "ARROZ", 1, valor}};
        v.valor = valor;
        v.desconto = desconto;
        v.taxa = taxa;
        QString erro;
        QVERIFY2(GravaVendaTeste(loja.c(), v, &erro), qPrintable(erro));
    }

    // The text the preview shows after `clica`, line by line.
    static QStringList previa(const std::function<void()> &clica)
    {
        // Both variables are captured by reference, which holds because the handler runs during
        // clica(), before this function returns.
        QString texto;
        bool mostrou = false;
        ui::queueHandler([&](QDialog *d) {
            auto *v = qobject_cast<TFormVisao *>(d);
            QVERIFY(v);
            mostrou = true;
            texto = v->ui->imptarvo->toPlainText();
            d->accept();
        });
        clica();
        // A marker in place of an empty list, so that a button that showed no preview gives a
        // readable difference in the comparison of the caller.
        if (!mostrou)
            return {"<sem prévia>"};
        // A final line break in the text would give one more, empty, entry here. The expected
        // lists have none, so they also check that the text does not end with one.
        return texto.split('\n');
    }

    // Opens the ribbon item and runs `passos` on its screen, then closes it.
    template <class Tela>
    void naTela(const QString &item, const std::function<void(Tela *)> &passos)
    {
        // Set by the handler once the cast has succeeded. Without the check on it below, an item
        // that opened nothing would let the case pass with none of its steps run.
        bool aberta = false;
        ui::queueHandler([&](QDialog *d) {
            auto *f = qobject_cast<Tela *>(d);
            QVERIFY(f);
            aberta = true;
            passos(f);
            // The screen stays open after its listings.
            QVERIFY(f->isVisible());
            // Pressing the screen's own button ends the dialog and lets ClicaItem return. It comes
            // after the steps, so a preview opened by them has already been closed.
            f->ui->BitBtn2->click();
        });
        TFormPrincipal w(SessaoDoPrograma());
        QVERIFY(w.ClicaItem(item));
        QVERIFY(aberta);
        // A handler still waiting means that a box or preview the steps expected did not appear.
        // Left in the queue, it would answer some dialog of a later case.
        QCOMPARE(ui::pendingHandlers(), 0);
    }

private slots:
    void initTestCase()
    {
        // modelo answers with a text that is empty on success, so comparing it with an empty
        // string prints the reason when the preparation fails.
        QCOMPARE(loja.modelo(lojateste::Dados::Vazia), QString());
        // The listings are compared whole, so nothing in them may depend on the moment of the run.
        // The clock is set once for the class and put back in cleanupTestCase, since the setting
        // does not belong to this object and would outlive it.
        regional::Clock::setFixed(QDateTime(QDate(2025, 3, 14), QTime(10, 20, 30)));
    }
    void cleanupTestCase() { regional::Clock::reset(); }
    void init()
    {
        loja.abre();
        // These company fields are globals read by the reports' headings: the name after "Emp:" in
        // both, the street, city and state in the freight one. They must be set before a listing
        // is asked for.
        NomeEmpresa = "MERCADINHO BOA VISTA";
        EnderecoEmpresa = "RUA DAS FLORES, 10";
        CidadeEmpresa = "SANTOS";
        EstadoEmpresa = "SP";
        // The product and the sellers go in before the sales, which refer to them by code. The
        // sellers' names come back in the choice list and in the "Operador:" lines.
        QVERIFY(loja.sql("insert into PRODUTOS (CODIGO, NOME, CUSTO, VALOR) values ('000001', 'ARROZ', 5, 10)"));
        QVERIFY(loja.sql("insert into VENDEDOR (ID, CODIGO, NOME) values (1, 1, 'JOAO')"));
        QVERIFY(loja.sql("insert into VENDEDOR (ID, CODIGO, NOME) values (2, 2, 'ANA')"));
        // Terminal 1: sessions 3, 4 and 5; terminal 2 has a session 3 too.
        venda(1, 3, 1, 1, "MARIA DA SILVA SOUZA", QDate(2025, 3, 10), 100, 10, 0);
        // The second sale of session 3, by the other seller and with a fee of 7,50. The attendance
        // listing shows it as 25,50, so the fee is not part of that value; the freight listing
        // shows the 7,50 alone.
        venda(1, 3, 2, 2, "JOSE", QDate(2025, 3, 10), 25.5, 0, 7.5);
        venda(1, 4, 1, 1, "CONSUMIDOR", QDate(2025, 3, 11), 12.3, 0, 2);
        // The amounts are chosen to stand out if the terminal were ignored: session 3 would then
        // show a freight of 107,50 instead of 7,50, and the attendance total would be 177,80
        // instead of 127,80.
        venda(2, 3, 1, 1, "OUTRO TERMINAL", QDate(2025, 3, 10), 50, 0, 100);
        // Session 5 lies outside the range 3 to 4 used by two of the cases, and it is also what
        // makes 5 the highest session when the attendance screen opens.
        venda(1, 5, 1, 2, "DEPOIS", QDate(2025, 3, 12), 1, 0, 0.25);
    }
    void cleanup() { loja.fecha(); }

    // Sessions 3 to 4 of this terminal, every seller: two blocks, a discount;
    // terminal 2's session 3 is not this terminal's.
    void atendimento()
    {
        // Declared outside the steps so that the comparison can be made after the screen has
        // closed. A failed check inside a lambda leaves just that lambda, while one in the test's
        // body ends the test.
        QStringList texto;
        naTela<TFormAten>("Atendimento vendedor p/caixa", [&](TFormAten *f) {
            QCOMPARE(f->windowTitle(), QString("Atendimentos"));
            QCOMPARE(f->ui->Edit1->text(), QString("1"));
            // The highest session of the sale headers.
            QCOMPARE(f->ui->Edit2->text(), QString("5"));
            QCOMPARE(f->ui->Edit3->text(), QString("5"));
            QCOMPARE(f->ui->ComboBox1->count(), 3);
            QCOMPARE(f->ui->ComboBox1->itemText(0), QString("0000  Todos"));
            QCOMPARE(f->ui->ComboBox1->itemText(1), QString("0001  JOAO"));
            QCOMPARE(f->ui->ComboBox1->itemText(2), QString("0002  ANA"));
            f->ui->Edit2->setText("3");
            f->ui->Edit3->setText("4");
            texto = previa([f] { f->ui->BitBtn1->click(); });
        });
        // Worked by hand: JOAO has 100 - 10 = 90,00 and 12,30, which make 102,30; ANA has 25,50;
        // the three sales add up to 127,80. The coupon number is the session followed by the
        // counter in four digits, so session 4, counter 1 is 40001. Customer names are cut at ten
        // characters, as in "MARIA DA S", and the discount column stays blank when there is none.
        // The heading names the first session of the range alone.
        const QStringList esperado{
            "Relatorio de Atendimento",
            "========================",
            "Emp: MERCADINHO BOA VISTA",
            "Cx.:0000003 Terminal :1",
            kTraco,
            "Cupom  Cliente       Desc      Valor",
            kTraco,
            " ",
            "Operador: 1/JOAO",
            "30001 MARIA DA S -10,00         90,00",
            "40001 CONSUMIDOR                12,30",
            "                       ---------------",
            "                               102,30",
            " ",
            "Operador: 2/ANA",
            "30002 JOSE                      25,50",
            "                       ---------------",
            "                                25,50",
            kTraco,
            "Total  Ated.3                  127,80",
        };
        QCOMPARE(texto, esperado);
    }

    // One seller chosen; another terminal typed in the field.
    void atendimentoFiltros()
    {
        // Two listings are taken from the same open screen, so the second one also shows that
        // nothing of the first seller's choice or text is carried into it.
        QStringList ana, terminal2;
        naTela<TFormAten>("Atendimento vendedor p/caixa", [&](TFormAten *f) {
            f->ui->Edit2->setText("3");
            f->ui->Edit3->setText("5");
            f->ui->ComboBox1->setCurrentIndex(2);
            // Sessions 3 to 5 with ANA chosen hold her sales of 25,50 and 1,00, which add up to
            // 26,50. JOAO's block must be missing altogether, not printed empty.
            ana = previa([f] { f->ui->BitBtn1->click(); });
            f->ui->ComboBox1->setCurrentIndex(0);
            f->ui->Edit1->setText("2");
            terminal2 = previa([f] { f->ui->BitBtn1->click(); });
        });
        // The first three lines are the title, its underline and the company, already compared in
        // atendimento, so the comparison starts at the session line.
        QCOMPARE(ana.mid(3), (QStringList{
                                 "Cx.:0000003 Terminal :1",
                                 kTraco,
                                 "Cupom  Cliente       Desc      Valor",
                                 kTraco,
                                 " ",
                                 "Operador: 2/ANA",
                                 "30002 JOSE                      25,50",
                                 "50001 DEPOIS                     1,00",
                                 "                       ---------------",
                                 "                                26,50",
                                 kTraco,
                                 "Total  Ated.2                   26,50",
                             }));
        QCOMPARE(terminal2.mid(3), (QStringList{
                                       "Cx.:0000003 Terminal :2",
                                       kTraco,
                                       "Cupom  Cliente       Desc      Valor",
                                       kTraco,
                                       " ",
                                       "Operador: 1/JOAO",
                                       "30001 OUTRO TERM                50,00",
                                       "                       ---------------",
                                       "                                50,00",
                                       kTraco,
                                       "Total  Ated.1                   50,00",
                                   }));
    }

    // A session or terminal that is no whole number is refused with a
    // message and no listing; the picker's choice fills a session field.
    void atendimentoCampos()
    {
        // The case ends by comparing the messages as a complete list, so the log has to start
        // empty.
        ui::clearShownLog();
        naTela<TFormAten>("Atendimento vendedor p/caixa", [&](TFormAten *f) {
            f->ui->Edit2->setText("3A");
            // Two different buttons share this name: the queued click is for the message box, the
            // next line presses the screen's. The queue comes first because the screen's click
            // waits until the box has been answered.
            ui::queueClick("BitBtn1");
            f->ui->BitBtn1->click();
            f->ui->Edit2->setText("3");
            // The session was put back to a valid 3 just before, so the empty terminal is the one
            // wrong field and the second message can come from nothing else. An empty text counts
            // as no whole number.
            f->ui->Edit1->setText("");
            ui::queueClick("BitBtn1");
            f->ui->BitBtn1->click();
            // The picker, newest session first; a double click takes it.
            ui::queueHandler([](QDialog *d) {
                auto *v = qobject_cast<TFormVerCaixa *>(d);
                QVERIFY(v);
                // Runs the grid's double-click slot directly, on the row the picker opens on. That
                // row is the newest session, which is why Edit2 ends up with 5.
                v->DBGrid1DblClick();
            });
            f->ui->SpeedButton1->click();
            QCOMPARE(f->ui->Edit2->text(), QString("5"));
            // Closed without a choice: the field keeps what it held.
            const QString antes = f->ui->Edit3->text();
            ui::queueHandler([](QDialog *d) { d->reject(); });
            f->ui->SpeedButton2->click();
            QCOMPARE(f->ui->Edit3->text(), antes);
        });
        // Exactly two messages in this order: the session's, then the terminal's. A message from
        // either use of the picker would make the list longer.
        QCOMPARE(mensagensCaixa(), (QStringList{"|     Numero do caixa deve ser um número inteiro     |",
                                           "|     Numero do terminal deve ser um número inteiro     |"}));
    }

    // The freight of this terminal's sessions 3 and 4, from the sales' fee;
    // terminal 2's session 3 is left out. A second run shows only itself.
    void frete()
    {
        QStringList primeiro, segundo;
        naTela<TFormFrete>("Relatorio de Frete", [&](TFormFrete *f) {
            QCOMPARE(f->windowTitle(), QString("Relatório de Frete"));
            // The range opens as 0 to 0 here, unlike the attendance screen, which starts from the
            // sales' highest session. Both fields have to be filled before the listing finds
            // anything.
            QCOMPARE(f->ui->Edit1->text(), QString("0"));
            QCOMPARE(f->ui->Edit2->text(), QString("0"));
            f->ui->Edit1->setText("3");
            f->ui->Edit2->setText("4");
            primeiro = previa([f] { f->ui->BitBtn1->click(); });
            // Pressed again without touching the fields. If the lines or the total of the first
            // run were kept, this text would be longer or would end in 19,00 instead of 9,50.
            segundo = previa([f] { f->ui->BitBtn1->click(); });
        });
        // Session 3 has the fees 0 and 7,50, session 4 has 2,00, and the total is 9,50. A session
        // gets one line with the sum of its sales' fees, however many sales it has. The closing
        // lines with a dot are part of the report's text and are compared too.
        const QStringList esperado{
            "     RELATORIO DE FRETE",
            "================================",
            "Emp: MERCADINHO BOA VISTA",
            "End: RUA DAS FLORES, 10",
            "Cid: SANTOS Estado.:SP",
            "Caixas de     003 a     004",
            kTraco,
            " Caixa            Valor",
            kTraco,
            "00003               7,50",
            "00004               2,00",
            kTraco,
            "                    9,50",
            ".",
            ".",
            ".",
            ".",
            ".",
        };
        QCOMPARE(primeiro, esperado);
        QCOMPARE(segundo, esperado);
    }

    // Letters in a session field read as "0"; a first session above the last
    // lists no session.
    void freteCampos()
    {
        QStringList comLetras, invertido;
        naTela<TFormFrete>("Relatorio de Frete", [&](TFormFrete *f) {
            f->ui->Edit1->setText("3X");
            f->ui->Edit2->setText("4");
            // The letters are not refused as on the attendance screen: "3X" becomes 0 and the
            // listing goes ahead. The next check shows that the field itself has been rewritten,
            // so the operator sees the range that was used.
            comLetras = previa([f] { f->ui->BitBtn1->click(); });
            QCOMPARE(f->ui->Edit1->text(), QString("0"));
            f->ui->Edit1->setText("5");
            f->ui->Edit2->setText("3");
            invertido = previa([f] { f->ui->BitBtn1->click(); });
        });
        // The sixth line is the range and shows the 0. Sessions 0 to 4 hold the same fees as 3 to
        // 4, since no sale has a session below 3, so the two rows and the 9,50 are unchanged.
        QCOMPARE(comLetras[5], QString("Caixas de     000 a     004"));
        QCOMPARE(comLetras.mid(9, 4), (QStringList{"00003               7,50", "00004               2,00", kTraco,
                                                   "                    9,50"}));
        // From the rule under the column titles onwards: with 5 to 3 the closing rule follows at
        // once and the total is 0,00. The report is still shown, just without rows.
        QCOMPARE(invertido.mid(8), (QStringList{kTraco, kTraco, "                    0,00", ".", ".", ".", ".", "."}));
    }
};

MARVETTA_REGISTER_TEST(TestTextosCaixa)
#include "tst_textoscaixa.moc"
