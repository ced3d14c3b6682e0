/*
 * Runs the result computation for the chosen period and previews it. BitBtn1Click reads the sale
 * lines through ApuraResultado, loads them into TabRela and hands that table to a TFormApuQui
 * built for this one preview. A failed read is reported and leaves the screen open, while a
 * completed run closes it.
 */
#include "products/analises/UnitApura.h"

#include "platform/regional/Regional.h"
#include "platform/ui/EnterAsTab.h"
#include "products/analises/AnalisesVendas.h"
#include "products/analises/UnitApuQui.h"

#include <QDateEdit>
#include <QProgressBar>
#include <QPushButton>

TFormApura::TFormApura(db::Connection &con, QWidget *parent)
    : TelaAnalise(con, QStringLiteral("Apura Resultado"), QStringLiteral("Apura Resultado"), parent)
{
    periodo(&DateTimePicker1, &DateTimePicker2);
    ProgressBar1 = progresso(QStringLiteral("ProgressBar1"));
    BitBtn1 = botao(QStringLiteral("BitBtn1"), QStringLiteral("&Imprimir"));
    BitBtn2 = botao(QStringLiteral("BitBtn2"), QStringLiteral("&Retornar"));
    connect(BitBtn1, &QPushButton::clicked, this, &TFormApura::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    ui::EnterAsTab::install(this);
}

void TFormApura::BitBtn1Click()
{
    QVector<LinhaApuracao> linhas;
    QString erro;
    if (!ApuraResultado(m_con, DateTimePicker1->date(), DateTimePicker2->date(), &linhas, &erro)) {
        // Said rather than ending with no report and no reason.
        avisa(erro);
        return;
    }
    // Set in one step after the read has succeeded; a failure returns before the bar moves.
    ProgressBar1->setValue(100);
    EncheApuracao(TabRela, linhas);
    // The report is local and ends with this handler, while TabRela is a member and outlives it.
    TFormApuQui form(m_con, &TabRela);
    form.setPeriodo(QStringLiteral("Periodo de ") + regional::dateToStr(DateTimePicker1->date()) + QStringLiteral(" a ")
                    + regional::dateToStr(DateTimePicker2->date()));
    form.QuickRep1.visualiza(this);
    accept();
}
