#include "core/nucleo/UnitBiblioteca.h"
#include "core/admin/UnitEmpresa.h"

#include "core/nucleo/UnSenha.h"
#include "core/nucleo/uMensagem.h"
#include "platform/db/Comando.h"
#include "platform/db/FieldLink.h"
#include "platform/ui/Campos.h"
#include "platform/ui/EnterAsTab.h"
#include "ui_UnitEmpresa.h"

#include <QStyle>

TFormEmpresa::TFormEmpresa(db::Connection &con, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormEmpresa), m_con(con), m_empresa(&con)
{
    ui->setupUi(this);
    setFixedSize(size());
    for (QLineEdit *e : {ui->DBEdit1, ui->DBEdit2, ui->DBEdit3, ui->DBEdit4, ui->Edit1, ui->Edit2, ui->Edit3})
        ui::Maiusculas(e);
    ui::EnterAsTab::install(this);
    ui->BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormEmpresa::BitBtn1Click);
    FormCreate();
}

TFormEmpresa::~TFormEmpresa()
{
    delete ui;
}

void TFormEmpresa::FormCreate()
{
    db::Query &q = m_empresa;
    q.Close();
    q.SQL().Clear();
    q.SQL().Add(QStringLiteral("select first 1 * from empresa"));
    if (!q.Open()) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), q.LastError(), QStringLiteral("1"), QStringLiteral("1"));
        return;
    }
    db::FieldLink::bind(ui->DBEdit1, &q, QStringLiteral("EMPRESA"));
    db::FieldLink::bind(ui->DBEdit2, &q, QStringLiteral("ENDERECO"));
    db::FieldLink::bind(ui->DBEdit3, &q, QStringLiteral("CIDADE"));
    db::FieldLink::bind(ui->DBEdit4, &q, QStringLiteral("ESTADO"));
    ui->Edit3->setText(q.FieldByName(QStringLiteral("TELEFONE")).AsString());
    ui->Edit1->setText(q.FieldByName(QStringLiteral("CNPJ")).AsString());
    ui->Edit2->setText(q.FieldByName(QStringLiteral("IESTADUAL")).AsString());
}

void TFormEmpresa::BitBtn1Click()
{
    // Every receipt and report header starts with the shop's name.
    if (ui->DBEdit1->text().trimmed().isEmpty()) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Informe o nome da empresa."), QStringLiteral("1"),
                       QString());
        ui->DBEdit1->setFocus();
        return;
    }
    // EMPRESA holds one row, so the update needs no condition.
    db::Query u(&m_con);
    u.SQL().Add(QStringLiteral("Update Empresa set empresa = ?, endereco = ?, cidade = ?, estado = ?, cnpj = ?, "
                               "TELEFONE = ?, iestadual = ?"));
    u.SQL().Valores({db::Texto(ui->DBEdit1->text()), db::Texto(ui->DBEdit2->text()), db::Texto(ui->DBEdit3->text()),
                     db::Texto(ui->DBEdit4->text()), db::Texto(ui->Edit1->text()), db::Texto(ui->Edit3->text()),
                     db::Texto(ui->Edit2->text())});
    if (!u.ExecSQL()) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), u.LastError(), QStringLiteral("1"), QStringLiteral("1"));
        return;
    }
    // Receipts and reports printed from now on carry the new header.
    if (!CarregaCabecalhoEmpresa(m_con))
        return;
    accept();
}

void TFormEmpresa::FormClose()
{
    m_empresa.Close();
}

void TFormEmpresa::done(int r)
{
    FormClose();
    QDialog::done(r);
}
