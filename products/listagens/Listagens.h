#pragma once
// The printed listings of the product registry and of the stock ledger: the
// price list, the general product listing, the entries, exits and returns
// over a period. Each report reads through a query of its own, ordered and
// filtered in SQL to the rows it prints.
#include <QDate>
#include <QString>
#include <QVariant>

namespace db {
class Connection;
class Query;
} // namespace db

inline const QString kMsgErroRelatorioListagem = QStringLiteral("|     Erro no relatório     |");
inline const QString kMsgErroRelatorioDatas = QStringLiteral("|     Erro no relatório, verifique as datas     |");
inline const QString kMsgNotaFiscalInvalida = QStringLiteral("|     Nota Fiscal deve ser um número inteiro     |");

// --- Price list and general listing ------------------------------------------------

enum class OrdemListagem { Alfabetica, Codigo };

// The price list: CODIGO, NOME, UNIDADE, REFERENCIA, VALOR, VALOR1, VALOR2
// (an empty price read as 0) and CLASSE; grupo 0 lists every group. With the
// division per group the products go by group first, then by name or code;
// without it by name or code alone. Equal names go by code.
bool AbreTabelaVenda(db::Connection &c, db::Query &q, int grupo, OrdemListagem ordem, bool divisao, QString *erro);

// The general listing: CODIGO, NOME, UNIDADE, FORNECEDOR, CUSTO, VALOR (an
// empty cost or price read as 0), CLASSE and MARGEM, by group and then by name
// or code. MARGEM is price / cost x 100 - 100, empty when the price or the
// cost is 0 or less.
bool AbreListagemGeral(db::Connection &c, db::Query &q, int grupo, OrdemListagem ordem, QString *erro);

// --- Entries, exits and returns ------------------------------------------------------

// The filter typed on the entries, exits and returns screens.
struct FiltroMovimento {
    QDate de, ate;
    QString notaFiscal; // entries and exits: blank for every invoice
    QString produto;    // exits: normalised (CodigoSaidas); returns: as typed, trimmed
};

// The exits screen's product code: a whole number with six digits at least
// ("12" is "000012"), anything else cleared (every product).
QString CodigoSaidas(const QString &texto);

// Checks the period and the invoice before a report runs: kMsgErroRelatorioDatas
// when the first date is after the second, kMsgNotaFiscalInvalida for an
// invoice that is not a whole number; empty when the filter can run.
QString ConfereFiltroMovimento(const FiltroMovimento &f);

// The period as the reports print it: "dd/mm/yy a dd/mm/yy".
QString TextoPeriodo(const QDate &de, const QDate &ate);

// Entries: one row per product, ledger cost, invoice and date with entries
// in the period: CODIGO, NOME, CLASSE, FORNECEDOR, UNIDADE, VALOR, CUSTO (the
// ledger's), ENTRADA, SAIDA, ESTOQUE, DATA, NFISCAL; rows whose entries sum to
// 0 are left out; by group, name, code and date.
bool AbreEntradas(db::Connection &c, db::Query &q, const FiltroMovimento &f, QString *erro);
// Exits: one row per product, invoice, date and ledger text with exits in the
// period: the same columns with the product's CUSTO and HISTORICO (its first
// 30 characters); rows whose exits sum to 0 are left out.
bool AbreSaidas(db::Connection &c, db::Query &q, const FiltroMovimento &f, QString *erro);
// Returns: the ledger rows of the period whose text begins with "DEV#" (as
// the sale screen writes a return), with the product's name (empty when the
// product is gone), in date and ledger order: SAIDA, CAIXA, CODIGO, DATA,
// HISTORICO, ENTRADA, VALOR, NFISCAL, NOME, CUSTO, CLASSE.
bool AbreDevolucoes(db::Connection &c, db::Query &q, const FiltroMovimento &f, QString *erro);

// A return's printed text: the history, " NF:" and the invoice number (empty
// when none), " / VLR: " and the value as "R$0.00".
QString TextoDevolucao(const QVariant &historico, const QVariant &notaFiscal, const QVariant &valor);
// The quantity returned, "##,##0.0".
QString QuantidadeDevolvida(const QVariant &entrada);
