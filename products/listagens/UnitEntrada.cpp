/*
 * Sets up the shared movement screen for stock entries and previews the report built from its
 * filter. The form lives on the stack, so the preview must end before Visualiza returns.
 */
#include "products/listagens/UnitEntrada.h"

#include "platform/regional/Regional.h"
#include "products/listagens/UnitEntQui.h"
#include "ui_TelaMovimento.h"

TFormEntrada::TFormEntrada(db::Connection &con, QWidget *parent) : TelaMovimento(con, parent)
{
    setWindowTitle(QStringLiteral("Listagem de Entrada no estoque"));
    ui->Label1->setText(QStringLiteral("Relatório Entrada"));
    ui->Label5->hide();
    ui->Edit2->hide();
    const QDate hoje = regional::Clock::today();
    // Thirty days back from today: on 31 March the period starts on 1 March.
    ui->DateTimePicker1->setDate(hoje.addDays(-30));
    ui->DateTimePicker2->setDate(hoje);
}

bool TFormEntrada::Visualiza(const FiltroMovimento &filtro, QString *mensagem)
{
    TFormEntQui form(m_con, filtro);
    if (!form.Erro().isEmpty()) {
        *mensagem = form.Erro();
        return false;
    }
    form.QuickRep1.visualiza(this);
    return true;
}
