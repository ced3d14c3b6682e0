#include "service/ordens/TelaServico.h"

#include "core/nucleo/UnitBiblioteca.h"
#include "core/nucleo/uMensagem.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace servico {

Moldura MontaMoldura(QDialog *d, const QString &legendaJanela, const QString &titulo)
{
    Moldura m;
    d->setWindowTitle(legendaJanela);
    d->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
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
    m.faixa->setFixedHeight(36);
    auto *faixa = new QHBoxLayout(m.faixa);
    faixa->setContentsMargins(10, 0, 10, 0);
    m.titulo = new QLabel(titulo, m.faixa);
    m.titulo->setObjectName(QStringLiteral("Label1"));
    faixa->addWidget(m.titulo);
    faixa->addStretch();
    dentro->addWidget(m.faixa);
    auto *corpo = new QWidget(m.moldura);
    m.corpo = new QVBoxLayout(corpo);
    m.corpo->setContentsMargins(10, 8, 10, 10);
    dentro->addWidget(corpo);
    VesteCaixa(m.moldura, m.faixa, m.titulo);
    return m;
}

void Maiusculas(QLineEdit *campo)
{
    QObject::connect(campo, &QLineEdit::textEdited, campo, [campo](const QString &t) {
        const QString u = t.toUpper();
        if (u != t) {
            const int pos = campo->cursorPosition();
            campo->setText(u);
            campo->setCursorPosition(pos);
        }
    });
}

void PontoVirgula(QLineEdit *campo)
{
    QObject::connect(campo, &QLineEdit::textEdited, campo, [campo](const QString &t) {
        if (t.contains(QLatin1Char('.'))) {
            const int pos = campo->cursorPosition();
            campo->setText(QString(t).replace(QLatin1Char('.'), QLatin1Char(',')));
            campo->setCursorPosition(pos);
        }
    });
}

QString TextoDinheiro(const QVariant &v)
{
    if (v.isNull())
        return QString();
    return FormataValor(QStringLiteral("0.00"), 12, v.toDouble()).trimmed();
}

void PreparaGrade(QTableView *grade)
{
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->verticalHeader()->hide();
    grade->verticalHeader()->setDefaultSectionSize(22);
    grade->horizontalHeader()->setSectionsMovable(false);
    grade->setWordWrap(false);
}

} // namespace servico
