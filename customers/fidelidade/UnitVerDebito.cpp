/*
 * Looks up a customer by typed code and shows the name and the balance owed, staying open so that
 * one code can be tried after another. Each click on BitBtn1 runs one read through
 * LeDebitoCliente, and nothing is kept between clicks except what the labels show.
 */
#include "customers/fidelidade/UnitVerDebito.h"

#include "core/nucleo/MolduraTela.h"
#include "core/nucleo/uMensagem.h"
#include "customers/fidelidade/Fidelidade.h"
#include "ui_UnitVerDebito.h"

TFormVerDebito::TFormVerDebito(db::Connection &con, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormVerDebito), m_con(con)
{
    ui->setupUi(this);
    MolduraTela(this, ui->Moldura, ui->Panel1, ui->Label1);
    // Enter only moves the focus to the button; the lookup runs on its click.
    connect(ui->Edit1, &QLineEdit::returnPressed, ui->BitBtn1, [this] { ui->BitBtn1->setFocus(); });
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormVerDebito::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    ui->Edit1->setFocus();
}

TFormVerDebito::~TFormVerDebito()
{
    delete ui;
}

void TFormVerDebito::BitBtn1Click()
{
    const int codigo = CodigoClienteDigitado(ui->Edit1->text());
    // Writes back the number actually searched for, so the field and the result agree.
    ui->Edit1->setText(QString::number(codigo));
    QString nome, erro;
    double saldo = 0;
    if (!LeDebitoCliente(m_con, codigo, &nome, &saldo, &erro)) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("1"));
        return;
    }
    ui->Label3->setText(nome);
    ui->Label4->setText(TextoSaldoDebito(saldo));
}
