/*
 * Builds the shared widgets of the payable and expense screens and moves text between them and the
 * data. The builder functions return widgets owned by the parent passed in, so callers keep plain
 * pointers and delete nothing. PreencheGrade copies a data set into a grid as formatted text, and
 * TextoData reads a masked date field back as text. Nothing here keeps state between calls.
 */
#include "finance/pagar/TelaPagar.h"

#include "core/nucleo/UnitBiblioteca.h"
#include "core/nucleo/uMensagem.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Campos.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace pagar {

QLineEdit *Campo(QWidget *pai, const char *nome, bool maiusculas, int maximo)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (maiusculas)
        ui::Maiusculas(e);
    if (maximo > 0)
        e->setMaxLength(maximo);
    return e;
}

QLineEdit *CampoData(QWidget *pai, const char *nome)
{
    auto *e = Campo(pai, nome);
    // The blank character after the semicolon is a space, and a 0 in the mask marks a digit that
    // may be missing. A half-typed date can therefore leave the field, and whoever reads it must
    // check it.
    e->setInputMask(QStringLiteral("00/00/00; "));
    e->setMaximumWidth(110);
    return e;
}

QPushButton *Botao(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    // Inside a dialog an auto-default button would answer Enter pressed in a field; turning it off
    // leaves Enter to the fields' own handlers.
    b->setAutoDefault(false);
    b->setMinimumHeight(34);
    return b;
}

QTableWidget *Grade(QWidget *pai, const char *nome, const QStringList &titulos)
{
    auto *g = new QTableWidget(0, int(titulos.size()), pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(22);
    g->horizontalHeader()->setStretchLastSection(true);
    g->setWordWrap(false);
    return g;
}

void PreencheGrade(QTableWidget *grade, db::DataSet &dados, const QStringList &campos, const QStringList &dinheiro)
{
    // Old rows go first, so the grid can be filled again without mixing two results.
    grade->setRowCount(0);
    int linha = 0;
    for (dados.First(); !dados.Eof(); dados.Next()) {
        grade->insertRow(linha);
        for (int col = 0; col < campos.size(); ++col) {
            const db::Field &f = dados.FieldByName(campos[col]);
            QString texto;
            const QVariant v = f.Value();
            // Null is tested before any formatting, so an empty amount or date shows as a blank
            // cell.
            if (f.IsNull())
                texto.clear();
            else if (dinheiro.contains(campos[col]))
                texto = FormataValor(QStringLiteral("0.00"), 12, f.AsFloat()).trimmed();
            else if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
                texto = regional::dateToStr(f.AsDateTime().date());
            else
                texto = f.AsString();
            auto *item = new QTableWidgetItem(texto);
            if (dinheiro.contains(campos[col]))
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grade->setItem(linha, col, item);
        }
        ++linha;
    }
    if (linha > 0)
        grade->setCurrentCell(0, 0);
}

QString TextoData(const QLineEdit *campo)
{
    QString resto = campo->displayText();
    // An untouched mask leaves spaces once the slashes are gone and gives an empty text. With just
    // the day typed, "01" remains, so the partial date is returned for the caller to refuse.
    resto.remove(QLatin1Char('/'));
    return resto.trimmed().isEmpty() ? QString() : campo->displayText().trimmed();
}

} // namespace pagar
