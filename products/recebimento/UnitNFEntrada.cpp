/*
 * Takes a supplier's invoice from the screen's fields to an EntradaNota object, which holds the
 * lines and instalments and does the writing. Each button hands the fields' text to that object,
 * then either redraws the grid from its list or shows its refusal and puts the cursor in the field
 * the message names. The header fields are gathered only when the invoice is processed.
 * m_carregando is raised while code fills fields, so that the enter and leave handlers answer to
 * the person alone. The product last looked up leaves its supplier in m_fornecedorProduto, which
 * is offered when a typed supplier code is not located.
 */
#include "products/recebimento/UnitNFEntrada.h"

#include "core/nucleo/Produto.h"
#include "products/fornecedores/Fornecedores.h"
#include "core/nucleo/Telas.h"
#include "core/nucleo/uMensagem.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Campo.h"
#include "platform/ui/Campos.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/Modal.h"
#include "products/compras/UnitVerPedComp.h"
#include "products/grade/GradeProduto.h"
#include "products/grade/UnitGradeMov.h"
#include "products/recebimento/UnitTPagar.h"
#include "ui_UnitNFEntrada.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QShowEvent>

#include <iterator>

namespace {


// Rounds only the text: a cost of 1.239 shows as 1.24 while the line keeps its own number.
QString duasCasas(double v)
{
    return regional::formatFloat(u"0.00", v);
}

// The item has no owner until setItem gives it to a table. From then on the table deletes it, also
// when a later redraw puts another item in the same cell.
QTableWidgetItem *celula(const QString &texto, bool direita = false)
{
    auto *i = new QTableWidgetItem(texto);
    if (direita)
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

// A grid product's cells: the grid window the stock movement opens, and
// the cells typed there.
class PerguntasRecebimentoTela : public PerguntasRecebimento {
public:
    // Keeps the connection by reference and the screen by pointer, so both must outlive it. The
    // screen owns this object and passes itself, which settles the second.
    PerguntasRecebimentoTela(db::Connection &c, QWidget *tela) : m_c(c), m_tela(tela) {}
    // Blocks until the grid window closes. How it was closed is not looked at: whatever quantities
    // the window then holds are the answer. The code has to be set before the window is shown, and
    // the quantities read before it goes out of scope.
    QVector<CelulasGrade::Quantidade> CelulasRecebidas(const QString &codigo) override
    {
        TFormGradeMov grade(m_c, m_tela);
        grade.setCodigo(codigo);
        ui::showModal(&grade);
        m_tela->activateWindow();
        return grade.Quantidades();
    }

private:
    db::Connection &m_c;
    QWidget *m_tela;
};

} // namespace

// m_entrada receives a bare pointer to m_perguntas, so m_perguntas must be built first. The order
// of the declarations in the class decides this, not the order written here; it also makes
// m_entrada go first on destruction. Swapping the two declarations would hand over a pointer not
// yet set.
TFormNFEntrada::TFormNFEntrada(db::Connection &con, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormNFEntrada), m_c(con),
      m_perguntas(std::make_unique<PerguntasRecebimentoTela>(con, this)),
      m_entrada(std::make_unique<EntradaNota>(m_c, m_perguntas.get()))
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    VesteCaixa(ui->Moldura, ui->Panel1, ui->Label1);
    for (QLineEdit *e : {ui->Edit7, ui->Edit2, ui->Edit6, ui->Edit1})
        ui::Maiusculas(e);
    ui->Edit1->setMaxLength(14);
    // In a Qt mask a 0 allows a digit without requiring it, and the space after the semicolon is
    // the blank character. A date left untouched therefore still reads as its two slashes, not as
    // an empty string.
    ui->MaskEdit1->setInputMask(QStringLiteral("00/00/00; "));
    // Fields entered and left by the person, not while a note loads.
    const auto daPessoa = [this](auto acao) {
        // Both conditions are tested when the focus changes, not when the handler is installed.
        // The visibility test drops the focus changes that come while the window is not on the
        // screen.
        return [this, acao] {
            if (!m_carregando && isVisible())
                (this->*acao)();
        };
    };
    ui::Campo::de(ui->Edit1)
        .aoEntrar(daPessoa(&TFormNFEntrada::Edit1Enter))
        .aoSair(daPessoa(&TFormNFEntrada::Edit1Exit));
    ui::Campo::de(ui->Edit6).aoSair(daPessoa(&TFormNFEntrada::Edit6Exit));
    // The line's figures, read as the receipt reads them.
    ui::Campo::de(ui->Edit3).valor(quantia::Tipo::Quantidade, kCampoQuantidadeNF);
    // The cost is typed with up to three decimals, although the grid shows it with two.
    ui::Campo::de(ui->Edit5).valor(quantia::Tipo::Dinheiro, kCampoCustoNF).casas(3);
    ui::Campo::de(ui->Edit4).valor(quantia::Tipo::Dinheiro, kCampoVendaNF);

