#pragma once
#include <QColor>
#include <QImage>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>
#include <optional>

class QPainter;

namespace report {

// What happened; erro says why when it failed (for the caller's message box).
struct Resultado {
    bool ok = false;
    QString erro;
    explicit operator bool() const { return ok; }
    static Resultado sucesso() { return {true, {}}; }
    static Resultado falha(const QString &e) { return {false, e}; }
};

enum class Formato { Pdf, Xlsx, Html, Rtf, Texto };

// A printed band as the exports see it: the texts of its elements with
// their place on the page.
struct Celula {
    double x = 0;       // layout pixels (1/96 inch) from the page's left edge
    double y = 0;       // from the band's top: a band's elements on one height make one row
    double largura = 0;
    QString texto;
    std::optional<double> numero; // the value behind a number, for spreadsheets
    QString mascara;
    Qt::Alignment alinha = Qt::AlignLeft;
    bool negrito = false;
};

enum class TipoLinha {
    Titulo, CabecalhoPagina, CabecalhoColunas, CabecalhoGrupo, Detalhe, RodapeGrupo, Sumario, RodapePagina, SemRegistros
};

struct LinhaBanda {
    TipoLinha tipo = TipoLinha::Detalhe;
    int pagina = 0; // 0-based
    QVector<Celula> celulas;
};

// One drawing operation of a page, in layout pixels from the paper's corner.
struct Traco {
    enum Tipo { Texto, Linha, Quadro, Imagem };
    Tipo tipo = Texto;
    QRectF r;
    QString texto;
    int fonte = 0;
    int alinha = Qt::AlignLeft;
    bool quebra = false;
    QColor cor = Qt::black;
    QColor fundo;
    double espessura = 1;
    Qt::PenStyle estilo = Qt::SolidLine;
    int imagem = -1;
    bool proporcional = true;
};

struct FonteTraco {
    QString familia;
    double tamanho = 8;
    bool negrito = false;
    bool italico = false;
    bool sublinhado = false;
};

// A prepared report: its pages as drawing operations (preview, printing,
// PDF) and its bands as rows of texts (the other exports). Cheap to copy.
class Documento {
public:
    Documento();

    bool valido() const;
    int paginas() const;
    QString titulo() const;
    // Layout pixels (1/96 inch).
    QSizeF tamanhoPagina() const;
    // The paper and orientation, without margins: positions include them.
    QPageLayout layoutPagina() const;

    // Draws page n (0-based) on the painter's device, fator device pixels
    // per layout pixel, from the device's origin.
    void pinta(QPainter &p, int pagina, double fator) const;
    // The page as a picture at the given dots per inch (white paper).
    QImage imagem(int pagina, double dpi) const;

    const QVector<LinhaBanda> &linhas() const;
    const QVector<Traco> &tracos(int pagina) const;

    // How the preview shows it.
    QStringList exportacoes() const;
    QString zoom() const;
    bool maximizada() const;

    struct Dados {
        QString titulo;
        QPageSize::PageSizeId papel = QPageSize::A4;
        QPageLayout::Orientation orientacao = QPageLayout::Portrait;
        QSizeF papelMm; // a paper of its own size (labels), as it stands; empty: papel
        QSizeF tamanho;
        QVector<QVector<Traco>> paginas;
        QVector<FonteTraco> fontes;
        QVector<QImage> imagens;
        QVector<LinhaBanda> linhas;
        QStringList exportacoes;
        QString zoom;
        bool maximizada = true;
    };
    explicit Documento(std::shared_ptr<const Dados> d) : m_d(std::move(d)) {}

private:
    std::shared_ptr<const Dados> m_d;
};

// Exports. The file is replaced; a failure names the file and says why.
Resultado exporta(const Documento &doc, Formato formato, const QString &arquivo);
Resultado exportaPdf(const Documento &doc, const QString &arquivo);
Resultado exportaXlsx(const Documento &doc, const QString &arquivo);
Resultado exportaHtml(const Documento &doc, const QString &arquivo);
Resultado exportaRtf(const Documento &doc, const QString &arquivo);
Resultado exportaTexto(const Documento &doc, const QString &arquivo);

// The texts as fixed-width lines (the text export's contents).
QStringList linhasTexto(const Documento &doc);
// The file extension and the save dialog's filter ("Name|*.ext") of a format.
QString extensao(Formato formato);
QString filtro(Formato formato);
std::optional<Formato> formatoDe(const QString &nome); // "pdf", "xlsx", "html", "rtf", "txt"

} // namespace report

// Moved as plain memory when a page's list grows (a long report appends
// hundreds of thousands of them).
Q_DECLARE_TYPEINFO(report::Celula, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(report::LinhaBanda, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(report::Traco, Q_RELOCATABLE_TYPE);
