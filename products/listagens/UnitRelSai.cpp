/*
 * Sets up the shared movement screen for stock issues and previews the report built from its
 * filter, or hands back the error text.
 */
#include "products/listagens/UnitRelSai.h"

#include "platform/regional/Regional.h"
#include "products/listagens/UnitSaiQui.h"
#include "ui_TelaMovimento.h"

TFormRelSai::TFormRelSai(db::Connection &con, QWidget *parent) : TelaMovimento(con, parent)
{
    setWindowTitle(QStringLiteral("Relatorio de Saida"));
    ui->Label1->setText(QStringLiteral("Relatório Saida"));
    const QDate hoje = regional::Clock::today();
    // Both ends start at today, so the untouched screen covers a single day.
    ui->DateTimePicker1->setDate(hoje);
    ui->DateTimePicker2->setDate(hoje);
}

bool TFormRelSai::Visualiza(const FiltroMovimento &filtro, QString *mensagem)
{
    TFormSaiQui form(m_con, filtro);
    if (!form.Erro().isEmpty()) {
        *mensagem = form.Erro();
        return false;
    }
    form.QuickRep1.visualiza(this);
    return true;
}
