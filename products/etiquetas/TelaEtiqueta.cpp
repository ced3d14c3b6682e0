#include "products/etiquetas/TelaEtiqueta.h"

#include "core/nucleo/Produto.h"
#include "core/nucleo/uMensagem.h"
#include "platform/report/Relatorio.h"
#include "products/etiquetas/Etiquetas.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TelaEtiqueta::TelaEtiqueta(const QString &legenda, const QString &cabecalho, QWidget *parent) : QDialog(parent)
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
    m_grade = new QGridLayout;
    m_grade->setHorizontalSpacing(6);
    raiz->addLayout(m_grade);
    raiz->addStretch(1);
    m_botoes = new QHBoxLayout;
    m_botoes->addStretch(1);
    raiz->addLayout(m_botoes);
}

bool TelaEtiqueta::MostraModelo(QWidget *pai, report::Relatorio &rel, const QString &modelo)
{
    etiquetas::InstalaModelo(modelo);
    QString erro;
    if (!etiquetas::CarregaModelo(rel, modelo, &erro)) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("ALERTA"));
        return false;
    }
    rel.visualiza(pai);
    return rel.erro().isEmpty();
}

QLabel *TelaEtiqueta::texto(const QString &nome, const QString &t)
{
    auto *l = new QLabel(t, this);
    l->setObjectName(nome);
    return l;
}

QLineEdit *TelaEtiqueta::campo(const QString &nome, const QString &valor, int largura)
{
    auto *e = new QLineEdit(valor, this);
    e->setObjectName(nome);
    e->setMinimumWidth(largura);
    e->setMaximumWidth(largura * 2);
    return e;
}

QLineEdit *TelaEtiqueta::campoCodigo(const QString &nome)
{
    QLineEdit *e = campo(nome, QString(), 130);
    e->setMaxLength(14);
    connect(e, &QLineEdit::editingFinished, e, [e] {
        const QString n = NormalizaCodigo(e->text());
        if (n != e->text())
            e->setText(n);
    });
    return e;
}

QPushButton *TelaEtiqueta::pequeno(const QString &nome, const QString &t)
{
    auto *b = new QPushButton(t, this);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    b->setMaximumWidth(std::max(32, b->fontMetrics().horizontalAdvance(t) + 20));
    return b;
}

QPushButton *TelaEtiqueta::botao(const QString &nome, const QString &t)
{
    auto *b = new QPushButton(t, this);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    b->setMinimumWidth(100);
    m_botoes->addWidget(b);
    return b;
}

QProgressBar *TelaEtiqueta::progresso(const QString &nome)
{
    auto *p = new QProgressBar(this);
    p->setObjectName(nome);
    p->setRange(0, 100);
    p->setValue(0);
    linhaInteira(p);
    return p;
}

void TelaEtiqueta::linha(const QString &rotulo, std::initializer_list<QWidget *> widgets)
{
    if (!rotulo.isEmpty()) {
        auto *l = new QLabel(rotulo, this);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_grade->addWidget(l, m_linhas, 0);
    }
    auto *h = new QHBoxLayout;
    for (QWidget *w : widgets)
        h->addWidget(w);
    h->addStretch(1);
    m_grade->addLayout(h, m_linhas, 1);
    ++m_linhas;
}

void TelaEtiqueta::linhaInteira(QWidget *w)
{
    m_grade->addWidget(w, m_linhas++, 0, 1, 2);
}

void TelaEtiqueta::avisa(const QString &t)
{
    MostraMensagem(QStringLiteral("ATENÇÃO"), t, QStringLiteral("1"), QStringLiteral("ALERTA"));
}
