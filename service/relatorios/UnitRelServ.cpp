/*
 * Collects the filter for the service report and previews the result. The status chosen decides
 * whether the period and the rate can be filled in, and HabilitaPeriodo applies that as the focus
 * moves between fields. BitBtn1Click reads the orders through Filtro, loads them into TabRela and
 * runs TFormRelSerQui over that table. TabRela belongs to the dialog, so it outlasts each preview.
 */
#include "service/relatorios/UnitRelServ.h"

#include "core/nucleo/Empresa.h"
#include "platform/db/Query.h"
#include "core/nucleo/MolduraTela.h"
#include "core/nucleo/uMensagem.h"
#include "service/ordens/OrdensServico.h"
#include "service/relatorios/UnitRelSerQui.h"
#include "platform/ui/Campo.h"
#include "ui_UnitRelServ.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

using namespace servico;

namespace {

// The technician list: "0000 - Todos", then every seller in code order.
QStringList ItensTecnicos(db::Connection &c, QString *erro)
{
    // The entry for all technicians goes in before the query, so the box has a choice even when
    // the reading fails.
    QStringList itens{kTecnicoTodos};
    db::Query q(&c);
    // ID settles the order of sellers that share a code.
    if (!q.Abre(QStringLiteral("select CODIGO, NOME from VENDEDOR order by CODIGO, ID"), {}, erro))
        return itens;
    for (q.First(); !q.Eof(); q.Next())
        itens << ItemTecnico(q.FieldByName(QStringLiteral("CODIGO")).AsInteger(),
                             q.FieldByName(QStringLiteral("NOME")).AsString());
    return itens;
}

} // namespace

TFormRelServ::TFormRelServ(db::Connection &con, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormRelServ), m_con(con)
{
    ui->setupUi(this);
    MolduraTela(this, ui->Moldura, ui->Panel1, ui->Label1);
    ui->ComboBox1->addItems(ItensStatusRelatorio());
    ui->ComboBox1->setCurrentIndex(0);
    QString erro;
    // The error is shown only after both boxes are filled, so the dialog still opens in a usable
    // state.
    ui->ComboBox2->addItems(ItensTecnicos(m_con, &erro));
    ui->ComboBox2->setCurrentIndex(0);
    if (!erro.isEmpty())
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("ALERTA"));
    // Closed at the start; HabilitaPeriodo opens them once a status with a period is chosen.
    ui->MaskEdit1->setEnabled(false);
    ui->MaskEdit2->setEnabled(false);
    ui->Edit1->setEnabled(false);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormRelServ::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // The status (its box or its text): the period closes while it is in
    // use and opens again when it is left.
    for (QWidget *status : {static_cast<QWidget *>(ui->ComboBox1), static_cast<QWidget *>(ui->ComboBox1->lineEdit())})
        ui::Campo::de(status)
            .aoFocar([this] { HabilitaPeriodo(false); })
            .aoDeixar([this] { HabilitaPeriodo(true); })
            .enterPara(ui->ComboBox2);
    // Entering the technician refreshes the two dates but not the rate. Enter then goes to the
    // first date if the status has a period, or straight to the print button.
    ui::Campo::de(ui->ComboBox2).aoFocar([this] { HabilitaPeriodo(false); }).aoEnter([this] {
        const bool concluido = PeriodoDoStatus(ui->ComboBox1->currentText());
        (concluido && ui->MaskEdit1->isEnabled() ? static_cast<QWidget *>(ui->MaskEdit1) : ui->BitBtn1)->setFocus();
    });
    ui::Campo::de(ui->MaskEdit1).enterPara(ui->MaskEdit2);
    // A disabled field cannot take the focus, so Enter skips the rate when it is closed.
    ui::Campo::de(ui->MaskEdit2).aoEnter([this] {
        (ui->Edit1->isEnabled() ? static_cast<QWidget *>(ui->Edit1) : ui->BitBtn1)->setFocus();
    });
    ui::Campo::de(ui->Edit1).enterPara(ui->BitBtn1);
}

TFormRelServ::~TFormRelServ()
{
    delete ui;
}

FiltroRelatorioServicos TFormRelServ::Filtro() const
{
    FiltroRelatorioServicos f;
    f.status = ui->ComboBox1->currentText();
    f.tecnico = ui->ComboBox2->currentText();
    f.de = ui->MaskEdit1->text();
    f.ate = ui->MaskEdit2->text();
    return f;
}

void TFormRelServ::HabilitaPeriodo(bool taxa)
{
    // The dates follow the status on every call; with `taxa` false the rate field keeps its
    // present state, open or closed.
    const bool concluido = PeriodoDoStatus(ui->ComboBox1->currentText());
    ui->MaskEdit1->setEnabled(concluido);
    ui->MaskEdit2->setEnabled(concluido);
    if (taxa)
        ui->Edit1->setEnabled(concluido);
}

void TFormRelServ::BitBtn1Click()
{
    // The rate is written back as TaxaComissao gives it, so the screen and the report show the
    // same value.
    ui->Edit1->setText(TaxaComissao(ui->Edit1->text()));
    QVector<LinhaRelatorioServicos> linhas;
    QString erro;
    // On failure the fields stay open, so the user can correct them and try again.
    if (!PreparaRelatorioServicos(m_con, Filtro(), &linhas, &erro)) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("ALERTA"));
        return;
    }
    EncheTabRela(TabRela, linhas);
    // Only the button is opened again after the preview. The dates and the rate wait for
    // HabilitaPeriodo, which runs when the focus returns to the status or the technician.
    ui->MaskEdit1->setEnabled(false);
    ui->MaskEdit2->setEnabled(false);
    ui->Edit1->setEnabled(false);
    ui->BitBtn1->setEnabled(false);
    DadosEmpresa empresa;
    LeEmpresa(m_con, &empresa);
    {
        // The inner block destroys the report before the button opens again, so two reports never
        // share TabRela.
        TFormRelSerQui form(&TabRela);
        form.Legendas(ui->ComboBox1->currentText(), ui->Edit1->text().trimmed(), empresa);
        form.QuickRep1.visualiza(this);
    }
    ui->BitBtn1->setEnabled(true);
}

