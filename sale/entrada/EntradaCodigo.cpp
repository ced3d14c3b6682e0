#include "sale/entrada/EntradaCodigo.h"

#include "core/nucleo/Empresa.h"
#include "core/nucleo/Login.h"
#include "core/nucleo/OrdemNomes.h"
#include "core/nucleo/Produto.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/Query.h"
#include "platform/regional/Regional.h"
#include "platform/regional/ValorDigitado.h"


namespace {

const QString kDevolucao = QStringLiteral("DEV#");

FaturaPedidoFn &faturaPedido()
{
    static FaturaPedidoFn fn;
    return fn;
}

bool inteiro(const QString &texto, int *n)
{
    bool ok = false;
    *n = regional::toInt(texto, &ok);
    return ok;
}

} // namespace

// --- Pieces -------------------------------------------------------------------------

QString MensagemOrdemFaturada(qint64 venda)
{
    return MensagemOrdemJaFaturada(venda) + QStringLiteral(". Faturar novamente?");
}

QString MensagemCodigoLongo(const QString &codigo)
{
    return kMsgCodigoLongo + (codigo.size() > 30 ? codigo.left(30) + QStringLiteral("...") : codigo);
}

PrefixoQuantidade SeparaQuantidade(const QString &texto, int maxCodigo)
{
    PrefixoQuantidade p;
    const int pos = texto.indexOf(QLatin1Char('*'));
    if (pos < 0) {
        p.codigo = texto;
        return p;
    }
    p.tem = true;
    p.quantidade = texto.left(pos);
    p.codigo = texto.mid(pos + 1, maxCodigo);
    return p;
}

bool PareceEtiquetaBalanca(const QString &texto)
{
    return texto.size() == 13 && texto.startsWith(QLatin1Char('2'));
}

QString LayoutBalanca(const QVariant &configBalanca)
{
    bool ok = false;
    const double v = configBalanca.isNull() ? 0 : configBalanca.toDouble(&ok);
    if (configBalanca.isNull() || !ok)
        return QStringLiteral("0");
    return regional::formatFloat(u"0", v);
}

int TamanhoCodigoEtiqueta(const QString &layout)
{
    if (layout == QLatin1String("0") || layout == QLatin1String("3"))
        return 4;
    if (layout == QLatin1String("1") || layout == QLatin1String("4"))
        return 5;
    return 6;
}

bool EtiquetaDePeso(const QString &layout)
{
    return QString::compare(layout, QLatin1String("2")) > 0;
}

EtiquetaBalanca CortaEtiqueta(const QString &texto, const QString &layout)
{
    EtiquetaBalanca e;
    e.codigo = texto.mid(1, TamanhoCodigoEtiqueta(layout));
    bool ok = false;
    e.valor = regional::toInt(texto.mid(7, 5), &ok);
    e.valorLido = ok;
    return e;
}

bool QuantidadeEtiqueta(const QString &layout, int valor, double precoUnitario, QString *quantidade)
{
    double q = 0;
    if (EtiquetaDePeso(layout)) {
        q = valor / 1000.0;
    } else {
        // A price label over a product without a price has no quantity.
        if (precoUnitario == 0)
            return false;
        q = (valor / 100.0) / precoUnitario;
    }
    *quantidade = FormataValor(QStringLiteral("#0.000"), 8, q);
    return true;
}

QString DescricaoItem(const QString &nome, const QString &gradeCol, const QString &gradeRow, bool temCelula,
                      int gcol, int grow)
{
    QString titulos;
    if (temCelula) {
        try {
            titulos = (PegaItemLista(gradeCol, gcol) + QLatin1Char(' ') + PegaItemLista(gradeRow, grow)).trimmed();
        } catch (const regional::ConversionError &) {
            titulos.clear();
        }
    }
    return nome.left(30) + QLatin1Char(' ') + titulos;
}

void RegistraFaturaPedido(FaturaPedidoFn fn)
{
    faturaPedido() = std::move(fn);
}

bool FaturaPedidoRegistrado()
{
    return bool(faturaPedido());
}

// --- The parser ----------------------------------------------------------------------

std::optional<double> PrecoDaTabela(const ProdutoLido &produto, int tabela)
{
    switch (tabela) {
    case 0:
        return produto.valor;
    case 1:
        return produto.valor1;
    case 2:
        return produto.valor2;
    default:
        return std::nullopt;
    }
}

bool ProdutoEntrada::guarda(std::optional<ProdutoLido> lido)
{
    m_lido = std::move(lido);
    return m_lido.has_value();
}

