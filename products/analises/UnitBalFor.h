#pragma once
#include "platform/db/MemTable.h"
#include "platform/report/Relatorio.h"

#include <QObject>

namespace db {
class Connection;
}

// "Controle de Estoque - Balanço Fornecedor": TFormEstFor's products under
// each supplier, with the supplier's totals and the grand total of stock value.
class TFormBalFor : public QObject {
    Q_OBJECT
public:
    TFormBalFor(db::Connection &con, db::MemTable *tabBalancete, QObject *parent = nullptr);

    report::Relatorio QuickRep1;
};