    ui->DBGrid1->setColumnCount(6);
    ui->DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Codigo"), QStringLiteral("Nome"),
                                            QStringLiteral("Quantidade"), QStringLiteral("Custo"),
                                            QStringLiteral("Venda"), QStringLiteral("Total")});
    ui->DBGrid1->verticalHeader()->hide();
    ui->DBGrid1->verticalHeader()->setDefaultSectionSize(ui->DBGrid1->fontMetrics().height() + 6);
    // Five widths for six columns: the last one takes the room left over.
    const int larguras[] = {110, 300, 90, 90, 90};
    for (int i = 0; i < 5; ++i)
        ui->DBGrid1->setColumnWidth(i, larguras[i]);
    ui->DBGrid1->horizontalHeader()->setStretchLastSection(true);

    // Enter: invoice, date, order/observation, supplier, product, quantity,
    // cost, price, "&Confirme".
    QWidget *const ordem[] = {ui->Edit7, ui->MaskEdit1, ui->Edit2, ui->Edit6, ui->Edit1, ui->Edit3, ui->Edit5,
                              ui->Edit4, ui->BitBtn1, ui->Edit8, ui->BitBtn5, ui->BitBtn6, ui->BitBtn7,
                              ui->BitBtn8, ui->BitBtn4, ui->BitBtn3, ui->BitBtn2};
    // Qt's tab order is built from linked pairs, each starting where the one before ended. The 17
    // widgets give 16 pairs; a widget added to the list joins the chain at its place.
    for (size_t i = 1; i < std::size(ordem); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
    // Enter presses a dialog's default button, so the mark is taken off: here Enter walks the
    // fields in the order above.
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setDefault(false);

    connect(ui->SpeedButton1, &QToolButton::clicked, this, &TFormNFEntrada::SpeedButton1Click);
    connect(ui->SpeedButton2, &QToolButton::clicked, this, &TFormNFEntrada::SpeedButton2Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormNFEntrada::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TFormNFEntrada::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TFormNFEntrada::BitBtn3Click);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &TFormNFEntrada::BitBtn4Click);
    connect(ui->BitBtn5, &QPushButton::clicked, this, &TFormNFEntrada::BitBtn5Click);
    connect(ui->BitBtn6, &QPushButton::clicked, this, &TFormNFEntrada::BitBtn6Click);
    connect(ui->BitBtn7, &QPushButton::clicked, this, &TFormNFEntrada::BitBtn7Click);
    connect(ui->BitBtn8, &QPushButton::clicked, this, &TFormNFEntrada::BitBtn8Click);
    ui::EnterAsTab::install(this);
}

// Frees only the holder of the widget pointers. The widgets are children of the dialog and go with
// it, after this body has run.
TFormNFEntrada::~TFormNFEntrada()
{
    delete ui;
}

// A spontaneous show comes from the window system, as when a minimized window is restored.
// Starting the form again then would wipe what was being typed, so only shows made by the program
// count.
void TFormNFEntrada::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

// Empties the fields but not the receipt: lines still held by m_entrada are drawn again by
// mostraLinhas, so a screen closed and shown again as the same object keeps them.
void TFormNFEntrada::FormShow()
{
    centralizaCaixa(this);
    m_carregando = true;
    for (QLineEdit *e : {ui->Edit7, ui->MaskEdit1, ui->Edit2, ui->Edit6, ui->Edit8, ui->Edit1, ui->Edit3, ui->Edit5,
                         ui->Edit4})
        e->clear();
    ui->Label2->clear();
    ui->DBText1->clear();
    m_carregando = false;
    mostraLinhas();
    ui->Edit7->setFocus();
}

// Returns after the box is closed, so a caller that wants the cursor somewhere sets the focus
// after this call, not before.
void TFormNFEntrada::avisa(const QString &texto)
{
    MostraMensagem(kAtencao, texto, QStringLiteral("1"), QString());
    // Back from the box: this window takes the keys again.
    activateWindow();
}

