#pragma once
#include <QObject>

#include <functional>

class QTableView;
namespace db {
class DataSet;
}

// A registry's read-only grid over its list: the grid's row follows the
// list's current row, and a row the person chooses in the grid (a click, a
// double click, the arrow keys) becomes the list's current row and is
// reported through `escolhida`. Rows the program moves to are not reported.
class GradeCadastro : public QObject {
    Q_OBJECT
public:
    GradeCadastro(QTableView *grade, db::DataSet *lista, std::function<void()> escolhida);

private:
    void segue(int linha);
    QTableView *m_grade;
    db::DataSet *m_lista;
    std::function<void()> m_escolhida;
    bool m_seguindo = false;
};
