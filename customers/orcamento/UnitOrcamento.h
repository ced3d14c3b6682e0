#pragma once
#include "customers/orcamento/TelaOrcamento.h"

namespace Ui {
class TFormOrcamento;
}

// "Pre-Venda": a new quote, numbered as the screen opens, its header, its
// lines typed one by one (each written at once with the header and the
// amount), its totals with the promotions, the instalment plan and the two
// printouts. Closing stores the header's last state.
class TFormOrcamento : public TelaOrcamento {
    Q_OBJECT
public:
    explicit TFormOrcamento(db::Connection &con, QWidget *parent = nullptr);
    ~TFormOrcamento() override;

    Ui::TFormOrcamento *ui;

    void FormCreate();
    void FormShow();
    // The customer field left.
    void EditClienteExit();
    void BtConfirmarClick() override;
    void BtPesqCodProdClick();
    // The discount field left: the totals from the percentage alone.
    void EditDescontoExit();
    // "&Excluir": the current line, with a supervisor's signature.
    void BtExcluirClick();
    void BtRetornarClick();
    // Enter on the empty code field: prints in the format chosen last.
    void ImprimeDireto();
    void BtSairClick();

    void done(int r) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *event) override;

    QString codigoVendedor() const override { return m_codVendedor; }
    OpcoesItemOrcamento opcoes() const override;
    void vaiPara(DestinoItem destino) override;
    void linhasMudaram() override;
    void imprime() override;

private:
    bool precoBloqueado() const;

    QString m_codVendedor = QStringLiteral("0"); // the seller code the header carries
    bool m_fechado = false;
};
