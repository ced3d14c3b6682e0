/*
 * Turns a JSON report layout into a Layout, with validation at each step and lengths converted to
 * layout pixels. Text comes in through carrega or carregaTexto, is parsed as JSON and handed to a
 * Leitor, which walks it from the root through bands and groups down to single elements. The
 * reader's scale and default font are shared state: they have to be set from the root before a
 * measure or a band is read. The first problem found throws a Falha, which carregaTexto turns into
 * one message while the caller's Layout stays untouched. Expressions are parsed here but their
 * names stay unbound until Expressao::liga is called.
 */
#include "platform/report/Layout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace report::layout {

namespace {

// Thrown inside the reader only; carrega turns it into the message.
struct Falha {
    // Where in the JSON the problem lies, such as "grupos[0].cabecalho". Empty means the root
    // object, which the message shows as "raiz".
    QString onde;
    // Holds no final full stop, because carregaTexto adds one when it builds the sentence.
    QString msg;
};

// One-use reader: its scale and font belong to the file being read, so carregaTexto makes a new
// one for each layout.
class Leitor {
public:
    Leitor(const QString &pasta) : m_pasta(pasta) {}

    // Expects l freshly constructed. Missing keys keep the defaults already in l, and groups are
    // appended, so leftovers from an earlier read would survive and Banda::grupo would no longer
    // match the position in l.grupos. When it throws, l is half filled and must be dropped.
    void le(const QJsonObject &raiz, Layout &l)
    {
        // "comentario" is accepted here but not read, which lets a file carry a note at its root.
        // It isn't accepted inside bands or elements.
        confere(raiz, {"titulo", "papel", "orientacao", "unidade", "margens", "fonte", "semRegistros", "exportacoes",
                       "visualizacao", "bandas", "grupos", "comentario", "dados"},
                QString());
        // Comes before any measure, since medida multiplies by m_escala. An inch is 96 pixels,
        // 25.4 mm or 72 pt, so 10 mm becomes about 37.8 pixels and 9 pt becomes 12.
        const QString unidade = texto(raiz, "unidade", QStringLiteral("px"), QString());
        if (unidade == QLatin1String("px"))
            m_escala = 1;
        else if (unidade == QLatin1String("mm"))
            m_escala = 96.0 / 25.4;
        else if (unidade == QLatin1String("pt"))
            m_escala = 96.0 / 72.0;
        else
            throw Falha{QStringLiteral("unidade"), QStringLiteral("unidade \"%1\" desconhecida (px, mm ou pt)").arg(unidade)};
        l.escala = m_escala;

        l.titulo = texto(raiz, "titulo", QString(), QString());
        // Trimmed so that a name made of blanks counts as empty, which means the dataset given by
        // the caller.
        l.dados = texto(raiz, "dados", QString(), QString()).trimmed();
        // A paper of its own size (labels): {"largura": w, "altura": h} in the file's unit.
        const QJsonValue papelValor = raiz.value(QLatin1String("papel"));
        const bool papelProprio = papelValor.isObject();
        if (papelProprio) {
            const QJsonObject o = papelValor.toObject();
            confere(o, {"largura", "altura"}, QStringLiteral("papel"));
            // A missing side reads as 0 and fails the check below. The limit of 10 applies after
            // scaling, so it is in pixels: a label of 100 by 50 mm gives about 378 by 189 and
            // passes, while a side of 2 mm gives about 7.6 and is refused.
            const double w = medida(o, "largura", 0, QStringLiteral("papel")), h = medida(o, "altura", 0, QStringLiteral("papel"));
            if (w < 10 || h < 10)
                throw Falha{QStringLiteral("papel"), QStringLiteral("\"largura\" e \"altura\" do papel devem ser positivas")};
            l.papelPersonalizado = QSizeF(w, h);
        }
        // With a paper of its own size the "papel" key is an object, and texto would reject it as
        // not being a string. The fixed "a4" takes the chain below through its first branch,
        // leaving l.papel at a valid value next to papelPersonalizado.
        const QString papel = papelProprio ? QStringLiteral("a4") : texto(raiz, "papel", QStringLiteral("A4"), QString()).toLower();
        if (papel == QLatin1String("a4"))
            l.papel = QPageSize::A4;
        else if (papel == QLatin1String("carta") || papel == QLatin1String("letter"))
            l.papel = QPageSize::Letter;
        else if (papel == QLatin1String("oficio") || papel == QLatin1String("ofício") || papel == QLatin1String("legal"))
            l.papel = QPageSize::Legal;
        else if (papel == QLatin1String("a5"))
            l.papel = QPageSize::A5;
        else
            throw Falha{QStringLiteral("papel"), QStringLiteral("papel \"%1\" desconhecido (A4, Carta, Oficio, A5)").arg(papel)};
        const QString orientacao = texto(raiz, "orientacao", QStringLiteral("retrato"), QString()).toLower();
        if (orientacao == QLatin1String("retrato"))
            l.orientacao = QPageLayout::Portrait;
        else if (orientacao == QLatin1String("paisagem"))
            l.orientacao = QPageLayout::Landscape;
        else
            throw Falha{QStringLiteral("orientacao"), QStringLiteral("orientação \"%1\" desconhecida (retrato ou paisagem)").arg(orientacao)};

        if (raiz.contains(QLatin1String("margens"))) {
            const QJsonValue m = raiz.value(QLatin1String("margens"));
            if (m.isDouble()) {
                // A single number sets all four sides. It is scaled here by hand because medida
                // reads from an object's key.
                const double v = m.toDouble() * m_escala;
                l.margens = QMarginsF(v, v, v, v);
            } else if (m.isObject()) {
                const QJsonObject o = m.toObject();
                confere(o, {"esquerda", "direita", "topo", "base"}, QStringLiteral("margens"));
                // medida scales its default as well as the file's value, so the pixel margins in l
                // are first divided by the scale. With mm, 38 becomes about 10.05 and returns as
                // 38; without the division an omitted side would grow to about 144. QMarginsF
                // takes left, top, right, bottom, which is not the order of the key list above.
                l.margens = QMarginsF(medida(o, "esquerda", l.margens.left() / m_escala, QStringLiteral("margens")),
                                      medida(o, "topo", l.margens.top() / m_escala, QStringLiteral("margens")),
                                      medida(o, "direita", l.margens.right() / m_escala, QStringLiteral("margens")),
                                      medida(o, "base", l.margens.bottom() / m_escala, QStringLiteral("margens")));
            } else {
                throw Falha{QStringLiteral("margens"), QStringLiteral("esperava um número ou um objeto")};
            }
        }
        if (raiz.contains(QLatin1String("fonte")))
            l.fonte = fonte(raiz.value(QLatin1String("fonte")), l.fonte, QStringLiteral("fonte"));
        l.semRegistros = texto(raiz, "semRegistros", l.semRegistros, QString());
        if (raiz.contains(QLatin1String("exportacoes"))) {
            const QJsonValue v = raiz.value(QLatin1String("exportacoes"));
            if (!v.isArray())
                throw Falha{QStringLiteral("exportacoes"), QStringLiteral("esperava uma lista")};
            // Every report's menu lists its formats in one order, PDF first
            // (the first is what the button itself saves), whatever order the
            // file names them in.
            static const QStringList conhecidas{QStringLiteral("pdf"), QStringLiteral("xlsx"), QStringLiteral("html"),
                                                QStringLiteral("rtf"), QStringLiteral("txt")};
            QStringList pedidas;
            for (const QJsonValue &e : v.toArray()) {
                // An entry that isn't a string converts to an empty one, which is not a known
                // format, so it is refused too.
                const QString f = e.toString().toLower();
                if (!conhecidas.contains(f))
                    throw Falha{QStringLiteral("exportacoes"), QStringLiteral("formato \"%1\" desconhecido").arg(e.toString())};
                pedidas << f;
            }
            // The default list is replaced, not extended. Walking conhecidas also drops
            // duplicates: ["txt", "PDF", "txt"] gives pdf, txt. An empty list leaves no format at
            // all.
            l.exportacoes.clear();
            for (const QString &f : conhecidas)
                if (pedidas.contains(f))
                    l.exportacoes << f;
        }
        if (raiz.contains(QLatin1String("visualizacao"))) {
            const QJsonObject v = objeto(raiz.value(QLatin1String("visualizacao")), QStringLiteral("visualizacao"));
            confere(v, {"zoom", "maximizada"}, QStringLiteral("visualizacao"));
            // Zoom is stored as text whether it is a word or a percentage, so the number 120
            // becomes "120". A value of another type, or a missing one, leaves the default.
            const QJsonValue z = v.value(QLatin1String("zoom"));
            if (z.isDouble())
                l.zoom = QString::number(z.toInt());
            else if (z.isString())
                l.zoom = z.toString();
            l.maximizada = logico(v, "maximizada", l.maximizada, QStringLiteral("visualizacao"));
        }

        // Must follow the root's "fonte" and come before the first band, as banda starts from
        // m_fonte. Fonts inherit from layout to band to element, each level changing just the keys
        // it names.
        m_fonte = l.fonte;
        if (raiz.contains(QLatin1String("bandas"))) {
            const QJsonObject b = objeto(raiz.value(QLatin1String("bandas")), QStringLiteral("bandas"));
            confere(b, {"titulo", "cabecalhoPagina", "cabecalhoColunas", "detalhe", "sumario", "rodapePagina"},
                    QStringLiteral("bandas"));
            // The JSON key serves as the band's default name and as its place in error messages.
            // An absent key leaves the optional empty, which differs from a band that is present
            // with height 0.
            auto uma = [&](const char *chave, TipoBanda tipo, std::optional<Banda> &destino) {
                if (b.contains(QLatin1String(chave)))
                    destino = banda(b.value(QLatin1String(chave)), tipo, QString::fromLatin1(chave),
                                    QStringLiteral("bandas.") + QLatin1String(chave));
            };
            // titulo_ is the title band; l.titulo, without the underscore, is the report's caption
            // read from the root.
            uma("titulo", TipoBanda::Titulo, l.titulo_);
            uma("cabecalhoPagina", TipoBanda::CabecalhoPagina, l.cabecalhoPagina);
            uma("cabecalhoColunas", TipoBanda::CabecalhoColunas, l.cabecalhoColunas);
            uma("detalhe", TipoBanda::Detalhe, l.detalhe);
            uma("sumario", TipoBanda::Sumario, l.sumario);
            uma("rodapePagina", TipoBanda::RodapePagina, l.rodapePagina);
        }
        if (raiz.contains(QLatin1String("grupos"))) {
            const QJsonValue g = raiz.value(QLatin1String("grupos"));
            if (!g.isArray())
                throw Falha{QStringLiteral("grupos"), QStringLiteral("esperava uma lista")};
            const QJsonArray lista = g.toArray();
            for (int i = 0; i < lista.size(); ++i) {
                const QString onde = QStringLiteral("grupos[%1]").arg(i);
                const QJsonObject o = objeto(lista.at(i), onde);
                confere(o, {"nome", "expr", "cabecalho", "rodape"}, onde);
                Grupo gr;
                // Unnamed groups are numbered from 1, while onde counts from 0: the group at
                // grupos[1] is called "grupo2". A default name can therefore collide with an
                // explicit one, and the loop below catches that as well.
                gr.nome = texto(o, "nome", QStringLiteral("grupo%1").arg(i + 1), onde);
                // An aggregate's "escopo" can refer to a group by name, so two groups may not
                // share one. Case is ignored: "Cliente" and "cliente" clash.
                for (const Grupo &outro : std::as_const(l.grupos))
                    if (outro.nome.compare(gr.nome, Qt::CaseInsensitive) == 0)
                        throw Falha{onde, QStringLiteral("grupo \"%1\" repetido").arg(gr.nome)};
                // The grouping key is mandatory; a group without "expr", or with a blank one,
                // stops the load.
                gr.chave = expressao(o, "expr", onde, true);
                if (o.contains(QLatin1String("cabecalho"))) {
                    gr.cabecalho = banda(o.value(QLatin1String("cabecalho")), TipoBanda::CabecalhoGrupo,
                                         gr.nome + QStringLiteral(".cabecalho"), onde + QStringLiteral(".cabecalho"));
                    // Ties the band to its group by position in l.grupos. This holds because each
                    // pass appends exactly one group, at index i. Bands outside groups keep -1.
                    gr.cabecalho->grupo = i;
                }
                if (o.contains(QLatin1String("rodape"))) {
                    gr.rodape = banda(o.value(QLatin1String("rodape")), TipoBanda::RodapeGrupo,
                                      gr.nome + QStringLiteral(".rodape"), onde + QStringLiteral(".rodape"));
                    gr.rodape->grupo = i;
                }
                l.grupos << gr;
            }
        }
        // Names of elements a screen sets must be unique, or setTexto would
        // reach only one of them.
        QHash<QString, QString> nomes;
        // Runs last because it needs all bands and groups in place. The hash maps the lower-cased
        // element name to the band holding it, so the message can name both places.
        for (Banda *b : l.bandas())
            for (const Elemento &e : std::as_const(b->elementos)) {
                // Unnamed elements can't be looked up, so they may repeat freely.
                if (e.nome.isEmpty())
                    continue;
                const QString chave = e.nome.toLower();
                if (nomes.contains(chave))
                    throw Falha{b->nome, QStringLiteral("elemento \"%1\" repetido (também em %2)").arg(e.nome, nomes.value(chave))};
                nomes.insert(chave, b->nome);
            }
    }

private:
    // Refuses keys outside the list, so that a misspelt one is reported instead of silently
    // falling back to its default. The comparison is case-sensitive: "Altura" is unknown where
    // "altura" is expected. A new key must be added to the list of its object before a file can
    // use it.
    static void confere(const QJsonObject &o, std::initializer_list<const char *> chaves, const QString &onde)
    {
        for (auto it = o.begin(); it != o.end(); ++it) {
            bool conhecida = false;
            for (const char *c : chaves)
                conhecida = conhecida || it.key() == QLatin1String(c);
            if (!conhecida)
                throw Falha{onde, QStringLiteral("chave desconhecida \"%1\"").arg(it.key())};
        }
    }
    // Also throws for an undefined value, so callers check contains first where the object is
    // optional.
    static QJsonObject objeto(const QJsonValue &v, const QString &onde)
    {
        if (!v.isObject())
            throw Falha{onde, QStringLiteral("esperava um objeto")};
        return v.toObject();
    }
    // The default applies just when the key is absent. An explicit null is not a string and
    // throws, and so does a number. logico and numero follow the same rule for their types.
    static QString texto(const QJsonObject &o, const char *chave, const QString &padrao, const QString &onde)
    {
        const QJsonValue v = o.value(QLatin1String(chave));
        if (v.isUndefined())
            return padrao;
        if (!v.isString())
            throw Falha{onde, QStringLiteral("\"%1\" deve ser um texto").arg(QLatin1String(chave))};
        return v.toString();
    }
    static bool logico(const QJsonObject &o, const char *chave, bool padrao, const QString &onde)
    {
        const QJsonValue v = o.value(QLatin1String(chave));
        if (v.isUndefined())
            return padrao;
        if (!v.isBool())
            throw Falha{onde, QStringLiteral("\"%1\" deve ser true ou false").arg(QLatin1String(chave))};
        return v.toBool();
    }
    // Returns the value in the file's own unit, unscaled and with its sign. Lengths that must be
    // pixels and can't be negative go through medida.
    double numero(const QJsonObject &o, const char *chave, double padrao, const QString &onde) const
    {
        const QJsonValue v = o.value(QLatin1String(chave));
        if (v.isUndefined())
            return padrao;
        if (!v.isDouble())
            throw Falha{onde, QStringLiteral("\"%1\" deve ser um número").arg(QLatin1String(chave))};
        return v.toDouble();
    }
    // The default is in the file's unit too, because it is scaled like a read value. A pixel
    // default must be divided by m_escala by the caller, as the margins do.
    double medida(const QJsonObject &o, const char *chave, double padrao, const QString &onde) const
    {
        const double v = numero(o, chave, padrao, onde);
        if (v < 0)
            throw Falha{onde, QStringLiteral("\"%1\" não pode ser negativo").arg(QLatin1String(chave))};
        return v * m_escala;
    }
    static ExpressaoPtr expressao(const QJsonObject &o, const char *chave, const QString &onde, bool obrigatoria)
    {
        const QString t = texto(o, chave, QString(), onde);
        // Blank text counts as missing. For an optional expression the result is then null, which
        // whoever uses it has to test before evaluating.
        if (t.trimmed().isEmpty()) {
            if (obrigatoria)
                throw Falha{onde, QStringLiteral("falta \"%1\"").arg(QLatin1String(chave))};
            return nullptr;
        }
        QString erro;
        // Checks syntax alone; an unknown field name passes here and shows up when the expression
        // is bound.
        ExpressaoPtr e = Expressao::analisa(t, &erro);
        if (!e)
            throw Falha{onde, QStringLiteral("expressão \"%1\": %2").arg(t, erro)};
        return e;
    }
    // base arrives by value and is returned with changes, so the parent's font isn't altered.
    // {"negrito": true} over Arial 8 gives Arial 8 bold.
    static Fonte fonte(const QJsonValue &v, Fonte base, const QString &onde)
    {
        const QJsonObject o = objeto(v, onde);
        confere(o, {"familia", "tamanho", "negrito", "italico", "sublinhado"}, onde);
        base.familia = texto(o, "familia", base.familia, onde);
        const QJsonValue t = o.value(QLatin1String("tamanho"));
        if (!t.isUndefined()) {
            if (!t.isDouble() || t.toDouble() <= 0)
                throw Falha{onde, QStringLiteral("\"tamanho\" deve ser um número positivo")};
            // Font sizes are in points whatever "unidade" says, so no scale is applied.
            base.tamanho = t.toDouble();
        }
        base.negrito = logico(o, "negrito", base.negrito, onde);
        base.italico = logico(o, "italico", base.italico, onde);
        base.sublinhado = logico(o, "sublinhado", base.sublinhado, onde);
        return base;
    }
    static QColor cor(const QJsonObject &o, const char *chave, const QColor &padrao, const QString &onde)
    {
        const QString t = texto(o, chave, QString(), onde);
        // Absent and empty both give the default, which is returned without a validity check. That
        // lets "fundo" use an invalid QColor to mean no fill.
        if (t.isEmpty())
            return padrao;
        const QColor c = QColor::fromString(t);
        if (!c.isValid())
            throw Falha{onde, QStringLiteral("cor \"%1\" inválida").arg(t)};
        return c;
    }

