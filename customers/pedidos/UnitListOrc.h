#pragma once
#include "platform/db/Query.h"
#include "platform/report/Relatorio.h"

#include <QObject>

namespace db {
class Connection;
}

class QWidget;

// "Relatório de Orçamentos" (layout UnitListOrc.json): every quote with an
// order number, its date, number, customer (or "Consumidor"), seller code
// and payment, under the shop's name. PDF is the first save type offered.
class TFormListOrc : public QObject {
    Q_OBJECT
public:
    explicit TFormListOrc(db::Connection &con, QObject *parent = nullptr);

    // The database's text when the quotes could not be read.
    const QString &Erro() const { return m_erro; }

    db::Query Query1;
    report::Relatorio QuickRep1;

private:
    QString m_erro;
};

// The hub's "[F8] - Listagem de Pedidos": the report in the preview; a
// failure to read shows the database's text.
void VisualizaListaOrcamentos(db::Connection &con, QWidget *parent = nullptr);
