/*
 * Shows the progress of database work in a small dialog driven by Passo and Fim. The window is
 * built hidden, appears at the first Passo and is hidden again by Fim.
 */
#include "core/nucleo/JanelaAtualizacao.h"

#include "core/nucleo/MolduraTela.h"
#include "platform/ui/Modal.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

const QString JanelaAtualizacao::Titulo = QStringLiteral("Atualizando banco de dados...");

JanelaAtualizacao::JanelaAtualizacao(QWidget *parent) : QDialog(parent)
{
    const MolduraEmCodigo m = MontaMoldura(this, Titulo, Titulo);
    m_etapa = new QLabel(this);
    m_etapa->setObjectName(QStringLiteral("Etapa"));
    m_etapa->setMinimumWidth(380);
    m.corpo->addWidget(m_etapa);
    m_barra = new QProgressBar(this);
    m_barra->setObjectName(QStringLiteral("Barra"));
    m_barra->setTextVisible(false);
    m.corpo->addWidget(m_barra);
    auto *aviso = new QLabel(QStringLiteral("Aguarde: o programa abre em seguida."), this);
    m.corpo->addWidget(aviso);
    setModal(true);
}

void JanelaAtualizacao::Passo(int numero, int total, const QString &descricao)
{
    // At least 1, since a range of 0 to 0 turns a QProgressBar into a busy indicator.
    m_barra->setRange(0, qMax(1, total));
    // Step numero is only starting, so the bar counts the steps before it: step 3 of 5 shows 2.
    m_barra->setValue(qBound(0, numero - 1, qMax(1, total)));
    m_etapa->setText(descricao);
    if (!isVisible()) {
        ui::noteShown(QStringLiteral("JanelaAtualizacao"), Titulo, descricao);
        // Sized after the text is set, so that the centring uses the final size.
        adjustSize();
        if (const QScreen *tela = screen())
            move(tela->availableGeometry().center() - rect().center());
        show();
        raise();
    }
    // The statements run on this thread: the window is drawn between them.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void JanelaAtualizacao::Fim()
{
    m_barra->setValue(m_barra->maximum());
    hide();
    // Lets the hiding take effect now; keys and clicks stay queued.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
