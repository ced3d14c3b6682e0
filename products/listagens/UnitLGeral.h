#pragma once
#include "platform/db/Query.h"
#include "platform/report/Relatorio.h"
#include "products/listagens/Listagens.h"

#include <QObject>

// "Listagem Geral dos Produtos": code, name, unit, supplier, cost, price
// and margin of each product of the group chosen, by group. The form itself is never
// shown: its launcher previews QuickRep1 and frees it.
class TFormLGeral : public QObject {
    Q_OBJECT
public:
    TFormLGeral(db::Connection &con, int grupo, OrdemListagem ordem, QObject *parent = nullptr);

    // The database's text when the rows could not be read.
    const QString &Erro() const { return m_erro; }

    db::Query Query1;
    report::Relatorio QuickRep1;

private:
    QString m_erro;
};
