// The label screens driven as an operator would: the work rows each one
// hands its template, the fields' rules, and what a wrong code or number
// does (said, nothing previewed, nothing lost).
#include "core/nucleo/Sessao.h"
#include "core/nucleo/UnitPrincipal.h"
#include "platform/files/LinesFile.h"
#include "platform/regional/Regional.h"
#include "platform/report/Visualizador.h"
#include "products/etiquetas/Etiquetas.h"
#include "products/etiquetas/UnitEtiqsimples.h"
#include "products/etiquetas/UnitEtiqueta.h"
#include "products/etiquetas/UnitEtiqueta5.h"
#include "products/etiquetas/UnitEtiqueta6.h"
#include "products/etiquetas/UnitEtiqueta8.h"
#include "tests/products/apoio/LojaProdutos.h"
#include "tests/products/apoio/SeletorProduto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

// Rows of a work table as "codigo|Nome|VALOR".
QStringList linhas(db::DataSet &t, const QStringList &campos)
{
    // Leaves the cursor past the last row, so a caller that wants a field afterwards has to call
    // First() or Last() before reading it.
    QStringList r;
    for (t.First(); !t.Eof(); t.Next()) {
        QStringList l;
        for (const QString &c : campos)
            l << t.FieldByName(c).AsString();
        r << l.join('|');
    }
    return r;
}

} // namespace

// Each screen test follows one path: init writes six products, naTela opens the screen through the
// main window's ribbon, the test fills the fields, queues an answer for the preview or the
// message, clicks, and then reads the work table the screen filled. Answers have to be queued
// before the click that needs them, since the dialogs are answered while the click is still
// running. A few tests call the rules in etiquetas directly, without a screen.
class TestEtiquetas : public QObject {
    Q_OBJECT
    LojaProdutos loja;
    // Not set back between tests, so each product written gets a new id, the first being 101.
    int m_id = 100;

    void produto(const QString &codigo, const QString &nome, double valor, int classe = 0, double valor1 = 0)
    {
        // Apostrophes are doubled for the SQL literal: O'BRIEN is sent as O''BRIEN and stored as
        // typed. Without this the seed products with a quote could not be written.
        QString n = nome;
        n.replace("'", "''");
        QString c = codigo;
        c.replace("'", "''");
        // %1 stands twice in the text, so one arg call fills both places: id 101 gets the
        // reference REF101.
        QVERIFY(loja.sql(QString("insert into PRODUTOS (ID, CODIGO, NOME, VALOR, VALOR1, CLASSE, REFERENCIA) values "
                                 "(%1, '%2', '%3', %4, %5, %6, 'REF%1')")
                             .arg(++m_id)
                             .arg(c, n)
                             .arg(valor)
                             .arg(valor1)
                             .arg(classe)));
    }

    // Queues the preview's answer: counts it and closes it.
    void previa(int *n, QString *titulo = nullptr)
    {
        // Has to be called before the click that opens the preview. The pointers are kept in the
        // handler, so the caller's variables must live until that click returns.
        ui::queueHandler([n, titulo](QDialog *v) {
            QVERIFY(qobject_cast<report::Visualizador *>(v));
            ++*n;
            if (titulo)
                *titulo = v->windowTitle();
            v->accept();
        });
    }

    // Opens a screen from its ribbon item and runs `corpo` on it.
    template <typename F>
    void naTela(const QString &item, std::function<void(F *)> corpo)
    {
        // F can be a common base such as TelaFaixa or TelaProduto, which lets one test body serve
        // several ribbon items. It has to be named in the call, because a lambda gives the
        // compiler nothing to deduce it from.
        bool aberta = false;
        ui::queueHandler([&](QDialog *d) {
            auto *f = qobject_cast<F *>(d);
            QVERIFY(f);
            aberta = true;
            corpo(f);
            // Some screens close themselves after the preview and must not be rejected again. A
            // check that fails in corpo leaves only corpo, so this still closes the screen and
            // lets the ribbon click return.
            if (f->isVisible())
                f->reject();
        });
        TFormPrincipal w(SessaoDoPrograma());
        QVERIFY(w.ClicaItem(item));
        QVERIFY(aberta);
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(loja.modelo(lojateste::Dados::Vazia), QString());
        // One process-wide fixed moment, so whatever reads this clock gives the same result on
        // each run; cleanupTestCase undoes it for whatever runs afterwards.
        regional::Clock::setFixed(QDateTime(QDate(2025, 3, 14), QTime(10, 20, 30)));
    }
    void cleanupTestCase() { regional::Clock::reset(); }
    void init()
    {
        loja.abre();
        // The seed covers the cases the tests lean on: two products of class 7, a name and a code
        // with an apostrophe, a name of exactly 40 characters and codes with letters. In text
        // order the codes run 000010, 000011, 000012, 000123, A'B, ABC, because digits come before
        // letters and the apostrophe before B. A product added here changes the expected lists of
        // the range and shelf tests.
        produto("000123", "ARROZ TIPO 1", 12.5, 7);
        produto("000010", "FEIJAO", 8, 7);
        produto("000011", "O'BRIEN CHA", 3.1, 0);
        produto("000012", "NOME DE QUARENTA CARACTERES EXATOS AQUI!", 1);
        produto("ABC", "SABAO", 2.25);
        produto("A'B", "PAO", 0.5);
    }
    void cleanup() { loja.fecha(); }

