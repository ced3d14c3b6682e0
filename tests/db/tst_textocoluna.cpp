/*
 * Runs sample texts through TextoCabe and then through a real INSERT on the same connection, so
 * the check and the database must agree row by row. The first slot builds the database and table
 * DOC that the later slots share. Each data row carries the refusal message it expects, and an
 * empty one means the text is taken. A stored text is read back through lojaTexto and then
 * deleted, leaving DOC empty for the next row.
 */
#include "platform/db/Connection.h"
#include "platform/db/TextoColuna.h"
#include "tests/support/TestSupport.h"

#include <QSqlQuery>

using namespace db;

// A text checked against its column before it is written: what the check
// takes the database stores, what it refuses the database would have refused
// (in English) or cut; the message names the field.
class TestTextoColuna : public QObject {
    Q_OBJECT

    testsupport::TempRoot m_raiz;
    // Declared after m_raiz, so it is destroyed first: the connection goes before the root that
    // holds its database.
    Connection m_c;

private slots:
    // Qt Test runs this once before the other slots and skips them if it fails. The database must
    // be created before Connect.
    void initTestCase()
    {
        QCOMPARE(testsupport::createEmptyDatabase(m_raiz.file("c/kestrum/tamsa/textos.fdb")), QString());
        m_c.setDatabase("C:\\Kestrum\\Tamsa\\TEXTOS.FDB");
        QVERIFY2(m_c.Connect(), qPrintable(m_c.LastError()));
        QVERIFY(m_c.ExecuteDirect("CREATE TABLE DOC (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(10), "
                                  "SIGLA CHAR(2), NOTA BLOB SUB_TYPE TEXT, NUMERO INTEGER)"));
    }

    void texto_data()
    {
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("recusa"); // "" when taken
        const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
        const QString longo = "Nome: '%1' passa do tamanho aceito (10 caracteres)";
        const QString fora = "Nome: '%1' não é um caractere aceito (um emoji ou um símbolo fora do alfabeto da loja)";
        // 8 characters but 14 bytes in UTF-8: a size counted in those bytes would wrongly refuse
        // it for a column of 10.
        QTest::newRow("accents and the euro") << "NOME" << "AÇÃO € –" << "";
        QTest::newRow("the column's size") << "NOME" << QString(10, 'X') << "";
        QTest::newRow("empty") << "NOME" << "" << "";
        QTest::newRow("one over") << "NOME" << QString(11, 'X') << longo.arg(QString(11, 'X'));
        // The message quotes only the first 20 characters and "...", while the 11 of the row above
        // appear whole.
        QTest::newRow("40,000 characters") << "NOME" << QString(40000, 'X') << longo.arg(QString(20, 'X') + "...");
        QTest::newRow("an emoji") << "NOME" << "CAFE " + emoji << fora.arg(emoji);
        QTest::newRow("Cyrillic") << "NOME" << QString::fromUtf8("ЖУК") << fora.arg(QString::fromUtf8("Ж"));
        // Too long as well, yet the character is what gets reported: that refusal comes before the
        // size.
        QTest::newRow("an emoji in a long text") << "NOME" << QString(40, 'X') + emoji << fora.arg(emoji);
        QTest::newRow("a fixed column") << "SIGLA" << "SPX" << "Nome: 'SPX' passa do tamanho aceito (2 caracteres)";
        QTest::newRow("a text blob takes any size") << "NOTA" << QString(40000, 'X') << "";
        QTest::newRow("a text blob, Cyrillic") << "NOTA" << QString::fromUtf8("Ж") << fora.arg(QString::fromUtf8("Ж"));
        QTest::newRow("lower case names") << "nome" << QString(11, 'X') << longo.arg(QString(11, 'X'));
    }
    void texto()
    {
        QFETCH(QString, coluna);
        QFETCH(QString, texto);
        QFETCH(QString, recusa);
        QString erro;
        QCOMPARE(TextoCabe(m_c, "Nome", texto, "doc", coluna, &erro), recusa.isEmpty());
        QCOMPARE(erro, recusa);
        // The database agrees: it stores what was taken whole, and refuses
        // what was not.
        const bool gravou = m_c.Execute(QString("INSERT INTO DOC (ID, %1) VALUES (1, ?)").arg(coluna), {texto});
        QCOMPARE(gravou, recusa.isEmpty());
        if (gravou) {
            // A CHAR column comes back padded with blanks to its size; width 0 leaves other texts
            // as they are.
            QCOMPARE(lojaTexto(coluna), texto.leftJustified(coluna.toUpper() == "SIGLA" ? 2 : 0));
            // Every row inserts ID 1, so a document left behind would make the next insert fail on
            // the primary key.
            QVERIFY(m_c.ExecuteDirect("DELETE FROM DOC"));
        }
    }

    // A column that is no text is left to the database; a column added
    // after the table was read is read with it.
    void outrasColunas()
    {
        QString erro;
        QVERIFY(TextoCabe(m_c, "Numero", "ABC", "DOC", "NUMERO", &erro));
        QVERIFY(TextoCabe(m_c, "Nada", QString(100, 'X'), "DOC", "NAO_HA", &erro));
        QVERIFY(TextoCabe(m_c, "Nada", QString(100, 'X'), "NAO_HA", "NOME", &erro));
        // One look covers the three calls above, as none may write a message.
        QVERIFY(erro.isEmpty());
        QVERIFY(m_c.ExecuteDirect("ALTER TABLE DOC ADD OBS VARCHAR(3)"));
        // DOC was already read above; with stale columns OBS would pass as unknown, like NAO_HA.
        QVERIFY(!TextoCabe(m_c, "Obs", "ABCD", "DOC", "OBS", &erro));
        QCOMPARE(erro, QString("Obs: 'ABCD' passa do tamanho aceito (3 caracteres)"));
        ColunaTexto c;
        QVERIFY(LeColunaTexto(m_c, "DOC", "OBS", &c));
        QVERIFY(c.existe);
        QCOMPARE(c.tamanho, 3);
        QVERIFY(c.win1252);
    }

private:
    // Reads the first row without a filter, so DOC must hold only the row just written. A failed
    // read gives "?", which can't be mistaken for an empty text.
    QString lojaTexto(const QString &coluna)
    {
        QSqlQuery q(m_c.sql());
        if (!q.exec(QString("SELECT %1 FROM DOC").arg(coluna)) || !q.next())
            return "?";
        return q.value(0).toString();
    }
};

MARVETTA_REGISTER_TEST(TestTextoColuna)

#include "tst_textocoluna.moc"
