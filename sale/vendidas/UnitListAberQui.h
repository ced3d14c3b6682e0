#pragma once
#include "platform/report/Relatorio.h"

#include <QObject>

namespace db {
class Connection;
class Query;
}

// "Listagem de Valores Abertura do Caixa" over the sessions given (this
// terminal's CONTDATA rows): date, session, opening amount, and the sum.
// Never shown itself: its launcher sets the range label (QRLabel5),
// previews QuickRep1 and frees it.
class TFormListAberQui : public QObject {
    Q_OBJECT
public:
    // Reads the shop's name on `c`, zeroes the sum.
    TFormListAberQui(db::Connection &c, db::Query *aberturas, QObject *parent = nullptr);
    ~TFormListAberQui() override;

    report::Relatorio QuickRep1;
    double Soma = 0;
};
