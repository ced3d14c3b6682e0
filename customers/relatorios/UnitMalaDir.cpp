/*
 * Prints address labels: the dialog holds the label offsets and a choice of customers, with Edit4
 * giving the month or code when the choice needs one. Confirming saves the offsets, reads the
 * labels with progress, fills the report form and previews it, in that order. An error at one of
 * these steps is shown and the dialog stays open.
 */
#include "customers/relatorios/UnitMalaDir.h"

#include "core/nucleo/MolduraTela.h"
#include "core/nucleo/uMensagem.h"
#include "customers/relatorios/RelatoriosQui.h"
#include "platform/ui/Campo.h"
#include "ui_UnitMalaDir.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace {
void mostraOffsets(Ui::TFormMalaDir *ui, const OffsetsEtiqueta &o)
{
    ui->Edit1->setText(QString::number(o.vertical));
    ui->Edit2->setText(QString::number(o.topo));
    ui->Edit3->setText(QString::number(o.horizontal));
}
} // namespace

TFormMalaDir::TFormMalaDir(db::Connection &con, QWidget *parent) : QDialog(parent), ui(new Ui::TFormMalaDir), m_con(con)
{
    ui->setupUi(this);
    MolduraTela(this, ui->Moldura, ui->Panel1, ui->Label1);
    mostraOffsets(ui, LeOffsetsEtiqueta());
    ui->Label6->hide();
    ui->Edit4->hide();
    ui::Campo::de(ui->ComboBox1)
        .aoFocar([this] {
            // Coming back to the choice hides the value field until the new choice is known to
            // need it.
            ui->Label6->hide();
            ui->Edit4->hide();
        })
        .aoSair([this] {
            if (isVisible())
                ComboBox1Exit();
        })
        .aoEnter([this] {
            // Moving the focus to Edit4 or BitBtn1 makes the combo lose it, so ComboBox1Exit then
            // runs and sets the caption and the starting value.
            if (FiltroDaEscolha(ui->ComboBox1->currentText()) != FiltroEtiqueta::Todos) {
                ui->Label6->show();
                ui->Edit4->show();
                ui->Edit4->setFocus();
            } else {
                ui->BitBtn1->setFocus();
            }
        });
    ui::Campo::de(ui->Edit4).enterPara(ui->BitBtn1);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormMalaDir::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TFormMalaDir::BitBtn3Click);
}

TFormMalaDir::~TFormMalaDir()
{
    delete ui;
}

void TFormMalaDir::ComboBox1Exit()
{
    switch (FiltroDaEscolha(ui->ComboBox1->currentText())) {
    case FiltroEtiqueta::Aniversario:
        ui->Label6->setText(QStringLiteral("Aniversariante do mes "));
        ui->Edit4->setText(QStringLiteral("01"));
        break;
    case FiltroEtiqueta::Codigo:
        ui->Label6->setText(QStringLiteral("Codigo do Cliente "));
        ui->Edit4->setText(QStringLiteral("0"));
        break;
    // No value to ask for: Label6 and Edit4 stay as they are, hidden since the combo got the
    // focus.
    case FiltroEtiqueta::Todos:
        return;
    }
    ui->Label6->show();
    ui->Edit4->show();
    ui->Edit4->setFocus();
}

void TFormMalaDir::BitBtn3Click()
{
    // Changes what the fields show; BitBtn1Click is what saves them.
    mostraOffsets(ui, OffsetsPadrao());
}

void TFormMalaDir::BitBtn1Click()
{
    const int valor = ValorFiltroEtiqueta(ui->Edit4->text());
    ui->Edit4->setText(QString::number(valor));
    QString erro;
    // Saved before TFormMalDirQui is built, because the form takes no offsets as arguments and
    // gets them from etiqueta3.INI.
    if (!GravaOffsetsEtiqueta(ui->Edit1->text(), ui->Edit2->text(), ui->Edit3->text(), &erro)) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("ALERTA"));
        return;
    }
    ui->BitBtn1->setEnabled(false);
    QVector<Etiqueta> etiquetas;
    const bool lidas = LeEtiquetas(
        m_con, FiltroDaEscolha(ui->ComboBox1->currentText()), valor, &etiquetas,
        [this](int registro, int total) {
            const int p = PosicaoProgresso(registro, total);
            // Called as records are read, so the bar is touched when its position moves, not for
            // each record.
            if (p != ui->ProgressBar1->value())
                ui->ProgressBar1->setValue(p);
        },
        &erro);
    TFormMalDirQui form;
    if (lidas && form.Erro().isEmpty()) {
        form.Preenche(etiquetas);
        erro = form.Erro();
    } else if (erro.isEmpty()) {
        erro = form.Erro();
    }
    if (!erro.isEmpty()) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("ALERTA"));
        ui->BitBtn1->setEnabled(true);
        return;
    }
    form.QuickRep1.visualiza(this);
    accept();
}
