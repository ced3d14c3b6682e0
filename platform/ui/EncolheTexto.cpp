#include "platform/ui/EncolheTexto.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>

namespace ui {

namespace {
const char *kMinimo = "marvetta_pontosMinimos";

QRect areaDoTexto(const QLabel *l)
{
    const int m = l->margin();
    return l->contentsRect().adjusted(m, m, -m, -m);
}

// The largest font, from the label's own down to the minimum, in which the
// text fits the width; the minimum when none does.
QFont fonteQueCabe(const QLabel *l, qreal minimo, qreal largura)
{
    QFont f = l->font();
    if (f.pointSizeF() <= 0)
        return f;
    while (f.pointSizeF() > minimo && QFontMetricsF(f).horizontalAdvance(l->text()) > largura)
        f.setPointSizeF(qMax(minimo, f.pointSizeF() - 0.5));
    return f;
}

class Encolhe : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::Paint)
            return false;
        auto *l = static_cast<QLabel *>(o);
        const QRect area = areaDoTexto(l);
        if (l->text().contains(QLatin1Char('\n'))
            || QFontMetricsF(l->font()).horizontalAdvance(l->text()) <= area.width())
            return false;
        const QFont f = fonteQueCabe(l, l->property(kMinimo).toReal(), area.width());
        QPainter p(l);
        p.setFont(f);
        p.setPen(l->palette().color(l->isEnabled() ? QPalette::Active : QPalette::Disabled, l->foregroundRole()));
        const QString texto = QFontMetrics(f).elidedText(l->text(), Qt::ElideRight, area.width());
        p.drawText(area, int(l->alignment()) | Qt::TextSingleLine, texto);
        return true;
    }
};
} // namespace

void EncolheParaCaber(QLabel *label, qreal pontosMinimos)
{
    if (!label || label->property(kMinimo).isValid())
        return;
    label->setProperty(kMinimo, pontosMinimos);
    label->installEventFilter(new Encolhe(label));
}

bool TextoCabe(const QLabel *label)
{
    const QRect area = areaDoTexto(label);
    const QVariant minimo = label->property(kMinimo);
    const QFont f = minimo.isValid() ? fonteQueCabe(label, minimo.toReal(), area.width()) : label->font();
    return QFontMetricsF(f).horizontalAdvance(label->text()) <= area.width() + 0.5;
}

} // namespace ui
