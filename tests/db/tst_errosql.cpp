/*
 * Checks TraduzErro() and TextoParaUsuario() twice, first on a table of fixed messages that needs
 * no database, then on refusals provoked in an embedded one. In the table each row holds the raw
 * message, the text expected and the detail expected, and traduz() runs once per row. doMotor()
 * feeds LastError() to the same translation, which ties the wording in the table to what the
 * engine really says. Both compare with the constants at the top of the class.
 */
#include "platform/db/Connection.h"
#include "platform/db/ErroSql.h"
#include "platform/db/Transacao.h"
#include "tests/support/TestSupport.h"


using namespace db;

// The engine's refusals as the user reads them: put in Portuguese with the
// caller's words kept before them and the engine's text as the detail; texts
// the table does not know (the shop's own messages, a trigger's exception, a
// file that is no database) unchanged. Then the same for what a real
// database answers.
class TestErroSql : public QObject {
    Q_OBJECT

    static inline const QString kConflito = QStringLiteral(
        "Outro terminal gravou os mesmos dados ao mesmo tempo. Nada foi gravado; tente de novo.");
    // Written out here and compared whole, so a change of wording in the translation fails the
    // test until it is repeated here.
    static inline const QString kEspera = QStringLiteral(
        "Os dados estão em uso por outro terminal e a espera acabou. Nada foi gravado; tente de novo.");
    static inline const QString kCaractere = QStringLiteral(
        "O texto tem um caractere que o banco de dados não aceita (um emoji ou um símbolo fora do alfabeto da "
        "loja). Nada foi gravado; corrija o texto.");
    // Unlike its neighbours, this sentence does not say that nothing was saved: it reports only
    // the lost link.
    static inline const QString kLigacao = QStringLiteral(
        "A ligação com o servidor do banco de dados caiu. Verifique a rede e o servidor e tente de novo.");
    static inline const QString kTamanho =
        QStringLiteral("Um valor é grande demais para o seu campo no banco de dados. Nada foi gravado.");
    static inline const QString kChave = QStringLiteral("Já existe um registro com esta mesma chave. Nada foi gravado.");

private slots:
    // Qt Test calls this before traduz(). The values of a row must follow the order of the columns
    // added here.
    void traduz_data()
    {
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("detalhe");
        // No caller's words come first, so the detail is the whole message, line breaks included.
        const QString conflito = "deadlock\nupdate conflicts with concurrent update\nconcurrent transaction number is 12";
        QTest::newRow("conflito") << conflito << kConflito << conflito;
        // The same refusal without line breaks: recognising it cannot depend on how the lines are
        // split.
        QTest::newRow("conflito numa linha") << "deadlock update conflicts with concurrent update" << kConflito
                                             << "deadlock update conflicts with concurrent update";
        // "deadlock" also stands in the conflict rows, so that word alone cannot choose the
        // sentence; here the lock time-out decides.
        QTest::newRow("espera esgotada") << "lock time-out on wait transaction\ndeadlock" << kEspera
                                         << "lock time-out on wait transaction\ndeadlock";
        // The telling line comes last. The lines before it are the engine's too, so they belong to
        // the detail and must not be kept as the caller's words.
        const QString caractere = "Dynamic SQL Error\nSQL error code = -303\narithmetic exception, numeric overflow, "
                                  "or string truncation\nCannot transliterate character between character sets";
        QTest::newRow("linhas do motor antes") << caractere << kCaractere << caractere;
        // Shares the "arithmetic exception" line with the row above, so only what follows it tells
        // a long text from a refused character.
        const QString tamanho = "arithmetic exception, numeric overflow, or string truncation\nstring right "
                                "truncation\nexpected length 10, actual 40000";
        QTest::newRow("texto longo demais") << tamanho << kTamanho << tamanho;
        QTest::newRow("caractere") << "Cannot transliterate character between character sets" << kCaractere
                                   << "Cannot transliterate character between character sets";
        // The cut falls after the colon and its space: "Falhou: " stays in the text, and the
        // detail starts at "Error reading".
        QTest::newRow("palavras de quem chama, dois pontos") << "Falhou: Error reading data from the connection."
                                                             << "Falhou: " + kLigacao
                                                             << "Error reading data from the connection.";
        // The path has colons of its own, which must not be taken for the end of the caller's
        // words. Two engine lines become one sentence, while the detail keeps both.
        QTest::newRow("palavras de quem chama, linhas")
            << "Não foi possível abrir o banco de dados.\n127.0.0.1:C:\\K\\B.FDB\nUnable to complete network request "
               "to host \"127.0.0.1\".\nFailed to establish a connection."
            << "Não foi possível abrir o banco de dados.\n127.0.0.1:C:\\K\\B.FDB\n" + kLigacao
            << "Unable to complete network request to host \"127.0.0.1\".\nFailed to establish a connection.";
        QTest::newRow("servidor parado") << "connection shutdown" << kLigacao << "connection shutdown";
        QTest::newRow("ligação recusada") << "connection rejected by remote interface" << kLigacao
                                          << "connection rejected by remote interface";
        // A call past the connection's limit: cancelled by the server, or its
        // link dropped here.
        const QString semResposta = MsgSemResposta(std::chrono::seconds(15));
        // The first line comes from MsgSemResposta() and passes through untouched; only the
        // engine's line under it is replaced.
        QTest::newRow("cancelada por falta de resposta")
            << semResposta + "\noperation was cancelled"
            << semResposta + "\nA operação foi cancelada no servidor. Nada foi gravado; tente de novo."
            << "operation was cancelled";
        QTest::newRow("ligação desfeita por falta de resposta")
            << semResposta + "\nError reading data from the connection." << semResposta + "\n" + kLigacao
            << "Error reading data from the connection.";
        // The names of the constraint and the table and the key value appear in the detail only.
        QTest::newRow("chave repetida")
            << "violation of PRIMARY or UNIQUE KEY constraint \"PK_DOC\" on table \"DOC\"\nProblematic key value is "
               "(\"ID\" = 1)"
            << kChave
            << "violation of PRIMARY or UNIQUE KEY constraint \"PK_DOC\" on table \"DOC\"\nProblematic key value is "
               "(\"ID\" = 1)";
        // Left as they are.
        for (const QString &m : {QString("|          Titulo ja Baixado             |"),
                                 QString("exception 1\nSEM_FICHA\nficha recusada\nAt trigger 'PAGFIC_RECUSA' line: 1, col: 51"),
                                 QString("Não foi possível abrir o banco de dados.\nC:\\K\\B.FDB\nfile /x/b.fdb is not "
                                         "a valid database"),
                                 kMsgNaoGravado, kMsgDesfechoIncerto + "\n" + MsgSemResposta(std::chrono::seconds(15)),
                                 kMsgJaGravado, QString()})
            QTest::newRow(qPrintable("sem recusa conhecida: " + m.left(20))) << m << m << QString();
    }
    void traduz()
    {
        // QFETCH finds a column by the variable's name and type, so both must match the addColumn
        // calls.
        QFETCH(QString, mensagem);
        QFETCH(QString, texto);
        QFETCH(QString, detalhe);
        const MensagemDeErro m = TraduzErro(mensagem);
        QCOMPARE(m.texto, texto);
        QCOMPARE(m.detalhe, detalhe);
        // The short form must give the same text as the full translation.
        QCOMPARE(TextoParaUsuario(mensagem), texto);
    }

