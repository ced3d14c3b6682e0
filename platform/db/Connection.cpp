/*
 * Keeps one Firebird connection and runs statements, transactions and generator draws on it,
 * reopening a link that died. Work takes one of two paths: Qt's QIBASE driver, or the client
 * library used directly on the driver's own attachment while a transaction begun in Cliente mode
 * is open. Execute, StartTransaction and GeneratorValue first pass through Pronta, try once, and
 * repeat at most once after ReabreAposFalha. m_perdida marks a dead link, which is not reopened by
 * these while a transaction is open. Statements prepared on the driver's handle have to be
 * released before the driver closes it.
 */
#include "platform/db/Connection.h"

#include "platform/db/ClienteFb.h"
#include "platform/db/ComandoPreparado.h"
#include "platform/db/ErroSql.h"
#include "platform/db/LeituraPreparada.h"

#include "platform/files/Paths.h"

#include <QAtomicInt>
#include <QDir>
#include <QRegularExpression>
#include <QSqlError>
#include <QDebug>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QVariant>

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace db {

namespace {
// Makes each Connection's name in Qt's registry different: marvetta-0, marvetta-1 and so on. Only
// uniqueness matters, so the relaxed increment is enough.
QAtomicInt g_counter;

// How long a server has to take a TCP link before a reopening gives up: the
// client library itself would wait for its ConnectionTimeout (three minutes
// by default) on a network that drops the packets.
constexpr int kEsperaLigacaoMs = 3000;

// Whether the server's port takes a TCP link within `ms`.
bool atendeLigacao(const QString &host, int porta, int ms)
{
    addrinfo dica{};
    // Asks for IPv4 and IPv6 addresses alike.
    dica.ai_family = AF_UNSPEC;
    dica.ai_socktype = SOCK_STREAM;
    addrinfo *enderecos = nullptr;
    // Without a port of its own the target is tried on 3050, Firebird's usual one.
    const QByteArray servico = QByteArray::number(porta > 0 ? porta : 3050);
    if (getaddrinfo(host.toUtf8().constData(), servico.constData(), &dica, &enderecos) != 0)
        return true; // a name not found is the client library's to tell
    bool atende = false;
    // The wait applies to each address in turn: a name with two addresses that both stay silent
    // takes 2 x 3000 ms before the answer is no.
    for (addrinfo *a = enderecos; a && !atende; a = a->ai_next) {
        // Non-blocking, so that connect returns at once with EINPROGRESS and poll, not the
        // system's own long timeout, limits the wait.
        const int s = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (s < 0)
            continue;
        if (::connect(s, a->ai_addr, a->ai_addrlen) == 0) {
            atende = true;
        } else if (errno == EINPROGRESS) {
            pollfd p{s, POLLOUT, 0};
            int erro = 0;
            socklen_t tamanho = sizeof(erro);
            // A socket becomes writable when the attempt ends, refused or not, so SO_ERROR has to
            // be read to tell them apart. A poll that times out or is interrupted counts as no
            // answer.
            atende = ::poll(&p, 1, ms) == 1 && ::getsockopt(s, SOL_SOCKET, SO_ERROR, &erro, &tamanho) == 0
                     && erro == 0;
        }
        ::close(s);
    }
    freeaddrinfo(enderecos);
    return atende;
}

// Statements kept for the transactions on the client library: past this
// many (a program that runs statements with their values written in), the
// next transaction starts the list again.
constexpr size_t kComandosNoCliente = 300;

} // namespace

// What a transaction on the client library needs. `base` is a copy of the driver's handle: the
// driver opened the attachment and closes it, so nothing here detaches.
struct Connection::NoCliente {
    isc_db_handle base = 0;
    QByteArray qual; // the attachment the statements were prepared on
    isc_tr_handle transacao = 0;
    std::unordered_map<QString, std::unique_ptr<ComandoPreparado>> comandos;

    // Statements are dropped first and a transaction still open is then undone. Both are calls on
    // the attachment, which is why Disconnect destroys this before it closes the database.
    ~NoCliente()
    {
        comandos.clear();
        if (transacao) {
            ISC_STATUS_ARRAY s;
            isc_rollback_transaction(s, &transacao);
        }
    }
};

// For the log only the variable's presence counts, not its value: set to 0, it still turns the log
// on.
Connection::Connection()
    : m_name(QStringLiteral("marvetta-%1").arg(g_counter.fetchAndAddRelaxed(1))),
      m_registraSql(qEnvironmentVariableIsSet("MARVETTA_LOG_SQL"))
{
}

// The database must be closed, and every QSqlDatabase copy of it gone, before its name is removed;
// the copy used by Disconnect ends when that call returns.
Connection::~Connection()
{
    Disconnect();
    QSqlDatabase::removeDatabase(m_name);
}

QString Connection::serverRoot()
{
    QString root = qEnvironmentVariable("MARVETTA_SERVER_ROOT");
    if (root.isEmpty())
        root = QStringLiteral("/var/lib/marvetta");
    // Turns "/srv/data//" into "/srv/data", while "/" alone stays as it is.
    while (root.size() > 1 && root.endsWith(QLatin1Char('/')))
        root.chop(1);
    return root;
}

// Splits a connection text into host, port and file. "srv/3051:/dados/a.fdb" gives host srv, port
// 3051 and the path mapped under serverRoot(); a text naming no host gives only a file path and
// leaves the host empty, which the other methods take as local.
Target Connection::resolve(const QString &connectionText)
{
    const QString text = connectionText.trimmed();
    Target t;
    // "C:\..." is a local path: a single letter before the colon is a drive.
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    const int colon = text.indexOf(QLatin1Char(':'));
    // A text without a colon gives -1 and one that begins with a colon gives 0: neither has a host
    // in front.
    if (colon <= 0 || drive.match(text).hasMatch() || text.startsWith(QLatin1Char('/'))) {
        t.filePath = files::mapPath(text);
        return t;
    }
    QString host = text.left(colon).trimmed();
    const QString path = text.mid(colon + 1);
    const int slash = host.indexOf(QLatin1Char('/'));
    if (slash > 0) {
        bool ok = false;
        const int port = host.mid(slash + 1).toInt(&ok);
        // When what follows the slash is not a number, it is dropped from the host and the port
        // keeps its default.
        if (ok)
            t.port = port;
        host = host.left(slash);
    }
    t.host = host;
    t.filePath = files::mapPathOnto(serverRoot(), path);
    return t;
}

// Gives the embedded engine writable lock and temporary directories under the data root. It works
// once a process, not once a connection, and runs before the driver is looked for, so that the
// variables are in place by the time the client library starts. A variable already set is left
// alone.
void Connection::prepareEmbeddedEnvironment()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    const QString base = files::dataRoot() + QStringLiteral("/.firebird");
    if (!qEnvironmentVariableIsSet("FIREBIRD_LOCK")) {
        QDir().mkpath(base + QStringLiteral("/lock"));
        qputenv("FIREBIRD_LOCK", (base + QStringLiteral("/lock")).toUtf8());
    }
    if (!qEnvironmentVariableIsSet("FIREBIRD_TMP")) {
        QDir().mkpath(base + QStringLiteral("/tmp"));
        qputenv("FIREBIRD_TMP", (base + QStringLiteral("/tmp")).toUtf8());
    }
}

