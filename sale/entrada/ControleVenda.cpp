#include "sale/entrada/ControleVenda.h"

#include "sale/modelo/VendaAtual.h"

ControleVenda::Mudanca ControleVenda::Atualiza()
{
    Mudanca m;
    m.umaLinhaAMais = m_venda.alteracoes == m_alteracoesVistas + 1 && m_venda.ultimaNoFim
                      && m_venda.itens.size() == m_linhasVistas + 1;
    // The receipt and the totals grow by the line added: a long sale costs
    // each scanned item the same.
    m_totais = m.umaLinhaAMais ? SomaTotais(m_totais, CalculaTotais(QList<ItemVenda>{m_venda.itens.last()}, &m_con))
                               : CalculaTotais(m_venda.itens, &m_con);
    m_alteracoesVistas = m_venda.alteracoes;
    m_linhasVistas = m_venda.itens.size();
    m.totais = m_totais;
    return m;
}

void ControleVenda::NovaVenda()
{
    m_venda.LimpaItens();
    m_venda.prevenda = 0;
}
