#pragma once
#include "platform/db/VigiaResposta.h"

#include <optional>
#include <QHash>
#include <QMetaType>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <QVector>
#include <QSet>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

namespace db {

class ComandoPreparado;
class Gravacao;
class LeituraPreparada;
class TransacaoDeLeitura;

// Where an explicit transaction runs. Both start as Qt's driver starts one
// (snapshot, wait, read-write).
//  - Driver: on Qt's driver, which prepares every statement anew and cannot
//    keep one prepared from one transaction to the next.
//  - Cliente: on the Firebird client library. Every statement of the
//    connection inside it (Execute, ExecuteDirect, a dataset opened, a
//    generator value) is prepared once per connection, kept by its text, and
//    run with its values bound; rows of many writes go together as EXECUTE
//    BLOCKs (db::EnviaEmLote). A read of a BLOB or ARRAY column is refused
//    there rather than run outside the transaction.
enum class ModoTransacao { Driver, Cliente };

// Where a connection text points.
struct Target {
    QString host;     // empty: embedded engine on a local file
    int port = -1;    // -1: Firebird's default
    QString filePath; // path on this machine (embedded) or on the server
};

// One Firebird database. The connection text is the shop's: a bare Windows
// path ("C:\Kestrum\Tamsa\X.FDB") opens the mapped local file with the
// embedded engine; "host:path" or "host/port:path" goes through the Firebird
// server on that host, the path mapped onto the server's data root
// ($MARVETTA_SERVER_ROOT, default /var/lib/marvetta).
//
// Every statement commits at once. StartTransaction opens one explicit
// transaction for writes that must land all together; until Commit or
// Rollback every statement of this connection runs inside it.
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    static Target resolve(const QString &connectionText);
    static QString serverRoot();

    void setDatabase(const QString &connectionText) { m_text = connectionText; }
    const QString &database() const { return m_text; }
    void setUser(const QString &user) { m_user = user; }
    void setPassword(const QString &password) { m_password = password; }

    bool Connect();
    void Disconnect();
    bool Connected() const;
    const QString &LastError() const { return m_lastError; }

    // True for the client library's answer when the link to the server is
    // gone (the server stopped or restarted, the network dropped): "Error
    // reading/writing data to the connection", "connection shutdown",
    // "connection lost", "Unable to complete network request".
    static bool ConexaoPerdida(const QString &erro);
    // A connection found lost is reopened at its next statement outside a
    // transaction; a statement that met the loss outside a transaction, before
    // anything of it was committed, runs once more on the reopened link. A
    // transaction that met it fails with the error (its work is gone with the
    // link) and the next StartTransaction begins on a reopened connection.
    bool Perdida() const { return m_perdida; }
    // How long a call to the server waits for its answer (VigiaResposta):
    // kLimiteResposta unless set otherwise.
    std::chrono::milliseconds LimiteResposta() const { return m_limiteResposta; }
    void setLimiteResposta(std::chrono::milliseconds limite) { m_limiteResposta = limite; }
    // Whether the last call watched went past that limit (cancelled, or its
    // link dropped): its error begins with MsgSemResposta.
    bool SemResposta() const { return m_semResposta; }
    // The write whose tries the runner's writes on this connection are, while
    // an EscopoGravacao says so (null: none).
    Gravacao *GravacaoEmCurso() const { return m_gravacao; }
    void setGravacaoEmCurso(Gravacao *g) { m_gravacao = g; }
    // Whether the transaction runner marks this connection's writes (found
    // once per connection; empty until then).
    const std::optional<bool> &MarcasDeGravacao() const { return m_marcas; }
    void setMarcasDeGravacao(bool usa) { m_marcas = usa; }
    // Before a statement: reopens a connection known to be lost when no
    // transaction is open. False with LastError when that fails.
    bool Pronta();
    // After a statement failed with `erro`: notes a lost link and, outside a
    // transaction, reopens it. True when the caller may run the statement
    // once more (the link was lost and is open again).
    bool ReabreAposFalha(const QString &erro);

    bool StartTransaction(ModoTransacao modo = ModoTransacao::Driver);
    bool Commit();
    bool Rollback();
    bool InTransaction() const { return m_inTransaction; }
    // Inside a transaction on the client library.
    bool TransacaoNoCliente() const;

    // Inside a transaction on the client library: the statement prepared
    // once on this connection, kept by its text (null with LastError when
    // the database refuses it).
    ComandoPreparado *comandoNoCliente(const QString &sql);
    // The same for a statement kept by a key of the caller's: its text is
    // made by `texto` only the first time the key is met.
    ComandoPreparado *comandoNoCliente(const QString &chave, const std::function<QString()> &texto);
    // Runs it in that transaction, counted as a statement sent; false with
    // LastError (a lost link noted as such).
    bool ExecutaNoCliente(ComandoPreparado &comando, const QVariantList &valores,
                          QVector<QVector<QVariant>> *linhas = nullptr, int *afetadas = nullptr);

