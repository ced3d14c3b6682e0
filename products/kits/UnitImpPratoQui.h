#pragma once
#include "platform/db/Query.h"
#include "platform/report/Relatorio.h"

#include <QObject>

// "FICHA TÉCNICA" of one kit: each component with its quantity, the
// product's cost and the line's total; the running total is the kit's
// cost, printed beside the sale value its launcher gives. Never shown: its
// launcher previews QuickRep1 and frees it.
class TFormImpPratoQui : public QObject {
    Q_OBJECT
public:
    TFormImpPratoQui(db::Connection &con, const QString &kit, QObject *parent = nullptr);

    const QString &Erro() const { return m_erro; }
    // The kit's caption (code " / " name) and its sale value as printed.
    void setKit(const QString &legenda, const QString &venda);
    // The total of the lines printed so far.
    double Total() const { return m_total; }

    db::Query Query1;
    report::Relatorio QuickRep1;

private:
    QString m_erro;
    double m_total = 0;
};
