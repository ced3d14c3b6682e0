/*
 * Places the paragraphs of a text document one below another and answers for painting, point
 * lookup and size from that placement. Each change goes through documentChanged(), which refreshes
 * the frame's measures with medidas(), breaks the touched paragraphs into lines with dispoe() and
 * shifts the ones after them. The lines and their position live in each block's QTextLayout, while
 * m_paragrafos keeps tops and heights in whole 64ths. draw() and hitTest() start from
 * primeiroAte() and give up when m_paragrafos and the document disagree on the number of blocks.
 */
#include "platform/ui/LayoutParagrafos.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextList>

#include <QtMath>

#include <climits>

namespace ui {

namespace {

// Qt's layout counts in 64ths of a pixel, a real cut down to one.
qint64 fixo(qreal r)
{
    // Truncates towards zero, so 1.99 gives 127 and -1.99 gives -127. The product passes through
    // an int, so r has to stay below about 33.5 million pixels.
    return qint64(int(r * qreal(64)));
}

qreal real(qint64 f)
{
    return qreal(f) / qreal(64);
}

// The line's height, what it breaks at, and how far its text is raised, as
// Qt's layout works them out (a fixed height puts four fifths of it above
// the baseline).
void alturaDaLinha(const QTextBlockFormat &formato, const QTextLine &linha, qreal escala, qint64 *ajuste,
                   qint64 *altura)
{
    *altura = fixo(formato.lineHeight(linha.height(), escala));
    // ajuste is subtracted from the line's top by dispoe(), so a negative one lowers the text.
    // With a fixed height of 20 pixels (1280) and an ascent of 12 with no leading (768), it is 768
    // - 1024 = -256, and the line goes 4 pixels down.
    switch (formato.lineHeightType()) {
    case QTextBlockFormat::FixedHeight:
        *ajuste = fixo(linha.ascent() + qMax(linha.leading(), qreal(0))) - (*altura * 4) / 5;
        break;
    // All the extra height goes above the text: a line of 15 pixels with a minimum of 20 gets 960
    // - 1280 = -320, 5 pixels down. A line already taller than the minimum gets 0.
    case QTextBlockFormat::MinimumHeight:
        *ajuste = fixo(linha.height()) - *altura;
        break;
    default:
        *ajuste = 0;
        break;
    }
}

} // namespace

LayoutParagrafos::LayoutParagrafos(QTextDocument *documento) : QAbstractTextDocumentLayout(documento) {}

// Tells whether the horizontal or vertical measures changed, in which case no kept line can be
// trusted to fit and documentChanged() lays out everything. dispoe() reads the members set here,
// so this has to run before it.
bool LayoutParagrafos::medidas()
{
    const QTextFrameFormat f = document()->rootFrame()->frameFormat();
    const qint64 borda = fixo(f.border()) + fixo(f.padding());
    const qreal maximo = qMax(qreal(0), document()->pageSize().width());
    // A page of 400 pixels with margins of 4 and no border or padding leaves 25600 - 256 - 256 =
    // 25088, which is 392 pixels for the text.
    const qint64 largura = fixo(f.width().value(maximo)) - 2 * borda - fixo(f.leftMargin()) - fixo(f.rightMargin());
    const qint64 esquerda = fixo(f.leftMargin()) + borda;
    const qint64 superior = fixo(f.topMargin()) + borda, inferior = fixo(f.bottomMargin()) + borda;
    const bool mudou = largura != m_largura || esquerda != m_esquerda || superior != m_margemSuperior
                       || inferior != m_margemInferior;
    m_largura = largura;
    m_esquerda = esquerda;
    m_margemSuperior = superior;
    m_margemInferior = inferior;
    // Kept without the border because draw() starts its clip there. The right one includes border
    // and padding, because it is added after the text to get the document's width.
    m_margemEsquerda = fixo(f.leftMargin());
    m_margemDireita = fixo(f.rightMargin()) + borda;
    return mudou;
}

// Breaks one paragraph into lines inside its own QTextLayout and returns where it landed. topo is
// where the previous paragraph ended; the gap between the two is added here, and the first
// paragraph has none, whatever its top margin.
LayoutParagrafos::Paragrafo LayoutParagrafos::dispoe(const QTextBlock &bloco, qint64 topo,
                                                     const QTextBlock &anterior) const
{
    const QTextBlockFormat formato = bloco.blockFormat();
    const qreal escala = paintDevice() ? qreal(paintDevice()->logicalDpiY()) / qreal(96) : qreal(1);
    qint64 y = topo;
    if (anterior.isValid()) {
        // Neighbouring margins overlap instead of adding up: a bottom margin of 6 followed by a
        // top margin of 10 gives 10, or 12.5 on a device of 120 dpi.
        qreal margem = qMax(formato.topMargin(), anterior.blockFormat().bottomMargin());
        if (margem > 0 && paintDevice())
            margem *= escala;
        y += fixo(margem);
    }
    const Qt::LayoutDirection direcao = bloco.textDirection();
    qint64 extra = 0;
    const QTextOption padrao = document()->defaultTextOption();
    // Room for the mark drawn at the end of a paragraph, kept on the side where its text ends.
    if (padrao.flags() & QTextOption::AddSpaceForLineAndParagraphSeparators)
        extra = fixo(QFontMetricsF(bloco.charFormat().font()).horizontalAdvance(QChar(0x21B5)));
    qreal recuo = formato.indent();
    if (QTextObject *objeto = document()->objectForFormat(formato))
        recuo += objeto->format().toListFormat().indent();
    const qint64 recuoFixo = qFuzzyIsNull(recuo) ? 0 : fixo(recuo * escala * document()->indentWidth());
    // The indent belongs to the side where reading starts, so in right-to-left text it changes
    // places with the room for the mark.
    const qint64 margemEsquerda = fixo(formato.leftMargin()) + (direcao == Qt::RightToLeft ? extra : recuoFixo);
    const qint64 margemDireita = fixo(formato.rightMargin()) + (direcao == Qt::RightToLeft ? recuoFixo : extra);

    QTextLayout *tl = bloco.layout();
    // Only the frame's left edge goes into the layout's position. The paragraph's own margins go
    // into the position of each line, which is relative to this one.
    tl->setPosition(QPointF(real(m_esquerda), real(y)));
    QTextOption opcao = padrao;
    opcao.setTextDirection(direcao);
    opcao.setTabs(formato.tabPositions());
    Qt::Alignment alinhamento = padrao.alignment();
    // The document's alignment holds unless the paragraph sets its own; visualAlignment() then
    // swaps left and right for right-to-left text.
    if (formato.hasProperty(QTextFormat::BlockAlignment))
        alinhamento = formato.alignment();
    opcao.setAlignment(QStyle::visualAlignment(direcao, alinhamento));
    if (formato.nonBreakableLines() || document()->pageSize().width() < 0)
        opcao.setWrapMode(QTextOption::ManualWrap);
    tl->setTextOption(opcao);
    // Read before the loop, because the loop changes the wrap mode in opcao and must still know
    // what was asked for.
    const bool quebraOndePuder = opcao.wrapMode() == QTextOption::WrapAtWordBoundaryOrAnywhere;

    const qint64 cy = y;
    const qint64 esquerda0 = m_esquerda + margemEsquerda, direita0 = m_esquerda + m_largura - margemDireita;
    qint64 largura = 0;
    tl->beginLayout();
    bool primeira = true;
    for (;;) {
        QTextLine linha = tl->createLine();
        if (!linha.isValid())
            break;
        // Has to come before the line's height is read, since it makes height() count the leading.
        linha.setLeadingIncluded(true);
        qint64 esquerda = esquerda0, direita = direita0;
        // The text indent narrows the first line alone, at its starting side; a negative one makes
        // that line wider than the rest.
        if (primeira) {
            const qint64 entrada = fixo(formato.textIndent());
            if (direcao == Qt::LeftToRight)
                esquerda += entrada;
            else
                direita -= entrada;
            primeira = false;
        }
        linha.setLineWidth(real(direita - esquerda));
        // A word wider than the line: broken anywhere, or the line as wide
        // as the word.
        if (fixo(linha.naturalTextWidth()) > direita - esquerda) {
            linha.setLineWidth(real(direita - esquerda));
            if (fixo(linha.naturalTextWidth()) > direita - esquerda) {
                if (quebraOndePuder) {
                    opcao.setWrapMode(QTextOption::WrapAnywhere);
                    tl->setTextOption(opcao);
                }
                // The natural width is read before the new one is set, so a word of 300 pixels in
                // a line of 200 gets a line of 300.
                linha.setLineWidth(qMax<qreal>(linha.naturalTextWidth(), real(direita - esquerda)));
                // The following lines go back to breaking between words; one that still does not
                // fit comes through here again.
                if (quebraOndePuder) {
                    opcao.setWrapMode(QTextOption::WordWrap);
                    tl->setTextOption(opcao);
                }
            }
        }
        qint64 ajuste = 0, altura = 0;
        alturaDaLinha(formato, linha, escala, &ajuste, &altura);
        linha.setPosition(QPointF(real(esquerda - m_esquerda), real(y - cy - ajuste)));
        y += altura;
        // Measured from the frame's left edge, with the paragraph's right margin included, so
        // documentChanged() can compare it directly with m_largura.
        largura = qMax(largura, fixo(linha.x() + linha.naturalTextWidth()) + margemDireita);
    }
    tl->endLayout();
    Paragrafo p;
    p.topo = cy;
    // The gap is already in topo, so this is the sum of the line heights alone, and topo + altura
    // is where the next paragraph's gap starts.
    p.altura = y - cy;
    p.largura = largura;
    return p;
}

void LayoutParagrafos::documentChanged(int from, int charsRemoved, int charsAdded)
{
    Q_UNUSED(charsRemoved);
    QTextDocument *doc = document();
    if (doc->pageSize().isNull()) {
        // Nothing is laid out without a page; setting one lays out everything.
        m_paragrafos.clear();
        return;
    }
    const int total = doc->blockCount();
    // medidas() stands first so that it runs on every change; after the other tests, a short
    // circuit could skip it and leave old measures in use.
    const bool tudo = medidas() || m_paragrafos.isEmpty() || (from == 0 && charsAdded >= doc->characterCount());
    int primeiro = 0, ultimo = total - 1;
    if (!tudo) {
        primeiro = doc->findBlock(from).blockNumber();
        // With nothing added at position 50 this looks up position 49, which may be in the
        // paragraph before. The range is then upside down, and the test below falls back to laying
        // out everything.
        ultimo = doc->findBlock(qMax(0, from + charsAdded - 1)).blockNumber();
        if (primeiro < 0 || ultimo < primeiro) {
            primeiro = 0;
            ultimo = total - 1;
        }
    }
    // Paragraphs added, less those removed; those added are laid out anew.
    const int deslocamento = tudo ? 0 : total - int(m_paragrafos.size());
    // From here on the list has one entry per block, which draw() and hitTest() check before using
    // it. Going from 100 to 101 paragraphs inserts one blank entry at primeiro, and the loop below
    // fills it.
    if (tudo) {
        m_paragrafos.resize(total);
    } else {
        // The paragraphs after the change keep their place in the list.
        if (deslocamento > 0)
            m_paragrafos.insert(primeiro, deslocamento, Paragrafo());
        else if (deslocamento < 0)
            m_paragrafos.remove(primeiro, -deslocamento);
    }
    // The paragraph before the first touched one has not moved, so its bottom is a sound place to
    // start from.
    qint64 y = primeiro > 0 ? m_paragrafos.at(primeiro - 1).topo + m_paragrafos.at(primeiro - 1).altura
                            : m_margemSuperior;
    QTextBlock bloco = doc->findBlockByNumber(primeiro);
    QTextBlock anterior = bloco.previous();
    for (int i = primeiro; bloco.isValid() && i < total; ++i, anterior = bloco, bloco = bloco.next()) {
        Paragrafo &p = m_paragrafos[i];
        // The second test covers blank entries just inserted: they have no height yet and cannot
        // merely be moved.
        if (i <= ultimo || i < primeiro + deslocamento) {
            p = dispoe(bloco, y, anterior);
        } else {
            // Untouched: only moved, its lines kept.
            qint64 topo = y;
            if (anterior.isValid()) {
                // Worked out again because the paragraph above may have a new bottom margin. It
                // has to match the gap in dispoe(), or a paragraph would land elsewhere when moved
                // than when laid out.
                qreal margem = qMax(bloco.blockFormat().topMargin(), anterior.blockFormat().bottomMargin());
                if (margem > 0 && paintDevice())
                    margem *= qreal(paintDevice()->logicalDpiY()) / qreal(96);
                topo += fixo(margem);
            }
            p.topo = topo;
            QTextLayout *tl = bloco.layout();
            if (tl->position() != QPointF(real(m_esquerda), real(topo)))
                tl->setPosition(QPointF(real(m_esquerda), real(topo)));
        }
        y = p.topo + p.altura;
    }
    // Taken over all paragraphs again, since the widest line may be the one just removed or
    // shortened.
    m_larguraTexto = 0;
    for (const Paragrafo &p : std::as_const(m_paragrafos))
        m_larguraTexto = qMax(m_larguraTexto, p.largura);
    const qint64 largura = qMax(m_largura, m_larguraTexto);
    const QSizeF tamanho(real(largura + m_esquerda + m_margemDireita), real(y + m_margemInferior));
    const qreal desde = primeiro > 0 && !tudo ? real(m_paragrafos.at(primeiro).topo) : 0;
    // Stored before the signal goes out, so whoever answers it by calling documentSize() gets the
    // new size.
    if (tamanho != m_tamanho) {
        m_tamanho = tamanho;
        emit documentSizeChanged(tamanho);
    }
    emit update(QRectF(QPointF(0, desde), QSizeF(qreal(INT_MAX), qreal(INT_MAX))));
}

// Binary search, so the rectangles' bottoms must not decrease along the document. With bottoms at
// 20, 40, 60 and 80 and y at 50 it tries 60, then 40, and returns 2. When none reaches y it
// returns the number of paragraphs, which is no valid block.
int LayoutParagrafos::primeiroAte(qreal y) const
{
    int de = 0, ate = int(m_paragrafos.size());
    while (de < ate) {
        const int meio = (de + ate) / 2;
        const QTextLayout *tl = document()->findBlockByNumber(meio).layout();
        const QRectF r = tl->boundingRect().translated(tl->position());
        if (r.bottom() < y)
            de = meio + 1;
        else
            ate = meio;
    }
    return de;
}

void LayoutParagrafos::draw(QPainter *painter, const PaintContext &context)
{
    if (m_paragrafos.size() != document()->blockCount())
        return;
    QTextFrame *raiz = document()->rootFrame();
    const QRectF quadro(QPointF(0, 0), m_tamanho);
    if (context.clip.isValid()
        && (quadro.top() > context.clip.bottom() || quadro.bottom() < context.clip.top()
            || quadro.left() > context.clip.right() || quadro.right() < context.clip.left()))
        return;
    const QTextFrameFormat formatoRaiz = raiz->frameFormat();
    const QBrush fundo = formatoRaiz.background();
    // Filled only where a clip is given. The brush origin is tied to the frame, so a pattern stays
    // in place whichever part is repainted.
    if (fundo != Qt::NoBrush && context.clip.isValid()) {
        painter->save();
        painter->setBrushOrigin(QPointF(real(fixo(formatoRaiz.leftMargin()) + fixo(formatoRaiz.border())),
                                        real(fixo(formatoRaiz.topMargin()) + fixo(formatoRaiz.border()))));
        painter->fillRect(context.clip, fundo);
        painter->restore();
    }
    const QRectF recorte = quadro.adjusted(real(m_margemEsquerda), 0, -real(fixo(formatoRaiz.rightMargin())), 0);
    int i = context.clip.isValid() ? primeiroAte(context.clip.top()) : 0;
    for (QTextBlock bloco = document()->findBlockByNumber(i); bloco.isValid(); bloco = bloco.next()) {
        const QTextLayout *tl = bloco.layout();
        const QRectF r = tl->boundingRect().translated(tl->position());
        // Paragraphs come in order of height, so the first one below the clip ends the drawing.
        if (context.clip.isValid() && r.top() > context.clip.bottom())
            break;
        if (!bloco.isVisible() || (context.clip.isValid() && r.bottom() < context.clip.y()))
            continue;
        const QTextBlockFormat formato = bloco.blockFormat();
        const QBrush fundoBloco = formato.background();
        if (fundoBloco != Qt::NoBrush) {
            painter->save();
            painter->setBrushOrigin(r.topLeft());
            painter->fillRect(r, fundoBloco);
            painter->restore();
        }
        QList<QTextLayout::FormatRange> selecoes;
        const int posicao = bloco.position(), tamanho = bloco.length();
        for (const Selection &s : context.selections) {
            // Positions relative to the block, which may run past it: a selection from 90 to 110
            // over a block starting at 100 gives -10 to 10.
            const int inicio = s.cursor.selectionStart() - posicao, fim = s.cursor.selectionEnd() - posicao;
            if (inicio < tamanho && fim > 0 && fim > inicio) {
                selecoes.append({inicio, fim - inicio, s.format});
            } else if (!s.cursor.hasSelection() && s.format.hasProperty(QTextFormat::FullWidthSelection)
                       && bloco.contains(s.cursor.position())) {
                // A full-width format with no selected text, such as a current-line highlight,
                // covers the whole line that holds the cursor. On the block's last line it takes
                // in the separator too.
                const QTextLine l = tl->lineForTextPosition(s.cursor.position() - posicao);
                QTextLayout::FormatRange o{l.textStart(), l.textLength(), s.format};
                if (o.start + o.length == tamanho - 1)
                    ++o.length;
                selecoes.append(o);
            }
        }
        const QPen caneta = painter->pen();
        painter->setPen(context.palette.color(QPalette::Text));
        tl->draw(painter, QPointF(), selecoes, context.clip.isValid() ? (context.clip & recorte) : recorte);
        if ((context.cursorPosition >= posicao && context.cursorPosition < posicao + tamanho)
            || (context.cursorPosition < -1 && !tl->preeditAreaText().isEmpty())) {
            // Below -1 the position stands for a cursor inside text being composed: -5 means 3
            // characters after the start of that text.
            const int cursor = context.cursorPosition < -1 ? tl->preeditAreaPosition() - (context.cursorPosition + 2)
                                                           : context.cursorPosition - posicao;
            tl->drawCursor(painter, QPointF(), cursor, 1);
        }
        painter->setPen(caneta);
    }
}

int LayoutParagrafos::hitTest(const QPointF &point, Qt::HitTestAccuracy accuracy) const
{
    if (m_paragrafos.size() != document()->blockCount())
        return accuracy == Qt::ExactHit ? -1 : 0;
    // The point as Qt's layout reads it, in 64ths of a pixel.
    const QPointF p(real(fixo(point.x())), real(fixo(point.y())));
    enum { Antes, Depois, Dentro, Exato } acerto = Antes;
    // One paragraph early, so that a point below the whole text still meets the last paragraph and
    // gets its end. With 10 paragraphs primeiroAte() gives 10 there, and starting at that number
    // would find no block and answer 0.
    int i = qMax(0, primeiroAte(p.y()) - 1);
    QTextBlock bloco = document()->findBlockByNumber(i);
    int posicao = bloco.isValid() ? bloco.position() : 0;
    const QTextLayout *achado = nullptr;
    for (; bloco.isValid(); bloco = bloco.next()) {
        const QTextLayout *tl = bloco.layout();
        const QRectF r = tl->boundingRect().translated(tl->position());
        if (p.y() < r.top()) {
            // Above it, and above every one after it.
            if (bloco.position() < posicao) {
                posicao = bloco.position();
                acerto = Antes;
            }
            break;
        }
        if (p.y() > r.bottom()) {
            if (bloco.position() + bloco.length() > posicao) {
                posicao = bloco.position() + bloco.length();
                acerto = Depois;
            }
            continue;
        }
        const QPointF dentro = p - tl->position();
        acerto = Dentro;
        achado = tl;
        int desvio = 0;
        for (int l = 0; l < tl->lineCount(); ++l) {
            const QTextLine linha = tl->lineAt(l);
            const QRectF lr = linha.naturalTextRect();
            if (lr.top() > dentro.y()) {
                desvio = qMin(desvio, linha.textStart());
            } else if (lr.bottom() <= dentro.y()) {
                desvio = qMax(desvio, linha.textStart() + linha.textLength());
            } else {
                // Beside the text but at the line's height stays Dentro: an exact hit then answers
                // -1, a fuzzy one the nearest position in the line.
                if (lr.left() <= dentro.x() && lr.right() >= dentro.x())
                    acerto = Exato;
                desvio = linha.xToCursor(dentro.x(), accuracy == Qt::ExactHit ? QTextLine::CursorOnCharacter
                                                                              : QTextLine::CursorBetweenCharacters);
                break;
            }
        }
        posicao = bloco.position() + desvio;
        break;
    }
    if (accuracy == Qt::ExactHit && acerto != Exato)
        return -1;
    int ultima = document()->rootFrame()->lastPosition();
    // Text being composed is in the layout but not in the document, so a valid answer may lie
    // beyond the document's last position.
    if (achado && !achado->preeditAreaText().isEmpty())
        ultima += int(achado->preeditAreaText().size());
    return qBound(0, posicao, ultima);
}

int LayoutParagrafos::pageCount() const
{
    const QSizeF pagina = document()->pageSize();
    // A negative page height means no paging. Otherwise a started page counts whole: 1000 pixels
    // on pages of 300 give 4.
    if (pagina.height() < 0)
        return 1;
    return qCeil(m_tamanho.height() / pagina.height());
}

QSizeF LayoutParagrafos::documentSize() const
{
    return m_tamanho;
}

QRectF LayoutParagrafos::frameBoundingRect(QTextFrame *frame) const
{
    return frame == document()->rootFrame() ? QRectF(QPointF(0, 0), m_tamanho) : QRectF();
}

QRectF LayoutParagrafos::blockBoundingRect(const QTextBlock &block) const
{
    if (document()->pageSize().isNull() || !block.isValid() || !block.isVisible())
        return QRectF();
    const QTextLayout *tl = block.layout();
    QRectF r = tl->boundingRect();
    // The corner is set to the layout's position, so an offset of the lines within it is not
    // added, whereas draw() and hitTest() translate the rectangle and keep it.
    r.moveTopLeft(tl->position());
    return r;
}

} // namespace ui
