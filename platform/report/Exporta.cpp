/*
 * Writes a prepared report as PDF, spreadsheet, HTML, RTF or plain text. PDF replays the page
 * drawings; the other four start from filasExportadas, which joins the pages into one run of rows.
 * Spreadsheet, HTML and RTF then build Colunas from all the rows before writing any, and place
 * each row with distribui, so the three agree on columns. Plain text places cells by their
 * position instead. Rows only point at the document's cells, so the document must stay alive
 * meanwhile. Failures come back as a Resultado with a message.
 */
#include "platform/files/Cp1252.h"
#include "platform/report/Documento.h"
#include "platform/report/Memoria.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace report {

namespace {

// One row of a file: a band's elements that stand at one height.
struct Fila {
    TipoLinha tipo = TipoLinha::Detalhe;
    // Borrowed from the document's bands, not owned.
    QVector<const Celula *> celulas; // left to right
};

// The rows a file gets: the report as one continuous sheet, so the page
// and column headers come once (from the first page) and only the last
// page's footer is kept.
QVector<Fila> filasExportadas(const Documento &doc)
{
    QVector<Fila> r;
    const int ultima = doc.paginas() - 1;
    for (const LinhaBanda &l : doc.linhas()) {
        if ((l.tipo == TipoLinha::CabecalhoPagina || l.tipo == TipoLinha::CabecalhoColunas) && l.pagina > 0)
            continue;
        if (l.tipo == TipoLinha::RodapePagina && l.pagina != ultima)
            continue;
        QVector<const Celula *> cs;
        for (const Celula &c : l.celulas)
            cs << &c;
        // Ordered by height so that one pass can cut the band into rows; being stable, it keeps
        // the band's order among equal heights.
        std::stable_sort(cs.begin(), cs.end(), [](const Celula *a, const Celula *b) { return a->y < b->y; });
        // Elements a few pixels apart in height still share a row.
        for (int i = 0; i < cs.size();) {
            Fila f;
            f.tipo = l.tipo;
            // Distance counts from the row's first cell, not from the previous one: tops 0, 4 and
            // 8 give the rows {0, 4} and {8}. A band without cells gives no row.
            const double y0 = cs[i]->y;
            while (i < cs.size() && cs[i]->y - y0 < 5)
                f.celulas << cs[i++];
            // Cells of slightly different heights were gathered by height, so they need sorting
            // again by left edge.
            std::stable_sort(f.celulas.begin(), f.celulas.end(), [](const Celula *a, const Celula *b) { return a->x < b->x; });
            r << f;
        }
    }
    return r;
}

bool cabecalho(TipoLinha t)
{
    // exportaXlsx uses this to keep long titles from widening a column.
    return t == TipoLinha::Titulo || t == TipoLinha::CabecalhoPagina || t == TipoLinha::CabecalhoColunas ||
           t == TipoLinha::CabecalhoGrupo;
}

// Where a cell holds on to its column: its left edge, its right edge when
// right-aligned, its middle when centred.
double ancora(const Celula &c)
{
    // For a cell at x 100, 50 wide: 150 when right-aligned, 125 when centred, 100 otherwise.
    if (c.alinha & Qt::AlignRight)
        return c.x + c.largura;
    if (c.alinha & Qt::AlignHCenter)
        return c.x + c.largura / 2;
    return c.x;
}

// Spreadsheet and table columns: the detail band's fields side by side,
// each column the run of overlapping field boxes. Captions and totals go
// to the column their anchor falls in; one that falls in none gets a
// column of its own (a count beside the sums, the page number).
class Colunas {
public:
    explicit Colunas(const QVector<Fila> &filas)
    {
        QVector<QPair<double, double>> caixas;
        // The column captions stand in only when there is no detail cell to take boxes from. The
        // minimum width of 1 gives a zero-width field a range too.
        for (TipoLinha fonte : {TipoLinha::Detalhe, TipoLinha::CabecalhoColunas}) {
            for (const Fila &f : filas)
                if (f.tipo == fonte)
                    for (const Celula *c : f.celulas)
                        caixas << qMakePair(c->x, c->x + std::max(c->largura, 1.0));
            if (!caixas.isEmpty())
                break;
        }
        // Sorted by left edge, so each box needs comparing with the last range only.
        std::sort(caixas.begin(), caixas.end());
        for (const auto &c : std::as_const(caixas)) {
            // Boxes must overlap by more than a pixel to merge: 0-50 and 40-80 become 0-80, while
            // 0-50 and 49.5-90 stay two columns.
            if (!m_faixas.isEmpty() && c.first < m_faixas.last().second - 1)
                m_faixas.last().second = std::max(m_faixas.last().second, c.second);
            else
                m_faixas << c;
        }
        for (const Fila &f : filas)
            for (const Celula *c : f.celulas) {
                // With columns 0-50 and 100-150, a left-aligned cell at 60 that is 60 wide has its
                // anchor at 60 and box 60-120; clipped at the next column, it adds 60-100.
                const double a = ancora(*c);
                if (dentro(a) >= 0)
                    continue;
                // The cell's box, clipped to the columns beside it.
                double ini = c->x, fim = c->x + std::max(c->largura, 1.0);
                for (const auto &fx : std::as_const(m_faixas)) {
                    if (fx.second <= a)
                        ini = std::max(ini, fx.second);
                    if (fx.first >= a)
                        fim = std::min(fim, fx.first);
                }
                // The new range is stretched where needed to hold its own anchor, so a later cell
                // with the same anchor finds it instead of adding another.
                m_faixas << qMakePair(std::min(ini, a), std::max(fim, a + 0.5));
                // Sorted after each insertion because a range's index is its column number, left
                // to right.
                std::sort(m_faixas.begin(), m_faixas.end());
            }
        // At least one column, so callers never lay out a table without any.
        if (m_faixas.isEmpty())
            m_faixas << qMakePair(0.0, 1.0);
    }
    int quantas() const { return int(m_faixas.size()); }
    double fim(int i) const { return m_faixas.at(i).second; }
    int de(const Celula &c) const
    {
        const double a = ancora(c);
        const int i = dentro(a);
        // The rows the columns were built from are settled here, since the constructor gave each
        // of their anchors a range. For any other cell the nearest column edge decides, the
        // leftmost on a tie.
        if (i >= 0)
            return i;
        int melhor = 0;
        double distancia = std::numeric_limits<double>::max();
        for (int k = 0; k < m_faixas.size(); ++k) {
            const double d = std::min(std::abs(m_faixas[k].first - a), std::abs(m_faixas[k].second - a));
            if (d < distancia) {
                melhor = k;
                distancia = d;
            }
        }
        return melhor;
    }
    // One row's cells by column; two in one column share it.
    QVector<const Celula *> distribui(const Fila &f, QVector<QString> &textos) const
    {
        // The first cell to land in a column lends it alignment, weight and number; later ones
        // only append their text after a space. Columns without a cell stay null with an empty
        // text. textos is replaced on each call, so one vector can serve all rows.
        QVector<const Celula *> r(quantas(), nullptr);
        textos = QVector<QString>(quantas());
        for (const Celula *c : f.celulas) {
            const int i = de(*c);
            if (!r[i]) {
                r[i] = c;
                textos[i] = c->texto;
            } else if (!c->texto.isEmpty()) {
                textos[i] = textos[i].isEmpty() ? c->texto : textos[i] + QLatin1Char(' ') + c->texto;
            }
        }
        return r;
    }

private:
    // The half pixel on both sides absorbs rounding in the positions; -1 means that no column
    // holds the anchor.
    int dentro(double a) const
    {
        for (int i = 0; i < m_faixas.size(); ++i)
            if (a >= m_faixas[i].first - 0.5 && a <= m_faixas[i].second + 0.5)
                return i;
        return -1;
    }
    // Left and right edge of each column, in ascending order.
    QVector<QPair<double, double>> m_faixas;
};

Resultado falhaArquivo(const QString &arquivo, const QString &motivo)
{
    return Resultado::falha(QStringLiteral("Não foi possível gravar \"%1\": %2.").arg(arquivo, motivo));
}

Resultado gravaTexto(const QString &arquivo, const QByteArray &conteudo)
{
    // QSaveFile writes to a temporary file and replaces the target in commit, so a failed export
    // leaves the previous file as it was.
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        return falhaArquivo(arquivo, f.errorString());
    // A failed write needs no check here: QSaveFile remembers it and commit then fails.
    f.write(conteudo);
    if (!f.commit())
        return falhaArquivo(arquivo, f.errorString());
    return Resultado::sucesso();
}

QString escapaHtml(const QString &s)
{
    return s.toHtmlEscaped();
}

QByteArray escapaRtf(const QString &s)
{
    QByteArray r;
    for (const QChar c : s) {
        const ushort u = c.unicode();
        // These three are RTF syntax and would otherwise start a command or unbalance the groups.
        if (u == '\\' || u == '{' || u == '}') {
            r += '\\';
            r += char(u);
        } else if (u >= 32 && u < 128) {
            r += char(u);
        } else if (u == '\n') {
            // The space ends the control word and is not printed.
            r += "\\line ";
        } else if (u < 32) {
            r += ' ';
        } else {
            const QByteArray b = files::toCp1252(QString(c));
            if (b.size() == 1 && b != "?")
                r += QByteArrayLiteral("\\'") + QByteArray::number(uchar(b[0]), 16).rightJustified(2, '0');
            else
                r += "\\u" + QByteArray::number(qint16(u)) + "?";
        }
    }
    return r;
}

// The spreadsheet's number format from the report's mask: the same
// placeholders, but a "%" that the mask prints as it is must not make the
// spreadsheet multiply by 100.
QString formatoPlanilha(const QString &mascara)
{
    QString r;
    bool aspas = false;
    for (const QChar c : mascara) {
        // Either quote mark comes out as a double one, which spreadsheets use for literal text.
        // The mask 0.00% becomes 0.00\%, while a quoted % is literal already and passes unchanged.
        if (c == u'"' || c == u'\'') {
            aspas = !aspas;
            r += u'"';
            continue;
        }
        if (!aspas && c == u'%')
            r += QStringLiteral("\\%");
        else
            r += c;
    }
    return r;
}

} // namespace

