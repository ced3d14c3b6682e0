#include "platform/ui/Traducoes.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ui {

bool CarregaTraducoesQt()
{
    auto *app = QCoreApplication::instance();
    const QString nome = QStringLiteral("ui_TraducoesQt");
    if (!app)
        return false;
    if (!app->findChild<QTranslator *>(nome, Qt::FindDirectChildrenOnly)) {
        auto *traducao = new QTranslator(app);
        traducao->setObjectName(nome);
        // qt_pt_BR gathers qtbase and the other modules' translations.
        if (!traducao->load(QStringLiteral("qt_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            delete traducao;
            return false;
        }
        QCoreApplication::installTranslator(traducao);
    }
    // What Qt's own widgets write by the locale (a calendar's month names,
    // a number a widget formats itself) is Brazilian too, whatever LANG says;
    // the program's own texts go through platform/regional either way.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    return true;
}

} // namespace ui
