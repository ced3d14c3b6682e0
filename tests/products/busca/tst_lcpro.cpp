#include "tests/sale/apoio/BaseVenda.h"

#include "products/TelasProdutos.h"
#include "products/busca/UnitLcPro.h"
#include "tests/support/LeModelo.h"
#include "ui_UnitAcessos.h"
#include "ui_UnitFatura.h"
#include "ui_UnitLcPro.h"

#include <QApplication>

namespace {

// Products whose columns hold a quote, and one without it, inserted out of
// every order the modes use: by name A (202), B (201), C (203); by reference
// Q'A (203), Q'B (201), Q'C (202); by code 77'00 (202), 77'01 (201), 77'02
// (203); by barcode 55'1 (201), 55'8 (202), none (203).
const char *const kProdutosAspas[] = {
    "(201, '77''01', 'ZZ D''AGUA B', 'Q''B', '55''1', 'MARCA B')",
    "(202, '77''00', 'ZZ D''AGUA A', 'Q''C', '55''8', 'MARCA A')",
    "(203, '77''02', 'ZZ D''AGUA C', 'Q''A', null, null)",
    "(204, '770000', 'ZZ DAGUA', 'QA', '558', null)",
};

QStringList codigosDaLista(TFormLcPro &f) { return testsupport::ColunaDoModelo(f.ui->DBGrid1->model()); }
QStringList linhaDaLista(TFormLcPro &f, int r) { return testsupport::LinhaDoModelo(f.ui->DBGrid1->model(), r); }
QStringList titulos(TFormLcPro &f) { return testsupport::TitulosDoModelo(f.ui->DBGrid1->model()); }

QStringList codigos(db::Connection &c, const QString &sql)
{
    QStringList l;
    for (const QVariantMap &linha : lojateste::Linhas(c, sql))
        l << linha.value("CODIGO").toString();
    return l;
}

QRadioButton *botaoDoModo(TFormLcPro &f, int modo)
{
    QRadioButton *botoes[] = {f.ui->RadioButton1, f.ui->RadioButton2, f.ui->RadioButton3, f.ui->RadioButton4};
    return botoes[modo];
}

} // namespace

// The product picker on the demo shop: the four searches, what is chosen
// and how it closes, the stock and the price columns' titles, a search the
// database refuses.
class TestLcPro : public QObject {
    Q_OBJECT
    BaseVenda v;

    void insereProdutos(std::initializer_list<const char *> linhas)
    {
        for (const char *p : linhas)
            QVERIFY(v.principal(QString("insert into PRODUTOS (ID, CODIGO, NOME, REFERENCIA, CODBARRA, MARCA, UNIDADE, "
                                        "VALOR, VALOR1, VALOR2) values %1")
                                    .arg(QString(p).chopped(1) + ", 'UN', 1, 1, 1)")));
    }

    // The picker as the screens open it, answered by `passos`.
    void abreSeletor(std::function<void(TFormLcPro *)> passos)
    {
        ui::queueHandler([passos](QDialog *d) {
            auto *f = qobject_cast<TFormLcPro *>(d);
            QVERIFY2(f, qPrintable(QString("expected the product picker, got %1").arg(d->metaObject()->className())));
            passos(f);
        });
        QVERIFY(AbreTela("TFormLcPro"));
    }

private slots:
    void initTestCase() { QCOMPARE(v.criaModelo(), QString()); }
    void init()
    {
        v.prepara();
        RegistraTelasProdutos();
    }
    void cleanup() { v.encerra(); }

