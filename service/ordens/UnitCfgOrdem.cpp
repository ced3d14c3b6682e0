#include "service/ordens/UnitCfgOrdem.h"

#include "platform/ui/Campo.h"
#include "core/nucleo/uMensagem.h"
#include "service/ordens/OrdensServico.h"
#include "service/ordens/TelaServico.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

TFormCfgOrdem::TFormCfgOrdem(QWidget *parent) : QDialog(parent)
{
    const servico::Moldura m =
        servico::MontaMoldura(this, QStringLiteral(".: Configurar Ordem de Serviço :."), QStringLiteral("Configura Ord Serviços"));
    auto *cabeca = new QLabel(QStringLiteral("Configure os tipos de Dados da Ordem de Serviço"), this);
    cabeca->setObjectName(QStringLiteral("Label2"));
    m.corpo->addWidget(cabeca);
    auto *form = new QFormLayout;
    const QStringList legendas = servico::LeLegendasEquipamento();
    for (int i = 0; i < 5; ++i) {
        Edit[i] = new QLineEdit(legendas.value(i), this);
        Edit[i]->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        ui::Campo::de(Edit[i]).aoEnter([this, i] {
            (i < 4 ? static_cast<QWidget *>(Edit[i + 1]) : BitBtn1)->setFocus(Qt::TabFocusReason);
        });
        form->addRow(QStringLiteral("Titulo N. %1").arg(i + 1, 2, 10, QLatin1Char('0')), Edit[i]);
    }
    m.corpo->addLayout(form);
    auto *botoes = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("Confirme"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("Retornar"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    botoes->addStretch();
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn2);
    m.corpo->addLayout(botoes);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormCfgOrdem::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    resize(460, 280);
}

void TFormCfgOrdem::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        centralizaCaixa(this);
        Edit[0]->setFocus();
    }
}

void TFormCfgOrdem::BitBtn1Click()
{
    QStringList legendas;
    for (QLineEdit *e : Edit)
        legendas << e->text();
    QString erro;
    if (!servico::GravaLegendasEquipamento(legendas, &erro)) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("1"));
        return;
    }
    accept();
}
