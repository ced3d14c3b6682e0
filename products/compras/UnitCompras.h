#pragma once
#include "products/compras/PedidosCompra.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TFormCompras;
}
namespace db {
class DataSetModel;
}
class QLineEdit;

// ".: Controle de Compras :.": one purchase order at a time, its header in
// the fields and its items in the grid, with the order's totals below. The
// first order by number is shown on opening.
//
// What is typed in the header stays pending until "&D-Confirme"; moving to
// another order ("Novo Pedido", "Ver Pedidos") or printing saves it first,
// and a refusal (a date that does not exist, a supplier nobody has, the
// database's own) is said and stops the move with the typed text kept.
// "Retornar" and "Excluir Pedido" drop it. Every action on an order needs
// one ("Pedido" not blank); "&F-Alterar" and "&G-Excluir" also need an item.
class TFormCompras : public QDialog {
    Q_OBJECT
public:
    explicit TFormCompras(db::Connection &con, QWidget *parent = nullptr);
    ~TFormCompras() override;

    Ui::TFormCompras *ui;
    compras::PedidosCompra &Pedidos() { return *m_pedidos; }

    void FormShow();
    void BitBtn7Click();  // &A-Novo Pedido
    void BitBtn8Click();  // &B-Ver Pedidos
    void BitBtn9Click();  // &C-Excluir Pedido
    void BitBtn6Click();  // &D-Confirme
    void BitBtn1Click();  // &E-Inserir
    void BitBtn2Click();  // &F-Alterar
    void BitBtn3Click();  // &G-Excluir
    void BitBtn5Click();  // &P-Imprimir
    void BitBtn10Click(); // &R-Retornar
    void DBEdit2Exit();   // leaving "Fornecedor"
    void SpeedButton1Click(); // the supplier picker

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *event) override;

private:
    bool temPedido() const;
    compras::CabecalhoDigitado digitado() const;
    // The current order's header into the fields.
    void mostraCabecalho();
    // The items' grid on the list's current item, and the totals.
    void mostraItens();
    void mostraTotais();
    // The supplier's name beside the code; false when no supplier has it.
    bool mostraFornecedor();
    // Saves what is pending in the header; false (said, cursor on the field)
    // when it was refused.
    bool salvaPendente();
    bool salvaCabecalho();
    void focoNoCampo(compras::CampoCabecalho campo);
    void avisa(const QString &texto);
    // A Sim/Não question; apaga: its "Sim" deletes (red, opening on "Não").
    bool pergunta(const QString &texto, bool apaga);

    std::unique_ptr<compras::PedidosCompra> m_pedidos;
    db::DataSetModel *m_modelo = nullptr;
    bool m_mostrando = false;
};
