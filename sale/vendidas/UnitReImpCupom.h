#pragma once
#include "platform/db/Query.h"
#include "platform/report/Relatorio.h"

#include <QObject>

// "Reimpressão do Cupom de Venda": the item rows of one sale on A4, for the
// receivables title screen. The form is never shown: its opener reads the
// sale's rows (Abre) and fills the header labels, previews QuickRep1 and
// frees it. Its sums know no discount or freight: "Descontos/Outros" reads "0.00"
// and both totals are the items' sum.
class TFormReImpCupom : public QObject {
    Q_OBJECT
public:
    // Reads the shop's row on `c`, where the sale is read too.
    explicit TFormReImpCupom(db::Connection &c, QObject *parent = nullptr);
    ~TFormReImpCupom() override;

    // The opener's part: the ledger rows of sale `nota` of session `caixa`
    // of `terminal` (Itens), and the header labels (emission date,
    // customer, terminal, session, number). False with erro when the rows
    // could not be read.
    bool Abre(const QString &emissao, const QString &cliente, int terminal, int caixa, int nota, QString *erro);

    report::Relatorio QuickRep1;
    db::Query Itens;

private:
    db::Connection &m_con;
};

// Opens the form for a sale, previews it and frees it; a database error is
// shown instead.
void ReimprimeCupomA4(db::Connection &c, const QString &emissao, const QString &cliente, int terminal, int caixa, int nota);
