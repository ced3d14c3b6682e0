#include "platform/ui/Traducoes.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace ui {

bool CarregaTraducoesQt()
{
    auto *app = QCoreApplication::instance();
    const QString nome = QStringLiteral("ui_TraducoesQt");
    if (!app)
        return false;
    if (app->findChild<QTranslator *>(nome, Qt::FindDirectChildrenOnly))
        return true;
    auto *traducao = new QTranslator(app);
    traducao->setObjectName(nome);
    // qt_pt_BR gathers qtbase and the other modules' translations.
    if (!traducao->load(QStringLiteral("qt_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traducao;
        return false;
    }
    QCoreApplication::installTranslator(traducao);
    return true;
}

} // namespace ui
