#include "platform/db/Transacao.h"

#include "platform/db/Connection.h"

namespace db {

bool ConflitoDeAtualizacao(const QString &erro)
{
    return erro.contains(QLatin1String("update conflicts with concurrent update"), Qt::CaseInsensitive)
           || erro.contains(QLatin1String("deadlock"), Qt::CaseInsensitive)
           || erro.contains(QLatin1String("lock conflict"), Qt::CaseInsensitive);
}

bool EmTransacao(Connection &c, const std::function<bool(QString *erro)> &passos, QString *erro, int tentativas,
                 int *feitas)
{
    QString falha;
    if (c.InTransaction()) {
        if (feitas)
            *feitas = 1;
        if (passos(&falha))
            return true;
        if (erro)
            *erro = falha;
        return false;
    }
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
        else if (c.Commit())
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

} // namespace db
