#pragma once
#include "core/nucleo/Sessao.h"
#include "finance/receber/BaixaVarios.h"

#include <QAbstractTableModel>
#include <QDialog>

namespace Ui {
class TFormCR2;
}

// The open titles of the customer as the settlement screen lists them:
// ID, Marca ("X" when chosen), Duplicata, Emissao, Vencimento, Baixa, Valor,
// Cliente. While the payment is being confirmed only the chosen ones show.
class ModeloTitulosCR2 : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloTitulosCR2(const SelecaoTitulos *selecao, QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void setSomenteMarcados(bool somente);
    bool somenteMarcados() const { return m_somenteMarcados; }
    // The row of the selection behind a row of the grid; -1 when none.
    int linhaDaSelecao(int linhaGrade) const;
    void recarrega();
    void linhaMudou(int linhaSelecao);

private:
    const SelecaoTitulos *m_selecao;
    bool m_somenteMarcados = false;
    QList<int> m_linhas;
};

// ".: Baixa de titulos de clientes :.": the open titles of one customer are
// chosen (a click or Space on a title, "Marcar Todas"), the interest of the monthly rate
// is added, the amount received is typed and "Confirmar Baixa" / "&Sim"
// settles them all in one write, with the cash session read at that moment
// (none open: refused, the payment kept up); the receipt is offered for the
// preview.
class TFormCR2 : public QDialog {
    Q_OBJECT
public:
    explicit TFormCR2(const Sessao &sessao, QWidget *parent = nullptr);
    ~TFormCR2() override;

    Ui::TFormCR2 *ui;

    void FormShow();
    void Edit1Exit();         // the customer code: loads the customer
    void SpeedButton2Click(); // the customer picker
    void DBGrid1Click(int linhaGrade); // a click or Space: marks or unmarks the title
    void BitBtn5Click();      // "Marcar Todas"
    void Edit2Exit();         // the monthly rate
    void BitBtn1Click();      // "&Confirmar Baixa"
    void BitBtn3Click();      // "&Sim"
    void BitBtn4Click();      // "&Nao"

    const SelecaoTitulos &Selecao() const { return m_selecao; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *event) override;

private:
    Sessao m_sessao;
    db::Connection &m_con;
    void mostraTotais();
    void mostraCaixa(int caixa);
    void escondeConfirmacao();
    void avisa(const QString &texto);
    void oferecerRecibo(const BaixaVarios &feita);
    void recarregaCliente(); // the open titles of the code loaded, read again

    SelecaoTitulos m_selecao;
    ModeloTitulosCR2 *m_modelo = nullptr;
    PedidoBaixa m_pedido;
    bool m_carregando = false;
    QString m_codigoCarregado; // the code text of the list shown
};
