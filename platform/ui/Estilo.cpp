#include "platform/ui/Estilo.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

namespace ui {

void AplicaEstilo()
{
    SubstituiFontes();
    // A missing style leaves the default look; start-up goes on either way.
    if (QStyle *s = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(s);
    QPalette p;
    p.setColor(QPalette::Window, QColor(232, 236, 242));
    p.setColor(QPalette::WindowText, QColor(20, 30, 50));
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, QColor(238, 242, 248));
    p.setColor(QPalette::Button, QColor(220, 227, 238));
    p.setColor(QPalette::ButtonText, QColor(20, 30, 50));
    p.setColor(QPalette::Highlight, QColor(43, 87, 154));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
    p.setColor(QPalette::ToolTipText, Qt::black);
    // Colours set for every state above: a control that is off must still
    // look off.
    const QColor apagado(140, 148, 160);
    for (QPalette::ColorRole r : {QPalette::ButtonText, QPalette::WindowText, QPalette::Text})
        p.setColor(QPalette::Disabled, r, apagado);
    p.setColor(QPalette::Disabled, QPalette::Base, QColor(240, 242, 245));
    QApplication::setPalette(p);
}

} // namespace ui
