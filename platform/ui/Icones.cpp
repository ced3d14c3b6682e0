#include "platform/ui/Icones.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QStandardPaths>

namespace ui {

namespace {
QString iniciais(const QString &legenda)
{
    QString out;
    for (const QString &w : legenda.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        const QChar c = w.at(0);
        if (c.isLetterOrNumber())
            out += c.toUpper();
        if (out.size() == 2)
            break;
    }
    return out.isEmpty() ? QStringLiteral("?") : out;
}
} // namespace

QString InstalaTemaIcones()
{
    // Without a desktop (no window manager, the offscreen platform) Qt looks
    // for themes only in its resources: add the system's icon folders.
    QStringList pastas = QIcon::themeSearchPaths();
    for (const QString &dados : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        const QString icones = QDir(dados).filePath(QStringLiteral("icons"));
        if (!pastas.contains(icones) && QFileInfo(icones).isDir())
            pastas << icones;
    }
    QIcon::setThemeSearchPaths(pastas);
    for (const QString &tema : {QStringLiteral("breeze"), QStringLiteral("Adwaita")}) {
        for (const QString &pasta : QIcon::themeSearchPaths()) {
            if (QFileInfo::exists(QDir(pasta).filePath(tema + QStringLiteral("/index.theme")))) {
                QIcon::setThemeName(tema);
                QIcon::setFallbackThemeName(QStringLiteral("hicolor"));
                return tema;
            }
        }
    }
    return QString();
}

QIcon IconeDeIniciais(const QString &legenda, const QColor &cor)
{
    QPixmap pix(64, 64);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(cor);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(4, 4, 56, 56), 10, 10);
    p.setPen(Qt::white);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(24);
    f.setBold(true);
    p.setFont(f);
    p.drawText(pix.rect(), Qt::AlignCenter, iniciais(legenda));
    return QIcon(pix);
}

QIcon IconeOuIniciais(const QString &nome, const QString &legenda, const QColor &cor)
{
    if (!nome.isEmpty() && QIcon::hasThemeIcon(nome))
        return QIcon::fromTheme(nome);
    return IconeDeIniciais(legenda, cor);
}

} // namespace ui
