/*
 * Lays the body of a label screen out as a grid, captions in column 0 and widgets in column 1.
 * linha and linhaInteira share m_linhas, the next free row, so screens read top to bottom in call
 * order. Templates go through MostraModelo, which installs, loads and previews.
 */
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

TelaEtiqueta::TelaEtiqueta(const QString &legenda, const QString &cabecalho, QWidget *parent)
    : TelaMontada(legenda, cabecalho, parent)
{
    m_grade = new QGridLayout;
    m_grade->setHorizontalSpacing(6);
    corpo(m_grade);
}

bool TelaEtiqueta::MostraModelo(QWidget *pai, report::Relatorio &rel, const QString &modelo)
{
    // Comes before loading, so that the program folder already holds a copy the shop can edit.
    etiquetas::InstalaModelo(modelo);
    QString erro;
    if (!etiquetas::CarregaModelo(rel, modelo, &erro)) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("ALERTA"));
        return false;
    }
    rel.visualiza(pai);
    return rel.erro().isEmpty();
}

QLineEdit *TelaEtiqueta::campoCodigo(const QString &nome)
{
    QLineEdit *e = campo(nome, QString(), 130);
    e->setMaxLength(14);
    // Rewrites the text only when normalising changes it, since setText moves the cursor and
    // clears the undo history.
    connect(e, &QLineEdit::editingFinished, e, [e] {
        const QString n = NormalizaCodigo(e->text());
        if (n != e->text())
            e->setText(n);
    });
    return e;
}

QProgressBar *TelaEtiqueta::progresso(const QString &nome)
{
    QProgressBar *p = barra(nome);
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
    // Spans both columns; the post-increment places the widget in the current row and leaves
    // m_linhas on the next.
    m_grade->addWidget(w, m_linhas++, 0, 1, 2);
}

