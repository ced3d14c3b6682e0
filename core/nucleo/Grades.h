#pragma once
#include <QList>
#include <Qt>

class QTableView;
class QWidget;

// Helpers for the grids and panels of the screens.

// A grid's model may answer headerData(column, Qt::Horizontal, this role)
// with the text size of the column's field (0 for numbers and dates); no
// answer counts as a column without a field.
inline constexpr int TamanhoCampoRole = Qt::UserRole + 1000;

// Fits a grid's columns to its width, each growing in proportion to its field.
void AjustaGrid(QTableView *grid);
void AjustaGrid(QTableView *grid, const QList<int> &tamanhos);
// Second half of AjustaGrid: spreads the free width over the columns.
void DistribuiLargura(QTableView *grid, int livre, int soma, const QList<int> &tamanhos);
// Centres the panel horizontally in the form.
void CentralizaPainel(QWidget *form, QWidget *painel);
