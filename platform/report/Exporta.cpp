#include "platform/files/Cp1252.h"
#include "platform/print/Impressoras.h"
#include "platform/report/Documento.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>

namespace report {

namespace {

// The lines a file gets: the report as one continuous sheet, so the page
// and column headers come once (from the first page) and only the last
// page's footer is kept.
QVector<const LinhaBanda *> linhasExportadas(const Documento &doc)
{
    QVector<const LinhaBanda *> r;
    const int ultima = doc.paginas() - 1;
    for (const LinhaBanda &l : doc.linhas()) {
        if ((l.tipo == TipoLinha::CabecalhoPagina || l.tipo == TipoLinha::CabecalhoColunas) && l.pagina > 0)
            continue;
        if (l.tipo == TipoLinha::RodapePagina && l.pagina != ultima)
            continue;
        r << &l;
    }
    return r;
}

bool cabecalho(TipoLinha t)
{
    return t == TipoLinha::Titulo || t == TipoLinha::CabecalhoPagina || t == TipoLinha::CabecalhoColunas ||
           t == TipoLinha::CabecalhoGrupo;
}

// Spreadsheet and table columns: the detail band's fields side by side,
// each column the run of overlapping field boxes; captions and totals go
// to the column they overlap most (or the nearest one).
class Colunas {
public:
    explicit Colunas(const QVector<const LinhaBanda *> &linhas)
    {
        QVector<QPair<double, double>> caixas;
        for (TipoLinha fonte : {TipoLinha::Detalhe, TipoLinha::CabecalhoColunas}) {
            for (const LinhaBanda *l : linhas)
                if (l->tipo == fonte)
                    for (const Celula &c : l->celulas)
                        caixas << qMakePair(c.x, c.x + std::max(c.largura, 1.0));
            if (!caixas.isEmpty())
                break;
        }
        if (caixas.isEmpty())
            for (const LinhaBanda *l : linhas)
                for (const Celula &c : l->celulas)
                    caixas << qMakePair(c.x, c.x + std::max(c.largura, 1.0));
        std::sort(caixas.begin(), caixas.end());
        for (const auto &c : std::as_const(caixas)) {
            if (!m_faixas.isEmpty() && c.first < m_faixas.last().second - 1)
                m_faixas.last().second = std::max(m_faixas.last().second, c.second);
            else
                m_faixas << c;
        }
        if (m_faixas.isEmpty())
            m_faixas << qMakePair(0.0, 1.0);
    }
    int quantas() const { return int(m_faixas.size()); }
    int de(const Celula &c) const
    {
        const double a = c.x, b = c.x + std::max(c.largura, 1.0);
        int melhor = -1;
        double sobra = 0;
        for (int i = 0; i < m_faixas.size(); ++i) {
            const double s = std::min(b, m_faixas[i].second) - std::max(a, m_faixas[i].first);
            if (s > sobra) {
                sobra = s;
                melhor = i;
            }
        }
        if (melhor >= 0)
            return melhor;
        double distancia = 0;
        for (int i = 0; i < m_faixas.size(); ++i) {
            const double d = std::abs(m_faixas[i].first - a);
            if (melhor < 0 || d < distancia) {
                melhor = i;
                distancia = d;
            }
        }
        return melhor;
    }
    // One line's cells by column; two in one column share it.
    QVector<const Celula *> distribui(const LinhaBanda &l, QVector<QString> &textos) const
    {
        QVector<const Celula *> r(quantas(), nullptr);
        textos = QVector<QString>(quantas());
        for (const Celula &c : l.celulas) {
            const int i = de(c);
            if (!r[i]) {
                r[i] = &c;
                textos[i] = c.texto;
            } else if (!c.texto.isEmpty()) {
                textos[i] = textos[i].isEmpty() ? c.texto : textos[i] + QLatin1Char(' ') + c.texto;
            }
        }
        return r;
    }

private:
    QVector<QPair<double, double>> m_faixas;
};

Resultado falhaArquivo(const QString &arquivo, const QString &motivo)
{
    return Resultado::falha(QStringLiteral("Não foi possível gravar \"%1\": %2.").arg(arquivo, motivo));
}

Resultado gravaTexto(const QString &arquivo, const QByteArray &conteudo)
{
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        return falhaArquivo(arquivo, f.errorString());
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
        if (u == '\\' || u == '{' || u == '}') {
            r += '\\';
            r += char(u);
        } else if (u >= 32 && u < 128) {
            r += char(u);
        } else if (u == '\n') {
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
    {
        QPdfWriter pdf(arquivo);
        pdf.setTitle(doc.titulo());
        pdf.setCreator(QStringLiteral("Marvetta 25"));
        pdf.setPageLayout(doc.layoutPagina());
        pdf.setResolution(600);
        QPainter p;
        if (!p.begin(&pdf))
            return falhaArquivo(arquivo, QStringLiteral("o arquivo não pôde ser criado"));
        const double fator = pdf.resolution() / 96.0;
        for (int i = 0; i < doc.paginas(); ++i) {
            if (i > 0)
                pdf.newPage();
            doc.pinta(p, i, fator);
        }
        if (!p.end())
            return falhaArquivo(arquivo, QStringLiteral("a gravação não terminou"));
    }
    if (QFileInfo(arquivo).size() == 0)
        return falhaArquivo(arquivo, QStringLiteral("o arquivo ficou vazio"));
    return Resultado::sucesso();
}

Resultado exportaXlsx(const Documento &doc, const QString &arquivo)
{
    const QVector<const LinhaBanda *> linhas = linhasExportadas(doc);
    const Colunas colunas(linhas);
    const QByteArray nome = QFile::encodeName(arquivo);
    lxw_workbook *livro = workbook_new(nome.constData());
    if (!livro)
        return falhaArquivo(arquivo, QStringLiteral("a planilha não pôde ser criada"));
    QString aba = doc.titulo();
    for (const QChar c : QStringLiteral("[]:*?/\\"))
        aba.remove(c);
    aba = aba.trimmed().left(31);
    if (aba.isEmpty())
        aba = QStringLiteral("Relatorio");
    lxw_worksheet *folha = workbook_add_worksheet(livro, aba.toUtf8().constData());
    if (!folha)
        folha = workbook_add_worksheet(livro, nullptr);

    QHash<QString, lxw_format *> formatos;
    auto formato = [&](const QString &mascara, bool negrito, bool direita) -> lxw_format * {
        const QString chave = mascara + QLatin1Char('|') + QLatin1Char(negrito ? 'b' : '-') + QLatin1Char(direita ? 'r' : '-');
        if (lxw_format *f = formatos.value(chave))
            return f;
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

    QVector<int> larguras(colunas.quantas(), 8);
    lxw_row_t linha = 0;
    QVector<QString> textos;
    for (const LinhaBanda *l : linhas) {
        const QVector<const Celula *> celulas = colunas.distribui(*l, textos);
        for (int c = 0; c < celulas.size(); ++c) {
            const Celula *cel = celulas[c];
            if (!cel || textos[c].isEmpty())
                continue;
            const bool direita = cel->alinha & Qt::AlignRight;
            if (cel->numero && textos[c] == cel->texto) {
                worksheet_write_number(folha, linha, lxw_col_t(c), *cel->numero,
                                       formato(cel->mascara, cel->negrito, false));
            } else {
                worksheet_write_string(folha, linha, lxw_col_t(c), textos[c].toUtf8().constData(),
                                       formato(QString(), cel->negrito, direita));
            }
            if (!cabecalho(l->tipo) || l->tipo == TipoLinha::CabecalhoColunas)
                larguras[c] = std::max(larguras[c], int(std::min<qsizetype>(textos[c].size(), 60)) + 2);
        }
        ++linha;
    }
    for (int c = 0; c < larguras.size(); ++c)
        worksheet_set_column(folha, lxw_col_t(c), lxw_col_t(c), larguras[c], nullptr);
    const lxw_error erro = workbook_close(livro);
    if (erro != LXW_NO_ERROR)
        return falhaArquivo(arquivo, QString::fromUtf8(lxw_strerror(erro)));
    return Resultado::sucesso();
}

Resultado exportaHtml(const Documento &doc, const QString &arquivo)
{
    const QVector<const LinhaBanda *> linhas = linhasExportadas(doc);
    const Colunas colunas(linhas);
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
    for (const LinhaBanda *l : linhas) {
        const QVector<const Celula *> celulas = colunas.distribui(*l, textos);
        h += QStringLiteral("<tr class=\"%1\">").arg(QLatin1String(classes[int(l->tipo)]));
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
    const QVector<const LinhaBanda *> linhas = linhasExportadas(doc);
    const QSizeF pagina = doc.tamanhoPagina();
    double esquerda = pagina.width();
    for (const LinhaBanda *l : linhas)
        for (const Celula &c : l->celulas)
            esquerda = std::min(esquerda, c.x);
    if (linhas.isEmpty())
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
    for (const LinhaBanda *l : linhas) {
        QVector<const Celula *> celulas;
        for (const Celula &c : l->celulas)
            celulas << &c;
        std::stable_sort(celulas.begin(), celulas.end(), [](const Celula *a, const Celula *b) { return a->x < b->x; });
        QByteArray paradas, texto;
        qint64 ultima = 0;
        for (const Celula *c : std::as_const(celulas)) {
            QByteArray tipo;
            double pos = c->x - esquerda;
            if (c->alinha & Qt::AlignRight) {
                tipo = "\\tqr";
                pos += c->largura;
            } else if (c->alinha & Qt::AlignHCenter) {
                tipo = "\\tqc";
                pos += c->largura / 2;
            }
            const qint64 t = std::llround(pos * 15);
            if (t > ultima) {
                paradas += tipo + "\\tx" + QByteArray::number(t);
                texto += "\\tab ";
                ultima = t;
            } else if (!texto.isEmpty()) {
                texto += ' ';
            }
            const QByteArray conteudo = escapaRtf(c->texto);
            texto += c->negrito ? "{\\b " + conteudo + "}" : conteudo;
        }
        r += "\\pard\\plain\\f0\\fs16" + paradas + " " + texto + "\\par\n";
    }
    r += "}\n";
    return gravaTexto(arquivo, r);
}

QStringList linhasTexto(const Documento &doc)
{
    const QVector<const LinhaBanda *> linhas = linhasExportadas(doc);
    double esquerda = std::numeric_limits<double>::max();
    for (const LinhaBanda *l : linhas)
        for (const Celula &c : l->celulas)
            esquerda = std::min(esquerda, c.x);
    // Six layout pixels to a character: 132 columns across A4.
    constexpr double kLargura = 6.0;
    QStringList out;
    for (const LinhaBanda *l : linhas) {
        QVector<const Celula *> celulas;
        for (const Celula &c : l->celulas)
            if (!c.texto.isEmpty())
                celulas << &c;
        std::stable_sort(celulas.begin(), celulas.end(), [](const Celula *a, const Celula *b) { return a->x < b->x; });
        QString s;
        for (const Celula *c : std::as_const(celulas)) {
            const QString t = QString(c->texto).replace(QLatin1Char('\n'), QLatin1Char(' '));
            int inicio;
            if (c->alinha & Qt::AlignRight)
                inicio = int(std::lround((c->x + c->largura - esquerda) / kLargura)) - int(t.size());
            else if (c->alinha & Qt::AlignHCenter)
                inicio = int(std::lround((c->x + c->largura / 2 - esquerda) / kLargura)) - int(t.size()) / 2;
            else
                inicio = int(std::lround((c->x - esquerda) / kLargura));
            const int minimo = s.isEmpty() ? 0 : int(s.size()) + 1;
            inicio = std::max(inicio, minimo);
            s += QString(inicio - s.size(), QLatin1Char(' '));
            s += t;
        }
        out << s;
    }
    return out;
}

Resultado exportaTexto(const Documento &doc, const QString &arquivo)
{
    return gravaTexto(arquivo, (linhasTexto(doc).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
}

Resultado imprime(const Documento &doc, const QString &impressora, int copias)
{
    if (!doc.valido())
        return Resultado::falha(QStringLiteral("O relatório está vazio."));
    const print::Resultado r = print::ImprimePaginas(
        impressora, doc.layoutPagina(), doc.paginas(),
        [&doc](QPainter &p, int pagina, double fator) { doc.pinta(p, pagina, fator); }, doc.titulo(), copias);
    return r.ok ? Resultado::sucesso() : Resultado::falha(r.erro);
}

} // namespace report