    // Runs one statement that returns no rows.
    bool ExecuteDirect(const QString &sql, int *rowsAffected = nullptr);
    // The same with values bound to its '?' marks.
    bool Execute(const QString &sql, const QVariantList &binds, int *rowsAffected = nullptr);
    // Statements sent to the database through this connection since it was
    // made, each counted where it is sent: each Execute and ExecuteDirect
    // (Query::ExecSQL and rows posted go through them), each dataset opened,
    // each generator value drawn; a run again after a lost link counts again.
    // Starting, committing and undoing a transaction count nothing. With
    // MARVETTA_LOG_SQL set each one is also written to the debug output.
    qint64 Comandos() const { return m_comandos; }
    // `valores`: the values bound to the statement's '?' marks.
    void contaComando(const QString &sql, const QVariantList &valores = {});
    // Told of each statement as it is counted, with its text and the values
    // bound to it, while set (an empty function: nobody): what a path sends
    // to the database, as sent, for the benchmarks that replay it.
    using OuvinteComandos = std::function<void(const QString &sql, const QVariantList &valores)>;
    void setOuvinteComandos(OuvinteComandos ouvinte) { m_ouvinte = std::move(ouvinte); }
    // The statement as the SQL log writes it. One that touches a password
    // (it names a column whose name holds SENHA or PASSW, or a table of
    // `tabelasComSenha`, the tables that have such a column; or, with those
    // not known (null), it inserts by position) shows every literal as
    // '***' (numbers as ***, comments as /***/), whatever its shape: "senha
    // = 'x'", 'a' || 'b', "insert into KESTRUM values (...)". Values bound
    // to '?' marks are never written to the log.
    static QString TextoParaRegistro(const QString &sql, const QSet<QString> *tabelasComSenha = nullptr);

    // Next value of a generator, read through the one-row GERAID table.
    // -1 and LastError on failure.
    qint64 GeneratorValue(const QString &generator, int increment = 1);

    // The handle statements run on.
    QSqlDatabase sql() const;

    // A read with values bound to its marks, prepared once on this
    // connection and kept by its text (LeituraPreparada): null inside an
    // explicit transaction (the read must join it), for a read it cannot
    // run, or when turned off; the caller then reads the usual way.
    LeituraPreparada *leituraPreparada(const QString &select);
    // The transaction those reads run in (there while one is prepared).
    TransacaoDeLeitura &transacaoDeLeitura() { return *m_transacaoLeitura; }
    void setLeiturasPreparadas(bool ligadas);
    void setLastError(const QString &e) { m_lastError = e; }

    // The columns (names and types) a SELECT returns, remembered by the
    // statement's shape: its text with the quoted texts and the numbers in it
    // blanked, so "... where codigo = '000123'" and "... = '000124'" share
    // one entry. The QIBASE driver looks every scaled NUMERIC column up in
    // the system tables each time a result describes itself (about 5 ms for
    // "select * from produtos"); the shape of a statement changes only with
    // the schema, and DDL run through this connection forgets them all.
    struct Coluna {
        QString nome;
        QMetaType::Type tipo;
    };
    const QVector<Coluna> *colunasLembradas(const QString &select) const;
    // A read inside a transaction on the client library: its columns and
    // every row, counted as a statement sent.
    bool LeNoCliente(const QString &sql, const QVariantList &valores, QVector<Coluna> *colunas,
                     QVector<QVector<QVariant>> *linhas);
    void lembraColunas(const QString &select, const QVector<Coluna> &colunas);
    static QString formaDoComando(const QString &sql);

    // Sets FIREBIRD_LOCK and FIREBIRD_TMP under the data root (unless the
    // environment already has them) so the embedded engine works for any
    // user. Must run before the first connection of the process.
    static void prepareEmbeddedEnvironment();

private:
    friend class VigiaResposta;
    QString m_name;
    QString m_text;
    QString m_user = QStringLiteral("SYSDBA");
    QString m_password = QStringLiteral("brinquedo");
    QString m_lastError;
    bool m_inTransaction = false;
    bool m_perdida = false;
    std::optional<bool> m_marcas;
    Gravacao *m_gravacao = nullptr;
    qint64 m_comandos = 0;
    bool m_registraSql = false; // MARVETTA_LOG_SQL, read when the connection is made
    // With the log on: the tables with a password column, read on connecting
    // and again after DDL (empty optional: not known).
    std::optional<QSet<QString>> m_tabelasComSenha;
    bool m_releTabelasComSenha = false;
    void leTabelasComSenha();
    // The client library's handle of the attachment, on a server (0: none,
    // or a local file): what the watcher of the calls cancels.
    std::uintptr_t m_alcaServidor = 0;
    int m_vigias = 0; // watched calls under way (nested ones count too)
    std::chrono::milliseconds m_limiteResposta = kLimiteResposta;
    bool m_semResposta = false;
    OuvinteComandos m_ouvinte;
    bool reabre();
    bool executaUmaVez(const QString &sql, const QVariantList &binds, int *rowsAffected, bool *noCommit);
    qint64 geradorUmaVez(const QString &generator, int increment);
    QHash<QString, QVector<Coluna>> m_colunas;
    std::unordered_map<QString, std::unique_ptr<LeituraPreparada>> m_preparadas;
    QSet<QString> m_naoPreparaveis;
    QByteArray m_basePreparadas; // the client handle they were prepared on
    std::unique_ptr<TransacaoDeLeitura> m_transacaoLeitura; // the one they run in
    bool m_leiturasPreparadas = true;
    void esqueceLeituras();
    // The transaction on the client library and the statements prepared for it.
    struct NoCliente;
    std::unique_ptr<NoCliente> m_cliente;
    bool iniciaNoCliente();
    void esqueceComandosNoCliente();
};

} // namespace db
