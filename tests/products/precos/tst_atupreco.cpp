// The bulk price update typed into its screen on a real database: the group
// percentages and the reference values against prices worked out by hand,
// the keys, the order Enter follows, and a failure half-way that changes
// nothing.
#include "core/nucleo/Telas.h"
#include "core/nucleo/UnitPrincipal.h"
#include "products/precos/AtualizaPrecos.h"
#include "products/precos/UnitAtuPreco.h"
#include "platform/regional/Regional.h"
#include "platform/regional/ValorDigitado.h"
#include "products/precos/UnitPromocao.h"
#include "tests/products/apoio/LojaProdutos.h"
#include "ui_UnitAtuPreco.h"

#include <QApplication>
#include <QMap>

#include <algorithm>
#include <QPushButton>

namespace {

// Code, cost, tables A, B and C of the shop's products before each case.
const QStringList kAntes{
    "000001 10 20 18 16",     // group 1, reference AB12
    "000002 5 12.5 11 10",    // group 1, reference AB12
    "000003 8 15 14 13",      // group 2, reference ab12
    "000004 3 7 6 5",         // no group, reference XY
    "000005 100 200 190 180", // group 12345, reference AB12X
};

} // namespace

// init inserts five products and checks that they read back as kAntes. A case then queues its
// answer with responde, types and presses a button inside naTela, and after the screen has closed
// compares the stored prices with esperado and the boxes shown with mensagens. The answer has to
// be queued before the button is pressed, as the press does not return while the question is open.
// Comparing the complete price list means that a product changed by mistake is caught as well as
// one left out.
class TestAtuPreco : public QObject {
    Q_OBJECT
    LojaProdutos loja;

    using Passo = std::function<void(TFormAtuPreco *)>;
    // Opens the screen from the routing table and runs the steps on it.
    void naTela(const Passo &passos)
    {
        // Guards against a case that passes without running: the steps hold most of the checks,
        // and they are reached just when the right screen has opened.
        bool aberta = false;
        ui::queueHandler([&](QDialog *d) {
            auto *f = qobject_cast<TFormAtuPreco *>(d);
            QVERIFY(f);
            aberta = true;
            // Focus belongs to the active window, and several cases read
            // QApplication::focusWidget().
            QApplication::setActiveWindow(f);
            passos(f);
            // Also reached when the steps leave early with a return, since that return ends the
            // lambda and not this handler.
            f->ui->BitBtn5->click();
        });
        QVERIFY(AbreTela("TFormAtuPreco"));
        QVERIFY(aberta);
    }
    // Empties the field and types the text key by key, so the field's own key handling takes part;
    // setText would go round it. With an empty text the field is simply left blank.
    static void digita(QLineEdit *campo, const QString &texto)
    {
        campo->setFocus();
        campo->clear();
        QTest::keyClicks(campo, texto);
    }
    // Each product as "code cost A B C", the numbers as they are stored.
    QStringList precos()
    {
        QStringList l;
        // The order by code is part of the comparison, as the list is matched position by position
        // with kAntes.
        for (const QVariantMap &p : loja.linhas("select CODIGO, CUSTO, VALOR, VALOR1, VALOR2 from PRODUTOS order by CODIGO")) {
            QString s = p.value("CODIGO").toString();
            // Twelve significant digits drop trailing zeros and the tail of a binary fraction, so
            // 13.75 and 7.7 read as written by hand. A null is spelled out to keep it apart from a
            // stored 0.
            for (const char *c : {"CUSTO", "VALOR", "VALOR1", "VALOR2"})
                s += " " + (p.value(c).isNull() ? QString("null") : QString::number(p.value(c).toDouble(), 'g', 12));
            l << s;
        }
        return l;
    }
    // kAntes with the rows of `mudam` in place of those with their codes.
    static QStringList esperado(const QStringList &mudam)
    {
        // Starts from the complete list, so products not named in mudam are expected to keep their
        // prices. For "000005 100 205 190 180" the last row is replaced and the other four stay. A
        // code that kAntes does not have changes nothing here.
        QStringList l = kAntes;
        for (const QString &m : mudam)
            for (QString &a : l)
                if (a.section(' ', 0, 0) == m.section(' ', 0, 0))
                    a = m;
        return l;
    }
    // How the operator answers the question before a group update: "sim"
    // (its first button), "nao" (its second), "padrao" (Enter on the button
    // the box opens on). `antes`, when given, looks at the box before the
    // answer.
    static void responde(const QString &resposta, const std::function<void(QDialog *)> &antes = {})
    {
        // The answer and the callback are captured by value, because this function has returned
        // long before the box opens.
        ui::queueHandler([resposta, antes](QDialog *d) {
            if (antes)
                antes(d);
            QApplication::setActiveWindow(d);
            if (resposta == "padrao") {
                // Sends Enter to whatever the box opened on, which makes this answer a test of the
                // default button too.
                QWidget *w = d->focusWidget();
                QVERIFY(w);
                QTest::keyClick(w, Qt::Key_Return);
            } else {
                auto *b = d->findChild<QPushButton *>(resposta == "sim" ? "BitBtn1" : "BitBtn2");
                QVERIFY(b);
                b->click();
            }
        });
    }
    // The question a group update asks.
    static QString pergunta(int produtos, const QString &grupo, const QString &tabela)
    {
        // The number goes in first; the two texts then go in together, so that neither is searched
        // for place markers although one of them contains percent signs.
        return QString("ATENÇÃO: Confirma a atualização de %1 produtos?\nGrupo: %2\n%3").arg(produtos).arg(grupo, tabela);
    }
    // The question the reference page asks.
    static QString perguntaRef(int produtos, const QString &referencia, const QString &valores)
    {
        // The last line lists just the values that will be written. Those left at "0" are not
        // mentioned.
        return QString("ATENÇÃO: Confirma a atualização de %1 produtos?\nReferência: %2\n%3")
            .arg(produtos)
            .arg(referencia, valores);
    }
    // The boxes in the order they were shown, as title and text. Questions are in the same log as
    // notices, so a successful update leaves two entries.
    static QStringList mensagens()
    {
        QStringList l;
        for (const ui::Shown &s : ui::shownLog())
            l << s.title + ": " + s.text;
        return l;
    }

private slots:
    void initTestCase() { QCOMPARE(loja.modelo(lojateste::Dados::Vazia), QString()); }
    void init()
    {
        loja.abre();
        // The third group has a five-digit code, one more than the four that the list pads the
        // others to.
        for (const char *g : {"(1, 1, 'BEBIDAS')", "(2, 2, 'LIMPEZA')", "(3, 12345, 'FERRAGENS')"})
            QVERIFY(loja.sql(QString("insert into TIPOS (ID, CODIGO, NOME) values %1").arg(g)));
        // The products are near misses of one another: ab12 and AB12X stand beside the reference
        // AB12, and one product has no group. A filter that ignores case, matches the beginning or
        // loses null groups would change the wrong rows.
        for (const char *p : {"(1, '000001', 'AGUA MINERAL', 1, 'AB12', 10, 20, 18, 16)",
                              "(2, '000002', 'REFRIGERANTE', 1, 'AB12', 5, 12.5, 11, 10)",
                              "(3, '000003', 'DETERGENTE', 2, 'ab12', 8, 15, 14, 13)",
                              "(4, '000004', 'AVULSO', null, 'XY', 3, 7, 6, 5)",
                              "(5, '000005', 'MARTELO', 12345, 'AB12X', 100, 200, 190, 180)"})
            QVERIFY(loja.sql(QString("insert into PRODUTOS (ID, CODIGO, NOME, CLASSE, REFERENCIA, CUSTO, VALOR, "
                                     "VALOR1, VALOR2) values %1")
                                 .arg(p)));
        // Ties the inserts above to kAntes. If one were edited without the other, the case would
        // stop here and not in some later comparison.
        QCOMPARE(precos(), kAntes);
    }
    void cleanup() { loja.fecha(); }

