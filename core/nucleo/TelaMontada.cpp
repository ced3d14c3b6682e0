#include "core/nucleo/TelaMontada.h"

#include "core/nucleo/uMensagem.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

TelaMontada::TelaMontada(const QString &legenda, const QString &cabecalho, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(legenda);
    m_raiz = new QVBoxLayout(this);
    auto *faixa = new QLabel(cabecalho, this);
    faixa->setObjectName(QStringLiteral("Label1"));
    faixa->setAlignment(Qt::AlignCenter);
    faixa->setAutoFillBackground(true);
    faixa->setStyleSheet(QStringLiteral("QLabel { background: #1f4e8c; color: white; font-weight: bold; "
                                        "font-size: 13pt; padding: 6px; }"));
    m_raiz->addWidget(faixa);
    m_raiz->addStretch(1);
    m_botoes = new QHBoxLayout;
    m_botoes->addStretch(1);
    m_raiz->addLayout(m_botoes);
}

void TelaMontada::corpo(QLayout *layout)
{
    // Under the band, before the stretch.
    m_raiz->insertLayout(1, layout);
}

QLabel *TelaMontada::texto(const QString &nome, const QString &t)
{
    auto *l = new QLabel(t, this);
    l->setObjectName(nome);
    return l;
}

QLineEdit *TelaMontada::campo(const QString &nome, const QString &valor, int largura)
{
    auto *e = new QLineEdit(valor, this);
    e->setObjectName(nome);
    e->setMinimumWidth(largura);
    e->setMaximumWidth(largura * 2);
    return e;
}

QPushButton *TelaMontada::pequeno(const QString &nome, const QString &t, bool justo)
{
    auto *b = new QPushButton(t, this);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    if (justo)
        b->setMaximumWidth(std::max(32, b->fontMetrics().horizontalAdvance(t) + 20));
    return b;
}

QPushButton *TelaMontada::botao(const QString &nome, const QString &t)
{
    auto *b = new QPushButton(t, this);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    b->setMinimumWidth(m_larguraBotao);
    m_botoes->addWidget(b);
    return b;
}

QProgressBar *TelaMontada::barra(const QString &nome)
{
    auto *p = new QProgressBar(this);
    p->setObjectName(nome);
    p->setRange(0, 100);
    p->setValue(0);
    return p;
}

void TelaMontada::avisa(const QString &t)
{
    MostraMensagem(QStringLiteral("ATENÇÃO"), t, QStringLiteral("1"), QStringLiteral("ALERTA"));
}
