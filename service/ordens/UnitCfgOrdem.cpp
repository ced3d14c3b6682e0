/*
 * Dialog that edits the five captions of an order's descriptive fields. The constructor fills the
 * edits from the settings file or its defaults, and confirming writes all five back before the
 * dialog closes as accepted. Returning rejects it and writes nothing.
 */
#include "service/ordens/UnitCfgOrdem.h"

#include "core/nucleo/ControlesTela.h"
#include "core/nucleo/MolduraTela.h"
#include "core/nucleo/uMensagem.h"
#include "service/ordens/OrdensServico.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

TFormCfgOrdem::TFormCfgOrdem(QWidget *parent) : QDialog(parent)
{
    const MolduraEmCodigo m =
        MontaMoldura(this, QStringLiteral(".: Configurar Ordem de Serviço :."), QStringLiteral("Configura Ord Serviços"));
    auto *cabeca = new QLabel(QStringLiteral("Configure os tipos de Dados da Ordem de Serviço"), this);
    cabeca->setObjectName(QStringLiteral("Label2"));
    m.corpo->addWidget(cabeca);
    auto *form = new QFormLayout;
    const QStringList legendas = servico::LeLegendasEquipamento();
    for (int i = 0; i < 5; ++i) {
        Edit[i] = controles::Campo(this, QStringLiteral("Edit%1").arg(i + 1), legendas.value(i));
        // The number is padded to two digits with zeros, so index 0 gives "Titulo N. 01".
        form->addRow(QStringLiteral("Titulo N. %1").arg(i + 1, 2, 10, QLatin1Char('0')), Edit[i]);
    }
    m.corpo->addLayout(form);
    BitBtn1 = controles::BotaoComEnter(this, QStringLiteral("BitBtn1"), QStringLiteral("Confirme"));
    BitBtn2 = controles::BotaoComEnter(this, QStringLiteral("BitBtn2"), QStringLiteral("Retornar"));
    m.corpo->addLayout(controles::BotoesADireita({BitBtn1, BitBtn2}));
    controles::EnterAvanca({Edit[0], Edit[1], Edit[2], Edit[3], Edit[4], BitBtn1});
    connect(BitBtn1, &QPushButton::clicked, this, &TFormCfgOrdem::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    resize(460, 280);
}

void TFormCfgOrdem::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as a restore after minimising;
    // skipping them keeps the user's position and focus.
    if (!event->spontaneous()) {
        centralizaCaixa(this);
        Edit[0]->setFocus();
    }
}

void TFormCfgOrdem::BitBtn1Click()
{
    QStringList legendas;
    // The order of Edit is the order of the file's lines, and a field left empty is stored as a
    // blank caption.
    for (QLineEdit *e : Edit)
        legendas << e->text();
    QString erro;
    if (!servico::GravaLegendasEquipamento(legendas, &erro)) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("1"));
        // Leaving without accept keeps the dialog open with the typed texts, so the user can try
        // again.
        return;
    }
    accept();
}
