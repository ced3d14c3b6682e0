// The paragraphs' layout (ui::LayoutParagrafos) against Qt's own: two text
// boxes made alike, one with each, given the same paragraphs step by step as
// the sale screen gives its receipt; after each step both must place every
// line alike, report the same size, find the same character under a point
// and draw the same pixels.
#include "platform/ui/LayoutParagrafos.h"
#include "tests/support/TestSupport.h"

#include <QAbstractTextDocumentLayout>
#include <QFontInfo>
#include <QImage>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QtTest>

#include <memory>

namespace {

// A box as the sale screen makes its receipt's.
std::unique_ptr<QTextEdit> caixa(int largura, int altura, bool nosso)
{
    auto e = std::make_unique<QTextEdit>();
    e->setReadOnly(true);
    e->setFrameShape(QFrame::NoFrame);
    e->setFocusPolicy(Qt::NoFocus);
    e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    e->setStyleSheet("QTextEdit { background: white; color: black; }");
    QFont f("Lucida Console");
    f.setPointSize(7);
    e->setFont(f);
    e->document()->setUndoRedoEnabled(false);
    e->document()->setDocumentMargin(1);
    e->setTabStopDistance(48);
    if (nosso)
        e->document()->setDocumentLayout(new ui::LayoutParagrafos(e->document()));
    e->resize(largura, altura);
    e->show();
    return e;
}

struct Paragrafo {
    QString texto;
    int tamanho;       // points
    bool negrito = false;
    bool alturaFixa = true; // the line as tall as its font, as the receipt's
    Qt::Alignment alinhamento = Qt::AlignLeft;
};

void acrescenta(QTextEdit *e, const QList<Paragrafo> &ps)
{
    QTextCursor c(e->document());
    c.beginEditBlock();
    c.movePosition(QTextCursor::End);
    for (const Paragrafo &p : ps) {
        QFont fonte("Lucida Console");
        fonte.setPointSize(p.tamanho);
        fonte.setBold(p.negrito);
        fonte.setStyleStrategy(QFont::PreferNoShaping);
        QTextBlockFormat bloco;
        bloco.setAlignment(p.alinhamento);
        if (p.alturaFixa)
            bloco.setLineHeight(QFontInfo(fonte).pixelSize(), QTextBlockFormat::FixedHeight);
        QTextCharFormat letra;
        letra.setFont(fonte);
        letra.setForeground(Qt::black);
        if (e->document()->isEmpty()) {
            c.setBlockFormat(bloco);
            c.setBlockCharFormat(letra);
        } else {
            c.insertBlock(bloco, letra);
        }
        c.insertText(p.texto, letra);
    }
    c.endEditBlock();
    e->verticalScrollBar()->setValue(e->verticalScrollBar()->maximum());
}

// A receipt's line: its title and its detail.
QList<Paragrafo> linha(int n, const QString &nome, int escala)
{
    return {{QString("%1\t%2").arg(n, 3, 10, QChar('0')).arg(nome), 9 * escala, true},
            {QString("\t%1%2  KG        10,00       15,00").arg(QString("%1").arg(n, 6, 10, QChar('0')).leftJustified(28),
                                                               QString("1,500").rightJustified(12)),
             7 * escala}};
}

QString difere(QTextEdit *qt, QTextEdit *nosso)
{
    QAbstractTextDocumentLayout *a = qt->document()->documentLayout(), *b = nosso->document()->documentLayout();
    if (a->documentSize() != b->documentSize())
        return QString("size %1x%2, not %3x%4")
            .arg(b->documentSize().width())
            .arg(b->documentSize().height())
            .arg(a->documentSize().width())
            .arg(a->documentSize().height());
    if (qt->document()->blockCount() != nosso->document()->blockCount())
        return "paragraph count";
    for (QTextBlock x = qt->document()->begin(), y = nosso->document()->begin(); x.isValid(); x = x.next(), y = y.next()) {
        if (a->blockBoundingRect(x) != b->blockBoundingRect(y))
            return QString("paragraph %1: rectangle").arg(x.blockNumber());
        if (x.layout()->position() != y.layout()->position() || x.layout()->lineCount() != y.layout()->lineCount())
            return QString("paragraph %1: position or lines").arg(x.blockNumber());
        for (int l = 0; l < x.layout()->lineCount(); ++l) {
            const QTextLine lx = x.layout()->lineAt(l), ly = y.layout()->lineAt(l);
            if (lx.position() != ly.position() || lx.width() != ly.width() || lx.textStart() != ly.textStart()
                || lx.textLength() != ly.textLength())
                return QString("paragraph %1, line %2").arg(x.blockNumber()).arg(l);
        }
    }
    if (qt->verticalScrollBar()->maximum() != nosso->verticalScrollBar()->maximum()
        || qt->verticalScrollBar()->value() != nosso->verticalScrollBar()->value())
        return "scroll bar";
    // What a point finds, over the box and past it.
    for (int y = -5; y < qt->height() + 5; y += 3)
        for (int x = -5; x < qt->width() + 5; x += 17)
            if (qt->cursorForPosition(QPoint(x, y)).position() != nosso->cursorForPosition(QPoint(x, y)).position())
                return QString("point %1,%2").arg(x).arg(y);
    for (const QPointF &p : {QPointF(3, 5), QPointF(40, 20), QPointF(200, 300)})
        if (a->hitTest(p, Qt::ExactHit) != b->hitTest(p, Qt::ExactHit))
            return QString("exact hit at %1,%2").arg(p.x()).arg(p.y());
    if (qt->grab().toImage() != nosso->grab().toImage())
        return "pixels";
    return QString();
}

} // namespace

