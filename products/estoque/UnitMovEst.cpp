/*
 * Records a stock entry or exit typed by hand. Leaving the code loads the product into m_produto
 * and the fields, the direction decides which of them show, and the margin can propose the sale
 * price. Confirming hands the raw texts to MovimentoEstoque::Confirma, which does the checking and
 * writing; on success prontoParaOutro() resets the screen. Grid quantities are kept in
 * m_celulasGrade with the code they belong to in m_codigoGrade. Field handlers run on focus
 * changes, and m_devolvendo mutes them while foca() sends the cursor back.
 */
#include "products/estoque/UnitMovEst.h"

#include "core/nucleo/MolduraTela.h"
#include "core/nucleo/Produto.h"
#include "core/nucleo/Telas.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "core/nucleo/uMensagem.h"
#include "platform/regional/Regional.h"
#include "platform/regional/ValorDigitado.h"
#include "platform/ui/Campo.h"
#include "platform/ui/Campos.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/Modal.h"
#include "products/grade/GradeProduto.h"
#include "products/grade/UnitGradeMov.h"
#include "ui_UnitMovEst.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QShowEvent>
#include <QTimer>

namespace {
} // namespace

TFormMovEst::TFormMovEst(db::Connection &con, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormMovEst), m_con(con)
{
    ui->setupUi(this);
    MolduraTela(this, ui->Moldura, ui->Panel1, ui->Label1);
    for (QLineEdit *e : {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit5, ui->Edit6})
        ui::Maiusculas(e);
    ui->Edit2->setMaxLength(50);
    ui->Edit8->setToolTip(QStringLiteral("Informe aqui o percentual\ndesejado para formar o preço\nde vanda. Ex: 50  = "
                                         "50%\npara o sistema não calcular\nInforme 0"));
    for (QLineEdit *e : {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit5, ui->MaskEdit1, ui->MaskEdit2})
        e->clear();
    ui->Button1->hide();
    ui->SpeedButton2->hide();
    ui->Label18->hide();

    // The validity date takes Enter as "Confirma".
    ui->MaskEdit3->setProperty("enterAsTab", false);
    // Only moves inside this window count: a box or a picker over it, or
    // the window itself going, leave the fields alone.
    const auto daPessoa = [this](void (TFormMovEst::*acao)()) {
        // The returned handler copies acao, since it is called long after daPessoa has gone. It
        // stays quiet while the window is hidden or closing and while foca() is moving the cursor,
        // so a field sent back to runs neither its enter nor its leave action.
        return [this, acao] {
            if (isVisible() && !m_devolvendo)
                (this->*acao)();
        };
    };
    ui::Campo::de(ui->Edit1).aoEntrar(daPessoa(&TFormMovEst::Edit1Enter)).aoSair(daPessoa(&TFormMovEst::Edit1Exit));
    ui::Campo::de(ui->Edit6).aoEntrar(daPessoa(&TFormMovEst::Edit6Enter)).aoSair(daPessoa(&TFormMovEst::Edit6Exit));
    ui::Campo::de(ui->MaskEdit2).aoSair(daPessoa(&TFormMovEst::MaskEdit2Exit));
    ui::Campo::de(ui->Edit8).aoSair(daPessoa(&TFormMovEst::Edit8Exit));
    // Enter here confirms the movement directly, without the daPessoa test, as it is a key press
    // and not a focus change.
    ui::Campo::de(ui->MaskEdit3).aoEnter([this] { SpeedButton6Click(); });
    ui::Campo::de(ui->Edit3).valor(quantia::Tipo::Quantidade, kCampoMovQuantidade);
    ui::Campo::de(ui->Edit4).valor(quantia::Tipo::Dinheiro, kCampoMovCusto).casas(3);
    ui::Campo::de(ui->Edit5).valor(quantia::Tipo::Dinheiro, kCampoMovVenda);
    ui::Campo::de(ui->Edit8).valor(quantia::Tipo::Percentual, QStringLiteral("Margem %"), true);
    ui::EnterAsTab::install(this);

    connect(ui->SpeedButton1, &QToolButton::clicked, this, &TFormMovEst::SpeedButton1Click);
    connect(ui->SpeedButton2, &QToolButton::clicked, this, &TFormMovEst::SpeedButton2Click);
    connect(ui->SpeedButton7, &QToolButton::clicked, this, &TFormMovEst::SpeedButton7Click);
    connect(ui->Button1, &QPushButton::clicked, this, &TFormMovEst::Button1Click);
    connect(ui->SpeedButton4, &QPushButton::clicked, this, &TFormMovEst::SpeedButton4Click);
    connect(ui->SpeedButton5, &QPushButton::clicked, this, &TFormMovEst::SpeedButton5Click);
    connect(ui->SpeedButton6, &QPushButton::clicked, this, &TFormMovEst::SpeedButton6Click);
    connect(ui->SpeedButton3, &QPushButton::clicked, this, &TFormMovEst::SpeedButton3Click);
}