QString extensao(Formato formato)
{
    switch (formato) {
    case Formato::Pdf:
        return QStringLiteral("pdf");
    case Formato::Xlsx:
        return QStringLiteral("xlsx");
    case Formato::Html:
        return QStringLiteral("html");
    case Formato::Rtf:
        return QStringLiteral("rtf");
    case Formato::Texto:
        return QStringLiteral("txt");
    }
    return {};
}

QString filtro(Formato formato)
{
    switch (formato) {
    case Formato::Pdf:
        return QStringLiteral("Arquivo PDF|*.pdf");
    case Formato::Xlsx:
        return QStringLiteral("Planilha Excel|*.xlsx");
    case Formato::Html:
        return QStringLiteral("Página HTML|*.html;*.htm");
    case Formato::Rtf:
        return QStringLiteral("Documento RTF|*.rtf");
    case Formato::Texto:
        return QStringLiteral("Arquivo texto|*.txt");
    }
    return {};
}

std::optional<Formato> formatoDe(const QString &nome)
{
    // Case does not matter and "htm" counts as HTML; any other name gives nullopt.
    const QString n = nome.toLower();
    if (n == QLatin1String("pdf"))
        return Formato::Pdf;
    if (n == QLatin1String("xlsx"))
        return Formato::Xlsx;
    if (n == QLatin1String("html") || n == QLatin1String("htm"))
        return Formato::Html;
    if (n == QLatin1String("rtf"))
        return Formato::Rtf;
    if (n == QLatin1String("txt"))
        return Formato::Texto;
    return std::nullopt;
}

