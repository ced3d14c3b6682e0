#pragma once
#include "platform/report/Relatorio.h"
#include "sale/prazo/DocumentosPrazo.h"

#include <QObject>

// The collection booklet of a term sale: per receivable a coupon with its
// stub, Letter paper. Never shown itself; the term-sale commit sets the note
// number (QRLabel16), previews QuickRep1 and frees it.
class TFormImpCarne2 : public QObject {
    Q_OBJECT
public:
    TFormImpCarne2(db::DataSet *tabPrazo, const PessoaDocumento &empresa, const PessoaDocumento &cliente,
                   QObject *parent = nullptr);

    report::Relatorio QuickRep1;
};