bool ProdutoEntrada::Le(const QString &codigo)
{
    m_erro.clear();
    // The row read already (found by its barcode, or by the entry before the
    // line is added) is not read again.
    if (m_lido && !codigo.trimmed().isEmpty() && m_lido->codigo.trimmed() == codigo.trimmed())
        return true;
    return guarda(ProdutoPorCodigo(*m_c, codigo, &m_erro));
}

bool ProdutoEntrada::LeBarraOuCodigo(const QString &barras, const QString &codigo)
{
    m_erro.clear();
    return guarda(ProdutoPorBarraOuCodigo(*m_c, barras, codigo, &m_erro));
}

EntradaCodigo::EntradaCodigo(ProdutoEntrada &produto, db::Query &nomes, PerguntasEntrada &perguntas)
    : m_produto(produto), m_nomes(nomes), m_perguntas(perguntas)
{
}

bool EntradaCodigo::ConsultaCodigo(const QString &codigo)
{
    if (codigo.trimmed().isEmpty()) {
        m_produto.Limpa();
        return false;
    }
    if (m_produto.Le(codigo))
        return true;
    m_erroConsulta = m_produto.Erro();
    return false;
}

bool EntradaCodigo::PrecoTabela(int tabela, QString *preco) const
{
    const ProdutoLido *p = m_produto.Lido();
    if (!p)
        return false;
    const std::optional<double> valor = PrecoDaTabela(*p, tabela);
    if (!valor)
        return false;
    *preco = regional::formatFloat(u"0.00", *valor);
    return true;
}

QString EntradaCodigo::DescricaoProduto() const
{
    const ProdutoLido *p = m_produto.Lido();
    return p ? DescricaoItem(p->nome, p->gradecol, p->graderow, m_celula.has_value(), m_celula ? m_celula->gcol : 0,
                             m_celula ? m_celula->grow : 0)
             : QString();
}

void EntradaCodigo::fechaProdutos()
{
    m_produto.Limpa();
}

void EntradaCodigo::escolheCelula(const QString &rotulo)
{
    // The row the entry read (the lowest ID among those sharing the code);
    // the cells' stock is the code as typed.
    ProdutoComGrade p;
    p.codigo = rotulo;
    if (const ProdutoLido *lido = m_produto.Lido()) {
        p.nome = lido->nome;
        p.gradeCol = lido->gradecol;
        p.gradeRow = lido->graderow;
    }
    m_celula = m_perguntas.EscolheCelula(p);
}

bool EntradaCodigo::ordemExiste(const QString &numero)
{
    // Orders are numbered with plain whole numbers; "\0015" is order 15 and
    // text that is no number is no order.
    int n = 0;
    if (!inteiro(numero, &n))
        return false;
    db::Query q(&m_produto.Conexao());
    q.SQL().Add(QStringLiteral("select first 1 codigo from ordservico where codigo = ?"));
    q.SQL().Valores({n});
    return q.Open() && !q.IsEmpty();
}

void EntradaCodigo::precoNoCampo(CamposItem &campos, int tabela)
{
    if (!PrecoTabela(tabela, &campos.preco)) {
        campos.preco = QStringLiteral("0");
        m_perguntas.Avisa(kMsgFaltaValor);
    }
    bool ok = false;
    quantia::Numero(campos.preco, &ok);
    if (!ok)
        campos.preco = QStringLiteral("0");
}

ResultadoEntrada EntradaCodigo::naoLocalizado(const CamposItem &campos)
{
    ResultadoEntrada r;
    r.destino = DestinoEntrada::Codigo;
    if (!m_erroConsulta.isEmpty()) {
        m_perguntas.Avisa(m_erroConsulta);
        return r;
    }
    if (!campos.codigo.trimmed().isEmpty()
        && m_perguntas.Confirma(kMsgProdutoNaoLocalizado))
        r.destino = DestinoEntrada::NaoCadastrado;
    return r;
}