TFormMovEst::~TFormMovEst()
{
    delete ui;
}

void TFormMovEst::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A restore by the window system must not run FormShow(), which would discard the grid's cells
    // and the supplier of a movement half typed.
    if (!event->spontaneous())
        FormShow();
}

void TFormMovEst::FormShow()
{
    centralizaCaixa(this);
    // Goods receipt is another area's screen, reached through the routing table.
    ui->SpeedButton5->setEnabled(TelaExiste(QStringLiteral("TFormNFEntrada")));
    int margem = 0;
    QString erro;
    if (LeMargem(m_con, &margem, &erro))
        ui->Edit8->setText(MargemNaTela(margem));
    else
        avisa(erro);
    // Edit1Enter() is also called outright, so the opening state does not depend on a focus event
    // arriving. Should both happen, the second run just sets the same values again.
    ui->Edit1->setFocus();
    Edit1Enter();
}

void TFormMovEst::avisa(const QString &texto)
{
    MostraMensagem(kAtencao, texto, QStringLiteral("1"), QString());
    // Back from the box: this window takes the keys again.
    activateWindow();
}

void TFormMovEst::foca(QWidget *campo)
{
    // The field may be destroyed, hidden or disabled before the timer fires, hence the guarded
    // pointer and the tests inside. The zero delay lets the focus change now under way finish
    // first; a setFocus() made during it could be overridden.
    QPointer<QWidget> alvo(campo);
    QTimer::singleShot(0, this, [this, alvo] {
        if (!alvo || !alvo->isVisible() || !alvo->isEnabled())
            return;
        // Sent back: the field it comes from is not left by this (two fields
        // each keeping the cursor would pull it to and fro for ever).
        m_devolvendo = true;
        // setFocus() delivers the leave and enter events before it returns, so the flag needs to
        // be up just for this call.
        alvo->setFocus(Qt::OtherFocusReason);
        m_devolvendo = false;
    });
}

// Puts the screen in its state for choosing a product: no grid cells, no supplier, stock shown as
// 0, and the validity closed until the direction is "1". Coming back to the code drops the cells
// even if the code is then left unchanged, so a grid product needs its window opened again.
void TFormMovEst::Edit1Enter()
{
    // The cells typed from now on belong to the product about to be chosen.
    m_codigoGrade.clear();
    m_celulasGrade.clear();
    ui->SpeedButton2->hide();
    ui->DBText1->hide();
    ui->Label18->hide();
    ui->Edit6->clear();
    ui->MaskEdit3->setEnabled(false);
    ui->Label13->setText(FormataValor(QStringLiteral("###0.###"), 12, 0).trimmed());
    ui->MaskEdit2->setEnabled(true);
    ui->Edit4->setEnabled(true);
    ui->Edit5->setEnabled(true);
}

