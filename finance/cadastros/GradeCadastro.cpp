/*
 * Keeps a grid and a data set on the same row in both directions. m_seguindo is the shared guard:
 * whichever side moves first raises it, so the signal coming back from the other side is ignored.
 * The callback runs for row changes that start in the grid, and for clicks on the row already
 * current.
 */
#include "finance/cadastros/GradeCadastro.h"

#include "platform/db/DataSet.h"

#include <QHeaderView>
#include <QTableView>

GradeCadastro::GradeCadastro(QTableView *grade, db::DataSet *lista, std::function<void()> escolhida)
    : QObject(grade), m_grade(grade), m_lista(lista), m_escolhida(std::move(escolhida))
{
    grade->verticalHeader()->hide();
    grade->horizontalHeader()->setSectionsMovable(false);
    grade->horizontalHeader()->setSectionsClickable(false);
    connect(lista, &db::DataSet::currentChanged, this, &GradeCadastro::segue);
    // Needs the grid's model set beforehand: setModel replaces the selection model, and this
    // connection would stay on the old one.
    connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &atual) {
        if (m_seguindo || !atual.isValid())
            return;
        m_seguindo = true;
        // Records count from 1 and grid rows from 0: row 0 is record 1.
        m_lista->setRecNo(atual.row() + 1);
        m_seguindo = false;
        m_escolhida();
    });
    // A click on the row already chosen shows it again too.
    connect(grade, &QTableView::clicked, this, [this](const QModelIndex &i) {
        if (i.isValid() && i.row() == m_lista->RecNo() - 1)
            m_escolhida();
    });
    segue(m_lista->RecNo() - 1);
}

void GradeCadastro::segue(int linha)
{
    if (m_seguindo)
        return;
    m_seguindo = true;
    if (linha >= 0 && linha < m_grade->model()->rowCount())
        m_grade->selectRow(linha);
    else
        m_grade->clearSelection();
    m_seguindo = false;
}
