#pragma once
#include "platform/db/MemTable.h"
#include "platform/report/Relatorio.h"

#include <QObject>

namespace db {
class Connection;
}

// "Controle de Estoque - Apuração de Resultado": each sale line with its
// cost, sale and result, group subtotals and the period's totals.
class TFormApuQui : public QObject {
    Q_OBJECT
public:
    TFormApuQui(db::Connection &con, db::MemTable *tabRela, QObject *parent = nullptr);
    void setPeriodo(const QString &texto);

    report::Relatorio QuickRep1;
};
