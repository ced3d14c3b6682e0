/*
 * Turns a PDF into values a test can compare, by running outside programs and reading what they
 * print. The word reader walks the text in page order and gives a list that the two search helpers
 * then go through; the barcode reader draws the pages as images in a temporary folder and decodes
 * them one after another. Both readers report a failure through the error text and return an empty
 * list, so a caller has to check that text before taking an empty result as nothing found.
 */
#include "tests/products/etiquetas/ApoioEtiquetas.h"

#include "tests/support/Leitores.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace apoioetiquetas {

QVector<Palavra> palavras(const QString &pdf, QVector<Pagina> *paginas, QString *erro)
{
    QVector<Palavra> r;
    const QString html = testsupport::le(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}, erro);
    if (html.isNull())
        return r;
    static const QRegularExpression pag(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">"));
    static const QRegularExpression pal(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    // PDF points are 1/72 inch, so 36 points become 12.7 mm.
    const double mm = 25.4 / 72.0;
    int pagina = -1;
    qsizetype pos = 0;
    for (;;) {
        const auto mp = pag.match(html, pos);
        const auto mw = pal.match(html, pos);
        if (!mp.hasMatch() && !mw.hasMatch())
            break;
        // Both patterns search from the same position and the earlier match wins, so the page
        // counter moves before that page's words are read. It starts at -1, so the first page tag
        // makes it 0.
        if (mp.hasMatch() && (!mw.hasMatch() || mp.capturedStart() < mw.capturedStart())) {
            ++pagina;
            // Pages are appended: the vector has to come in empty for a word's page number to
            // index it.
            if (paginas)
                *paginas << Pagina{mp.captured(1).toDouble() * mm, mp.captured(2).toDouble() * mm};
            pos = mp.capturedEnd();
            continue;
        }
        Palavra p;
        p.pagina = pagina;
        p.x = mw.captured(1).toDouble() * mm;
        p.y = mw.captured(2).toDouble() * mm;
        p.w = mw.captured(3).toDouble() * mm - p.x;
        p.h = mw.captured(4).toDouble() * mm - p.y;
        QString t = mw.captured(5);
        t.replace(QLatin1String("&amp;"), QLatin1String("&")).replace(QLatin1String("&quot;"), QLatin1String("\""));
        t.replace(QLatin1String("&lt;"), QLatin1String("<")).replace(QLatin1String("&gt;"), QLatin1String(">"));
        t.replace(QLatin1String("&apos;"), QLatin1String("'"));
        p.texto = t;
        r << p;
        pos = mw.capturedEnd();
    }
    return r;
}

const Palavra *acha(const QVector<Palavra> &ps, const QString &texto, int pagina, int n)
{
    // n goes down only when text and page both match, because && stops earlier: n = 1 passes over
    // one match and returns the second. The pointer looks into ps, so it is good only while that
    // vector stays unchanged.
    for (const Palavra &p : ps)
        if (p.texto == texto && (pagina < 0 || p.pagina == pagina) && n-- == 0)
            return &p;
    return nullptr;
}

int conta(const QVector<Palavra> &ps, const QString &texto)
{
    int n = 0;
    for (const Palavra &p : ps)
        n += p.texto == texto;
    return n;
}

QStringList codigos(const QString &pdf, QString *erro)
{
    QTemporaryDir dir;
    QProcess pp;
    // Plain grey maps: compressing a 600 dpi page to PNG and back cost more
    // than drawing it.
    pp.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"), pdf,
                                          dir.filePath(QStringLiteral("p"))});
    if (!pp.waitForFinished(120000) || pp.exitCode() != 0) {
        *erro = QStringLiteral("pdftoppm: ") + QString::fromLocal8Bit(pp.readAllStandardError());
        return {};
    }
    QStringList r;
    // Name order is page order here, which keeps the codes in the order of the pages.
    QStringList imagens = QDir(dir.path()).entryList({QStringLiteral("*.pgm")}, QDir::Files, QDir::Name);
    for (const QString &img : std::as_const(imagens)) {
        QProcess z;
        z.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), dir.filePath(img)});
        if (!z.waitForFinished(120000)) {
            *erro = QStringLiteral("zbarimg não terminou");
            return {};
        }
        // 4: nothing found on the page.
        if (z.exitCode() != 0 && z.exitCode() != 4) {
            *erro = QStringLiteral("zbarimg: ") + QString::fromLocal8Bit(z.readAllStandardError());
            return {};
        }
        for (const QString &l : QString::fromUtf8(z.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            r << l.trimmed();
    }
    return r;
}

} // namespace apoioetiquetas
