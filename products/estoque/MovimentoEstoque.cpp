#include "products/estoque/MovimentoEstoque.h"

#include "core/nucleo/Entidades.h"
#include "core/nucleo/Produto.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Transacao.h"
#include "platform/regional/Regional.h"
#include "platform/db/TextoColuna.h"
#include "platform/regional/CampoDigitado.h"
#include "products/fornecedores/Fornecedores.h"

#include <cmath>

std::optional<QDate> DataDigitada(const QString &texto)
{
    bool ok = false;
    const QDate d = regional::toDate(texto, &ok);
    if (!ok)
        return std::nullopt;
    return d;
}

namespace {

// The product's row by code, inside whatever transaction `c` holds.
bool leProduto(db::Connection &c, const QString &codigo, ProdutoMovimento *p, QString *erro)
{
    *p = ProdutoMovimento();
    QString e;
    const std::optional<ProdutoLido> lido = ProdutoPorCodigo(c, codigo, &e);
    if (!e.isEmpty()) {
        if (erro)
            *erro = e;
        return false;
    }
    if (!lido)
        return true;
    p->achado = true;
    p->id = lido->id;
    p->codigo = lido->codigo;
    p->nome = lido->nome;
    p->custo = lido->custo.value_or(0);
    p->valor = lido->valor.value_or(0);
    p->medio = lido->medio.value_or(0);
    // Supplier codes start at 1: 0 is a row that names none.
    p->fornecedor = lido->fornecedor != 0 ? QVariant(lido->fornecedor) : QVariant();
    p->grade = lido->grade.trimmed() == QLatin1String("S");
    p->validade = lido->validade;
    return true;
}

std::optional<double> numero(const QString &texto)
{
    bool ok = false;
    const double v = quantia::Numero(texto, &ok);
    if (!ok)
        return std::nullopt;
    return v;
}

} // namespace

QString TextoNaoNumericoEstoque(const QString &texto)
{
    // A pasted page of digits is not echoed whole.
    const QString mostrado = texto.size() > 30 ? texto.left(30) + QStringLiteral("...") : texto;
    return QStringLiteral("'%1' não é um valor de ponto flutuante válido").arg(mostrado);
}

bool LeProdutoMovimento(db::Connection &c, const QString &codigo, ProdutoMovimento *produto, QString *erro)
{
    return leProduto(c, NormalizaCodigo(codigo), produto, erro);
}

bool LeFornecedorMovimento(db::Connection &c, const QString &codigo, bool *achado, QString *nome, QString *erro)
{
    *achado = false;
    nome->clear();
    bool ok = false;
    const int n = regional::toInt(codigo.trimmed(), &ok);
    if (!ok)
        return true;
    return LeNomeFornecedor(c, n, achado, nome, erro);
}

