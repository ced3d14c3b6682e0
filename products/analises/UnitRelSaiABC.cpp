/*
 * Runs the best-sellers report from a small period dialog. Both print buttons read the sales
 * through MaisVendidos and copy the rows into TabRela, then part ways: one builds a text listing
 * and sends it to the receipt destination, the other hands TabRela to TFormSaiQuiABC for a
 * preview. A failed read shows its message and leaves the dialog open with the button enabled
 * again.
 */
#include "products/analises/UnitRelSaiABC.h"

#include "core/impressao/ConfigCupom.h"
#include "core/impressao/Impressao.h"
#include "core/nucleo/Sessao.h"
#include "platform/regional/Regional.h"
#include "products/analises/AnalisesVendas.h"
#include "products/analises/UnitSaiQuiABC.h"

#include <QDateEdit>
#include <QFont>
#include <QFormLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

TFormRelSaiABC::TFormRelSaiABC(db::Connection &con, QWidget *parent)
    : TelaAnalise(con, QStringLiteral("Produtos mais vendidos"), QStringLiteral("Produtos mais vendidos"), parent)
{
    m_form->addRow(texto(QStringLiteral("Label2"), QStringLiteral("Relatório de Saida (produtos mais vendidos)")));
    periodo(&DateTimePicker1, &DateTimePicker2);
    ProgressBar1 = progresso(QStringLiteral("ProgressBar1"));
    BitBtn1 = botao(QStringLiteral("BitBtn1"), QStringLiteral("&M Imprimir Matricial"));
    BitBtn2 = botao(QStringLiteral("BitBtn2"), QStringLiteral("&J Imprimir J.Tinta"));
    BitBtn3 = botao(QStringLiteral("BitBtn3"), QStringLiteral("&Retorna"));
    connect(BitBtn1, &QPushButton::clicked, this, &TFormRelSaiABC::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormRelSaiABC::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormRelSaiABC::BitBtn1Click()
{
    BitBtn1->setEnabled(false);
    ProgressBar1->setValue(0);
    QVector<MaisVendido> linhas;
    QString erro;
    // The flag is false here and true in BitBtn2Click, so the two outputs need not rest on the
    // same rows.
    if (!MaisVendidos(m_con, DateTimePicker1->date(), DateTimePicker2->date(), false, &linhas, &erro)) {
        avisa(erro);
        BitBtn1->setEnabled(true);
        return;
    }
    ProgressBar1->setValue(100);
    EncheMaisVendidos(TabRela, linhas);
    Listagem = ListagemMaisVendidos(linhas, NomeEmpresa, EnderecoEmpresa, CidadeEmpresa, EstadoEmpresa);
    const ConfigCupom cupom = ConfigCupom::Le();
    QFont fonte(QStringLiteral("Lucida Console"));
    // The point size follows the receipt settings, so the listing prints at the size set for
    // receipts.
    fonte.setPointSize(NumeroDaLinha(cupom.linha(10), 7));
    ImprimeTexto(Listagem, fonte, DestinoTexto::DoCupom());
    BitBtn1->setEnabled(true);
}

void TFormRelSaiABC::BitBtn2Click()
{
    BitBtn2->setEnabled(false);
    ProgressBar1->setValue(0);
    QVector<MaisVendido> linhas;
    QString erro;
    if (!MaisVendidos(m_con, DateTimePicker1->date(), DateTimePicker2->date(), true, &linhas, &erro)) {
        avisa(erro);
        BitBtn2->setEnabled(true);
        return;
    }
    ProgressBar1->setValue(100);
    EncheMaisVendidos(TabRela, linhas);
    // The report works on a pointer to TabRela, so the table is filled before this line and, as a
    // member, outlives the local form.
    TFormSaiQuiABC form(m_con, &TabRela);
    form.setPeriodo(regional::dateToStr(DateTimePicker1->date()) + QStringLiteral(" a ")
                    + regional::dateToStr(DateTimePicker2->date()));
    form.QuickRep1.visualiza(this);
    // The dialog closes on this path, so the button is not enabled again as it is after a failure.
    accept();
}
