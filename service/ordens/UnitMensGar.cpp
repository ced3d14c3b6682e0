/*
 * Edits the warranty text in a plain text box: the constructor loads the lines LeGarantia returns,
 * and "Gravar/sair" hands them back to GravaGarantia. The other button closes without writing.
 */
#include "service/ordens/UnitMensGar.h"

#include "core/nucleo/ControlesTela.h"
#include "core/nucleo/MolduraTela.h"
#include "core/nucleo/uMensagem.h"
#include "service/ordens/OrdensServico.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>

TFormMensGar::TFormMensGar(QWidget *parent) : QDialog(parent)
{
    const MolduraEmCodigo m =
        MontaMoldura(this, QStringLiteral(":: Mensagem da Garantia ::"), QStringLiteral("Mensagem da Ord Serviço"));
    auto *cabeca = new QLabel(QStringLiteral("Edite a mensagem do termo de garantia dos serviços"), this);
    cabeca->setObjectName(QStringLiteral("Label2"));
    m.corpo->addWidget(cabeca);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    // Without wrapping, one line on the screen is one line of the text saved.
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setPlainText(servico::LeGarantia().join(QLatin1Char('\n')));
    m.corpo->addWidget(Memo1);
    BitBtn1 = controles::BotaoComEnter(this, QStringLiteral("BitBtn1"), QStringLiteral("Fechar s/gravar"));
    BitBtn2 = controles::BotaoComEnter(this, QStringLiteral("BitBtn2"), QStringLiteral("Gravar/sair"));
    m.corpo->addLayout(controles::BotoesADireita({BitBtn1, BitBtn2}));
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormMensGar::BitBtn2Click);
    resize(720, 300);
}

void TFormMensGar::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Not repeated when the window system shows the dialog again, which would move it and take the
    // focus.
    if (!event->spontaneous()) {
        centralizaCaixa(this);
        Memo1->setFocus();
    }
}

void TFormMensGar::BitBtn2Click()
{
    // An empty box is an empty file: the print then shows no warranty text.
    const QString texto = Memo1->toPlainText();
    // split() on an empty text gives a list with one empty line, hence the separate case. Blank
    // lines in between are kept: "A", a blank and "B" give three lines.
    const QStringList linhas = texto.isEmpty() ? QStringList() : texto.split(QLatin1Char('\n'));
    QString erro;
    // On failure the dialog stays open with the text, so it can be tried again.
    if (!servico::GravaGarantia(linhas, &erro)) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("1"));
        return;
    }
    accept();
}
