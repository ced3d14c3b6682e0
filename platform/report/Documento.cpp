/*
 * Serves the data of a prepared report and paints its pages. All queries read one shared, constant
 * data block; without it, or for a page out of range, they return empty values and painting does
 * nothing. pinta replays a page's operations in list order, multiplying layout pixels by fator, on
 * whatever device the painter has. imagem prepares a white raster at the wanted resolution and
 * hands it to pinta. Fonts are built anew in each pinta call, so painting leaves nothing behind in
 * the document.
 */
#include "platform/report/Documento.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace report {

namespace {
// The accessors return references, so the empty result has to be an object that outlives the call.
const QVector<Traco> &semTracos()
{
    static const QVector<Traco> v;
    return v;
}
const QVector<LinhaBanda> &semLinhas()
{
    static const QVector<LinhaBanda> v;
    return v;
}
} // namespace

Documento::Documento() = default;

bool Documento::valido() const
{
    return m_d && !m_d->paginas.isEmpty();
}

int Documento::paginas() const
{
    return m_d ? int(m_d->paginas.size()) : 0;
}

QString Documento::titulo() const
{
    return m_d ? m_d->titulo : QString();
}

QSizeF Documento::tamanhoPagina() const
{
    return m_d ? m_d->tamanho : QSizeF();
}

