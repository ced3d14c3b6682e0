/*
 * Turns a report layout, the rows of a dataset and what the caller has set (texts, variables,
 * handlers, positions, heights) into a document of drawn pages, with lines of cells alongside for
 * the exports. Relatorio only stores the settings, under lower-case names; prepara hands them to a
 * Motor made for that one run. The Motor first binds the layout's expressions to columns,
 * variables and functions, then walks the rows, breaking groups and pages, adding up the
 * aggregates and drawing bands at a falling y. The page count is known only at the end, so a
 * placeholder character stands in the texts until the last page closes.
 */
#include "platform/report/Relatorio.h"
#include "platform/report/Memoria.h"

#include "platform/db/DataSet.h"
#include "platform/label/CodigoBarras.h"
#include "platform/db/Field.h"
#include "platform/regional/Regional.h"
#include "platform/report/Layout.h"
#include "platform/ui/Fontes.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>

#include <cmath>


namespace report {

using namespace layout;

namespace {

// Stands for the page count until the last page is known.
const QChar kPaginas(0xE000);

// The switch has no default, so a compiler can warn when a band type is added without its line
// type; the return after it serves only a value outside the enumeration.
TipoLinha tipoLinha(TipoBanda t)
{
    switch (t) {
    case TipoBanda::Titulo:
        return TipoLinha::Titulo;
    case TipoBanda::CabecalhoPagina:
        return TipoLinha::CabecalhoPagina;
    case TipoBanda::CabecalhoColunas:
        return TipoLinha::CabecalhoColunas;
    case TipoBanda::CabecalhoGrupo:
        return TipoLinha::CabecalhoGrupo;
    case TipoBanda::Detalhe:
        return TipoLinha::Detalhe;
    case TipoBanda::RodapeGrupo:
        return TipoLinha::RodapeGrupo;
    case TipoBanda::Sumario:
        return TipoLinha::Sumario;
    case TipoBanda::RodapePagina:
        return TipoLinha::RodapePagina;
    }
    return TipoLinha::Detalhe;
}

// Pages are measured in pixels at 96 to the inch, from points at 72 to the inch: Letter, 612 x 792
// points, gives 816 x 1056 pixels, and 1056 x 816 in landscape.
QSizeF tamanhoEmPixels(QPageSize::PageSizeId papel, QPageLayout::Orientation orientacao)
{
    const QSizeF pt = QPageSize(papel).size(QPageSize::Point);
    QSizeF px(pt.width() * 96.0 / 72.0, pt.height() * 96.0 / 72.0);
    if (orientacao == QPageLayout::Landscape)
        px.transpose();
    return px;
}

// The font of a text set to fit its box: its own when the text fits the
// box's width, else the largest size, in quarter points, at which it does,
// measured as the pages are drawn (points on a 96 dpi device). A text that
// would need less than 4 points takes 4.
Fonte fonteQueCabe(Fonte f, const QString &texto, double largura)
{
    // Without a text or a width there is no ratio to shrink by, so the font stays as it is.
    if (texto.isEmpty() || largura <= 0)
        return f;
    // The one-pixel image is never drawn on. It only gives the font metrics a 96 dpi device (96 /
    // 0.0254, rounded to 3780 dots per metre), so that the measures don't follow the screen's
    // resolution. It is built once, on the first call.
    static const QImage dispositivo = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        img.setDotsPerMeterX(int(std::lround(96 / 0.0254)));
        img.setDotsPerMeterY(int(std::lround(96 / 0.0254)));
        return img;
    }();
    auto medida = [&](double tamanho) {
        QFont q(f.familia);
        q.setPointSizeF(tamanho);
        q.setBold(f.negrito);
        q.setItalic(f.italico);
        q.setUnderline(f.sublinhado);
        return QFontMetricsF(q, &dispositivo).horizontalAdvance(texto);
    };
    const double inteira = medida(f.tamanho);
    if (inteira <= largura)
        return f;
    constexpr double kMenor = 4;
    // A first guess from the ratio of the widths, rounded down to a quarter point: 10 points, 250
    // pixels wide, in a box of 180 gives 7.2, then 28.8 quarters, 28, so 7 points. Widths don't
    // shrink in exact proportion to the size, so the loop below measures again and steps down
    // while the text is still too wide.
    double tamanho = std::floor(f.tamanho * largura / inteira * 4) / 4;
    while (tamanho > kMenor && medida(tamanho) > largura)
        tamanho -= 0.25;
    f.tamanho = std::max(tamanho, kMenor);
    return f;
}

} // namespace

// Binds a layout to the dataset and lays out its pages.
struct Relatorio::Motor : Resolvedor, Ambiente {
    // The scopes that aren't groups are negative, so a test for "this group index or above" never
    // reaches them; zeraGrupos relies on that.
    enum { EscopoRelatorio = -2, EscopoPagina = -1 };

    // Keeps the sum, count, smallest and largest together whatever its type, and valor picks one:
    // after 10, 20 and 60 they are 90, 3, 10 and 60, and the average is 30. When n is 0, minimo
    // and maximo hold no real value yet. zera clears the figures but keeps the type, argument and
    // scope set at binding.
    struct Acumulador {
        Agregacao tipo = Agregacao::Soma;
        const No *argumento = nullptr; // null: counts rows
        int escopo = EscopoRelatorio;  // or a group's index
        double soma = 0;
        double n = 0;
        double minimo = 0;
        double maximo = 0;
        void zera() { soma = n = minimo = maximo = 0; }
        QVariant valor() const
        {
            switch (tipo) {
            case Agregacao::Soma:
                return soma;
            case Agregacao::Conta:
                return n;
            // With no rows counted the average is 0, not a division by zero.
            case Agregacao::Media:
                return n > 0 ? soma / n : 0.0;
            case Agregacao::Minimo:
                return minimo;
            case Agregacao::Maximo:
                return maximo;
            }
            return {};
        }
    };

    // An element of the layout with what one run adds to it. It points into the layout, which must
    // stay loaded and unchanged while the Motor lives.
    struct ElementoVivo {
        const Elemento *e = nullptr;
        QString chave;        // lower-case name, for set texts
        int acumulador = -1;  // an aggregate element's own accumulator
        int campoImagem = -1; // an image read from a field
        bool marcador = false; // a caption with {...} to fill in
        int fonte = -1;        // its font's index in the document, once known
        QHash<QString, int> fonteQueCabe; // a fitted element's font per text printed
    };

