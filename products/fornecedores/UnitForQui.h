#pragma once
#include "platform/db/Query.h"
#include "platform/report/Relatorio.h"
#include "products/fornecedores/Fornecedores.h"

#include <QObject>

// "Listagem Fornecedor": every supplier in three lines (code, name and
// address; city, state, CEP, CNPJ and state registration; telephone and fax)
// under the shop's name. The form itself is never shown: its launcher
// previews QuickRep1 and frees it.
class TFormForQui : public QObject {
    Q_OBJECT
public:
    // Reads the suppliers in that order and the shop's name for the header.
    explicit TFormForQui(db::Connection &con, OrdemFornecedores ordem = OrdemFornecedores::Codigo,
                         QObject *parent = nullptr);

    // The database's text when the suppliers could not be read.
    const QString &Erro() const { return m_erro; }

    db::Query Query1;
    report::Relatorio QuickRep1;

private:
    QString m_erro;
};
