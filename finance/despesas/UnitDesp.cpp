/*
 * Runs the daily expenses dialog. Query1 holds the rows of session m_caixa and feeds the grid;
 * choosing a row copies it into the fields and its ID into the hidden Edit3, and that ID decides
 * whether "&Confirmar" changes a row or adds one. Writes and deletions are given a function that
 * reads the open session at that moment, not m_caixa, since the session on screen may have been
 * closed meanwhile. Query1's cursor is shared state: idDaLinha moves it and DBGrid1Click reads
 * from where it stops.
 */
#include "finance/despesas/UnitDesp.h"

#include "core/impressao/ConfigCupom.h"
#include "core/impressao/Impressao.h"
#include "core/nucleo/ControlesTela.h"
#include "core/nucleo/MolduraTela.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "core/nucleo/uMensagem.h"
#include "finance/despesas/Despesas.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Campo.h"
#include "platform/ui/Campos.h"
#include "platform/ui/EnterAsTab.h"
#include "sale/modelo/SessaoCaixa.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// m_con and Query1 work on the session's main connection without owning it, so that connection
// must outlive the dialog.
TFormDesp::TFormDesp(const Sessao &sessao, QWidget *parent)
    : QDialog(parent), m_sessao(sessao), m_con(sessao.Principal()), Query1(&sessao.Principal())
{
    const MolduraEmCodigo m =
        MontaMoldura(this, QStringLiteral("Despesas Diarias"), QStringLiteral("Despesas Diarias"), true);
    BotaoFechar = m.fechar;
    QWidget *c = m.corpo->parentWidget();
    // A sale's discount row keeps its description as stored when changed:
    // the closing report knows it by "Desconto Cupom".
    Edit1 = controles::Campo(c, "Edit1");
    Edit1->setMaxLength(40);
    ui::MaiusculasAoDigitar(Edit1);
    // The focus policy does not hold back setFocus, which BitBtn1Click and BitBtn6Click use to put
    // the cursor here.
    Edit1->setFocusPolicy(Qt::ClickFocus); // skipped by Tab
    Edit2 = controles::Campo(c, "Edit2");
    ui::Campo::de(Edit2).valor(quantia::Tipo::Dinheiro, kCampoValorDespesa);
    Edit2->setAlignment(Qt::AlignRight);
    ComboBox1 = new QComboBox(c);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    Label5 = new QLabel(c);
    Label5->setObjectName(QStringLiteral("Label5"));
    QFont negrito = Label5->font();
    negrito.setBold(true);
    negrito.setPointSize(negrito.pointSize() + 2);
    Label5->setFont(negrito);
    Edit3 = controles::Campo(c, "Edit3");
    Edit3->hide();
    MaskEdit1 = controles::CampoData(c, "MaskEdit1");
    MaskEdit1->hide();

    auto *g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Historico"), c), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Valor"), c), 0, 1);
    g->addWidget(Edit1, 1, 0);
    g->addWidget(Edit2, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Centro Custo"), c), 2, 0);
    auto *caixa = new QHBoxLayout;
    caixa->addWidget(new QLabel(QStringLiteral("Caixa"), c));
    caixa->addWidget(Label5);
    caixa->addStretch();
    g->addLayout(caixa, 2, 1);
    g->addWidget(ComboBox1, 3, 0);
    g->setColumnStretch(0, 3);
    g->setColumnStretch(1, 1);
    m.corpo->addLayout(g);

    DBGrid1 = controles::Grade(c, "DBGrid1",
                               {QStringLiteral("DATA     ."), QStringLiteral("CCUSTO"), QStringLiteral("HISTORICO"),
                                QStringLiteral("VALOR        .")});
    // The description column takes the spare width. Stretching of the last section is turned off
    // below so that the amount column does not take a share of it.
    DBGrid1->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    DBGrid1->horizontalHeader()->setStretchLastSection(false);
    m.corpo->addWidget(DBGrid1, 1);

    BitBtn1 = controles::Botao(c, "BitBtn1", QStringLiteral("&Novo"));
    BitBtn2 = controles::Botao(c, "BitBtn2", QStringLiteral("&Alterar"));
    BitBtn3 = controles::Botao(c, "BitBtn3", QStringLiteral("&Excluir"));
    BitBtn4 = controles::Botao(c, "BitBtn4", QStringLiteral("&Imprimir"));
    BitBtn5 = controles::Botao(c, "BitBtn5", QStringLiteral("&Retornar"));
    BitBtn6 = controles::Botao(c, "BitBtn6", QStringLiteral("&Confirmar"));
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4, BitBtn6, BitBtn5})
        botoes->addWidget(b);
    m.corpo->addLayout(botoes);
    resize(680, 500);

    setTabOrder(Edit2, ComboBox1);
    setTabOrder(ComboBox1, BitBtn6);
    ui::EnterAsTab::install(this);
    connect(DBGrid1, &QTableWidget::cellClicked, this, &TFormDesp::DBGrid1Click);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, &TFormDesp::DBGrid1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormDesp::BitBtn1Click);
    // "&Alterar" does the same as a click on the grid: it loads the current row into the fields,
    // and the change is written only by "&Confirmar".
    connect(BitBtn2, &QPushButton::clicked, this, &TFormDesp::DBGrid1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormDesp::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TFormDesp::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TFormDesp::BitBtn5Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TFormDesp::BitBtn6Click);

    // Opening: the cost centres, today, the session, its rows.
    QVector<CentroCusto> centros;
    QString erro;
    // A failure here goes to the log instead of a message, and the screen opens all the same.
    if (!ListaCentrosCusto(m_con, &centros, &erro))
        qWarning("%s", qPrintable(erro));
    ComboBox1->addItems(ItensCentrosCusto(centros));
    ComboBox1->setCurrentIndex(centros.isEmpty() ? -1 : 0);
    MaskEdit1->setText(regional::dateToStr(regional::Clock::today()));
    // Must come before carregaLista, which selects the rows by m_caixa.
    m_caixa = LeCaixaDaSessao(m_sessao);
    Label5->setText(QString::number(m_caixa));
    carregaLista();
}