    // Each code field's "..." takes the product picker's choice, and is
    // emptied when the picker closes without one.
    void buscaProduto_data()
    {
        // Button and field are given by object name, since the screens share no class that would
        // offer them all.
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QString>("campo");
        QTest::newRow("sheet of five, third line") << "Etiq cod. barra (5 x 1) A4" << "SpeedButton3" << "Edit3";
        QTest::newRow("shelf labels") << "Etiquetas p/Gôndolas" << "SpeedButton1" << "Edit1";
        QTest::newRow("range, first code") << "Etiq simples (5x1) A4" << "SpeedButton1" << "Edit1";
        QTest::newRow("range, last code") << "Etiq simples (5x1) A4" << "SpeedButton2" << "Edit2";
        QTest::newRow("tear-off labels") << "Etiqueta 2x (destaca)" << "SpeedButton1" << "Edit1";
    }
    // A label's price is what the mask "0.00" prints, halves away from zero
    // included.
    void precoComoAMascara()
    {
        // Compared with formatFloat itself, so the two must agree also where binary can't hold the
        // value, as with 17.475. The last one is a true half: 0.125 is a power of two and fits
        // exactly beside 1e10.
        for (const double v : {0.0, 0.004, 0.005, 0.015, 1.0, 2.49, 17.475, 27.9, 99.995, 1234.5, 999999.99, -0.005,
                               -2.5, -17.475, 1e10 + 0.125})
            QCOMPARE(etiquetas::Preco(v), regional::formatFloat(u"0.00", v));
    }

    void buscaProduto()
    {
        QFETCH(QString, item);
        QFETCH(QString, botao);
        QFETCH(QString, campo);
        naTela<QDialog>(item, [&](QDialog *f) {
            auto *b = f->findChild<QPushButton *>(botao);
            auto *e = f->findChild<QLineEdit *>(campo);
            QVERIFY(b && e);
            for (const QString &escolha : {QString("000010"), QString()}) {
                // Set again in each round; otherwise the second one would start from 000010 and
                // could not show that closing the picker leaves the field alone.
                e->setText("ABC");
                ui::queueHandler([&](QDialog *d) { seletorproduto::Escolhe(d, escolha); });
                b->click();
                // Zero pending handlers proves that the button did open the picker.
                QCOMPARE(ui::pendingHandlers(), 0);
                // Closed without a choice, the field keeps what it held.
                QCOMPARE(e->text(), escolha.isEmpty() ? QString("ABC") : escolha);
            }
        });
    }

    // "<-- Todas iguais a essa" fills the 15 lines: 15 rows, a full sheet.
    void folhaTodasIguais()
    {
        int previas = 0;
        naTela<TFormEtiqueta5>("Etiq cod. barra (5 x 1) A4", [&](TFormEtiqueta5 *f) {
            QCOMPARE(f->windowTitle(), QString("Etiquetas Codigo de Barra"));
            // Typed short on purpose: the button has to fill the code up to six digits before
            // copying it to the other lines.
            f->Codigos[0]->setText("123");
            f->TodasIguais->click();
            for (QLineEdit *e : std::as_const(f->Codigos))
                QCOMPARE(e->text(), QString("000123"));
            previa(&previas);
            f->Confirmar->click();
            QCOMPARE(previas, 1);
            const QStringList rows = linhas(f->TabRela, {"codigo", "Nome", "VALOR"});
            QCOMPARE(rows.size(), 15);
            // VALOR carries the code and the price in one text, 12.5 becoming "12,50".
            QCOMPARE(rows.count("000123|ARROZ TIPO 1|000123 R$ 12,50"), 15);
            QVERIFY(!f->isVisible()); // closes after the preview
        });
    }

