#include "sale/vendidas/UnitListSang.h"

#include "core/nucleo/Login.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/ui/EnterAsTab.h"
#include "core/nucleo/MolduraTela.h"
#include "sale/caixa/EscolheCaixa.h"
#include "sale/modelo/SessaoCaixa.h"
#include "sale/vendidas/UnitListSangQui.h"
#include "ui_UnitListSang.h"
#include "core/nucleo/uMensagem.h"

#include <QKeyEvent>

TFormListSang::TFormListSang(QWidget *parent) : QDialog(parent), ui(new Ui::TFormListSang)
{
    ui->setupUi(this);
    MolduraTela(this, ui->Moldura, ui->Panel1, ui->Label1);
    ui::EnterAsTab::install(this);
    ui->Edit1->installEventFilter(this);
    ui->Edit2->installEventFilter(this);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormListSang::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->SpeedButton1, &QPushButton::clicked, this, &TFormListSang::SpeedButton1Click);
    connect(ui->SpeedButton2, &QPushButton::clicked, this, &TFormListSang::SpeedButton2Click);
    if (Logon) {
        Logon->Sangria.Close();
        Logon->Sangria.Open();
    }
}

TFormListSang::~TFormListSang()
{
    delete ui;
}

bool TFormListSang::AbreSangrias(const QString &de, const QString &ate, QString *erro)
{
    if (!Logon) {
        *erro = QStringLiteral("O banco de dados não está conectado.");
        return false;
    }
    db::Query &s = Logon->Sangria;
    s.Close();
    s.SQL().Clear();
    s.SQL().Add(QStringLiteral("Select * from Sangria where caixa between  ") + QuotedStr(de) + QStringLiteral(" and  ") +
                QuotedStr(ate) + QStringLiteral(" order by caixa"));
    if (!s.Open()) {
        *erro = s.LastError();
        return false;
    }
    return true;
}

void TFormListSang::BitBtn1Click()
{
    QString erro;
    if (!AbreSangrias(ui->Edit1->text(), ui->Edit2->text(), &erro)) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("1"));
        return;
    }
    auto *form = new TFormListSangQui;
    form->QuickRep1.setTexto(QStringLiteral("QRLabel5"),
                             QStringLiteral("Caixas de numeros ") + ui->Edit1->text() + QStringLiteral(" a ") + ui->Edit2->text());
    form->QuickRep1.visualiza(this);
    delete form;
}

void TFormListSang::SpeedButton1Click()
{
    ui->Edit1->setText(EscolheCaixa(this));
}

void TFormListSang::SpeedButton2Click()
{
    ui->Edit2->setText(EscolheCaixa(this));
}

bool TFormListSang::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (watched == ui->Edit1) {
                ui->Edit2->setFocus();
                return true;
            }
            if (watched == ui->Edit2) {
                ui->BitBtn1->setFocus();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormListSang::done(int r)
{
    if (Logon)
        Logon->Sangria.Close();
    QDialog::done(r);
}