Resultado exporta(const Documento &doc, Formato formato, const QString &arquivo)
{
    if (!doc.valido())
        return Resultado::falha(QStringLiteral("O relatório está vazio."));
    switch (formato) {
    case Formato::Pdf:
        return exportaPdf(doc, arquivo);
    case Formato::Xlsx:
        return exportaXlsx(doc, arquivo);
    case Formato::Html:
        return exportaHtml(doc, arquivo);
    case Formato::Rtf:
        return exportaRtf(doc, arquivo);
    case Formato::Texto:
        return exportaTexto(doc, arquivo);
    }
    return Resultado::falha(QStringLiteral("Formato desconhecido."));
}

Resultado exportaPdf(const Documento &doc, const QString &arquivo)
{
    GuardaMemoriaLiberada();
    {
        // This block destroys the painter and the writer before the size check below, so the file
        // is closed by then.
        QPdfWriter pdf(arquivo);
        pdf.setTitle(doc.titulo());
        pdf.setCreator(QStringLiteral("Marvetta 25"));
        // Layout and resolution have to be set before begin, which starts the first page with
        // them.
        pdf.setPageLayout(doc.layoutPagina());
        pdf.setResolution(600);
        QPainter p;
        if (!p.begin(&pdf))
            return falhaArquivo(arquivo, QStringLiteral("o arquivo não pôde ser criado"));
        // 600 / 96 = 6.25 device pixels per layout pixel.
        const double fator = pdf.resolution() / 96.0;
        for (int i = 0; i < doc.paginas(); ++i) {
            // begin has already opened page one, so a new page is asked for only between pages.
            if (i > 0)
                pdf.newPage();
            doc.pinta(p, i, fator);
        }
        if (!p.end())
            return falhaArquivo(arquivo, QStringLiteral("a gravação não terminou"));
    }
    // QFileInfo also reports 0 for a file that does not exist, so this covers both cases.
    if (QFileInfo(arquivo).size() == 0)
        return falhaArquivo(arquivo, QStringLiteral("o arquivo ficou vazio"));
    return Resultado::sucesso();
}

