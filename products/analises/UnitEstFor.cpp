/*
 * Previews the stock balance of a period for one supplier or for all. The constructor fills the
 * supplier list and keeps the wait notice and progress bar hidden; BitBtn1Click shows them around
 * the read, then loads TabBalancete and previews TFormBalFor over it. The screen closes after a
 * completed run and stays open after a failed read.
 */
#include "products/analises/UnitEstFor.h"

#include "platform/ui/EnterAsTab.h"
#include "products/analises/AnalisesVendas.h"
#include "products/analises/UnitBalFor.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

TFormEstFor::TFormEstFor(db::Connection &con, QWidget *parent)
    : TelaAnalise(con, QStringLiteral("Estoque por Fornecedor"), QStringLiteral("Relatório Estoque Fornecedor"),
                  parent)
{
    periodo(&DateTimePicker1, &DateTimePicker2);
    ComboBox1 = lista(QStringLiteral("ComboBox1"));
    linha(QStringLiteral("Fornecedores"), ComboBox1);
    Panel2 = texto(QStringLiteral("Panel2"), QStringLiteral("A G U A R D E . . ."));
    Panel2->setAlignment(Qt::AlignCenter);
    m_form->addRow(Panel2);
    ProgressBar1 = progresso(QStringLiteral("ProgressBar1"));
    Panel2->setVisible(false);
    ProgressBar1->setVisible(false);
    BitBtn1 = botao(QStringLiteral("BitBtn1"), QStringLiteral("Gerar e Imprimir"));
    BitBtn1->setToolTip(kDicaImprimir);
    BitBtn2 = botao(QStringLiteral("BitBtn2"), QStringLiteral("Retornar"));

    QStringList itens;
    QString erro;
    ItensFornecedores(m_con, &itens, &erro);
    ComboBox1->addItems(itens);
    ComboBox1->setCurrentIndex(0);

    connect(BitBtn1, &QPushButton::clicked, this, &TFormEstFor::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    ui::EnterAsTab::install(this);
}

void TFormEstFor::BitBtn1Click()
{
    Panel2->setVisible(true);
    ProgressBar1->setVisible(true);
    // Off for the length of the read and back on before the outcome is looked at, so both outcomes
    // find it enabled.
    BitBtn1->setEnabled(false);
    const int fornecedor = ComboBox1->currentText().left(5).trimmed().toInt();
    QVector<EstoqueFornecedor> linhas;
    QString erro;
    const bool ok =
        EstoquePorFornecedor(m_con, DateTimePicker1->date(), DateTimePicker2->date(), fornecedor, &linhas, &erro);
    // A failure leaves the screen as it was, ready for another try.
    Panel2->setVisible(false);
    ProgressBar1->setVisible(false);
    BitBtn1->setEnabled(true);
    if (!ok) {
        avisa(erro);
        return;
    }
    EncheEstoqueFornecedor(TabBalancete, linhas);
    TFormBalFor form(m_con, &TabBalancete);
    form.QuickRep1.visualiza(this);
    accept();
}