class TestLayoutParagrafos : public QObject {
    Q_OBJECT
private slots:
    void comoOLayoutDoQt_data()
    {
        QTest::addColumn<int>("largura");
        QTest::addColumn<int>("escala");
        QTest::newRow("452 wide panel") << 442 << 1;
        QTest::newRow("904 wide panel") << 894 << 2;
    }
    void comoOLayoutDoQt()
    {
        QFETCH(int, largura);
        QFETCH(int, escala);
        auto qt = caixa(largura, 150, false), nosso = caixa(largura, 150, true);
        QVERIFY(!qobject_cast<ui::LayoutParagrafos *>(qt->document()->documentLayout()));
        const auto passo = [&](const QList<Paragrafo> &ps) {
            acrescenta(qt.get(), ps);
            acrescenta(nosso.get(), ps);
            return difere(qt.get(), nosso.get());
        };
        QCOMPARE(difere(qt.get(), nosso.get()), QString());
        // A receipt line at a time, past where the box scrolls.
        for (int n = 1; n <= 40; ++n) {
            const QString d = passo(linha(n, QString("PRODUTO %1").arg(n), escala));
            QVERIFY2(d.isEmpty(), qPrintable(QString("line %1: %2").arg(n).arg(d)));
        }
        // A name that wraps, a word wider than the box, a centred title, a
        // paragraph of the font's own height.
        QList<Paragrafo> outros{{"041\t" + QString("FARINHA DE TRIGO ESPECIAL ").repeated(6), 9 * escala, true},
                                {QString(150, 'X'), 7 * escala},
                                {"Venda de Mercadorias", 9 * escala, true, true, Qt::AlignHCenter},
                                {"\tsem altura fixa", 7 * escala, false, false}};
        for (const Paragrafo &p : outros)
            QCOMPARE(passo({p}), QString());
        // Read back from the middle.
        for (QTextEdit *e : {qt.get(), nosso.get()})
            e->verticalScrollBar()->setValue(e->verticalScrollBar()->maximum() / 2);
        QCOMPARE(difere(qt.get(), nosso.get()), QString());
        // A paragraph taken out of the middle, and the box cleared and
        // filled at once, as the screen redraws the receipt whole.
        for (QTextEdit *e : {qt.get(), nosso.get()}) {
            QTextCursor c(e->document()->findBlockByNumber(10));
            c.select(QTextCursor::BlockUnderCursor);
            c.removeSelectedText();
        }
        QCOMPARE(difere(qt.get(), nosso.get()), QString());
        // Two paragraphs put in the middle: those after them move down.
        for (QTextEdit *e : {qt.get(), nosso.get()}) {
            QTextCursor c(e->document()->findBlockByNumber(4));
            c.beginEditBlock();
            c.movePosition(QTextCursor::EndOfBlock);
            for (const char *texto : {"005\tINSERIDO", "006\tTAMBEM INSERIDO"}) {
                c.insertBlock();
                c.insertText(texto);
            }
            c.endEditBlock();
        }
        QCOMPARE(difere(qt.get(), nosso.get()), QString());
        QList<Paragrafo> todos;
        for (int n = 1; n <= 25; ++n)
            todos += linha(n, "ARROZ", escala);
        for (QTextEdit *e : {qt.get(), nosso.get()}) {
            e->clear();
            e->document()->setUndoRedoEnabled(false);
            acrescenta(e, todos);
        }
        QCOMPARE(difere(qt.get(), nosso.get()), QString());
        // A box of another width lays it all out again.
        for (QTextEdit *e : {qt.get(), nosso.get()})
            e->resize(largura - 90, 150);
        QCOMPARE(difere(qt.get(), nosso.get()), QString());
    }
};

MARVETTA_REGISTER_TEST(TestLayoutParagrafos)
#include "tst_layoutparagrafos.moc"
