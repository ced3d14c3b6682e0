/*
 * Lets a quantity be typed per size and colour of one product and keeps the typed cells for the
 * caller. The embedded GradeEntrada loads, edits and stores the grid; this window hands it the
 * connection and code, then collects its result in done.
 */
#include "products/grade/UnitGradeMov.h"

#include "platform/ui/Modal.h"
#include "core/nucleo/MolduraTela.h"
#include "core/nucleo/uMensagem.h"
#include "products/grade/GradeEntrada.h"
#include "products/grade/GradeProduto.h"
#include "ui_GradeEntrada.h"
#include "ui_UnitGradeMov.h"

#include <QShowEvent>

TFormGradeMov::TFormGradeMov(db::Connection &con, QWidget *parent) : QDialog(parent), ui(new Ui::TFormGradeMov)
{
    ui->setupUi(this);
    ui->Grade->setConexao(con);
    MolduraTela(this, ui->Moldura, ui->Panel1, ui->Label14);
    connect(ui->Grade, &GradeEntrada::sair, this, &QDialog::accept);
}

TFormGradeMov::~TFormGradeMov()
{
    delete ui;
}

GradeEntrada *TFormGradeMov::Grade()
{
    return ui->Grade;
}

void TFormGradeMov::setCodigo(const QString &codigo)
{
    ui->Grade->ui->Label1->setText(codigo);
}

void TFormGradeMov::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Restoring a minimised window must not reload the grid, or the quantities typed so far would
    // be lost.
    if (event->spontaneous())
        return;
    centralizaCaixa(this);
    FormShow();
}

void TFormGradeMov::FormShow()
{
    // The cells typed now are the only ones the caller will read.
    m_quantidades.clear();
    m_gravado = false;
    ui->Grade->Carrega();
    ui->Grade->ui->StringGrid1->setFocus();
}

void TFormGradeMov::done(int r)
{
    // A repeated done() keeps the cells already collected and does not store the titles twice.
    if (!m_gravado) {
        m_gravado = true;
        m_quantidades = ui->Grade->Grava();
    }
    QDialog::done(r);
}

QVector<CelulasGrade::Quantidade> QuantidadesNaGrade(db::Connection &con, const QString &codigo, QWidget *parent)
{
    TFormGradeMov grade(con, parent);
    grade.setCodigo(codigo);
    ui::showModal(&grade);
    // Copied out before the local dialog, which holds the list, is destroyed.
    return grade.Quantidades();
}