    Banda banda(const QJsonValue &v, TipoBanda tipo, const QString &nomePadrao, const QString &onde)
    {
        const QJsonObject o = objeto(v, onde);
        confere(o, {"nome", "altura", "imprimirSe", "fonte", "primeiraPagina", "ultimaPagina", "novaPagina", "elementos"},
                onde);
        Banda b;
        b.tipo = tipo;
        b.nome = texto(o, "nome", nomePadrao, onde);
        // The height has no default and must be written, even when it is 0; medida alone would
        // quietly turn a missing one into 0.
        if (!o.contains(QLatin1String("altura")))
            throw Falha{onde, QStringLiteral("falta \"altura\"")};
        b.altura = medida(o, "altura", 0, onde);
        b.imprimirSe = expressao(o, "imprimirSe", onde, false);
        b.primeiraPagina = logico(o, "primeiraPagina", true, onde);
        b.ultimaPagina = logico(o, "ultimaPagina", true, onde);
        b.novaPagina = logico(o, "novaPagina", false, onde);
        // A copy, so a band's own font affects its elements and not the bands read afterwards.
        Fonte f = m_fonte;
        if (o.contains(QLatin1String("fonte")))
            f = fonte(o.value(QLatin1String("fonte")), f, onde + QStringLiteral(".fonte"));
        if (o.contains(QLatin1String("elementos"))) {
            const QJsonValue e = o.value(QLatin1String("elementos"));
            if (!e.isArray())
                throw Falha{onde, QStringLiteral("\"elementos\" deve ser uma lista")};
            const QJsonArray lista = e.toArray();
            // Elements keep the order of the file, and the index from 0 goes into their error
            // path, as in "bandas.detalhe.elementos[2]".
            for (int i = 0; i < lista.size(); ++i)
                b.elementos << elemento(lista.at(i), f, onde + QStringLiteral(".elementos[%1]").arg(i));
        }
        return b;
    }