    // Every update of both pages: what is typed (keys, so "." and "R$" go
    // through the fields' own handling), the group chosen, the prices after
    // and the box shown.
    void atualizacoes_data()
    {
        // The number of texts in digitado depends on the action: one for cost or table A, two for
        // B and C, five for the reference page. The test reads them by position, so a row must
        // supply that many.
        QTest::addColumn<QString>("acao");          // custo, A, BC, ref
        QTest::addColumn<QString>("grupo");         // the group list's item
        QTest::addColumn<QStringList>("digitado");  // custo/A: %; BC: B, C; ref: reference, cost, sale, wholesale, promotion
        QTest::addColumn<QStringList>("mudam");     // products that change, as in kAntes
        QTest::addColumn<QString>("mensagem");      // the box; empty: none
        QTest::addColumn<QString>("pergunta");      // the question before it, answered "Sim"; empty: none
        const QString vendas = "ATENÇÃO: " + kMsgPrecosVendasAtualizados;
        const QString custos = "ATENÇÃO: " + kMsgPrecosCustosAtualizados;
        const QString tabela = "ATENÇÃO: " + kMsgTabelaAtualizada;
        const QString todos = "0000 - Todos";
        QTest::newRow("table A +10 on every group, the product without one too")
            << "A" << todos << QStringList{"10"}
            << QStringList{"000001 10 22 18 16", "000002 5 13.75 11 10", "000003 8 16.5 14 13", "000004 3 7.7 6 5",
                           "000005 100 220 190 180"}
            << vendas << pergunta(5, todos, "Tabela A: +10 %");
        // 10 x 0.95 is 9.5 and 5 x 0.95 is 4.75. The sale prices stay as they were, as the cost is
        // a column of its own and nothing is derived from it.
        QTest::newRow("cost -5 on group 1: other groups and no group keep theirs")
            << "custo" << "0001 - BEBIDAS" << QStringList{"-5"}
            << QStringList{"000001 9.5 20 18 16", "000002 4.75 12.5 11 10"} << custos
            << pergunta(2, "0001 - BEBIDAS", "Custo: -5 %");
        // The factor is 0.875, so 5 becomes 4.375 and 3 becomes 2.625. Rounding the cost to cents
        // would lose the last digit of both.
        QTest::newRow("cost -12,5 on every group, three decimals kept")
            << "custo" << todos << QStringList{"-12,5"}
            << QStringList{"000001 8.75 20 18 16", "000002 4.375 12.5 11 10", "000003 7 15 14 13",
                           "000004 2.625 7 6 5", "000005 87.5 200 190 180"}
            << custos << pergunta(5, todos, "Custo: -12,5 %");
        // A zero percentage still asks, counting the five products, and still reports success. The
        // row versions compared in the test show that nothing is written.
        QTest::newRow("zero changes nothing and still says so") << "A" << todos << QStringList{"0"} << QStringList{}
                                                                << vendas << pergunta(5, todos, "Tabela A: 0 %");
        // 200 x 1.025 is 205. The question puts a plus sign before a positive percentage, while a
        // zero is shown without one.
        QTest::newRow("decimal comma, five-digit group")
            << "A" << "12345 - FERRAGENS" << QStringList{"2,5"} << QStringList{"000005 100 205 190 180"} << vendas
            << pergunta(1, "12345 - FERRAGENS", "Tabela A: +2,5 %");
        // Tables B and C are computed from A, so 0 does not mean "leave alone" here: 18 and 16
        // both become the 20 of table A.
        QTest::newRow("B and C at 0: both equal to table A")
            << "BC" << todos << QStringList{"0", "0"}
            << QStringList{"000001 10 20 20 20", "000002 5 12.5 12.5 12.5", "000003 8 15 15 15", "000004 3 7 7 7",
                           "000005 100 200 200 200"}
            << vendas << pergunta(5, todos, "Tabela B: 0 %, Tabela C: 0 % (sobre a Tabela A)");
        // 15 x 1.10 is 16.5 and 15 x 1.20 is 18. Worked from their own 14 and 13, the results
        // would have been 15.4 and 15.6.
        QTest::newRow("B and C from table A, not from their own") << "BC" << "0002 - LIMPEZA" << QStringList{"10", "20"}
                                                                 << QStringList{"000003 8 15 16.5 18"} << vendas
                                                                 << pergunta(1, "0002 - LIMPEZA",
                                                                             "Tabela B: +10 %, Tabela C: +20 % (sobre a Tabela A)");
        // An empty percentage leaves its table out of both the update and the question, unlike a
        // 0, which would copy table A into it.
        QTest::newRow("C left empty: only B") << "BC" << "0001 - BEBIDAS" << QStringList{"10", ""}
                                              << QStringList{"000001 10 20 22 16", "000002 5 12.5 13.75 10"} << vendas
                                              << pergunta(2, "0001 - BEBIDAS", "Tabela B: +10 % (sobre a Tabela A)");
        QTest::newRow("letters in a percentage: nothing, and said")
            << "custo" << todos << QStringList{"1O"} << QStringList{}
            << "ATENÇÃO: Percentual do Custo: valor deve ser numerico" << "";
        // B is valid and still not written: both fields are checked before the question, so one
        // bad field stops the pair.
        QTest::newRow("letters in C: nothing, B neither")
            << "BC" << todos << QStringList{"10", "x"} << QStringList{}
            << "ATENÇÃO: Percentual da Tabela C: valor deve ser numerico" << "";
        // The value replaces the cost, it is not a percentage: 10 and 5 both become 12.5. The
        // fields left at "0" keep the sale prices.
        QTest::newRow("cost 12,5 on reference AB12: not ab12, not AB12X")
            << "ref" << todos << QStringList{"AB12", "12,5", "0", "0", "0"}
            << QStringList{"000001 12.5 20 18 16", "000002 12.5 12.5 11 10"} << tabela
            << perguntaRef(2, "AB12", "Custo: 12,5");
        // On this page the text decides. A plain "0" means that the value is not to be touched,
        // while "0,00" is a price of zero and is written as one.
        QTest::newRow("0,00 is not 0: sets zero") << "ref" << todos << QStringList{"AB12", "0", "0,00", "0", "0"}
                                                  << QStringList{"000001 10 0 18 16", "000002 5 0 11 10"} << tabela
                                                  << perguntaRef(2, "AB12", "Venda: 0,00");
        // The four values land in the columns in the order CUSTO, VALOR, VALOR1, VALOR2. In the
        // question the cost appears as "1", the prices with two decimals.
        QTest::newRow("all four values") << "ref" << todos << QStringList{"XY", "1", "2", "3", "4"}
                                         << QStringList{"000004 1 2 3 4"} << tabela
                                         << perguntaRef(1, "XY", "Custo: 1, Venda: 2,00, Atacado: 3,00, Promoção: 4,00");
        // With nothing to write there is no question, but the closing notice is still shown.
        QTest::newRow("every value 0: nothing to ask, still said")
            << "ref" << todos << QStringList{"AB12", "0", "0", "0", "0"} << QStringList{} << tabela << "";
        // The fields drop the keys of "R$ ", so "R$ 9,90" arrives as 9,90 and "R$8" as 8.
        QTest::newRow("R$ cannot be typed")
            << "ref" << todos << QStringList{"AB12", "0", "R$ 9,90", "R$8", "0"}
            << QStringList{"000001 10 9.9 8 16", "000002 5 9.9 8 10"} << tabela
            << perguntaRef(2, "AB12", "Venda: 9,90, Atacado: 8,00");
        QTest::newRow("letters in a value: nothing, and said by its label")
            << "ref" << todos << QStringList{"AB12", "abc", "7", "0", "0"} << QStringList{}
            << "ATENÇÃO: Valor do Custo: 'abc' não é um valor de ponto flutuante válido" << "";
        // A point is not taken as the decimal sign. The value is refused instead of being read as
        // 15 or as 1,5.
        QTest::newRow("1.5 in a value: nothing, and said by its label")
            << "ref" << todos << QStringList{"AB12", "0", "1.5", "0", "0"} << QStringList{}
            << "ATENÇÃO: Valor do Venda: '1.5' não é um valor de ponto flutuante válido" << "";
        // The sale price accepts two decimals and is refused, not rounded. The cost accepts three,
        // as the reference row of aoCentavo_data shows.
        QTest::newRow("a price's third decimal: nothing, and said by its label")
            << "ref" << todos << QStringList{"AB12", "0", "6,075", "0", "0"} << QStringList{}
            << "ATENÇÃO: Valor do Venda: '6,075' passa das casas decimais aceitas (2)" << "";
        // The point is accepted where it separates thousands, so this is 1000.5. The question
        // writes it back without the separator.
        QTest::newRow("1.000,50 is a thousand")
            << "ref" << todos << QStringList{"AB12", "0", "1.000,50", "0", "0"}
            << QStringList{"000001 10 1000.5 18 16", "000002 5 1000.5 11 10"} << tabela
            << perguntaRef(2, "AB12", "Venda: 1000,50");
        // The typed reference is raised to AB12 before the search. Product 000003, stored as ab12,
        // is therefore not matched by typing its reference.
        QTest::newRow("reference typed in lower case is upper case")
            << "ref" << todos << QStringList{"ab12", "0", "0", "0", "7"}
            << QStringList{"000001 10 20 18 7", "000002 5 12.5 11 7"} << tabela
            << perguntaRef(2, "AB12", "Promoção: 7,00");
        // Two spaces count as no reference. The button then does nothing at all, so the row has
        // neither question nor notice.
        QTest::newRow("no reference: nothing, nothing said") << "ref" << todos << QStringList{"  ", "1", "1", "1", "1"}
                                                             << QStringList{} << "" << "";
        // The apostrophe has to reach the database as part of the value and not end a text in the
        // statement. A reference without products is still asked about, with a count of 0, and
        // still ends in the notice.
        QTest::newRow("a reference no product has") << "ref" << todos << QStringList{"ZZ'9", "1", "0", "0", "0"}
                                                    << QStringList{} << tabela
                                                    << perguntaRef(0, "ZZ'9", "Custo: 1");
    }
    void atualizacoes()
    {
        QFETCH(QString, acao);
        QFETCH(QString, grupo);
        QFETCH(QStringList, digitado);
        QFETCH(QStringList, mudam);
        QFETCH(QString, mensagem);
        QFETCH(QString, pergunta);
        // RDB$RECORD_VERSION is Firebird's number of the transaction that wrote the row as it
        // stands. It changes even when an update stores the same values again, which the price
        // list could not show.
        const auto versoes = [this] {
            QMap<QString, qint64> v;
            for (const QVariantMap &l : loja.linhas("select CODIGO, RDB$RECORD_VERSION as V from PRODUTOS"))
                v.insert(l.value("CODIGO").toString(), l.value("V").toLongLong());
            return v;
        };
        const QMap<QString, qint64> antes = versoes();
        naTela([&](TFormAtuPreco *f) {
            Ui::TFormAtuPreco *u = f->ui;
            // The answer is queued just for the rows that expect a question. The closing notice
            // gets no handler and is read from the log afterwards.
            if (!pergunta.isEmpty())
                responde("sim");
            if (acao == "ref") {
                // In the order of digitado: the reference, then cost, sale, wholesale and
                // promotion.
                QLineEdit *campos[] = {u->Edit5, u->Edit6, u->Edit7, u->Edit8, u->Edit9};
                for (int i = 0; i < 5; ++i)
                    digita(campos[i], digitado[i]);
                u->BitBtn4->click();
                // A blank value is shown as "0"; one that is no number stays
                // as typed for the operator to mend.
                for (int i = 1; i < 5; ++i) {
                    bool ok = false;
                    quantia::Numero(campos[i]->text(), &ok);
                    QVERIFY2(ok || mensagem.contains(campos[i]->text()), qPrintable(campos[i]->text()));
                }
                // The field keeps the reference as it was searched for: "ab12" reads AB12, and two
                // spaces read as empty.
                QCOMPARE(u->Edit5->text(), digitado[0].trimmed().toUpper());
                return;
            }
            u->PageControl1->setCurrentWidget(u->TabSheet1);
            // findText gives -1 when the list has no such item, and setting that index would leave
            // the list with nothing chosen, so it is checked first.
            const int i = u->ComboBox1->findText(grupo);
            QVERIFY(i >= 0);
            u->ComboBox1->setCurrentIndex(i);
            if (acao == "BC") {
                digita(u->Edit3, digitado[0]);
                digita(u->Edit4, digitado[1]);
                u->BitBtn3->click();
            } else {
                QLineEdit *campo = acao == "A" ? u->Edit2 : u->Edit1;
                digita(campo, digitado[0]);
                (acao == "A" ? u->BitBtn2 : u->BitBtn1)->click();
                // A bad percentage stays for the operator to mend.
                QCOMPARE(campo->text(), QString(digitado[0]).replace('.', ','));
            }
        });
        // A row with an empty mudam expects kAntes unchanged, which is how the refused inputs are
        // covered.
        QCOMPARE(precos(), esperado(mudam));
        // A product whose prices stay is not written (no new row version to
        // clean up, no row taken from another terminal's write).
        const QMap<QString, qint64> depois = versoes();
        // The products not named in mudam must still have the version read before the screen
        // opened. The space after the code keeps the comparison to the first column. In the row
        // with zero per cent this covers all five products.
        for (auto i = antes.cbegin(); i != antes.cend(); ++i) {
            const bool muda = std::any_of(mudam.cbegin(), mudam.cend(),
                                          [&](const QString &m) { return m.startsWith(i.key() + ' '); });
            QVERIFY2(muda || depois.value(i.key()) == i.value(), qPrintable(i.key()));
        }
        // The expected log is the question followed by the notice, with the empty ones left out:
        // two entries, one, or none for the blank reference.
        QStringList mostradas;
        for (const QString &m : {pergunta, mensagem})
            if (!m.isEmpty())
                mostradas << m;
        QCOMPARE(mensagens(), mostradas);
        // The queued "Sim" was used, so the question did appear in the rows that expect it.
        QCOMPARE(ui::pendingHandlers(), 0);
    }