    // A quote typed never breaks the statement and "%" is a letter like any
    // other; each mode searches its own column and lists in its own order.
    void searchModes_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("esperados");
        QTest::newRow("Nome, by name") << 0 << "d'agua" << QStringList{"77'00", "77'01", "77'02"};
        QTest::newRow("Nome, with a percent sign") << 0 << "d'a%c" << QStringList{};
        QTest::newRow("Nome, a quote and a letter") << 0 << "d'agua c" << QStringList{"77'02"};
        QTest::newRow("Referencia, by reference") << 1 << "q'" << QStringList{"77'02", "77'01", "77'00"};
        QTest::newRow("Cod.Interno, by code") << 2 << "77'" << QStringList{"77'00", "77'01", "77'02"};
        QTest::newRow("Cod.Barra, by code") << 3 << "55'" << QStringList{"77'00", "77'01"};
        QTest::newRow("nothing holds it") << 0 << "''x" << QStringList{};
    }
    void searchModes()
    {
        QFETCH(int, modo);
        QFETCH(QString, texto);
        QFETCH(QStringList, esperados);
        insereProdutos({kProdutosAspas[0], kProdutosAspas[1], kProdutosAspas[2], kProdutosAspas[3]});
        TFormLcPro f(v.logon->Conecta);
        f.show();
        botaoDoModo(f, modo)->click();
        QCOMPARE(f.Modo(), ModoBusca(modo));
        QTest::keyClicks(f.ui->Edit1, texto);
        QCOMPARE(f.ui->Edit1->text(), texto.toUpper());
        QCOMPARE(codigosDaLista(f), esperados);
        QCOMPARE(ui::shownLog().size(), 0);
        // The first row is shown, not chosen.
        QCOMPARE(f.ui->Label3->text(), esperados.value(0));
        QCOMPARE(f.Escolha(), QString());
    }

    // Each mode finds its text typed with or without accents, in any case.
    void acentos_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("esperados");
        QTest::newRow("Nome, edson") << 0 << "edson zq" << QStringList{"Q301"};
        QTest::newRow("Nome, alvaro") << 0 << "alvaro zq" << QStringList{"Q302"};
        QTest::newRow("Nome, ACACIAS: both") << 0 << "ACACIAS ZQ" << QStringList{"Q303", "Q304"};
        QTest::newRow("Nome, ACÁCIAS: both") << 0 << "ACÁCIAS ZQ" << QStringList{"Q303", "Q304"};
        QTest::newRow("Nome, ÉDSON: the plain one too") << 0 << "ÉDSON" << QStringList{"Q301", "Q305"};
        QTest::newRow("Referencia, zref") << 1 << "zref" << QStringList{"Q302", "Q301"};
    }
    void acentos()
    {
        QFETCH(int, modo);
        QFETCH(QString, texto);
        QFETCH(QStringList, esperados);
        insereProdutos({"(301, 'Q301', 'ÉDSON ZQ BRAGA', 'ZRÉF1', null, null)",
                        "(302, 'Q302', 'ÁLVARO ZQ COSTA', 'ZREF2', null, null)",
                        "(303, 'Q303', 'ACACIAS ZQ', null, null, null)",
                        "(304, 'Q304', 'ACÁCIAS ZQ FLOR', null, null, null)",
                        "(305, 'Q305', 'EDSON ZW', null, null, null)"});
        TFormLcPro f(v.logon->Conecta);
        f.show();
        botaoDoModo(f, modo)->click();
        QTest::keyClicks(f.ui->Edit1, texto);
        QCOMPARE(codigosDaLista(f), esperados);
        QCOMPARE(ui::shownLog().size(), 0);
    }

    // "Cod.Barra": a whole barcode lists its product alone, not the longer
    // codes that hold it; part of one lists every code holding it, as before.
    void codigoDeBarrasInteiro_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("esperados");
        QTest::newRow("EAN-13 whole") << "7891000100103" << QStringList{"Q402"};
        QTest::newRow("DUN-14 whole") << "17891000100103" << QStringList{"Q401"};
        QTest::newRow("part of both") << "789100010010" << QStringList{"Q401", "Q402"};
        QTest::newRow("part of none") << "7891000100109" << QStringList{};
    }
    void codigoDeBarrasInteiro()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, esperados);
        insereProdutos({"(401, 'Q401', 'CAIXA ZQ', null, '17891000100103', null)",
                        "(402, 'Q402', 'UNIDADE ZQ', null, '7891000100103', null)"});
        TFormLcPro f(v.logon->Conecta);
        f.show();
        botaoDoModo(f, 3)->click();
        QTest::keyClicks(f.ui->Edit1, texto);
        QCOMPARE(codigosDaLista(f), esperados);
        QCOMPARE(ui::shownLog().size(), 0);
    }

    // The caller's text searches by name before the picker is shown.
    void initialText()
    {
        insereProdutos({kProdutosAspas[0], kProdutosAspas[1], kProdutosAspas[2], kProdutosAspas[3]});
        TFormLcPro f(v.logon->Conecta);
        f.setTextoBusca("zz d'agua");
        QCOMPARE(f.ui->Edit1->text(), QString("ZZ D'AGUA"));
        QCOMPARE(codigosDaLista(f), (QStringList{"77'00", "77'01", "77'02"}));
        QCOMPARE(f.ui->Label4->text(), QString("ZZ D'AGUA A"));
        QCOMPARE(f.Escolha(), QString());
    }

    // What each way of leaving hands back: the row last highlighted by a
    // click, a double click or a key in the list; nothing before that.
    void closing_data()
    {
        QTest::addColumn<QStringList>("passos");
        QTest::addColumn<int>("linha"); // of the list by name; -1: nothing chosen
        QTest::newRow("Esc untouched") << QStringList{"esc"} << -1;
        QTest::newRow("typed, then Esc") << QStringList{"digita", "esc"} << -1;
        QTest::newRow("Enter from the text, then Esc") << QStringList{"enter no texto", "esc"} << -1;
        QTest::newRow("Down, then Esc") << QStringList{"enter no texto", "baixo", "esc"} << 1;
        QTest::newRow("Down, Down, Up, close button")
            << QStringList{"enter no texto", "baixo", "baixo", "cima", "fecha"} << 1;
        QTest::newRow("Enter in the list") << QStringList{"enter no texto", "baixo", "baixo", "enter"} << 2;
        QTest::newRow("click, then close button") << QStringList{"clique 2", "fecha"} << 2;
        QTest::newRow("click, typed, then Esc") << QStringList{"clique 3", "digita", "esc"} << 3;
        QTest::newRow("double click") << QStringList{"duplo 3"} << 3;
    }
    void closing()
    {
        QFETCH(QStringList, passos);
        QFETCH(int, linha);
        // The list's order: names in Portuguese order ("AÇÚCAR" before "ARROZ").
        const QStringList porNome =
            codigos(v.logon->Conecta, "select first 25 CODIGO from PRODUTOS order by NOME COLLATE WIN_PTBR");
        QVERIFY(porNome.size() >= 4);
        bool fechou = false;
        QString escolha = "LIXO";
        abreSeletor([&](TFormLcPro *f) {
            QCOMPARE(codigosDaLista(*f), porNome);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f->ui->Edit1));
            QTableView *lista = f->ui->DBGrid1;
            for (const QString &p : passos) {
                QWidget *foco = QApplication::focusWidget();
                if (p == "esc") {
                    QTest::keyClick(foco, Qt::Key_Escape);
                } else if (p == "digita") {
                    QTest::keyClicks(f->ui->Edit1, "zz");
                } else if (p == "enter no texto") {
                    // The key goes down in the text and comes up in the list,
                    // where the focus has moved.
                    QTest::keyPress(f->ui->Edit1, Qt::Key_Return);
                    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(lista));
                    QTest::keyRelease(lista, Qt::Key_Return);
                } else if (p == "baixo" || p == "cima" || p == "enter") {
                    QTest::keyClick(lista, p == "baixo" ? Qt::Key_Down : p == "cima" ? Qt::Key_Up : Qt::Key_Return);
                } else if (p == "fecha") {
                    f->close();
                } else {
                    const QModelIndex i = lista->model()->index(p.section(' ', 1).toInt(), 1);
                    const QPoint ponto = lista->visualRect(i).center();
                    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, ponto);
                    if (p.startsWith("duplo"))
                        QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, ponto);
                }
            }
            fechou = !f->isVisible();
            escolha = f->Escolha();
        });
        QVERIFY(fechou);
        const QString esperado = linha < 0 ? QString() : porNome.at(linha);
        QCOMPARE(escolha, esperado);
    }

    // The ledger's balance of the highlighted product, as typing shows it
    // and as a click chooses it.
    void stock_data()
    {
        QTest::addColumn<QString>("movimentos"); // values of (ENTRADA, SAIDA) rows
        QTest::addColumn<QString>("mostrado");
        QTest::newRow("10 in, 2.5 out") << "(10, 0), (0, 2.5)" << "7,5";
        QTest::newRow("no ledger rows") << "" << "0";
        QTest::newRow("more out than in") << "(1, 0), (0, 3)" << "-2";
        QTest::newRow("thousands, three decimals") << "(1234.567, 0)" << "1234,567";
        QTest::newRow("exits only, null entries") << "(null, 4)" << "-4";
    }
    void stock()
    {
        QFETCH(QString, movimentos);
        QFETCH(QString, mostrado);
        insereProdutos({"(301, '000301', 'ZZ ESTOQUE', null, null, null)"});
        if (!movimentos.isEmpty())
            for (const QString &m : movimentos.split("), ("))
                QVERIFY(v.principal("insert into ESTFIC (CODIGO, DATA, ENTRADA, SAIDA) values ('000301', '2025-03-03', "
                                    + QString(m).remove('(').remove(')') + ")"));
        // Another product's rows do not count.
        QVERIFY(v.principal("insert into ESTFIC (CODIGO, DATA, ENTRADA) values ('000302', '2025-03-03', 100)"));
        TFormLcPro f(v.logon->Conecta);
        f.show();
        QTest::keyClicks(f.ui->Edit1, "zz estoque");
        QCOMPARE(f.ui->Label3->text(), QString("000301"));
        QCOMPARE(f.ui->Label6->text().trimmed(), mostrado);
        QCOMPARE(f.Escolha(), QString());
        QTableView *lista = f.ui->DBGrid1;
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualRect(lista->model()->index(0, 0)).center());
        QCOMPARE(f.Escolha(), QString("000301"));
        QCOMPARE(f.ui->Label6->text().trimmed(), mostrado);
    }

    // The columns, the prices through their mask, and the price columns'
    // titles: those drawn until the screen shows, then the shop's, a blank
    // slot giving a blank title.
    void columnsAndTitles()
    {
        QVERIFY(v.principal("update EMPRESA set CHAVE = 'VAREJO X                   OFERTA       '"));
        TFormLcPro f(v.logon->Conecta);
        QCOMPARE(titulos(f), (QStringList{"CODIGO", "NOME", "VAREJO", "ATACADO", "PROMOCAO", "REFERENCIA", "MARCA"}));
        f.show();
        QCOMPARE(titulos(f), (QStringList{"CODIGO", "NOME", "VAREJO X", "", "OFERTA", "REFERENCIA", "MARCA"}));
        QTest::keyClicks(f.ui->Edit1, "produto teste");
        QCOMPARE(linhaDaLista(f, 0), (QStringList{"000123", "PRODUTO TESTE", "10,00", "9,00", "8,00", "", ""}));
        QTest::keyClicks(f.ui->Edit1, "x");
        QCOMPARE(codigosDaLista(f), QStringList());
        QCOMPARE(f.ui->Label3->text(), QString());
        QCOMPARE(f.ui->Label6->text(), QString());
        // At most 25 rows.
        f.ui->Edit1->clear();
        QVERIFY(lojateste::Valor(v.logon->Conecta, "select count(*) from PRODUTOS").toInt() > 25);
        QCOMPARE(codigosDaLista(f).size(), 25);
    }

    // "Cod.Barra" has no list of its own: chosen with no text, the list
    // stays as it was; a text typed and erased lists the products that have
    // a barcode. Any other mode chosen empties the text and lists by its
    // column.
    void barcodeMode()
    {
        db::Connection &c = v.logon->Conecta;
        TFormLcPro f(v.logon->Conecta);
        f.show();
        const QStringList porNome = codigosDaLista(f);
        QVERIFY(porNome.contains("000011")); // bread by weight: no barcode
        f.ui->RadioButton4->click();
        QCOMPARE(codigosDaLista(f), porNome);
        QTest::keyClicks(f.ui->Edit1, "7");
        QTest::keyClick(f.ui->Edit1, Qt::Key_Backspace);
        QCOMPARE(f.ui->Edit1->text(), QString());
        const QStringList comBarras = codigosDaLista(f);
        QCOMPARE(comBarras, codigos(c, "select first 25 CODIGO from PRODUTOS where CODBARRA is not null order by CODIGO"));
        QVERIFY(!comBarras.contains("000011"));
        // The text goes with a change of mode.
        QTest::keyClicks(f.ui->Edit1, "789");
        f.ui->RadioButton3->click();
        QCOMPARE(f.ui->Edit1->text(), QString());
        QCOMPARE(codigosDaLista(f), codigos(c, "select first 25 CODIGO from PRODUTOS order by CODIGO"));
        QCOMPARE(f.Escolha(), QString());
    }

    // A search the database refuses empties the list and is told once,
    // however many keystrokes meet it; a search that succeeds again re-arms
    // the message.
    void refusedSearch()
    {
        TFormLcPro f(v.logon->Conecta);
        f.show();
        QTest::keyClicks(f.ui->Edit1, "arro");
        QCOMPARE(codigosDaLista(f), QStringList{"000002"});
        QVERIFY(v.principal("alter table PRODUTOS alter column MARCA to MARCA_ANTIGA"));
        ui::queueClick("BitBtn1");
        QTest::keyClicks(f.ui->Edit1, "z t");
        QCOMPARE(codigosDaLista(f), QStringList());
        QCOMPARE(f.ui->Label3->text(), QString());
        QCOMPARE(ui::shownLog().size(), 1);
        QCOMPARE(ui::shownLog().at(0).title, QString("ATENÇÃO"));
        QVERIFY2(ui::shownLog().at(0).text.contains("MARCA"), qPrintable(ui::shownLog().at(0).text));
        QTest::keyClick(f.ui->Edit1, Qt::Key_Backspace);
        f.ui->RadioButton2->click();
        QCOMPARE(ui::shownLog().size(), 1);
        QVERIFY(v.principal("alter table PRODUTOS alter column MARCA_ANTIGA to MARCA"));
        QTest::keyClicks(f.ui->Edit1, "cam");
        QCOMPARE(codigosDaLista(f), QStringList{"000019"});
        QVERIFY(v.principal("alter table PRODUTOS alter column MARCA to MARCA_ANTIGA"));
        ui::queueClick("BitBtn1");
        QTest::keyClicks(f.ui->Edit1, "-");
        QCOMPARE(ui::shownLog().size(), 2);
    }
};

