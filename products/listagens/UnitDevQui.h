#pragma once
#include "platform/db/Query.h"
#include "platform/report/Relatorio.h"
#include "products/listagens/Listagens.h"

#include <QObject>

// The goods customers returned at the counter in the period (the ledger's
// "DEV#" rows), each with its history, invoice, value and quantity. The form itself is never
// shown: its launcher previews QuickRep1 and frees it.
class TFormDevQui : public QObject {
    Q_OBJECT
public:
    TFormDevQui(db::Connection &con, const FiltroMovimento &filtro, QObject *parent = nullptr);

    // The database's text when the rows could not be read.
    const QString &Erro() const { return m_erro; }

    db::Query Query1;
    report::Relatorio QuickRep1;

private:
    QString m_erro;
};
