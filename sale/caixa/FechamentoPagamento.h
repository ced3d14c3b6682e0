#pragma once
#include "core/impressao/Impressao.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace db {
class Connection;
}

// The takings by payment type: for one session of this terminal and one
// payment type, the sales whose first payment row is of that type, each with
// its items and their sum, as a 38-column text.

// The list's items: CD as "00", a blank and NOME, in code order.
QStringList ItensFormaPagamento(db::Connection &c);

// Composes the listing from the shop's database `c` and the terminal's
// local one. caixa as typed; item the chosen list item; terminal the
// terminal whose session it is. False with erro when the session is not a
// number, the database refuses, or the session has neither a payment nor
// its opening on this terminal (MsgCaixaSemMovimento). passo: once per
// listed sale.
bool RelatorioTipoPagamento(db::Connection &c, db::Connection &local, const QString &caixa, const QString &item, int terminal, QStringList *linhas,
                            QString *erro, const std::function<void(int, int)> &passo = {});

// Where the listing goes: the printer index of the sibling product's
// setup.INI (line 15) through CodigoImpressora: the preview, a port (no
// drawer kick) or the default printer.
DestinoTexto DestinoListagemPagamento();
// Its font size: line 0 of the sibling product's fonte.INI, else 7.
int FonteListagemPagamento();

inline const QString kLumboSetup = QStringLiteral("c:\\kestrum\\Lumbo\\setup.INI");
inline const QString kLumboFonte = QStringLiteral("c:\\kestrum\\Lumbo\\fonte.INI");