// Normalises the code and loads its product. The fields are cleared before the lookup, so
// quantity, history, date and direction typed for one product are not carried over to the next.
// This also happens when the same code is left a second time.
void TFormMovEst::Edit1Exit()
{
    const QString codigo = NormalizaCodigo(ui->Edit1->text());
    ui->Edit1->setText(codigo);
    ui->Label11->setText(QStringLiteral("(0) Saida / (1) Entrada"));
    for (QLineEdit *e : {ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit5, ui->MaskEdit1, ui->MaskEdit2})
        e->clear();
    if (!codigo.isEmpty()) {
        QString erro;
        ProdutoMovimento p;
        if (!LeProdutoMovimento(m_con, codigo, &p, &erro)) {
            avisa(erro);
        } else if (p.achado) {
            // Kept for Edit6Exit(), which compares the supplier typed with the product's own.
            // Confirming does not use it: Confirma looks the product up again by code.
            m_produto = p;
            ui->Label2->setText(p.nome);
            ui->Edit4->setText(FormataValor(QStringLiteral("0.00"), 12, p.custo).trimmed());
            ui->Edit5->setText(FormataValor(QStringLiteral("0.00"), 12, p.valor).trimmed());
            ui->Edit6->setText(p.fornecedor.isNull() ? QString() : p.fornecedor.toString());
            // A grid product takes its quantities in the grid window, so Button1 replaces the
            // quantity field. MaskEdit2Exit() reads this same state to decide where the cursor
            // goes.
            ui->Edit3->setVisible(!p.grade);
            ui->Edit3->setEnabled(!p.grade);
            ui->Button1->setVisible(p.grade);
            bool achado = false;
            QString nome;
            LeFornecedorMovimento(m_con, ui->Edit6->text(), &achado, &nome, &erro);
            ui->DBText1->setText(nome);
            ui->DBText1->show();
            ui->Label18->hide();
        } else {
            m_produto = ProdutoMovimento();
            ui->Label2->setText(QString());
            ui->Edit6->clear();
            ui->DBText1->clear();
            avisa(kMsgMovProdutoNaoLocalizado);
            foca(ui->Edit1);
        }
    } else {
        // A blank code is not looked up but goes on to the confirmation.
        SpeedButton6Click();
    }
    mostraEstoque(NormalizaCodigo(ui->Edit1->text()));
}

void TFormMovEst::mostraEstoque(const QString &codigo)
{
    bool lido = false;
    const double estoque = EstoqueProduto(m_con, codigo, &lido);
    // When the stock could not be read, the label shows 0.
    ui->Label13->setText(FormataValor(QStringLiteral("###0.###"), 12, lido ? estoque : 0).trimmed());
}

void TFormMovEst::MaskEdit2Exit()
{
    // foca() only queues the move, while direcao() runs at once. If the direction is refused, its
    // own foca() is queued after this one and wins, so the cursor ends on MaskEdit2 and not on the
    // quantity. For a grid product the quantity is hidden and this step is skipped.
    if (ui->Edit3->isEnabled() && ui->Edit3->isVisible())
        foca(ui->Edit3);
    direcao();
}

void TFormMovEst::direcao()
{
    const QString d = ui->MaskEdit2->text().trimmed();
    const bool entrada = d == QLatin1String("1");
    if (entrada) {
        ui->Label11->setText(QStringLiteral("Entrada"));
        ui->MaskEdit3->setEnabled(true);
    } else if (d == QLatin1String("0")) {
        ui->Label11->setText(QStringLiteral("Saida"));
        ui->MaskEdit3->setEnabled(false);
    } else {
        // Anything but "0" or "1", blank included, sends the cursor back and leaves the label and
        // the fields as they were.
        foca(ui->MaskEdit2);
        return;
    }
    // The casts give the braced list a single element type, which the loop needs because line
    // edits, labels and a button are mixed. An exit hides cost, price and supplier but does not
    // empty them.
    for (QWidget *w : {static_cast<QWidget *>(ui->Edit4), static_cast<QWidget *>(ui->Label9),
                       static_cast<QWidget *>(ui->Edit5), static_cast<QWidget *>(ui->Label10),
                       static_cast<QWidget *>(ui->Edit6), static_cast<QWidget *>(ui->Label15),
                       static_cast<QWidget *>(ui->DBText1), static_cast<QWidget *>(ui->SpeedButton2)})
        w->setVisible(entrada);
}

void TFormMovEst::Edit6Enter()
{
    // The supplier picker is offered from here; Edit1Enter() hides it again for the next product.
    ui->SpeedButton2->show();
}

void TFormMovEst::Edit6Exit()
{
    const QString texto = ui->Edit6->text().trimmed();
    // The product's own supplier, or none, is taken as it is.
    const QString proprio = m_produto.fornecedor.isNull() ? QString() : m_produto.fornecedor.toString();
    if (texto.isEmpty() || texto == proprio)
        return;
    bool achado = false;
    QString nome, erro;
    if (!LeFornecedorMovimento(m_con, texto, &achado, &nome, &erro)) {
        avisa(erro);
        return;
    }
    if (achado)
        return;
    avisa(kMsgMovFornecedorNaoLocalizado);
    // With the product's own supplier put back, the next leave matches it and returns early, so
    // the operator is not held in the field.
    ui->Edit6->setText(proprio);
    foca(ui->Edit6);
}