    // A band of the layout with the settings that apply to it, looked up once at binding. antes
    // and depois point at the functions stored in the report, so handlers must not be added,
    // replaced or removed while the report is being prepared.
    struct BandaViva {
        const Banda *b = nullptr;
        QString chave; // lower-case name
        QString chaveTipo; // "detalhe", "<grupo>.cabecalho"...
        QVector<ElementoVivo> elementos;
        bool ativa = true;
        const std::function<bool()> *antes = nullptr;
        const std::function<void()> *depois = nullptr;
    };

    Relatorio &rel;
    Layout &l;
    // Starts as the report's default dataset; liga may swap it for one registered under the name
    // the layout asks for. It may be null, for a report without rows.
    db::DataSet *dados;
    // Lower-case field names of the detail's dataset, plain and as dataset.field, to column
    // numbers.
    QHash<QString, int> campos;
    QVector<QString> variaveis; // lower-case names by index
    QVector<QString> funcoes;
    QVector<Acumulador> acumuladores;
    // The scope the next aggregate gets. novoAgregado reads it, so it must be set before an
    // expression is bound.
    int escopoAtual = EscopoRelatorio;

    // Bands by role.
    std::optional<BandaViva> titulo, cabecalhoPagina, cabecalhoColunas, detalhe, sumario, rodapePagina;
    // Indexed like the layout's groups, the outermost at 0; a group without that band keeps an
    // empty entry.
    QVector<std::optional<BandaViva>> cabecalhosGrupo, rodapesGrupo;

    // The pages being made.
    std::shared_ptr<Documento::Dados> doc;
    QHash<QString, int> indiceFontes;
    QHash<qint64, int> indiceImagens;
    QVector<QPair<int, int>> tracosComTotal;  // (page, stroke) holding the page count
    QVector<QPair<int, int>> celulasComTotal; // (line, cell)
    QSizeF pagina;
    // topo is where a page's first band starts, limite the lowest point a breaking band may reach
    // (above the page footer), and y the top of the next band.
    double topo = 0, limite = 0, y = 0;
    bool paginaAberta = false;
    // True until a breaking band has printed on the page. It stops a band taller than the page
    // from opening new pages without end: at the top it prints even if it doesn't fit.
    bool topoDaPagina = true;
    // Counted from 0, while the dataset's RecNo counts from 1, hence the + 1 wherever the two
    // meet; -1 means there is no row.
    int linhaAtual = -1; // the row expressions read
    int linhasImpressas = 0;

    // The named datasets besides the detail's, reached as nome.campo.
    QVector<db::DataSet *> outros;
    QHash<QString, int> camposOutros; // "nome.campo" -> (dataset + 1) << 16 | column

    // Dereferences the report's layout, so a Motor may be made only once one is loaded, which
    // prepara checks.
    Motor(Relatorio &r) : rel(r), l(*r.m_layout), dados(r.m_dados) {}

    // --- Resolvedor -------------------------------------------------------
    bool resolve(const QString &nome, bool chamada, Tipo &tipo, int &indice) const override
    {
        const QString chave = nome.toLower();
        if (chamada) {
            indice = int(funcoes.indexOf(chave));
            tipo = Tipo::Funcao;
            return indice >= 0;
        }
        // The order decides between equal names: a field of the detail's dataset comes first, then
        // a field of another dataset, then a variable. A column called "pagina" therefore hides
        // the page number.
        if (auto it = campos.constFind(chave); it != campos.constEnd()) {
            tipo = Tipo::Campo;
            indice = *it;
            return true;
        }
        if (auto it = camposOutros.constFind(chave); it != camposOutros.constEnd()) {
            tipo = Tipo::Campo;
            indice = *it;
            return true;
        }
        indice = int(variaveis.indexOf(chave));
        tipo = Tipo::Variavel;
        return indice >= 0;
    }
    int novoAgregado(Agregacao tipo, const No *argumento) override
    {
        // Returns a position and not a pointer, because the list may move in memory as more
        // accumulators are added; entries are never removed, so the position stays good.
        Acumulador a;
        a.tipo = tipo;
        a.argumento = argumento;
        a.escopo = escopoAtual;
        acumuladores << a;
        return int(acumuladores.size() - 1);
    }

    // --- Ambiente ---------------------------------------------------------
    QVariant campo(int coluna) const override
    {
        // Column numbers from 0x10000 up belong to the other datasets: 131077 is 2 << 16 | 5, so
        // entry 1 of outros, column 5.
        if (coluna >= 0x10000) {
            const db::DataSet *o = outros.value((coluna >> 16) - 1);
            if (!o || o->RecordCount() == 0)
                return {};
            // Another dataset is read at its own current record, not at the report's row. The
            // clamp keeps a RecNo outside the records on the first or last of them.
            const int linha = std::clamp(o->RecNo() - 1, 0, o->RecordCount() - 1);
            return o->rows().at(linha).value(coluna & 0xFFFF);
        }
        // The detail's dataset is read by linhaAtual and not by its cursor, so a handler that
        // moves the cursor doesn't change what the expressions print.
        if (!dados || linhaAtual < 0 || linhaAtual >= dados->RecordCount())
            return {};
        return dados->rows().at(linhaAtual).value(coluna);
    }
    QVariant variavel(int indice) const override
    {
        const QString &nome = variaveis.at(indice);
        // The page being drawn is already in the list, so the list's size is its number, counted
        // from 1.
        if (nome == QLatin1String("pagina"))
            return double(doc ? doc->paginas.size() : 0);
        // The row being drawn is already included, but a detail's own print condition still sees
        // the count before it.
        if (nome == QLatin1String("linha"))
            return double(linhasImpressas);
        // Looked up on each evaluation, so a value changed by a handler shows in the next
        // expression that reads it.
        return rel.m_variaveis.value(nome);
    }
    QVariant funcao(int indice, const QVariantList &argumentos) const override
    {
        // Looked up by name on each call; a name no longer there, or an empty function, gives a
        // null value.
        const auto &f = rel.m_funcoes.value(funcoes.at(indice));
        return f ? f(argumentos) : QVariant();
    }
    QVariant agregado(int indice) const override { return acumuladores.at(indice).valor(); }

