#pragma once
#include "finance/funcionarios/Funcionarios.h"
#include "platform/report/Relatorio.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

// The employee's receipt on an A4 page: the amount, the shop, the history,
// the place and date, the signature line.
class TFormImpRec : public QObject {
    Q_OBJECT
public:
    TFormImpRec(db::Connection &con, const ReciboVale &recibo, QObject *parent = nullptr);
    report::Relatorio QuickRep1;
};

// ".: Controle de débito de funcionário :.": one debit or credit of an
// employee, and its receipt.
class TFormDebCreFunc : public QDialog {
    Q_OBJECT
public:
    explicit TFormDebCreFunc(db::Connection &con, QWidget *parent = nullptr);

    QComboBox *ComboBox1;        // Selecione um Funcionario
    QLabel *Label6;              // the debt balance
    QDateEdit *CalendarPicker1;  // Data
    QLineEdit *Edit1;            // Histórico
    QLineEdit *Edit2;            // Valor
    QComboBox *ComboBox2;        // Movimento (D/C)
    QComboBox *ComboBox3;        // Imprimir Onde?
    QPushButton *BitBtn1, *BitBtn2; // Confirme, &Retornar

    int CodigoEscolhido() const;
    void ComboBox1Exit();
    void BitBtn1Click();

private:
    // The receipt in the chosen output; false with the reason when it
    // could not be made.
    bool imprimeRecibo(const ReciboVale &r, QString *erro);
    db::Connection &m_con;
};
