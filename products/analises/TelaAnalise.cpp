#include "products/analises/TelaAnalise.h"

#include "core/nucleo/uMensagem.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Calendario.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TelaAnalise::TelaAnalise(const QString &legenda, const QString &cabecalho, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(legenda);
    auto *raiz = new QVBoxLayout(this);
    auto *faixa = new QLabel(cabecalho, this);
    faixa->setObjectName(QStringLiteral("Label1"));
    faixa->setAlignment(Qt::AlignCenter);
    faixa->setAutoFillBackground(true);
    faixa->setStyleSheet(QStringLiteral("QLabel { background: #1f4e8c; color: white; font-weight: bold; "
                                        "font-size: 13pt; padding: 6px; }"));
    raiz->addWidget(faixa);
    m_form = new QFormLayout;
    m_form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    raiz->addLayout(m_form);
    raiz->addStretch(1);
    m_botoes = new QHBoxLayout;
    m_botoes->addStretch(1);
    raiz->addLayout(m_botoes);
}

QLabel *TelaAnalise::texto(const QString &nome, const QString &t)
{
    auto *l = new QLabel(t, this);
    l->setObjectName(nome);
    return l;
}

QDateEdit *TelaAnalise::data(const QString &nome, const QDate &valor)
{
    auto *d = new QDateEdit(valor, this);
    d->setObjectName(nome);
    ui::FormatoCalendario(d);
    return d;
}

void TelaAnalise::periodo(QDateEdit **de, QDateEdit **ate)
{
    const QDate hoje = regional::Clock::today();
    *de = data(QStringLiteral("DateTimePicker1"), hoje.addDays(-30));
    *ate = data(QStringLiteral("DateTimePicker2"), hoje);
    linha(QStringLiteral("Periodo de"), *de, texto(QStringLiteral("Label3"), QStringLiteral("a")), *ate);
}

QLineEdit *TelaAnalise::campo(const QString &nome, const QString &valor, int largura)
{
    auto *e = new QLineEdit(valor, this);
    e->setObjectName(nome);
    e->setMinimumWidth(largura);
    e->setMaximumWidth(largura * 2);
    return e;
}

QComboBox *TelaAnalise::lista(const QString &nome, int largura)
{
    auto *c = new QComboBox(this);
    c->setObjectName(nome);
    c->setMinimumWidth(largura);
    return c;
}

QPushButton *TelaAnalise::pequeno(const QString &nome, const QString &t)
{
    auto *b = new QPushButton(t, this);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    return b;
}

QPushButton *TelaAnalise::botao(const QString &nome, const QString &t)
{
    auto *b = new QPushButton(t, this);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    b->setMinimumWidth(120);
    m_botoes->addWidget(b);
    return b;
}

QProgressBar *TelaAnalise::progresso(const QString &nome)
{
    auto *p = new QProgressBar(this);
    p->setObjectName(nome);
    p->setRange(0, 100);
    p->setValue(0);
    m_form->addRow(p);
    return p;
}

void TelaAnalise::linha(const QString &rotulo, QWidget *a, QWidget *b, QWidget *c)
{
    auto *h = new QHBoxLayout;
    for (QWidget *w : {a, b, c})
        if (w)
            h->addWidget(w);
    h->addStretch(1);
    m_form->addRow(rotulo, h);
}

void TelaAnalise::avisa(const QString &t)
{
    MostraMensagem(QStringLiteral("ATENÇÃO"), t, QStringLiteral("1"), QStringLiteral("ALERTA"));
}