namespace {

// What a movement takes from the fields, each read and checked.
struct MovimentoLido {
    QDate data;
    QString historico;
    int notaFiscal = 0;
    bool saida = false;
    QVector<CelulasGrade::Quantidade> quantidades; // one, or the grid's cells
    double quantidade = 0;                          // their sum
    double custo = 0, venda = 0;
    std::optional<QDate> validade;
};

// Each field in the screen's order, refused naming it (*erro): the date,
// the history whole in the ledger's column, a note number of digits, the
// direction "0" or "1", the quantity above 0 (a grid's cells not below 0,
// adding up to more) within a quantity's range, cost and price as money not below 0 (an entry must
// give them; an exit with them blank takes the product's), the validity a
// date or blank.
bool leMovimento(db::Connection &c, const MovimentoDigitado &m, const ProdutoMovimento &produto, MovimentoLido *l,
                 QString *erro)
{
    if (!quantia::LeData(kCampoMovData, m.data, &l->data, erro))
        return false;
    l->historico = m.historico;
    if (!db::TextoCabe(c, kCampoMovHistorico, l->historico, QStringLiteral("ESTFIC"), QStringLiteral("HISTORICO"), erro))
        return false;
    if (!quantia::LeCodigo(kCampoMovNotaFiscal, m.notaFiscal, &l->notaFiscal, erro))
        return false;
    QString direcao;
    if (!quantia::LeOpcao(kCampoMovDirecao, m.direcao, {QStringLiteral("0"), QStringLiteral("1")}, &direcao, erro))
        return false;
    l->saida = direcao == QLatin1String("0");
    l->quantidades.clear();
    l->quantidade = 0;
    if (produto.grade) {
        for (const CelulasGrade::Quantidade &q : m.celulas) {
            if (!quantia::ConfereTipo(quantia::Tipo::Quantidade, kCampoMovQuantidade, q.quantidade, erro))
                return false;
            l->quantidades.append(q);
            l->quantidade += q.quantidade;
        }
        if (!(l->quantidade > 0)) {
            *erro = quantia::MsgAcimaDeZero(kCampoMovQuantidade);
            return false;
        }
        if (!quantia::ConfereTipo(quantia::Tipo::Quantidade, kCampoMovQuantidade, l->quantidade, erro))
            return false;
    } else {
        if (!quantia::LeAcimaDeZero(quantia::Tipo::Quantidade, kCampoMovQuantidade, m.quantidade, &l->quantidade, erro))
            return false;
        l->quantidades.append({0, 0, l->quantidade});
    }
    const struct {
        const QString &campo;
        const QString &texto;
        double proprio;
        double *lido;
        int casas; // the cost keeps a third place, as its column does
    } valores[] = {{kCampoMovCusto, m.custo, produto.custo, &l->custo, 3},
                   {kCampoMovVenda, m.venda, produto.valor, &l->venda, -1}};
    for (const auto &v : valores) {
        bool vazio = false;
        if (!quantia::LeTipo(quantia::Tipo::Dinheiro, v.campo, v.texto, v.lido, erro, false, &vazio, v.casas))
            return false;
        if (vazio && !l->saida) {
            *erro = quantia::MsgObrigatorio(v.campo);
            return false;
        }
        if (vazio)
            *v.lido = v.proprio;
    }
    l->validade.reset();
    if (!l->saida) {
        QDate validade;
        bool vazio = false;
        if (!quantia::LeData(kCampoMovValidade, m.validade, &validade, erro, &vazio))
            return false;
        if (!vazio)
            l->validade = validade;
    }
    return true;
}

} // namespace