Resultado exportaXlsx(const Documento &doc, const QString &arquivo)
{
    const QVector<Fila> filas = filasExportadas(doc);
    const Colunas colunas(filas);
    const QByteArray nome = QFile::encodeName(arquivo);
    lxw_workbook *livro = workbook_new(nome.constData());
    if (!livro)
        return falhaArquivo(arquivo, QStringLiteral("a planilha não pôde ser criada"));
    QString aba = doc.titulo();
    // Excel accepts neither these characters nor more than 31 characters in a sheet's name.
    for (const QChar c : QStringLiteral("[]:*?/\\"))
        aba.remove(c);
    aba = aba.trimmed().left(31);
    if (aba.isEmpty())
        aba = QStringLiteral("Relatorio");
    lxw_worksheet *folha = workbook_add_worksheet(livro, aba.toUtf8().constData());
    // If the name is still refused, null lets the library choose its default one.
    if (!folha)
        folha = workbook_add_worksheet(livro, nullptr);

    QHash<QString, lxw_format *> formatos;
    auto formato = [&](const QString &mascara, bool negrito, bool direita) -> lxw_format * {
        // One format per combination, shared by its cells, instead of one per cell. The suffix has
        // a fixed length, so a "|" inside a mask cannot make two keys equal.
        const QString chave = mascara + QLatin1Char('|') + QLatin1Char(negrito ? 'b' : '-') + QLatin1Char(direita ? 'r' : '-');
        if (lxw_format *f = formatos.value(chave))
            return f;
        // The workbook owns the format and frees it on closing.
        lxw_format *f = workbook_add_format(livro);
        if (!mascara.isEmpty())
            format_set_num_format(f, formatoPlanilha(mascara).toUtf8().constData());
        if (negrito)
            format_set_bold(f);
        if (direita)
            format_set_align(f, LXW_ALIGN_RIGHT);
        formatos.insert(chave, f);
        return f;
    };

    // In characters; columns start at 8 and only grow.
    QVector<int> larguras(colunas.quantas(), 8);
    lxw_row_t linha = 0;
    QVector<QString> textos;
    for (const Fila &f : filas) {
        const QVector<const Celula *> celulas = colunas.distribui(f, textos);
        for (int c = 0; c < celulas.size(); ++c) {
            const Celula *cel = celulas[c];
            if (!cel || textos[c].isEmpty())
                continue;
            const bool direita = cel->alinha & Qt::AlignRight;
            // Written as a number only while the cell's text stands alone in its column; once
            // another text has been joined to it, the whole goes out as a string. Numbers get no
            // alignment of their own because spreadsheets already set them to the right.
            if (cel->numero && textos[c] == cel->texto) {
                worksheet_write_number(folha, linha, lxw_col_t(c), *cel->numero,
                                       formato(cel->mascara, cel->negrito, false));
            } else {
                worksheet_write_string(folha, linha, lxw_col_t(c), textos[c].toUtf8().constData(),
                                       formato(QString(), cel->negrito, direita));
            }
            // A text of 20 characters asks for 22 and one of 200 for 62. Titles, page headers and
            // group headers are left out, as they may run over the neighbouring cells.
            if (!cabecalho(f.tipo) || f.tipo == TipoLinha::CabecalhoColunas)
                larguras[c] = std::max(larguras[c], int(std::min<qsizetype>(textos[c].size(), 60)) + 2);
        }
        // Advances even when nothing was written, so a row of empty texts remains as a blank one.
        ++linha;
    }
    for (int c = 0; c < larguras.size(); ++c)
        worksheet_set_column(folha, lxw_col_t(c), lxw_col_t(c), larguras[c], nullptr);
    // libxlsxwriter produces the file here and frees the workbook, so write errors surface at this
    // point and folha and the formats are invalid afterwards.
    const lxw_error erro = workbook_close(livro);
    if (erro != LXW_NO_ERROR)
        return falhaArquivo(arquivo, QString::fromUtf8(lxw_strerror(erro)));
    return Resultado::sucesso();
}

