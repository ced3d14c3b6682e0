// The promotion screen on a real database: the list of the products on
// promotion per group, a product picked, its promotion set and cleared as
// typed, a quantity that is no number, and the printed list read back from
// its PDF.
#include "core/nucleo/Telas.h"
#include "platform/regional/Regional.h"
#include "platform/report/Visualizador.h"
#include "products/precos/AtualizaPrecos.h"
#include "products/precos/UnitPromocao.h"
#include "tests/products/apoio/LojaProdutos.h"
#include "tests/products/apoio/SeletorProduto.h"
#include "tests/support/Leitores.h"
#include "ui_UnitPromocao.h"

#include <QApplication>
#include <QHeaderView>
#include <QRegularExpression>

// Drives the promotion dialog against a real database, from opening it to reading back what it
// stored or printed. Before each test run init inserts the same two groups and five products, and
// cleanup closes the database afterwards. A test passes its steps to naTela, which opens the
// screen, runs them on it and clicks SpeedButton1 at the end. Steps that lead to a further dialog
// must queue its handler before the click that opens it. Stored values are checked by a query of
// their own, apart from what the screen shows.
class TestPromocao : public QObject {
    Q_OBJECT
    LojaProdutos loja;

    using Passo = std::function<void(TFormPromocao *)>;
    void naTela(const Passo &passos)
    {
        // Set only once the handler has the right form. Without it, an opening that never reached
        // the handler would pass with none of the steps run.
        bool aberta = false;
        ui::queueHandler([&](QDialog *d) {
            auto *f = qobject_cast<TFormPromocao *>(d);
            QVERIFY(f);
            aberta = true;
            // Qt gives keyboard focus only to widgets of the active window, and digita depends on
            // setFocus.
            QApplication::setActiveWindow(f);
            // A failed check inside passos returns from passos alone, so the click after it still
            // takes place.
            passos(f);
            f->ui->SpeedButton1->click();
        });
        QVERIFY(AbreTela("TFormPromocao"));
        QVERIFY(aberta);
    }
    // "Pesquisa de Produtos": the picker looks `codigo` up by code and its
    // row is clicked (an empty code: closed without a choice). With `apaga`
    // another terminal deletes the product before the picker closes.
    void pesquisa(TFormPromocao *f, const QString &codigo, bool apaga = false)
    {
        // Queued ahead of the BitBtn1 click because that click brings up the picker. The delete
        // waits for the picker's rejected signal, so the product is still in the table while
        // Escolhe looks it up.
        ui::queueHandler([this, codigo, apaga](QDialog *d) {
            if (apaga)
                QObject::connect(d, &QDialog::rejected, d, [this, codigo] {
                    QVERIFY(loja.sql(QString("delete from PRODUTOS where CODIGO = '%1'").arg(codigo)));
                });
            seletorproduto::Escolhe(d, codigo);
        });
        f->ui->BitBtn1->click();
    }
    static void digita(QLineEdit *campo, const QString &texto)
    {
        // With the shown text selected, the first key replaces it; otherwise "7,5" would be mixed
        // into the old price. Real key presses also let the field treat the input as it does a
        // user's, such as turning "x" into "X".
        campo->setFocus();
        campo->selectAll();
        QTest::keyClicks(campo, texto);
    }
    // The grid's rows as their texts, cells joined by "|".
    static QStringList lista(TFormPromocao *f)
    {
        QStringList l;
        // Reads the model's display text, so money is compared as the user sees it, "5,00" and not
        // 5.
        const QAbstractItemModel *m = f->ui->cxGrid1DBTableView1->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList c;
            for (int col = 0; col < m->columnCount(); ++col)
                c << m->index(r, col).data().toString();
            l << c.join('|');
        }
        return l;
    }
    static QStringList codigos(TFormPromocao *f)
    {
        // Relies on the code being the first column: "000003|SABAO EM PO|..." is cut at the first
        // bar to "000003".
        QStringList l;
        for (const QString &r : lista(f))
            l << r.section('|', 0, 0);
        return l;
    }
    // Nothing picked: no name or price, the entry fields and the status
    // hidden, "Confirmar" off.
    static void semProduto(TFormPromocao *f)
    {
        QCOMPARE(f->ui->Label2->text(), QString());
        QCOMPARE(f->ui->Label3->text(), QString());
        QCOMPARE(f->ui->Edit1->text(), QString());
        // isHidden looks at the widget's own state. A negated isVisible would also hold when only
        // the window around it was not showing.
        QVERIFY(f->ui->Edit1->isHidden());
        QVERIFY(f->ui->RadioGroup1->isHidden());
        QVERIFY(!f->ui->BitBtn3->isEnabled());
    }
    // Gives the stored status, quantity and price as one text, such as "S 3 1.5". A null status
    // reads "null", while a null quantity or price reads 0. Seven significant digits keep 1007.25
    // whole and add no trailing zeros.
    QString promocao(const QString &codigo)
    {
        const QVariantMap p = loja.linhas(QString("select ATIVAPROM, QUANTPROM, VLRPROM from PRODUTOS where CODIGO = '%1'")
                                              .arg(codigo))
                                  .value(0);
        return QString("%1 %2 %3")
            .arg(p.value("ATIVAPROM").isNull() ? QString("null") : p.value("ATIVAPROM").toString(),
                 QString::number(p.value("QUANTPROM").toDouble(), 'g', 7),
                 QString::number(p.value("VLRPROM").toDouble(), 'g', 7));
    }