void TFormNFEntrada::vaiAoCampoDe(const QString &mensagem)
{
    // A refusal about a field begins with the field's name and a colon. The colon is part of the
    // comparison, so a name that is merely the beginning of another does not match. The message
    // for a supplier not located carries no such prefix and is compared whole below. With other
    // texts the focus stays where it is.
    const std::pair<QString, QLineEdit *> campos[] = {
        {kCampoDataNF, ui->MaskEdit1},   {kCampoFornecedorNF, ui->Edit6}, {kCampoNotaNF, ui->Edit7},
        {kCampoObsNF, ui->Edit2},        {kCampoProdutoNF, ui->Edit1},   {kCampoQuantidadeNF, ui->Edit3},
        {kCampoCustoNF, ui->Edit5},      {kCampoVendaNF, ui->Edit4},
    };
    for (const auto &[nome, campo] : campos)
        if (mensagem.startsWith(nome + QLatin1Char(':'))) {
            campo->setFocus();
            return;
        }
    if (mensagem == kMsgFornecedorNaoLocalizadoNF)
        ui->Edit6->setFocus();
}

// --- Lines -------------------------------------------------------------------------------

void TFormNFEntrada::mostraLinhas()
{
    // Rows are written in the list's order, one for each line, so a row number in the grid is also
    // the index in Linhas(). BitBtn4Click relies on it; sorting the grid would make it cancel the
    // wrong line.
    const QVector<LinhaEntrada> &linhas = m_entrada->Linhas();
    ui->DBGrid1->setRowCount(int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i) {
        const LinhaEntrada &l = linhas[i];
        ui->DBGrid1->setItem(i, 0, celula(l.codigo));
        ui->DBGrid1->setItem(i, 1, celula(l.nome));
        ui->DBGrid1->setItem(i, 2, celula(regional::floatToStr(l.quantidade), true));
        ui->DBGrid1->setItem(i, 3, celula(duasCasas(l.custo), true));
        ui->DBGrid1->setItem(i, 4, celula(duasCasas(l.valor), true));
        ui->DBGrid1->setItem(i, 5, celula(duasCasas(l.total()), true));
    }
    // The total comes from the receipt and is not added up from the cells, whose figures are
    // already rounded.
    ui->Label11->setText(m_entrada->TextoTotalCusto());
}

// A grid product's quantity is its cells': the field takes none.
void TFormNFEntrada::quantidadeDaGrade(bool grade)
{
    // Read-only stops the person, not the program, so the clear below still works. Going back to
    // an ordinary product reopens the field but does not bring back an earlier quantity.
    ui->Edit3->setReadOnly(grade);
    ui->Edit3->setPlaceholderText(grade ? QStringLiteral("Grade") : QString());
    if (grade)
        ui->Edit3->clear();
}

// Entering the code field starts a new line, so the code, quantity, cost and name of the one
// before go. The price stays until the next product found replaces it. BitBtn1Click also calls
// this directly; a second run finds the fields already empty.
void TFormNFEntrada::Edit1Enter()
{
    m_carregando = true;
    for (QLineEdit *e : {ui->Edit1, ui->Edit3, ui->Edit5})
        e->clear();
    ui->Label2->clear();
    quantidadeDaGrade(false);
    m_carregando = false;
}

// Looks the typed code up and fills the name, cost and price. An empty code or a failed read ends
// early with the quantity field open for typing.
void TFormNFEntrada::Edit1Exit()
{
    const QString codigo = NormalizaCodigo(ui->Edit1->text());
    m_carregando = true;
    // The normalized code goes back into the field, so what is seen is what was looked up and what
    // BitBtn1Click will pass on.
    ui->Edit1->setText(codigo);
    m_carregando = false;
    quantidadeDaGrade(false);
    if (codigo.isEmpty())
        return;
    ProdutoRecebido p;
    bool achou = false;
    QString erro;
    if (!LeProdutoEntrada(m_c, codigo, &p, &achou, &erro))
        return; // a failed look-up leaves the fields as they are
    if (!achou) {
        avisa(kMsgProdutoNaoLocalizadoNF);
        // Giving the field the focus again runs Edit1Enter, which clears the refused code.
        ui->Edit1->setFocus();
        return;
    }
    ui->Label2->setText(p.nome);
    ui->Edit5->setText(duasCasas(p.custo));
    // The product's price as it comes up is no price typed (setText leaves
    // the field unmodified): the line keeps the stored one.
    ui->Edit4->setText(duasCasas(p.valor));
    quantidadeDaGrade(p.grade);
    // Stays after the line is confirmed, until another product is found: Edit6Exit offers it as
    // the supplier.
    m_fornecedorProduto = p.fornecedor;
}

