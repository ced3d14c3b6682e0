#pragma once
#include "platform/report/Relatorio.h"

#include <QObject>

// "RELATÓRIO DE VENDA" over the filtered TabFatura: one line per sale
// header (number, date and time, customer, value less discounts, seller)
// and the total. Never shown itself: its launcher sets the session label
// (QRLabel7), previews QuickRep1 and frees it.
class TFormVenDiaQui : public QObject {
    Q_OBJECT
public:
    explicit TFormVenDiaQui(QObject *parent = nullptr); // opens Empresa, zeroes the total
    ~TFormVenDiaQui() override;                         // closes Empresa

    report::Relatorio QuickRep1;
    double Total = 0;
};
