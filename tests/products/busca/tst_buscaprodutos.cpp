#include "tests/sale/apoio/BaseVenda.h"

#include "platform/db/MemTable.h"
#include "products/busca/BuscaProdutos.h"
#include "ui_UnitAcessos.h"
#include "ui_UnitFatura.h"

#include <algorithm>

// The picker's searches on a shop with more products than the first step
// looks at: whether the text fills the list within that window or not,
// the list is the first 25 products holding the text in the mode's order,
// a common text costs one statement, and a whole barcode one read on its
// index.
class TestBuscaProdutos : public QObject {
    Q_OBJECT
    BaseVenda v;
    static constexpr int kProdutos = kJanelaBusca + 50;

    // The answer worked out here: every product's column read, those
    // holding the text kept, sorted, the first 25.
    QStringList esperados(ModoBusca modo, const QString &texto)
    {
        const char *colunas[] = {"NOME", "REFERENCIA", "CODIGO", "CODBARRA"};
        const QString coluna = colunas[int(modo)];
        const QString ordem = modo == ModoBusca::CodBarra ? QString("CODIGO") : coluna;
        QList<QPair<QString, QString>> achados;
        for (const QVariantMap &l : lojateste::Linhas(v.logon->Conecta, "select CODIGO, NOME, REFERENCIA, CODBARRA from PRODUTOS"))
            if (!l.value(coluna).isNull() && l.value(coluna).toString().contains(texto))
                achados << qMakePair(l.value(ordem).toString(), l.value("CODIGO").toString());
        std::sort(achados.begin(), achados.end());
        QStringList codigos;
        for (int i = 0; i < qMin(25, int(achados.size())); ++i)
            codigos << achados.at(i).second;
        return codigos;
    }

private slots:
    void initTestCase() { QCOMPARE(v.criaModelo(), QString()); }
    void init()
    {
        v.prepara();
        // Products J00001.. named "AAA 00001".., ahead of every other name,
        // code, reference and barcode but the demo's; "MARCADO" in ten
        // names within the first step's window and in twenty past it.
        QVERIFY(v.principal(QString("EXECUTE BLOCK AS DECLARE i INTEGER = 1; BEGIN WHILE (i <= %1) DO BEGIN "
                                    "INSERT INTO PRODUTOS (ID, CODIGO, NOME, REFERENCIA, CODBARRA, UNIDADE, VALOR, VALOR1, VALOR2) "
                                    "VALUES (10000 + :i, 'J' || LPAD(:i, 5, '0'), 'AAA ' || LPAD(:i, 5, '0') || "
                                    "IIF((MOD(:i, 100) = 0 AND :i <= 1000) OR :i > %1 - 20, ' MARCADO', ''), "
                                    "'R' || LPAD(:i, 5, '0'), '55' || LPAD(:i, 11, '0'), 'UN', 1, 1, 1); "
                                    "i = i + 1; END END")
                                .arg(kProdutos)));
    }
    void cleanup() { v.encerra(); }

