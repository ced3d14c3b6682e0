#include "platform/db/Transacao.h"

#include "platform/db/ClienteFb.h"
#include "platform/db/Connection.h"
#include "platform/db/LeituraPreparada.h"
#include "platform/db/Query.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlDriver>
#include <QUuid>

#include <algorithm>
#include <random>
#include <thread>

namespace db {

bool ConflitoDeAtualizacao(const QString &erro)
{
    return erro.contains(QLatin1String("update conflicts with concurrent update"), Qt::CaseInsensitive)
           || erro.contains(QLatin1String("deadlock"), Qt::CaseInsensitive)
           || erro.contains(QLatin1String("lock conflict"), Qt::CaseInsensitive);
}

namespace {

enum class Fim { Confirma, DeixaAberta };

std::function<void()> &antesDeConfirmar()
{
    static std::function<void()> f;
    return f;
}

bool confirma(Connection &c)
{
    if (antesDeConfirmar())
        antesDeConfirmar()();
    return c.Commit();
}

// The pause before the run after the `conflitos`-th conflict: at random
// between 5 ms and 5, 10, 20, 40, 50, 50... ms. Each thread draws from a
// generator of its own, seeded apart, so two terminals started together
// still draw different pauses.
std::chrono::milliseconds pausa(int conflitos)
{
    thread_local std::minstd_rand sorteio(std::random_device{}());
    const int teto = std::min(50, 5 << std::min(conflitos - 1, 4));
    return std::chrono::milliseconds(std::uniform_int_distribution<int>(5, teto)(sorteio));
}

// Whether this connection's writes leave a mark to find them by: a server's
// database (an embedded one has no link to lose) that has the table.
bool usaMarcas(Connection &c)
{
    if (!c.MarcasDeGravacao().has_value()) {
        bool tem = false;
        if (!Connection::resolve(c.database()).host.isEmpty()) {
            Query q(&c);
            q.SQL().Add(QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = '%1'")
                            .arg(TabelaMarcas));
            tem = q.Open() && q.Fields(0).AsInteger() > 0;
        }
        c.setMarcasDeGravacao(tem);
    }
    return *c.MarcasDeGravacao();
}

// Written inside the transaction, last: the commit that lands keeps it.
bool gravaMarca(Connection &c, QString *marca, QString *falha)
{
    *marca = QUuid::createUuid().toString(QUuid::Id128);
    if (c.Execute(QStringLiteral("insert into %1 (MARCA, QUANDO) values (?, current_timestamp)").arg(TabelaMarcas),
                  {*marca}))
        return true;
    *falha = c.LastError();
    return false;
}

enum class Marca { Gravada, Ausente, Falhou };

// Looks a mark up on the client library (Qt's driver cannot choose how a
// transaction reads), in a read-only read-committed transaction without
// record versions that waits: the mark of a transaction that has not ended
// yet (its commit still running on the server, or its undoing not yet done)
// is not passed over as absent; the read waits for that transaction to end,
// `segundos` at most, and finds the mark as it ended. The unique index on
// MARCA leads the read to that one row, so it waits for no other write.
Marca procuraMarca(Connection &c, const QString &marca, int segundos, QString *texto)
{
    const QString sql = QStringLiteral("select count(*) from %1 where MARCA = ?").arg(TabelaMarcas);
    c.contaComando(sql, {marca});
    // The read waits `segundos` itself: the watcher gives it that and more.
    VigiaResposta vigia(c, std::chrono::seconds(segundos));
    QSqlDatabase banco = c.sql();
    const QVariant alca = banco.isOpen() && banco.driver() ? banco.driver()->handle() : QVariant();
    if (!LeituraPreparada::AlcaDoCliente(alca)) {
        *texto = QStringLiteral("O banco de dados não está conectado.");
        return Marca::Falhou;
    }
    isc_db_handle base = *static_cast<const isc_db_handle *>(alca.constData());
    const char tpb[] = {isc_tpb_version3,
                        isc_tpb_read,
                        isc_tpb_read_committed,
                        isc_tpb_no_rec_version,
                        isc_tpb_wait,
                        isc_tpb_lock_timeout,
                        4,
                        char(segundos & 0xff),
                        char((segundos >> 8) & 0xff),
                        char((segundos >> 16) & 0xff),
                        char((segundos >> 24) & 0xff)};
    ISC_STATUS_ARRAY s;
    isc_tr_handle t = 0;
    if (isc_start_transaction(s, &t, 1, &base, short(sizeof(tpb)), tpb), fb::Falhou(s)) {
        *texto = fb::TextoDoStatus(s);
        return Marca::Falhou;
    }
    isc_stmt_handle comando = 0;
    XSQLDA *saida = nullptr;
    XSQLDA *entrada = nullptr;
    QByteArray valor;
    qint64 n = 0;
    bool ok = fb::Prepara(&base, &t, &comando, sql.toUtf8(), &saida, &entrada, texto) && saida->sqld == 1
              && entrada->sqld == 1;
    if (ok) {
        fb::PreparaSaida(saida);
        entrada->sqlvar[0].sqlind = new short[1]{0};
        ok = fb::Liga(entrada->sqlvar[0], marca, valor);
        ok = ok && !(isc_dsql_execute(s, &t, &comando, fb::kDialeto, entrada), fb::Falhou(s))
             && isc_dsql_fetch(s, &comando, fb::kDialeto, saida) == 0 && !fb::Falhou(s)
             && fb::InteiroBruto(saida->sqlvar[0], &n);
        if (!ok)
            *texto = fb::TextoDoStatus(s);
    }
    ISC_STATUS_ARRAY s2;
    if (comando)
        isc_dsql_free_statement(s2, &comando, DSQL_drop);
    if (entrada && entrada->sqld >= 1)
        entrada->sqlvar[0].sqldata = nullptr; // points into `valor`
    fb::LiberaDA(entrada);
    fb::LiberaDA(saida);
    isc_commit_transaction(s2, &t);
    if (t)
        isc_rollback_transaction(s2, &t);
    if (!ok)
        return Marca::Falhou;
    return n > 0 ? Marca::Gravada : Marca::Ausente;
}

enum class Desfecho { Gravada, NaoGravada, Incerta };

// The commit got no answer: the link went down with it. On a new link the
// mark says whether it landed, once the transaction that wrote it has ended
// on the server (the commit may still be running there, or the server still
// undoing what the dropped link left open). While the link stays down, or
// that transaction goes on past the time limit, nobody can tell. `motivo`
// gets the client library's last word on it.
Desfecho apuraDesfecho(Connection &c, const QString &marca, const QElapsedTimer &relogio,
                       std::chrono::milliseconds prazo, QString *motivo)
{
    for (int vez = 0;; ++vez) {
        if (vez > 0) {
            if (std::chrono::milliseconds(relogio.elapsed()) >= prazo)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        if (!c.Pronta()) {
            *motivo = c.LastError();
            continue;
        }
        // Firebird counts a lock wait in whole seconds of its clock: asked
        // for n, it gives up somewhere in the n-th. Asked for the time left
        // rounded up (2 at least), the wait ends with the time limit, give or
        // take a second, and lasts a second at least.
        const qint64 resta = qint64(prazo.count()) - relogio.elapsed();
        const int segundos = int(std::max<qint64>(2, (resta + 999) / 1000));
        QString texto;
        switch (procuraMarca(c, marca, segundos, &texto)) {
        case Marca::Gravada:
            return Desfecho::Gravada;
        case Marca::Ausente:
            return Desfecho::NaoGravada;
        case Marca::Falhou:
            break;
        }
        if (!Connection::ConexaoPerdida(texto)) {
            // The wait ran out, which the engine words as a conflict (and the
            // lost link stays the reason given), or the mark could not be
            // read at all (a transaction stuck in limbo, say).
            if (!ConflitoDeAtualizacao(texto) && !texto.contains(QLatin1String("lock time-out"), Qt::CaseInsensitive))
                *motivo = texto;
            break;
        }
        *motivo = texto;
        c.ReabreAposFalha(texto);
    }
    return Desfecho::Incerta;
}

// What the caller is told of a commit whose answer was lost: the runner's
// own words (and the limit, when the server went unanswered past it); the
// client library's, in English, go to the log.
QString textoDoDesfecho(Desfecho d, const Connection &c, bool semResposta, const QString &motivo)
{
    if (!motivo.isEmpty())
        qWarning().noquote() << "Banco de dados:" << QString(motivo).replace(QLatin1Char('\n'), QLatin1String(" | "));
    QString texto = d == Desfecho::NaoGravada ? kMsgNaoGravado : kMsgDesfechoIncerto;
    if (semResposta)
        texto += QLatin1Char('\n') + MsgSemResposta(c.LimiteResposta());
    return texto;
}

// The answer of a commit whose answer was lost, as the caller takes it: true
// for written; else false with the text in erro. A write's try (`gravacao`)
// keeps the mark while the outcome is unknown.
bool respondeDesfecho(Connection &c, const QString &marca, const QString &falha, bool semResposta, QString *erro,
                      const QElapsedTimer &relogio, std::chrono::milliseconds prazo, Gravacao *gravacao)
{
    QString motivo = falha;
    const Desfecho d = apuraDesfecho(c, marca, relogio, prazo, &motivo);
    if (gravacao)
        gravacao->setMarca(d == Desfecho::Incerta ? marca : QString());
    if (d == Desfecho::Gravada)
        return true;
    if (erro)
        *erro = textoDoDesfecho(d, c, semResposta, motivo);
    return false;
}

// Before a write's try runs: an earlier try whose outcome was unknown is
// looked up first. True when the try may run (no earlier try, or it did not
// land); false when it must not, with *jaGravada set when the earlier one
// landed (nothing more to write), else the text in erro.
bool apuraTentativaAnterior(Connection &c, Gravacao &g, QString *erro, bool *jaGravada, const QElapsedTimer &relogio,
                            std::chrono::milliseconds prazo)
{
    *jaGravada = false;
    if (!g.Incerta())
        return true;
    QString motivo;
    switch (apuraDesfecho(c, g.Marca(), relogio, prazo, &motivo)) {
    case Desfecho::Gravada:
        g.setMarca(QString());
        *jaGravada = true;
        return false;
    case Desfecho::NaoGravada:
        g.setMarca(QString());
        return true;
    case Desfecho::Incerta:
        break;
    }
    if (erro)
        *erro = textoDoDesfecho(Desfecho::Incerta, c, false, motivo);
    return false;
}

// The one loop behind EmTransacao and TransacaoPendente: start, steps, and
// (unless the transaction is to stay open) commit; undone and run again
// whole, after a pause, while the database answers with a concurrent update
// and the time and the runs last. On a server's database the steps are
// followed by a mark of this run (`marca`), so a commit whose answer is lost
// is found out.
bool executa(Connection &c, const PassosTransacao &passos, QString *erro, int tentativas, int *feitas, Fim fim,
             std::chrono::milliseconds prazo, QString *marca = nullptr, ModoTransacao modo = ModoTransacao::Driver)
{
    QElapsedTimer relogio;
    relogio.start();
    QString falha;
    const bool marcas = usaMarcas(c);
    // A try of a write a screen may send again.
    Gravacao *gravacao = fim == Fim::Confirma && marcas ? c.GravacaoEmCurso() : nullptr;
    if (gravacao) {
        gravacao->setJaGravada(false);
        bool jaGravada = false;
        if (!apuraTentativaAnterior(c, *gravacao, erro, &jaGravada, relogio, prazo)) {
            if (feitas)
                *feitas = 0;
            gravacao->setJaGravada(jaGravada);
            return jaGravada;
        }
    }
    for (int vez = 1;; ++vez) {
        if (feitas)
            *feitas = vez;
        falha.clear();
        if (!c.StartTransaction(modo)) {
            falha = c.LastError();
            break;
        }
        QString esta;
        if (!passos(&falha) || (marcas && !gravaMarca(c, &esta, &falha))) {
            c.Rollback();
        } else if (fim == Fim::DeixaAberta) {
            if (marca)
                *marca = esta;
            return true;
        } else if (confirma(c)) {
            return true;
        } else {
            falha = c.LastError();
            if (marcas && Connection::ConexaoPerdida(falha)) {
                if (feitas)
                    *feitas = vez;
                return respondeDesfecho(c, esta, falha, c.SemResposta(), erro, relogio, prazo, gravacao);
            }
        }
        if (!ConflitoDeAtualizacao(falha) || (tentativas > 0 && vez >= tentativas))
            break;
        const std::chrono::milliseconds espera = pausa(vez);
        if (std::chrono::milliseconds(relogio.elapsed()) + espera >= prazo)
            break;
        std::this_thread::sleep_for(espera);
    }
    if (erro)
        *erro = falha;
    return false;
}

// Inside a transaction the caller holds: the steps join it, once.
bool junta(const PassosTransacao &passos, QString *erro, int *feitas)
{
    if (feitas)
        *feitas = 1;
    QString falha;
    if (passos(&falha))
        return true;
    if (erro)
        *erro = falha;
    return false;
}

} // namespace

void AntesDeConfirmar(std::function<void()> f)
{
    antesDeConfirmar() = std::move(f);
}

EscopoGravacao::EscopoGravacao(Connection &c, Gravacao &gravacao, const QString &chave)
    : m_c(c), m_anterior(c.GravacaoEmCurso())
{
    if (gravacao.m_chave != chave) {
        gravacao.m_marca.clear();
        gravacao.m_chave = chave;
    }
    gravacao.m_jaGravada = false;
    c.setGravacaoEmCurso(&gravacao);
}

EscopoGravacao::~EscopoGravacao()
{
    m_c.setGravacaoEmCurso(m_anterior);
}

bool EmTransacao(Connection &c, const PassosTransacao &passos, QString *erro, int tentativas, int *feitas,
                 std::chrono::milliseconds prazo, ModoTransacao modo)
{
    if (c.InTransaction())
        return junta(passos, erro, feitas);
    return executa(c, passos, erro, tentativas, feitas, Fim::Confirma, prazo, nullptr, modo);
}

TransacaoPendente::~TransacaoPendente()
{
    Desfaz();
}

bool TransacaoPendente::Executa(const PassosTransacao &passos, QString *erro, int tentativas, int *feitas)
{
    Desfaz();
    if (m_c.InTransaction())
        return junta(passos, erro, feitas);
    if (!executa(m_c, passos, erro, tentativas, feitas, Fim::DeixaAberta, kPrazoTransacao, &m_marca))
        return false;
    m_passos = passos;
    m_tentativas = tentativas;
    m_pendente = true;
    return true;
}

bool TransacaoPendente::Confirma(QString *erro)
{
    if (!m_pendente)
        return true;
    m_pendente = false;
    if (confirma(m_c))
        return true;
    const QString falha = m_c.LastError();
    if (!m_marca.isEmpty() && Connection::ConexaoPerdida(falha)) {
        QElapsedTimer relogio;
        relogio.start();
        return respondeDesfecho(m_c, m_marca, falha, m_c.SemResposta(), erro, relogio, kPrazoTransacao, nullptr);
    }
    if (ConflitoDeAtualizacao(falha))
        return executa(m_c, m_passos, erro, m_tentativas, nullptr, Fim::Confirma, kPrazoTransacao);
    if (erro)
        *erro = falha;
    return false;
}

void TransacaoPendente::Desfaz()
{
    if (!m_pendente)
        return;
    m_pendente = false;
    m_c.Rollback();
}

} // namespace db