private slots:
    // Runs once, before the first init; an empty text from modelo is what counts as success.
    void initTestCase() { QCOMPARE(loja.modelo(lojateste::Dados::Vazia), QString()); }
    void init()
    {
        loja.abre();
        // relatorio looks for this company name on the printed page.
        QVERIFY(loja.sql("update EMPRESA set EMPRESA = 'MERCADINHO BOA VISTA LTDA'"));
        // The combo box lists these as "0001 - BEBIDAS" and "0002 - LIMPEZA". Of the products
        // below, DOCE DE LEITE has neither a group nor any promotion values, to cover nulls.
        for (const char *g : {"(1, 1, 'BEBIDAS')", "(2, 2, 'LIMPEZA')"})
            QVERIFY(loja.sql(QString("insert into TIPOS (ID, CODIGO, NOME) values %1").arg(g)));
        // Out of code order; on promotion: 000003, 000010, 000020.
        for (const char *p : {"(1, '000010', 'AGUA MINERAL', 1, 'S', 3, 1.5, 2, 1)",
                              "(2, '000003', 'SABAO EM PO', 2, 'S', 0, 4.25, 5, 3)",
                              "(3, '000007', 'VASSOURA', 2, 'N', 2, 9, 11, 6)",
                              "(4, '000001', 'DOCE DE LEITE', null, null, null, null, 8, 4)",
                              "(5, '000020', 'BALDE 10L', 2, 'S', 12, 10, 12.5, 8)"})
            QVERIFY(loja.sql(QString("insert into PRODUTOS (ID, CODIGO, NOME, CLASSE, ATIVAPROM, QUANTPROM, VLRPROM, "
                                     "VALOR, CUSTO) values %1")
                                 .arg(p)));
    }
    void cleanup() { loja.fecha(); }

    // The list at opening and per group: only products on promotion, in
    // code order, read-only, the money with two decimals.
    void listaPorGrupo()
    {
        naTela([](TFormPromocao *f) {
            QCOMPARE(f->windowTitle(), QString("Controle de Promoção"));
            QCOMPARE(f->ui->Label1->text(), QString("Produtos em promoção"));
            semProduto(f);
            QVERIFY(f->ui->Edit2->isHidden());
            QCOMPARE(f->ui->ComboBox1->currentText(), QString("0000 - Todos"));
            QTableView *g = f->ui->cxGrid1DBTableView1;
            QStringList titulos;
            for (int c = 0; c < g->model()->columnCount(); ++c)
                titulos << g->model()->headerData(c, Qt::Horizontal).toString();
            QCOMPARE(titulos, (QStringList{"CODIGO", "NOME", "QTD PROM", "VALOR", "PROMOÇÂO", "CUSTO"}));
            QCOMPARE(g->editTriggers(), QAbstractItemView::NoEditTriggers);
            QVERIFY(!g->isSortingEnabled());
            QVERIFY(!g->showGrid());
            QCOMPARE(g->horizontalHeader()->height(), 30);
            // The insert gives VLRPROM before VALOR, but the grid shows VALOR first: SABAO EM PO
            // has 5,00 as price, 4,25 as promotion and 3,00 as cost. ATIVAPROM decides what is
            // listed, not the quantity: this product appears with quantity 0, while VASSOURA is
            // left out with quantity 2 and a promotion price of 9.
            QCOMPARE(lista(f), (QStringList{"000003|SABAO EM PO|0|5,00|4,25|3,00", "000010|AGUA MINERAL|3|2,00|1,50|1,00",
                                            "000020|BALDE 10L|12|12,50|10,00|8,00"}));
            f->ui->ComboBox1->setCurrentIndex(f->ui->ComboBox1->findText("0002 - LIMPEZA"));
            QCOMPARE(codigos(f), (QStringList{"000003", "000020"}));
            f->ui->ComboBox1->setCurrentIndex(f->ui->ComboBox1->findText("0001 - BEBIDAS"));
            QCOMPARE(codigos(f), QStringList{"000010"});
            // Choosing a row picks nothing.
            g->selectRow(0);
            semProduto(f);
            f->ui->ComboBox1->setCurrentIndex(0);
            QCOMPARE(codigos(f), (QStringList{"000003", "000010", "000020"}));
        });
        // Filtering and selecting rows must not put up a single message.
        QVERIFY(ui::shownLog().isEmpty());
    }

    // What the picker hands back is shown with its promotion; a code that is
    // no product any more (deleted at another terminal while picked), or
    // none, leaves nothing to confirm.
    void pesquisa_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("apagado");
        QTest::addColumn<QStringList>("mostrado"); // name, price, promotion, quantity, status; empty: nothing
        QTest::newRow("on promotion") << "000010" << false
                                      << QStringList{"AGUA MINERAL", "2,00", "1,50", "3", "Ativar"};
        QTest::newRow("off promotion") << "000007" << false
                                       << QStringList{"VASSOURA", "11,00", "9,00", "2", "Desativar"};
        // The promotion fields of this product are null in the table and must appear as zeros with
        // the status off, not as blanks.
        QTest::newRow("never on promotion")
            << "000001" << false << QStringList{"DOCE DE LEITE", "8,00", "0,00", "0", "Desativar"};
        QTest::newRow("no such product") << "999999" << true << QStringList{};
        QTest::newRow("picker closed without a choice") << "" << false << QStringList{};
    }
    void pesquisa()
    {
        QFETCH(QString, codigo);
        QFETCH(bool, apagado);
        QFETCH(QStringList, mostrado);
        // The picker needs a row to click, so the product has to exist until the picker closes. It
        // is inserted just for this case, which keeps it out of the other tests.
        if (apagado)
            QVERIFY(loja.sql(QString("insert into PRODUTOS (ID, CODIGO, NOME, CLASSE, VALOR, CUSTO) "
                                     "values (99, '%1', 'PRODUTO APAGADO', 1, 3, 2)")
                                 .arg(codigo)));
        naTela([&](TFormPromocao *f) {
            // Something picked before: the new search replaces it.
            pesquisa(f, "000020");
            // Proves that the first pick took hold. Without this, the empty state checked below
            // could simply be the one the screen opened with.
            QCOMPARE(f->ui->Label2->text(), QString("BALDE 10L"));
            pesquisa(f, codigo, apagado);
            if (mostrado.isEmpty()) {
                semProduto(f);
                // Leaves only the steps, not the test: naTela goes on to its closing click.
                return;
            }
            QCOMPARE(f->ui->Label2->text(), mostrado[0]);
            QCOMPARE(f->ui->Label3->text(), mostrado[1]);
            QCOMPARE(f->ui->Edit1->text(), mostrado[2]);
            QCOMPARE(f->ui->Edit2->text(), mostrado[3]);
            QVERIFY(f->ui->Edit1->isVisible());
            QVERIFY(f->ui->Edit2->isVisible());
            QVERIFY(f->ui->RadioGroup1->isVisible());
            // The last text of the row names the radio button that must be checked: RadioButton1
            // for "Ativar", RadioButton2 for "Desativar".
            QCOMPARE((mostrado[4] == "Ativar" ? f->ui->RadioButton1 : f->ui->RadioButton2)->isChecked(), true);
            QVERIFY(f->ui->BitBtn3->isEnabled());
        });
    }

    // "Confirmar" as typed: what is stored, the list after, the box shown.
    void confirmar_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("preco");      // typed; empty: as shown
        QTest::addColumn<QString>("quantidade"); // typed; empty: as shown
        QTest::addColumn<bool>("ativar");
        QTest::addColumn<QString>("gravado"); // ATIVAPROM QUANTPROM VLRPROM after
        QTest::addColumn<QStringList>("listados");
        QTest::addColumn<QString>("mensagem");
        // The product was off promotion with quantity 2 and price 9, so 000007 joining the list
        // shows that the grid is filled again after confirming.
        QTest::newRow("put on promotion") << "000007" << "7,5" << "2" << true << "S 2 7.5"
                                          << QStringList{"000003", "000007", "000010", "000020"} << "";
        // The point groups thousands and the comma starts the decimals: "1.007,25" is stored as
        // 1007.25 and "1.000" as 1000, not 1. This product also starts with null promotion fields.
        QTest::newRow("thousands typed") << "000001" << "1.007,25" << "1.000" << true << "S 1000 1007.25"
                                                  << QStringList{"000001", "000003", "000010", "000020"} << "";
        QTest::newRow("taken off: keeps price and quantity") << "000010" << "" << "" << false << "N 3 1.5"
                                                             << QStringList{"000003", "000020"} << "";
        // The message quotes "ABC" for a typed "abc" because the field holds capitals by then.
        QTest::newRow("price with letters: refused, nothing written")
            << "000010" << "abc" << "2" << true << "S 3 1.5" << QStringList{"000003", "000010", "000020"}
            << "Promoção Rapida: " + TextoNaoNumero("ABC");
        // The last character is the letter O, not a zero, so the text looks like a price but is
        // refused.
        QTest::newRow("price 45,0O: refused, nothing written")
            << "000010" << "45,0O" << "2" << true << "S 3 1.5" << QStringList{"000003", "000010", "000020"}
            << "Promoção Rapida: " + TextoNaoNumero("45,0O");
        // The promotion's price is what the counter charges: to the cent.
        QTest::newRow("price with a point as decimal: refused")
            << "000010" << "1.5" << "2" << true << "S 3 1.5" << QStringList{"000003", "000010", "000020"}
            << "Promoção Rapida: " + TextoNaoNumero("1.5");
        // Here the text is a valid number with too many places, so the message names the limit of
        // two and does not call it non-numeric.
        QTest::newRow("price with a third decimal: refused")
            << "000010" << "1,235" << "2" << true << "S 3 1.5" << QStringList{"000003", "000010", "000020"}
            << "Promoção Rapida: '1,235' passa das casas decimais aceitas (2)";
        // The price "1" and the status off are both valid here, yet the record must stay "S 3
        // 1.5": one bad field keeps the others from being written too.
        QTest::newRow("quantity with letters: refused, nothing written")
            << "000010" << "1" << "x" << false << "S 3 1.5" << QStringList{"000003", "000010", "000020"}
            << "Apos vender Quant?: " + TextoNaoNumero("X");
    }
    void confirmar()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, preco);
        QFETCH(QString, quantidade);
        QFETCH(bool, ativar);
        QFETCH(QString, gravado);
        QFETCH(QStringList, listados);
        QFETCH(QString, mensagem);
        naTela([&](TFormPromocao *f) {
            pesquisa(f, codigo);
            // An empty column means that the field is not touched, so confirming works with the
            // value the pick put there. It does not mean that the field is cleared.
            if (!preco.isEmpty())
                digita(f->ui->Edit1, preco);
            if (!quantidade.isEmpty())
                digita(f->ui->Edit2, quantidade);
            (ativar ? f->ui->RadioButton1 : f->ui->RadioButton2)->setChecked(true);
            f->ui->BitBtn3->click();
            // Compared while the screen is still open, so the grid itself must show the change
            // without being reopened.
            QCOMPARE(codigos(f), listados);
            if (mensagem.isEmpty()) {
                semProduto(f);
            } else {
                // The product stays picked, with what was typed.
                QCOMPARE(f->ui->Label2->text(), QString("AGUA MINERAL"));
                // The refused rows all use 000010, hence the fixed name above. They also all type
                // a quantity: an empty one would be compared here with the "3" on the screen and
                // fail.
                QCOMPARE(f->ui->Edit2->text(), quantidade.toUpper());
                QVERIFY(f->ui->BitBtn3->isEnabled());
                QVERIFY(f->ui->RadioGroup1->isVisible());
            }
        });
        // Read from the table after the screen has closed, so a refusal that wrote something
        // anyway is caught here.
        QCOMPARE(promocao(codigo), gravado);
        QStringList textos;
        for (const ui::Shown &s : ui::shownLog())
            textos << s.text;
        // Compares the whole log: a refused row must show exactly one message and an accepted row
        // none.
        QCOMPARE(textos, mensagem.isEmpty() ? QStringList{} : QStringList{mensagem});
    }

    // "Imprimir" lists what the screen lists: with a group chosen, that
    // group's products on promotion only.
    void relatorio_data()
    {
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QStringList>("linhas");
        // The printed lines have no cost column: code, name, quantity, price and promotion price,
        // in that order.
        QTest::newRow("every group") << "0000 - Todos"
                                     << QStringList{"000003 SABAO EM PO 0 5,00 4,25", "000010 AGUA MINERAL 3 2,00 1,50",
                                                    "000020 BALDE 10L 12 12,50 10,00"};
        QTest::newRow("one group") << "0002 - LIMPEZA"
                                   << QStringList{"000003 SABAO EM PO 0 5,00 4,25", "000020 BALDE 10L 12 12,50 10,00"};
        QTest::newRow("another group") << "0001 - BEBIDAS" << QStringList{"000010 AGUA MINERAL 3 2,00 1,50"};
    }
    void relatorio()
    {
        QFETCH(QString, grupo);
        QFETCH(QStringList, linhas);
        // The page prints its time of issue, which can only be compared with a fixed text,
        // 14/03/25 10:20:30, if the clock stands still.
        regional::Clock::setFixed(QDateTime(QDate(2025, 3, 14), QTime(10, 20, 30)));
        const QString pdf = loja.root->file("promocao.pdf");
        bool previa = false;
        naTela([&](TFormPromocao *f) {
            f->ui->ComboBox1->setCurrentIndex(f->ui->ComboBox1->findText(grupo));
            // Queued from inside the screen's own handler and before BitBtn2 is clicked, since
            // that click opens the preview. The variables captured by reference belong to the test
            // function and outlive both dialogs.
            ui::queueHandler([&](QDialog *v) {
                auto *vis = qobject_cast<report::Visualizador *>(v);
                QVERIFY(vis);
                previa = true;
                QCOMPARE(vis->windowTitle(), QString("Relatório de Produtos em Promoção"));
                // Exports the very document the preview holds, so the text read back later is that
                // of the report the user would see.
                const report::Resultado r = report::exportaPdf(vis->documento(), pdf);
                QVERIFY2(r.ok, qPrintable(r.erro));
                v->accept();
            });
            f->ui->BitBtn2->click();
        });
        // Reset before the checks that follow: a failed one returns at once, and later tests would
        // then run with the clock still fixed.
        regional::Clock::reset();
        QVERIFY(previa);
        QString erro;
        const QStringList paginas = testsupport::paginasPdf(pdf, &erro);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        // Three short lines at most must fit on one page; the checks below read only that one.
        QCOMPARE(paginas.size(), 1);
        const QString t = paginas[0];
        QVERIFY2(t.contains("Relatório de Produtos em Promoção"), qPrintable(t));
        QVERIFY2(t.contains("MERCADINHO BOA VISTA LTDA"), qPrintable(t));
        QVERIFY2(t.contains("Relatório emitido em : 14/03/25 10:20:30"), qPrintable(t));
        // The word boundary keeps "Pagina 10" from passing as page 1, and \s+ allows for any
        // spacing in the extracted text.
        QVERIFY2(QRegularExpression("Pagina\\s+1\\b").match(t).hasMatch(), qPrintable(t));
        QVERIFY2(QRegularExpression("CODIGO\\s+PRODUTOS\\s+QTD PROM\\s+VALOR\\s+PROMOÇÃO").match(t).hasMatch(),
                 qPrintable(t));
        // The detail lines, blanks between the columns squeezed.
        QStringList achadas;
        // Only lines that start with six digits and a blank count as products, so headings and the
        // date line drop out. The whole list is then compared, and a product too many, one missing
        // or a wrong order fails.
        for (QString l : t.split('\n')) {
            l = l.simplified();
            if (QRegularExpression("^\\d{6} ").match(l).hasMatch())
                achadas << l;
        }
        QCOMPARE(achadas, linhas);
    }
};

MARVETTA_REGISTER_TEST(TestPromocao)
#include "tst_promocao.moc"
