#pragma once
#include "platform/db/MemTable.h"
#include "platform/report/Relatorio.h"

#include <QObject>

namespace db {
class Connection;
}

// "Controle de Estoque - Centro de Custo": TFormBalCen's exits under a
// heading per group, with each group's value total.
class TFormBalCenQui : public QObject {
    Q_OBJECT
public:
    TFormBalCenQui(db::Connection &con, db::MemTable *rela, QObject *parent = nullptr);
    void setCabecalho(const QString &texto, const QString &tituloPreco);

    report::Relatorio QuickRep1;
};
