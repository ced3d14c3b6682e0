/*
 * Runs the quantity grid with removal of sizes and colours allowed, and keeps the typed cells
 * after closing. GradeEntrada does the work: it loads on show through FormShow and stores in done.
 */
#include "products/grade/UnitGradeMovCad.h"

#include "core/nucleo/uMensagem.h"
#include "products/grade/GradeEntrada.h"
#include "products/grade/GradeProduto.h"
#include "ui_GradeEntrada.h"
#include "ui_UnitGradeMovCad.h"

#include <QShowEvent>

TFormGradeMovCad::TFormGradeMovCad(db::Connection &con, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormGradeMovCad)
{
    ui->setupUi(this);
    // Needed before FormShow, as the grid's connection starts out null.
    ui->Grade->setConexao(con);
    // A window with its title bar, dressed as the others.
    setFixedSize(size());
    VesteCaixa(ui->Moldura, ui->Panel1, ui->Label14);
    ui->Grade->setPodeRemover(true);
    connect(ui->Grade, &GradeEntrada::sair, this, &QDialog::accept);
}

TFormGradeMovCad::~TFormGradeMovCad()
{
    delete ui;
}

GradeEntrada *TFormGradeMovCad::Grade()
{
    return ui->Grade;
}

void TFormGradeMovCad::setCodigo(const QString &codigo)
{
    ui->Grade->ui->Label1->setText(codigo);
}

void TFormGradeMovCad::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only a show made by the program loads; a restored window keeps what was typed.
    if (event->spontaneous())
        return;
    centralizaCaixa(this);
    FormShow();
}

void TFormGradeMovCad::FormShow()
{
    m_gravado = false;
    ui->Grade->Carrega();
    ui->Grade->ui->StringGrid1->setFocus();
}

void TFormGradeMovCad::done(int r)
{
    // Stores and collects once per load, whichever way the dialog closes.
    if (!m_gravado) {
        m_gravado = true;
        m_quantidades = ui->Grade->Grava();
    }
    QDialog::done(r);
}
