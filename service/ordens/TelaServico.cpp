/*
 * Small helpers that give the service-order screens the same money text, read-only grids and named
 * controls.
 */
#include "service/ordens/TelaServico.h"

#include "core/nucleo/UnitBiblioteca.h"
#include "core/nucleo/uMensagem.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace servico {

QString TextoDinheiro(const QVariant &v)
{
    // Tested first because a null converts to 0 and would show as a zero amount instead of an
    // empty cell.
    if (v.isNull())
        return QString();
    return FormataValor(QStringLiteral("0.00"), 12, v.toDouble()).trimmed();
}

void PreparaGrade(QTableView *grade)
{
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->verticalHeader()->hide();
    grade->verticalHeader()->setDefaultSectionSize(22);
    grade->horizontalHeader()->setSectionsMovable(false);
    grade->setWordWrap(false);
}

QLineEdit *Campo(QWidget *pai, const QString &nome, const QString &texto)
{
    // The parent owns the control and deletes it, so callers must not; they still have to place it
    // in a layout.
    auto *e = new QLineEdit(texto, pai);
    e->setObjectName(nome);
    return e;
}

QPushButton *Botao(QWidget *pai, const QString &nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    return b;
}

} // namespace servico
