#include "customers/relatorios/UnitFichaCliente.h"

#include "core/nucleo/Login.h"
#include "core/nucleo/MolduraTela.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/Telas.h"
#include "core/nucleo/uMensagem.h"
#include "customers/relatorios/RelatoriosQui.h"
#include "ui_UnitFichaCliente.h"

#include <QFocusEvent>
#include <QKeyEvent>

TFormFichaCliente::TFormFichaCliente(QWidget *parent) : QDialog(parent), ui(new Ui::TFormFichaCliente)
{
    ui->setupUi(this);
    MolduraTela(this, ui->Moldura, ui->Panel1, ui->Label1);
    for (QWidget *w : {static_cast<QWidget *>(ui->Edit1), static_cast<QWidget *>(ui->MaskEdit1),
                       static_cast<QWidget *>(ui->MaskEdit2)})
        w->installEventFilter(this);
    ui->SpeedButton1->setEnabled(TelaExiste(QStringLiteral("TFormBusca")));
    connect(ui->SpeedButton1, &QToolButton::clicked, this, &TFormFichaCliente::SpeedButton1Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormFichaCliente::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    ui->Label4->clear();
}

TFormFichaCliente::~TFormFichaCliente()
{
    delete ui;
}

bool TFormFichaCliente::eventFilter(QObject *objeto, QEvent *event)
{
    if (objeto == ui->Edit1 && event->type() == QEvent::FocusIn) {
        ui->Label4->setText(QStringLiteral("Nome do Cliente"));
    } else if (objeto == ui->Edit1 && event->type() == QEvent::FocusOut && isVisible()) {
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(event)->reason();
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
            Edit1Exit();
    } else if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (objeto == ui->Edit1)
                ui->MaskEdit1->setFocus();
            else if (objeto == ui->MaskEdit1)
                ui->MaskEdit2->setFocus();
            else
                BitBtn1Click();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, event);
}

void TFormFichaCliente::Edit1Exit()
{
    int codigo = 0;
    QString nome;
    // A code that names nobody, or is no number, leaves the name blank.
    if (CodigoDigitado(ui->Edit1->text(), &codigo))
        NomeDoCliente(Logon->Conecta, codigo, &nome, nullptr);
    ui->Label4->setText(nome);
}

void TFormFichaCliente::SpeedButton1Click()
{
    const QString escolhido = EscolheCodigo(QStringLiteral("TFormBusca"));
    int codigo = 0;
    if (!escolhido.isEmpty() && CodigoDigitado(escolhido, &codigo)) {
        QString nome;
        NomeDoCliente(Logon->Conecta, codigo, &nome, nullptr);
        ui->Edit1->setText(QString::number(codigo));
        ui->Label4->setText(nome);
        ui->MaskEdit1->setFocus();
        return;
    }
    ui->Edit1->setFocus();
}

void TFormFichaCliente::BitBtn1Click()
{
    int codigo = 0;
    QDate inicio, fim;
    if (!ConfereExtrato(ui->Edit1->text(), ui->MaskEdit1->text(), ui->MaskEdit2->text(), &codigo, &inicio, &fim)) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), kMensagemExtrato, QStringLiteral("1"), QString());
        ui->Edit1->setFocus();
        return;
    }
    ui->BitBtn1->setEnabled(false);
    QString nome;
    NomeDoCliente(Logon->Conecta, codigo, &nome, nullptr);
    ui->Label4->setText(nome);
    TFormFichaClienteQui form(codigo, inicio, fim, nome);
    if (form.Erro().isEmpty())
        form.QuickRep1.visualiza(this);
    else
        MostraMensagem(QStringLiteral("ATENÇÃO"), form.Erro(), QStringLiteral("1"), QStringLiteral("ALERTA"));
    ui->BitBtn1->setEnabled(true);
}