Resultado exportaHtml(const Documento &doc, const QString &arquivo)
{
    const QVector<Fila> filas = filasExportadas(doc);
    const Colunas colunas(filas);
    // Indexed by the value of TipoLinha: the order must follow the enum, and a new kind of row
    // needs its name here.
    static const char *classes[] = {"titulo",  "cabecalho-pagina", "cabecalho-colunas", "cabecalho-grupo", "detalhe",
                                    "rodape-grupo", "sumario", "rodape-pagina", "sem-registros"};
    QString h;
    h += QStringLiteral("<!DOCTYPE html>\n<html lang=\"pt-BR\">\n<head>\n<meta charset=\"utf-8\">\n<title>");
    h += escapaHtml(doc.titulo());
    h += QStringLiteral("</title>\n<style>\nbody { font-family: Arial, sans-serif; font-size: 10pt; }\n"
                        "table { border-collapse: collapse; }\ntd { padding: 1px 6px; white-space: nowrap; }\n"
                        "td.n { text-align: right; }\ntd.c { text-align: center; }\ntd.b { font-weight: bold; }\n"
                        "tr.cabecalho-colunas td { border-bottom: 1px solid #000; font-weight: bold; }\n"
                        "tr.rodape-grupo td, tr.sumario td { border-top: 1px solid #888; }\n</style>\n</head>\n<body>\n<table>\n");
    QVector<QString> textos;
    for (const Fila &f : filas) {
        const QVector<const Celula *> celulas = colunas.distribui(f, textos);
        h += QStringLiteral("<tr class=\"%1\">").arg(QLatin1String(classes[int(f.tipo)]));
        // Columns without a cell still get an empty td, otherwise the following cells would slide
        // to the left.
        for (int c = 0; c < celulas.size(); ++c) {
            const Celula *cel = celulas[c];
            QStringList cls;
            if (cel && (cel->alinha & Qt::AlignRight))
                cls << QStringLiteral("n");
            else if (cel && (cel->alinha & Qt::AlignHCenter))
                cls << QStringLiteral("c");
            if (cel && cel->negrito)
                cls << QStringLiteral("b");
            h += cls.isEmpty() ? QStringLiteral("<td>") : QStringLiteral("<td class=\"%1\">").arg(cls.join(u' '));
            h += escapaHtml(textos[c]);
            h += QStringLiteral("</td>");
        }
        h += QStringLiteral("</tr>\n");
    }
    h += QStringLiteral("</table>\n</body>\n</html>\n");
    return gravaTexto(arquivo, h.toUtf8());
}