bool Connection::Connect()
{
    m_lastError.clear();
    if (Connected())
        return true;
    prepareEmbeddedEnvironment();
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QIBASE"))) {
        m_lastError = QStringLiteral("O driver do Firebird (QIBASE) não está instalado.");
        return false;
    }
    const Target t = resolve(m_text);
    // Disconnect closes the database but keeps its name registered, so a later Connect finds it
    // here and only sets it up again. The `false` keeps the lookup from opening it with the old
    // settings.
    QSqlDatabase db = QSqlDatabase::contains(m_name)
                          ? QSqlDatabase::database(m_name, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), m_name);
    db.setHostName(t.host);
    db.setPort(t.port);
    db.setDatabaseName(t.filePath);
    db.setUserName(m_user);
    db.setPassword(m_password);
    // Texts travel as UTF-8 on this connection, whatever character set a column is stored in.
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    if (!db.open()) {
        m_lastError = TextoDoErro(db.lastError());
        if (m_lastError.isEmpty())
            m_lastError = QStringLiteral("Não foi possível abrir o banco de dados %1").arg(m_text);
        return false;
    }
    // Done before any statement is logged, so that the first one already has the list.
    if (m_registraSql)
        leTabelasComSenha();
    // Stays 0 for a local file; only a target with a host has its handle copied.
    m_alcaServidor = 0;
    const QVariant alca = db.driver() ? db.driver()->handle() : QVariant();
    if (!t.host.isEmpty() && LeituraPreparada::AlcaDoCliente(alca))
        std::memcpy(&m_alcaServidor, alca.constData(), sizeof(isc_db_handle));
    return true;
}