    // Lines in order without gaps, the price left out on request, names cut
    // to 30, a code with a quote found as typed.
    void folhaLinhas()
    {
        naTela<TFormEtiqueta5>("Etiq cod. barra (5 x 1) A4", [&](TFormEtiqueta5 *f) {
            // The second line stays empty and gives no row, so the three filled lines become three
            // consecutive rows. "12" is filled up to 000012, while A'B is no number and only loses
            // its blanks.
            f->Codigos[0]->setText("12");
            f->Codigos[2]->setText(" A'B ");
            f->Codigos[3]->setText("000012");
            // Without the price, VALOR is left with the code alone.
            f->SemPreco->setChecked(true);
            int previas = 0;
            previa(&previas);
            f->Confirmar->click();
            QCOMPARE(linhas(f->TabRela, {"codigo", "Nome", "VALOR"}),
                     QStringList({"000012|NOME DE QUARENTA CARACTERES EX|000012", "A'B|PAO|A'B",
                                  "000012|NOME DE QUARENTA CARACTERES EX|000012"}));
            // The cleaned code is written back to the field, not just used for the row.
            QCOMPARE(f->Codigos[2]->text(), QString("A'B"));
        });
    }

    // A line naming no product: the message with the line's caption,
    // nothing previewed, the lines kept and the screen open to correct it.
    void folhaSemProduto()
    {
        naTela<TFormEtiqueta5>("Etiq cod. barra (5 x 1) A4", [&](TFormEtiqueta5 *f) {
            f->Codigos[0]->setText("123");
            // Index 4 is the fifth line, which the message calls "Cod Linha 05".
            f->Codigos[4]->setText("999");
            ui::queueClick("BitBtn1");
            f->Confirmar->click();
            const ui::Shown &m = ui::shownLog().last();
            QVERIFY2(m.text.contains("Produto Nao Localizado") && m.text.contains("Cod Linha 05"), qPrintable(m.text));
            QVERIFY(f->isVisible());
            QVERIFY(f->Confirmar->isEnabled());
            QCOMPARE(f->Codigos[4]->text(), QString("000999"));
            // The first line was good, yet it left no row either: one wrong line stops the whole
            // sheet.
            QCOMPARE(f->TabRela.RecordCount(), 0);
            f->Codigos[4]->setText("10");
            int previas = 0;
            previa(&previas);
            f->Confirmar->click();
            QCOMPARE(previas, 1);
            QCOMPARE(f->TabRela.RecordCount(), 2);
        });
    }