    void firstTwentyFive_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("comandos");
        const QString fora = QString::number(kJanelaBusca / 10 + 4); // held only past the window
        QTest::newRow("Nome, common") << 0 << "AAA 0" << 1;
        QTest::newRow("Nome, empty text") << 0 << "" << 1;
        QTest::newRow("Nome, within and past the window") << 0 << "MARCADO" << 2;
        QTest::newRow("Nome, past the window only") << 0 << "AAA 0" + fora << 2;
        QTest::newRow("Nome, nowhere") << 0 << "NADA DISSO" << 2;
        QTest::newRow("Referencia, common") << 1 << "R0" << 1;
        QTest::newRow("Referencia, past the window only") << 1 << "R0" + fora << 2;
        QTest::newRow("Cod.Interno, common") << 2 << "J0" << 1;
        QTest::newRow("Cod.Interno, past the window only") << 2 << "J0" + fora << 2;
        // "Cod.Barra" first asks for the text as a whole barcode, on its
        // index: a whole one is found by that read alone.
        QTest::newRow("Cod.Barra, common") << 3 << "550" << 2;
        QTest::newRow("Cod.Barra, part of a barcode past the window") << 3 << QString("5%1").arg(kProdutos - 8, 11, 10, QChar('0')) << 3;
        QTest::newRow("Cod.Barra, a whole barcode past the window") << 3 << QString("55%1").arg(kProdutos - 8, 11, 10, QChar('0')) << 1;
    }
    void firstTwentyFive()
    {
        QFETCH(int, modo);
        QFETCH(QString, texto);
        QFETCH(int, comandos);
        const QStringList codigos = esperados(ModoBusca(modo), texto);
        db::Connection &c = v.logon->Conecta;
        db::MemTable lista;
        QString erro;
        const qint64 antes = c.Comandos();
        QVERIFY(ExecutaBusca(c, ComandoDaBusca(ModoBusca(modo), texto), lista, &erro));
        QCOMPARE(c.Comandos() - antes, qint64(comandos));
        QCOMPARE(erro, QString());
        QStringList lidos;
        for (lista.First(); !lista.Eof(); lista.Next())
            lidos << lista.FieldByName("CODIGO").AsString();
        QCOMPARE(lidos, codigos);
        // The list's columns come filled from the row.
        if (!lista.IsEmpty()) {
            lista.First();
            QCOMPARE(lista.FieldNames(), (QStringList{"CODIGO", "NOME", "VALOR", "VALOR1", "VALOR2", "REFERENCIA", "MARCA"}));
            QCOMPARE(lista.FieldByName("NOME").AsString().isEmpty(), false);
        }
    }

    // A text that fills its column is found; one wider than it finds
    // nothing, without asking the database and without its truncation error.
    void textoLongo_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("codigos");
        QTest::addColumn<int>("comandos");
        const QStringList longo{"ABCDEFGHIJ1234"};
        QTest::newRow("Cod.Interno, 14 characters") << 2 << "ABCDEFGHIJ1234" << longo << 2;
        QTest::newRow("Cod.Interno, 13 characters") << 2 << "BCDEFGHIJ1234" << longo << 2;
        QTest::newRow("Cod.Interno, 15 characters") << 2 << "ABCDEFGHIJ12345" << QStringList() << 0;
        QTest::newRow("Cod.Interno, 40,000 characters") << 2 << QString(40000, 'A') << QStringList() << 0;
        QTest::newRow("Referencia, 12 characters") << 1 << "REFERENCIA12" << longo << 2;
        QTest::newRow("Referencia, 13 characters") << 1 << "REFERENCIA123" << QStringList() << 0;
        QTest::newRow("Cod.Barra, 16 characters") << 3 << "7891234567890123" << longo << 2;
        QTest::newRow("Cod.Barra, 17 characters") << 3 << "78912345678901234" << QStringList() << 0;
        QTest::newRow("Nome, 40 characters") << 0 << "ZZ " + QString(37, 'Q') << longo << 2;
        QTest::newRow("Nome, 41 characters") << 0 << "ZZ " + QString(38, 'Q') << QStringList() << 0;
    }
    void textoLongo()
    {
        QFETCH(int, modo);
        QFETCH(QString, texto);
        QFETCH(QStringList, codigos);
        QFETCH(int, comandos);
        QVERIFY(v.principal("INSERT INTO PRODUTOS (ID, CODIGO, NOME, REFERENCIA, CODBARRA, UNIDADE, VALOR) VALUES "
                            "(90000, 'ABCDEFGHIJ1234', 'ZZ " + QString(37, 'Q') + "', 'REFERENCIA12', '7891234567890123', 'UN', 1)"));
        db::Connection &c = v.logon->Conecta;
        db::MemTable lista;
        QString erro;
        const qint64 antes = c.Comandos();
        QVERIFY2(ExecutaBusca(c, ComandoDaBusca(ModoBusca(modo), texto), lista, &erro), qPrintable(erro));
        QVERIFY(c.Comandos() - antes <= comandos);
        QStringList lidos;
        for (lista.First(); !lista.Eof(); lista.Next())
            lidos << lista.FieldByName("CODIGO").AsString();
        QCOMPARE(lidos, codigos);
    }
};

MARVETTA_REGISTER_TEST(TestBuscaProdutos)
#include "tst_buscaprodutos.moc"
