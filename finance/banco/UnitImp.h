#pragma once
#include "finance/banco/LivroCaixa.h"
#include "platform/db/MemTable.h"
#include "platform/report/Relatorio.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

// The statement's report form (A4): the rows of the work table with the
// running balance from the opening balance, the two column totals and the
// final balance; printed again from the preview it gives the same figures.
class TFormImpQui : public QObject {
    Q_OBJECT
public:
    TFormImpQui(db::Connection &con, db::MemTable *linhas, double saldoAnterior, QObject *parent = nullptr);
    // The header lines: the account item, the period.
    void Legendas(const QString &conta, const QString &de, const QString &ate);

    report::Relatorio QuickRep1;
    double SaldoAnterior, Saldo, TotalDebito = 0, TotalCredito = 0;

private:
    db::MemTable *m_linhas;
};

// ".: Imprimir Relatório do Caixa :.": the account statement's launch screen.
class TFormImp : public QDialog {
    Q_OBJECT
public:
    explicit TFormImp(db::Connection &con, QWidget *parent = nullptr);

    QComboBox *ComboBox1;             // Selecione a Conta
    QLineEdit *MaskEdit1, *MaskEdit2; // Periodo ... a ...
    QPushButton *BitBtn2, *BitBtn1;   // &2-Imprimir, &1-Retornar
    db::MemTable Tabela;              // the work table

    void BitBtn2Click();

private:
    db::Connection &m_con;
};

// The per-code report form (Letter): code, name, total, and the sum.
class TFormDespQui2 : public QObject {
    Q_OBJECT
public:
    TFormDespQui2(db::MemTable *codigos, QObject *parent = nullptr);
    void Legendas(const QString &de, const QString &ate);

    report::Relatorio QuickRep1;
    double Total = 0;

private:
    db::MemTable *m_codigos;
};

// ":: Relatório Por Codigos de Desp/Creditos ::": the per-code totals'
// launch screen.
class TFormMedia : public QDialog {
    Q_OBJECT
public:
    explicit TFormMedia(db::Connection &con, QWidget *parent = nullptr);

    QLineEdit *MaskEdit1, *MaskEdit2;
    QCheckBox *CheckBox1; // Somente as com movimento
    QProgressBar *ProgressBar1;
    QPushButton *BitBtn1, *BitBtn2; // &Gerar, &Retornar
    db::MemTable Tabela;

    void BitBtn1Click();

private:
    db::Connection &m_con;
};
