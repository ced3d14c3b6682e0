#pragma once
// The seller commission report: the sale lines of the stock ledger in a
// period, for one seller or all, each with its value after the discounts and
// the seller's commission on it. No widgets.
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace db {
class Connection;
class Query;
}

inline const QString kTodosVendedores = QStringLiteral("000000 TODOS");
inline const QString kTipoPercentualInformado = QStringLiteral("0-Informar Percentual");
inline const QString kTipoPercentualProduto = QStringLiteral("1-Utilizar o informado no cadastro do produto");

// The share of the sale discount a term-sale line carries in its history:
// "DSC:0,100  ..." (or "DSC:0.100"), characters 5 to 10; 0 when the history
// does not begin with "DSC" or that is no number.
double FracaoDesconto(const QString &historico);

// A typed number (percentage, session) or 0: "," or "." as decimal point.
double NumeroComissao(const QString &texto);

// What one line shows and adds.
struct FigurasLinha {
    double valorLinha = 0; // quantity x price less the line discount
    double valor = 0;      // after the sale's discount: "VALOR TOTAL"
    double comissao = 0;   // on valorLinha, rounded to the cent: "COMISSÃO"
};
// descontos/valorVenda: the sale's DESCONTOS and VALOR (FATURA); a discount
// on a sale whose total is 0 lowers nothing.
FigurasLinha FigurasDaLinha(double saida, double preco, const QString &historico, double descontos,
                            double valorVenda, double percentual);

// The sellers' list of the launch screen: kTodosVendedores, then
// "000001 NAME" per seller in code order.
bool ItensVendedores(db::Connection &c, QStringList *itens, QHash<int, QString> *nomes, QString *erro);

// The report's rows: the sale lines (NFISCAL above 0) of the period, of the
// seller the item names ("000000" for all), ordered by seller and date.
// Each joins its product and its sale by number, session and terminal, so a
// sale number used again in another session never doubles a line.
bool AbreLinhasComissao(db::Connection &c, const QDate &de, const QDate &ate, const QString &itemVendedor,
                        db::Query &linhas, QString *erro);