void TFormDesp::avisa(const QString &texto)
{
    MostraMensagem(QStringLiteral("ATENÇÃO"), texto, QStringLiteral("1"), QString());
}

void TFormDesp::carregaLista()
{
    QString erro;
    // The session goes first and the terminal second, as the query takes them. On failure the grid
    // keeps the rows it had, and an empty error text raises no message.
    if (!Query1.Abre(SqlDespesasDoCaixa(), {m_caixa, m_sessao.Terminal()}, &erro)) {
        if (!erro.isEmpty())
            avisa(erro);
        return;
    }
    controles::PreencheGrade(DBGrid1, Query1,
                             {QStringLiteral("DATA"), QStringLiteral("CCUSTO"), QStringLiteral("HISTORICO"),
                              QStringLiteral("VALOR")},
                             {QStringLiteral("VALOR")});
}

// Finds the ID behind a grid row by walking Query1 to the same position, which relies on the grid
// being filled in the query's order. Returns 0 for no row. On success the cursor is left on that
// row, and DBGrid1Click depends on this to read the other columns.
int TFormDesp::idDaLinha(int linha)
{
    if (linha < 0 || linha >= DBGrid1->rowCount() || Query1.IsEmpty())
        return 0;
    Query1.First();
    // Row 0 needs no step; row 2 takes First and then two calls of Next.
    for (int i = 0; i < linha && !Query1.Eof(); ++i)
        Query1.Next();
    return Query1.Eof() ? 0 : Query1.FieldByName(QStringLiteral("ID")).AsInteger();
}

void TFormDesp::DBGrid1Click()
{
    // Also positions Query1, so it has to run before the field reads below.
    const int id = idDaLinha(DBGrid1->currentRow());
    if (id == 0)
        return;
    Edit1->setText(Query1.FieldByName(QStringLiteral("HISTORICO")).AsString());
    Edit2->setText(regional::formatFloat(u"0.00", Query1.FieldByName(QStringLiteral("VALOR")).AsFloat()));
    Edit3->setText(QString::number(id));
    // The list's items start with the code in three digits, so the row's code is padded before
    // comparing: 7 becomes "007" and matches the item that begins with "007". When no item
    // matches, escolhido stays -1 and the box shows no centre.
    const QString codigo = FormataValor(QStringLiteral("000"), 3, Query1.FieldByName(QStringLiteral("CCUSTO")).AsInteger());
    int escolhido = -1;
    for (int i = 0; i < ComboBox1->count(); ++i)
        if (ComboBox1->itemText(i).left(3).trimmed() == codigo)
            escolhido = i;
    ComboBox1->setCurrentIndex(escolhido);
}

void TFormDesp::BitBtn1Click()
{
    Edit1->clear();
    Edit2->clear();
    // An empty key is what makes the next "&Confirmar" add an expense instead of changing the one
    // loaded before. The chosen cost centre is kept.
    Edit3->clear();
    Edit1->setFocus();
}

