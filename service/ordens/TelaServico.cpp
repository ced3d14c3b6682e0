#include "service/ordens/TelaServico.h"

#include "core/nucleo/UnitBiblioteca.h"
#include "core/nucleo/uMensagem.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace servico {

QString TextoDinheiro(const QVariant &v)
{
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

} // namespace servico
