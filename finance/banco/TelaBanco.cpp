/*
 * Shared building blocks for the bank book's screens: date field, Enter order, grid setup and
 * money text.
 */
#include "finance/banco/TelaBanco.h"

#include "platform/ui/Campo.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "core/nucleo/uMensagem.h"

#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QVBoxLayout>

namespace banco {

QLineEdit *CampoData(QWidget *pai, const QString &nome)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(nome);
    // Each 9 takes a required digit; an untouched field reads "//", not an empty string.
    e->setInputMask(QStringLiteral("99/99/99;_"));
    e->setMaximumWidth(90);
    return e;
}

void EnterAvanca(const QList<QWidget *> &ordem)
{
    // Stops one short: the last widget has no successor, and a list of zero or one links nothing.
    for (int i = 0; i + 1 < ordem.size(); ++i)
        ui::Campo::de(ordem[i]).enterPara(ordem[i + 1], Qt::TabFocusReason);
}

void PreparaGrade(QTableView *grade)
{
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->verticalHeader()->hide();
    grade->verticalHeader()->setDefaultSectionSize(22);
    grade->setWordWrap(false);
}

QString TextoDinheiro(const QVariant &v)
{
    // Null gives an empty cell, while a stored zero is still formatted as an amount.
    if (v.isNull())
        return QString();
    return FormataValor(QStringLiteral("0.00"), 12, v.toDouble()).trimmed();
}

} // namespace banco
