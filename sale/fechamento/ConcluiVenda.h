#pragma once
#include "sale/fechamento/ExportaPreVenda.h"
#include "sale/fechamento/GravaVenda.h"

#include <functional>

class Interacao;
namespace db {
class Gravacao;
}

// The one closing sequence of a sale, the cash and the term sale alike:
//  1. the outside program's pre-sale document of the sale's lines, when a
//     payment type asks for it (ExportaPreVenda::Necessaria), written and
//     left uncommitted;
//  2. the screen gets ready to write (antesDoNumero: it locks itself);
//  3. the sale number (SorteiaNumeroVenda);
//  4. the sale's records, in one transaction (grava);
//  5. the document committed and its number told.
// A refusal or a failure is told through `interacao`: the document is
// undone, nothing of the sale stays and the sale remains on the screen
// (falhou) for another try. The receipt and the screen's reset follow on
// the screen once this answers true.
//
// `gravacao`, the screen's, makes each try of the sale's records a try of one
// write (db::EscopoGravacao): pressed again after "não foi possível saber se
// foi gravado", the sale keeps the number of that try and its records are
// written only if that try did not land; if it did, kMsgJaGravado is told and
// this answers true as after the commit, with `numero` that try's.
struct PassosConclusao {
    std::function<void()> antesDoNumero;
    std::function<bool(const NumeroVenda &numero, QString *erro)> grava;
    std::function<void()> falhou;
    db::Gravacao *gravacao = nullptr;
};
bool ConcluiVenda(db::Connection &principal, ExportaPreVenda &exporta, Interacao &interacao,
                  const QList<PagamentoVenda> &pagamentos, const Venda &venda, int caixa,
                  const PassosConclusao &passos, NumeroVenda &numero);

// The refusal of an item the outside program does not know.
inline const QString kMsgItemForaDoDav = QStringLiteral("  produto não cadastro no DAV...   ");