    // --- Binding ----------------------------------------------------------
    bool liga(QString *erro)
    {
        const QString nomeDados = l.dados.toLower();
        if (!nomeDados.isEmpty()) {
            // A dataset registered under the layout's name wins. Failing that, the default dataset
            // serves under that name, and only with neither does the binding fail.
            if (rel.m_conjuntos.contains(nomeDados))
                dados = rel.m_conjuntos.value(nomeDados);
            else if (!rel.m_dados) {
                *erro = QStringLiteral("O layout de relatório \"%1\" pede os dados \"%2\", que esta tela não fornece.")
                            .arg(rel.m_arquivo, l.dados);
                return false;
            }
        }
        for (auto it = rel.m_conjuntos.constBegin(); it != rel.m_conjuntos.constEnd(); ++it) {
            // A closed dataset is passed over, so an expression that names its fields finds
            // nothing to bind to.
            if (!it.value() || !it.value()->Active())
                continue;
            const QStringList nomes = it.value()->FieldNames();
            // The detail's dataset registered by name gets plain column numbers, so nome.campo
            // follows the report's row and not the dataset's cursor.
            if (it.value() == dados) {
                for (int i = 0; i < nomes.size(); ++i)
                    campos.insert(it.key() + QLatin1Char('.') + nomes.at(i).toLower(), i);
                continue;
            }
            outros << it.value();
            // Taken after the append, so it starts at 1 and a code built from it is never below
            // 0x10000, the mark campo tests for. The column has to fit in the low 16 bits, which
            // the loop's bound ensures.
            const int k = int(outros.size());
            for (int i = 0; i < nomes.size() && i < 0xFFFF; ++i)
                camposOutros.insert(it.key() + QLatin1Char('.') + nomes.at(i).toLower(), (k << 16) | i);
        }
        if (dados) {
            if (!dados->Active()) {
                *erro = QStringLiteral("Os dados do relatório \"%1\" não estão abertos.").arg(rel.m_arquivo);
                return false;
            }
            const QStringList nomes = dados->FieldNames();
            for (int i = 0; i < nomes.size(); ++i) {
                // When two columns share a name, the later one takes it.
                campos.insert(nomes.at(i).toLower(), i);
                if (!nomeDados.isEmpty())
                    campos.insert(nomeDados + QLatin1Char('.') + nomes.at(i).toLower(), i);
            }
        }
        // The two built-in names come first and aren't added twice: a variable the caller sets as
        // "pagina" is ignored in favour of the page number.
        variaveis = {QStringLiteral("pagina"), QStringLiteral("linha")};
        for (const QString &v : std::as_const(rel.m_nomesVariaveis))
            if (!variaveis.contains(v))
                variaveis << v;
        for (auto it = rel.m_funcoes.constBegin(); it != rel.m_funcoes.constEnd(); ++it)
            funcoes << it.key();

        // Binds one band and its elements into viva. A band the layout doesn't have is no error
        // and leaves viva empty. The expressions are bound inside the layout itself, which is why
        // the bands are taken by reference.
        auto prepara = [&](std::optional<Banda> &b, std::optional<BandaViva> &viva, const QString &chaveTipo,
                           int escopo) -> bool {
            if (!b)
                return true;
            BandaViva v;
            v.b = &*b;
            v.chave = b->nome.toLower();
            v.chaveTipo = chaveTipo.toLower();
            // A setting under the band's own name wins over one under its type, such as "detalhe"
            // or "<grupo>.cabecalho"; with neither, the band is active.
            auto ativa = rel.m_bandasAtivas.constFind(v.chave);
            if (ativa == rel.m_bandasAtivas.constEnd())
                ativa = rel.m_bandasAtivas.constFind(v.chaveTipo);
            v.ativa = ativa == rel.m_bandasAtivas.constEnd() || *ativa;
            // The two handlers are looked up separately, so one may come from the band's name and
            // the other from its type.
            for (const QString &k : {v.chave, v.chaveTipo}) {
                if (!v.antes && rel.m_antes.contains(k))
                    v.antes = &*rel.m_antes.constFind(k);
                if (!v.depois && rel.m_depois.contains(k))
                    v.depois = &*rel.m_depois.constFind(k);
            }
            escopoAtual = escopo;
            if (b->imprimirSe && !ligaExpressao(*b->imprimirSe, b->nome, QString(), erro))
                return false;
            for (const Elemento &e : std::as_const(b->elementos)) {
                ElementoVivo ev;
                ev.e = &e;
                ev.chave = e.nome.toLower();
                const QString onde = e.nome.isEmpty() ? QString() : e.nome;
                // Set again for each element, since an aggregate with a scope of its own may have
                // changed it on the pass before.
                escopoAtual = escopo;
                if (e.tipo == TipoElemento::Agregado && !e.escopo.isEmpty()) {
                    const QString s = e.escopo.toLower();
                    if (s == QLatin1String("relatorio"))
                        escopoAtual = EscopoRelatorio;
                    else if (s == QLatin1String("pagina"))
                        escopoAtual = EscopoPagina;
                    else {
                        // -3 lies outside the valid scopes, so finding it still there after the
                        // search means no group has that name.
                        escopoAtual = -3;
                        for (int g = 0; g < l.grupos.size(); ++g)
                            if (l.grupos.at(g).nome.compare(e.escopo, Qt::CaseInsensitive) == 0)
                                escopoAtual = g;
                        if (escopoAtual == -3) {
                            *erro = QStringLiteral("O layout de relatório \"%1\" está malformado (%2): escopo \"%3\" "
                                                   "não é um grupo.")
                                        .arg(rel.m_arquivo, b->nome + (onde.isEmpty() ? QString() : QStringLiteral(" / ") + onde), e.escopo);
                            return false;
                        }
                    }
                }
                if (e.expr && !ligaExpressao(*e.expr, b->nome, onde, erro))
                    return false;
                if (e.visivelSe && !ligaExpressao(*e.visivelSe, b->nome, onde, erro))
                    return false;
                // Comes after the expression is bound, because acumula will evaluate this same
                // tree for each row. With no expression the argument is null and the accumulator
                // counts rows. escopoAtual still holds the element's own scope here.
                if (e.tipo == TipoElemento::Agregado)
                    ev.acumulador = novoAgregado(e.agregacao, e.expr ? raiz(*e.expr) : nullptr);
                if (e.tipo == TipoElemento::Texto)
                    ev.marcador = e.texto.contains(QLatin1Char('{'));
                v.elementos << ev;
            }
            viva = std::move(v);
            return true;
        };
        const int gs = int(l.grupos.size());
        cabecalhosGrupo.resize(gs);
        rodapesGrupo.resize(gs);
        // Aggregates outside a group's bands run over the whole report,
        // except in the page footer, where they run over the page.
        if (!prepara(l.titulo_, titulo, QStringLiteral("titulo"), EscopoRelatorio)
            || !prepara(l.cabecalhoPagina, cabecalhoPagina, QStringLiteral("cabecalhoPagina"), EscopoPagina)
            || !prepara(l.cabecalhoColunas, cabecalhoColunas, QStringLiteral("cabecalhoColunas"), EscopoRelatorio)
            || !prepara(l.detalhe, detalhe, QStringLiteral("detalhe"), EscopoRelatorio)
            || !prepara(l.sumario, sumario, QStringLiteral("sumario"), EscopoRelatorio)
            || !prepara(l.rodapePagina, rodapePagina, QStringLiteral("rodapePagina"), EscopoPagina))
            return false;
        for (int g = 0; g < gs; ++g) {
            Grupo &gr = l.grupos[g];
            // Aggregates inside a group's key, header or footer run over that group unless an
            // element names another scope.
            escopoAtual = g;
            if (!ligaExpressao(*gr.chave, gr.nome, QString(), erro))
                return false;
            if (!prepara(gr.cabecalho, cabecalhosGrupo[g], gr.nome + QStringLiteral(".cabecalho"), g)
                || !prepara(gr.rodape, rodapesGrupo[g], gr.nome + QStringLiteral(".rodape"), g))
                return false;
        }
        return true;
    }

