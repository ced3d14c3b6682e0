// The supplier picker driven offscreen: the search as typed, the 30 rows by
// name, and the code handed back however it is closed.
#include "core/nucleo/Telas.h"
#include "products/fornecedores/UnitBuscaFor.h"
#include "tests/products/apoio/LojaProdutos.h"
#include "ui_UnitBuscaFor.h"

#include <QAbstractItemModel>

class TestBuscaFor : public QObject {
    Q_OBJECT
    LojaProdutos loja;

    using Passo = std::function<void(TFormBuscaFor *)>;
    // The picker as the screens open it, answered by `passos`: the code it
    // handed back.
    QString naBusca(const Passo &passos)
    {
        bool visto = false;
        ui::queueHandler([&](QDialog *d) {
            auto *b = qobject_cast<TFormBuscaFor *>(d);
            QVERIFY(b);
            visto = true;
            QCOMPARE(b->windowTitle(), QString("Localiza Fornecedor"));
            QCOMPARE(b->ui->Label1->text(), QString("Pesquisa Fornecedores"));
            passos(b);
        });
        const QString escolha = EscolheCodigo("TFormBuscaFor");
        [&] { QVERIFY(visto); }();
        return escolha;
    }
    static QStringList nomes(TFormBuscaFor *b)
    {
        QStringList n;
        QAbstractItemModel *m = b->ui->DBGrid1->model();
        for (int i = 0; i < m->rowCount(); ++i)
            n << m->index(i, 1).data().toString();
        return n;
    }
    // 40 suppliers whose names hold "SIL" (stored backwards, codes 101..140)
    // and a few others.
    void muitos()
    {
        for (int i = 40; i >= 1; --i)
            QVERIFY(loja.sql(QString("insert into FORNECEDOR (ID, CODIGO, NOME, CNPJ) values (%1, %2, 'BRASIL %3', '%4')")
                                 .arg(i)
                                 .arg(100 + i)
                                 .arg(i, 2, 10, QChar('0'))
                                 .arg(i)));
        QVERIFY(loja.sql("insert into FORNECEDOR (ID, CODIGO, NOME) values (41, 7, 'ALFA DISTRIBUIDORA')"));
        QVERIFY(loja.sql("insert into FORNECEDOR (ID, CODIGO, NOME) values (42, 8, 'ZETA SILVA')"));
        QVERIFY(loja.sql("insert into FORNECEDOR (ID, CODIGO, NOME) values (43, 9, 'CASA D''AGUA')"));
    }

private slots:
    void initTestCase() { QCOMPARE(loja.modelo(lojateste::Dados::Vazia), QString()); }
    void init() { loja.abre(); }
    void cleanup() { loja.fecha(); }

    // "sil" is shown as SIL and searched as typed, bound: 30 rows by name; a name
    // beyond them comes in as more of it is typed. Emptied, the field lists
    // the first 30 by name again.
    void procura()
    {
        muitos();
        const QString escolha = naBusca([&](TFormBuscaFor *b) {
            QCOMPARE(nomes(b).size(), 30);
            QCOMPARE(nomes(b).first(), QString("ALFA DISTRIBUIDORA"));
            QCOMPARE(b->ui->DBGrid1->currentIndex().row(), 0);
            QTest::keyClicks(b->ui->Edit1, "sil");
            QCOMPARE(b->ui->Edit1->text(), QString("SIL"));
            QCOMPARE(b->Busca().Lista().SQL().valores(), QVariantList{QString("SIL")});
            QStringList esperado;
            for (int i = 1; i <= 30; ++i)
                esperado << QString("BRASIL %1").arg(i, 2, 10, QChar('0'));
            QCOMPARE(nomes(b), esperado);
            QVERIFY(!nomes(b).contains("ZETA SILVA"));
            QTest::keyClicks(b->ui->Edit1, "va");
            QCOMPARE(nomes(b), QStringList{"ZETA SILVA"});
            b->ui->Edit1->clear();
            QCOMPARE(nomes(b).size(), 30);
            QCOMPARE(nomes(b).first(), QString("ALFA DISTRIBUIDORA"));
            // A quote is only a character of the name.
            QTest::keyClicks(b->ui->Edit1, "d'a");
            QCOMPARE(nomes(b), QStringList{"CASA D'AGUA"});
            QCOMPARE(b->ui->DBGrid1->model()->index(0, 0).data().toString(), QString("9"));
            QTest::keyClick(b->ui->Edit1, Qt::Key_Return);
        });
        QCOMPARE(escolha, QString("9"));
        QVERIFY(ui::shownLog().isEmpty());
    }

