#pragma once
#include "platform/db/Query.h"
#include "platform/report/Relatorio.h"
#include "products/listagens/Listagens.h"

#include <QObject>

// "Relatorio de Saidas": what left the stock in the period, per product,
// invoice, date and ledger text, with the quantity in all. The form itself is never
// shown: its launcher previews QuickRep1 and frees it.
class TFormSaiQui : public QObject {
    Q_OBJECT
public:
    TFormSaiQui(db::Connection &con, const FiltroMovimento &filtro, QObject *parent = nullptr);

    // The database's text when the rows could not be read.
    const QString &Erro() const { return m_erro; }

    db::Query Query1;
    report::Relatorio QuickRep1;

private:
    QString m_erro;
};