    // The parsed root of an expression, for an aggregate over it.
    static const No *raiz(const Expressao &e);

    bool ligaExpressao(Expressao &e, const QString &banda, const QString &elemento, QString *erro)
    {
        QString motivo;
        if (e.liga(*this, &motivo))
            return true;
        *erro = QStringLiteral("O layout de relatório \"%1\" não combina com os dados (%2%3): %4.")
                    .arg(rel.m_arquivo, banda, elemento.isEmpty() ? QString() : QStringLiteral(" / ") + elemento, motivo);
        return false;
    }

    // --- Laying out -------------------------------------------------------
    int fonte(const Fonte &f)
    {
        // The key holds all that makes two fonts differ, as in "Arial|7.5|b--", so equal fonts
        // share one entry in the document.
        const QString chave = f.familia + QLatin1Char('|') + QString::number(f.tamanho) + QLatin1Char('|') +
                              QLatin1Char(f.negrito ? 'b' : '-') + QLatin1Char(f.italico ? 'i' : '-') +
                              QLatin1Char(f.sublinhado ? 'u' : '-');
        auto it = indiceFontes.constFind(chave);
        if (it != indiceFontes.constEnd())
            return *it;
        doc->fontes << FonteTraco{f.familia, f.tamanho, f.negrito, f.italico, f.sublinhado};
        const int i = int(doc->fontes.size() - 1);
        indiceFontes.insert(chave, i);
        return i;
    }

    int imagem(const QImage &img)
    {
        // Copies of one QImage share their cache key, so a logo printed on every page is stored
        // once. An image decoded from a field gets a new key each time and is stored each time.
        auto it = indiceImagens.constFind(img.cacheKey());
        if (it != indiceImagens.constEnd())
            return *it;
        doc->imagens << img;
        const int i = int(doc->imagens.size() - 1);
        indiceImagens.insert(img.cacheKey(), i);
        return i;
    }

    QString textoFixo(const QString &t) const
    {
        QString s = t;
        // The closing brace keeps this from touching "{paginas}", which gets the placeholder that
        // executa replaces once the pages are counted.
        s.replace(QLatin1String("{pagina}"), QString::number(doc->paginas.size()));
        s.replace(QLatin1String("{paginas}"), QString(kPaginas));
        // The clock (and the local time zone behind it) only for a text
        // that shows it: a page header prints on every page.
        if (!s.contains(QLatin1String("{data")) && !s.contains(QLatin1String("{hora}")))
            return s;
        // Read once, so that a date and an hour in the same text belong to the same moment.
        const QDateTime agora = regional::Clock::now();
        s.replace(QLatin1String("{dataHora}"),
                  regional::dateToStr(agora.date()) + QLatin1Char(' ') + regional::timeToStr(agora.time()));
        s.replace(QLatin1String("{data}"), regional::dateToStr(agora.date()));
        s.replace(QLatin1String("{hora}"), regional::timeToStr(agora.time()));
        return s;
    }

    static QString formata(const QVariant &v, const Elemento &e)
    {
        // A null prints as nothing, not as 0, whatever mask the element has.
        if (Expressao::nulo(v))
            return QString();
        if (!e.mascara.isEmpty()) {
            if (Expressao::numerico(v) || v.typeId() == QMetaType::Bool)
                return regional::formatFloat(e.mascara, Expressao::numero(v));
            bool ok = false;
            // A text that reads as a number takes the mask too; one that doesn't falls through and
            // prints as it is.
            const double d = regional::toDouble(db::Field::toText(v), &ok);
            if (ok)
                return regional::formatFloat(e.mascara, d);
        }
        if (!e.formatoData.isEmpty()) {
            if (v.typeId() == QMetaType::QDate)
                return regional::formatDateTime(e.formatoData, QDateTime(v.toDate(), QTime(0, 0)));
            if (v.typeId() == QMetaType::QDateTime)
                return regional::formatDateTime(e.formatoData, v.toDateTime());
        }
        if (v.typeId() == QMetaType::QByteArray)
            return QString::fromUtf8(v.toByteArray());
        return db::Field::toText(v);
    }

