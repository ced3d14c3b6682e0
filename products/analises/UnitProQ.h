#pragma once
#include "platform/db/MemTable.h"
#include "platform/report/Relatorio.h"

#include <QObject>

namespace db {
class Connection;
}

// "Relatório de Venda": the products sold in the cash sessions, a line per
// work row of TFormProVen in group order, with the quantity and value totals.
class TFormProQ : public QObject {
    Q_OBJECT
public:
    TFormProQ(db::Connection &con, db::MemTable *tabRela, QObject *parent = nullptr);
    void setCaixas(const QString &texto);

    report::Relatorio QuickRep1;
};
