#pragma once
#include "core/nucleo/Sessao.h"
#include "sale/fechamento/ExportaPreVenda.h"
#include "sale/fechamento/GravaVenda.h"
#include "sale/fechamento/Pagamento.h"
#include "sale/modelo/CadastrosVenda.h"

#include <QDialog>
#include <QHash>
#include <QStringList>

namespace Ui {
class TFormVenRapida;
}
namespace db {
class Connection;
}
class QLineEdit;
class VendaAtual;

// --- The screen -------------------------------------------------------------------

// "Venda Rapida": closes a cash sale. The opener gives the amount
// (setValorVenda, shown in Label4), the customer and the available credit
// (setCliente, shown in the hidden Edit24 and Label3) and shows it
// modally; it splits the amount over four payment lines, takes a fee and an
// authorised discount, shows the change or the missing amount, and on F3
// writes the sale (one transaction) and prints its receipt. It works on the
// sale its opener passes (the sale screen underneath; shown without one, it
// sells nothing); Vendeu() tells the opener whether the sale was made.
//
// A sale whose commit the link took with it ("não foi possível saber se foi
// gravado") stays, its payment frozen as it was sent: F3 sends the same sale
// again (ConcluiVenda with the sale's TentativaVenda), which is written only
// if the first try did not land; if it did, the screen says so and ends as
// after the commit. Leaving before that is asked, the box opening on "Não";
// the sale left keeps its try, and its next closing, F3 or F11, looks it up
// first (found written, no receipt of a payment typed anew is printed).
class TFormVenRapida : public QDialog {
    Q_OBJECT
public:
    TFormVenRapida(const Sessao &sessao, VendaAtual *venda, QWidget *parent = nullptr);
    ~TFormVenRapida() override;

    Ui::TFormVenRapida *ui;

    // Keys reach FormKeyDown before any field (off once the sale is being written).
    bool KeyPreview = true;

    // The sale's amount to pay, from the sale model (kept in cents).
    void setValorVenda(double valor);
    double ValorVenda() const { return m_valorVenda; }
    // The customer the sale is written to (a code as typed) and the credit
    // the sale looked up for it (none: no limit).
    void setCliente(const QString &codigo, const std::optional<double> &credito);
    // A delivery order billed: its courier and fee go to the sale's header
    // and the order is deleted in the sale's transaction.
    void setEntrega(const EntregaVenda &entrega) { m_entrega = entrega; }
    // Whether the sale was written (false when the screen was left without it).
    bool Vendeu() const { return m_vendeu; }

    void FormShow();
    void somaClick();
    void Edit15Exit();
    void Edit14Exit();
    void Edit1Exit();
    void Edit12Exit();
    // True when the key was one of the screen's.
    bool FormKeyDown(int key);
    void BitBtn1Click();
    void SpeedButton4Click();
    void SpeedButton1Click();
    void FormClose();

public slots:
    void reject() override; // Esc is the close button's
    void done(int resultado) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *event) override;

private:
    EntradaPagamento entrada() const;
    bool lePercentual(QLineEdit *campo, double *percentual);
    // The figures worked out from the fields as typed, shown on the screen.
    CalculoPagamento recalcula();
    // The four lines: each type's text with the amount worked out.
    QList<PagamentoVenda> pagamentos(const CalculoPagamento &c) const;
    // Whether line i's type is left on the customer's account (BX "N").
    bool naConta(int linha) const;
    void trava(bool travada);
    // The payment as sent, frozen while the sale's last try is unknown.
    void congela(bool congelada);
    void confirma(const CalculoPagamento &c);
    QStringList compoeCupom(const Venda &venda, const NumeroVenda &numero, const CalculoPagamento &c);
    void habilitaLinhas();
    // SUB-TOTAL: the sale's amount and the fee typed.
    void mostraSubtotal();
    QList<QLineEdit *> valores() const;

    Sessao m_sessao;
    db::Connection &m_con;
    VendaAtual *m_venda;
    double m_valorVenda = 0;
    QString m_cliente;
    std::optional<double> m_credito;
    CalculoPagamento m_calculo;        // as last worked out and shown
    QList<FormaPagamento> m_formas;    // the types the lines list, in order
    bool m_vendeu = false;
    std::optional<EntregaVenda> m_entrega;
    ExportaPreVenda m_exporta;
    NumeroVenda m_numero;
    QHash<QWidget *, bool> m_habilitados; // the fields' state before they froze
    bool m_fechada = false;
};

// Asked before leaving a payment screen whose sale may have been written.
inline const QString kMsgSairVendaIncerta =
    QStringLiteral("A venda pode já estar gravada: a ligação caiu durante a gravação. Sair sem conferir?");
