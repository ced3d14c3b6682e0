#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

// The receivables' text listings, composed line by line for the text
// preview: the customer's financial statement and the titles of a period
// with the products of their sales.

// --- Listing by customer ----------------------------------------------------

// "RELATÓRIO DE MOVIMENTACAO FINANCEIRA" of customer `codigo` (0 is the
// customer coded 0): the account statement of the customer screen, rows
// issued before `aPartirDe` counted in the balance without a line. False
// with the database's text on failure.
bool ListagemPorCliente(db::Connection &c, int codigo, const QDate &aPartirDe, QStringList *linhas,
                        QString *erro);

// --- Titles with their products ---------------------------------------------

enum class SituacaoListagem { EmAberto, Baixados, Todos };

struct FiltroTitulosProdutos {
    QString de, ate;        // the period as typed (dd/mm/yy)
    bool porVencimento = false; // period and order by due date; by issue date otherwise
    QString vendedor = QStringLiteral("0"); // "0" (or not a number): every seller
    QString cliente = QStringLiteral("0");  // "0" (or not a number): every customer
    SituacaoListagem situacao = SituacaoListagem::EmAberto;
    QString tipo;           // the type list's item, "03-CARTAO"; one starting with "T": every type
};

// The payment types as the listing's choice offers them: "00-NOME", in the
// table's order.
bool ItensTiposPagamento(db::Connection &c, QStringList *itens, QString *erro);

// The titles of the period, each followed by the products of its sale
// (found by number, session and terminal). A payment type takes only its
// sale titles and their complements ("NN." and "NN-" numbers). False with
// erro on a date that is no date or a database failure.
bool ListagemTitulosProdutos(db::Connection &c, const FiltroTitulosProdutos &filtro, QStringList *linhas,
                             QString *erro);