    void abrePagina()
    {
        // The page must exist before anything prints: desenha draws on the last page of the list,
        // and the page number is the list's size.
        doc->paginas.append(QVector<Traco>());
        // A page takes about what the one before it took: one allocation
        // instead of a list grown step by step.
        if (doc->paginas.size() > 1)
            doc->paginas.last().reserve(doc->paginas.at(doc->paginas.size() - 2).size());
        paginaAberta = true;
        topoDaPagina = true;
        y = topo;
        // Cleared before the headers print, so a page's sums start from nothing; the footer of the
        // page before has already shown its own.
        for (Acumulador &a : acumuladores)
            if (a.escopo == EscopoPagina)
                a.zera();
        // Headers print with breaks off, since a break here would open another page from inside
        // this one. The first page carries the page header, then the title, then the column
        // headings; later pages leave out the title.
        const bool primeira = doc->paginas.size() == 1;
        if (cabecalhoPagina && (!primeira || cabecalhoPagina->b->primeiraPagina))
            imprime(*cabecalhoPagina, false);
        if (primeira && titulo)
            imprime(*titulo, false);
        if (cabecalhoColunas)
            imprime(*cabecalhoColunas, false);
        // Headers don't count as content: a band too tall for the room below them still prints
        // here.
        topoDaPagina = true;
    }

    void fechaPagina(bool ultima)
    {
        if (!paginaAberta)
            return;
        if (rodapePagina && (!ultima || rodapePagina->b->ultimaPagina)) {
            // The footer ignores where the bands ended and takes a fixed place: on a page 1056
            // high with a bottom margin of 40 and a footer of 30, it starts at 986.
            y = pagina.height() - l.margens.bottom() - rodapePagina->b->altura;
            imprime(*rodapePagina, false);
        }
        paginaAberta = false;
    }

    void quebraPagina()
    {
        // The old page's footer has to print first, because opening the new page clears the page's
        // sums.
        fechaPagina(false);
        abrePagina();
    }

    // Prints a band at the current place; a band that does not fit goes to
    // a new page (unless it already starts one). False when it was left out.
    bool imprime(BandaViva &b, bool quebra = true)
    {
        if (!b.ativa)
            return false;
        // Handlers read the dataset directly, so its cursor is brought to the row being printed. A
        // group's footer prints with linhaAtual on the group's last row, though the walk has
        // already reached the next one.
        if (dados && linhaAtual >= 0 && linhaAtual < dados->RecordCount() && dados->RecNo() != linhaAtual + 1)
            dados->setRecNo(linhaAtual + 1);
        // The handler runs before the condition and before the height is read, so it can set a
        // variable the condition tests, or the height of this very band. Returning false leaves
        // the band out.
        if (b.antes && *b.antes && !(*b.antes)())
            return false;
        if (b.b->imprimirSe && !Expressao::verdade(b.b->imprimirSe->avalia(*this)))
            return false;
        if (quebra) {
            if (b.b->novaPagina && !topoDaPagina)
                quebraPagina();
            // The 0.01 absorbs the rounding of many added heights: with limite at 1000, a band
            // ending at 1000.004 stays on the page.
            if (y + altura(b) > limite + 0.01 && !topoDaPagina)
                quebraPagina();
        }
        desenha(b);
        if (quebra)
            topoDaPagina = false;
        if (b.depois && *b.depois)
            (*b.depois)();
        return true;
    }

    void desenha(BandaViva &b)
    {
        // Draws with no regard for room; the caller has already made any page break. No page is
        // added while this runs, so the reference to the page's strokes stays good throughout.
        const int p = int(doc->paginas.size() - 1);
        QVector<Traco> &tracos = doc->paginas[p];
        LinhaBanda linha;
        linha.tipo = tipoLinha(b.b->tipo);
        linha.pagina = p;
        const double x0 = l.margens.left();
        for (ElementoVivo &ev : b.elementos) {
            const Elemento &e = *ev.e;
            // A hidden element leaves neither stroke nor cell, and the others keep their places.
            if (e.visivelSe && !Expressao::verdade(e.visivelSe->avalia(*this)))
                continue;
            QRectF r = e.r.translated(x0, y);
            if (!ev.chave.isEmpty()) {
                auto pos = rel.m_posicoes.constFind(ev.chave);
                // The set position is in the layout's units and counts from the left margin.
                // moveLeft keeps the width.
                if (pos != rel.m_posicoes.constEnd())
                    r.moveLeft(x0 + *pos * l.escala);
            }
            switch (e.tipo) {
            case TipoElemento::CodigoBarras:
                desenhaCodigo(e, r, tracos);
                break;
            case TipoElemento::Linha:
            case TipoElemento::Quadro: {
                Traco t;
                t.tipo = e.tipo == TipoElemento::Linha ? Traco::Linha : Traco::Quadro;
                t.r = r;
                t.cor = e.cor;
                t.fundo = e.fundo;
                t.espessura = e.espessura;
                t.estilo = e.estilo;
                tracos << t;
                break;
            }
            case TipoElemento::Imagem: {
                // An image set by the caller comes first, then the layout's own, then the
                // expression's value, as encoded bytes or as a ready image. With none of them
                // nothing is drawn.
                QImage img = rel.m_imagens.value(ev.chave);
                if (img.isNull())
                    img = e.imagem;
                if (img.isNull() && e.expr) {
                    const QVariant v = e.expr->avalia(*this);
                    if (v.typeId() == QMetaType::QByteArray)
                        img.loadFromData(v.toByteArray());
                    else if (v.typeId() == QMetaType::QImage)
                        img = v.value<QImage>();
                }
                if (img.isNull())
                    break;
                Traco t;
                t.tipo = Traco::Imagem;
                t.r = r;
                t.imagem = imagem(img);
                t.proporcional = e.proporcional;
                tracos << t;
                break;
            }
            // Captions, values and aggregates all end here as a text stroke and, if exported, a
            // cell.
            default: {
                QString texto;
                std::optional<double> numero;
                bool fixo = false;
                if (!ev.chave.isEmpty()) {
                    // A text set by the caller replaces the content as it stands: its markers
                    // aren't filled in, no mask applies, and its cell carries no number.
                    auto it = rel.m_textos.constFind(ev.chave);
                    if (it != rel.m_textos.constEnd()) {
                        texto = *it;
                        fixo = true;
                    }
                }
                if (!fixo) {
                    QVariant v;
                    switch (e.tipo) {
                    case TipoElemento::Texto:
                        texto = ev.marcador ? textoFixo(e.texto) : e.texto;
                        break;
                    case TipoElemento::Agregado:
                        v = acumuladores.at(ev.acumulador).valor();
                        break;
                    default:
                        v = e.expr->avalia(*this);
                        break;
                    }
                    if (e.tipo != TipoElemento::Texto) {
                        texto = formata(v, e);
                        // The bare value goes along with the formatted text, so that an export can
                        // write a number and not its picture.
                        if (!Expressao::nulo(v) && (Expressao::numerico(v)))
                            numero = Expressao::numero(v);
                    }
                }
                Traco t;
                t.tipo = Traco::Texto;
                t.r = r;
                t.texto = texto;
                if (ev.fonte < 0)
                    ev.fonte = fonte(e.fonte);
                t.fonte = ev.fonte;
                // A text that wraps isn't shrunk. The text alone is enough as the cache's key,
                // because the element's font and width don't change during a run.
                if (e.ajusta && !e.quebra) {
                    // Measured once per text: a column's texts repeat.
                    auto cabe = ev.fonteQueCabe.constFind(texto);
                    if (cabe == ev.fonteQueCabe.constEnd())
                        cabe = ev.fonteQueCabe.insert(texto, fonte(fonteQueCabe(e.fonte, texto, r.width())));
                    t.fonte = *cabe;
                }
                t.alinha = int(e.alinha);
                t.quebra = e.quebra;
                t.cor = e.cor;
                // Noted before the append, when the list's size is still the index this stroke is
                // about to take.
                if (texto.contains(kPaginas))
                    tracosComTotal.append({p, int(tracos.size())});
                tracos << std::move(t);
                if (e.exportar) {
                    Celula c;
                    c.x = r.x();
                    // Relative to the band's top, whereas x is measured from the page's left edge.
                    c.y = e.r.y();
                    c.largura = r.width();
                    c.texto = texto;
                    c.numero = numero;
                    c.mascara = e.mascara;
                    c.alinha = e.alinha;
                    c.negrito = e.fonte.negrito;
                    // The line joins the document only after the loop, and surely will, since it
                    // now has a cell; the sizes are therefore the indexes this cell will have.
                    if (texto.contains(kPaginas))
                        celulasComTotal.append({int(doc->linhas.size()), int(linha.celulas.size())});
                    linha.celulas << std::move(c);
                }
                break;
            }
            }
        }
        // A band with nothing to export adds no line.
        if (!linha.celulas.isEmpty())
            doc->linhas << std::move(linha);
        y += altura(b);
    }

