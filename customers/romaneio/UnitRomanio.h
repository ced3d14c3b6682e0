#pragma once
#include "customers/romaneio/Romaneio.h"

#include <QDialog>
#include <QList>

namespace db {
class Connection;
}

namespace Ui {
class TFormRomanio;
}

// "Romaneio para Produção": collects order numbers ("Confirmar"), lists
// them with their customers, and prints the lines of all of them merged per
// product ("Imprimir") on the A4 page of TFormImpRomaneio, followed by the
// list of the orders. An order already listed is refused. Changes no data.
class TFormRomanio : public QDialog {
    Q_OBJECT
public:
    explicit TFormRomanio(db::Connection &con, QWidget *parent = nullptr);
    ~TFormRomanio() override;

    Ui::TFormRomanio *ui;

    void BitBtn1Click(); // Confirmar: adds the order typed
    void BitBtn2Click(); // Excluir Pedido
    void BitBtn3Click(); // Imprimir
    void BitBtn4Click(); // Retornar

    // The orders listed, in the grid's order.
    const QList<PedidoRomaneio> &Pedidos() const { return m_pedidos; }

private:
    db::Connection &m_con;
    void mostraPedidos();

    QList<PedidoRomaneio> m_pedidos;
};

// Composes the packing list of `pedidos` on that database and previews it;
// on any failure shows " Erro ao gerar relatorio " under "ATENÇÃO" and
// returns false, erro holding the cause.
bool ImprimeRomaneio(db::Connection &con, const QList<PedidoRomaneio> &pedidos, QString *erro = nullptr,
                     QWidget *parent = nullptr);
