#pragma once
#include "platform/report/Relatorio.h"

#include <QObject>

namespace db {
class Connection;
class MemTable;
}

// "Relatório de Produtos em Promoção": the promotion screen's list as it
// stands (its group choice included) under the shop's name. Never shown: the
// screen previews QuickRep1 and frees the form.
class TFormImpPromQui : public QObject {
    Q_OBJECT
public:
    TFormImpPromQui(db::Connection &con, db::MemTable &lista, QObject *parent = nullptr);

    report::Relatorio QuickRep1;
};