    // A barcode: the bars filling the box (its lower part left to the code's
    // text when the element shows it), each bar a filled rectangle.
    void desenhaCodigo(const Elemento &e, const QRectF &r, QVector<Traco> &tracos)
    {
        // As with other texts, one set by the caller under the element's name wins over its
        // expression. Blanks around the code are dropped, and an empty code draws nothing.
        QString codigo;
        auto fixo = rel.m_textos.constFind(e.nome.toLower());
        if (!e.nome.isEmpty() && fixo != rel.m_textos.constEnd())
            codigo = *fixo;
        else
            codigo = formata(e.expr->avalia(*this), e);
        codigo = codigo.trimmed();
        if (codigo.isEmpty())
            return;
        label::Barras barras;
        // A symbology name that isn't recognised falls back to Code 128.
        const auto simb = label::simbologiaDe(e.simbologia).value_or(label::Simbologia::Code128);
        QRectF caixa = r;
        // Room for one line of text at 1.2 times the font's size in pixels: 10 points take 16, so
        // a box 60 high leaves 44 for the bars.
        const double alturaTexto = e.textoCodigo ? e.fonte.tamanho * 96.0 / 72.0 * 1.2 : 0;
        if (e.textoCodigo)
            caixa.setHeight(std::max(1.0, r.height() - alturaTexto));
        if (label::gera(simb, codigo, barras)) {
            for (const QRectF &q : label::encaixa(barras, caixa)) {
                Traco t;
                t.tipo = Traco::Quadro;
                t.r = q;
                t.fundo = e.cor;
                t.espessura = 0;
                tracos << t;
            }
        } else {
            caixa.setHeight(r.height() - alturaTexto);
        }
        // A code that gives no bars still prints its text, even if the element doesn't ask for it,
        // so the value isn't lost from the page.
        if (e.textoCodigo || barras.barras.isEmpty()) {
            Traco t;
            t.tipo = Traco::Texto;
            t.r = QRectF(r.x(), caixa.bottom(), r.width(), std::max(alturaTexto, e.fonte.tamanho * 96.0 / 72.0 * 1.2));
            t.texto = codigo;
            t.fonte = fonte(e.fonte);
            t.alinha = int(Qt::AlignHCenter);
            t.cor = e.cor;
            tracos << t;
        }
    }

    // The height a handler set for the band, or its layout's.
    double altura(const BandaViva &b) const
    {
        // A height set under the band's name wins over one set under its type. It is read at each
        // call, so one changed between two rows applies from the next band printed.
        for (const QString &k : {b.chave, b.chaveTipo}) {
            auto it = rel.m_alturas.constFind(k);
            if (it != rel.m_alturas.constEnd() && !k.isEmpty())
                return *it * l.escala;
        }
        return b.b->altura;
    }

    // A line saying the report has no rows, in the layout's font.
    void semRegistros()
    {
        // The line takes twice the font's size: 10 points give about 26.7 pixels, with the text
        // starting a quarter of that down.
        const double altura = l.fonte.tamanho * 96.0 / 72.0 * 2;
        if (y + altura > limite && !topoDaPagina)
            quebraPagina();
        Traco t;
        t.tipo = Traco::Texto;
        t.r = QRectF(l.margens.left(), y + altura / 4, pagina.width() - l.margens.left() - l.margens.right(), altura);
        t.texto = l.semRegistros;
        Fonte f = l.fonte;
        f.italico = true;
        t.fonte = fonte(f);
        t.alinha = Qt::AlignLeft;
        doc->paginas.last() << t;
        // The message also goes out as a line of one cell, so the exports show it too.
        LinhaBanda linha;
        linha.tipo = TipoLinha::SemRegistros;
        linha.pagina = int(doc->paginas.size() - 1);
        Celula c;
        c.x = t.r.x();
        c.largura = t.r.width();
        c.texto = t.texto;
        linha.celulas << c;
        doc->linhas << linha;
        y += altura;
        topoDaPagina = false;
    }

