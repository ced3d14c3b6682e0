/*
 * Shows a grid product as a table of column titles, row titles and stock per cell, and keeps the
 * cell the operator picks. The constructor wires the table and writes the labels, but titles and
 * stock are loaded when the dialog is shown, using the code then standing in Label1, so setCodigo
 * has to come before the show. Row 0 and column 0 hold the titles, which is why picks and stock
 * entries below 1 are ignored.
 */
#include "sale/entrada/UnitGradeVen.h"

#include "core/nucleo/Produto.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/regional/Regional.h"
#include "platform/regional/ValorDigitado.h"
#include "platform/ui/Campo.h"
#include "ui_UnitGradeVen.h"

#include <QApplication>
#include <QHeaderView>
#include <QShowEvent>

TFormGradeVen::TFormGradeVen(db::Connection &con, const ProdutoComGrade &produto, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormGradeVen), m_con(con), m_produto(produto)
{
    ui->setupUi(this);
    // A string grid without fixed rows or columns: the titles are cells.
    ui->StringGrid1->horizontalHeader()->hide();
    ui->StringGrid1->verticalHeader()->hide();
    connect(ui->StringGrid1, &QTableWidget::cellDoubleClicked, this, &TFormGradeVen::StringGrid1DblClick);
    // From the keyboard: the arrows to a cell, Enter picks it.
    ui::Campo::de(ui->StringGrid1).aoEnter([this] { StringGrid1DblClick(); });
    FormCreate();
}

TFormGradeVen::~TFormGradeVen()
{
    delete ui;
}

void TFormGradeVen::FormCreate()
{
    ui->Label1->setText(m_produto.codigo);
    ui->Label2->setText(m_produto.nome);
}

void TFormGradeVen::setCodigo(const QString &codigo)
{
    ui->Label1->setText(codigo);
}

void TFormGradeVen::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, such as a restore after minimizing; loading
    // again there would clear the table and move the window.
    if (event->spontaneous())
        return;
    // Centred on the main window.
    if (QWidget *principal = parentWidget() ? parentWidget()->window() : nullptr)
        move(principal->geometry().center() - rect().center());
    FormShow();
}

void TFormGradeVen::FormShow()
{
    QTableWidget *g = ui->StringGrid1;
    g->clear();
    const TitulosGrade colunas = LeTitulosGrade(m_produto.gradeCol);
    const TitulosGrade linhas = LeTitulosGrade(m_produto.gradeRow);
    g->setColumnCount(colunas.quantidade);
    g->setRowCount(linhas.quantidade);
    auto poe = [g](int coluna, int linha, const QString &texto) {
        // The last item of a list lies one past the grid's end.
        if (coluna < 0 || linha < 0 || coluna >= g->columnCount() || linha >= g->rowCount())
            return;
        // setItem takes the row first, the reverse of poe's order, and the table owns the item it
        // is given.
        g->setItem(linha, coluna, new QTableWidgetItem(texto));
    };
    // Title 0 goes to column 1; with quantidade 3 the columns are 0 to 2, so a third title is
    // dropped by poe.
    for (int i = 1; i <= colunas.titulos.size(); ++i)
        poe(i, 0, colunas.titulos.at(i - 1));
    for (int i = 1; i <= linhas.titulos.size(); ++i)
        poe(0, i, linhas.titulos.at(i - 1));

    // Stock of each cell that has movements.
    QVector<EstoqueCelula> celulas;
    EstoquePorCelula(m_con, ui->Label1->text(), &celulas);
    for (const EstoqueCelula &e : celulas) {
        // Movements outside any cell are not a cell's.
        if (e.coluna < 1 || e.linha < 1)
            continue;
        poe(e.coluna, e.linha, regional::formatFloat(u"0.###", e.saldo));
    }
    g->resizeColumnsToContents();
}

void TFormGradeVen::StringGrid1DblClick()
{
    QTableWidget *g = ui->StringGrid1;
    const int coluna = g->currentColumn();
    const int linha = g->currentRow();
    if (coluna < 1 || linha < 1)
        return;
    const QTableWidgetItem *celula = g->item(linha, coluna);
    // The stock is read back from the displayed text, so it has at most three decimals; a cell
    // without an item gives 0.
    m_escolha = CelulaGrade{coluna, linha, celula ? quantia::NumeroOu(celula->text(), 0) : 0};
    accept();
}
