#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
class DataSet;
}

// The sale header (FATURA) a rebuilt receipt starts from.
struct CabecalhoVenda {
    int terminal = 0;
    int caixa = 0;
    int nota = 0;
    QDate data;
    QString cliente;
    double descontos = 0;
    double acrescimo = 0;

    // The current row of a dataset over FATURA.
    static CabecalhoVenda DaLinha(db::DataSet &fatura);
};

// The 40-column receipt of a finished sale rebuilt from its stored rows:
// the shop's header, the customer, terminal and number, the date, the items
// of that sale's ledger rows (terminal, session and number), their total,
// freight and discount, one line per payment row of the sale, the receipt
// footer, the customer line when Cupom.INI asks for it, and the paper feed.
// Reads Cupom.INI and Comanda.INI as it runs. False with erro when the
// database refuses.
bool RecompoeCupom(db::Connection &c, const CabecalhoVenda &venda, QStringList *linhas, QString *erro);
