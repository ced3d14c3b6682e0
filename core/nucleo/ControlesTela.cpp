/*
 * Builds and fills the controls that screens made in code are put together from: line edits, push
 * buttons and grids, each given the objectName it is found by. The special makers start from a
 * plain one and add to it: CampoData calls Campo and then MascaraData, and both forms of Grade go
 * through PreparaGrade, so a setting changed there reaches the two. PreencheGrade then copies a
 * data set's rows into a QTableWidget as text.
 */
#include "core/nucleo/ControlesTela.h"

#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Campo.h"
#include "platform/ui/Campos.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

namespace controles {

namespace {

QPushButton *novoBotao(QWidget *pai, const QString &nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    return b;
}

} // namespace

QLineEdit *Campo(QWidget *pai, const QString &nome, const QString &texto)
{
    auto *e = new QLineEdit(texto, pai);
    e->setObjectName(nome);
    return e;
}

QLineEdit *CampoMaiusculo(QWidget *pai, const QString &nome, int maximo)
{
    QLineEdit *e = Campo(pai, nome);
    ui::Maiusculas(e);
    if (maximo > 0)
        e->setMaxLength(maximo);
    return e;
}

void MascaraData(QLineEdit *campo, Data data)
{
    // In a Qt mask 0 takes an optional digit and 9 a required one; what follows the semicolon is
    // the character drawn for a blank.
    campo->setInputMask(data == Data::Livre ? QStringLiteral("00/00/00; ") : QStringLiteral("99/99/99;_"));
}

QLineEdit *CampoData(QWidget *pai, const QString &nome, Data data, int largura)
{
    QLineEdit *e = Campo(pai, nome);
    MascaraData(e, data);
    e->setMaximumWidth(largura);
    return e;
}

QString TextoData(const QLineEdit *campo)
{
    // displayText keeps the mask's blanks and slashes. An untouched field is all spaces once the
    // slashes go, and gives an empty text; a half-typed "05/  /  " comes back as "05/  /", so the
    // caller still has to check the date.
    QString resto = campo->displayText();
    resto.remove(QLatin1Char('/'));
    return resto.trimmed().isEmpty() ? QString() : campo->displayText().trimmed();
}

void EnterAvanca(const QList<QWidget *> &ordem)
{
    for (int i = 0; i + 1 < ordem.size(); ++i)
        ui::Campo::de(ordem[i]).enterPara(ordem[i + 1], Qt::TabFocusReason);
}

QPushButton *Botao(QWidget *pai, const QString &nome, const QString &texto, Altura altura)
{
    QPushButton *b = novoBotao(pai, nome, texto);
    b->setAutoDefault(false);
    if (altura == Altura::Alta)
        b->setMinimumHeight(34);
    return b;
}

QPushButton *BotaoComEnter(QWidget *pai, const QString &nome, const QString &texto)
{
    return novoBotao(pai, nome, texto);
}

QHBoxLayout *BotoesADireita(const QList<QWidget *> &botoes)
{
    // The layout has no parent yet: the caller must add it to another layout or set it on a
    // widget.
    auto *linha = new QHBoxLayout;
    linha->addStretch();
    for (QWidget *b : botoes)
        linha->addWidget(b);
    return linha;
}

void PreparaGrade(QTableView *grade)
{
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->verticalHeader()->hide();
    grade->verticalHeader()->setDefaultSectionSize(22);
    grade->setWordWrap(false);
}

QTableView *Grade(QWidget *pai, const QString &nome)
{
    auto *g = new QTableView(pai);
    g->setObjectName(nome);
    PreparaGrade(g);
    return g;
}

QTableWidget *Grade(QWidget *pai, const QString &nome, const QStringList &titulos)
{
    auto *g = new QTableWidget(0, int(titulos.size()), pai);
    g->setObjectName(nome);
    g->setHorizontalHeaderLabels(titulos);
    PreparaGrade(g);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

void PreencheGrade(QTableWidget *grade, db::DataSet &dados, const QStringList &campos, const QStringList &dinheiro)
{
    grade->setRowCount(0);
    int linha = 0;
    // First rewinds, so rows already read are shown too; the data set is left past its last row.
    for (dados.First(); !dados.Eof(); dados.Next()) {
        grade->insertRow(linha);
        for (int col = 0; col < campos.size(); ++col) {
            const db::Field &f = dados.FieldByName(campos[col]);
            // Matched by exact spelling, capitals included, so a name in `dinheiro` must be
            // written as in `campos`.
            const bool emDinheiro = dinheiro.contains(campos[col]);
            const QVariant v = f.Value();
            QString texto;
            // Tested before the type, so an empty amount gives a blank cell and not a zero.
            if (f.IsNull())
                texto.clear();
            else if (emDinheiro)
                texto = Dinheiro(f.AsFloat());
            else if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
                texto = regional::dateToStr(f.AsDateTime().date());
            else
                texto = f.AsString();
            auto *item = new QTableWidgetItem(texto);
            if (emDinheiro)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The grid takes the item over. Sorting must be off while this runs, as setItem could
            // move the row being filled.
            grade->setItem(linha, col, item);
        }
        ++linha;
    }
    if (linha > 0)
        grade->setCurrentCell(0, 0);
}

QString Dinheiro(double valor)
{
    return FormataValor(QStringLiteral("0.00"), 12, valor).trimmed();
}

QString TextoDinheiro(const QVariant &valor)
{
    return valor.isNull() ? QString() : Dinheiro(valor.toDouble());
}

QString TextoDia(const QVariant &valor)
{
    return valor.isNull() ? QString() : regional::dateToStr(valor.toDate());
}

} // namespace controles
