#pragma once
#include "platform/db/MemTable.h"
#include "platform/report/Relatorio.h"
#include "products/compras/PedidosCompra.h"

#include <QObject>

class QWidget;

// "PEDIDO DE COMPRAS" (layout UnitCompraQui.json, A4 portrait): the shop's
// and the supplier's blocks, the order's dates, terms and notes, one line
// per item from the print list and the summary with the subtotal, IPI, ICMS
// (printed, not added) and total, over two signature lines. The form itself
// is never shown: the order screen fills it, previews QuickRep1 and frees it.
class TFormCompraQui : public QObject {
    Q_OBJECT
public:
    explicit TFormCompraQui(QObject *parent = nullptr);

    // The print list and the texts from the order. False with the reason
    // when the layout could not be read.
    bool prepara(const compras::PedidoImpresso &p, QString *erro);

    // Codigo (14), Nome (35), Quant, Custo, icm, ipi.
    db::MemTable Itens;
    report::Relatorio QuickRep1;
};

// "&P-Imprimir": the printed order of the screen's current order, read now,
// in the preview (print, PDF, rich text, spreadsheet, HTML). False with the
// reason, after saying it under "ATENÇÃO", when it cannot be made.
bool ImprimePedidoCompra(const compras::PedidosCompra &pedidos, QWidget *parent = nullptr, QString *erro = nullptr);
