#pragma once
#include "platform/report/Relatorio.h"

#include <QObject>

// "Reimpressão do Cupom de Venda": the item rows of one sale on A4, for the
// receivables title screen. The form is never shown: its opener fills the
// shared query Pesquisa and the header labels, previews QuickRep1 and frees
// it. Its sums know no discount or freight: "Descontos/Outros" reads "0.00"
// and both totals are the items' sum.
class TFormReImpCupom : public QObject {
    Q_OBJECT
public:
    explicit TFormReImpCupom(QObject *parent = nullptr); // opens Empresa
    ~TFormReImpCupom() override;                         // closes it

    // The opener's part: the ledger rows of sale `nota` of session `caixa`
    // of `terminal` in Pesquisa, and the header labels (emission date,
    // customer, terminal, session, number). False with erro when the rows
    // could not be read.
    bool Abre(const QString &emissao, const QString &cliente, int terminal, int caixa, int nota, QString *erro);

    report::Relatorio QuickRep1;
};

// Opens the form for a sale, previews it and frees it; a database error is
// shown instead.
void ReimprimeCupomA4(const QString &emissao, const QString &cliente, int terminal, int caixa, int nota);
