#include "platform/ui/Fontes.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace ui {

void SubstituiFontes()
{
    QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"), {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
    QFont::insertSubstitutions(QStringLiteral("Courier New"), {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
    QFont::insertSubstitutions(QStringLiteral("Lucida Console"), {QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono")});
}

std::jthread CarregaFontesAoLado()
{
    return std::jthread([] { QFontDatabase::families(); });
}

} // namespace ui
