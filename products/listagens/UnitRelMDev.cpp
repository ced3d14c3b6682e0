#include "products/listagens/UnitRelMDev.h"

#include "platform/regional/Regional.h"
#include "products/listagens/UnitDevQui.h"
#include "ui_TelaMovimento.h"

TFormRelMDev::TFormRelMDev(db::Connection &con, QWidget *parent) : TelaMovimento(con, parent)
{
    setWindowTitle(QStringLiteral(".: Relatório de mercadorias devolvidas :."));
    ui->Label1->setText(QStringLiteral("Mercadorias Devolvidas"));
    ui->Label4->hide();
    ui->Edit1->hide();
    // The product code takes the invoice's place.
    ui->Label5->move(ui->Label4->pos());
    ui->Edit2->move(ui->Edit1->pos());
    const QDate hoje = regional::Clock::today();
    ui->DateTimePicker1->setDate(hoje.addDays(-30));
    ui->DateTimePicker2->setDate(hoje);
}

bool TFormRelMDev::Visualiza(const FiltroMovimento &filtro, QString *mensagem)
{
    TFormDevQui form(m_con, filtro);
    if (!form.Erro().isEmpty()) {
        // The database's own text goes to the log; the screen says what it always said.
        qWarning("%s", qPrintable(form.Erro()));
        *mensagem = kMsgErroRelatorioDatas;
        return false;
    }
    form.QuickRep1.visualiza(this);
    return true;
}