    // The database refuses one product half-way through: the error is shown
    // and no product keeps a change, those before it included.
    void falhaNoMeio_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::newRow("cost") << "custo";
        QTest::newRow("table A") << "A";
        QTest::newRow("tables B and C") << "BC";
        QTest::newRow("reference") << "ref";
    }
    void falhaNoMeio()
    {
        QFETCH(QString, acao);
        // Both the exception and the trigger are created in the database of the running case,
        // after init has filled in the products.
        QVERIFY(loja.sql("create exception PRECO_BLOQUEADO 'preco bloqueado para 000002'"));
        QVERIFY(loja.sql("create trigger BLOQUEIA_000002 for PRODUTOS before update as begin "
                         "if (new.CODIGO = '000002') then exception PRECO_BLOQUEADO; end"));
        naTela([&](TFormAtuPreco *f) {
            Ui::TFormAtuPreco *u = f->ui;
            responde("sim");
            if (acao == "ref") {
                digita(u->Edit5, "AB12");
                digita(u->Edit6, "1");
                digita(u->Edit7, "2");
                u->BitBtn4->click();
                return;
            }
            u->PageControl1->setCurrentWidget(u->TabSheet1);
            if (acao == "custo") {
                digita(u->Edit1, "10");
                u->BitBtn1->click();
            } else if (acao == "A") {
                digita(u->Edit2, "10");
                u->BitBtn2->click();
            } else {
                digita(u->Edit3, "10");
                digita(u->Edit4, "10");
                u->BitBtn3->click();
            }
        });
        // Holds just when the whole update is one transaction that is rolled back; had the
        // products been saved one at a time, some would show their new price.
        QCOMPARE(precos(), kAntes);
        const QStringList m = mensagens();
        // The question and the error, with no notice of success between or after them.
        QCOMPARE(m.size(), 2);
        QVERIFY2(m.last().startsWith("ATENÇÃO: ") && m.last().contains("preco bloqueado para 000002"),
                 qPrintable(m.last()));
    }

    // The screen opens on the reference page with its defaults; Enter runs
    // through each page in its order, pressing the button it reaches.
    void aberturaEEnter()
    {
        naTela([](TFormAtuPreco *f) {
            Ui::TFormAtuPreco *u = f->ui;
            // The checks below follow the keyboard focus through QApplication, which has none to
            // report until the window is active.
            QVERIFY(QTest::qWaitForWindowActive(f));
            QCOMPARE(f->windowTitle(), QString("Atualiza Preços  (Custos/Vendas)"));
            QCOMPARE(u->Label1->text(), QString("Atualiza Preços"));
            // The reference page is the second tab but the one shown first. This is why the cases
            // for the group page switch tabs before typing.
            QCOMPARE(u->PageControl1->currentWidget(), u->TabSheet2);
            QCOMPARE(u->PageControl1->tabText(0), QString("Atualização Grupo (%)"));
            QCOMPARE(u->PageControl1->tabText(1), QString("Atualização Referência (Vlr)"));
            QCOMPARE(u->ComboBox1->currentText(), QString("0000 - Todos"));
            QCOMPARE(u->ComboBox1->count(), 4);
            for (QLineEdit *e : {u->Edit1, u->Edit2, u->Edit3, u->Edit4, u->Edit6, u->Edit7, u->Edit8, u->Edit9})
                QCOMPARE(e->text(), QString("0"));
            QCOMPARE(u->Edit5->text(), QString());

            // Sends Enter to the widget that has the focus and returns the one that has it
            // afterwards, so each comparison below checks one step of the path and prepares the
            // next.
            const auto enter = [] {
                QWidget *w = QApplication::focusWidget();
                QTest::keyClick(w, Qt::Key_Return);
                return QApplication::focusWidget();
            };
            // Reference page: reference, the four values, "Confirmar" (Enter presses it).
            u->Edit5->setFocus();
            // Typed in lower case, the reference still has to find product 000004, whose reference
            // is XY.
            QTest::keyClicks(u->Edit5, "xy");
            QCOMPARE(enter(), static_cast<QWidget *>(u->Edit6));
            QCOMPARE(enter(), static_cast<QWidget *>(u->Edit7));
            QCOMPARE(enter(), static_cast<QWidget *>(u->Edit8));
            // The field holds its initial "0", which is selected so that 6,5 replaces it. The
            // other three values stay at "0" and leave their columns alone.
            u->Edit8->selectAll();
            QTest::keyClicks(u->Edit8, "6,5");
            QCOMPARE(enter(), static_cast<QWidget *>(u->Edit9));
            QCOMPARE(enter(), static_cast<QWidget *>(u->BitBtn4));
            // The focus is already on the button, so the next Enter presses it and opens the
            // question; the answer has to be waiting by then.
            responde("sim");
            enter();
            // The question is entry 0 and the notice entry 1. The Enter presses on the fields
            // before it brought up no box.
            QCOMPARE(ui::shownLog().size(), 2);
            QCOMPARE(ui::shownLog().at(1).text, kMsgTabelaAtualizada);
            QApplication::setActiveWindow(f); // back from the box

            // Group page: the section's button before its field.
            u->PageControl1->setCurrentWidget(u->TabSheet1);
            u->Edit2->setFocus();
            // On this page Enter does not follow the numbering: from table A's field it goes to
            // the cost's button, and from the cost's field through the group list to the button of
            // B and C.
            QCOMPARE(enter(), static_cast<QWidget *>(u->BitBtn1));
            u->Edit1->setFocus();
            QCOMPARE(enter(), static_cast<QWidget *>(u->ComboBox1));
            QCOMPARE(enter(), static_cast<QWidget *>(u->BitBtn3));
            u->Edit3->setFocus();
            QCOMPARE(enter(), static_cast<QWidget *>(u->Edit4));
            u->BitBtn2->setFocus();
            // Set directly, as the path of the keys has already been checked. The group list was
            // not changed, so the update covers the five products.
            u->Edit2->setText("10");
            responde("sim");
            enter(); // table A +10 on every group, once confirmed
            // Two more entries, the second question and its notice.
            QCOMPARE(ui::shownLog().size(), 4);
            QCOMPARE(ui::shownLog().at(3).text, kMsgPrecosVendasAtualizados);
        });
        // Product 000004 shows both updates: 6.5 in VALOR1 from the reference page and 7.7 in
        // VALOR from the group page. The second update did not undo the first.
        QCOMPARE(precos(), esperado({"000001 10 22 18 16", "000002 5 13.75 11 10", "000003 8 16.5 14 13",
                                     "000004 3 7.7 6.5 5", "000005 100 220 190 180"}));
    }

    // Prices to the cent, halves away from zero, as the counter charges
    // them; the cost keeps its three places. Group BEBIDAS with 1,99, 8,49
    // and 3,78 (cost 1,111, 4,5 and 2,2; all three of reference AB12), each
    // case against the products' rows worked out by hand.
    void aoCentavo_data()
    {
        // The expected rows hold the three products the updates reach, and all of their columns,
        // so a change in a table that was not asked for shows too.
        QTest::addColumn<QString>("acao");         // custo, A, BC, ref
        QTest::addColumn<QStringList>("digitado"); // as in atualizacoes
        QTest::addColumn<QStringList>("depois");   // 000001, 000002, 000006: cost A B C
        // 1.99 x 1.10 is 2.189, 8.49 x 1.10 is 9.339 and 3.78 x 1.10 is 4.158, each rounded to the
        // nearest cent.
        QTest::newRow("A +10: 2,189 9,339 4,158 are 2,19 9,34 4,16")
            << "A" << QStringList{"10"} << QStringList{"000001 1.111 2.19 1.9 1.8", "000002 4.5 9.34 8 7.5", "000006 2.2 4.16 3.5 3.4"};
        // 8.49 x 1.0525 is 8.935725, so 8.94, and 3.78 gives 3.97845, so 3.98. With the percentage
        // cut to 5 they would be 8.91 and 3.97.
        QTest::newRow("A +5,25: the fraction of the percentage counts")
            << "A" << QStringList{"5,25"}
            << QStringList{"000001 1.111 2.09 1.9 1.8", "000002 4.5 8.94 8 7.5", "000006 2.2 3.98 3.5 3.4"};
        // 3.78 x 1.25 is exactly 4.725 in decimal, but the nearest double lies just below it.
        // Rounding the double as it stands would give 4.72, so the row fails if the half is judged
        // on the binary value.
        QTest::newRow("A +25: 4,725 is 4,73 though the double falls short of it")
            << "A" << QStringList{"25"}
            << QStringList{"000001 1.111 2.49 1.9 1.8", "000002 4.5 10.61 8 7.5", "000006 2.2 4.73 3.5 3.4"};
        // Half of 1.99 is 0.995 and half of 8.49 is 4.245; both are exact halves of a cent and go
        // up to 1.00 and 4.25. Rounding halves to the even digit would give 4.24 for the second.
        QTest::newRow("A -50: 0,995 and 4,245 go up, away from zero")
            << "A" << QStringList{"-50"}
            << QStringList{"000001 1.111 1 1.9 1.8", "000002 4.5 4.25 8 7.5", "000006 2.2 1.89 3.5 3.4"};
        QTest::newRow("A -5") << "A" << QStringList{"-5"}
                              << QStringList{"000001 1.111 1.89 1.9 1.8", "000002 4.5 8.07 8 7.5", "000006 2.2 3.59 3.5 3.4"};
        // The upper limit itself is accepted and doubles the prices; percentualRecusado_data has
        // 100,01, the first value beyond it.
        QTest::newRow("A +100, the most one update takes")
            << "A" << QStringList{"100"}
            << QStringList{"000001 1.111 3.98 1.9 1.8", "000002 4.5 16.98 8 7.5", "000006 2.2 7.56 3.5 3.4"};
        // The factor is 0.005: 0.00995 becomes 0.01, 0.04245 becomes 0.04 and 0.0189 becomes 0.02.
        // It is close to the lower limit of -100, which is itself refused.
        QTest::newRow("A -99,5: a cent at least where it rounds so")
            << "A" << QStringList{"-99,5"}
            << QStringList{"000001 1.111 0.01 1.9 1.8", "000002 4.5 0.04 8 7.5", "000006 2.2 0.02 3.5 3.4"};
        // 1.111 x 1.10 is 1.2221, which is kept as 1.222. Rounded like a price it would be 1.22.
        QTest::newRow("cost +10 keeps three places")
            << "custo" << QStringList{"10"}
            << QStringList{"000001 1.222 1.99 1.9 1.8", "000002 4.95 8.49 8 7.5", "000006 2.42 3.78 3.5 3.4"};
        // B is 1.99 x 1.10 = 2.189, so 2.19, and C is 0.995, so 1. Both start from the unrounded
        // product of table A, and A itself is left as it was.
        QTest::newRow("B +10 and C -50 from table A")
            << "BC" << QStringList{"10", "-50"}
            << QStringList{"000001 1.111 1.99 2.19 1", "000002 4.5 8.49 9.34 4.25", "000006 2.2 3.78 4.16 1.89"};
        // The cost takes the three decimals of 6,075, the same text that a sale price refuses in
        // atualizacoes_data.
        QTest::newRow("reference: the three prices to the cent, the cost with three places")
            << "ref" << QStringList{"AB12", "6,075", "6,08", "2,35", "1"}
            << QStringList{"000001 6.075 6.08 2.35 1", "000002 6.075 6.08 2.35 1", "000006 6.075 6.08 2.35 1"};
    }
    void aoCentavo()
    {
        QFETCH(QString, acao);
        QFETCH(QStringList, digitado);
        QFETCH(QStringList, depois);
        // Replaces the round prices from init with ones whose percentages do not end on a cent.
        QVERIFY(loja.sql("update PRODUTOS set CUSTO = 1.111, VALOR = 1.99, VALOR1 = 1.9, VALOR2 = 1.8 where CODIGO = '000001'"));
        QVERIFY(loja.sql("update PRODUTOS set CUSTO = 4.5, VALOR = 8.49, VALOR1 = 8, VALOR2 = 7.5 where CODIGO = '000002'"));
        // Group 1 and reference AB12 together, so this product is reached from both pages, like
        // the two updated above.
        QVERIFY(loja.sql("insert into PRODUTOS (ID, CODIGO, NOME, CLASSE, REFERENCIA, CUSTO, VALOR, VALOR1, VALOR2) "
                         "values (6, '000006', 'SUCO DE UVA', 1, 'AB12', 2.2, 3.78, 3.5, 3.4)"));
        naTela([&](TFormAtuPreco *f) {
            Ui::TFormAtuPreco *u = f->ui;
            // Queued without a condition, since these rows hold valid input and the question is
            // always expected.
            responde("sim");
            if (acao == "ref") {
                QLineEdit *campos[] = {u->Edit5, u->Edit6, u->Edit7, u->Edit8, u->Edit9};
                for (int i = 0; i < 5; ++i)
                    digita(campos[i], digitado[i]);
                u->BitBtn4->click();
                return;
            }
            u->PageControl1->setCurrentWidget(u->TabSheet1);
            u->ComboBox1->setCurrentIndex(u->ComboBox1->findText("0001 - BEBIDAS"));
            if (acao == "BC") {
                digita(u->Edit3, digitado[0]);
                digita(u->Edit4, digitado[1]);
                u->BitBtn3->click();
            } else {
                digita(acao == "A" ? u->Edit2 : u->Edit1, digitado[0]);
                (acao == "A" ? u->BitBtn2 : u->BitBtn1)->click();
            }
        });
        // Shows that the question was asked; otherwise its answer would still be waiting.
        QCOMPARE(ui::pendingHandlers(), 0);
        QStringList l = precos();
        // Keeps the three products that depois lists. The others belong to other groups and
        // references and are left to atualizacoes.
        l.removeIf([](const QString &p) { return !QStringList{"000001", "000002", "000006"}.contains(p.left(6)); });
        QCOMPARE(l, depois);
    }

    // An update asks first, naming how many products, the group and the
    // table (the reference and its values), the box opening on "Não": Enter
    // or "Não" writes nothing, "Sim" writes once; Enter again on the button
    // it left the focus on asks again and, answered as the box opens,
    // writes nothing more. The same on both pages.
    void confirmacao_data()
    {
        QTest::addColumn<QString>("pagina"); // grupo, referencia
        QTest::addColumn<QString>("resposta");
        QTest::addColumn<bool>("grava");
        // The same three answers for both pages, which gives six rows. In the test the page picks
        // the fields, the button and the expected texts.
        for (const char *pagina : {"grupo", "referencia"}) {
            QTest::newRow(qPrintable(QString(pagina) + ", Enter as the box opens: nothing"))
                << pagina << "padrao" << false;
            QTest::newRow(qPrintable(QString(pagina) + ", Não: nothing")) << pagina << "nao" << false;
            QTest::newRow(qPrintable(QString(pagina) + ", Sim: once, a second Enter writes nothing"))
                << pagina << "sim" << true;
        }
    }
    void confirmacao()
    {
        QFETCH(QString, pagina);
        QFETCH(QString, resposta);
        QFETCH(bool, grava);
        const bool grupo = pagina == "grupo";
        QStringList naPergunta;
        QString focoNaPergunta;
        // Runs while the question is open, before it is answered. It reads the prices from the
        // database at that moment and notes which button has the focus. The variables it fills
        // belong to the test and live until naTela has returned.
        const auto vista = [&](QDialog *d) {
            naPergunta = precos();
            focoNaPergunta = d->focusWidget() ? d->focusWidget()->objectName() : QString();
        };
        naTela([&](TFormAtuPreco *f) {
            Ui::TFormAtuPreco *u = f->ui;
            // Table A's button stands for the group page and "Confirmar" for the reference page.
            QPushButton *botao = grupo ? u->BitBtn2 : u->BitBtn4;
            if (grupo) {
                u->PageControl1->setCurrentWidget(u->TabSheet1);
                u->ComboBox1->setCurrentIndex(u->ComboBox1->findText("0001 - BEBIDAS"));
                digita(u->Edit2, "10");
            } else {
                digita(u->Edit5, "AB12");
                digita(u->Edit6, "1");
            }
            // The button is pressed with Enter and not clicked, because the case is about where
            // the focus is when the box opens and after it closes.
            botao->setFocus();
            responde(resposta, vista);
            QTest::keyClick(botao, Qt::Key_Return);
            QCOMPARE(ui::pendingHandlers(), 0);
            QCOMPARE(naPergunta, kAntes); // asked before anything was written
            QCOMPARE(focoNaPergunta, QString("BitBtn2")); // "Não"
            // The box had made itself the active window. Without this, the focus read on the next
            // line would not be the screen's.
            QApplication::setActiveWindow(f);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(botao));
            // A second Enter has to find a new question, and the default answer must refuse it.
            // The check on the pending handlers two lines below shows that the question really
            // came.
            responde("padrao");
            QTest::keyClick(botao, Qt::Key_Return);
            QCOMPARE(ui::pendingHandlers(), 0);
        });
        const QString p = grupo ? pergunta(2, "0001 - BEBIDAS", "Tabela A: +10 %") : perguntaRef(2, "AB12", "Custo: 1");
        // Values for a single update. A second one would take 000001 in table A from 22 to 24.2.
        const QStringList depois = grupo ? esperado({"000001 10 22 18 16", "000002 5 13.75 11 10"})
                                         : esperado({"000001 1 20 18 16", "000002 1 12.5 11 10"});
        const QString feito = "ATENÇÃO: " + (grupo ? kMsgPrecosVendasAtualizados : kMsgTabelaAtualizada);
        QCOMPARE(precos(), grava ? depois : kAntes);
        // With "Sim": question, notice, and the second question without a notice. On the reference
        // page this list is what reveals a second write, since storing a cost of 1 twice leaves
        // the same prices.
        QCOMPARE(mensagens(), grava ? (QStringList{p, feito, p}) : (QStringList{p, p}));
    }

    // A reference value that is no number, negative or beyond a price: said
    // by its label, kept as typed with the cursor in it, nothing asked and
    // nothing written.
    void valorRecusado_data()
    {
        // campo is an index into the array of fields in the test, which follows the same order.
        QTest::addColumn<int>("campo"); // 0 cost, 1 sale, 2 wholesale, 3 promotion
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mensagem");
        // Begins with the closing quote, as the rows put the refused text between the label and
        // this ending.
        const QString nn = "' não é um valor de ponto flutuante válido";
        QTest::newRow("letters in the cost") << 0 << "dez" << "Valor do Custo: 'dez" + nn;
        QTest::newRow("a lone minus") << 1 << "-" << "Valor do Venda: '-" + nn;
        QTest::newRow("negative") << 2 << "-5" << "Valor Atacado: '-5' não pode ser negativo";
        // An exponent is not accepted as a way of writing a number, so the refusal is about the
        // form and not about the size.
        QTest::newRow("1e16") << 3 << "1e16" << "Valor Promoção: '1e16" + nn;
        // One decimal more than the cost takes, while 6,075 with three is accepted in
        // aoCentavo_data.
        QTest::newRow("a cost's fourth decimal") << 0 << "6,0754"
                                                 << "Valor do Custo: '6,0754' passa das casas decimais aceitas (3)";
        // Just above the largest value accepted, 9.999.999,99. The message quotes the text as
        // typed, without thousands separators.
        QTest::newRow("10.000.000") << 0 << "10000000"
                                    << "Valor do Custo: '10000000' passa do maior valor aceito (9.999.999,99)";
        // The message must not repeat the complete text: it quotes the first 20 characters and
        // three dots.
        QTest::newRow("40,000 characters") << 1 << QString(40000, '9') << "Valor do Venda: '" + QString(20, '9') + "..." + nn;
    }
    void valorRecusado()
    {
        QFETCH(int, campo);
        QFETCH(QString, digitado);
        QFETCH(QString, mensagem);
        naTela([&](TFormAtuPreco *f) {
            Ui::TFormAtuPreco *u = f->ui;
            QLineEdit *campos[] = {u->Edit6, u->Edit7, u->Edit8, u->Edit9};
            digita(u->Edit5, "AB12");
            // The other fields get a valid 1. If the update skipped the bad value and went on with
            // the rest, those prices would change and the final comparison would fail.
            for (QLineEdit *e : campos)
                digita(e, "1");
            QLineEdit *e = campos[campo];
            // The very long text is set in one go instead of being sent as 40,000 key presses.
            if (digitado.size() > 100)
                e->setText(digitado);
            else
                digita(e, digitado);
            // Read back from the field, since its key handling may alter what was typed; the
            // comparison after the click is against what the operator saw. Within this lambda the
            // variable hides the method of the same name.
            const QString naTela = e->text();
            u->BitBtn4->click();
            QCOMPARE(e->text(), naTela);
            QApplication::setActiveWindow(f);
            // The cursor is in the field named in the message, also when it is not the first on
            // the page.
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(e));
        });
        QCOMPARE(precos(), kAntes);
        // A single entry: the value is refused before the question, so no answer is queued in this
        // case.
        QCOMPARE(mensagens(), QStringList{"ATENÇÃO: " + mensagem});
    }

    // A percentage that is no number, or outside what an update takes
    // (above -100 %, which leaves every price at 0 or below, up to +100 %):
    // said naming the field, kept as typed with the cursor in it, nothing
    // asked and nothing written.
    void percentualRecusado_data()
    {
        // The field also decides which button is pressed; B and C share one.
        QTest::addColumn<QString>("campo"); // custo, A, B, C
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mensagem");
        const QString numero = ": valor deve ser numerico";
        const QString fora = ": valor fora do permitido (acima de -100 até 100)";
        QTest::newRow("letters in the cost") << "custo" << "abc" << "Percentual do Custo" + numero;
        QTest::newRow("a lone minus") << "A" << "-" << "Percentual da Tabela A" + numero;
        // Empty is refused for table A, while an empty B or C alone just leaves that table out, as
        // "C left empty: only B" shows.
        QTest::newRow("nothing in table A") << "A" << "" << "Percentual da Tabela A" + numero;
        // Read as the number 1000.50 with a thousands point, so the message speaks of the range.
        // The 2.5 of the next row is no number at all, since the point is not a decimal sign.
        QTest::newRow("1.000,50") << "A" << "1.000,50" << "Percentual da Tabela A" + fora;
        QTest::newRow("a point as decimal") << "A" << "2.5" << "Percentual da Tabela A" + numero;
        // A percentage takes two decimals; 5,25 is accepted in aoCentavo_data. This message quotes
        // the text, which the other two kinds do not.
        QTest::newRow("a third decimal") << "B" << "2,125"
                                         << "Percentual da Tabela B: '2,125' passa das casas decimais aceitas (2)";
        QTest::newRow("1000 %") << "A" << "1000" << "Percentual da Tabela A" + fora;
        QTest::newRow("100,01 %") << "C" << "100,01" << "Percentual da Tabela C" + fora;
        // The lower limit is excluded, as a factor of 0 would wipe out the cost. -99,5 is still
        // accepted.
        QTest::newRow("-100 % on the cost") << "custo" << "-100" << "Percentual do Custo" + fora;
        QTest::newRow("-150 % on table B") << "B" << "-150" << "Percentual da Tabela B" + fora;
        QTest::newRow("letters in table B, C fine") << "B" << "1O" << "Percentual da Tabela B" + numero;
    }
    void percentualRecusado()
    {
        QFETCH(QString, campo);
        QFETCH(QString, digitado);
        QFETCH(QString, mensagem);
        naTela([&](TFormAtuPreco *f) {
            Ui::TFormAtuPreco *u = f->ui;
            u->PageControl1->setCurrentWidget(u->TabSheet1);
            u->ComboBox1->setCurrentIndex(u->ComboBox1->findText("0001 - BEBIDAS"));
            QLineEdit *e = campo == "custo" ? u->Edit1 : campo == "A" ? u->Edit2 : campo == "B" ? u->Edit3 : u->Edit4;
            // B and C both receive a valid 10 before the tested field is typed, so when one of
            // them is under test the other is fine and the refusal can be put down to a single
            // field.
            digita(u->Edit3, "10");
            digita(u->Edit4, "10");
            digita(e, digitado);
            // Taken after the typing and compared after the click, so it checks that the refusal
            // leaves the field as it was shown.
            const QString naTela = e->text();
            (campo == "custo" ? u->BitBtn1 : campo == "A" ? u->BitBtn2 : u->BitBtn3)->click();
            QCOMPARE(e->text(), naTela);
            QApplication::setActiveWindow(f);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(e));
        });
        QCOMPARE(precos(), kAntes);
        // The refusal is the sole box. Together with the unchanged prices it shows that the check
        // comes before the question.
        QCOMPARE(mensagens(), QStringList{"ATENÇÃO: " + mensagem});
    }

    // The ribbon's items open the two screens.
    void menu()
    {
        // One main window serves both items, so the second has to open after the first screen has
        // been closed.
        TFormPrincipal w(SessaoDoPrograma());
        QStringList abertas;
        for (const char *item : {"Atualiza Preços (Custo/Vendas)", "Produtos em Promoção"}) {
            ui::queueHandler([&](QDialog *d) {
                // The class name is noted instead of being cast to a type, which lets one handler
                // serve both screens. An item that opens nothing leaves the list short.
                abertas << d->metaObject()->className();
                d->reject();
            });
            QVERIFY2(w.ClicaItem(item), item);
        }
        QCOMPARE(abertas, (QStringList{"TFormAtuPreco", "TFormPromocao"}));
    }
};

MARVETTA_REGISTER_TEST(TestAtuPreco)
#include "tst_atupreco.moc"
