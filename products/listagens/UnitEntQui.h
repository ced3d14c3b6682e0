#pragma once
#include "platform/db/Query.h"
#include "platform/report/Relatorio.h"
#include "products/listagens/Listagens.h"

#include <QObject>

// "Relatorio de Entradas": what came into stock in the period, per
// product, ledger cost, invoice and date, with the value of the entries. The form itself is never
// shown: its launcher previews QuickRep1 and frees it.
class TFormEntQui : public QObject {
    Q_OBJECT
public:
    TFormEntQui(db::Connection &con, const FiltroMovimento &filtro, QObject *parent = nullptr);

    // The database's text when the rows could not be read.
    const QString &Erro() const { return m_erro; }

    db::Query Query1;
    report::Relatorio QuickRep1;

private:
    QString m_erro;
};