// Puts the picked product's code and name in place. Cost, price and the grid mark are not set
// here; they come from Edit1Exit when the field is left. Nothing picked, a failed read and a code
// without a product all end without a message.
void TFormNFEntrada::SpeedButton1Click()
{
    const QString codigo = EscolheCodigo(QStringLiteral("TFormLcPro"));
    activateWindow();
    ProdutoRecebido p;
    bool achou = false;
    QString erro;
    if (codigo.isEmpty() || !LeProdutoEntrada(m_c, codigo, &p, &achou, &erro) || !achou)
        return;
    // Back in the field first (entering it clears it), then the product.
    ui->Edit1->setFocus();
    m_carregando = true;
    ui->Edit1->setText(p.codigo);
    m_carregando = false;
    ui->Label2->setText(p.nome);
}

void TFormNFEntrada::BitBtn1Click()
{
    // A cost left empty counts as zero and is shown as such before the line is added.
    if (ui->Edit5->text().trimmed().isEmpty())
        ui->Edit5->setText(QStringLiteral("0"));
    // A price sets the product's only when typed: left as it came up, or
    // emptied, the product keeps the one stored.
    const QString venda = ui->Edit4->isModified() ? ui->Edit4->text() : QString();
    QString erro;
    // The receipt reads the texts itself and explains a refusal in erro, so no figure is converted
    // here.
    switch (m_entrada->AdicionaLinha(ui->Edit1->text(), ui->Edit3->text(), ui->Edit5->text(), venda, &erro)) {
    case EntradaNota::Resultado::Feito:
        mostraLinhas();
        ui->DBGrid1->setCurrentCell(ui->DBGrid1->rowCount() - 1, 0);
        // Back in the code field for the next line, its fields cleared also
        // when the grid window's closing gives the focus back without an
        // entry of the field.
        Edit1Enter();
        ui->Edit1->setFocus();
        break;
    default:
        // What was typed stays for the correction, in the field named.
        avisa(erro);
        vaiAoCampoDe(erro);
        break;
    }
}

void TFormNFEntrada::BitBtn4Click()
{
    // currentRow is -1 when no row is current. The range is tested first, so the question is put
    // only when there is a line to cancel, and only the answer S cancels it.
    const int linha = ui->DBGrid1->currentRow();
    if (linha >= 0 && linha < m_entrada->Linhas().size()
        && MostraMensagem(kAtencao, kMsgExcluiRegistroNF, QStringLiteral("3"), QStringLiteral("ALERTA"))
               == QLatin1String("S"))
        m_entrada->ExcluiLinha(linha);
    activateWindow();
    mostraLinhas();
}

// --- Supplier -------------------------------------------------------------------------------

void TFormNFEntrada::mostraFornecedor()
{
    // The quiet counterpart of Edit6Exit: no message and no move of the cursor. Text that is not a
    // number leaves the name empty.
    bool ok = false;
    const int codigo = regional::toInt(ui->Edit6->text().trimmed(), &ok);
    QString nome;
    bool achou = false;
    QString erro;
    if (ok)
        LeNomeFornecedor(m_c, codigo, &achou, &nome, &erro);
    ui->DBText1->setText(nome);
}

// Checks the supplier on leaving its field. An empty field is accepted here and a failed read
// changes nothing. Only a code that is no number or has no supplier is refused.
void TFormNFEntrada::Edit6Exit()
{
    const QString texto = ui->Edit6->text().trimmed();
    if (texto.isEmpty()) {
        ui->DBText1->clear();
        return;
    }
    bool ok = false;
    const int codigo = regional::toInt(texto, &ok);
    QString nome;
    bool achou = false;
    QString erro;
    if (ok && !LeNomeFornecedor(m_c, codigo, &achou, &nome, &erro))
        return;
    if (ok && achou) {
        ui->DBText1->setText(nome);
        return;
    }
    avisa(kMsgFornecedorNaoLocalizadoNF);
    m_carregando = true;
    // With product supplier 12 remembered and 99 typed but not located, the field becomes 12 and
    // shows its name. When none is remembered (0) the field is emptied, which lets the person
    // leave it without being stopped again.
    ui->Edit6->setText(m_fornecedorProduto != 0 ? QString::number(m_fornecedorProduto) : QString());
    m_carregando = false;
    mostraFornecedor();
    ui->Edit6->setFocus();
}

