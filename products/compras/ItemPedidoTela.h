#pragma once
#include "products/compras/PedidosCompra.h"

#include <QDialog>

#include <optional>

namespace Ui {
class TelaItemPedido;
}
class QLineEdit;

// What "Inserir Itens" and "Alterar Itens" share: the product by code (or
// from the picker) with its name and current cost, quantity, cost and the
// two rates, and "Confirmar", which stores the item on the order screen's
// current order and closes. Enter goes Produto, Quantidade, Custo, Aliq
// ICMS, Aliq IPI, Confirmar. A refusal is said under "ATENÇÃO", nothing is
// stored and the cursor goes back to Produto.
class TelaItemPedido : public QDialog {
    Q_OBJECT
public:
    ~TelaItemPedido() override;

    Ui::TelaItemPedido *ui;

    void FormShow();
    // Leaving "Produto": the code normalised and looked up.
    void Edit1Exit();
    // The product picker.
    void SpeedButton1Click();
    void BitBtn1Click(); // Confirmar
    void BitBtn2Click(); // Retornar

protected:
    // idItem: the item changed (empty: a new one).
    TelaItemPedido(compras::PedidosCompra &pedidos, std::optional<int> idItem, QWidget *parent);
    void showEvent(QShowEvent *event) override;

private:
    // Shows the product looked up; false (after saying so) when there is none.
    bool mostraProduto(const QString &codigo);
    void avisa(const QString &texto);

    compras::PedidosCompra &m_pedidos;
    std::optional<int> m_idItem;
    // The code last looked up, so leaving the field again does not ask twice.
    QString m_codigoLido;
    bool m_confirmando = false;
};