void TFormMovEst::SpeedButton2Click()
{
    const QString escolhido = EscolheCodigo(QStringLiteral("TFormBuscaFor"));
    // Setting text from code does not run Edit6Exit(), so the supplier picked is looked up here.
    // Edit6 and the "Troca:" label change just when it is found; a cancelled or unknown choice
    // leaves them alone.
    if (!escolhido.isEmpty()) {
        bool achado = false;
        QString nome, erro;
        if (!LeFornecedorMovimento(m_con, escolhido, &achado, &nome, &erro))
            avisa(erro);
        else if (achado) {
            ui->Label18->setText(QStringLiteral("Troca:") + nome);
            ui->Label18->show();
            ui->Edit6->setText(escolhido);
        }
    }
    activateWindow();
    ui->Edit6->setFocus();
}

// Takes just the code and name from the picker and puts the cursor on the code. Cost, price,
// supplier and stock are filled when the operator leaves that field and Edit1Exit() runs.
void TFormMovEst::SpeedButton1Click()
{
    const QString escolhido = EscolheCodigo(QStringLiteral("TFormLcPro"));
    if (!escolhido.isEmpty()) {
        ProdutoMovimento p;
        QString erro;
        if (!LeProdutoMovimento(m_con, escolhido, &p, &erro))
            avisa(erro);
        else if (p.achado) {
            ui->Edit1->setText(p.codigo);
            ui->Label2->setText(p.nome);
        }
    }
    activateWindow();
    ui->Edit1->setFocus();
}

// With no proposal, from a margin of 0 or a cost that is no number, the price already in the field
// stays.
void TFormMovEst::mostraPreco(const std::optional<double> &preco)
{
    if (preco) // money, as the product's own price shows: two places
        ui->Edit5->setText(regional::formatFloat(u"0.00", *preco));
}

// Leaving the margin stores it for the shop at once, whether or not a movement is confirmed later.
// The field then shows the margin as stored, and the price follows from it: a cost of 10 with
// margin 50 gives 10 x 1.5 = 15.00. If storing fails, the price is not touched.
void TFormMovEst::Edit8Exit()
{
    int margem = 0;
    QString erro;
    if (!GravaMargem(m_con, ui->Edit8->text(), &margem, &erro)) {
        avisa(erro);
        return;
    }
    ui->Edit8->setText(MargemNaTela(margem));
    mostraPreco(PrecoPelaMargem(ui->Edit4->text(), margem));
}

void TFormMovEst::SpeedButton7Click()
{
    // A cost its field refuses is said and kept as typed; nothing is stored.
    double custo = 0;
    QString erro;
    // The cost is tested before GravaMargem() so that a refusal leaves the shop's margin
    // unchanged. The number read is not used further: PrecoPelaMargem() takes the field's text.
    if (!ui::Campo::de(ui->Edit4).le(&custo, &erro)) {
        avisa(erro);
        ui->Edit4->setFocus();
        return;
    }
    int margem = 0;
    if (!GravaMargem(m_con, ui->Edit8->text(), &margem, &erro)) {
        avisa(erro);
        return;
    }
    ui->Edit8->setText(MargemNaTela(margem));
    mostraPreco(PrecoPelaMargem(ui->Edit4->text(), margem));
}

void TFormMovEst::Button1Click()
{
    const QString codigo = NormalizaCodigo(ui->Edit1->text());
    auto *grade = new TFormGradeMov(m_con, this);
    // A new window is built on each click and receives the code alone, so the cells it returns
    // replace those kept from an earlier visit. They must be read before the delete.
    grade->setCodigo(codigo);
    ui::showModal(grade);
    m_celulasGrade = grade->Quantidades();
    delete grade;
    m_codigoGrade = codigo;
    activateWindow();
}

