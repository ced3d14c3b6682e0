#include "platform/db/Transacao.h"

#include "platform/db/Connection.h"

#include <QElapsedTimer>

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

// The one loop behind EmTransacao and TransacaoPendente: start, steps, and
// (unless the transaction is to stay open) commit; undone and run again
// whole, after a pause, while the database answers with a concurrent update
// and the time and the runs last.
bool executa(Connection &c, const PassosTransacao &passos, QString *erro, int tentativas, int *feitas, Fim fim,
             std::chrono::milliseconds prazo)
{
    QElapsedTimer relogio;
    relogio.start();
    QString falha;
    for (int vez = 1;; ++vez) {
        if (feitas)
            *feitas = vez;
        falha.clear();
        if (!c.StartTransaction()) {
            falha = c.LastError();
            break;
        }
        if (!passos(&falha))
            c.Rollback();
        else if (fim == Fim::DeixaAberta || c.Commit())
            return true;
        else
            falha = c.LastError();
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

bool EmTransacao(Connection &c, const PassosTransacao &passos, QString *erro, int tentativas, int *feitas,
                 std::chrono::milliseconds prazo)
{
    if (c.InTransaction())
        return junta(passos, erro, feitas);
    return executa(c, passos, erro, tentativas, feitas, Fim::Confirma, prazo);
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
    if (!executa(m_c, passos, erro, tentativas, feitas, Fim::DeixaAberta, kPrazoTransacao))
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
    if (m_c.Commit())
        return true;
    const QString falha = m_c.LastError();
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