// Releases all that was prepared outside and inside client transactions. Emptying m_basePreparadas
// makes the next leituraPreparada treat the attachment as a new one.
void Connection::esqueceLeituras()
{
    m_transacaoLeitura.reset();
    m_preparadas.clear();
    m_naoPreparaveis.clear();
    m_basePreparadas.clear();
    esqueceComandosNoCliente();
}

// Pointers obtained from comandoNoCliente are dead after this and have to be asked for again.
void Connection::esqueceComandosNoCliente()
{
    // A transaction open on the client library stays: only its statements go.
    if (m_cliente)
        m_cliente->comandos.clear();
}

// The handle is nonzero only from a successful start until Commit, Rollback or Disconnect, so it
// alone tells which of the two paths a statement takes.
bool Connection::TransacaoNoCliente() const
{
    return m_cliente && m_cliente->transacao;
}

bool Connection::iniciaNoCliente()
{
    QSqlDatabase db = sql();
    const QVariant alca = db.isOpen() && db.driver() && db.driverName() == QLatin1String("QIBASE")
                              ? db.driver()->handle()
                              : QVariant();
    if (!LeituraPreparada::AlcaDoCliente(alca)) {
        m_lastError = QStringLiteral("O banco de dados não está conectado.");
        return false;
    }
    // The raw bytes of the handle serve as the attachment's identity: different bytes mean that
    // the statements kept belong to another one.
    const QByteArray qual(static_cast<const char *>(alca.constData()), alca.metaType().sizeOf());
    if (!m_cliente || m_cliente->qual != qual) {
        // Another attachment (the link was reopened): its statements are gone.
        m_cliente = std::make_unique<NoCliente>();
        m_cliente->base = *static_cast<const isc_db_handle *>(alca.constData());
        m_cliente->qual = qual;
    }
    // Trimmed only here, between transactions, so that reaching the limit midway does not
    // invalidate statements the open transaction is using.
    if (m_cliente->comandos.size() > kComandosNoCliente)
        m_cliente->comandos.clear();
    ISC_STATUS_ARRAY s;
    VigiaResposta vigia(*this);
    // No parameter block: the server's default, as Qt's driver starts its own.
    if (isc_start_transaction(s, &m_cliente->transacao, 1, &m_cliente->base, 0, nullptr), fb::Falhou(s)) {
        // A failed start must leave the handle at 0, or TransacaoNoCliente would report a
        // transaction that does not exist.
        m_cliente->transacao = 0;
        m_lastError = fb::TextoDoStatus(s);
        return false;
    }
    return true;
}

// The statement's text is its own key.
ComandoPreparado *Connection::comandoNoCliente(const QString &sql)
{
    return comandoNoCliente(sql, [&sql] { return sql; });
}

// Finds the statement kept under `chave`, or prepares it in the open transaction. `texto` is
// called only when the key is not there yet, so a caller with a short key is spared building the
// text each time. The same key must therefore stand for the same text.
ComandoPreparado *Connection::comandoNoCliente(const QString &chave, const std::function<QString()> &texto)
{
    if (!TransacaoNoCliente()) {
        m_lastError = QStringLiteral("Não há transação aberta no cliente do banco de dados.");
        return nullptr;
    }
    auto it = m_cliente->comandos.find(chave);
    if (it != m_cliente->comandos.end())
        return it->second.get();
    VigiaResposta vigia(*this);
    std::unique_ptr<ComandoPreparado> c =
        ComandoPreparado::Prepara(&m_cliente->base, &m_cliente->transacao, texto(), &m_lastError);
    if (!c) {
        // Noted for later: with a transaction open the link is not reopened here, and Pronta does
        // it once the transaction has ended.
        if (ConexaoPerdida(m_lastError))
            m_perdida = true;
        return nullptr;
    }
    // The map owns the statement through a pointer, so the address returned stays good while the
    // map grows.
    return m_cliente->comandos.emplace(chave, std::move(c)).first->second.get();
}