void TFormNFEntrada::SpeedButton2Click()
{
    // An empty result means that nothing was picked. The field then keeps its content and only
    // receives the focus.
    const QString codigo = EscolheCodigo(QStringLiteral("TFormBuscaFor"));
    activateWindow();
    if (!codigo.isEmpty()) {
        m_carregando = true;
        ui->Edit6->setText(codigo);
        m_carregando = false;
        mostraFornecedor();
    }
    ui->Edit6->setFocus();
}

// --- Purchase orders ------------------------------------------------------------------------

void TFormNFEntrada::BitBtn5Click()
{
    bool ok = false;
    const int numero = regional::toInt(ui->Edit8->text().trimmed(), &ok);
    // Text that is no number is replaced by 0 and nothing is imported; the button has to be
    // pressed again with a number.
    if (!ok) {
        ui->Edit8->setText(QStringLiteral("0"));
        return;
    }
    int fornecedor = 0;
    QString erro;
    switch (m_entrada->ImportaPedido(numero, &fornecedor, &erro)) {
    case EntradaNota::Resultado::Feito:
        // The order's supplier and the text for the order, such as "Pedido n.123", replace
        // whatever was in those two fields. The invoice number is not filled by the import, so the
        // cursor goes there.
        m_carregando = true;
        ui->Edit6->setText(QString::number(fornecedor));
        ui->Edit2->setText(QStringLiteral("Pedido n.") + ui->Edit8->text().trimmed());
        m_carregando = false;
        mostraFornecedor();
        mostraLinhas();
        ui->Edit7->setFocus();
        break;
    case EntradaNota::Resultado::Nada:
        break;
    default:
        avisa(erro);
        break;
    }
}

void TFormNFEntrada::BitBtn6Click()
{
    // The window is a local object, so its choice can still be read after it has closed. Zero
    // means no order chosen. A choice only fills the number field; importing it takes
    // BitBtn5Click.
    TFormVerPedComp lista(m_c, this);
    ui::showModal(&lista);
    activateWindow();
    if (const int numero = lista.pedidoEscolhido())
        ui->Edit8->setText(QString::number(numero));
}

// --- Instalments, registry, processing --------------------------------------------------------

void TFormNFEntrada::BitBtn7Click()
{
    // The window works on this same receipt, so the instalments typed there remain after it is
    // destroyed.
    TFormTPagar parcelas(*m_entrada, this);
    ui::showModal(&parcelas);
    activateWindow();
}

void TFormNFEntrada::BitBtn8Click()
{
    AbreTela(QStringLiteral("TFormProd"));
    activateWindow();
}

// Sends the header texts and the receipt's own lists to be written, and empties the screen only
// after success.
void TFormNFEntrada::BitBtn3Click()
{
    CabecalhoEntrada cab;
    cab.notaFiscal = ui->Edit7->text();
    cab.data = ui->MaskEdit1->text();
    cab.obs = ui->Edit2->text();
    cab.fornecedor = ui->Edit6->text();
    cab.pedido = ui->Edit8->text();
    QString erro;
    EntradaNota::Processado feito;
    EntradaNota::Resultado resultado;
    {
        // The scope closes before any message is shown. m_gravacao belongs to the screen and not
        // to this call, so a second press after a doubtful result is recognized as the same
        // receipt.
        db::EscopoGravacao escopo(m_c, m_gravacao);
        resultado = m_entrada->Processa(cab, &erro, &feito);
    }
    if (resultado != EntradaNota::Resultado::Feito) {
        // Nothing was written; the invoice stays on the screen as it was,
        // the cursor in the field refused.
        avisa(erro);
        vaiAoCampoDe(erro);
        return;
    }
    // An earlier try had landed: said so, and the screen goes on as after it.
    if (m_gravacao.JaGravada())
        avisa(db::kMsgJaGravado);
    // The receipt is already written at this point; this only tells which products kept their
    // price.
    if (!feito.precosMantidos.isEmpty())
        avisa(TextoPrecosMantidos(feito.precosMantidos));
    m_carregando = true;
    for (QLineEdit *e : {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit5, ui->Edit6, ui->Edit7, ui->MaskEdit1})
        e->clear();
    ui->Label2->clear();
    ui->DBText1->clear();
    m_carregando = false;
    // Draws the list as Processa left it; nothing in this method removes lines.
    mostraLinhas();
}

// Closes without a question. Lines not processed live only in m_entrada and are lost when the
// screen is destroyed.
void TFormNFEntrada::BitBtn2Click()
{
    accept();
}
