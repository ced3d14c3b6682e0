#include "core/nucleo/Telas.h"

#include "core/nucleo/Sessao.h"

#include <QHash>

namespace {
QHash<QString, AbreTelaFn> &telas()
{
    static QHash<QString, AbreTelaFn> t;
    return t;
}
} // namespace

void RegistraTela(const QString &classe, AbreTelaFn abre)
{
    telas().insert(classe, std::move(abre));
}

bool TelaExiste(const QString &classe)
{
    return telas().contains(classe);
}

bool AbreTela(const QString &classe)
{
    const auto it = telas().constFind(classe);
    if (it == telas().constEnd())
        return false;
    // A copy: the screen may register others while it runs.
    const AbreTelaFn abre = it.value();
    abre();
    return true;
}

QString EscolheCodigo(const QString &classe)
{
    CodigoBusca.clear();
    AbreTela(classe);
    const QString escolhido = CodigoBusca.trimmed();
    CodigoBusca.clear();
    return escolhido;
}

QStringList TelasRegistradas()
{
    QStringList out = telas().keys();
    out.sort();
    return out;
}

void LimpaTelas()
{
    telas().clear();
}
