#pragma once
#include "platform/report/Relatorio.h"
#include "sale/prazo/DocumentosPrazo.h"

#include <QObject>

// The promissory notes of a term sale: one note per receivable, with the
// text of TabPrazo's Extenso, Letter paper. Never shown itself; the
// term-sale commit previews QuickRep1 and frees it. The heading takes the
// shop's session values and the CNPJ of its EMPRESA row.
class TFormImpProm2 : public QObject {
    Q_OBJECT
public:
    TFormImpProm2(db::DataSet *tabPrazo, const PessoaDocumento &empresa, const PessoaDocumento &cliente,
                  QObject *parent = nullptr);

    report::Relatorio QuickRep1;
};
