#pragma once
#include "finance/cheques/Cheques.h"
#include "platform/db/DataSetModel.h"
#include "platform/db/Query.h"
#include "platform/report/Relatorio.h"

#include <QDialog>
#include <QVariantList>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace db {
class Connection;
class DataSet;
}

// The cheques' report form (A4) over the rows the screen lists, with the
// totals of value and interest.
class TFormImpCheque : public QObject {
    Q_OBJECT
public:
    TFormImpCheque(db::Connection &con, db::DataSet *cheques, QObject *parent = nullptr);
    report::Relatorio QuickRep1;
    double TotalValor = 0, TotalJuros = 0;

private:
    db::DataSet *m_cheques;
};

// "..::  Controle de Cheques Clientes ::..": the received cheques listed in
// the screen's own query (Cheques), edited in data-aware fields.
class TFormContChe : public QDialog {
    Q_OBJECT
public:
    explicit TFormContChe(db::Connection &con, QWidget *parent = nullptr);
    ~TFormContChe() override;

    // Banco, Conta, Cheque, Emitente, Vencimento, Baixa, Valor, Juros.
    QLineEdit *DBEdit1, *DBEdit2, *DBEdit3, *DBEdit4, *DBEdit5, *DBEdit6, *DBEdit7, *DBEdit8;
    QTableView *DBGrid1;
    QList<QRadioButton *> RadioGroup1; // the filters, in ItensFiltroCheque() order
    QLineEdit *Edit1;                  // Digite Busca
    QPushButton *BitBtn6;              // &F-Filtrar
    QPushButton *Button1;              // Novo
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4, *BitBtn5;
    db::Query Cheques; // the list under the filter, the row shown in the fields

    void BitBtn6Click(); // &F-Filtrar
    void Button1Click(); // Novo
    // &C-Cadastro/Alteração: true when the row was stored (or nothing to store).
    bool BitBtn1Click();
    void BitBtn2Click(); // &E-Excluir Cheque
    void BitBtn3Click(); // &B-Excluir os Baixados
    void BitBtn4Click(); // &I-Imp. Relatório

protected:
    void done(int r) override;

private:
    bool abreLista();
    FiltroCheque filtro() const;
    db::Connection &m_con;
    QString m_sql;
    QVariantList m_valores;
    db::DataSetModel m_modelo;
};
