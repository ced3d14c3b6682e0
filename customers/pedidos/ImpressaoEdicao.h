#pragma once
#include "customers/orcamento/ImpressaoOrcamento.h"
#include "customers/orcamento/Orcamentos.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

// The printouts of a quote opened for editing: the 40-column receipt and the
// lines of the A4 page "PEDIDO DE VENDA", made by the quote entry's routines
// with the editing screen's differences. The screens' side (preview, raw
// job, report form) is UnitImpOrca2.h:
//   ImprimeEdicaoCompacto(c, numero, cabecalho, orcamento)  -> the receipt
//   ImprimeEdicaoCompleto(c, numero, cabecalho, orcamento)  -> the A4 page
// Both take the quote by its number, save its header first, read its lines
// from ORCAITEM and set the print format back to "1".

// A printed line of the A4 page is at most this long (a wider size/colour
// table is cut).
inline constexpr int kLarguraLinhaEdicao = 140;

inline const QString kMsgImpressoraNaoEncontrada = QStringLiteral("Impressora não encontrada");
inline const QString kDestinoVisualizar = QStringLiteral("Visualizar");
inline const QString kDestinoNaoImprimir = QStringLiteral("Nao Imprimir");

// The header save before printing: PRAZO and FORMA, CODCLIENTE, DATA,
// VENDEDOR, OBSERVACAO, DESCONTO, every part always written; the customer
// code, the seller code and the discount as whole numbers. False with the
// message naming the field when one of them is blank (MsgInformeCodigo,
// kMsgDescontoInvalido) or what ValidaCabecalho refuses. A blank date is
// left out; a date that is not one stops the save too.
bool SqlCabecalhoImpressaoEdicao(int numero, const CabecalhoOrcamento &h, ComandoCabecalho *cmd, QString *erro);

// The quote's lines (ORCAITEM by ORCA) as printed items.
bool LeItensImpressaoEdicao(db::Connection &c, int numero, QList<ItemImpresso> *itens, QString *erro);

// The receipt text: the quote entry's, with the number in plain digits on
// line 1, each item's first line cut to 38 and nine empty lines at its end.
// "Pagamento :" prints the payment type shown on the screen (tipoVenda), as
// the A4 page does.
QStringList TextoOrcamentoEditado40(const OrcamentoImpresso &o);

// The A4 lines: the quote entry's, with the quantity 9 wide (a priced line
// is 81 columns) and every line cut at 140.
bool ComponhaPaginaEditada(const OrcamentoImpresso &o, const TitulosProdutoFn &titulos, PaginaPedido *pagina,
                           QString *erro);

// Where the receipt goes: Cupom.INI line 9, trimmed.
enum class DestinoEdicao { Visualizar, NaoImprimir, Impressora };
DestinoEdicao DestinoDoCupomEdicao(const QString &linha9);

// The bytes of the receipt's raw job, as AbreImpressao/ImprimeLinha/
// FechaImpressao send them (pitch code 15, the line, CR LF; Windows-1252).
QByteArray BytesCupomEdicao(const QStringList &linhas);