ResultadoMovimento MovimentoEstoque::Confirma(const MovimentoDigitado &m) const
{
    using S = ResultadoMovimento::Situacao;
    ResultadoMovimento r;
    const QString codigo = NormalizaCodigo(m.codigo);

    ProdutoMovimento produto;
    QString erro;
    if (!leProduto(m_c, codigo, &produto, &erro)) {
        r.mensagem = erro;
        return r;
    }
    if (!produto.achado) {
        r.situacao = S::ProdutoNaoLocalizado;
        r.mensagem = kMsgMovProdutoNaoLocalizado;
        return r;
    }
    MovimentoLido lido;
    if (!leMovimento(m_c, m, produto, &lido, &r.mensagem)) {
        r.situacao = S::ValorInvalido;
        return r;
    }
    const bool saida = lido.saida;
    const bool entradaDoProduto = !saida;
    const QVector<CelulasGrade::Quantidade> &quantidades = lido.quantidades;

    int escritas = 0;
    const bool ok = db::EmTransacao(
        m_c,
        [&](QString *e) {
            escritas = 0;
            // The product again, inside the transaction.
            ProdutoMovimento atual;
            if (!leProduto(m_c, codigo, &atual, e))
                return false;
            if (!atual.achado) {
                *e = kMsgMovProdutoNaoLocalizado;
                return false;
            }
            double estoque = 0;
            if (entradaDoProduto) {
                // Taken first: another terminal's entry of this product waits
                // for this one, and then reads the stock with these rows in it.
                if (!m_c.Execute(QStringLiteral("update PRODUTOS set ID = ID where ID = ?"), {atual.id})) {
                    *e = m_c.LastError();
                    return false;
                }
                if (!leProduto(m_c, codigo, &atual, e))
                    return false;
                bool lido = false;
                estoque = EstoqueProduto(m_c, codigo, &lido);
                if (!lido) {
                    *e = m_c.LastError().isEmpty() ? QStringLiteral("Estoque do produto não lido") : m_c.LastError();
                    return false;
                }
            }
            for (const CelulasGrade::Quantidade &q : quantidades) {
                LancamentoEstoque l;
                l.codigo = codigo;
                l.data = lido.data;
                l.historico = lido.historico;
                l.nfiscal = lido.notaFiscal;
                // The price to the cent, as the counter charges it.
                l.valor = ArredondaCentavos(lido.venda);
                l.custo = lido.custo;
                l.saida = saida ? q.quantidade : 0.0;
                l.entrada = saida ? 0.0 : q.quantidade;
                if (produto.grade) {
                    l.gcol = q.coluna;
                    l.grow = q.linha;
                }
                if (!GravaLancamento(m_c, l, e))
                    return false;
                ++escritas;
            }
            if (!entradaDoProduto)
                return true;
            // An entry: the average cost and the validity only when the
            // quantity tells the average (never for a grid product); the
            // validity only after a new average; cost and price always.
            QString sql = QStringLiteral("update PRODUTOS set CUSTO = ?, VALOR = ?");
            QVariantList valores{lido.custo, ArredondaCentavos(lido.venda)};
            const std::optional<double> medio =
                atual.grade ? std::nullopt
                            : ::MedioAposEntrada(estoque, MedioDoEstoque(atual.medio, atual.custo), lido.quantidade,
                                                 lido.custo);
            if (medio) {
                sql += QStringLiteral(", MEDIO = ?");
                valores << *medio;
                if (lido.validade) {
                    sql += QStringLiteral(", VALIDADE = ?");
                    valores << *lido.validade;
                }
            }
            sql += QStringLiteral(" where ID = ?");
            valores << atual.id;
            if (!m_c.Execute(sql, valores)) {
                *e = m_c.LastError();
                return false;
            }
            return true;
        },
        &erro);
    if (!ok) {
        r.situacao = erro == kMsgMovProdutoNaoLocalizado ? S::ProdutoNaoLocalizado : S::Falhou;
        r.mensagem = erro;
        return r;
    }
    r.situacao = S::Gravado;
    r.linhas = escritas;
    return r;
}

// --- Margin ------------------------------------------------------------------

bool LeMargem(db::Connection &c, int *margem, QString *erro)
{
    db::Query q(&c);
    if (!q.Abre(QStringLiteral("select first 1 VENDA from EMPRESA"), {}, erro))
        return false;
    *margem = q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("VENDA")).AsInteger();
    return true;
}

bool GravaMargem(db::Connection &c, const QString &texto, int *gravada, QString *erro)
{
    // A percentage of either sign; -100 or below would price everything at
    // 0 or less.
    double typed = 0;
    if (!quantia::LeTipo(quantia::Tipo::Percentual, kCampoMovMargem, texto, &typed, erro, true))
        return false;
    // Whole percentages, halves away from zero.
    const int margem = int(std::round(typed));
    if (margem <= -100) {
        if (erro)
            *erro = kCampoMovMargem + QStringLiteral(": valor fora do permitido (acima de -100)");
        return false;
    }
    if (!c.Execute(QStringLiteral("update EMPRESA set VENDA = ?"), {margem})) {
        if (erro)
            *erro = c.LastError();
        return false;
    }
    return LeMargem(c, gravada, erro);
}

QString MargemNaTela(int margem)
{
    return regional::formatFloat(u"0.##", margem);
}

std::optional<double> PrecoPelaMargem(const QString &custo, int margem)
{
    const std::optional<double> c = numero(custo);
    if (!c || margem == 0)
        return std::nullopt;
    return ArredondaCentavos(*c * (margem / 100.0 + 1));
}