bool Connection::ExecutaNoCliente(ComandoPreparado &comando, const QVariantList &valores,
                                  QVector<QVector<QVariant>> *linhas, int *afetadas)
{
    // Counted before anything can fail, so a refused run is counted and heard as well.
    contaComando(comando.Texto(), valores);
    if (!TransacaoNoCliente()) {
        m_lastError = QStringLiteral("Não há transação aberta no cliente do banco de dados.");
        return false;
    }
    VigiaResposta vigia(*this);
    if (comando.Executa(&m_cliente->transacao, valores, linhas, afetadas, &m_lastError))
        return true;
    if (ConexaoPerdida(m_lastError))
        m_perdida = true;
    return false;
}

bool Connection::LeNoCliente(const QString &sql, const QVariantList &valores, QVector<Coluna> *colunas,
                             QVector<QVector<QVariant>> *linhas)
{
    ComandoPreparado *c = comandoNoCliente(sql);
    if (!c) {
        // ExecutaNoCliente does the counting, and a statement that could not be prepared does not
        // reach it; counting here keeps it at one count either way.
        contaComando(sql, valores);
        return false;
    }
    if (!ExecutaNoCliente(*c, valores, linhas))
        return false;
    // The columns are replaced only after the run succeeded; on failure the caller's list is
    // untouched.
    colunas->clear();
    for (const ComandoPreparado::Coluna &coluna : c->Colunas())
        colunas->append({coluna.nome, coluna.tipo});
    return true;
}

void Connection::setLeiturasPreparadas(bool ligadas)
{
    m_leiturasPreparadas = ligadas;
    if (!ligadas)
        esqueceLeituras();
}

// Gives the prepared read for `select`, or null when it has to be read another way. Null is no
// error here and m_lastError is not set. The pointer belongs to m_preparadas and lasts until the
// statements are forgotten.
LeituraPreparada *Connection::leituraPreparada(const QString &select)
{
    // These reads run in a transaction of their own, which would not see what an open transaction
    // has changed but not yet committed.
    if (!m_leiturasPreparadas || m_inTransaction || m_perdida)
        return nullptr;
    QSqlDatabase db = sql();
    if (!db.isOpen() || !db.driver())
        return nullptr;
    QVariant alca = db.driver()->handle();
    if (db.driverName() != QLatin1String("QIBASE") || !LeituraPreparada::AlcaDoCliente(alca))
        return nullptr;
    void *base = alca.data();
    // Another attachment (the link was reopened): its statements are gone.
    const QByteArray qual(static_cast<const char *>(alca.constData()), alca.metaType().sizeOf());
    if (qual != m_basePreparadas) {
        m_transacaoLeitura.reset();
        m_preparadas.clear();
        m_basePreparadas = qual;
    }
    if (!m_transacaoLeitura)
        m_transacaoLeitura = std::make_unique<TransacaoDeLeitura>(base);
    auto it = m_preparadas.find(select);
    if (it != m_preparadas.end())
        return it->second.get();
    if (m_naoPreparaveis.contains(select))
        return nullptr;
    std::unique_ptr<LeituraPreparada> l = LeituraPreparada::Prepara(base, select);
    if (!l) {
        // A refused text is remembered, so that the server is not asked to prepare it again at
        // every read. Data definition or a disconnection clears the memory, since either may
        // change the answer.
        m_naoPreparaveis.insert(select);
        return nullptr;
    }
    return m_preparadas.emplace(select, std::move(l)).first->second.get();
}

void Connection::Disconnect()
{
    // Undoing and detaching are calls to the server too: a silent link
    // would hold them.
    VigiaResposta vigia(*this);
    m_colunas.clear();
    // Has to be asked before m_cliente is reset: afterwards TransacaoNoCliente is false, and a
    // transaction of the client library would be taken for the driver's and rolled back there.
    const bool transacaoDoDriver = m_inTransaction && !TransacaoNoCliente();
    esqueceLeituras();
    // Its transaction undone and its statements freed while the attachment
    // they belong to is still there.
    m_cliente.reset();
    if (!QSqlDatabase::contains(m_name))
        return;
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    if (db.isOpen()) {
        if (transacaoDoDriver)
            db.rollback();
        db.close();
    }
    m_inTransaction = false;
    m_alcaServidor = 0;
}

bool Connection::Connected() const
{
    return QSqlDatabase::contains(m_name) && QSqlDatabase::database(m_name, false).isOpen();
}

