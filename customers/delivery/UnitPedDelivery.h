#pragma once
#include "core/nucleo/Sessao.h"
#include "customers/delivery/Delivery.h"
#include "sale/fechamento/GravaVenda.h"

#include <QDialog>

#include <functional>

namespace db {
class Connection;
}

class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;
namespace ui {
class Ribbon;
}

// What F7 bills of an order, for the payment screen: the courier's key (0
// without one) and the district's fee (0 without one) for the sale's
// header, and the order as read (courier and district keys, lines), which
// the sale's commit finds unchanged or refuses.
EntregaVenda EntregaDoPedido(const PedidoEntrega &pedido, const QList<ItemEntrega> &itens);

class VendaAtual;

// "Pedido de Delivery": the open phone orders, the lines of the one shown,
// its courier and district, the slips and the billing through the payment
// screen. Opened maximised by the sale screen's "Delivery" button; the
// billing fills the sale screen's item list, so it needs that screen open.
class TFormPedDelivery : public QDialog {
    Q_OBJECT
public:
    explicit TFormPedDelivery(const Sessao &sessao, QWidget *parent = nullptr);
    ~TFormPedDelivery() override;
    // The sale F7 bills the order into (the sale screen underneath); none:
    // F7 does nothing.
    void setVenda(VendaAtual *venda) { m_venda = venda; }

    ui::Ribbon *Ribbon = nullptr;
    QWidget *LinhaTopo = nullptr, *LinhaInfo = nullptr, *LinhaBase = nullptr;
    QPushButton *BtNovoPedido = nullptr, *BtExcluiPedido = nullptr;
    QTableWidget *GridPedidos = nullptr;
    QLabel *LbPedido = nullptr, *LbFone = nullptr, *LbCliente = nullptr, *LbEntregador = nullptr, *LbLocal = nullptr;
    QPushButton *BtF8 = nullptr, *BtF9 = nullptr;
    QTableWidget *GridItens = nullptr;
    QPushButton *BtIncluir = nullptr, *BtExcluirItem = nullptr, *BtProducao = nullptr, *BtEntrega = nullptr,
                *BtFaturar = nullptr;
    QLabel *LbTotal = nullptr;
    // The new-order panel.
    QFrame *PainelNovo = nullptr;
    QLineEdit *EdFone = nullptr;
    QPushButton *BtPesqNome = nullptr, *BtCancelar = nullptr, *BtConfirmar = nullptr;
    // The pickers.
    QTableWidget *PickerEntregador = nullptr, *PickerLocal = nullptr;

    // The order shown (0 = none) and its figures.
    int PedidoAtual() const { return m_pedido.id; }
    const PedidoEntrega &Pedido() const { return m_pedido; }
    const QList<ItemEntrega> &Itens() const { return m_itens; }
    // True when the key was one of the screen's.
    bool FormKeyDown(int key);

    // The commands.
    void NovoPedido();
    void PesquisaNome();
    void CancelaNovo();
    void ConfirmaNovo();
    void IncluiProduto();
    void ExcluiProduto();
    void ImprimeProducao();
    void ImprimeEntrega();
    void Faturar();
    void EscolheEntregador();
    void EscolheLocal();
    void ExcluiPedidoAtual();
    // The order list read again, positioned on order `id` (the first when 0
    // or gone), every caption and the total refreshed.
    void Recarrega(int id = 0);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *event) override;

private:
    Sessao m_sessao;
    db::Connection &m_con;
    VendaAtual *m_venda = nullptr;
    void mostraLinha(int linha);
    void mostraPedido(int id);
    void mostraItens();
    void escolhe(QTableWidget *picker);
    void avisa(const QString &texto, bool alerta = false);
    bool confirma(const QString &texto);
    DadosSlip dadosSlip();
    void abreTela(const QString &classe);

    QList<PedidoEntrega> m_pedidos;
    PedidoEntrega m_pedido;
    QList<ItemEntrega> m_itens;
    bool m_caixaFechado = false;
    bool m_escolhendo = false;
    bool m_mostrando = false;
    int m_fonteSlip = 8;
};

// ".: Inserir Itens :.": product lines added one after the other to an order.
class TFormInsItens2 : public QDialog {
    Q_OBJECT
public:
    TFormInsItens2(db::Connection &con, int pedido, std::function<void()> incluido, QWidget *parent = nullptr);

    QLineEdit *EdProduto = nullptr, *EdQuantidade = nullptr, *EdObs = nullptr;
    QLabel *LbNome = nullptr, *LbValor = nullptr;
    QPushButton *BtF2 = nullptr, *BtRetornar = nullptr, *BtConfirmar = nullptr;

    void ProdutoExit();
    void F2Click();
    void ConfirmarClick();

protected:
    bool eventFilter(QObject *objeto, QEvent *event) override;

private:
    bool leProduto(const QString &codigo);
    db::Connection &m_con;
    int m_pedido;
    std::function<void()> m_incluido;
};

// "Dados do Cliente": the delivery customer's name and address, stored by
// "Confirme" (there is no cancel).
class TFormVerCliente : public QDialog {
    Q_OBJECT
public:
    TFormVerCliente(db::Connection &con, const ClienteEntrega &cliente, QWidget *parent = nullptr);

    QLabel *LbFone = nullptr;
    QLineEdit *EdNome = nullptr, *EdEndereco = nullptr, *EdBairro = nullptr, *EdCidade = nullptr, *EdEstado = nullptr,
              *EdRef = nullptr;
    QPushButton *BtConfirme = nullptr;

    void ConfirmeClick();

protected:
    // No cancel: Esc does nothing.
    void keyPressEvent(QKeyEvent *event) override;

private:
    db::Connection &m_con;
    ClienteEntrega m_cliente;
};
