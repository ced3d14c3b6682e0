#pragma once
#include "customers/orcamento/TelaOrcamento.h"
#include "customers/pedidos/EdicaoOrcamento.h"

namespace Ui {
class TFormAltOrcamento;
}

// "Alterar Orçamento": a quote chosen in the list (open, billed or all) and
// changed at once in the database: its header, its lines added, deleted and
// changed, its discount, its billed flag. A supervisor marks quotes billed
// or open and deletes every open quote. Closing stores the header's last
// state.
class TFormAltOrcamento : public TelaOrcamento {
    Q_OBJECT
public:
    explicit TFormAltOrcamento(db::Connection &con, QWidget *parent = nullptr);
    ~TFormAltOrcamento() override;

    Ui::TFormAltOrcamento *ui;

    void FormCreate();
    // The list layer.
    void ComboSelecioneChange();
    void EditNumeroChange();
    void BtMarcarFaturadoClick();
    void BtExcluirAbertosClick();
    // "&A-Confirmar" (also any key or a double click in the list).
    void BtAConfirmarClick();
    // The quote layer.
    void BtConfirmarClick() override;
    void EditDescontoExit();
    void BtExcluirClick();
    // The instalment panel's "Retornar" gives up.
    void BtRetornarParcelasClick();
    void BtRetornarClick();

    void done(int r) override;

    const QList<ItemListaEdicao> &Lista() const { return m_lista; }

protected:
    bool eventFilter(QObject *objeto, QEvent *event) override;

    QString codigoVendedor() const override;
    OpcoesItemOrcamento opcoes() const override;
    void vaiPara(DestinoItem destino) override;
    void imprime() override;

private:
    FiltroEdicao filtro() const;
    void preencheLista();
    void carrega(const OrcamentoEditado &o);
    void limpaEntrada();

    QList<ItemListaEdicao> m_lista;
    bool m_selecionando = false;
    bool m_fechado = false;
};