// The sale screen's "0" in the code field and F12 open the real picker;
// the product chosen there comes to the sale line.
class TestLcProVenda : public QObject, TelaVenda {
    Q_OBJECT
    BaseVenda v;

private slots:
    void initTestCase() { QCOMPARE(v.criaModelo(), QString()); }
    void init()
    {
        v.prepara();
        RegistraTelasProdutos();
    }
    void cleanup()
    {
        m_f.reset();
        v.encerra();
    }

    void productPicker_data()
    {
        QTest::addColumn<bool>("f12");
        QTest::addColumn<bool>("escolhe");
        QTest::newRow("0, chosen with the keys") << false << true;
        QTest::newRow("F12, chosen with a double click") << true << true;
        QTest::newRow("0, left with Esc") << false << false;
        QTest::newRow("F12, left with Esc") << true << false;
    }
    void productPicker()
    {
        QFETCH(bool, f12);
        QFETCH(bool, escolhe);
        abre();
        ui::queueHandler([&](QDialog *d) {
            auto *f = qobject_cast<TFormLcPro *>(d);
            QVERIFY2(f, qPrintable(QString("expected the product picker, got %1").arg(d->metaObject()->className())));
            // By name: PRODUTO COM CODIGO 2, PRODUTO ETIQUETADO, PRODUTO SEM PRECO, PRODUTO TESTE.
            QTest::keyClicks(f->ui->Edit1, "produto");
            QTableView *lista = f->ui->DBGrid1;
            if (!escolhe) {
                QTest::keyClick(f->ui->Edit1, Qt::Key_Escape);
            } else if (f12) {
                const QPoint p = lista->visualRect(lista->model()->index(3, 1)).center();
                QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, p);
                QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, p);
            } else {
                QTest::keyClick(f->ui->Edit1, Qt::Key_Return);
                for (int i = 0; i < 3; ++i)
                    QTest::keyClick(lista, Qt::Key_Down);
                QTest::keyClick(lista, Qt::Key_Return);
            }
            QVERIFY(!f->isVisible());
        });
        if (f12) {
            QTest::keyClick(foco(), Qt::Key_F12);
        } else {
            digita(ui()->Edit1, "0");
        }
        ativa();
        QCOMPARE(ui::pendingHandlers(), 0);
        if (!escolhe) {
            QCOMPARE(ui()->Edit1->text(), QString());
            QCOMPARE(int(m_f->Itens().size()), 0);
            return;
        }
        QCOMPARE(ui()->Edit1->text(), QString("000123"));
        QCOMPARE(ui()->Edit3->text(), QString("10,00"));
        // The line is confirmed as any other: Enter until it is added.
        if (foco() == static_cast<QWidget *>(ui()->Edit1))
            QTest::keyClick(ui()->Edit1, Qt::Key_Return);
        QCOMPARE(foco(), static_cast<QWidget *>(ui()->Edit2));
        QTest::keyClick(ui()->Edit2, Qt::Key_Return);
        QCOMPARE(int(m_f->Itens().size()), 1);
        QCOMPARE(m_f->Itens().first().codigo, QString("000123"));
        QCOMPARE(m_f->Itens().first().valor, 10.0);
        QCOMPARE(m_f->TotalLiquido(), QString("10,00"));
    }
};

MARVETTA_REGISTER_TEST(TestLcPro)
MARVETTA_REGISTER_TEST(TestLcProVenda)
#include "tst_lcpro.moc"
