#pragma once
#include "core/nucleo/Sessao.h"
#include "finance/receber/ContaCliente.h"

#include <QDialog>

namespace Ui {
class TFormCR;
}

// ".: Baixa de titulos de clientes :.": the customer's current account at
// the counter. The statement of one customer (open titles and credit
// entries with a running balance), a credit (payment) or debit entry on
// the account with its receipt, and the reprint of the sale a statement
// line names. No title is settled here.
class TFormCR : public QDialog {
    Q_OBJECT
public:
    explicit TFormCR(const Sessao &sessao, QWidget *parent = nullptr);
    ~TFormCR() override;

    Ui::TFormCR *ui;

    void Edit1Exit();            // leaving the customer code: the statement
    void SpeedButton1Click();    // customer picker
    void SpeedButton2Click();    // payment-type picker
    void Edit3Exit();            // leaving the payment-type code
    void RadioGroup1Click();     // Cred / Deb
    void BitBtn1Click();         // &Confirmar Baixa
    void BitBtn2Click();         // &Retornar
    void BitBtn3Click();         // Alt+S: the older confirmation
    void ImpTarvoDblClick(int linha); // a statement line (0-based)

    // The statement shown (tests).
    const ExtratoCliente &Extrato() const { return m_extrato; }
    bool CaixaAberto() const { return m_caixa != 0; }

protected:
    bool eventFilter(QObject *objeto, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    Sessao m_sessao;
    db::Connection &m_con;
    void montaExtrato();
    void mostraCaixa(int caixa);
    void mostraForma(const FormaConta &f);
    void avisa(const QString &texto);
    EntradaLancamento entrada(bool completa) const;
    bool lanca(bool completa, LancamentoGravado *gravado);
    QString nomeCliente(int codigo);
    void limpaLancamento();

    ExtratoCliente m_extrato;
    double m_saldoMostrado = 0;
    int m_caixa = 0;
};