    Elemento elemento(const QJsonValue &v, const Fonte &fonteBanda, const QString &ondeBase)
    {
        const QJsonObject o = objeto(v, ondeBase);
        Elemento e;
        // Read before the key check so that even an unknown key is reported with the element's
        // name, for example "bandas.detalhe.elementos[2] (total)".
        e.nome = texto(o, "nome", QString(), ondeBase);
        const QString onde = e.nome.isEmpty() ? ondeBase : ondeBase + QStringLiteral(" (") + e.nome + QLatin1Char(')');
        confere(o, {"tipo", "nome", "x", "y", "w", "h", "texto", "campo", "expr", "escopo", "mascara", "formatoData",
                    "alinha", "fonte", "cor", "fundo", "quebra", "ajusta", "exportar", "visivelSe", "espessura", "estilo", "arquivo",
                    "proporcional", "simbologia", "textoCodigo"},
                onde);
        const QString tipo = texto(o, "tipo", QString(), onde);
        // Five type names share TipoElemento::Agregado and differ in agregacao. Supporting another
        // aggregate takes an entry here and a value in Agregacao.
        static const QHash<QString, Agregacao> agregados{{QStringLiteral("soma"), Agregacao::Soma},
                                                         {QStringLiteral("conta"), Agregacao::Conta},
                                                         {QStringLiteral("media"), Agregacao::Media},
                                                         {QStringLiteral("minimo"), Agregacao::Minimo},
                                                         {QStringLiteral("maximo"), Agregacao::Maximo}};
        if (tipo == QLatin1String("texto"))
            e.tipo = TipoElemento::Texto;
        else if (tipo == QLatin1String("campo"))
            e.tipo = TipoElemento::Campo;
        else if (tipo == QLatin1String("expr"))
            e.tipo = TipoElemento::Expressao;
        else if (agregados.contains(tipo)) {
            e.tipo = TipoElemento::Agregado;
            e.agregacao = agregados.value(tipo);
        } else if (tipo == QLatin1String("linha"))
            e.tipo = TipoElemento::Linha;
        else if (tipo == QLatin1String("quadro"))
            e.tipo = TipoElemento::Quadro;
        else if (tipo == QLatin1String("imagem"))
            e.tipo = TipoElemento::Imagem;
        else if (tipo == QLatin1String("codigobarras"))
            e.tipo = TipoElemento::CodigoBarras;
        else if (tipo.isEmpty())
            throw Falha{onde, QStringLiteral("falta \"tipo\"")};
        else
            throw Falha{onde, QStringLiteral("tipo \"%1\" desconhecido").arg(tipo)};

        // Settled before the box, because the default height depends on the font size.
        e.fonte = o.contains(QLatin1String("fonte")) ? fonte(o.value(QLatin1String("fonte")), fonteBanda, onde) : fonteBanda;
        const double alturaTexto = e.fonte.tamanho * 96.0 / 72.0 * 1.3;
        const double x = medida(o, "x", 0, onde), y = medida(o, "y", 0, onde);
        const double w = medida(o, "w", 0, onde);
        // Text elements without "h" get one line: points to pixels, plus 30% for spacing. An 8 pt
        // font gives 8 * 96 / 72 * 1.3, about 13.9. That figure is already in pixels and so skips
        // medida. Other types default to 0. temTexto looks at e.tipo, which is why the type is
        // decided first.
        const double h = o.contains(QLatin1String("h")) ? medida(o, "h", 0, onde)
                                                        : (e.temTexto() ? alturaTexto : 0);
        e.r = QRectF(x, y, w, h);

        e.texto = texto(o, "texto", QString(), onde);
        e.mascara = texto(o, "mascara", QString(), onde);
        e.formatoData = texto(o, "formatoData", QString(), onde);
        e.escopo = texto(o, "escopo", QString(), onde);
        e.quebra = logico(o, "quebra", false, onde);
        e.ajusta = logico(o, "ajusta", false, onde);
        // Elements with text are exported unless told otherwise; lines, boxes, pictures and
        // barcodes have to ask for it.
        e.exportar = logico(o, "exportar", e.temTexto(), onde);
        e.proporcional = logico(o, "proporcional", true, onde);
        e.cor = cor(o, "cor", Qt::black, onde);
        e.fundo = cor(o, "fundo", QColor(), onde);
        // Thickness is written in the file's unit like a length: 0.5 in a mm layout becomes about
        // 1.9 pixels.
        e.espessura = numero(o, "espessura", 1, onde) * m_escala;
        e.visivelSe = expressao(o, "visivelSe", onde, false);

        // Alignment and line style are checked for every element, whatever its type, so a wrong
        // word is an error even where it would have no effect.
        const QString alinha = texto(o, "alinha", QStringLiteral("esquerda"), onde);
        if (alinha == QLatin1String("esquerda"))
            e.alinha = Qt::AlignLeft;
        else if (alinha == QLatin1String("direita"))
            e.alinha = Qt::AlignRight;
        else if (alinha == QLatin1String("centro"))
            e.alinha = Qt::AlignHCenter;
        else
            throw Falha{onde, QStringLiteral("alinhamento \"%1\" desconhecido (esquerda, direita, centro)").arg(alinha)};
        const QString estilo = texto(o, "estilo", QStringLiteral("solida"), onde);
        if (estilo == QLatin1String("solida"))
            e.estilo = Qt::SolidLine;
        else if (estilo == QLatin1String("pontilhada"))
            e.estilo = Qt::DotLine;
        else if (estilo == QLatin1String("tracejada"))
            e.estilo = Qt::DashLine;
        else
            throw Falha{onde, QStringLiteral("estilo \"%1\" desconhecido (solida, pontilhada, tracejada)").arg(estilo)};

        // Reads what depends on the type. confere has already accepted the full set of element
        // keys, so a key meant for another type, such as "simbologia" on a line, passes and is
        // ignored.
        switch (e.tipo) {
        case TipoElemento::CodigoBarras: {
            // The code from a field or an expression, drawn as bars filling the box.
            const QString campo = texto(o, "campo", QString(), onde).trimmed();
            // "campo" wins when both keys are present. Without it "expr" becomes mandatory, since
            // a barcode needs something to encode.
            e.expr = campo.isEmpty() ? expressao(o, "expr", onde, true) : Expressao::analisa(campo, nullptr);
            if (!e.expr)
                throw Falha{onde, QStringLiteral("nome de campo \"%1\" inválido").arg(campo)};
            e.simbologia = texto(o, "simbologia", QStringLiteral("code128"), onde).trimmed().toLower();
            static const QStringList simbologias{QStringLiteral("code93"), QStringLiteral("code39"), QStringLiteral("code128"),
                                                 QStringLiteral("ean13")};
            if (!simbologias.contains(e.simbologia))
                throw Falha{onde, QStringLiteral("simbologia \"%1\" desconhecida (code93, code39, code128, ean13)").arg(e.simbologia)};
            e.textoCodigo = logico(o, "textoCodigo", false, onde);
            // Neither side has a usable default for this type: a missing "w" or "h" arrives here
            // as 0.
            if (e.r.width() <= 0 || e.r.height() <= 0)
                throw Falha{onde, QStringLiteral("o código de barras precisa de \"w\" e \"h\"")};
            break;
        }
        case TipoElemento::Campo: {
            const QString campo = texto(o, "campo", QString(), onde).trimmed();
            if (campo.isEmpty())
                throw Falha{onde, QStringLiteral("falta \"campo\"")};
            // Allows one name, or two joined by a dot: "cliente.nome" passes, while "preco*2" and
            // "a.b.c" fail. The parser would take a calculation, so this test is what keeps a
            // field element to a plain field reference.
            static const QRegularExpression nome(QStringLiteral("^\\w+(\\.\\w+)?$"));
            if (!nome.match(campo).hasMatch())
                throw Falha{onde, QStringLiteral("nome de campo \"%1\" inválido").arg(campo)};
            e.expr = Expressao::analisa(campo, nullptr);
            break;
        }
        case TipoElemento::Expressao:
            e.expr = expressao(o, "expr", onde, true);
            break;
        case TipoElemento::Agregado:
            // conta without an expression counts the rows.
            e.expr = expressao(o, "expr", onde, e.agregacao != Agregacao::Conta);
            break;
        case TipoElemento::Imagem: {
            // A picture from a field (bytes of a JPEG or PNG) or an expression.
            const QString campo = texto(o, "campo", QString(), onde).trimmed();
            // Optional here, unlike the barcode: the picture may come from "arquivo" instead, and
            // e.expr may stay null.
            e.expr = campo.isEmpty() ? expressao(o, "expr", onde, false) : Expressao::analisa(campo, nullptr);
            const QString arquivo = texto(o, "arquivo", QString(), onde);
            if (!arquivo.isEmpty()) {
                // Relative paths start at the layout's folder, not the process's working
                // directory: "img/logo.png" beside a layout in /rel becomes /rel/img/logo.png. A
                // leading ':' marks a Qt resource, which must not get the folder in front.
                const QString caminho = QDir::isRelativePath(arquivo) && !arquivo.startsWith(QLatin1Char(':'))
                                            ? m_pasta + QLatin1Char('/') + arquivo
                                            : arquivo;
                // Loaded once, with the layout, and kept in the element. A missing or unreadable
                // picture therefore fails the whole layout.
                if (!e.imagem.load(caminho))
                    throw Falha{onde, QStringLiteral("não foi possível ler a imagem \"%1\"").arg(arquivo)};
            }
            break;
        }
        default:
            break;
        }
        // Whether the scope names an existing group isn't checked here; groups are read after the
        // bands, so their names may not be known yet.
        if (e.tipo != TipoElemento::Agregado && !e.escopo.isEmpty())
            throw Falha{onde, QStringLiteral("\"escopo\" é só de soma, conta, media, minimo e maximo")};
        return e;
    }

