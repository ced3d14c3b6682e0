#pragma once
#include "sale/prazo/ConsultasPrazo.h"
#include <QStringList>
#include <functional>
#include <QDate>
#include <QString>

namespace db {
class Connection;
class MemTable;
} // namespace db

// What the term sale prints on paper after its receipt: the collection
// booklet (TFormImpCarne2) and the promissory notes (TFormImpProm2), one
// coupon or note per receivable of the sale, over the instalment list
// TabPrazo refilled from those receivables.

// The shop or the customer as the documents print them.

// The columns of TabPrazo: DOC (text 15), VENCIMENTO (date), VALOR, Extenso (memo).
void CriaTabPrazo(db::MemTable &tab);

// The note's text for one title: "Aos <day in words> dias do mês <month> do
// ano <year in words> pagarei(emos) ... a quantia de R$ 1.234,56  (<amount
// in words>)", a line feed, "em moeda corrente deste pais", the shop's city
// and today's date.
QString TextoPromissoria(const QDate &vencimento, double valor, const PessoaDocumento &empresa, const QDate &hoje);

// Refills TabPrazo with the receivables of one sale (number, session and
// terminal: numbers repeat across sessions), in the order they were
// written: DOC = DUPLICATA, VENCIMENTO, VALOR, Extenso = the note's text.
bool CarregaTitulosVenda(db::Connection &c, qint64 nf, int caixa, int terminal, const PessoaDocumento &empresa,
                         const QDate &hoje, db::MemTable &tab, QString *erro);

// The booklet and then the notes, each in its preview when asked for, over
// the refilled TabPrazo. empresa: the EMPRESA row (the booklet's shop, the
// notes' CNPJ); the notes' heading and text take the session's shop values.
// notaNumero: the screen's note number (Edit2).
void ImprimeDocumentosPrazo(bool carne, bool promissoria, db::Connection &c, qint64 nf, int caixa, int terminal,
                            const PessoaDocumento &empresa, const PessoaDocumento &cliente, const QString &notaNumero,
                            db::MemTable &tab);

// The copies of the receipt: for each, "Deseja Imprimir cupom?" (Sim/Não);
// on "Sim" the text composed by `compoe` goes to the receipt destination
// read just before (Cupom.INI), followed by the drawer kick. Returns the
// copies sent.
int ImprimeViasCupomPrazo(int vias, const std::function<QStringList()> &compoe);
