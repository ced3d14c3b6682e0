#pragma once
#include <QList>
#include <Qt>

#include <functional>

class QDialog;
class QEvent;
class QObject;
class QTableView;
namespace db {
class DataSet;
class DataSetModel;
} // namespace db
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
// Fills a picker's list again: `enche` fills it (false with the database's
// text) while the grid's model is away from it, so the view is reset once; a
// refusal is told once, until a fill succeeds again (`*avisado` keeps that,
// as each keystroke would meet it again); afterwards the grid stands on the
// first row, with `*sincronizando` true while it moves there.
bool RecarregaLista(QTableView *grade, db::DataSetModel *modelo, db::DataSet &lista,
                    const std::function<bool(QString *)> &enche, bool *avisado, bool *sincronizando);
// The keys of a picker: Enter in its text moves to its list; a key of the
// list that `escolheTecla` accepts chooses the highlighted row (`escolhe`) as
// it goes down and again as it comes up (the list has moved by then), and
// Enter there also closes the picker. An Enter that went down elsewhere (the
// one that brought the focus to the list) chooses nothing. Trata is true when
// it took the event.
class TeclasDoSeletor {
public:
    bool Trata(QObject *objeto, QEvent *event, QWidget *texto, QTableView *lista,
               const std::function<bool(int)> &escolheTecla, const std::function<void()> &escolhe, QDialog *seletor);

private:
    int m_tecla = 0;
};
// Centres the panel horizontally in the form.
void CentralizaPainel(QWidget *form, QWidget *painel);