ResultadoEntrada EntradaCodigo::Interpreta(CamposItem &c, const OpcoesEntrada &o)
{
    ResultadoEntrada r;
    m_quantidadeDigitada = false;
    m_erroConsulta.clear();
    m_ordem.clear();
    m_ordemFaturadaEm = 0;
    // 1. A list of names on offer is chosen from, not parsed.
    if (m_nomes.Active() && !m_nomes.IsEmpty()) {
        r.destino = DestinoEntrada::ListaNomes;
        return r;
    }
    // 2. No entry while the cash session is closed (leaving the field empty
    // is no entry).
    if (o.caixa == 0) {
        if (!c.codigo.trimmed().isEmpty())
            m_perguntas.Avisa(kMsgCaixaFechado);
        return r;
    }
    // 3. A quote.
    if (c.codigo.startsWith(QLatin1Char('*'))) {
        if (faturaPedido())
            r.destino = faturaPedido()(c);
        return r;
    }
    // 4.
    m_celula.reset();
    fechaProdutos();
    // 5. The product picker.
    if (c.codigo.trimmed() == QLatin1String("0")) {
        c.codigo.clear();
        const QString escolhido = m_perguntas.BuscaProduto();
        if (!escolhido.isEmpty()) {
            fechaProdutos();
            ConsultaCodigo(escolhido);
            c.codigo = m_produto.Lido() ? m_produto.Lido()->codigo.trimmed() : QString();
            PrecoTabela(o.tabela, &c.preco);
            bool ok = false;
            quantia::Numero(c.preco, &ok);
            if (!ok)
                c.preco = QStringLiteral("0");
            c.descricao = m_produto.Lido() ? m_produto.Lido()->nome.left(30) : QString();
            r.destino = DestinoEntrada::Codigo;
        }
        return r;
    }
    // 6. Quantity first: "3*000123".
    const PrefixoQuantidade prefixo = SeparaQuantidade(c.codigo, 14);
    if (prefixo.tem) {
        c.quantidade = prefixo.quantidade;
        c.codigo = prefixo.codigo;
        m_quantidadeDigitada = !prefixo.quantidade.trimmed().isEmpty();
    }
    // 7, 8.
    // A return's code has the same room after its "DEV#".
    const int limite = c.codigo.trimmed().startsWith(kDevolucao) ? 14 + int(kDevolucao.size()) : 14;
    if (c.codigo.trimmed().size() > limite) {
        // Said, and no product's name left showing for it.
        m_perguntas.Avisa(MensagemCodigoLongo(c.codigo.trimmed()));
        c.codigo.clear();
        c.descricao.clear();
        r.destino = DestinoEntrada::Codigo;
        return r;
    }
    if (c.codigo.trimmed().isEmpty())
        return r;
    // 9. A barcode names its product; the label flag is that product's.
    fechaProdutos();
    QString etiqueta = QStringLiteral("N");
    // One read for both: the product with that barcode, or else the one
    // with that code.
    const QString normalizado = NormalizaCodigo(c.codigo);
    if (m_produto.LeBarraOuCodigo(c.codigo, normalizado)) {
        const ProdutoLido &p = *m_produto.Lido();
        const bool porBarras = p.codbarra.trimmed() == c.codigo.trimmed();
        c.codigo = porBarras ? p.codigo.trimmed() : normalizado;
        etiqueta = p.etiqueta.toUpper();
    } else {
        // A database that did not answer is no product missing: its own
        // words are shown instead of the offer to sell it unregistered.
        m_erroConsulta = m_produto.Erro();
        c.codigo = normalizado;
    }
    // 10, 11.
    if (!c.codigo.trimmed().startsWith(kDevolucao))
        c.codigo = NormalizaCodigo(c.codigo);
    QString t = c.codigo.trimmed();
    if (t.isEmpty())
        return r;
    // 12. A product by its code, with its grid cell.
    const bool pula = (PareceEtiquetaBalanca(t) && etiqueta != QLatin1String("S")) || t.startsWith(QLatin1Char('\\'))
                      || t.startsWith(kDevolucao) || t.startsWith(QLatin1Char('/'));
    if (!pula) {
        const QString codigo = NormalizaCodigo(c.codigo);
        if (ConsultaCodigo(codigo)) {
            c.codigo = m_produto.Lido()->codigo;
            if (m_produto.Lido()->grade == QLatin1String("S"))
                escolheCelula(codigo);
            r.destino = DestinoEntrada::Quantidade;
        }
    }
    // 13. A service order, added at once; one that a sale holds already only
    // when the cashier says to bill it again; one this sale holds already
    // never.
    if (t.startsWith(QLatin1Char('\\'))) {
        const QString numero = t.mid(1, 14).trimmed();
        if (ordemExiste(numero)) {
            int n = 0;
            inteiro(numero, &n);
            if (o.itens && LinhasDaOrdem(*o.itens, n) > 0) {
                // Refused; the entry stays as typed.
                m_perguntas.Avisa(MensagemOrdemRepetida(n));
                r.destino = DestinoEntrada::Codigo;
                return r;
            }
            qint64 venda = 0;
            QString erro;
            if (!VendaDaOrdem(m_produto.Conexao(), n, &venda, &erro))
                m_perguntas.Avisa(erro);
            else if (venda == 0 || m_perguntas.ConfirmaPadraoNao(MensagemOrdemFaturada(venda)))
                r.adiciona = true;
            if (r.adiciona) {
                m_ordem = c.codigo;
                m_ordemFaturadaEm = venda;
            } else {
                c.codigo.clear();
                r.destino = DestinoEntrada::Codigo;
            }
            return r;
        }
        m_perguntas.Avisa(kMsgOrdemNaoLocalizada);
        c.codigo.clear();
        r.destino = DestinoEntrada::Codigo;
        return r;
    }
    // 14. A quantity given again after the code was read.
    c.codigo = c.codigo.trimmed();
    const PrefixoQuantidade segundo = SeparaQuantidade(c.codigo, 16);
    if (segundo.tem) {
        c.quantidade = segundo.quantidade.isEmpty() ? QStringLiteral("1") : segundo.quantidade;
        c.codigo = segundo.codigo;
        m_quantidadeDigitada = m_quantidadeDigitada || !segundo.quantidade.trimmed().isEmpty();
    }
    bool tratado = false;
    t = c.codigo.trimmed();
    // 15. A return, signed by a supervisor; the line is added from the
    // quantity field with the "DEV#" code.
    if (t.startsWith(kDevolucao)) {
        if (!m_perguntas.AssinaturaSupervisor()) {
            m_perguntas.Avisa(kMsgNaoAutorizadoDevolucao);
            r.destino = DestinoEntrada::Codigo;
            return r;
        }
        tratado = true;
        const QString codigo = NormalizaCodigo(t.mid(4, 14));
        const bool achou = ConsultaCodigo(codigo);
        if (achou && m_produto.Lido()->grade == QLatin1String("S"))
            escolheCelula(c.codigo);
        if (achou && !codigo.isEmpty()) {
            c.descricao = DescricaoProduto();
            precoNoCampo(c, o.tabela);
        } else {
            return naoLocalizado(c);
        }
    }
    // 16. A label printed by the shop's scale.
    if (!tratado && PareceEtiquetaBalanca(t)) {
        // An unreadable row counts as the defaults: labels read, layout "0".
        DadosEmpresa empresa;
        LeEmpresa(m_produto.Conexao(), &empresa);
        const QVariant usar = empresa.usarBalanca;
        const QVariant config = empresa.configBalanca;
        if (db::Field::toText(usar).trimmed() != QLatin1String("N")) {
            tratado = true;
            const QString layout = LayoutBalanca(config);
            const EtiquetaBalanca e = CortaEtiqueta(t, layout);
            c.codigo = e.codigo;
            const QString codigo = NormalizaCodigo(e.codigo);
            if (!ConsultaCodigo(codigo))
                return naoLocalizado(c);
            c.descricao = DescricaoProduto();
            const std::optional<double> valor = m_produto.Lido()->valor;
            QString quantidade;
            const bool precoLido = valor.has_value();
            c.preco = precoLido ? regional::formatFloat(u"0.00", *valor) : QStringLiteral("0");
            const bool quantidadeLida =
                precoLido && e.valorLido && QuantidadeEtiqueta(layout, e.valor, quantia::NumeroOu(c.preco, 0), &quantidade);
            c.codigo = codigo;
            c.descricao = m_produto.Lido()->nome.left(30);
            if (!quantidadeLida) {
                r.destino = DestinoEntrada::Preco;
                m_perguntas.Avisa(kMsgFaltaValor);
                return r;
            }
            c.quantidade = quantidade;
            if (valor.value_or(0) != 0)
                r.adiciona = true;
            else
                r.destino = DestinoEntrada::Preco;
            return r;
        }
    }
    // 17. A kit, sold by its own price.
    if (!tratado && t.startsWith(QLatin1Char('/'))) {
        tratado = true;
        db::Query kits(&m_produto.Conexao());
        kits.SQL().Add(QStringLiteral("select first 1 NOME, VALOT from KITMASTER where CODIGO = ? order by ID"));
        kits.SQL().Valores({t.mid(1, 14).trimmed()});
        const bool achou = kits.Open() && !kits.IsEmpty();
        if (achou) {
            c.quantidade = QStringLiteral("1");
            c.preco = regional::formatFloat(u"0.00", kits.FieldByName(QStringLiteral("VALOT")).AsFloat());
            c.descricao = DescricaoItem(kits.FieldByName(QStringLiteral("NOME")).AsString(), QString(), QString(),
                                        false, 0, 0);
            r.destino = DestinoEntrada::Quantidade;
        }
        kits.Close();
        if (!achou)
            return naoLocalizado(c);
    }
    if (tratado)
        return r;
    // 18. A plain product.
    //  18.1 A 13-character code of a product whose own labels carry the weight.
    if (PareceEtiquetaBalanca(t) && etiqueta == QLatin1String("S")) {
        const QString codigo = t.mid(1, 4);
        if (ConsultaCodigo(codigo)) {
            precoNoCampo(c, o.tabela);
            c.quantidade = regional::formatFloat(u"#0.000", regional::toDoubleDef(t.mid(7, 5), 0) / 1000);
            c.codigo = codigo;
            c.descricao = m_produto.Lido()->nome.left(30);
            r.destino = DestinoEntrada::Quantidade;
        }
    }
    //  18.2
    c.codigo = NormalizaCodigo(c.codigo);
    if (c.codigo == QLatin1String("000000"))
        c.codigo.clear();
    //  18.3
    if (!c.codigo.isEmpty() && ConsultaCodigo(c.codigo)) {
        c.codigo = m_produto.Lido()->codigo.trimmed();
        c.descricao = DescricaoProduto();
        precoNoCampo(c, o.tabela);
        if (m_produto.Lido()->balanca != QLatin1String("S")) {
            if (o.vendaAutomatica)
                r.adiciona = true;
        } else {
            r.destino = DestinoEntrada::Quantidade;
        }
        return r;
    }
    //  18.4
    return naoLocalizado(c);
}

