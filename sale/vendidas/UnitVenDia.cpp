#include "sale/vendidas/UnitVenDia.h"

#include "core/nucleo/Login.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "core/nucleo/UnitTabela.h"
#include "core/nucleo/MolduraTela.h"
#include "sale/caixa/EscolheCaixa.h"
#include "sale/modelo/SessaoCaixa.h"
#include "sale/vendidas/UnitVenDiaQui.h"
#include "ui_UnitVenDia.h"
#include "core/nucleo/uMensagem.h"

#include <QKeyEvent>

TFormVenDia::TFormVenDia(QWidget *parent) : QDialog(parent), ui(new Ui::TFormVenDia)
{
    ui->setupUi(this);
    MolduraTela(this, ui->Moldura, ui->Panel1, ui->Label1);
    ui->BitBtn1->setToolTip(QStringLiteral("Imprimir Relatorio\nCaso haja problema com a impressão\n"
                                           "talves seja necessario configurar a impressora\n"
                                           "no menu \"Configuração da impressora\""));
    ui->Edit1->installEventFilter(this);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormVenDia::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->SpeedButton1, &QPushButton::clicked, this, &TFormVenDia::SpeedButton1Click);
    // TabFatura is opened on "Imprimir", already filtered: reading every
    // sale of the shop here would show nothing more.
}

TFormVenDia::~TFormVenDia()
{
    delete ui;
}

bool TFormVenDia::FiltraVendas(const QString &caixa, QString *erro)
{
    if (!Tabela) {
        *erro = QStringLiteral("O banco de dados não está conectado.");
        return false;
    }
    db::Table &t = Tabela->TabFatura;
    t.Close();
    // Ordered by session; within it, as the sales were written.
    t.setOrderBy(QStringLiteral("Caixa, ID"));
    t.setFilter(QStringLiteral("Caixa = ") + QuotedStr(caixa));
    if (!t.Open()) {
        *erro = t.LastError();
        return false;
    }
    t.First();
    return true;
}

void TFormVenDia::BitBtn1Click()
{
    QString erro;
    if (!FiltraVendas(ui->Edit1->text(), &erro)) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("1"));
        return;
    }
    auto *form = new TFormVenDiaQui;
    form->QuickRep1.setTexto(QStringLiteral("QRLabel7"), QStringLiteral("Caixa de Numero.:") + ui->Edit1->text());
    form->QuickRep1.visualiza(this);
    delete form;
}

void TFormVenDia::SpeedButton1Click()
{
    ui->Edit1->setText(EscolheCaixa(this));
}

bool TFormVenDia::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->Edit1 && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            ui->BitBtn1->setFocus();
            return true;
        }
        // Digits only; keys that type nothing (arrows, Delete) still edit.
        const QString texto = k->text();
        if (!texto.isEmpty() && !(texto.size() == 1 && texto.at(0) >= u'0' && texto.at(0) <= u'9'))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFormVenDia::done(int r)
{
    if (Tabela) {
        Tabela->TabFatura.setFilter(QString());
        Tabela->TabFatura.setOrderBy(QStringLiteral("CAIXA"));
        Tabela->TabFatura.Close();
    }
    QDialog::done(r);
}
