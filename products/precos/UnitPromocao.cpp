/*
 * Runs the promotion screen around one in-memory list, Lista, which feeds both the grid and the
 * printed report. Choosing a group reloads that list. Picking a product reads it into m_produto
 * and reveals the entry fields; confirming writes its promotion, reloads the list and clears the
 * pick. The confirm button is enabled while a product is held, so limpaProduto and BitBtn1Click
 * change the two together.
 */
#include "products/precos/UnitPromocao.h"

#include "core/nucleo/Telas.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "core/nucleo/uMensagem.h"
#include "platform/db/DataSetModel.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Campo.h"
#include "platform/ui/Campos.h"
#include "products/precos/AtualizaPrecos.h"
#include "products/precos/UnitImpPromQui.h"
#include "ui_UnitPromocao.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace {


// A null column shows as a blank cell rather than "0.00"; 12.5 shows as "12.50".
QString DuasCasas(const QVariant &v)
{
    return v.isNull() ? QString() : regional::formatFloat(u"0.00", v.toDouble());
}

} // namespace

TFormPromocao::TFormPromocao(db::Connection &con, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormPromocao), m_con(con)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(size());
    VesteCaixa(ui->Moldura, ui->Panel1, ui->Label1, ui->SpeedButton1);
    ui::Maiusculas(ui->Edit1);
    ui::Maiusculas(ui->Edit2);
    ui::SemBotaoPadrao(this);
    // This name and the one below are what a refusal quotes. They repeat the texts of
    // kCampoPrecoPromocao and kCampoQuantidadePromocao, so a change must be made in both places.
    ui::Campo::de(ui->Edit1).valor(quantia::Tipo::Dinheiro, QStringLiteral("Promoção Rapida"));
    ui::Campo::de(ui->Edit2).valor(quantia::Tipo::Quantidade, QStringLiteral("Apos vender Quant?"));

    // The list's fields are declared before the model is built on it and before carregaLista puts
    // rows in.
    PreparaListaPromocoes(Lista);
    m_modelo = new db::DataSetModel(&Lista, this);
    const auto coluna = [this](const char *campo, const QString &titulo, bool dinheiro) {
        db::DataSetModel::Column c;
        c.field = QLatin1String(campo);
        c.title = titulo;
        if (dinheiro) {
            c.alignment = Qt::AlignRight | Qt::AlignVCenter;
            c.format = DuasCasas;
        }
        m_modelo->addColumn(c);
    };
    // The order of these calls sets the column numbers; NOME must stay second, since the sizing
    // below treats column 1 as the one that stretches.
    coluna("CODIGO", QStringLiteral("CODIGO"), false);
    coluna("NOME", QStringLiteral("NOME"), false);
    coluna("QUANTPROM", QStringLiteral("QTD PROM"), false);
    coluna("VALOR", QStringLiteral("VALOR"), true);
    coluna("VLRPROM", QStringLiteral("PROMOÇÂO"), true);
    coluna("CUSTO", QStringLiteral("CUSTO"), true);
    QTableView *grade = ui->cxGrid1DBTableView1;
    grade->setModel(m_modelo);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSortingEnabled(false);
    grade->setShowGrid(false);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->verticalHeader()->hide();
    grade->verticalHeader()->setDefaultSectionSize(grade->fontMetrics().height() + 6);
    grade->horizontalHeader()->setFixedHeight(30);
    grade->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grade->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grade->horizontalHeader()->setStretchLastSection(false);
    grade->horizontalHeader()->setSectionsMovable(false);
    grade->horizontalHeader()->setSectionsClickable(false);
    // The name takes what the other columns leave.
    for (int i = 0; i < m_modelo->columnCount(); ++i)
        if (i != 1)
            grade->horizontalHeader()->setSectionResizeMode(i, QHeaderView::ResizeToContents);

    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormPromocao::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TFormPromocao::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TFormPromocao::BitBtn3Click);
    connect(ui->SpeedButton1, &QAbstractButton::clicked, this, &QDialog::reject);

    // Opening.
    limpaProduto();
    // limpaProduto leaves the quantity field alone, so it is emptied and hidden here for the
    // opening.
    ui->Edit2->clear();
    ui->Edit2->hide();
    QString erro;
    if (!ui->ComboBox1->Carrega(m_con, &erro))
        avisa(erro);
    carregaLista();
    // Connected after the box is filled and the list loaded, so filling it does not trigger extra
    // reloads.
    connect(ui->ComboBox1, &QComboBox::currentIndexChanged, this, &TFormPromocao::ComboBox1Change);
}

