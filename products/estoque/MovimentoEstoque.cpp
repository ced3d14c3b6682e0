#include "products/estoque/MovimentoEstoque.h"

#include "core/nucleo/Entidades.h"
#include "core/nucleo/Produto.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Transacao.h"
#include "platform/regional/Regional.h"
#include "platform/regional/ValorDigitado.h"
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

QString textoNaoNumerico(const QString &texto)
{
    return TextoNaoNumericoEstoque(texto);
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

QString MovimentoEstoque::HistoricoGravado(const QString &historico)
{
    return historico.left(kTamanhoHistoricoMovimento);
}

int MovimentoEstoque::NotaFiscal(const QString &texto)
{
    return regional::toIntDef(texto.trimmed(), 0);
}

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
    // A grid product moves the cells typed; any other the quantity.
    const std::optional<QDate> data = DataDigitada(m.data);
    const std::optional<double> quantidade = numero(m.quantidade);
    if (!data || (!produto.grade && !quantidade)) {
        r.situacao = S::DataOuQuantidade;
        r.mensagem = kMsgMovDataQuantidade;
        return r;
    }
    if (!produto.achado) {
        r.situacao = S::ProdutoNaoLocalizado;
        r.mensagem = kMsgMovProdutoNaoLocalizado;
        return r;
    }
    const std::optional<double> venda = numero(m.venda);
    const std::optional<double> custo = numero(m.custo);
    if (!venda || !custo) {
        r.situacao = S::ValorInvalido;
        r.mensagem = textoNaoNumerico(!venda ? m.venda : m.custo);
        return r;
    }
    // Figures beyond a shop's sense are said by the field's name: a quantity
    // (of either sign, as the ledger takes corrections) up to 999.999, a cost
    // or price from 0 up to 9.999.999,99.
    {
        double lido = 0;
        QString foraDaFaixa;
        bool cabe = true;
        if (produto.grade) {
            for (const CelulasGrade::Quantidade &c : m.celulas)
                cabe = cabe && quantia::ConfereTipo(quantia::Tipo::Quantidade, kCampoMovQuantidade, c.quantidade,
                                                    &foraDaFaixa, true);
        } else {
            cabe = quantia::LeTipo(quantia::Tipo::Quantidade, kCampoMovQuantidade, m.quantidade, &lido, &foraDaFaixa,
                                   true);
        }
        cabe = cabe && quantia::LeTipo(quantia::Tipo::Dinheiro, kCampoMovCusto, m.custo, &lido, &foraDaFaixa, false,
                                       nullptr, 3)
               && quantia::LeTipo(quantia::Tipo::Dinheiro, kCampoMovVenda, m.venda, &lido, &foraDaFaixa);
        if (!cabe) {
            r.situacao = S::ValorInvalido;
            r.mensagem = foraDaFaixa;
            return r;
        }
    }

    const bool saida = m.direcao == QLatin1String("0");
    const bool entradaDoProduto = m.direcao == QLatin1String("1");
    const int notaFiscal = NotaFiscal(m.notaFiscal);
    const QString historico = HistoricoGravado(m.historico);
    const std::optional<QDate> validade = DataDigitada(m.validade);

    // The quantities written: the cells of a grid product, else the field.
    QVector<CelulasGrade::Quantidade> quantidades;
    if (produto.grade)
        quantidades = m.celulas;
    else
        quantidades.append({0, 0, *quantidade});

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
                l.data = *data;
                l.historico = historico;
                l.nfiscal = notaFiscal;
                // The price to the cent, as the counter charges it.
                l.valor = ArredondaCentavos(*venda);
                l.custo = *custo;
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
            QVariantList valores{*custo, ArredondaCentavos(*venda)};
            const std::optional<double> medio =
                atual.grade ? std::nullopt
                            : ::MedioAposEntrada(estoque, MedioDoEstoque(atual.medio, atual.custo), *quantidade, *custo);
            if (medio) {
                sql += QStringLiteral(", MEDIO = ?");
                valores << *medio;
                if (validade) {
                    sql += QStringLiteral(", VALIDADE = ?");
                    valores << *validade;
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
    double typed = 0;
    if (!texto.trimmed().isEmpty()) {
        bool ok = false;
        typed = quantia::Numero(texto, &ok);
        if (!ok || !std::isfinite(typed) || std::abs(std::round(typed)) >= 2147483647.0) {
            if (erro)
                *erro = TextoNaoNumericoEstoque(texto);
            return false;
        }
    }
    // Whole percentages, halves away from zero.
    const int margem = int(std::round(typed));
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