// The `false` matters: without it Qt would try to open a closed database just because it was
// looked up.
QSqlDatabase Connection::sql() const
{
    return QSqlDatabase::database(m_name, false);
}

// Tells a dead link from an ordinary failure by the words of the message, in any case. The message
// reabre writes when the host does not answer contains one of these phrases too, so it also reads
// as a lost link.
bool Connection::ConexaoPerdida(const QString &erro)
{
    static const char *const textos[] = {"error reading data from the connection",
                                         "error writing data to the connection", "connection shutdown",
                                         "connection lost", "unable to complete network request",
                                         "connection is not active", "connection rejected by remote interface"};
    for (const char *t : textos)
        if (erro.contains(QLatin1String(t), Qt::CaseInsensitive))
            return true;
    return false;
}

// Closes the dead attachment and opens a new one. m_perdida goes back to false only at the end, so
// after a failure the next Pronta outside a transaction tries again.
bool Connection::reabre()
{
    // The old attachment is dead; closing it only frees the client's handles.
    m_perdida = true;
    Disconnect();
    const Target t = resolve(m_text);
    // A local file has no port to probe and goes straight to Connect.
    if (!t.host.isEmpty() && !atendeLigacao(t.host, t.port, kEsperaLigacaoMs)) {
        m_lastError = QStringLiteral("Unable to complete network request to host \"%1\": no answer in %2 ms.")
                          .arg(t.host)
                          .arg(kEsperaLigacaoMs);
        return false;
    }
    if (!Connect())
        return false;
    m_perdida = false;
    return true;
}

bool Connection::Pronta()
{
    if (m_perdida && !m_inTransaction) {
        // Connect clears m_lastError, so the earlier message is kept in case the reopening fails
        // without one of its own.
        const QString antes = m_lastError;
        if (!reabre()) {
            if (m_lastError.isEmpty())
                m_lastError = antes;
            return false;
        }
    }
    if (!Connected()) {
        m_lastError = QStringLiteral("O banco de dados não está conectado.");
        return false;
    }
    return true;
}

// True means that a new connection is ready and the caller may repeat its statement; false means
// that the failure stands.
bool Connection::ReabreAposFalha(const QString &erro)
{
    if (!ConexaoPerdida(erro))
        return false;
    m_perdida = true;
    // What the transaction had done went with the link: repeating only its last statement would
    // apply part of the work. The caller has to begin the whole of it again.
    if (m_inTransaction)
        return false;
    if (!reabre()) {
        // Keep the statement's own error in front: it says what happened.
        m_lastError = erro + QStringLiteral("\n") + m_lastError;
        return false;
    }
    return true;
}

bool Connection::StartTransaction(ModoTransacao modo)
{
    // Transactions do not nest. A second start joins the open one, whatever its `modo`, and the
    // first Commit or Rollback ends it for both.
    if (m_inTransaction)
        return true;
    if (!Pronta())
        return false;
    // The second turn is reached only after ReabreAposFalha has reopened the link; a failure of
    // any other kind returns at once.
    for (int vez = 0; vez < 2; ++vez) {
        if (modo == ModoTransacao::Cliente) {
            if (iniciaNoCliente()) {
                m_inTransaction = true;
                return true;
            }
        } else {
            QSqlDatabase db = sql();
            VigiaResposta vigia(*this);
            if (db.transaction()) {
                m_inTransaction = true;
                return true;
            }
            m_lastError = TextoDoErro(db.lastError());
        }
        // Nothing has run yet: a link found dead here is reopened and the
        // transaction begun on the new one.
        if (vez > 0 || !ReabreAposFalha(m_lastError))
            return false;
    }
    return false;
}

bool Connection::Commit()
{
    if (!m_inTransaction)
        return true;
    // Cleared whatever happens next: after a failed Commit the work has been rolled back or went
    // with the link, and a Rollback by the caller then does nothing and returns true.
    m_inTransaction = false;
    VigiaResposta vigia(*this);
    if (TransacaoNoCliente()) {
        ISC_STATUS_ARRAY s;
        if (isc_commit_transaction(s, &m_cliente->transacao), !fb::Falhou(s)) {
            m_cliente->transacao = 0;
            return true;
        }
        m_lastError = fb::TextoDoStatus(s);
        if (ConexaoPerdida(m_lastError))
            m_perdida = true;
        // A commit refused leaves the transaction open: undone here, so
        // nothing of it holds rows afterwards.
        if (m_cliente->transacao) {
            ISC_STATUS_ARRAY s2;
            isc_rollback_transaction(s2, &m_cliente->transacao);
        }
        m_cliente->transacao = 0;
        return false;
    }
    QSqlDatabase db = sql();
    if (!db.commit()) {
        m_lastError = TextoDoErro(db.lastError());
        if (ConexaoPerdida(m_lastError))
            m_perdida = true;
        // The driver's side of the same rule: a transaction whose commit failed is not left open.
        db.rollback();
        return false;
    }
    return true;
}

