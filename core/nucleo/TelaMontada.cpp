/*
 * Builds a dialog as one vertical layout: a heading, whatever the screen adds, a stretch and a
 * button row. The captioned constructor lays out that skeleton and stores the layout and the row;
 * the later insertions count from the end of that layout, so the stretch and the row must stay its
 * last two items. Controls are created on the dialog under a given object name, and only those of
 * the bottom row are placed here. The parent-only constructor leaves the stored pointers null,
 * which rules out adding body parts or bottom buttons.
 */
#include "core/nucleo/TelaMontada.h"

#include "core/nucleo/ControlesTela.h"
#include "core/nucleo/InteracaoTela.h"
#include "core/nucleo/MolduraTela.h"
#include "platform/ui/Calendario.h"

#include <QBoxLayout>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

TelaMontada::TelaMontada(const QString &legenda, const QString &cabecalho, QWidget *parent, Cabecalho visual)
    : QDialog(parent)
{
    if (visual == Cabecalho::Moldura) {
        const MolduraEmCodigo m = MontaMoldura(this, legenda, cabecalho);
        m_cabecalho = m.titulo;
        m_raiz = m.corpo;
    } else {
        setWindowTitle(legenda);
        m_raiz = new QVBoxLayout(this);
        m_cabecalho = new QLabel(cabecalho, this);
        m_cabecalho->setObjectName(QStringLiteral("Label1"));
        m_cabecalho->setAlignment(Qt::AlignCenter);
        if (visual == Cabecalho::Faixa) {
            m_cabecalho->setAutoFillBackground(true);
            m_cabecalho->setStyleSheet(QStringLiteral("QLabel { background: #1f4e8c; color: white; font-weight: bold; "
                                                      "font-size: 13pt; padding: 6px; }"));
        } else {
            QFont f = m_cabecalho->font();
            f.setBold(true);
            f.setPointSize(f.pointSize() + 4);
            m_cabecalho->setFont(f);
        }
        m_raiz->addWidget(m_cabecalho);
    }
    // These two go in last, whichever heading was chosen, because both `corpo` overloads find
    // their place by stepping back two items.
    m_raiz->addStretch(1);
    m_botoes = controles::BotoesADireita({});
    m_raiz->addLayout(m_botoes);
}

TelaMontada::TelaMontada(QWidget *parent) : QDialog(parent) {}

void TelaMontada::corpo(QLayout *layout)
{
    Q_ASSERT(m_raiz);
    // Before the stretch and the button row.
    m_raiz->insertLayout(m_raiz->count() - 2, layout);
}

void TelaMontada::corpo(QWidget *widget)
{
    Q_ASSERT(m_raiz);
    // With a band or a bold title the layout starts with three items, so the first part goes in at
    // 3 - 2 = 1, under the heading, and the next at 4 - 2 = 2, under the first.
    m_raiz->insertWidget(m_raiz->count() - 2, widget);
}

QLabel *TelaMontada::texto(const QString &nome, const QString &t)
{
    auto *l = new QLabel(t, this);
    l->setObjectName(nome);
    return l;
}

QLineEdit *TelaMontada::campo(const QString &nome, const QString &valor, int largura)
{
    QLineEdit *e = controles::Campo(this, nome, valor);
    e->setMinimumWidth(largura);
    e->setMaximumWidth(largura * 2);
    return e;
}

QDateEdit *TelaMontada::data(const QString &nome, const QDate &valor)
{
    auto *d = new QDateEdit(valor, this);
    d->setObjectName(nome);
    ui::FormatoCalendario(d);
    return d;
}

QPushButton *TelaMontada::pequeno(const QString &nome, const QString &t, bool justo)
{
    QPushButton *b = controles::Botao(this, nome, t, controles::Altura::DoEstilo);
    // The text's width plus 20 pixels, with a floor of 32: a 6-pixel text gives 32, a 40-pixel one
    // gives 60.
    if (justo)
        b->setMaximumWidth(std::max(32, b->fontMetrics().horizontalAdvance(t) + 20));
    return b;
}

QPushButton *TelaMontada::botao(const QString &nome, const QString &t)
{
    Q_ASSERT(m_botoes);
    // m_botoesComEnter and m_larguraBotao are read at each call, so a screen sets them before it
    // adds its buttons; later changes don't reach buttons already made.
    QPushButton *b = m_botoesComEnter ? controles::BotaoComEnter(this, nome, t)
                                      : controles::Botao(this, nome, t, controles::Altura::DoEstilo);
    if (m_larguraBotao > 0)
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

QGroupBox *TelaMontada::opcoes(const QString &titulo, const QStringList &itens, int marcado,
                               QList<QRadioButton *> *botoes, Qt::Orientation sentido)
{
    auto *g = new QGroupBox(titulo, this);
    auto *l = new QBoxLayout(sentido == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, g);
    // Emptied first so that positions in the list match positions in `itens`. The list is
    // required: it is used without a null check.
    botoes->clear();
    for (const QString &t : itens) {
        auto *r = new QRadioButton(t, g);
        l->addWidget(r);
        botoes->append(r);
    }
    // An index outside the list, such as -1, leaves no button chosen.
    if (marcado >= 0 && marcado < botoes->size())
        botoes->at(marcado)->setChecked(true);
    return g;
}

void TelaMontada::avisa(const QString &t, bool alerta)
{
    InteracaoPadrao().Avisa(t, alerta);
}
