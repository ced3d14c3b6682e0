#include "products/cadastro/UnitEstIni.h"

#include "core/nucleo/uMensagem.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Campo.h"
#include "platform/ui/EnterAsTab.h"
#include "products/cadastro/CadastroProduto.h"
#include "ui_UnitEstIni.h"

#include <QApplication>
#include <QKeyEvent>
#include <QShowEvent>

TFormEstIni::TFormEstIni(db::Connection &con, const QString &codigo, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormEstIni), m_con(con), m_codigo(codigo.trimmed())
{
    ui->setupUi(this);
    setFixedSize(size());
    // Enter in the quantity goes on to "Confirme", and Enter there closes.
    ui::EnterAsTab::install(this);
    ui::Campo::de(ui->Edit1).valor(quantia::Tipo::Quantidade, ui->Label3->text());
    ui->Label2->setText(m_codigo);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

TFormEstIni::~TFormEstIni()
{
    delete ui;
}

void TFormEstIni::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormEstIni::FormShow()
{
    ui->Label2->setText(m_codigo);
    ui->Edit1->setFocus();
    ui->Edit1->selectAll();
}

void TFormEstIni::done(int r)
{
    if (!m_fechado) {
        // What is no quantity writes nothing: said, and the box stays open
        // with the text as typed until it is put right. Blank is 0.
        QString erro;
        double quantidade = 0;
        if (!ui::Campo::de(ui->Edit1).le(&quantidade, &erro)) {
            MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QString());
            ui->Edit1->setFocus();
            return;
        }
        m_fechado = true;
        m_gravado = CadastroProduto(m_con).GravaEstoqueInicial(m_codigo, quantidade, &erro);
        if (!m_gravado)
            MostraMensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("    valor tem quer ser numerico      \n") + erro,
                           QStringLiteral("1"), QString());
    }
    QDialog::done(r);
}