bool Connection::Rollback()
{
    if (!m_inTransaction)
        return true;
    m_inTransaction = false;
    VigiaResposta vigia(*this);
    if (TransacaoNoCliente()) {
        ISC_STATUS_ARRAY s;
        isc_rollback_transaction(s, &m_cliente->transacao);
        // The handle is given up even when the rollback failed. On a lost link the server undoes
        // the transaction by itself.
        m_cliente->transacao = 0;
        if (fb::Falhou(s)) {
            m_lastError = fb::TextoDoStatus(s);
            if (ConexaoPerdida(m_lastError))
                m_perdida = true;
            return false;
        }
        return true;
    }
    QSqlDatabase db = sql();
    if (!db.rollback()) {
        m_lastError = TextoDoErro(db.lastError());
        if (ConexaoPerdida(m_lastError))
            m_perdida = true;
        return false;
    }
    return true;
}

// Reduces a statement to its shape, so that statements differing only in their values share one
// entry in m_colunas. "SELECT A1 FROM T WHERE B = 'it''s' AND C > 12.50 AND D = 7" becomes "select
// a1 from t where b = '?' and c > 0.0 and d = 0"; the 1 of A1 stays because a letter stands before
// it.
QString Connection::formaDoComando(const QString &sql)
{
    QString forma;
    forma.reserve(sql.size());
    const int n = int(sql.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'')) {
            // A quoted text, '' inside it included.
            ++i;
            // Ends with `i` on the closing quote, which the outer loop then steps over. A quote
            // never closed runs to the end of the text.
            while (i < n) {
                if (sql.at(i) == QLatin1Char('\'')) {
                    if (i + 1 < n && sql.at(i + 1) == QLatin1Char('\'')) {
                        i += 2;
                        continue;
                    }
                    break;
                }
                ++i;
            }
            forma += QStringLiteral("'?'");
        } else if (c == QLatin1Char('"')) {
            // A quoted name is kept as written.
            const int fim = sql.indexOf(QLatin1Char('"'), i + 1);
            // A name whose closing quote is missing is copied to the end.
            const int ate = fim < 0 ? n : fim + 1;
            forma += sql.mid(i, ate - i);
            i = ate - 1;
        } else if (c.isDigit() && (i == 0 || !(sql.at(i - 1).isLetterOrNumber() || sql.at(i - 1) == QLatin1Char('_')
                                               || sql.at(i - 1) == QLatin1Char('$')))) {
            // A number; one with decimals stays apart from a whole one (their
            // columns differ in type).
            bool decimal = false;
            while (i + 1 < n && (sql.at(i + 1).isDigit() || sql.at(i + 1) == QLatin1Char('.'))) {
                decimal = decimal || sql.at(i + 1) == QLatin1Char('.');
                ++i;
            }
            forma += decimal ? QStringLiteral("0.0") : QStringLiteral("0");
        } else {
            forma += c.toLower();
        }
    }
    return forma;
}

// The pointer leads into m_colunas and holds only until that list is next changed, by
// lembraColunas, data definition or Disconnect.
const QVector<Connection::Coluna> *Connection::colunasLembradas(const QString &select) const
{
    const auto it = m_colunas.constFind(formaDoComando(select));
    return it == m_colunas.constEnd() ? nullptr : &it.value();
}

void Connection::lembraColunas(const QString &select, const QVector<Coluna> &colunas)
{
    // Shapes are few; a program that builds unusual statements without end
    // starts the list again rather than growing it.
    if (m_colunas.size() >= 2000)
        m_colunas.clear();
    m_colunas.insert(formaDoComando(select), colunas);
}

bool Connection::ExecuteDirect(const QString &sql, int *rowsAffected)
{
    return Execute(sql, {}, rowsAffected);
}