TFormPromocao::~TFormPromocao()
{
    delete ui;
}

void TFormPromocao::avisa(const QString &texto)
{
    MostraMensagem(kAtencao, texto, QStringLiteral("1"), QStringLiteral("ALERTA"));
}

void TFormPromocao::carregaLista()
{
    // An empty optional means the box names no group: the user is told and the rows on show stay.
    // Group 0 is valid and lists every group.
    const std::optional<int> grupo = ui->ComboBox1->Grupo();
    QString erro;
    if (!grupo)
        avisa(TextoNaoNumero(ui->ComboBox1->currentText()));
    else if (!CarregaPromocoes(m_con, *grupo, Lista, &erro))
        avisa(erro);
}

void TFormPromocao::limpaProduto()
{
    // Forgetting the product and disabling the confirm button go together, so no later click can
    // write to a product no longer shown.
    m_produto.reset();
    ui->Label2->clear();
    ui->Label3->clear();
    ui->Edit1->clear();
    ui->Edit1->hide();
    ui->RadioGroup1->hide();
    ui->BitBtn3->setEnabled(false);
}

void TFormPromocao::ComboBox1Change()
{
    carregaLista();
}

void TFormPromocao::BitBtn1Click()
{
    const QString codigo = EscolheCodigo(QStringLiteral("TFormLcPro"));
    // The previous product is cleared before the choice is examined, so closing the picker also
    // drops the earlier pick.
    limpaProduto();
    // The picker closed without a choice: nothing is read.
    if (codigo.isEmpty())
        return;
    QString erro;
    std::optional<ProdutoPromocao> produto;
    if (!LeProdutoPromocao(m_con, codigo, &produto, &erro)) {
        avisa(erro);
        return;
    }
    if (!produto)
        return;
    // Kept once the read has succeeded; BitBtn3Click takes the code to write from here, not from
    // the labels.
    m_produto = produto;
    ui->Label2->setText(produto->nome);
    ui->Label3->setText(regional::formatFloat(u"0.00", produto->valor));
    ui->Edit1->setText(regional::formatFloat(u"0.00", produto->vlrProm));
    ui->Edit2->setText(regional::formatFloat(u"0", produto->quantProm));
    ui->Edit1->show();
    ui->Edit2->show();
    (produto->ativa ? ui->RadioButton1 : ui->RadioButton2)->setChecked(true);
    ui->RadioGroup1->show();
    ui->BitBtn3->setEnabled(true);
    ui->Edit1->setFocus();
}

void TFormPromocao::BitBtn3Click()
{
    // A price or quantity its field refuses is said and writes nothing
    // (a blank price is 0; the quantity must be given); the product stays
    // picked.
    double preco = 0, quantidade = 0;
    bool semQuantidade = false;
    QString erro;
    // The price is read before the quantity, so when both are wrong the price is reported first
    // and gets the focus.
    if (!ui::Campo::de(ui->Edit1).le(&preco, &erro)) {
        avisa(erro);
        ui->Edit1->setFocus();
        return;
    }
    // A blank quantity is tracked by its own flag, which also selects the message; otherwise the
    // text le gave is shown.
    if (!ui::Campo::de(ui->Edit2).le(&quantidade, &erro, &semQuantidade) || semQuantidade) {
        avisa(semQuantidade ? TextoNaoNumero(ui->Edit2->text()) : erro);
        ui->Edit2->setFocus();
        return;
    }
    const bool ativa = ui->RadioButton1->isChecked();
    const QString codigo = m_produto ? m_produto->codigo.trimmed() : QString();
    if (!codigo.isEmpty()) {
        // On failure the method returns before limpaProduto, so the entries remain and the user
        // can confirm again.
        if (!GravaPromocao(m_con, codigo, ativa, quantidade, preco, &erro)) {
            avisa(erro);
            return;
        }
        // Read again because the change may add the product to the list or take it out: one set to
        // "N" no longer matches the query.
        carregaLista();
    }
    limpaProduto();
}

void TFormPromocao::BitBtn2Click()
{
    // The form has no parent, so it is deleted by hand. QuickRep1 is a member of it, so the
    // preview must be finished when visualiza returns.
    auto *form = new TFormImpPromQui(m_con, Lista);
    form->QuickRep1.visualiza(this);
    delete form;
}
