#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>

namespace Ui {
class TFormGradeVen;
}

// The titles of a grid list "count@title1@title2@...@". The count is the
// number of columns (rows) of the grid, the title column (row) 0 included,
// and as many items follow, the last one empty: titles land in positions 1
// to count - 1. A list whose first "@" is missing or first, or whose count is
// not a number, gives an empty grid.
struct TitulosGrade {
    int quantidade = 0;  // columns (rows) of the grid
    QStringList titulos; // item i (from 1) at titulos[i - 1]
};
TitulosGrade LeTitulosGrade(const QString &lista);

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
