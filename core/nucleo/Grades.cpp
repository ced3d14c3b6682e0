/*
 * Sizes grid columns, refills picker lists and handles a picker's keys. Column sizing goes in two
 * steps: AjustaGrid first gives each visible column the width of its title and adds up what that
 * takes, then DistribuiLargura shares out the rest by field size. Refilling and key handling both
 * depend on order: the model lets go of the list before the fill, and a key's press is remembered
 * until its release.
 */
#include "core/nucleo/Grades.h"

#include "platform/ui/Campos.h"
#include "core/nucleo/uMensagem.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSetModel.h"

#include <QAbstractItemModel>
#include <QDialog>
#include <QKeyEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>
#include <QWidget>

void AjustaGrid(QTableView *grid)
{
    const QAbstractItemModel *model = grid ? grid->model() : nullptr;
    if (!model)
        return;
    QList<int> tamanhos;
    for (int c = 0; c < model->columnCount(); ++c) {
        const QVariant v = model->headerData(c, Qt::Horizontal, TamanhoCampoRole);
        // No answer weighs 1, while an answer of 0 stays 0: such a column keeps its title's width
        // and gets no share.
        tamanhos << (v.isValid() ? v.toInt() : 1);
    }
    AjustaGrid(grid, tamanhos);
}

void AjustaGrid(QTableView *grid, const QList<int> &tamanhos)
{
    const QAbstractItemModel *model = grid ? grid->model() : nullptr;
    if (!model)
        return;
    const QFontMetrics fm(grid->font());
    int usado = 0;
    int soma = 0;
    int visiveis = 0;
    for (int c = 0; c < model->columnCount(); ++c) {
        if (grid->isColumnHidden(c))
            continue;
        const QString titulo = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        const int largura = fm.horizontalAdvance(titulo + u'A');
        grid->setColumnWidth(c, largura);
        usado += grid->columnWidth(c); // the header may hold a column at its minimum
        // Hidden columns stay out of the sum, or the visible ones would leave their share unused.
        soma += tamanhos.value(c, 1);
        ++visiveis;
    }
    // One pixel per visible column for the grid lines.
    if (grid->showGrid())
        usado += visiveis;
    // The viewport already leaves out the row header, so it needs no allowance.
    DistribuiLargura(grid, grid->viewport()->width() - usado, soma, tamanhos);
}

// With livre 300, soma 60 and sizes 40, 20 and 0, the columns grow by 200, 100 and 0. A negative
// livre, when the titles alone overflow the grid, shrinks them in the same proportion, down to
// zero at the least.
void DistribuiLargura(QTableView *grid, int livre, int soma, const QList<int> &tamanhos)
{
    const QAbstractItemModel *model = grid ? grid->model() : nullptr;
    if (!model)
        return;
    QList<int> colunas;
    for (int c = 0; c < model->columnCount(); ++c)
        if (!grid->isColumnHidden(c))
            colunas << c;
    if (colunas.isEmpty())
        return;
    if (soma != 0) {
        for (int c : colunas) {
            // Multiplied in 64 bits so that a large field size can't overflow; the division drops
            // fractions, so a few pixels may remain free.
            const int extra = int(qint64(livre) * tamanhos.value(c, 1) / soma);
            grid->setColumnWidth(c, qMax(0, grid->columnWidth(c) + extra));
        }
    } else {
        // With no sizes to go by, dividing by soma is impossible: the columns share the viewport
        // equally, less the width of six letters, and the title widths are replaced.
        const int largura = (grid->viewport()->width() - QFontMetrics(grid->font()).horizontalAdvance(QStringLiteral("AAAAAA")))
                            / int(colunas.size());
        for (int c : colunas)
            grid->setColumnWidth(c, qMax(0, largura));
    }
}

void CentralizaPainel(QWidget *form, QWidget *painel)
{
    if (!form || !painel)
        return;
    // A form 800 wide and a panel 300 wide put it at 400 - 150 = 250; its height on the form is
    // kept.
    painel->move(form->width() / 2 - painel->width() / 2, painel->y());
    painel->update();
    form->update();
}


bool RecarregaLista(QTableView *grade, db::DataSetModel *modelo, db::DataSet &lista,
                    const std::function<bool(QString *)> &enche, bool *avisado, bool *sincronizando)
{
    modelo->setDataSet(nullptr);
    QString erro;
    const bool ok = enche(&erro);
    // Attached again even after a failed fill, so the grid shows whatever the list now holds.
    modelo->setDataSet(&lista);
    if (ok) {
        *avisado = false;
    } else if (!*avisado) {
        *avisado = true;
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("ALERTA"));
    }
    if (!lista.IsEmpty()) {
        // The list moves before the grid, so both stand on the same row. An empty list leaves the
        // selection and the flag untouched.
        lista.First();
        *sincronizando = true;
        grade->setCurrentIndex(modelo->index(0, 0));
        *sincronizando = false;
    }
    return ok;
}

bool TeclasDoSeletor::Trata(QObject *objeto, QEvent *event, QWidget *texto, QTableView *lista,
                            const std::function<bool(int)> &escolheTecla, const std::function<void()> &escolhe,
                            QDialog *seletor)
{
    const bool desce = event->type() == QEvent::KeyPress;
    if (!desce && event->type() != QEvent::KeyRelease)
        return false;
    const int k = static_cast<QKeyEvent *>(event)->key();
    const bool enter = ui::TeclaEnter(static_cast<QKeyEvent *>(event));
    // The focus moves on the press, so the release of this same Enter arrives at the list; m_tecla
    // doesn't hold it, and nothing is chosen.
    if (objeto == texto && desce && enter) {
        lista->setFocus();
        return true;
    }
    if (objeto != lista || !escolheTecla(k))
        return false;
    // The press chooses the row before the list has moved, the release the row it moved to: Down
    // on row 3 chooses 3, then 4. Returning false lets the list make that move itself.
    if (desce) {
        m_tecla = k;
        escolhe();
        if (enter) {
            seletor->accept();
            return true;
        }
    } else if (m_tecla == k) {
        m_tecla = 0;
        escolhe();
    }
    return false;
}
