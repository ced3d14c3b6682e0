/*
 * Gives dialogs a frameless look in two ways: one function dresses a form whose frame, band and
 * heading already exist, the other builds those widgets first and hands back pointers to them.
 * Both finish in VesteCaixa, called once the widgets are in place.
 */
#include "core/nucleo/MolduraTela.h"

#include "core/nucleo/uMensagem.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

void MolduraTela(QDialog *form, QFrame *moldura, QFrame *faixa, QLabel *titulo)
{
    form->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // Freezes the size the form has now, so it must have its final size before the call.
    form->setFixedSize(form->size());
    VesteCaixa(moldura, faixa, titulo);
}

MolduraEmCodigo MontaMoldura(QDialog *d, const QString &legendaJanela, const QString &titulo, bool comFechar)
{
    MolduraEmCodigo m;
    d->setWindowTitle(legendaJanela);
    d->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // Installs itself as the dialog's layout, so `d` must come without one.
    auto *fora = new QVBoxLayout(d);
    fora->setContentsMargins(0, 0, 0, 0);
    m.moldura = new QFrame(d);
    m.moldura->setObjectName(QStringLiteral("Moldura"));
    fora->addWidget(m.moldura);
    auto *dentro = new QVBoxLayout(m.moldura);
    dentro->setContentsMargins(3, 3, 3, 3);
    dentro->setSpacing(0);
    m.faixa = new QWidget(m.moldura);
    m.faixa->setObjectName(QStringLiteral("Panel1"));
    m.faixa->setFixedHeight(comFechar ? 38 : 36);
    auto *faixa = new QHBoxLayout(m.faixa);
    faixa->setContentsMargins(10, 0, comFechar ? 6 : 10, 0);
    m.titulo = new QLabel(titulo, m.faixa);
    m.titulo->setObjectName(QStringLiteral("Label1"));
    faixa->addWidget(m.titulo);
    faixa->addStretch();
    if (comFechar) {
        m.fechar = new QPushButton(QStringLiteral("X"), m.faixa);
        m.fechar->setObjectName(QStringLiteral("BotaoFechar"));
        // Inside a QDialog a push button is auto-default, and Enter could then press this one and
        // reject the dialog.
        m.fechar->setAutoDefault(false);
        m.fechar->setFixedSize(30, 28);
        faixa->addWidget(m.fechar);
        QObject::connect(m.fechar, &QPushButton::clicked, d, &QDialog::reject);
    }
    dentro->addWidget(m.faixa);
    auto *corpo = new QWidget(m.moldura);
    m.corpo = new QVBoxLayout(corpo);
    m.corpo->setContentsMargins(10, 8, 10, 10);
    dentro->addWidget(corpo);
    // Without a close button `m.fechar` is still null here.
    VesteCaixa(m.moldura, m.faixa, m.titulo, m.fechar);
    // The pointers own nothing: the widgets hang from `d` and are deleted with it.
    return m;
}
