#pragma once
#include "platform/db/MemTable.h"
#include "platform/report/Relatorio.h"

#include <QObject>

namespace db {
class Connection;
}

// "Controle de Estoque - Relatorio 50 mais vendidos" over the launch screen's
// work table: code, earliest date, name, quantity, average price and value
// per product, and the grand total. Never shown itself.
class TFormSaiQuiABC : public QObject {
    Q_OBJECT
public:
    TFormSaiQuiABC(db::Connection &con, db::MemTable *tabRela, QObject *parent = nullptr);
    void setPeriodo(const QString &periodo);

    report::Relatorio QuickRep1;
};