    void acumula()
    {
        // One row enters the accumulators of all scopes at once; the scopes differ only in when
        // they are cleared.
        for (Acumulador &a : acumuladores) {
            double v = 1;
            if (a.argumento) {
                const QVariant x = Expressao::avaliaNo(a.argumento, *this);
                // A null is left out of the sum and of the count: 10, null and 20 average 15, and
                // counting that expression gives 2. Without an argument each row adds 1.
                if (Expressao::nulo(x))
                    continue;
                v = Expressao::numero(x);
            }
            // The first value sets both ends. Compared with the zeros left by zera, the smallest
            // of 5 and 8 would come out as 0.
            if (a.n == 0) {
                a.minimo = a.maximo = v;
            } else {
                a.minimo = std::min(a.minimo, v);
                a.maximo = std::max(a.maximo, v);
            }
            a.soma += v;
            a.n += 1;
        }
    }

    void zeraGrupos(int aPartirDe)
    {
        // When group 1 changes, the sums of groups 1, 2 and on are cleared, while those of group
        // 0, the page and the report go on.
        for (Acumulador &a : acumuladores)
            if (a.escopo >= aPartirDe)
                a.zera();
    }

    Documento executa(QString *erro)
    {
        // A failed binding returns an empty document, with the reason in erro for prepara to keep.
        if (!liga(erro))
            return {};
        doc = std::make_shared<Documento::Dados>();
        doc->titulo = l.titulo.isEmpty() ? QFileInfo(l.arquivo).completeBaseName() : l.titulo;
        doc->papel = rel.m_papel.value_or(l.papel);
        doc->orientacao = l.orientacao;
        pagina = tamanhoEmPixels(doc->papel, l.orientacao);
        // A paper chosen by the caller wins over the layout's custom size. The custom size is in
        // pixels and also goes along in millimetres: 384 pixels are 101.6.
        if (!rel.m_papel && l.papelPersonalizado.isValid() && !l.papelPersonalizado.isEmpty()) {
            pagina = l.papelPersonalizado;
            doc->papelMm = pagina * 25.4 / 96.0;
        }
        doc->tamanho = pagina;
        doc->exportacoes = l.exportacoes;
        doc->zoom = l.zoom;
        doc->maximizada = l.maximizada;
        // A negative top margin means none was set, and the layout's applies.
        topo = rel.m_margemTopo >= 0 ? rel.m_margemTopo * l.escala : l.margens.top();
        limite = pagina.height() - l.margens.bottom();
        // An active footer takes its height from the room for the bands, even on a page where it
        // won't print.
        if (rodapePagina && rodapePagina->ativa)
            limite -= rodapePagina->b->altura;

        // Without a dataset, a layout with a detail still prints it once, as for a form or a
        // letter.
        const int n = dados ? dados->RecordCount() : (detalhe ? 1 : 0);
        const int gs = int(l.grupos.size());
        // Set before the first page opens, because its header and title may already show fields of
        // the first row.
        linhaAtual = n > 0 ? 0 : -1;
        if (dados && n > 0)
            dados->First();
        abrePagina();

        QVector<QVariant> chaves(gs);
        auto chaveDe = [&](int g) { return l.grupos.at(g).chave->avalia(*this); };
        for (int i = 0; i < n; ++i) {
            linhaAtual = i;
            // Groups that change here: the first one whose key differs, and
            // every group inside it.
            int muda = gs;
            for (int g = 0; g < gs; ++g) {
                // The loop goes through all the keys even after a change is found, since each must
                // be stored for the next row. Keys are compared as text, with nulls compared
                // apart, so a null and an empty text are different groups.
                const QVariant k = chaveDe(g);
                if (muda == gs && (i == 0 || db::Field::toText(k) != db::Field::toText(chaves[g]) ||
                                   Expressao::nulo(k) != Expressao::nulo(chaves[g])))
                    muda = g;
                chaves[g] = k;
            }
            // The groups that end are closed from the inside out, with the row set back to their
            // last one so that its fields print. This comes before zeraGrupos, or the footers
            // would show cleared sums.
            if (i > 0 && muda < gs) {
                linhaAtual = i - 1;
                for (int g = gs - 1; g >= muda; --g)
                    if (rodapesGrupo[g])
                        imprime(*rodapesGrupo[g]);
                linhaAtual = i;
            }
            if (muda < gs) {
                // From (A, 1) to (B, 1) the outer key changes, so muda is 0 and both groups start
                // over, though the inner key is the same. The headers print from the outside in.
                zeraGrupos(muda);
                for (int g = muda; g < gs; ++g)
                    if (cabecalhosGrupo[g])
                        imprime(*cabecalhosGrupo[g]);
            }
            if (detalhe) {
                imprimeDetalhe();
            } else {
                // A layout without a detail still adds up its rows, for reports made only of
                // groups and totals.
                acumula();
                ++linhasImpressas;
            }
        }
        if (n == 0 && dados)
            semRegistros();
        if (n > 0) {
            // The loop closes a group only when a later row differs, so those still open after the
            // last row are closed here, before the summary.
            linhaAtual = n - 1;
            for (int g = gs - 1; g >= 0; --g)
                if (rodapesGrupo[g])
                    imprime(*rodapesGrupo[g]);
        }
        if (sumario)
            imprime(*sumario);
        fechaPagina(true);

        // The count is known now. Only the strokes and cells noted while drawing are touched, not
        // every text of the document.
        const QString total = QString::number(doc->paginas.size());
        for (const auto &[p, t] : std::as_const(tracosComTotal))
            doc->paginas[p][t].texto.replace(kPaginas, total);
        for (const auto &[li, c] : std::as_const(celulasComTotal))
            doc->linhas[li].celulas[c].texto.replace(kPaginas, total);
        return Documento(doc);
    }

