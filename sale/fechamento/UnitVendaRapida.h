#pragma once
#include "sale/fechamento/ExportaPreVenda.h"
#include "sale/fechamento/GravaVenda.h"

#include <QDialog>
#include <QStringList>

namespace Ui {
class TFormVenRapida;
}
class QLineEdit;

// --- The payment screen's figures, worked out without widgets ---------------------

// An amount field's text with two decimals ("12,50"); "0" when it holds no number.
QString DuasCasas(const QString &texto);
// An amount text as a number; 0 when it is none.
double ValorTexto(const QString &texto);

// The recalculation of the payment screen from its fields as typed.
struct EntradaPagamento {
    QString valorVenda; // Label4
    QString taxa;       // Edit14
    QString desconto;   // Edit12
    QStringList pagos;  // Edit2 .. Edit5
};
struct CalculoPagamento {
    QString taxa;       // Edit14, two decimals
    QString subtotal;   // Label7 = amount + fee
    QString desconto;   // Edit12
    QStringList pagos;  // Edit2 .. Edit5; the first gives up the discount while it holds the whole subtotal
    bool falta = false; // Panel4 "   FALTA" (else "   TROCO")
    QString diferenca;  // Label5: missing amount or change
};
CalculoPagamento CalculaPagamento(const EntradaPagamento &e);

// The checks of the confirmation, in order; the refusal's text or empty.
// painel: Panel4's caption; troco: Label5; linhas: the four lines' type texts
// and amounts; credito: the customer's available credit ("0" = no limit).
struct LinhaPagamentoTela {
    QString tipo;
    QString valor;
};
QString ConferePagamento(const QString &painel, const QString &troco, const QList<LinhaPagamentoTela> &linhas,
                         const QString &credito);

// --- The screen -------------------------------------------------------------------

// "Venda Rapida": closes a cash sale. The opener sets Label4 (the amount),
// Edit24 (the customer) and Label3 (the available credit) and shows it
// modally; it splits the amount over four payment lines, takes a fee and an
// authorised discount, shows the change or the missing amount, and on F3
// writes the sale (one transaction) and prints its receipt. Leaving without
// a sale puts "SEM VENDAS" in CodigoBusca. It works on the open sale screen
// (FormFatura).
class TFormVenRapida : public QDialog {
    Q_OBJECT
public:
    explicit TFormVenRapida(QWidget *parent = nullptr);
    ~TFormVenRapida() override;

    Ui::TFormVenRapida *ui;

    // Keys reach FormKeyDown before any field (off once the sale is being written).
    bool KeyPreview = true;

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
    QList<PagamentoVenda> linhasComoDigitadas() const;
    void trava(bool travada);
    void confirma();
    QStringList compoeCupom(const QList<ItemVenda> &itens, const NumeroVenda &numero);
    void habilitaLinhas();
    QList<QLineEdit *> valores() const;

    ExportaPreVenda m_exporta;
    NumeroVenda m_numero;
    bool m_fechada = false;
};

extern TFormVenRapida *FormVenRapida;
