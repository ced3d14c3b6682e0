/*
 * Builds the form that the sales analyses' launch screens fill row by row. The constructor creates
 * m_form, and periodo, progresso and linha append to it, so the rows stand in the order a derived
 * constructor calls them.
 */
#include "products/analises/TelaAnalise.h"

#include "platform/regional/Regional.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TelaAnalise::TelaAnalise(db::Connection &con, const QString &legenda, const QString &cabecalho, QWidget *parent)
    : TelaMontada(legenda, cabecalho, parent), m_con(con)
{
    m_larguraBotao = 120;
    m_form = new QFormLayout;
    m_form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    corpo(m_form);
}

void TelaAnalise::periodo(QDateEdit **de, QDateEdit **ate)
{
    // Read once, so both ends come from the same day: on 31/03 the period opens as 01/03 to 31/03.
    const QDate hoje = regional::Clock::today();
    *de = data(QStringLiteral("DateTimePicker1"), hoje.addDays(-30));
    *ate = data(QStringLiteral("DateTimePicker2"), hoje);
    linha(QStringLiteral("Periodo de"), *de, texto(QStringLiteral("Label3"), QStringLiteral("a")), *ate);
}

QComboBox *TelaAnalise::lista(const QString &nome, int largura)
{
    // Created and named here but not placed; the caller adds it with linha and fills it.
    auto *c = new QComboBox(this);
    c->setObjectName(nome);
    c->setMinimumWidth(largura);
    return c;
}

QProgressBar *TelaAnalise::progresso(const QString &nome)
{
    QProgressBar *p = barra(nome);
    m_form->addRow(p);
    return p;
}

void TelaAnalise::linha(const QString &rotulo, QWidget *a, QWidget *b, QWidget *c)
{
    auto *h = new QHBoxLayout;
    // Null fields are skipped, and the stretch after them keeps short rows packed at the left.
    for (QWidget *w : {a, b, c})
        if (w)
            h->addWidget(w);
    h->addStretch(1);
    m_form->addRow(rotulo, h);
}
