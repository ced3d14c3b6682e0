#pragma once
#include "platform/db/Query.h"
#include "platform/report/Relatorio.h"
#include "products/listagens/Listagens.h"

#include <QObject>

// "Tabela de Venda": code, name, unit, reference and the three prices of
// each product of the group chosen, under the price tables' titles of the
// shop's row, divided per group or not. The form itself is never
// shown: its launcher previews QuickRep1 and frees it.
class TFormVenQui : public QObject {
    Q_OBJECT
public:
    TFormVenQui(db::Connection &con, int grupo, OrdemListagem ordem, bool divisao, QObject *parent = nullptr);

    // The database's text when the rows could not be read.
    const QString &Erro() const { return m_erro; }

    db::Query Query1;
    report::Relatorio QuickRep1;

private:
    QString m_erro;
};