    // Typed with or without accents, in any case: the supplier is found
    // either way.
    void acentos_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("esperados");
        QTest::newRow("A: ÁGUA PURA among the A's") << "A"
                                                    << QStringList{"ABACAXI SA", "ÁGUA PURA", "AZUL TINTAS", "JOSÉ DAS ACÁCIAS"};
        QTest::newRow("agua") << "agua" << QStringList{"ÁGUA PURA"};
        QTest::newRow("ACACIAS") << "ACACIAS" << QStringList{"JOSÉ DAS ACÁCIAS"};
        QTest::newRow("jose das") << "jose das" << QStringList{"JOSÉ DAS ACÁCIAS"};
        QTest::newRow("ÁBACAXI: the plain one") << "ÁBACAXI" << QStringList{"ABACAXI SA"};
    }
    void acentos()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, esperados);
        int id = 1;
        for (const char *nome : {"AZUL TINTAS", "ÁGUA PURA", "ABACAXI SA", "JOSÉ DAS ACÁCIAS"})
            QVERIFY(loja.sql(QString("insert into FORNECEDOR (ID, CODIGO, NOME) values (%1, %1, '%2')").arg(id++).arg(nome)));
        naBusca([&](TFormBuscaFor *b) {
            QTest::keyClicks(b->ui->Edit1, texto);
            QCOMPARE(nomes(b), esperados);
            b->ui->SpeedButton1->click();
        });
        QVERIFY(ui::shownLog().isEmpty());
    }

    // Every way of closing hands back the highlighted supplier's code.
    void fecha_data()
    {
        QTest::addColumn<QString>("como");
        QTest::newRow("close button") << "botao";
        QTest::newRow("Enter in the grid") << "enterGrade";
        QTest::newRow("Enter in the field") << "enterCampo";
        QTest::newRow("double click") << "duploClique";
        QTest::newRow("Esc") << "esc";
    }
    void fecha()
    {
        QFETCH(QString, como);
        muitos();
        const QString escolha = naBusca([&](TFormBuscaFor *b) {
            QTest::keyClicks(b->ui->Edit1, "bras");
            QTableView *g = b->ui->DBGrid1;
            g->setFocus();
            QTest::keyClick(g, Qt::Key_Down);
            QTest::keyClick(g, Qt::Key_Down);
            QCOMPARE(g->currentIndex().row(), 2);
            QCOMPARE(g->model()->index(2, 1).data().toString(), QString("BRASIL 03"));
            if (como == "botao")
                b->ui->SpeedButton1->click();
            else if (como == "enterGrade")
                QTest::keyClick(g, Qt::Key_Return);
            else if (como == "enterCampo")
                QTest::keyClick(b->ui->Edit1, Qt::Key_Return);
            else if (como == "duploClique")
                emit g->doubleClicked(g->currentIndex());
            else
                QTest::keyClick(b, Qt::Key_Escape);
            QVERIFY(!b->isVisible());
        });
        QCOMPARE(escolha, QString("103"));
        QVERIFY(!loja.c().InTransaction());
    }

    // No supplier at all: closing hands back an empty code.
    void vazia()
    {
        const QString escolha = naBusca([](TFormBuscaFor *b) {
            QCOMPARE(b->ui->DBGrid1->model()->rowCount(), 0);
            b->ui->SpeedButton1->click();
        });
        QCOMPARE(escolha, QString());
    }
};

MARVETTA_REGISTER_TEST(TestBuscaFor)
#include "tst_buscafor.moc"