QPageLayout Documento::layoutPagina() const
{
    if (!m_d)
        return {};
    // A paper with its own size goes out as Portrait because Landscape would make Qt swap width
    // and height. ExactMatch keeps a size close to a standard one from being replaced by it.
    if (m_d->papelMm.isValid() && !m_d->papelMm.isEmpty())
        return QPageLayout(QPageSize(m_d->papelMm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                           QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
    return QPageLayout(QPageSize(m_d->papel), m_d->orientacao, QMarginsF(0, 0, 0, 0));
}

const QVector<LinhaBanda> &Documento::linhas() const
{
    return m_d ? m_d->linhas : semLinhas();
}

const QVector<Traco> &Documento::tracos(int pagina) const
{
    if (!m_d || pagina < 0 || pagina >= m_d->paginas.size())
        return semTracos();
    return m_d->paginas.at(pagina);
}

QStringList Documento::exportacoes() const
{
    return m_d ? m_d->exportacoes : QStringList();
}

QString Documento::zoom() const
{
    return m_d ? m_d->zoom : QString();
}

bool Documento::maximizada() const
{
    return m_d && m_d->maximizada;
}

void Documento::pinta(QPainter &p, int pagina, double fator) const
{
    if (!m_d || pagina < 0 || pagina >= m_d->paginas.size())
        return;
    // Font sizes are points: Qt turns them into device pixels with the
    // device's own resolution, so the size asked for is scaled to land on
    // fator pixels per layout pixel (1/96 inch).
    const QPaintDevice *dispositivo = p.device();
    const double dpi = dispositivo ? dispositivo->logicalDpiY() : 96.0;
    struct FonteViva {
        QFont fonte;
        std::optional<QFontMetricsF> medidas;
    };
    QVector<FonteViva> fontes(m_d->fontes.size());
    auto fonte = [&](int i) -> FonteViva & {
        FonteViva &f = fontes[i];
        // Built on first use, against the painter's device so that measured widths match the drawn
        // ones. fontes keeps its size, so the returned reference stays valid.
        if (!f.medidas) {
            const FonteTraco &d = m_d->fontes.at(i);
            f.fonte = QFont(d.familia);
            // At 600 dpi and fator 6.25, 8 points stay 8 (8 * 96 * 6.25 / 600); on a 96 dpi device
            // with fator 2 they become 16.
            f.fonte.setPointSizeF(d.tamanho * 96.0 * fator / dpi);
            f.fonte.setBold(d.negrito);
            f.fonte.setItalic(d.italico);
            f.fonte.setUnderline(d.sublinhado);
            f.medidas.emplace(f.fonte, dispositivo);
        }
        return f;
    };
    auto escala = [fator](const QRectF &r) {
        return QRectF(r.x() * fator, r.y() * fator, r.width() * fator, r.height() * fator);
    };

    p.save();
    // What the painter holds now, so that a run of texts in one font and colour skips setFont and
    // setPen. Lines and frames change the pen and therefore clear corAtual.
    int fonteAtual = -1;
    QColor corAtual;
    for (const Traco &t : m_d->paginas.at(pagina)) {
        switch (t.tipo) {
        case Traco::Texto: {
            if (t.texto.isEmpty())
                break;
            FonteViva &f = fonte(t.fonte);
            if (fonteAtual != t.fonte) {
                p.setFont(f.fonte);
                fonteAtual = t.fonte;
            }
            if (corAtual != t.cor || p.pen().style() != Qt::SolidLine) {
                p.setPen(QPen(t.cor));
                corAtual = t.cor;
            }
            const QRectF r = escala(t.r);
            if (t.quebra || t.texto.contains(QLatin1Char('\n'))) {
                p.drawText(r, t.alinha | Qt::AlignTop | (t.quebra ? Qt::TextWordWrap : 0), t.texto);
                break;
            }
            // One line: placed by hand, which is much cheaper than the
            // rectangle form on long reports.
            double x = r.left();
            // With a box from 100 to 150 and a text 30 wide, right alignment starts at 120 and
            // centring at 110.
            if (t.alinha & (Qt::AlignRight | Qt::AlignHCenter)) {
                const double largura = f.medidas->horizontalAdvance(t.texto);
                x = (t.alinha & Qt::AlignRight) ? r.right() - largura : r.center().x() - largura / 2;
            }
            // The point form of drawText expects the baseline, hence the ascent below the box's
            // top.
            p.drawText(QPointF(x, r.top() + f.medidas->ascent()), t.texto);
            break;
        }
        case Traco::Linha: {
            // At least half a device pixel, so thin lines survive a small fator. The flat cap
            // stops the line exactly at its ends.
            p.setPen(QPen(t.cor, std::max(t.espessura * fator, 0.5), t.estilo, Qt::FlatCap));
            corAtual = QColor();
            const QRectF r = escala(t.r);
            // The longer side of the box gives the direction, and the line runs through the middle
            // of the shorter one.
            if (t.r.width() >= t.r.height())
                p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
            else
                p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
            break;
        }
        case Traco::Quadro:
            // Without thickness the frame has no outline but can still fill its background; an
            // invalid fundo means no fill.
            p.setPen(t.espessura > 0 ? QPen(t.cor, t.espessura * fator, t.estilo) : QPen(Qt::NoPen));
            corAtual = QColor();
            p.setBrush(t.fundo.isValid() ? QBrush(t.fundo) : QBrush(Qt::NoBrush));
            p.drawRect(escala(t.r));
            p.setBrush(Qt::NoBrush);
            break;
        case Traco::Imagem: {
            if (t.imagem < 0 || t.imagem >= m_d->imagens.size())
                break;
            const QImage &img = m_d->imagens.at(t.imagem);
            QRectF alvo = escala(t.r);
            // A 200 x 100 picture in a 100 x 100 box becomes 100 x 50, held at the box's top left
            // corner.
            if (t.proporcional && !img.isNull() && img.width() > 0 && img.height() > 0) {
                const QSizeF s = QSizeF(img.size()).scaled(alvo.size(), Qt::KeepAspectRatio);
                alvo = QRectF(alvo.topLeft(), s);
            }
            p.drawImage(alvo, img);
            break;
        }
        }
    }
    p.restore();
}

QImage Documento::imagem(int pagina, double dpi) const
{
    if (!m_d || pagina < 0 || pagina >= m_d->paginas.size())
        return {};
    const double fator = dpi / 96.0;
    // Rounded up so that a fraction of a pixel at the right or bottom edge is not cut off.
    QImage img(QSize(int(std::ceil(m_d->tamanho.width() * fator)), int(std::ceil(m_d->tamanho.height() * fator))),
               QImage::Format_RGB32);
    // Must be set before painting: pinta reads the device's resolution to size the fonts.
    img.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    img.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    pinta(p, pagina, fator);
    return img;
}

} // namespace report