    // Folder that relative picture paths start from.
    QString m_pasta;
    // Layout pixels per unit of the file.
    double m_escala = 1;
    // The layout's font, which bands start from.
    Fonte m_fonte;
};

int linhaDe(const QByteArray &json, int offset)
{
    return int(json.left(offset).count('\n')) + 1;
}

} // namespace

// The pointers lead into this Layout: they stop being valid when it is destroyed, when grupos
// grows or when a band is reset. Absent bands are left out, so no entry is null. Fixed bands come
// first, then each group's header and footer, which is not the printing order.
QVector<Banda *> Layout::bandas()
{
    QVector<Banda *> r;
    for (std::optional<Banda> *b : {&titulo_, &cabecalhoPagina, &cabecalhoColunas, &detalhe, &sumario, &rodapePagina})
        if (*b)
            r << &**b;
    for (Grupo &g : grupos) {
        if (g.cabecalho)
            r << &*g.cabecalho;
        if (g.rodape)
            r << &*g.rodape;
    }
    return r;
}

// For the fixed bands the result equals the key under "bandas". Group bands get "cabecalhoGrupo"
// and "rodapeGrupo", while the file calls them "cabecalho" and "rodape" inside the group.
QString nomeTipoBanda(TipoBanda t)
{
    switch (t) {
    case TipoBanda::Titulo:
        return QStringLiteral("titulo");
    case TipoBanda::CabecalhoPagina:
        return QStringLiteral("cabecalhoPagina");
    case TipoBanda::CabecalhoColunas:
        return QStringLiteral("cabecalhoColunas");
    case TipoBanda::CabecalhoGrupo:
        return QStringLiteral("cabecalhoGrupo");
    case TipoBanda::Detalhe:
        return QStringLiteral("detalhe");
    case TipoBanda::RodapeGrupo:
        return QStringLiteral("rodapeGrupo");
    case TipoBanda::Sumario:
        return QStringLiteral("sumario");
    case TipoBanda::RodapePagina:
        return QStringLiteral("rodapePagina");
    }
    // Reached just for a value outside the enum; the switch covers each named one.
    return {};
}

