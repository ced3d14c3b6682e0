#include "sale/entrada/AdicionaItem.h"

#include "core/nucleo/Interacao.h"

#include "core/impressao/ConfigCupom.h"
#include "core/nucleo/Dinheiro.h"
#include "core/nucleo/Login.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/files/LinesFile.h"
#include "platform/regional/Regional.h"
#include "platform/regional/ValorDigitado.h"
#include "sale/entrada/EntradaCodigo.h"
#include "sale/modelo/Venda.h"

#include <cmath>
#include <optional>

namespace {

} // namespace

bool LinhaOrdemServico(const QString &codigo)
{
    return codigo.trimmed().startsWith(QLatin1Char('\\'));
}

bool LinhaDevolucao(const QString &codigo)
{
    return codigo.trimmed().startsWith(QLatin1String("DEV#"));
}

VendaPorCaixa ArredondaCaixas(double quantidade, double conteudo)
{
    VendaPorCaixa v;
    const double caixas = quantidade / conteudo;
    v.caixas = int(std::nearbyint(caixas));
    // Whole boxes already: the quantity as "0.##" wrote it, or a figure a
    // hair off in binary.
    const bool inteiras = std::fabs(quantidade - v.caixas * conteudo) <= 0.005 + 1e-9;
    if (!inteiras && v.caixas < caixas)
        ++v.caixas;
    v.arredondada = !inteiras;
    v.mensagem = QStringLiteral("Caixa contendo ") + regional::formatFloat(u"0.000m2", conteudo) + QString(14, QLatin1Char(' '))
                 + QStringLiteral("\n\r") + QStringLiteral("Quant Solicitada ") + regional::formatFloat(u"0.000m2", quantidade)
                 + QStringLiteral("\n\r") + QStringLiteral("Arredondado para ") + regional::formatFloat(u"0 Caixa", v.caixas);
    v.quantidade = regional::formatFloat(u"0.##", v.caixas * conteudo);
    return v;
}

std::optional<VendaPorCaixa> VendaPorCaixaDoProduto(const ProdutoLido *produto, double quantidade)
{
    if (!produto || produto->unidade != QLatin1String("CX"))
        return std::nullopt;
    const double conteudo = produto->caixa.value_or(0);
    if (conteudo == 0)
        return std::nullopt;
    return ArredondaCaixas(quantidade, conteudo);
}

AdicionaItem::AdicionaItem(ProdutoEntrada &produto, Venda &venda, Interacao &interacao)
    : m_produto(produto), m_venda(venda), m_interacao(interacao), m_estoque(&produto.Conexao())
{
}

