#pragma once
#include "platform/report/Expressao.h"

#include <QColor>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QStringList>
#include <QVector>

#include <optional>

// A report's band layout as read from its JSON file. Every position and
// size is kept in layout pixels (1/96 inch) whatever unit the file uses.
namespace report::layout {

struct Fonte {
    QString familia = QStringLiteral("Arial");
    double tamanho = 8; // points
    bool negrito = false;
    bool italico = false;
    bool sublinhado = false;
    bool operator==(const Fonte &) const = default;
};

enum class TipoElemento { Texto, Campo, Expressao, Agregado, Linha, Quadro, Imagem, CodigoBarras };

struct Elemento {
    TipoElemento tipo = TipoElemento::Texto;
    QString nome;
    QRectF r;
    QString texto;       // Texto: the designed caption ({pagina}, {paginas}, {data}... are filled in)
    ExpressaoPtr expr;   // Campo, Expressao, Agregado (the field itself for Campo)
    Agregacao agregacao = Agregacao::Soma;
    QString escopo;      // Agregado: "relatorio", "pagina" or a group's name; empty = by band
    ExpressaoPtr visivelSe;
    QString mascara;     // numbers, through regional::formatFloat
    QString formatoData; // dates, through regional::formatDateTime
    Qt::Alignment alinha = Qt::AlignLeft;
    Fonte fonte;
    QColor cor = Qt::black;
    QColor fundo;        // Quadro fill; invalid = none
    bool quebra = false; // word wrap inside the box
    bool ajusta = false; // one line: a text wider than the box is drawn in a smaller font that fits it
    bool exportar = true;
    double espessura = 1;
    Qt::PenStyle estilo = Qt::SolidLine;
    QImage imagem;
    bool proporcional = true;
    QString simbologia;       // CodigoBarras: "code93", "code39", "code128", "ean13"
    bool textoCodigo = false; // CodigoBarras: the code printed under the bars
    bool temTexto() const
    {
        return tipo == TipoElemento::Texto || tipo == TipoElemento::Campo || tipo == TipoElemento::Expressao
               || tipo == TipoElemento::Agregado;
    }
};

enum class TipoBanda { Titulo, CabecalhoPagina, CabecalhoColunas, CabecalhoGrupo, Detalhe, RodapeGrupo, Sumario, RodapePagina };

struct Banda {
    TipoBanda tipo = TipoBanda::Detalhe;
    QString nome;
    double altura = 0;
    QVector<Elemento> elementos;
    ExpressaoPtr imprimirSe;
    bool primeiraPagina = true; // page header/footer: also on the first page
    bool ultimaPagina = true;   // page footer: also on the last page
    bool novaPagina = false;    // starts a new page (group header, summary)
    int grupo = -1;
};

struct Grupo {
    QString nome;
    ExpressaoPtr chave;
    std::optional<Banda> cabecalho;
    std::optional<Banda> rodape;
};

struct Layout {
    QString arquivo;
    QString titulo;
    QPageSize::PageSizeId papel = QPageSize::A4;
    QPageLayout::Orientation orientacao = QPageLayout::Portrait;
    QSizeF papelPersonalizado;         // layout pixels; empty: the standard paper above
    QString dados;                     // the name of the dataset the detail band walks; empty: the one given
    QMarginsF margens{38, 38, 38, 38}; // layout pixels (10 mm)
    double escala = 1;                 // layout pixels per unit of the file ("unidade")
    Fonte fonte;
    QString semRegistros = QStringLiteral("Nenhum registro encontrado.");
    QStringList exportacoes{QStringLiteral("pdf"), QStringLiteral("xlsx"), QStringLiteral("html"), QStringLiteral("rtf"),
                            QStringLiteral("txt")};
    QString zoom = QStringLiteral("largura"); // "largura", "pagina" or a percentage
    bool maximizada = true;
    std::optional<Banda> titulo_;
    std::optional<Banda> cabecalhoPagina;
    std::optional<Banda> cabecalhoColunas;
    std::optional<Banda> detalhe;
    std::optional<Banda> sumario;
    std::optional<Banda> rodapePagina;
    QVector<Grupo> grupos;

    // Every band, for look-ups by name.
    QVector<Banda *> bandas();
};

// Reads a layout; false with erro (naming the file) when it is missing or
// malformed.
bool carrega(const QString &caminho, Layout &saida, QString *erro);
bool carregaTexto(const QByteArray &json, const QString &nome, const QString &pasta, Layout &saida, QString *erro);

QString nomeTipoBanda(TipoBanda t);

} // namespace report::layout
