#pragma once
#include "core/nucleo/Sessao.h"
#include "platform/db/Query.h"
#include "platform/report/Relatorio.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

// The report form of the expenses by cost centre: a group per session and
// cost centre with its "TOTAL CENTRO DE CUSTO", and "TOTAL GERAL".
class TFormDespQui : public QObject {
    Q_OBJECT
public:
    explicit TFormDespQui(db::DataSet *despesas, QObject *parent = nullptr);
    report::Relatorio QuickRep1;
    double TotalGrupo = 0, TotalGeral = 0;
};

// ".: Relatório de despesas :.": the expenses of a range of this terminal's
// cash sessions, previewed through TFormDespQui.
class TFormRelDesp : public QDialog {
    Q_OBJECT
public:
    explicit TFormRelDesp(const Sessao &sessao, QWidget *parent = nullptr);

    QLineEdit *Edit1, *Edit2;                 // Caixa Numero de ... a ...
    QPushButton *SpeedButton1, *SpeedButton2; // the session pickers
    QPushButton *BitBtn1, *BitBtn2;           // &Imprimir, &Retornar

    void BitBtn1Click();

private:
    db::Query Query1;
    Sessao m_sessao;
};
