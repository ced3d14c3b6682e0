#include "platform/db/Transacao.h"

#include "platform/db/Connection.h"

namespace db {

bool ConflitoDeAtualizacao(const QString &erro)
{
    return erro.contains(QLatin1String("update conflicts with concurrent update"), Qt::CaseInsensitive)
           || erro.contains(QLatin1String("deadlock"), Qt::CaseInsensitive)
           || erro.contains(QLatin1String("lock conflict"), Qt::CaseInsensitive);
}

namespace {

enum class Fim { Confirma, DeixaAberta };

// The one loop behind EmTransacao and TransacaoPendente: start, steps, and
// (unless the transaction is to stay open) commit; undone and run again
// whole while the database answers with a concurrent update.
bool executa(Connection &c, const PassosTransacao &passos, QString *erro, int tentativas, int *feitas, Fim fim)
{
    QString falha;
    for (int vez = 1; vez <= tentativas; ++vez) {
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
        if (!ConflitoDeAtualizacao(falha))
            break;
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

bool EmTransacao(Connection &c, const PassosTransacao &passos, QString *erro, int tentativas, int *feitas)
{
    if (c.InTransaction())
        return junta(passos, erro, feitas);
    return executa(c, passos, erro, tentativas, feitas, Fim::Confirma);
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
    if (!executa(m_c, passos, erro, tentativas, feitas, Fim::DeixaAberta))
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
        return executa(m_c, m_passos, erro, m_tentativas, nullptr, Fim::Confirma);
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
