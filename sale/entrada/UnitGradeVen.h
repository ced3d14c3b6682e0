#pragma once
#include "core/nucleo/ListaGrade.h"

#include <QDialog>
#include <QString>
#include <QStringList>

namespace Ui {
class TFormGradeVen;
}

// "Consulta Grade Estoque": the size and colour cells of a grid product with
// each cell's stock. The caller points Logon->Produtos at the product, tells
// the code (setCodigo) and shows it; a double click on a cell appends that
// cell (GCOL, GROW, ESTOQUE) to Logon->Grade, the current record, and closes.
class TFormGradeVen : public QDialog {
    Q_OBJECT
public:
    explicit TFormGradeVen(QWidget *parent = nullptr);
    ~TFormGradeVen() override;

    Ui::TFormGradeVen *ui;

    // The code whose ledger gives the stock of the cells (Label1).
    void setCodigo(const QString &codigo);
    void FormCreate();
    void FormShow();
    void StringGrid1DblClick();

protected:
    void showEvent(QShowEvent *event) override;
};