void TFormDesp::BitBtn6Click()
{
    CamposDespesa f;
    f.historico = Edit1->text();
    f.valor = Edit2->text();
    f.centro = ComboBox1->currentIndex() < 0 ? QString() : ComboBox1->currentText();
    // An empty Edit3 gives 0, which ConfirmaDespesa takes as a new expense.
    f.id = regional::toIntDef(Edit3->text().trimmed(), 0);
    const ResultadoDespesa r = ConfirmaDespesa(
        m_con, f, m_sessao.Terminal(), regional::Clock::today(), [this] { return LeCaixaDaSessao(m_sessao); });
    switch (r.resultado) {
    case ConfirmacaoDespesa::Recusada:
    case ConfirmacaoDespesa::Falhou:
        // Nothing was written: the fields keep what was typed.
        avisa(r.erro);
        Edit2->setFocus();
        return;
    case ConfirmacaoDespesa::CaixaFechado:
        // Unlike a refused amount, this case goes on to reload the list and empty the fields;
        // m_caixa and the label stay as they were.
        avisa(MsgDespesa::CaixaFechado);
        break;
    case ConfirmacaoDespesa::OutroCaixa:
        // Nothing was written: the row is a closed session's. The screen
        // follows the session open now.
        avisa(r.erro);
        [[fallthrough]];
    case ConfirmacaoDespesa::Gravada:
        // Say the screen opened on session 12 and 13 is the open one by now: r.caixa is 13, and
        // m_caixa has to follow before carregaLista below, or the list would still show the rows
        // of 12.
        if (r.caixa != m_caixa) {
            // The session changed meanwhile: the screen follows the open one.
            m_caixa = r.caixa;
            Label5->setText(QString::number(m_caixa));
        }
        break;
    }
    carregaLista();
    // Without this the next "&Confirmar" would change the same row again instead of adding one.
    Edit3->clear();
    Edit1->clear();
    Edit2->clear();
    // No centre stays chosen after a save, so the next expense goes in with centre 0 unless one is
    // picked.
    ComboBox1->setCurrentIndex(-1);
    Edit1->setFocus();
}

void TFormDesp::BitBtn3Click()
{
    // The expense deleted is the grid's current row, whichever one is loaded in the fields.
    const int id = idDaLinha(DBGrid1->currentRow());
    if (id == 0)
        return;
    QString erro;
    if (!ExcluiDespesa(m_con, id, m_sessao.Terminal(), [this] { return LeCaixaDaSessao(m_sessao); }, &erro))
        avisa(erro);
    // The fields and Edit3 are not touched. If the deleted expense was loaded in them, confirming
    // it with a session open finds no row and answers NaoEncontrada.
    carregaLista();
}

void TFormDesp::BitBtn4Click()
{
    // No receipt of 0,00 for an amount typed wrong: the field is named.
    double valor = 0;
    QString erro;
    // valor serves only this check; the receipt is given the text as typed.
    if (!ValorDaDespesa(Edit2->text(), &valor, &erro)) {
        avisa(erro);
        Edit2->setFocus();
        return;
    }
    if (MostraMensagem(QStringLiteral("ATENÇÃO"), MsgDespesa::ImprimirRecibo, QStringLiteral("2"), QString())
        != QLatin1String("S"))
        return;
    const ConfigCupom cupom = ConfigCupom::Le();
    // Filled from the fields, not from a stored row. Since "&Confirmar" empties them, a saved
    // expense has to be chosen in the list again before it can be printed.
    DadosReciboDespesa d;
    d.empresa = NomeEmpresa;
    d.cidade = CidadeEmpresa;
    d.descricao = Edit1->text();
    d.valor = Edit2->text();
    d.hoje = regional::Clock::today();
    d.pontos = regional::toIntDef(cupom.linha(15).trimmed(), 5);
    m_recibo = ReciboDespesa(d);
    QFont fonte(QStringLiteral("Lucida Console"));
    fonte.setPointSize(qMax(1, regional::toIntDef(cupom.linha(10).trimmed(), 7)));
    ImprimeTexto(m_recibo, fonte, DestinoTexto::DoCupom());
}

void TFormDesp::BitBtn5Click()
{
    QString erro;
    // A failed cleanup is reported but does not keep the dialog open.
    if (!LimpaDespesasZeradas(m_con, &erro))
        avisa(erro);
    accept();
}

// QDialog's accept and reject both end here, so the query is closed whichever way the dialog is
// left.
void TFormDesp::done(int r)
{
    Query1.Close();
    QDialog::done(r);
}
