#include "tests/sale/apoio/BaseVenda.h"

#include "sale/entrada/EntradaCodigo.h"

// The code field's name search on a shop with more products than its window:
// what the cashier types finds the products it names, and no search reads
// the whole product table (a full read behind a busy back office pays for
// every old row version left by bulk updates, and the sale waits on it).
class TestBuscaNomeVenda : public QObject {
    Q_OBJECT
    BaseVenda v;
    static constexpr int kProdutos = 2 * kJanelaNomesVenda;

    // PRODUTOS rows this connection has read so far (in the table's order,
    // and through an index), from the engine's own counters.
    QPair<qint64, qint64> lidas()
    {
        const QList<QVariantMap> l = lojateste::Linhas(
            v.logon->Conecta,
            "select r.MON$RECORD_SEQ_READS as SEQ, r.MON$RECORD_IDX_READS as IDX from MON$TABLE_STATS t "
            "join MON$RECORD_STATS r on r.MON$STAT_ID = t.MON$RECORD_STAT_ID "
            "join MON$ATTACHMENTS a on a.MON$STAT_ID = t.MON$STAT_ID "
            "where a.MON$ATTACHMENT_ID = current_connection and t.MON$TABLE_NAME = 'PRODUTOS'");
        if (l.isEmpty())
            return {0, 0};
        return {l.first().value("SEQ").toLongLong(), l.first().value("IDX").toLongLong()};
    }

private slots:
    void initTestCase() { QCOMPARE(v.criaModelo(), QString()); }
    void init()
    {
        v.prepara();
        // "AAA 00001".. sort ahead of the demo's names; "PAPEL" in the middle
        // of ten names within the window and of ten past it; "ZZZ ..." names
        // sort past the window.
        QVERIFY(v.principal(QString("EXECUTE BLOCK AS DECLARE i INTEGER = 1; BEGIN WHILE (i <= %1) DO BEGIN "
                                    "INSERT INTO PRODUTOS (ID, CODIGO, NOME, UNIDADE, VALOR, VALOR1, VALOR2) "
                                    "VALUES (20000 + :i, 'N' || LPAD(:i, 5, '0'), "
                                    "IIF(:i > %1 - 30, 'ZZZ ', 'AAA ') || LPAD(:i, 5, '0') || "
                                    "IIF(MOD(:i, 500) = 0 OR :i > %1 - 10, ' PAPEL', ''), 'UN', 1, 1, 1); "
                                    "i = i + 1; END END")
                                .arg(kProdutos)));
    }
    void cleanup() { v.encerra(); }

    void findsWithoutReadingTheTable_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("busca"); // a BuscaNome
        QTest::addColumn<QStringList>("primeiros"); // the list's first codes, in order
        QTest::addColumn<int>("quantos");
        QTest::newRow("a quantity times a code") << "2*000008" << int(BuscaNome::SemResultado) << QStringList() << 0;
        QTest::newRow("a quote's number") << "*45" << int(BuscaNome::SemResultado) << QStringList() << 0;
        QTest::newRow("the start of names") << "AAA 000" << int(BuscaNome::Lista) << QStringList{"N00001", "N00002"} << 14;
        QTest::newRow("the start of names past the window")
            << "ZZZ" << int(BuscaNome::Lista) << QStringList{QString("N%1").arg(kProdutos - 29, 5, 10, QChar('0'))} << 14;
        QTest::newRow("inside names within the window")
            // (and the demo's "PAPEL HIGIÊNICO...", which starts with it)
            << "PAPEL" << int(BuscaNome::Lista) << QStringList{"N00500", "N01000", "N01500"} << 11;
        QTest::newRow("no such name") << "XYZW" << int(BuscaNome::SemResultado) << QStringList() << 0;
        // Letters with or without accents, in any case.
        QTest::newRow("the start of a name, without its accent")
            << "papel higienico" << int(BuscaNome::Lista) << QStringList{"000016"} << 1;
        QTest::newRow("the start of names past the window, with an accent")
            << "ÁGUA MINERAL" << int(BuscaNome::Lista) << QStringList{"000008"} << 1;
        QTest::newRow("inside names within the window, in small letters")
            << "papél" << int(BuscaNome::Lista) << QStringList{"N00500", "N01000", "N01500"} << 11;
    }
    void findsWithoutReadingTheTable()
    {
        QFETCH(QString, texto);
        QFETCH(int, busca);
        QFETCH(QStringList, primeiros);
        QFETCH(int, quantos);
        const QPair<qint64, qint64> antes = lidas();
        QCOMPARE(int(PesquisaNome(*v.nomes, texto)), busca);
        const QPair<qint64, qint64> depois = lidas();
        QStringList achados;
        db::Query &n = *v.nomes;
        if (n.Active())
            for (n.First(); !n.Eof(); n.Next())
                achados << n.FieldByName("CODIGO").AsString();
        QCOMPARE(achados.size(), quantos);
        QCOMPARE(achados.mid(0, primeiros.size()), primeiros);
        // Never the table in its own order; through the indexes, the window
        // at most and the names that start with the text.
        QCOMPARE(depois.first - antes.first, 0);
        const qint64 porIndice = depois.second - antes.second;
        QVERIFY2(porIndice <= kJanelaNomesVenda + 200, qPrintable(QString::number(porIndice)));
        if (texto.contains('*'))
            QCOMPARE(porIndice, 0);
    }
};

MARVETTA_REGISTER_TEST(TestBuscaNomeVenda)
#include "tst_busca_nome.moc"