void TFormMovEst::SpeedButton6Click()
{
    const QString codigo = NormalizaCodigo(ui->Edit1->text());
    ui->Edit1->setText(codigo);

    // The texts go as they stand in the fields, because Confirma reads, checks and refuses them by
    // name. Converting them here would create a second set of rules.
    MovimentoDigitado m;
    m.codigo = codigo;
    m.data = ui->MaskEdit1->text();
    m.historico = ui->Edit2->text();
    m.notaFiscal = ui->Edit7->text();
    m.direcao = ui->MaskEdit2->text().trimmed();
    m.quantidade = ui->Edit3->text();
    // On an exit these two fields are hidden but still hold the product's cost and price loaded by
    // Edit1Exit(), and they are sent as well.
    m.custo = ui->Edit4->text();
    m.venda = ui->Edit5->text();
    m.validade = ui->MaskEdit3->text();
    // Cells count just for the code whose grid window was opened. If the code differs, the list
    // goes empty and one product's quantities cannot be written to another.
    if (!codigo.isEmpty() && codigo == m_codigoGrade)
        m.celulas = m_celulasGrade;

    const ResultadoMovimento r = MovimentoEstoque(m_con).Confirma(m);
    using S = ResultadoMovimento::Situacao;
    if (r.situacao != S::Gravado) {
        // Nothing was written and everything typed stays.
        avisa(r.mensagem);
        // Other refusals leave the cursor where it is; the message names the field.
        if (r.situacao == S::ProdutoNaoLocalizado)
            foca(ui->Edit1);
        return;
    }
    avisa(kMsgMovGravado);
    // Runs after the box closes, so the operator still sees what was typed while reading that it
    // was written.
    prontoParaOutro();
    ui->Edit1->setFocus();
    update();
}

// Does the whole reset itself, because Edit1Enter() does not run if the code field already has the
// cursor. The margin in Edit8 is left out on purpose, as it belongs to the shop and not to the
// movement.
void TFormMovEst::prontoParaOutro()
{
    // What was typed for the movement written goes with it: the screen is
    // as it opened, but for the shop's margin, for the next movement.
    m_celulasGrade.clear();
    m_codigoGrade.clear();
    // Without a product, Edit6Exit() takes a blank as the own supplier.
    m_produto = ProdutoMovimento();
    for (QLineEdit *e : {ui->Edit1, ui->MaskEdit1, ui->Edit2, ui->Edit7, ui->MaskEdit2, ui->Edit3, ui->Edit4,
                         ui->Edit5, ui->Edit6, ui->MaskEdit3})
        e->clear();
    ui->Label2->setText(kNomeProdutoVazio);
    ui->Label11->setText(QStringLiteral("(0) Saida / (1) Entrada"));
    ui->Label13->setText(FormataValor(QStringLiteral("###0.###"), 12, 0).trimmed());
    ui->DBText1->clear();
    for (QWidget *w : {static_cast<QWidget *>(ui->DBText1), static_cast<QWidget *>(ui->Label18),
                       static_cast<QWidget *>(ui->SpeedButton2), static_cast<QWidget *>(ui->Button1)})
        w->hide();
    // An exit hid the entry's fields; a grid product, the quantity.
    for (QWidget *w : {static_cast<QWidget *>(ui->Edit4), static_cast<QWidget *>(ui->Label9),
                       static_cast<QWidget *>(ui->Edit5), static_cast<QWidget *>(ui->Label10),
                       static_cast<QWidget *>(ui->Edit6), static_cast<QWidget *>(ui->Label15),
                       static_cast<QWidget *>(ui->Edit3)})
        w->show();
    // Showing the quantity is not enough: Edit1Exit() also disables it for a grid product.
    ui->Edit3->setEnabled(true);
    ui->MaskEdit3->setEnabled(false);
}

// Clears the typed fields without writing anything. Moving the cursor to the code then runs
// Edit1Enter(), which drops the grid's cells, the supplier and the stock figure. The shop's margin
// stays.
void TFormMovEst::SpeedButton4Click()
{
    for (QLineEdit *e : {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit5, ui->MaskEdit1, ui->MaskEdit2})
        e->clear();
    ui->Edit1->setFocus();
}

void TFormMovEst::SpeedButton5Click()
{
    // FormShow() enables this button just when TelaExiste() knows the same name, so the two
    // strings must stay equal.
    AbreTela(QStringLiteral("TFormNFEntrada"));
    activateWindow();
    update();
}

void TFormMovEst::SpeedButton3Click()
{
    reject();
}