// --- Name search ---------------------------------------------------------------------

bool CodigoCompleto(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.size() < 6)
        return false;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

BuscaNome PesquisaNome(db::Query &navegar, const QString &texto)
{
    if (texto.size() <= 2 || !navegar.connection())
        return BuscaNome::Nenhuma;
    // A quantity before a code ("2*000008") or a quote's number ("*45"):
    // the entry names no product by its name, and no list is looked for.
    if (texto.contains(QLatin1Char('*'))) {
        navegar.Close();
        return BuscaNome::SemResultado;
    }
    bool numero = false;
    const double n = quantia::Numero(texto, &numero);
    // (A number longer than a code is none.)
    const QString codigo = numero ? regional::formatFloat(u"000000", n) : QString();
    if (numero && codigo.size() <= kTamanhoCodigoProduto) {
        db::Query q(navegar.connection());
        q.SQL().Add(QStringLiteral("select first 14 codigo,nome from produtos where codigo = ? or CodBarra = ?"));
        q.SQL().Valores({codigo, codigo});
        if (!q.Open())
            return BuscaNome::Nenhuma;
        if (!q.IsEmpty())
            return BuscaNome::CodigoConhecido;
    }
    navegar.Close();
    const db::Comando busca = SqlBuscaNomeVenda(texto.trimmed());
    if (busca.sql.isEmpty())
        return BuscaNome::SemResultado;
    navegar.SQL().Clear();
    navegar.SQL().Add(busca.sql);
    navegar.SQL().Valores(busca.valores);
    if (!navegar.Open())
        return BuscaNome::Nenhuma;
    return navegar.IsEmpty() ? BuscaNome::SemResultado : BuscaNome::Lista;
}

db::Comando SqlBuscaNomeVenda(const QString &texto)
{
    // Two bounded reads, never the whole table: the names that hold the text
    // among the first kJanelaNomesVenda in Portuguese order (a walk of that
    // expression's index), and every name that starts with it (a range of
    // the NOME index). A name holding the text only in its middle and sorted
    // past the window is found by the product picker ("0" or F12). Names
    // are compared under the collation they are ordered by: with or without
    // accents, in any case (ContemTexto, ComecaComTexto).
    const TextoBuscado contem = ContemTexto(QStringLiteral("NOME"), kTamanhoNomeProduto, texto);
    const TextoBuscado comeca = ComecaComTexto(QStringLiteral("NOME"), kTamanhoNomeProduto, texto);
    if (contem.nenhum)
        return {};
    const QString ordem = NomeEmOrdem(QStringLiteral("NOME"));
    return {QStringLiteral("select first 14 codigo,nome from ("
                           "select codigo,nome from (select first %1 codigo,nome from produtos order by %2) "
                           "where %3 "
                           "union select codigo,nome from produtos where %4) "
                           "order by %2")
                .arg(kJanelaNomesVenda)
                .arg(ordem, contem.condicao, comeca.condicao),
            contem.valores + comeca.valores};
}
