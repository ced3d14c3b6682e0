/*
 * Keeps a process-wide table from class name to the function that opens the screen, and a set of
 * the names that are pickers. Registration fills both, and the opening calls look the name up, run
 * its function and pass on or drop the text it returns. Names in the set are also in the table.
 */
#include "core/nucleo/Telas.h"

#include <QHash>
#include <QLineEdit>
#include <QSet>

namespace {
// A static inside a function is built on first use, so registering works however early it happens.
QHash<QString, AbreTelaEmFn> &telas()
{
    static QHash<QString, AbreTelaEmFn> t;
    return t;
}
QSet<QString> &seletores()
{
    static QSet<QString> s;
    return s;
}
} // namespace

void RegistraTela(const QString &classe, AbreTelaFn abre)
{
    RegistraTela(classe, AbreTelaEmFn([abre = std::move(abre)](const QString &) {
        abre();
        return QString();
    }));
}

void RegistraTela(const QString &classe, AbreTelaEmFn abre)
{
    telas().insert(classe, std::move(abre));
    // Registering a name again replaces its function and drops its picker mark, which is why
    // RegistraSeletor sets the mark after this call.
    seletores().remove(classe);
}

void RegistraSeletor(const QString &classe, AbreTelaEmFn abre)
{
    RegistraTela(classe, std::move(abre));
    seletores().insert(classe);
}

bool TelaExiste(const QString &classe)
{
    return telas().contains(classe);
}

namespace {
// Opens the screen; false when none is registered under that name.
bool abre(const QString &classe, const QString &inicial, QString *escolha)
{
    const auto it = telas().constFind(classe);
    if (it == telas().constEnd())
        return false;
    // A copy: the screen may register others while it runs.
    const AbreTelaEmFn fn = it.value();
    *escolha = fn(inicial);
    return true;
}
} // namespace

bool AbreTela(const QString &classe, const QString &inicial)
{
    QString escolha;
    return abre(classe, inicial, &escolha);
}

QString EscolheCodigo(const QString &classe, const QString &inicial)
{
    QString escolha;
    abre(classe, inicial, &escolha);
    return escolha.trimmed();
}

void PoeEscolhido(QLineEdit *campo, const QString &escolhido)
{
    if (!escolhido.isEmpty())
        campo->setText(escolhido);
}

QStringList TelasRegistradas()
{
    // A hash has no fixed order; sorting makes the list repeatable.
    QStringList out = telas().keys();
    out.sort();
    return out;
}

QStringList SeletoresRegistrados()
{
    QStringList out(seletores().cbegin(), seletores().cend());
    out.sort();
    return out;
}

void LimpaTelas()
{
    telas().clear();
    seletores().clear();
}
