#pragma once
#include "sale/modelo/Venda.h"

// The sale in progress as the sale screen drives it: it owns the sale object
// (Venda: its lines, their numbering, the quote being billed) and keeps the
// totals as the lines change. The code field's rules (AdicionaItem,
// FaturaPedido) add and replace lines on the object; the screen then calls
// Atualiza and shows what it answers. No widget is involved.
class ControleVenda {
public:
    // `con`: where the parts and services of a service-order line are read.
    explicit ControleVenda(db::Connection &con) : m_con(con) {}

    Venda &venda() { return m_venda; }
    const Venda &venda() const { return m_venda; }

    // What changed since the last call, with the totals now. One line added
    // at the end (and nothing else) adds that line's figures to the totals
    // kept; anything else (a line cancelled, a quote billed, a new sale)
    // works them out again from every line (CalculaTotais).
    struct Mudanca {
        TotaisVenda totais;
        bool umaLinhaAMais = false; // the one change was venda().itens.last() added
    };
    Mudanca Atualiza();
    // The totals as the last Atualiza left them.
    const TotaisVenda &Totais() const { return m_totais; }

    // A new sale: no lines, numbering from 0, no quote being billed.
    void NovaVenda();

private:
    db::Connection &m_con;
    Venda m_venda;
    TotaisVenda m_totais;
    int m_alteracoesVistas = 0;
    qsizetype m_linhasVistas = 0;
};