bool Connection::Execute(const QString &sql, const QVariantList &binds, int *rowsAffected)
{
    static const QRegularExpression ddl(QStringLiteral("^\\s*(create|alter|drop|recreate)\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
    // Done before the statement runs and whether or not it succeeds: remembered columns and
    // prepared reads may describe a table that is about to change, and an open read could hold
    // that table.
    if (ddl.match(sql).hasMatch()) {
        m_colunas.clear();
        esqueceLeituras();
        // A table or column made or dropped: the password tables again.
        m_releTabelasComSenha = m_registraSql;
    }
    if (!Pronta())
        return false;
    bool noCommit = false;
    if (executaUmaVez(sql, binds, rowsAffected, &noCommit))
        return true;
    // A statement of its own that met a dead link before its commit left
    // nothing behind: it runs again on the reopened connection. One whose
    // commit got no answer may have landed, and is not repeated.
    if (noCommit || !ReabreAposFalha(m_lastError))
        return false;
    // The last try: whatever it returns goes to the caller.
    return executaUmaVez(sql, binds, rowsAffected, &noCommit);
}

void Connection::leTabelasComSenha()
{
    m_releTabelasComSenha = false;
    // Left unset if the query fails, which differs from an empty set: contaComando passes a null
    // pointer for the first and a list with no tables for the second.
    m_tabelasComSenha.reset();
    // Read apart from the statements counted and logged.
    QSqlQuery q(sql());
    q.setForwardOnly(true);
    // Firebird pads the names in its system tables with blanks, hence the trim; CONTAINING ignores
    // case.
    if (!q.exec(QStringLiteral("select distinct trim(RDB$RELATION_NAME) from RDB$RELATION_FIELDS "
                               "where RDB$FIELD_NAME containing 'SENHA' or RDB$FIELD_NAME containing 'PASSW'")))
        return;
    QSet<QString> tabelas;
    while (q.next())
        tabelas.insert(q.value(0).toString());
    m_tabelasComSenha = tabelas;
}

void Connection::contaComando(const QString &sql, const QVariantList &valores)
{
    ++m_comandos;
    if (m_registraSql) {
        // Put off while a transaction is open and done at the first statement counted after it.
        if (m_releTabelasComSenha && !m_inTransaction)
            leTabelasComSenha();
        const QSet<QString> *tabelas = m_tabelasComSenha ? &*m_tabelasComSenha : nullptr;
        qDebug().noquote() << "SQL" << m_text << ":" << TextoParaRegistro(sql, tabelas).simplified().left(300);
    }
    if (m_ouvinte)
        m_ouvinte(sql, valores);
}

// Runs the statement by one of three routes: in the open client transaction, alone on the client
// library for data definition, or through Qt's driver. On failure `noCommit` tells Execute whether
// it was the commit that failed, and with that whether a repeat could apply the work twice.
bool Connection::executaUmaVez(const QString &sql, const QVariantList &binds, int *rowsAffected, bool *noCommit)
{
    *noCommit = false;
    VigiaResposta vigia(*this);
    if (TransacaoNoCliente()) {
        ComandoPreparado *c = comandoNoCliente(sql);
        if (!c) {
            contaComando(sql, binds);
            return false;
        }
        int afetadas = 0;
        if (!ExecutaNoCliente(*c, binds, nullptr, rowsAffected ? &afetadas : nullptr))
            return false;
        if (rowsAffected) {
            static const QRegularExpression dml(QStringLiteral("^\\s*(insert|update|delete|merge)\\b"),
                                                QRegularExpression::CaseInsensitiveOption);
            *rowsAffected = dml.match(sql).hasMatch() ? afetadas : 0;
        }
        return true;
    }
    contaComando(sql, binds);
    QSqlDatabase db = this->sql();
    // Outside an explicit transaction the statement gets one of its own, so
    // an error that Firebird only reports at commit (deferred work of DDL,
    // a constraint checked late) is not lost.
    const bool own = !m_inTransaction;
    // Data definition, whose work Firebird does at commit, runs on the client
    // library, which undoes a transaction whose commit failed.
    static const QRegularExpression definicao(QStringLiteral("^\\s*(create|alter|drop|recreate)\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
    // Only data definition without bound values and outside a transaction goes this way. If the
    // driver's handle is not one the client library can use, the statement carries on below
    // through the driver.
    if (own && binds.isEmpty() && db.isOpen() && db.driver() && db.driverName() == QLatin1String("QIBASE")
        && definicao.match(sql).hasMatch()) {
        QVariant alca = db.driver()->handle();
        if (LeituraPreparada::AlcaDoCliente(alca)) {
            if (rowsAffected)
                *rowsAffected = 0;
            if (ExecutaSozinho(alca.data(), sql, &m_lastError, noCommit))
                return true;
            // Execute does not call ReabreAposFalha after a failed commit, so the lost link has to
            // be marked here; a first run that failed earlier is marked there.
            if (*noCommit && ConexaoPerdida(m_lastError))
                m_perdida = true;
            return false;
        }
    }
    if (own && !db.transaction()) {
        m_lastError = TextoDoErro(db.lastError());
        return false;
    }
    bool ok = false;
    {
        // The query lives in a block of its own, so that its statement is released before the
        // commit or rollback below.
        QSqlQuery q(db);
        if (binds.isEmpty()) {
            ok = q.exec(sql);
        } else {
            ok = q.prepare(sql);
            for (const QVariant &b : binds)
                q.addBindValue(b);
            ok = ok && q.exec();
        }
        if (!ok)
            m_lastError = TextoDoErro(q.lastError());
        else if (rowsAffected) {
            // Firebird counts rows only for data statements (and warns otherwise).
            static const QRegularExpression dml(QStringLiteral("^\\s*(insert|update|delete|merge)\\b"),
                                                QRegularExpression::CaseInsensitiveOption);
            *rowsAffected = dml.match(sql).hasMatch() ? q.numRowsAffected() : 0;
        }
    }
    // Inside an explicit transaction a failed statement undoes nothing else: the caller decides
    // between Commit and Rollback.
    if (!own)
        return ok;
    if (!ok) {
        db.rollback();
        return false;
    }
    if (!db.commit()) {
        m_lastError = TextoDoErro(db.lastError());
        *noCommit = true;
        if (ConexaoPerdida(m_lastError))
            m_perdida = true;
        db.rollback();
        return false;
    }
    return true;
}

// Moves the generator by `increment` and gives its new value: from 41, an increment of 1 gives 42,
// and 0 reads it without moving it. -1 stands for failure, with the reason in m_lastError.
qint64 Connection::GeneratorValue(const QString &generator, int increment)
{
    if (!Pronta())
        return -1;
    const qint64 v = geradorUmaVez(generator, increment);
    // A value drawn on a link that then died is only a gap in the sequence.
    if (v < 0 && ReabreAposFalha(m_lastError))
        return geradorUmaVez(generator, increment);
    return v;
}

// GEN_ID is evaluated for each row read from GeraID, so that table is meant to hold exactly one:
// with none no value is drawn, and with more the generator can move further than asked.
qint64 Connection::geradorUmaVez(const QString &generator, int increment)
{
    qint64 value = -1;
    VigiaResposta vigia(*this);
    // In a client transaction the draw goes through its prepared statements. Generators stand
    // outside transactions, so a later Rollback does not give the number back.
    if (TransacaoNoCliente()) {
        QVector<Coluna> colunas;
        QVector<QVector<QVariant>> linhas;
        if (!LeNoCliente(QStringLiteral("SELECT GEN_ID(%1,%2) AS teste FROM GeraID").arg(generator).arg(increment), {},
                         &colunas, &linhas))
            return -1;
        if (linhas.isEmpty() || linhas.first().isEmpty()) {
            m_lastError = QStringLiteral("A tabela GERAID está vazia.");
            return -1;
        }
        return linhas.first().first().toLongLong();
    }
    {
        const QString comando = QStringLiteral("SELECT GEN_ID(%1,%2) AS teste FROM GeraID").arg(generator).arg(increment);
        contaComando(comando);
        QSqlQuery q(sql());
        q.setForwardOnly(true);
        if (!q.exec(comando)) {
            m_lastError = TextoDoErro(q.lastError());
            return -1;
        }
        // With no row `value` keeps its -1, which GeneratorValue takes as a failure.
        if (q.next())
            value = q.value(0).toLongLong();
        else
            m_lastError = QStringLiteral("A tabela GERAID está vazia.");
    } // the statement's transaction ends here
    return value;
}

} // namespace db