    // The range screens: opened on 1 and the highest code; 25 rows a product
    // for "02 Pagina p/etiq"; text order of codes; a start above the end.
    void faixa_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<int>("opcao");
        QTest::addColumn<QStringList>("codigos"); // distinct, in order
        QTest::addColumn<int>("porProduto");
        // Option 1 gives 25 rows in a block for each product, so three products make 75 rows.
        // Start and end are typed in different forms, since "10" is filled up to 000010.
        QTest::newRow("pagina por produto") << "Etiq simples (5x1) A4" << "10" << "000012" << 1
                                            << QStringList{"000010", "000011", "000012"} << 25;
        QTest::newRow("uma linha") << "Etiqueta (Argox)  1 x 1" << "10" << "12" << 0
                                   << QStringList{"000010", "000011", "000012"} << 1;
        // Codes are compared as text: "ABC" is greater than "999999" because letters come after
        // digits, so neither ABC nor A'B falls in the range.
        QTest::newRow("ABC fora de 000001-999999") << "Etiq simples (5x1) A4" << "1" << "999999" << 0
                                                    << QStringList{"000010", "000011", "000012", "000123"} << 1;
        QTest::newRow("até ZZZ") << "Etiqueta (Argox)  1 x 1" << "000001" << "ZZZ" << 0
                                 << QStringList{"000010", "000011", "000012", "000123", "A'B", "ABC"} << 1;
        // No product matches and the table stays empty, but the preview is still expected once.
        QTest::newRow("início acima do fim") << "Etiq simples (5x1) A4" << "000123" << "000010" << 0 << QStringList{} << 1;
    }
    void faixa()
    {
        QFETCH(QString, item);
        QFETCH(QString, inicio);
        QFETCH(QString, fim);
        QFETCH(int, opcao);
        QFETCH(QStringList, codigos);
        QFETCH(int, porProduto);
        naTela<TelaFaixa>(item, [&](TelaFaixa *f) {
            QCOMPARE(f->Inicio->text(), QString("1"));
            // ABC is the highest seed code in text order, not the highest number.
            QCOMPARE(f->Fim->text(), QString("ABC"));
            f->Inicio->setText(inicio);
            f->Fim->setText(fim);
            f->Opcao->setCurrentIndex(opcao);
            int previas = 0;
            previa(&previas);
            f->Confirmar->click();
            QCOMPARE(previas, 1);
            // The rows of one product have to stand together: the 25 of 000010 come before the
            // first of 000011.
            QStringList esperado;
            for (const QString &c : codigos)
                for (int k = 0; k < porProduto; ++k)
                    esperado << c;
            QCOMPARE(linhas(f->TabRela, {"codigo"}), esperado);
        });
    }

    // "Não imprimir com o preço de venda" leaves the code alone in VALOR.
    void faixaSemPreco()
    {
        naTela<TFormEtiqueta>("Etiq simples (5x1) A4", [&](TFormEtiqueta *f) {
            QVERIFY(f->SemPreco);
            f->SemPreco->setChecked(true);
            // Start and end are both part of the range, so the same code in both gives exactly one
            // product.
            f->Inicio->setText("123");
            f->Fim->setText("123");
            int previas = 0;
            previa(&previas);
            f->Confirmar->click();
            // Confirming also writes the six-digit form back into the field.
            QCOMPARE(f->Inicio->text(), QString("000123"));
            QCOMPARE(linhas(f->TabRela, {"codigo", "VALOR"}), QStringList({"000123|000123"}));
        });
    }

    // The shelf screen: copies, the template by the code's length, the group
    // list with "00000 - Todos" meaning every product.
    void gondola_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("grupo");
        QTest::addColumn<QString>("copias");
        QTest::addColumn<QString>("copiasDepois");
        QTest::addColumn<QStringList>("codigos");
        QTest::addColumn<QString>("modelo");
        // The template follows the typed code: 13 digits use etiqargox3.fr3, the others
        // etiqargox3-3.fr3. Without a typed code it is the second one too, even when a 13-digit
        // product is among the rows.
        QTest::newRow("três cópias") << "123" << 0 << "3" << "3" << QStringList{"000123", "000123", "000123"}
                                     << "etiqargox3-3.fr3";
        QTest::newRow("zero cópias") << "123" << 0 << "0" << "0" << QStringList{} << "etiqargox3-3.fr3";
        // An empty count becomes 1 in the field as well, while the typed 0 above stays 0 and makes
        // no label.
        QTest::newRow("vazio vira 1") << "123" << 0 << "" << "1" << QStringList{"000123"} << "etiqargox3-3.fr3";
        QTest::newRow("13 dígitos") << "7891234567895" << 0 << "1" << "1" << QStringList{"7891234567895"} << "etiqargox3.fr3";
        QTest::newRow("grupo 7") << "" << 1 << "1" << "1" << QStringList{"000010", "000123"} << "etiqargox3-3.fr3";
        QTest::newRow("todos") << "" << 0 << "1" << "1"
                               << QStringList{"000010", "000011", "000012", "000123", "7891234567895", "A'B", "ABC"}
                               << "etiqargox3-3.fr3";
    }
    void gondola()
    {
        QFETCH(QString, codigo);
        QFETCH(int, grupo);
        QFETCH(QString, copias);
        QFETCH(QString, copiasDepois);
        QFETCH(QStringList, codigos);
        QFETCH(QString, modelo);
        produto("7891234567895", "CAFE", 9.99);
        // The screen's group list is checked as soon as it opens, so the group has to exist by
        // then. Class 7 is shown as 00007.
        QVERIFY(loja.sql("insert into TIPOS (ID, CODIGO, NOME) values (1, 7, 'BEBIDAS')"));
        naTela<TFormEtiqueta6>("Etiquetas p/Gôndolas", [&](TFormEtiqueta6 *f) {
            QCOMPARE(f->Grupo->count(), 2);
            QCOMPARE(f->Grupo->itemText(0), QString("00000 - Todos"));
            QCOMPARE(f->Grupo->itemText(1), QString("00007  -  BEBIDAS"));
            QCOMPARE(f->Copias->text(), QString("1"));
            f->Codigo->setText(codigo);
            f->Grupo->setCurrentIndex(grupo);
            f->Copias->setText(copias);
            int previas = 0;
            previa(&previas);
            f->Confirmar->click();
            QCOMPARE(previas, 1);
            QCOMPARE(f->Copias->text(), copiasDepois);
            QCOMPARE(f->ModeloUsado, modelo);
            QCOMPARE(linhas(f->TabRela, {"codigo"}), codigos);
            // The empty test comes first because codigos[0] needs an element. The price is known
            // here only for 000123, so the lists that begin with another code are not checked for
            // it.
            if (!codigos.isEmpty() && codigos[0] == "000123") {
                f->TabRela.First();
                // On the shelf label the price stands without the code, and the leading blank is
                // part of the text.
                QCOMPARE(f->TabRela.FieldByName("VALOR").AsString(), QString(" R$ 12,50"));
                QCOMPARE(f->TabRela.FieldByName("RSVALOR").AsString(), QString(" R$ 12,50"));
            }
        });
    }

    // A code two products hold: both labelled, the lower ID first, whatever
    // order the rows were written in; the codes around them in their place
    // (five products: one full row of the adjustable sheet).
    void codigoRepetido_data()
    {
        QTest::addColumn<QString>("rotina");
        QTest::addColumn<QString>("nome12"); // 000012's name as the labels cut it
        // The three routines cut the same 40-character name differently: not at all, to 30 and to
        // 25.
        QTest::newRow("gondola, todos") << "gondola" << "NOME DE QUARENTA CARACTERES EXATOS AQUI!";
        QTest::newRow("faixa") << "faixa" << "NOME DE QUARENTA CARACTERES EX";
        QTest::newRow("simples") << "simples" << "NOME DE QUARENTA CARACTER";
    }
    void codigoRepetido()
    {
        QFETCH(QString, rotina);
        QFETCH(QString, nome12);
        // ID 900 goes in before 150, so a result in order of writing would put SEGUNDO first and
        // fail.
        QVERIFY(loja.sql("insert into PRODUTOS (ID, CODIGO, NOME, VALOR) values (900, '000050', 'SEGUNDO DO CODIGO', 2)"));
        QVERIFY(loja.sql("insert into PRODUTOS (ID, CODIGO, NOME, VALOR) values (150, '000050', 'PRIMEIRO DO CODIGO', 1)"));
        QStringList obtido; // "codigo|nome" from 000011 to 000123
        if (rotina == "simples") {
            QVector<etiquetas::LinhaSimples> ls;
            QString erro;
            // Five products lie between these two codes, counting 000050 twice, so they fill one
            // row of five exactly and no place has to be filled by repetition.
            QVERIFY2(etiquetas::MontaSimples(loja.c(), "000011", "000123", &ls, &erro), qPrintable(erro));
            for (const etiquetas::LinhaSimples &l : std::as_const(ls))
                for (int n = 0; n < 5; ++n)
                    obtido << l.cod[n] + "|" + l.nom[n];
        } else {
            // The shelf routine is asked for every product and the range routine just for 11 to
            // 123. Both give the same kind of result, so one loop reads either.
            const etiquetas::Resultado r = rotina == "gondola"
                                               ? etiquetas::MontaGondola(loja.c(), QString(), "00000 - Todos", 1)
                                               : etiquetas::MontaFaixa(loja.c(), "11", "123", 1, false);
            QVERIFY2(r.ok(), qPrintable(r.erro));
            for (const etiquetas::LinhaEtiqueta &l : r.linhas)
                if (l.codigo >= "000011" && l.codigo <= "000123")
                    obtido << l.codigo + "|" + l.nome;
        }
        QCOMPARE(obtido, QStringList({"000011|O'BRIEN CHA", "000012|" + nome12, "000050|PRIMEIRO DO CODIGO",
                                      "000050|SEGUNDO DO CODIGO", "000123|ARROZ TIPO 1"}));
    }

    // The copies field takes digits only; Backspace edits.
    void copiasTeclado()
    {
        naTela<TFormEtiqueta6>("Etiquetas p/Gôndolas", [&](TFormEtiqueta6 *f) {
            f->Copias->setFocus();
            // Puts the cursor behind the "1" the field opens with, so that Backspace has something
            // to delete.
            f->Copias->setCursorPosition(1);
            QTest::keyClick(f->Copias, Qt::Key_Backspace);
            QCOMPARE(f->Copias->text(), QString(""));
            // Sent as single key presses, so the field's key filter sees each one: "a" and "." are
            // refused, leaving 25.
            QTest::keyClicks(f->Copias, "2a.5");
            QCOMPARE(f->Copias->text(), QString("25"));
        });
    }

    // Single-product labels: the quantity's rules, the code as stored or as
    // six digits on the mini label, a code naming no product said.
    void produto_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("quantidade");
        QTest::addColumn<QString>("quantidadeDepois");
        QTest::addColumn<int>("linhas");
        QTest::addColumn<QString>("codigoEtiqueta");
        // codigoEtiqueta is read back from the first row; where the quantity is 0 there is no row,
        // so the column is empty and not compared.
        QTest::newRow("destaca 3") << "Etiqueta 2x (destaca)" << "123" << "3" << "3" << 3 << "000123";
        QTest::newRow("destaca 007") << "Etiqueta 2x (destaca)" << "123" << "007" << "7" << 7 << "000123";
        QTest::newRow("destaca 0") << "Etiqueta 2x (destaca)" << "123" << "0" << "0" << 0 << "";
        QTest::newRow("mini 2") << "Etiqueta Mini Epson" << "123" << "2" << "2" << 2 << "000123";
        QTest::newRow("mini 0") << "Etiqueta Mini Epson" << "ABC" << "0" << "0" << 0 << "";
        QTest::newRow("mini letras") << "Etiqueta Mini Epson" << "ABC" << "1" << "1" << 1 << "ABC";
    }
    // Shares its name with the helper that writes a product. The arguments tell them apart, and Qt
    // Test runs this one because it is a slot without parameters.
    void produto()
    {
        QFETCH(QString, item);
        QFETCH(QString, codigo);
        QFETCH(QString, quantidade);
        QFETCH(QString, quantidadeDepois);
        // Hides the function linhas inside this test, so the rows are counted with RecordCount
        // instead.
        QFETCH(int, linhas);
        QFETCH(QString, codigoEtiqueta);
        naTela<TelaProduto>(item, [&](TelaProduto *f) {
            QCOMPARE(f->Quantidade->text(), QString("1"));
            f->Codigo->setText(codigo);
            f->Quantidade->setText(quantidade);
            int previas = 0;
            previa(&previas);
            f->Gerar->click();
            // Expected once also for a quantity of 0: an empty set of labels still reaches the
            // preview.
            QCOMPARE(previas, 1);
            QCOMPARE(f->Quantidade->text(), quantidadeDepois);
            QCOMPARE(f->Etiqueta.RecordCount(), linhas);
            if (linhas > 0) {
                f->Etiqueta.First();
                QCOMPARE(f->Etiqueta.FieldByName("Codigo").AsString(), codigoEtiqueta);
            }
            QVERIFY(f->isVisible()); // stays open for the next product
        });
    }

    // The quantity and copies fields as the label screens read them: blank
    // is one label, leading zeros are none, four digits at most.
    void quantidadeEtiquetas_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("quantidade"); // -1: refused
        QTest::newRow("blank") << " " << 1;
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("007") << "007" << 7;
        QTest::newRow("9999") << "9999" << 9999;
        QTest::newRow("blanks around") << " 12 " << 12;
        QTest::newRow("10000") << "10000" << -1;
        // The length counts before the value: 00001 is refused with its five digits although it is
        // just 1, while 007 passes. Blanks around the number don't count as digits.
        QTest::newRow("00001: five digits") << "00001" << -1;
        QTest::newRow("-1") << "-1" << -1;
        QTest::newRow("+1") << "+1" << -1;
        QTest::newRow("1,5") << "1,5" << -1;
        QTest::newRow("x") << "x" << -1;
    }
    void quantidadeEtiquetas()
    {
        QFETCH(QString, texto);
        QFETCH(int, quantidade);
        // A value no row expects, so a call that reports success without setting n is caught.
        int n = -99;
        QString erro;
        QCOMPARE(etiquetas::QuantidadeEtiquetas("Copias", texto, &n, &erro), quantidade >= 0);
        if (quantidade >= 0)
            QCOMPARE(n, quantidade);
        else
            QCOMPARE(erro, QString("Copias: digite um numero de 0 a 9999"));
    }

    // A quantity that is no whole number of 0 to 9999 (the four digits the
    // copies field takes) makes no label: said with the field's name,
    // nothing previewed, the text left as typed for the correction.
    void quantidadeRecusada_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("quantidade");
        QTest::addColumn<QString>("mensagem");
        // The tear-off and mini screens share one message; the shelf screen's differs only in the
        // field name before the colon.
        const QString destaca = "Etiqueta 2x (destaca)", mini = "Etiqueta Mini Epson", gondola = "Etiquetas p/Gôndolas";
        const QString porProduto = "Quatidade de Etiqueta de cada: digite um numero de 0 a 9999",
                      copias = "Etiqueta (3x) de linha: digite um numero de 0 a 9999";
        QTest::newRow("destaca 2,000,000") << destaca << "2000000" << porProduto;
        QTest::newRow("destaca 10000") << destaca << "10000" << porProduto;
        QTest::newRow("destaca x") << destaca << "x" << porProduto;
        QTest::newRow("destaca -1") << destaca << "-1" << porProduto;
        QTest::newRow("destaca -") << destaca << "-" << porProduto;
        QTest::newRow("destaca 1.000,50") << destaca << "1.000,50" << porProduto;
        // Longer than a line edit takes: 32767 of the digits stay in the field, still far more
        // than four.
        QTest::newRow("destaca 40,000 digits") << destaca << QString(40000, '9') << porProduto;
        QTest::newRow("mini 2,000,000") << mini << "2000000" << porProduto;
        QTest::newRow("mini 2,5") << mini << "2,5" << porProduto;
        QTest::newRow("gondola 2,000,000") << gondola << "2000000" << copias;
        QTest::newRow("gondola -1") << gondola << "-1" << copias;
    }
    void quantidadeRecusada()
    {
        QFETCH(QString, item);
        QFETCH(QString, quantidade);
        QFETCH(QString, mensagem);
        // The two screens have different classes and member names, so the field, the button and
        // the table are handed in and the checks are written once.
        auto confere = [&](QDialog *f, QLineEdit *campo, QAbstractButton *gera, db::DataSet &tabela) {
            campo->setText(quantidade);
            // (a line edit holds 32767 characters at most)
            quantidade = quantidade.left(campo->maxLength());
            ui::queueClick("BitBtn1");
            gera->click();
            // Exactly one message: the refusal must not be followed by a second complaint, about
            // the product for example.
            QCOMPARE(ui::shownLog().size(), 1);
            QCOMPARE(ui::shownLog().last().text.trimmed(), mensagem);
            // The text stays as typed here, unlike the code fields, which are rewritten to six
            // digits.
            QCOMPARE(campo->text(), quantidade);
            QCOMPARE(tabela.RecordCount(), 0);
            QVERIFY(f->isVisible());
        };
        if (item == "Etiquetas p/Gôndolas")
            naTela<TFormEtiqueta6>(item, [&](TFormEtiqueta6 *f) {
                f->Codigo->setText("123");
                confere(f, f->Copias, f->Confirmar, f->TabRela);
            });
        else
            naTela<TelaProduto>(item, [&](TelaProduto *f) {
                f->Codigo->setText("123");
                confere(f, f->Quantidade, f->Gerar, f->Etiqueta);
            });
        // The rules refuse such a count too, before building a row.
        const etiquetas::ResultadoProduto p = etiquetas::MontaProduto(loja.c(), "000123", 2000000, false);
        QVERIFY(!p.ok());
        QCOMPARE(p.linhas.size(), 0);
        // 10000 is the first count above the limit.
        const etiquetas::Resultado g = etiquetas::MontaGondola(loja.c(), "000123", QString(), 10000);
        QVERIFY(!g.ok());
        QCOMPARE(g.linhas.size(), 0);
    }

    void produtoSemCadastro()
    {
        // The code is filled up to six digits even though no product is found, so the operator
        // sees the code that was looked for.
        naTela<TelaProduto>("Etiqueta 2x (destaca)", [&](TelaProduto *f) {
            f->Codigo->setText("4242");
            ui::queueClick("BitBtn1");
            f->Gerar->click();
            QVERIFY(ui::shownLog().last().text.contains("Produto Nao Localizado"));
            QCOMPARE(f->Codigo->text(), QString("004242"));
            QCOMPARE(f->Etiqueta.RecordCount(), 0);
        });
    }

    // The tear-off screen: Enter moves from the code to the quantity and
    // there makes the labels; the picker's choice fills the code.
    void destacaTeclado()
    {
        naTela<TelaProduto>("Etiqueta 2x (destaca)", [&](TelaProduto *f) {
            f->Codigo->setFocus();
            f->Codigo->setText("10");
            // Leaving the code with Enter fills it up to 000010 and moves on, but makes no label
            // yet.
            QTest::keyClick(f->Codigo, Qt::Key_Return);
            QVERIFY(f->Quantidade->hasFocus());
            QCOMPARE(f->Codigo->text(), QString("000010"));
            int previas = 0;
            previa(&previas);
            // The quantity still holds the 1 it opened with, so one product gives one label and
            // one record.
            QTest::keyClick(f->Quantidade, Qt::Key_Return);
            QCOMPARE(previas, 1);
            QCOMPARE(f->Etiqueta2.RecordCount(), 1);
            f->Etiqueta2.First();
            QCOMPARE(f->Etiqueta2.FieldByName("Codigo1").AsString(), QString("000010"));
            QCOMPARE(f->Etiqueta2.FieldByName("Nome").AsString(), QString("FEIJAO"));
        });
    }

    // The adjustable sheet: seven products give two rows, the second
    // repeating the last product; the adjustment screen's buttons.
    void simples()
    {
        naTela<TFormEtiqsimples>("Etiqueta Cod de Barra Simples", [&](TFormEtiqsimples *f) {
            // This screen opens on the lowest stored code, where the range screens open on "1".
            QCOMPARE(f->Inicio->text(), QString("000010"));
            QCOMPARE(f->Fim->text(), QString("ABC"));
            QVERIFY(f->Carta->isChecked());
            // Written while the screen is open and still found on confirming, so the products are
            // read at that moment. B1 sorts after ABC and becomes the seventh.
            produto("B1", "B UM", 7);
            f->Fim->setText("B1");
            int previas = 0;
            previa(&previas);
            f->Confirmar->click();
            QCOMPARE(previas, 1);
            QCOMPARE(f->Table1.RecordCount(), 2);
            f->Table1.Last();
            // The first row takes 000010, 000011, 000012, 000123 and A'B. ABC and B1 begin the
            // second, and B1 fills the three places left.
            QCOMPARE(linhas(f->Table1, {"Cod1", "cod2", "cod3", "cod4", "Cod5"}).last(), QString("ABC|B1|B1|B1|B1"));
            // Needed again because linhas left the cursor past the last row.
            f->Table1.Last();
            // The row keeps the plain number as text; PrecoSimples turns it into a price, and text
            // that is no number into R$ 0,00.
            QCOMPARE(f->Table1.FieldByName("cus2").AsString(), QString("7"));
            QCOMPARE(etiquetas::PrecoSimples("7"), QString("R$ 7,00"));
            QCOMPARE(etiquetas::PrecoSimples("x"), QString("R$ 0,00"));
        });
    }

    void ajuste()
    {
        // The three rounds build on each other: the first needs that no file exists, the second
        // writes it, the third replaces it with a shorter one.
        const QString arquivo = etiquetas::CaminhoAjuste();
        naTela<TFormEtiqsimples>("Etiqueta Cod de Barra Simples", [&](TFormEtiqsimples *f) {
            // Defaults, "Restaurar Padrão" then "Retornar": no file.
            ui::queueHandler([&](QDialog *d) {
                auto *a = qobject_cast<TFormAjuEti2 *>(d);
                QVERIFY(a);
                QCOMPARE(a->windowTitle(), QString(".: Ajusta Etiqueta :."));
                QCOMPARE(a->Campos[0]->text(), QString("80"));
                QVERIFY(a->Campos[6]->isHidden());
                // Changed first so that restoring has something to undo: 99 has to go back to 80.
                a->Campos[0]->setText("99");
                a->Restaurar->click();
                QCOMPARE(a->Campos[0]->text(), QString("80"));
                a->Retornar->click();
            });
            f->Ajustar->click();
            // Leaving with Retornar writes nothing, not even the defaults.
            QVERIFY(!files::LinesFile::open(arquivo).exists());
            // Typed values saved trimmed, text kept as typed.
            ui::queueHandler([&](QDialog *d) {
                auto *a = qobject_cast<TFormAjuEti2 *>(d);
                a->Campos[0]->setText(" 90 ");
                a->Campos[3]->setText("abc");
                a->Confirmar->click();
            });
            f->Ajustar->click();
            const files::LinesFile ini = files::LinesFile::open(arquivo);
            // Nine lines, one for each field by position. The hidden seventh field keeps its line,
            // 534, so the later ones don't move up.
            QCOMPARE(ini.lines(), QStringList({"90", "1", "150", "abc", "450", "600", "534", "640", "12"}));
            const etiquetas::Ajuste a = etiquetas::LeAjuste();
            QCOMPARE(a.linha[0], 90);
            // "abc" stays in the file as typed, but is read as 300 when the number is needed.
            QCOMPARE(a.linha[3], 300);
            // A short file: the lines it has, defaults after.
            files::LinesFile curto = files::LinesFile::open(arquivo);
            // Index 8 lies past these two lines, so 12 shown there can only be the default and not
            // a value from the file.
            curto.setLines({"70", "5"});
            QVERIFY(curto.save());
            ui::queueHandler([&](QDialog *d) {
                auto *a = qobject_cast<TFormAjuEti2 *>(d);
                QCOMPARE(a->Campos[0]->text(), QString("70"));
                QCOMPARE(a->Campos[1]->text(), QString("5"));
                QCOMPARE(a->Campos[8]->text(), QString("12"));
                a->Retornar->click();
            });
            f->Ajustar->click();
        });
    }

    // A template the shop broke: said by its name, nothing previewed.
    void modeloQuebrado()
    {
        const QString nome = "etiqsimples.fr3";
        // The text breaks off after the first key, so it can't be read as a template. It is put in
        // place before the screen opens.
        loja.root->write("programa/" + nome, "{ \"papel\": ");
        naTela<TFormEtiqueta>("Etiq simples (5x1) A4", [&](TFormEtiqueta *f) {
            ui::queueClick("BitBtn1");
            f->Confirmar->click();
            QVERIFY2(ui::shownLog().last().text.contains(nome), qPrintable(ui::shownLog().last().text));
            // The screen stays open after the message. No preview handler is queued, as none is
            // expected.
            QVERIFY(f->isVisible());
        });
    }
};

MARVETTA_REGISTER_TEST(TestEtiquetas)
#include "tst_etiquetas.moc"
