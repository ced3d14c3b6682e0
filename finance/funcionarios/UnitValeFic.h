#pragma once
#include "finance/funcionarios/Funcionarios.h"
#include "platform/db/MemTable.h"
#include "platform/report/Relatorio.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;

// The employee statement on A4: the rows from the start with the running
// debt balance from the previous balance; printed again from the preview
// it gives the same figures.
class TFormValeFicQui : public QObject {
    Q_OBJECT
public:
    TFormValeFicQui(db::Connection &con, db::MemTable *linhas, double saldoAnterior, const QString &funcionario,
                    QObject *parent = nullptr);
    report::Relatorio QuickRep1;
    double SaldoAnterior, Saldo;

private:
    db::MemTable *m_linhas;
};

// ".: Ficha de acompanhamento de débito :.": an employee's statement from a
// date, as 38-column text or on A4.
class TFormValeFic : public QDialog {
    Q_OBJECT
public:
    explicit TFormValeFic(db::Connection &con, QWidget *parent = nullptr);

    QComboBox *ComboBox1;       // Selecione um Funcionario
    QLabel *Label6;             // the debt balance
    QDateEdit *CalendarPicker1; // Período a partir de
    QComboBox *ComboBox3;       // Imprimir Onde?
    QPushButton *BitBtn1, *BitBtn2; // Imprimir, &Retornar
    db::MemTable Tabela;

    void ComboBox1Exit();
    void BitBtn1Click();

private:
    db::Connection &m_con;
};
