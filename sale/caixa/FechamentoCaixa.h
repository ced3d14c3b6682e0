#pragma once
#include "platform/db/Comando.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

namespace db {
class Connection;
}

// The payment rows (RECARQ) of the sales made in session `caixa` of
// `terminal`. A title settled later carries the settling terminal in its
// TERMINAL, so a row belongs to the terminal whose sale header (FATURA, same
// number and session) it has; a row without any header goes by its own
// TERMINAL. Ordered by ID, the order the rows were written in. Each row
// also brings VALORVENDA, what it adds to the session that sold: the amount
// the sale wrote, whatever a settlement did since. The title file stores the
// amount paid in VALOR (the first amount kept in VALOR1, and the balance of
// a partial payment in a complement of the same sale), and the interest
// (JUROS) belongs to the session that received it.
db::Comando SqlPagamentosDaSessao(int caixa, int terminal);

// The closing report of one cash session of one terminal: a 40-column text
// adding up its sales by product, payment type and seller, its expenses and
// discounts, the titles settled in it, its withdrawals and top-ups, the cash
// to deposit and the returns. Everything is summed here, in memory, from the
// session's own rows, so the figures are this run's whatever other
// terminals do meanwhile; only at the end does GravaAcumuladores leave the
// per-type takings and per-seller counts in FORMAPAGA.VALOR and
// VENDEDOR.VALOR, where the report always kept them.
class FechamentoCaixa {
public:
    // The report as terminal `esteTerminal` makes it (the one logged in
    // here), on its connections to the shop's database and to its local one.
    FechamentoCaixa(db::Connection &principal, db::Connection &local, int esteTerminal)
        : m_principal(&principal), m_local(&local), m_esteTerminal(esteTerminal)
    {
    }

    // One step of the progress bar per row read.
    std::function<void()> Passo;

    // caixa and terminal as typed (whole numbers); completo: with the
    // product lines. False with Erro() when a number does not convert or the
    // database refuses.
    bool Gera(const QString &caixa, const QString &terminal, bool completo);
    const QStringList &Linhas() const { return m_linhas; }
    const QString &Erro() const { return m_erro; }

    // Writes the run's takings per payment type and sales per seller into
    // the shared columns, in one transaction (run again whole when another
    // terminal's run wrote them meanwhile; `vezes` gets the number of runs).
    // False with Erro() on failure.
    bool GravaAcumuladores(int *vezes = nullptr);

    // The run's amounts.
    double Sangrias = 0, Reforcos = 0, Devolucoes = 0, Fretes = 0, Vendas = 0, Dinheiro = 0, TotalVenda = 0,
           Despesas = 0, Descontos = 0, Recebimentos = 0, ADepositar = 0, ComReserva = 0;
    QMap<int, double> ValorPorForma;  // FORMAPAGA.CD -> takings
    QMap<int, int> VendasPorVendedor; // VENDEDOR.CODIGO -> sales

private:
    db::Connection &principal() const;
    db::Connection &local() const;
    int esteTerminal() const;
    void passo();
    bool falha(const QString &erro);
    QStringList m_linhas;
    QString m_erro;
    db::Connection *m_principal;
    db::Connection *m_local;
    int m_esteTerminal;
};