Resultado exportaRtf(const Documento &doc, const QString &arquivo)
{
    // A table, as word processors read a listing best: one row of the
    // report to a table row, the columns those of the spreadsheet.
    const QVector<Fila> filas = filasExportadas(doc);
    const Colunas colunas(filas);
    const QSizeF pagina = doc.tamanhoPagina();
    // The leftmost cell sets the margin on both sides, and the table's edges are measured from it.
    double esquerda = pagina.width();
    for (const Fila &f : filas)
        for (const Celula *c : f.celulas)
            esquerda = std::min(esquerda, c->x);
    // Without rows the search leaves the page's full width, and the margins would take up the
    // whole page.
    if (filas.isEmpty())
        esquerda = 38;
    // Twips: 1/1440 inch, 15 to a layout pixel.
    auto twips = [](double px) { return QByteArray::number(qint64(std::llround(px * 15))); };
    QByteArray r = "{\\rtf1\\ansi\\ansicpg1252\\deff0\n{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\n";
    r += "{\\info{\\title " + escapaRtf(doc.titulo()) + "}}\n";
    r += "\\paperw" + twips(pagina.width()) + "\\paperh" + twips(pagina.height()) + "\\margl" + twips(esquerda) +
         "\\margr" + twips(esquerda) + "\\margt" + twips(38) + "\\margb" + twips(38);
    if (doc.layoutPagina().orientation() == QPageLayout::Landscape)
        r += "\\landscape";
    r += "\n";
    // Each \cellx gives a cell's right edge from the margin: with the margin at 40, a column
    // ending at 140 gives \cellx1500. The edges must increase, so each lies at least one pixel
    // beyond the one before.
    QByteArray bordas;
    double anterior = esquerda;
    for (int c = 0; c < colunas.quantas(); ++c) {
        const double fim = std::max(colunas.fim(c), anterior + 1);
        bordas += "\\cellx" + twips(fim - esquerda);
        anterior = fim;
    }
    QVector<QString> textos;
    for (const Fila &f : filas) {
        const QVector<const Celula *> celulas = colunas.distribui(f, textos);
        // RTF keeps no table definition between rows, so each one repeats the edges.
        r += "\\trowd\\trgaph60" + bordas + "\n";
        for (int c = 0; c < celulas.size(); ++c) {
            const Celula *cel = celulas[c];
            QByteArray alinha;
            if (cel && (cel->alinha & Qt::AlignRight))
                alinha = "\\qr";
            else if (cel && (cel->alinha & Qt::AlignHCenter))
                alinha = "\\qc";
            const QByteArray conteudo = escapaRtf(textos[c]);
            // \fs counts half points, so this is 8 point type. The space after it matters: without
            // it a text starting with a digit would be read as part of the size. The braces
            // confine the bold to this cell.
            r += "\\pard\\intbl" + alinha + "\\plain\\f0\\fs16 " +
                 (cel && cel->negrito && !conteudo.isEmpty() ? "{\\b " + conteudo + "}" : conteudo) + "\\cell\n";
        }
        r += "\\row\n";
    }
    // Leaves the table with an ordinary paragraph before the document's group closes.
    r += "\\pard\\par\n}\n";
    return gravaTexto(arquivo, r);
}

QStringList linhasTexto(const Documento &doc)
{
    const QVector<Fila> filas = filasExportadas(doc);
    // The leftmost cell will start at character 0. Without rows the initial value is never used.
    double esquerda = std::numeric_limits<double>::max();
    for (const Fila &f : filas)
        for (const Celula *c : f.celulas)
            esquerda = std::min(esquerda, c->x);
    // Six layout pixels to a character: 132 columns across A4.
    constexpr double kLargura = 6.0;
    QStringList out;
    for (const Fila &f : filas) {
        QVector<const Celula *> celulas;
        // Empty cells would otherwise still claim a separating space and push their neighbours.
        for (const Celula *c : f.celulas)
            if (!c->texto.isEmpty())
                celulas << c;
        QString s;
        for (const Celula *c : std::as_const(celulas)) {
            // A line break inside a cell would split the row over two lines.
            const QString t = QString(c->texto).replace(QLatin1Char('\n'), QLatin1Char(' '));
            int inicio;
            // With the left edge at 40, a right-aligned cell at 100 that is 60 wide ends at
            // character (160 - 40) / 6 = 20, so a text of 5 starts at 15.
            if (c->alinha & Qt::AlignRight)
                inicio = int(std::lround((c->x + c->largura - esquerda) / kLargura)) - int(t.size());
            else if (c->alinha & Qt::AlignHCenter)
                inicio = int(std::lround((c->x + c->largura / 2 - esquerda) / kLargura)) - int(t.size()) / 2;
            else
                inicio = int(std::lround((c->x - esquerda) / kLargura));
            // Keeps one space between cells and no start below 0. A text too long for its place is
            // not cut; it pushes the next one to the right.
            const int minimo = s.isEmpty() ? 0 : int(s.size()) + 1;
            inicio = std::max(inicio, minimo);
            s += QString(inicio - s.size(), QLatin1Char(' '));
            s += t;
        }
        // A row with nothing but empty texts still gives a blank line.
        out << s;
    }
    return out;
}

Resultado exportaTexto(const Documento &doc, const QString &arquivo)
{
    // The last line gets its line end too, so a report without rows yields a single CRLF.
    return gravaTexto(arquivo, (linhasTexto(doc).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
}

} // namespace report
