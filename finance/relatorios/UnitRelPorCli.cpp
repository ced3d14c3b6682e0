/*
 * Asks for a customer code and a starting date, has that customer's statement composed as text
 * lines and previews them. The code field guards the dialog: leaving it with something that is not
 * a number closes the screen. The last listing is kept in m_linhas, which the preview reads.
 */
#include "finance/relatorios/UnitRelPorCli.h"

#include "core/impressao/Impressao.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/Telas.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "core/nucleo/uMensagem.h"
#include "finance/relatorios/ListagensReceber.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Campo.h"
#include "ui_UnitRelPorCli.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QShowEvent>
#include <QTimer>

TFormRelPorCli::TFormRelPorCli(db::Connection &con, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormRelPorCli), m_con(con)
{
    ui->setupUi(this);
    // The start is 365 days back, not a calendar year: on 10 March 2024 it gives 11 March 2023,
    // because 29 February lies between.
    ui->MaskEdit1->setText(regional::dateToStr(regional::Clock::today().addDays(-365)));
    ui::Campo::de(ui->Edit1)
        .aoSair([this] {
            // Focus can also leave the field while the dialog is hidden or closing; the check must
            // not run then.
            if (isVisible())
                Edit1Exit();
        })
        .enterPara(ui->MaskEdit1);
    ui::Campo::de(ui->MaskEdit1).enterPara(ui->BitBtn1);
    ui->SpeedButton1->setEnabled(TelaExiste(QStringLiteral("TFormBusca")));
    connect(ui->SpeedButton1, &QToolButton::clicked, this, &TFormRelPorCli::SpeedButton1Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormRelPorCli::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TFormRelPorCli::BitBtn2Click);
}

TFormRelPorCli::~TFormRelPorCli()
{
    delete ui;
}

void TFormRelPorCli::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as restoring a minimised window.
    // Focus is left where the user had it in that case.
    if (!event->spontaneous())
        ui->Edit1->setFocus();
}

void TFormRelPorCli::Edit1Exit()
{
    // The close is queued with a zero timer so that the focus change in progress finishes first.
    // Having `this` as context drops the call if the dialog is destroyed before.
    if (EhNumero(ui->Edit1->text().trimmed()) != QLatin1String("S"))
        QTimer::singleShot(0, this, &QDialog::reject);
}

void TFormRelPorCli::SpeedButton1Click()
{
    const QString escolhido = EscolheCodigo(QStringLiteral("TFormBusca"));
    if (!escolhido.isEmpty())
        ui->Edit1->setText(escolhido);
    ui->Edit1->setFocus();
}

void TFormRelPorCli::BitBtn1Click()
{
    const QString codigo = ui->Edit1->text().trimmed();
    // With no code, no query runs and the lines of the last listing are shown again.
    if (!codigo.isEmpty()) {
        bool ok = false;
        // The date is checked before the database is touched, and a bad one leaves the dialog and
        // the last listing unchanged.
        const QDate aPartirDe = regional::toDate(ui->MaskEdit1->text().trimmed(), &ok);
        if (!ok || !aPartirDe.isValid()) {
            MostraMensagem(QStringLiteral("ATENÇÃO"),
                           QStringLiteral("'%1' não é uma data válida").arg(ui->MaskEdit1->text().trimmed()),
                           QStringLiteral("1"), QString());
            return;
        }
        QStringList linhas;
        QString erro;
        if (!ListagemPorCliente(m_con, regional::toIntDef(codigo, 0), aPartirDe, &linhas, &erro)) {
            MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QString());
            return;
        }
        // Reached only on success; a failed query keeps the earlier lines.
        m_linhas = linhas;
    }
    MostraPreview(m_linhas);
}

void TFormRelPorCli::BitBtn2Click()
{
    accept();
}