ResultadoAdicao AdicionaItem::Executa(ItemDigitado &item, ConfigCupom &cupom)
{
    const bool ordem = LinhaOrdemServico(item.codigo);
    // A service order the sale holds already: one order, one charge.
    if (ordem && LinhasDaOrdem(m_venda.itens, NumeroOrdemServico(item.codigo.trimmed())) > 0) {
        m_interacao.Avisa(MensagemOrdemRepetida(NumeroOrdemServico(item.codigo.trimmed())));
        return ResultadoAdicao::VoltaCodigo;
    }
    // 1. A line is never sold for nothing unless it is a service order, whose
    // parts and services carry the amount: a price that is 0 or no number
    // is asked for. One below 0 (a hidden discount; a return's price is
    // typed positive) or past any price (a barcode read into the field,
    // "1e16") is refused by the field's name.
    double preco = 0;
    if (!ordem && quantia::Classifica(item.preco, &preco) != quantia::Leitura::NaoNumero) {
        QString recusa;
        if (!quantia::LeTipo(quantia::Tipo::Dinheiro, kCampoPreco, item.preco, &preco, &recusa)) {
            m_interacao.Avisa(recusa);
            return ResultadoAdicao::VoltaPreco;
        }
    }
    if (Centavos::De(preco).valor() == 0 && !ordem)
        return ResultadoAdicao::PedePreco;
    // 3.
    const QString quantidadeTexto = item.quantidade.trimmed();
    if (item.codigo.trimmed().isEmpty() || quantidadeTexto.isEmpty() || quantidadeTexto == QLatin1String("0"))
        return ResultadoAdicao::VoltaCodigo;
    // 4.
    bool numero = false;
    double quantidade = quantia::Numero(item.quantidade, &numero);
    // A quantity that is no number is refused by name (a service order's
    // line is 1 whatever the field holds).
    if (!numero && !ordem) {
        m_interacao.Avisa(kMsgErroQuantidade + quantia::NaMensagem(item.quantidade));
        return ResultadoAdicao::VoltaQuantidade;
    }
    if (!numero) {
        item.quantidade = QStringLiteral("1");
        quantidade = 1;
    }
    // Nor is a barcode read into the field, or a quantity below 0 (a return
    // is its own "DEV#" line).
    if (std::nearbyint(quantidade) > 99999 || quantidade < 0) {
        m_interacao.Avisa(kMsgErroQuantidade + quantia::NaMensagem(item.quantidade));
        return ResultadoAdicao::VoltaQuantidade;
    }
    if (quantidade == 0 && !ordem) {
        m_interacao.Avisa(kMsgInformeQuantidade);
        item.quantidade.clear();
        return ResultadoAdicao::VoltaQuantidade;
    }
    // 6.
    const QString codigo = NormalizaCodigo(item.codigo);
    // The row the entry read for this code is used as it is.
    const ProdutoLido *produto = m_produto.Le(codigo) ? m_produto.Lido() : nullptr;
    // Sold by the box: whole boxes however the quantity was typed. Leaving
    // the field has rounded it already, and said so, when it was left.
    if (produto && !ordem) {
        if (const std::optional<VendaPorCaixa> v = VendaPorCaixaDoProduto(produto, quantidade)) {
            if (v->arredondada)
                m_interacao.Avisa(v->mensagem);
            item.quantidade = v->quantidade;
            quantidade = quantia::NumeroOu(v->quantidade, quantidade);
        }
    }
    // 7. The receipt settings as the file says when the sale starts (its
    // first line): a change to the file counts from the next sale.
    std::optional<ConfigCupom> atual;
    if (m_venda.itens.isEmpty()) {
        atual = ConfigCupom::Atual();
        if (atual->existe)
            cupom.VerificaEstoque = atual->VerificaEstoque;
    }
    // 8. Returns, service orders and kits are no product codes: never checked.
    if (produto && cupom.VerificaEstoque == QLatin1String("S") && quantidade > EstoqueProduto(m_estoque, codigo)) {
        m_interacao.Avisa(kMsgSemEstoque);
        return ResultadoAdicao::SemEstoque;
    }
    // 9, 10.
    bool vendedorNumero = false;
    int vendedor = regional::toInt(item.vendedor.trimmed(), &vendedorNumero);
    if (!vendedorNumero) {
        item.vendedor = QStringLiteral("1");
        vendedor = 1;
    }
    ItemVenda linha;
    linha.codigo = codigo;
    linha.unidade = produto ? produto->unidade : QString();
    linha.nome = ordem ? QStringLiteral("Ordem de Serviço N.") + item.codigo : AjustaTexto(item.descricao, 39);
    linha.quantidade = ordem ? 1 : quantidade;
    linha.valor = ordem ? 0 : LinhaDevolucao(codigo) ? -preco : preco;
    const bool tabelaValida = item.tabela >= 0 && item.tabela <= 2;
    linha.semDesconto = produto && tabelaValida ? PrecoDaTabela(*produto, item.tabela).value_or(0) : 0;
    linha.promocao = produto ? produto->vlrprom.value_or(0) : 0;
    linha.limite = produto ? int(std::llround(produto->quantprom.value_or(0))) : 0;
    linha.ativaProm = produto ? produto->ativaprom.trimmed() : QString();
    linha.vendedor = vendedor;
    linha.gcol = item.temCelula ? item.gcol : 0;
    linha.grow = item.temCelula ? item.grow : 0;
    linha.ordemFaturadaEm = ordem ? item.ordemFaturadaEm : 0;
    m_venda.AdicionaLinha(linha);
    // 12.
    if (atual)
        cupom = *atual;
    return ResultadoAdicao::Adicionada;
}
