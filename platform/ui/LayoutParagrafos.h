#pragma once

#include <QAbstractTextDocumentLayout>
#include <QVector>

namespace ui {

// A text box's layout for a document of plain paragraphs (no tables, child
// frames, lists, floats or images) that grows at its end, as the sale
// screen's receipt does a line at a time.
//
// Qt's own layout places the paragraphs exactly as this one does, but at each
// change it walks every paragraph from the last of its marks (one every 2,000
// pixels of height) again, and draws by walking them too: a line added to a
// long receipt costs as much as a few hundred paragraphs. Here a change lays
// out only the paragraphs it touched and moves those after them; drawing and
// finding a point look the paragraphs up by their height. Lines, their heights
// (a fixed line height included), wrapping, tabs, alignment, margins, the
// document's size and each paragraph's rectangle are those of Qt's layout, to
// the 64th of a pixel its arithmetic uses.
//
//   caixa->document()->setDocumentLayout(new ui::LayoutParagrafos(caixa->document()));
class LayoutParagrafos : public QAbstractTextDocumentLayout {
    Q_OBJECT
public:
    explicit LayoutParagrafos(QTextDocument *documento);

    void draw(QPainter *painter, const PaintContext &context) override;
    int hitTest(const QPointF &point, Qt::HitTestAccuracy accuracy) const override;
    int pageCount() const override;
    QSizeF documentSize() const override;
    QRectF frameBoundingRect(QTextFrame *frame) const override;
    QRectF blockBoundingRect(const QTextBlock &block) const override;

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    // Heights and widths in 64ths of a pixel, as Qt's layout counts them.
    struct Paragrafo {
        qint64 topo = 0;    // where its layout is placed
        qint64 altura = 0;  // what it adds to the height, its gap above included
        qint64 largura = 0; // the right end of its widest line
    };
    QVector<Paragrafo> m_paragrafos; // by block number
    qint64 m_esquerda = 0, m_largura = 0; // the text's left edge and width
    qint64 m_margemSuperior = 0, m_margemInferior = 0, m_margemDireita = 0, m_margemEsquerda = 0;
    qint64 m_larguraTexto = 0;             // the widest line of all
    QSizeF m_tamanho;

    bool medidas();
    Paragrafo dispoe(const QTextBlock &bloco, qint64 topo, const QTextBlock &anterior) const;
    // The first paragraph whose rectangle reaches below y.
    int primeiroAte(qreal y) const;
};

} // namespace ui