    // A row counts in the sums only when its band prints (a handler or a
    // condition may leave it out); a band switched off still counts its rows.
    // Sums include the row they print on, as a running total does.
    void imprimeDetalhe()
    {
        // Follows the same steps as imprime, but the sums must be added between the page break and
        // the drawing, so it can't simply call it.
        BandaViva &b = *detalhe;
        if (!b.ativa) {
            acumula();
            ++linhasImpressas;
            return;
        }
        if (dados && dados->RecNo() != linhaAtual + 1)
            dados->setRecNo(linhaAtual + 1);
        // A row left out here or by the condition below adds nothing to the sums and doesn't
        // advance the line number.
        if (b.antes && *b.antes && !(*b.antes)())
            return;
        if (b.b->imprimirSe && !Expressao::verdade(b.b->imprimirSe->avalia(*this)))
            return;
        // The page break comes first, so the new page's sums start with this row.
        if (b.b->novaPagina && !topoDaPagina)
            quebraPagina();
        if (y + altura(b) > limite + 0.01 && !topoDaPagina)
            quebraPagina();
        acumula();
        ++linhasImpressas;
        desenha(b);
        topoDaPagina = false;
        if (b.depois && *b.depois)
            (*b.depois)();
    }
};

// An aggregate element sums its whole expression.
const No *Relatorio::Motor::raiz(const Expressao &e)
{
    return e.raiz();
}

Relatorio::Relatorio() = default;

// A failure isn't reported here: carregado tells of it, and prepara returns an empty document.
Relatorio::Relatorio(const QString &arquivoLayout)
{
    carrega(arquivoLayout);
}

Relatorio::~Relatorio() = default;

bool Relatorio::carrega(const QString &arquivoLayout)
{
    m_arquivo = arquivoLayout;
    // Read into a new layout, so a half-read one is never kept. On failure the previous layout is
    // dropped too, and the error waits for prepara. Texts, variables and handlers already set stay
    // for the new layout.
    auto l = std::make_unique<Layout>();
    QString erro;
    if (!layout::carrega(arquivoLayout, *l, &erro)) {
        m_erro = erro;
        m_layout.reset();
        return false;
    }
    m_erro.clear();
    m_layout = std::move(l);
    return true;
}

bool Relatorio::carregado() const
{
    return m_layout != nullptr;
}

void Relatorio::setTexto(const QString &elemento, const QString &texto)
{
    // An empty text counts as set and prints as nothing; limpaTexto is what brings the layout's
    // own content back.
    m_textos.insert(elemento.toLower(), texto);
}

void Relatorio::limpaTexto(const QString &elemento)
{
    m_textos.remove(elemento.toLower());
}

// Gives only a text set by the caller; for an element left to the layout it is empty.
QString Relatorio::texto(const QString &elemento) const
{
    return m_textos.value(elemento.toLower());
}

void Relatorio::setVariavel(const QString &nome, const QVariant &valor)
{
    const QString chave = nome.toLower();
    // The list holds each name once, in the order first set. Binding takes the known names from
    // it, so a variable must be set before prepara, even if a handler gives it its real value
    // later.
    if (!m_variaveis.contains(chave))
        m_nomesVariaveis << chave;
    m_variaveis.insert(chave, valor);
}

QVariant Relatorio::variavel(const QString &nome) const
{
    return m_variaveis.value(nome.toLower());
}

void Relatorio::setFuncao(const QString &nome, std::function<QVariant(const QVariantList &)> funcao)
{
    m_funcoes.insert(nome.toLower(), std::move(funcao));
}

void Relatorio::setImagem(const QString &elemento, const QImage &imagem)
{
    // A null image has the effect of none: the layout's own image or the expression is used.
    m_imagens.insert(elemento.toLower(), imagem);
}

void Relatorio::setBandaAtiva(const QString &banda, bool ativa)
{
    m_bandasAtivas.insert(banda.toLower(), ativa);
}

// The name may be the band's own or its type. The handler runs each time the band is about to
// print, before any page break for it, and false leaves the band out.
void Relatorio::antesDeImprimir(const QString &banda, std::function<bool()> handler)
{
    m_antes.insert(banda.toLower(), std::move(handler));
}

// Runs only when the band was really drawn, after y has moved past it.
void Relatorio::depoisDeImprimir(const QString &banda, std::function<void()> handler)
{
    m_depois.insert(banda.toLower(), std::move(handler));
}

// A null removes the name, so the map never holds a null pointer. The dataset is only pointed at
// here, so it must outlive the calls to prepara.
void Relatorio::setDados(const QString &nome, db::DataSet *dados)
{
    if (dados)
        m_conjuntos.insert(nome.toLower(), dados);
    else
        m_conjuntos.remove(nome.toLower());
}

void Relatorio::setPosicaoElemento(const QString &elemento, double esquerda)
{
    // A negative position brings back the layout's own.
    if (esquerda < 0)
        m_posicoes.remove(elemento.toLower());
    else
        m_posicoes.insert(elemento.toLower(), esquerda);
}

void Relatorio::setMargemTopo(double topo)
{
    m_margemTopo = topo;
}

void Relatorio::setPapel(QPageSize::PageSizeId papel)
{
    // Overrides the layout's paper, including a custom size; the orientation remains the layout's.
    m_papel = papel;
}

void Relatorio::setAlturaBanda(const QString &banda, double altura)
{
    // A negative height brings back the layout's. The value is in the layout's units, and a band's
    // antesDeImprimir handler may set it for the row about to print.
    if (altura < 0)
        m_alturas.remove(banda.toLower());
    else
        m_alturas.insert(banda.toLower(), altura);
}

Documento Relatorio::prepara()
{
    GuardaMemoriaLiberada();
    if (!m_layout) {
        // An error left by carrega says more than the general message, so it is kept.
        if (m_erro.isEmpty())
            m_erro = QStringLiteral("Nenhum layout de relatório foi carregado.");
        return {};
    }
    // The fonts the layouts name (Arial, Courier New...) come from the
    // metric-compatible families installed here, as on screen.
    ui::SubstituiFontes();
    // Binding sets every name of the expressions again, so a report may be
    // prepared again with other data.
    QString erro;
    // A new Motor for each run, so no sums, page positions or font indexes carry over from the one
    // before.
    Motor motor(*this);
    Documento d = motor.executa(&erro);
    if (!d.valido())
        m_erro = erro.isEmpty() ? QStringLiteral("O relatório \"%1\" não pôde ser montado.").arg(m_arquivo) : erro;
    else
        m_erro.clear();
    return d;
}

Resultado Relatorio::exporta(Formato formato, const QString &arquivo)
{
    // Prepares the report again on each call, so the handlers run again and the dataset's cursor
    // moves.
    const Documento d = prepara();
    if (!d.valido())
        return Resultado::falha(m_erro);
    return report::exporta(d, formato, arquivo);
}

} // namespace report
