/*
 * Lets the user edit the titles of the three price tables and stores them together. Each time the
 * program shows the dialog, showEvent centres it and calls FormShow, which reads the company
 * record and fills the three boxes from its chave. BitBtn1Click hands the three texts to
 * GravaTitulosTabelas and closes with accept only when they were stored.
 */
#include "products/cadastro/UnitTitTab.h"

#include "core/nucleo/Empresa.h"
#include "core/nucleo/uMensagem.h"
#include "platform/ui/Campos.h"
#include "platform/ui/EnterAsTab.h"
#include "ui_UnitTitTab.h"

#include <QShowEvent>
#include <QStyle>

TFormTitTab::TFormTitTab(db::Connection &con, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormTitTab), m_con(con)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(360, 262);
    emolduraCaixa(ui->Moldura, Qt::black, 3);
    pintaCabecalho(ui->Panel1, QColor(43, 87, 154));
    ui->Image1->setPixmap(figuraCabecalho(354, 41));
    QFont titulo(QStringLiteral("Arial"));
    titulo.setPixelSize(19);
    titulo.setBold(true);
    ui->Label4->setFont(titulo);
    ui->Label4->setStyleSheet(QStringLiteral("color: navy; background: transparent;"));
    for (QLineEdit *e : {ui->Edit1, ui->Edit2, ui->Edit3})
        ui::Maiusculas(e);
    ui->BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    ui::EnterAsTab::install(this);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormTitTab::BitBtn1Click);
}

TFormTitTab::~TFormTitTab()
{
    delete ui;
}

void TFormTitTab::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, such as a restore after minimising. Running
    // FormShow then would overwrite titles typed but not yet stored.
    if (event->spontaneous())
        return;
    centralizaCaixa(this);
    FormShow();
}

void TFormTitTab::FormShow()
{
    DadosEmpresa empresa;
    QString erro;
    if (!LeEmpresa(m_con, &empresa, &erro))
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("ALERTA"));
    QLineEdit *campos[] = {ui->Edit1, ui->Edit2, ui->Edit3};
    // Index 0 to 2 is the table's position, in the same order in which BitBtn1Click passes the
    // boxes back. Changing one order without the other would swap titles.
    for (int i = 0; i < 3; ++i)
        campos[i]->setText(TituloTabelaOuPadrao(empresa.chave, i).toUpper());
    ui->Edit1->setFocus();
}

void TFormTitTab::BitBtn1Click()
{
    QString erro;
    if (!GravaTitulosTabelas(m_con, {ui->Edit1->text(), ui->Edit2->text(), ui->Edit3->text()}, &erro)) {
        // Nothing was stored: the titles stay typed for another try.
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("ALERTA"));
        return;
    }
    accept();
}
