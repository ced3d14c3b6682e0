#pragma once
#include "platform/report/Relatorio.h"

#include <QObject>

namespace db {
class Connection;
class DataSet;
}

// "RELATÓRIO DE VENDA" over the sale headers given: one line per sale
// header (number, date and time, customer, value less discounts, seller)
// and the total. Never shown itself: its launcher sets the session label
// (QRLabel7), previews QuickRep1 and frees it.
class TFormVenDiaQui : public QObject {
    Q_OBJECT
public:
    // Reads the shop's name on `c`, zeroes the total.
    TFormVenDiaQui(db::Connection &c, db::DataSet *vendas, QObject *parent = nullptr);
    ~TFormVenDiaQui() override;

    report::Relatorio QuickRep1;
    double Total = 0;
};