// nome is used in messages and kept as l.arquivo; it is not opened. erro must point to a string,
// since each failure writes to it without a test, and it is left as it was on success.
bool carregaTexto(const QByteArray &json, const QString &nome, const QString &pasta, Layout &saida, QString *erro)
{
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &pe);
    if (pe.error != QJsonParseError::NoError) {
        *erro = QStringLiteral("O layout de relatório \"%1\" está malformado (linha %2): %3.")
                    .arg(nome)
                    .arg(linhaDe(json, pe.offset))
                    .arg(pe.errorString());
        return false;
    }
    if (!doc.isObject()) {
        *erro = QStringLiteral("O layout de relatório \"%1\" está malformado: esperava um objeto JSON.").arg(nome);
        return false;
    }
    // Filled apart from saida, so a layout that fails halfway leaves the caller's previous one
    // intact. It is moved over once everything has been read.
    Layout l;
    l.arquivo = nome;
    try {
        Leitor(pasta).le(doc.object(), l);
    } catch (const Falha &f) {
        *erro = QStringLiteral("O layout de relatório \"%1\" está malformado (%2): %3.")
                    .arg(nome, f.onde.isEmpty() ? QStringLiteral("raiz") : f.onde, f.msg);
        return false;
    }
    saida = std::move(l);
    return true;
}

// Same contract as carregaTexto for saida and erro. The path doubles as the layout's name, and its
// absolute folder becomes the base for pictures, so a relative path works as well.
bool carrega(const QString &caminho, Layout &saida, QString *erro)
{
    QFile f(caminho);
    if (!f.exists()) {
        *erro = QStringLiteral("O layout de relatório \"%1\" não foi encontrado.").arg(caminho);
        return false;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        *erro = QStringLiteral("Não foi possível abrir o layout de relatório \"%1\": %2.").arg(caminho, f.errorString());
        return false;
    }
    return carregaTexto(f.readAll(), caminho, QFileInfo(caminho).absolutePath(), saida, erro);
}

} // namespace report::layout