    // What an embedded database answers: a character outside its set, a
    // text longer than its column, a key already there.
    void doMotor()
    {
        // Declared before the connection, so it is destroyed after it.
        testsupport::TempRoot root;
        // This path under the root and the Windows path given to setDatabase() must lead to the
        // same file. An empty string means the database was created.
        QCOMPARE(testsupport::createEmptyDatabase(root.file("c/kestrum/tamsa/erros.fdb")), QString());
        Connection c;
        c.setDatabase("C:\\Kestrum\\Tamsa\\ERROS.FDB");
        QVERIFY2(c.Connect(), qPrintable(c.LastError()));
        // The refusals below rest on this table: the primary key, the limit of 10 characters and
        // the WIN1252 set.
        QVERIFY(c.ExecuteDirect("CREATE TABLE DOC (ID INTEGER NOT NULL PRIMARY KEY, "
                                "NOME VARCHAR(10) CHARACTER SET WIN1252)"));
        // Accents and the euro sign exist in WIN1252, so this must be accepted. It also takes key
        // 1 for the duplicate below.
        QVERIFY(c.Execute("INSERT INTO DOC VALUES (1, ?)", {QString("AÇÃO €")}));

        // A failed check inside the lambda returns from the lambda only, so the remaining refusals
        // are still tried.
        const auto recusa = [&](Connection &x, const QString &sql, const QVariantList &valores, const QString &texto) {
            QVERIFY(!x.Execute(sql, valores));
            const MensagemDeErro m = TraduzErro(x.LastError());
            QVERIFY2(m.texto == texto, qPrintable(x.LastError() + "\n->\n" + m.texto));
            // With no caller's words in front, the detail is the whole error less its outer white
            // space.
            QCOMPARE(m.detalhe, x.LastError().trimmed());
        };
        // Short enough for the column and with a free key, so only the character can be refused.
        recusa(c, "INSERT INTO DOC VALUES (2, ?)", {QString::fromUtf8("CAFÉ \xF0\x9F\x98\x80")}, kCaractere);
        // Key 2 is still free because the insert before was refused; 40000 letters against 10
        // leave the length as the cause.
        recusa(c, "INSERT INTO DOC VALUES (2, ?)", {QString(40000, 'A')}, kTamanho);
        // "X" fits the column and its set, so the repeated key is the only cause left.
        recusa(c, "INSERT INTO DOC VALUES (1, ?)", {QString("X")}, kChave);
    }
};

MARVETTA_REGISTER_TEST(TestErroSql)

#include "tst_errosql.moc"
