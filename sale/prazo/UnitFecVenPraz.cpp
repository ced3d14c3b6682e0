/*
 * Runs the payment step of a term sale, from the customer's code to the written sale, its receipt
 * and its documents. The opener overwrites the constructor's defaults before showing the dialog,
 * and FormShow may replace them again from a quote. Leaving a field refreshes the subtotal or
 * balance; calculaParcelas turns the fields into the list in TabPrazo and keeps a signature of the
 * inputs behind it. The balance in m_saldo decides whether the confirm button is on. Confirming
 * checks amounts and customer, reworks the list unless changed due dates still fit the fields,
 * then writes, prints and closes.
 */
#include "sale/prazo/UnitFecVenPraz.h"
#include "core/nucleo/Empresa.h"

#include "core/impressao/ConfigCupom.h"
#include "core/impressao/Impressao.h"
#include "core/nucleo/InteracaoTela.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/Telas.h"
#include "core/nucleo/UnitAcessos.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "core/admin/UnitMenComanda.h"
#include "platform/db/DataSetModel.h"
#include "platform/files/LinesFile.h"
#include "platform/regional/Regional.h"
#include "platform/regional/ValorDigitado.h"
#include "platform/ui/Campo.h"
#include "platform/ui/Campos.h"
#include "platform/ui/Modal.h"
#include "sale/prazo/ConsultasPrazo.h"
#include "sale/prazo/CupomPrazo.h"
#include "sale/prazo/DocumentosPrazo.h"
#include "sale/fechamento/ConcluiVenda.h"
#include "sale/fechamento/FechaVenda.h"
#include "sale/prazo/GravaVendaPrazo.h"
#include "core/nucleo/MolduraTela.h"
#include "sale/modelo/VendaAtual.h"
#include "ui_UnitFecVenPraz.h"
#include "core/nucleo/uMensagem.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QMenuBar>
#include <QRegularExpressionValidator>

#include <cmath>

namespace {

const QString kNaoLocalizado = QStringLiteral("|      Cliente não Localizado...        |");
const QString kBloqueado = QStringLiteral("|      Cliente Bloqueado no sistema...        |");
// The first line holds the days between instalments: the constructor reads it and Edit1Exit writes
// it.
const QString kPrazoIni = QStringLiteral("C:\\kestrum\\tamsa\\prazo.INI");
// The first line decides the starting state of CheckBox1: "S" ticks it, other text clears it, and
// without the file it stays ticked.
const QString kImpTituloIni = QStringLiteral("C:\\kestrum\\tamsa\\imptitulo.INI");
// The first line is the shop's telephone for the 80-column receipt; the other width takes it from
// the company record.
const QString kTelefoneDb = QStringLiteral("C:\\kestrum\\tamsa\\telefone.db");

// Tests the conversion alone and drops the number, so callers can put their own default in the
// field, such as "30" days or customer "1".
bool inteiro(const QString &t)
{
    bool ok = false;
    regional::toInt(t.trimmed(), &ok);
    return ok;
}

// Text that is no number counts as 0, so the comparisons and the figures handed to the sale need
// no error path of their own.
double valor(const QString &t)
{
    return quantia::NumeroOu(t.trimmed(), 0);
}

// F12 from anywhere in the program while the screen is open: an
// application-wide filter of its own, so the screen's own filter sees each
// event once.
class TeclaF12 : public QObject {
public:
    // The owner becomes the QObject parent, which is why the screen can create this with new and
    // keep no pointer: it is destroyed along with the screen.
    TeclaF12(QObject *dono, std::function<void()> acao) : QObject(dono), m_acao(std::move(acao))
    {
        // Filters on the application object run before those on single widgets, so F12 is caught
        // here ahead of the screen's own eventFilter.
        qApp->installEventFilter(this);
    }
    ~TeclaF12() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Returning true ends the delivery, so the key reaches neither the focused widget nor its
        // filters; other events pass untouched.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F12) {
            m_acao();
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_acao;
};

} // namespace

// --- Creation ------------------------------------------------------------------------------

TFormFecVenPraz::TFormFecVenPraz(const Sessao &sessao, VendaAtual *venda, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormFecVenPraz), m_sessao(sessao), m_con(sessao.Principal()), m_venda(venda)
{
    ui->setupUi(this);
    MolduraTela(this, ui->Moldura, ui->Panel1, ui->Label1);
    ui->Image2->setPixmap(figuraCabecalho(ui->Panel1->width(), ui->Panel1->height()));
    // Over the light header picture the heading is navy, as on the other boxes.
    ui->Label1->setStyleSheet(QStringLiteral("color: navy; background: transparent;"));
    // Raised after the picture is set so that the heading and the close button stay above it in
    // the stacking order.
    ui->Label1->raise();
    ui->SpeedButton1->raise();
    ui->SpeedButton1->setStyleSheet(QStringLiteral("color: navy; border: none; font: bold 16px Arial;"));

    MainMenu1 = new QMenuBar(ui->Moldura);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    MainMenu1->setGeometry(3, 44, 808, 22);
    QMenu *interromper = MainMenu1->addMenu(QStringLiteral("Interromper Pagamento"));
    Retornaratela1 = interromper->addAction(QStringLiteral("Retornar a tela de Vendas"));
    QMenu *clientes = MainMenu1->addMenu(QStringLiteral("Clientes (Cadastro/Debitos)"));
    CadastrodeClientes1 = clientes->addAction(QStringLiteral("Cadastro de Clientes"));
    Verdebito1 = clientes->addAction(QStringLiteral("Ver debito do cliente"));
    // The registry and the picker belong to another folder: not offered while absent.
    CadastrodeClientes1->setEnabled(TelaExiste(QStringLiteral("TFormCliente")));
    ui->BitBtn4->setEnabled(TelaExiste(QStringLiteral("TFormBusca")));

    // The table needs its fields before the model is built on it and before step 8 empties it. The
    // model holds a pointer to this member, so the grid follows the same records the commit later
    // reads.
    CriaTabPrazo(TabPrazo);
    m_modelo = new db::DataSetModel(&TabPrazo, this);
    m_modelo->addColumn({QStringLiteral("VALOR"), QStringLiteral("VALOR"), Qt::AlignRight | Qt::AlignVCenter,
                         [](const QVariant &v) { return regional::formatFloat(u"0.00", v.toDouble()); }});
    m_modelo->addColumn(QStringLiteral("VENCIMENTO"), QStringLiteral("VENCIMENTO"));
    ui->DBGrid1->setModel(m_modelo);
    ui->DBGrid1->horizontalHeader()->setStretchLastSection(true);
    ui->DBGrid1->verticalHeader()->hide();

    ui::Maiusculas(ui->Edit4);
    // The validator limits typing to digits but lets the field be empty, and setText bypasses it.
    // Text from the INI file can therefore still be no number, which is why FormShow and the plan
    // both fall back to "30".
    ui->Edit1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), ui->Edit1));
    ui::SemBotaoPadrao(this);

    connect(ui->BitBtn4, &QPushButton::clicked, this, &TFormFecVenPraz::BitBtn4Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TFormFecVenPraz::BitBtn3Click);
    connect(ui->BitBtn6, &QPushButton::clicked, this, &TFormFecVenPraz::BitBtn6Click);
    connect(ui->BitBtn8, &QPushButton::clicked, this, &TFormFecVenPraz::BitBtn8Click);
    connect(ui->BitBtn9, &QPushButton::clicked, this, &TFormFecVenPraz::BitBtn9Click);
    connect(ui->SpeedButton1, &QToolButton::clicked, this, &TFormFecVenPraz::SpeedButton1Click);
    connect(ui->SpeedButton2, &QToolButton::clicked, this, &TFormFecVenPraz::SpeedButton2Click);
    connect(ui->DBGrid1, &QAbstractItemView::doubleClicked, this, &TFormFecVenPraz::DBGrid1DblClick);
    // textEdited fires for typing and not for setText, so code that writes Edit5 itself, as
    // Edit8Exit does, has to call atualizaSubtotal.
    connect(ui->Edit5, &QLineEdit::textEdited, this, &TFormFecVenPraz::Edit5Change);
    connect(Retornaratela1, &QAction::triggered, this, &TFormFecVenPraz::Retornaratela1Click);
    connect(CadastrodeClientes1, &QAction::triggered, this, &TFormFecVenPraz::CadastrodeClientes1Click);
    connect(Verdebito1, &QAction::triggered, this, &TFormFecVenPraz::Verdebito1Click);
    connect(&m_timer, &QTimer::timeout, this, &TFormFecVenPraz::Timer1Timer);
    // Five times a second the confirm button is set again from m_saldo and m_gravando, so a state
    // changed elsewhere cannot stay on the button for long.
    m_timer.start(200);
    // The screen sees every key first.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    // Each field's entering and leaving. Another window coming up (a message,
    // the signature) is not leaving the field. Nor is the focus moving while
    // a field's own leaving is handled (its message box, its move back to the
    // field), or while the sale is being written (the confirmation button
    // switched off passes the focus on, and entering the instalment type
    // would drop the list).
    const auto doCampo = [this](void (TFormFecVenPraz::*acao)()) {
        return [this, acao] {
            if (m_fechada || !isVisible() || m_saindo || m_gravando || QApplication::activeWindow() != this)
                return;
            m_saindo = true;
            // The guard clears the flag on every way out of the handler. Left set, it would
            // silence the entering and leaving of all the fields for the rest of the sale.
            const auto fim = qScopeGuard([this] { m_saindo = false; });
            (this->*acao)();
        };
    };
    ui::Campo::de(ui->ComboBox3)
        .aoEntrar(doCampo(&TFormFecVenPraz::ComboBox3Enter))
        .aoSair(doCampo(&TFormFecVenPraz::ComboBox3Exit));
    ui::Campo::de(ui->Edit24).aoSair(doCampo(&TFormFecVenPraz::Edit24Exit));
    ui::Campo::de(ui->Edit26).aoSair(doCampo(&TFormFecVenPraz::Edit26Exit));
    ui::Campo::de(ui->Edit8).aoSair(doCampo(&TFormFecVenPraz::Edit8Exit));
    ui::Campo::de(ui->Edit7).aoSair(doCampo(&TFormFecVenPraz::Edit7Exit));
    ui::Campo::de(ui->Edit5).aoSair(doCampo(&TFormFecVenPraz::Edit5Exit));
    ui::Campo::de(ui->Edit6).aoSair(doCampo(&TFormFecVenPraz::Edit6Exit));
    ui::Campo::de(ui->Edit1).aoSair(doCampo(&TFormFecVenPraz::Edit1Exit));
    // 1. F12 toggles the keyboard from anywhere while the screen is open.
    new TeclaF12(this, [this] {
        // The filter lives until the screen is destroyed, which is later than its closing, so a
        // closed screen has to ignore the key itself.
        if (!m_fechada)
            SpeedButton2Click();
    });

    // 2.
    DadosEmpresa empresa;
    LeEmpresa(m_con, &empresa);
    mostraTeclado(empresa.scl1 == 1);
    // 3. The printer type as the sale screen loaded it, before 7 reloads it.
    ui->Edit3->clear();
    // This hides the box without unticking it; step 4 still sets its state from the file.
    if (m_venda && m_venda->TipoImpressora().trimmed() == QLatin1String("F"))
        ui->CheckBox1->hide();
    // 4.
    ui->CheckBox1->setChecked(true);
    const files::LinesFile impTitulo = files::LinesFile::open(kImpTituloIni);
    if (impTitulo.exists())
        ui->CheckBox1->setChecked(impTitulo.line(0).trimmed() == QLatin1String("S"));
    // 5.
    if (QString erro; !ZeraValoresFormasPagamento(m_con, &erro))
        aviso(erro);
    const QStringList tipos = TiposDePagamentoPrazo(m_con);
    for (QComboBox *c : {ui->ComboBox3, ui->ComboBox4}) {
        // Signals are blocked while the list is filled and its first type selected, so nothing
        // reacts to a choice the cashier did not make. With no types the index is -1, no
        // selection.
        const QSignalBlocker b(c);
        c->addItems(tipos);
        c->setCurrentIndex(tipos.isEmpty() ? -1 : 0);
    }
    // 6.
    semSaldo();
    // 7. The receipt settings again (the sale screen keeps the printer type).
    const ConfigCupom cupom = ConfigCupom::Le();
    // This replaces the type that step 3 has just tested, so the two steps cannot change places.
    if (m_venda)
        m_venda->setTipoImpressora(cupom.TipoImpressora);
    // 8.
    TabPrazo.EmptyTable();
    // setText skips the digits-only validator, so a line with other text gets through here and is
    // replaced by "30" in FormShow; a blank line is replaced at once.
    const QString intervalo = files::LinesFile::readLine(kPrazoIni, 0).trimmed();
    ui->Edit1->setText(intervalo.isEmpty() ? QStringLiteral("30") : intervalo);
    ui->Edit23->clear();
    // 9. The opener overwrites these.
    ClientePrazo primeiro;
    // A default for when the opener gives no customer. The code is padded to six digits: 7 is
    // shown as "000007".
    if (PrimeiroClientePrazo(m_con, &primeiro)) {
        ui->Edit24->setText(regional::formatFloat(u"000000", regional::toInt(primeiro.codigo)));
        ui->Label32->setText(QStringLiteral("Cliente: ") + primeiro.nome);
    }
    // 10.
    m_numerador = NumeradorDaSessao(m_sessao.Local(), m_sessao.Caixa());
    ui->Edit2->setText(NumeroNota(m_numerador));

    for (QLineEdit *e : {ui->Edit26, ui->Edit7, ui->Edit8, ui->Edit5, ui->Edit6})
        e->setText(QStringLiteral("0"));
    // The names given here identify the field to the cashier when confirma refuses an amount.
    ui::Campo::de(ui->Edit26).valor(quantia::Tipo::Percentual, QStringLiteral("Desconto %"));
    ui::Campo::de(ui->Edit7).valor(quantia::Tipo::Dinheiro, QStringLiteral("Desconto"));
    ui::Campo::de(ui->Edit8).valor(quantia::Tipo::Percentual, QStringLiteral("Taxa adicional %"));
    ui::Campo::de(ui->Edit5).valor(quantia::Tipo::Dinheiro, QStringLiteral("Taxa adicional"));
    ui::Campo::de(ui->Edit6).valor(quantia::Tipo::Dinheiro, QStringLiteral("Valor da entrada"));
    ui->ComboBox1->setCurrentText(QStringLiteral("01"));
}

TFormFecVenPraz::~TFormFecVenPraz()
{
    // Deleting ui frees the struct of pointers, while the widgets live on until the base class
    // destroys them. The flag and the removed filters keep their last events from reaching
    // handlers that would go through the freed pointer.
    m_fechada = true;
    for (QWidget *w : findChildren<QWidget *>())
        w->removeEventFilter(this);
    delete ui;
}

void AbreFecVenPraz(const Sessao &sessao, VendaAtual &venda, const EntregaPrazo &e)
{
    // The values are set between construction and showing: after the constructor, whose defaults
    // they replace, and before FormShow, which may put a quote's data over them. The screen keeps
    // the address of venda, so the sale must outlive it.
    auto *tela = new TFormFecVenPraz(sessao, &venda, QApplication::activeWindow());
    tela->setTotal(e.total);
    tela->ui->Edit24->setText(e.cliente);
    tela->ui->Label32->setText(e.nomeCliente);
    tela->ui->Edit3->setText(e.vendedor);
    tela->ui->Label4->setText(e.nomeVendedor);
    ui::showModal(tela);
    delete tela;
}

void TFormFecVenPraz::setTotal(double total)
{
    // Rounded to the cent on entry: 10.004 becomes 1000.4, then 1000, then 10.00. With fee and
    // discount still at 0, the subtotal starts equal to the total.
    m_total = std::round(total * 100) / 100;
    m_subtotal = m_total;
    ui->Label20->setText(regional::formatFloat(u"0.00", m_total));
    ui->Label16->setText(regional::formatFloat(u"0.00", m_subtotal));
}

// --- Showing -----------------------------------------------------------------------------

void TFormFecVenPraz::showEvent(QShowEvent *event)
{
    centralizaCaixa(this);
    QDialog::showEvent(event);
    // A spontaneous show event comes from the window system, as when a minimised window is
    // restored. Running FormShow then would put the quote back over what the cashier has typed.
    if (!event->spontaneous())
        FormShow();
}

void TFormFecVenPraz::selecionaPorCodigo(QComboBox *combo, const QString &texto)
{
    // The quote keeps "04 - Carnê" or "04-CARNÊ": only the code counts.
    const QString codigo = texto.trimmed().left(2);
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i).left(2) == codigo) {
            // The first item with the same two characters wins. If none matches, the loop ends
            // with the selection as it was.
            combo->setCurrentIndex(i);
            return;
        }
}

void TFormFecVenPraz::FormShow()
{
    // A sale that came from a quote carries its number here; 0 means there is none, and the
    // opener's values stand.
    const double orcamento = m_venda ? m_venda->prevenda() : 0;
    if (orcamento != 0) {
        OrcamentoPrazo q;
        if (LeOrcamentoPrazo(m_con, orcamento, &q)) {
            // 1.
            ui->Edit3->setText(q.vendedor);
            // Setting the type by code does not run ComboBox3Exit, which hangs on focus, so the
            // quote's number of instalments chosen next is not reset by it.
            selecionaPorCodigo(ui->ComboBox3, q.forma);
            const int parcelas = ui->ComboBox1->findText(q.parcelas);
            if (parcelas >= 0)
                ui->ComboBox1->setCurrentIndex(parcelas);
            ui->Edit4->setText(q.observacao);
            // 2, 3.
            const QString codigo = q.cliente;
            // The code passes through a number, which drops leading zeros: "000123" becomes "123".
            // A code that is no number becomes customer "1".
            ui->Edit24->setText(inteiro(codigo) ? QString::number(regional::toInt(codigo)) : QStringLiteral("1"));
            Cliente c;
            QString erro;
            // A failed read or an unknown code is passed over silently here; the customer is
            // looked up again when the field is left and once more before the sale is written.
            if (leCliente(ui->Edit24->text(), &c, &erro) && c.encontrado) {
                ui->Label32->setText(c.nome);
                if (!c.bloqueado || autorizaBloqueado(c))
                    mostraCliente(c);
            }
            // The quote's discount is not taken: its lines came into the sale
            // priced less it, so the total handed over already carries it.
        }
        // Runs even when the quote could not be read. The down payment is still "0" from the
        // constructor, and if the plan stands its balance decides at once whether the sale can be
        // confirmed.
        calculaParcelas(true);
    }
    if (!inteiro(ui->Edit1->text()))
        ui->Edit1->setText(QStringLiteral("30"));
    Timer1Timer();
    // Starting on the customer's code means that moving on from it runs Edit24Exit, with its
    // overdue and blocked checks.
    ui->Edit24->setFocus();
}

// --- Customer --------------------------------------------------------------------------

bool TFormFecVenPraz::leCliente(const QString &codigo, Cliente *c, QString *erro)
{
    return LeClientePrazo(m_con, codigo, c, erro);
}

bool TFormFecVenPraz::autorizaBloqueado(const Cliente &c)
{
    aviso(kBloqueado);
    const Autorizacao autorizacao = Autorizacao::PedeSupervisor();
    if (!autorizacao.Concedida())
        return false;
    // One permission is remembered, by customer code. Leaving the field again or confirming the
    // same customer does not ask twice, while another blocked customer asks anew and replaces it.
    m_clienteAutorizado = c.codigo;
    return true;
}

void TFormFecVenPraz::mostraCliente(const Cliente &c)
{
    ui->Edit24->setText(c.codigo);
    ui->Label32->setText(QStringLiteral("Cliente: ") + c.nome);
}

void TFormFecVenPraz::Edit24Exit()
{
    // 1.
    if (ui->Edit24->text().trimmed().isEmpty()) {
        // An empty code becomes "1" without a lookup here; confereClienteParaGravar reads whatever
        // code stands in the field before anything is written.
        ui->Edit24->setText(QStringLiteral("1"));
        return;
    }
    const QString codigo = ui->Edit24->text().trimmed();
    Cliente c;
    QString erro;
    if (!leCliente(codigo, &c, &erro)) {
        aviso(erro);
        return;
    }
    // Every code is looked up: an unknown one is refused here, never written
    // as the receivables of nobody.
    if (!c.encontrado) {
        // The overdue amount is zeroed so that the previous customer's debt does not stay beside a
        // code that was not found.
        ui->Label54->setText(FormataValor(QStringLiteral("####0.00"), 12, 0));
        aviso(kNaoLocalizado);
        ui->Edit24->setFocus();
        return;
    }
    // 2. The overdue open amount.
    double vencido = 0;
    if (!DebitoVencido(m_con, c.codigo, regional::Clock::today(), &vencido, &erro)) {
        aviso(erro);
        return;
    }
    ui->Label54->setText(FormataValor(QStringLiteral("####0.00"), 12, vencido));
    // 3. Over the limit is a warning only.
    if (regional::formatFloat(u"0", c.limite) != QLatin1String("0") && vencido > c.limite)
        aviso(QStringLiteral("Verificar o Limite e valor da compra "));
    // 4.
    if (c.bloqueado && c.codigo != m_clienteAutorizado && !autorizaBloqueado(c)) {
        // Focus goes back to the code and the name is left as it was. m_saindo is still set, so
        // this move does not run the handler of the field just reached.
        ui->Edit24->setFocus();
        return;
    }
    mostraCliente(c);
    // An accepted customer leads to the discount percentage, whichever field the focus was heading
    // for.
    ui->Edit26->setFocus();
}

void TFormFecVenPraz::BitBtn4Click()
{
    if (!TelaExiste(QStringLiteral("TFormBusca")))
        return;
    const QString escolhido = EscolheCodigo(QStringLiteral("TFormBusca"));
    // Closed without a choice: the customer stays.
    if (!escolhido.isEmpty()) {
        Cliente c;
        QString erro;
        if (leCliente(escolhido, &c, &erro) && c.encontrado) {
            // The pick fills just the code and the name. Focus then returns to the field, so that
            // leaving it runs the overdue, limit and blocked checks on the new customer.
            ui->Edit24->setText(regional::formatFloat(u"000000", c.codigo.toInt()));
            ui->Label32->setText(QStringLiteral("Cliente: ") + c.nome);
        }
    }
    ui->Edit24->setFocus();
}

// --- Amounts ---------------------------------------------------------------------------

void TFormFecVenPraz::atualizaSubtotal()
{
    // Recomputed from the total each time, not from the previous subtotal, so repeated calls do
    // not add up: 100.00 with a fee of 5 and a discount of 12,50 gives 92.50 however often this
    // runs.
    m_subtotal = SubtotalPrazo(m_total, ui->Edit5->text(), ui->Edit7->text());
    ui->Label16->setText(TextoSubtotalPrazo(m_subtotal));
}

// A percentage above 0 overwrites the discount value: 10 on a total of 125.00 puts "12,5" in
// Edit7. At 0 the value typed there is kept, so a discount can be given either way, but going back
// through a positive percentage replaces a typed value.
void TFormFecVenPraz::Edit26Exit()
{
    ui->Edit26->setText(CampoNumero(ui->Edit26->text()));
    if (valor(ui->Edit26->text()) > 0)
        ui->Edit7->setText(ValorDoPercentual(m_total, ui->Edit26->text()));
    // The subtotal follows at once, so a click past the value field cannot
    // leave the instalments worked out on the old one.
    atualizaSubtotal();
}

// The same rule for the additional fee: a positive percentage of the sale's total, not of the
// discounted subtotal, overwrites Edit5.
void TFormFecVenPraz::Edit8Exit()
{
    ui->Edit8->setText(CampoNumero(ui->Edit8->text()));
    if (valor(ui->Edit8->text()) > 0)
        ui->Edit5->setText(ValorDoPercentual(m_total, ui->Edit8->text()));
    atualizaSubtotal();
}

void TFormFecVenPraz::Edit7Exit()
{
    // CampoNumero answers "0" for text that is no number, so "0" coming back from a text other
    // than "0" marks a bad entry: "abc" becomes "0,00", while "12,50" and "0" stay as typed.
    if (CampoNumero(ui->Edit7->text()) == QLatin1String("0") && ui->Edit7->text().trimmed() != QLatin1String("0"))
        ui->Edit7->setText(QStringLiteral("0,00"));
    atualizaSubtotal();
}

void TFormFecVenPraz::Edit5Exit()
{
    if (CampoNumero(ui->Edit5->text()) == QLatin1String("0") && ui->Edit5->text().trimmed() != QLatin1String("0"))
        ui->Edit5->setText(QStringLiteral("0,00"));
    atualizaSubtotal();
}

void TFormFecVenPraz::Edit5Change()
{
    // The subtotal follows the fee while it is being typed; a half-typed text that is no number
    // yet counts as 0.
    atualizaSubtotal();
}

void TFormFecVenPraz::mostraSaldo(const SaldoPrazo &s)
{
    // m_saldo has to be set before Timer1Timer is called, which takes the button's state from it;
    // the direct call saves waiting for the next tick.
    m_saldo = s;
    ui->Label21->setText(s.Rotulo());
    ui->Label25->setText(regional::formatFloat(u"0.00", s.valor));
    Timer1Timer();
}

void TFormFecVenPraz::semSaldo()
{
    // An empty balance has troco false, so this also switches the confirm button off. It is the
    // state at opening and after a plan was refused.
    m_saldo = SaldoPrazo();
    ui->Label21->setText(QStringLiteral("Falta.."));
    ui->Label25->setText(QStringLiteral("0,00"));
    Timer1Timer();
}

// Compares the down payment alone with the subtotal. For 80.00, a payment of 50 shows 30,00
// missing and goes on to the number of instalments. Exactly 80 is not above the subtotal, so the
// confirm button is off and focus goes to BitBtn3. With 100 the change of 20,00 switches the
// button on, yet confirma still works out the plan, which refuses a payment that covers the sale.
void TFormFecVenPraz::Edit6Exit()
{
    ui->Edit6->setText(CampoNumero(ui->Edit6->text()));
    mostraSaldo(SaldoDaEntrada(m_subtotal, ui->Edit6->text()));
    if (valor(ui->Edit6->text()) >= m_subtotal) {
        if (ui->BitBtn6->isEnabled())
            ui->BitBtn6->setFocus();
        else
            ui->BitBtn3->setFocus();
    } else {
        ui->ComboBox1->setFocus();
    }
}

void TFormFecVenPraz::Edit1Exit()
{
    // The interval is kept for the terminal's next term sale.
    files::LinesFile f = files::LinesFile::open(kPrazoIni);
    // Saved as it stands, even blank; the defaults applied at the next opening deal with text that
    // is no number.
    f.setLines({ui->Edit1->text()});
    QString erro;
    if (!f.save(&erro))
        aviso(erro);
}

// --- Instalments -----------------------------------------------------------------------

EntradaParcelas TFormFecVenPraz::entradaParcelas() const
{
    // Both the plan and its signature take their inputs from here, so they cannot differ in which
    // fields they read. The date is read at each call, while the note number is the one found at
    // opening.
    EntradaParcelas e;
    e.subtotal = m_subtotal;
    e.entrada = ui->Edit6->text();
    e.tipo = ui->ComboBox3->currentText();
    e.parcelas = ui->ComboBox1->currentText();
    e.intervalo = ui->Edit1->text();
    e.terminal = m_sessao.Terminal();
    e.caixa = m_sessao.Caixa();
    e.numerador = m_numerador;
    e.hoje = regional::Clock::today();
    return e;
}

QString TFormFecVenPraz::assinaturaPlano() const
{
    // Joins the inputs the cashier or the calendar can change; terminal, session and note number
    // stay the same while the screen is open. Texts are compared, not amounts: a down payment
    // changed from "20" to "20,00" no longer matches, and the list is then worked out afresh.
    const EntradaParcelas e = entradaParcelas();
    return QStringList{regional::formatFloat(u"0.00", e.subtotal), e.entrada.trimmed(), e.tipo, e.parcelas,
                       e.intervalo.trimmed(), regional::dateToStr(e.hoje)}
        .join(QLatin1Char('|'));
}

void TFormFecVenPraz::preencheTabPrazo(const QList<ParcelaPrazo> &parcelas)
{
    TabPrazo.EmptyTable();
    for (const ParcelaPrazo &p : parcelas) {
        TabPrazo.Append();
        TabPrazo.FieldByName(QStringLiteral("DOC")).setAsString(p.doc);
        TabPrazo.FieldByName(QStringLiteral("VENCIMENTO")).setAsDate(p.vencimento);
        TabPrazo.FieldByName(QStringLiteral("VALOR")).setAsFloat(p.valor);
        TabPrazo.Post();
    }
    // Back to the first record, since appending leaves the table on the last instalment.
    TabPrazo.First();
}

QList<ParcelaPrazo> TFormFecVenPraz::parcelasDaLista()
{
    // The commit reads the instalments back from the table rather than from the plan because due
    // dates may have been changed there. The walk moves the table's current record, so it ends by
    // returning to the first.
    QList<ParcelaPrazo> l;
    for (TabPrazo.First(); !TabPrazo.Eof(); TabPrazo.Next())
        l << ParcelaPrazo{TabPrazo.FieldByName(QStringLiteral("DOC")).AsString(),
                          TabPrazo.FieldByName(QStringLiteral("VENCIMENTO")).AsDate(),
                          TabPrazo.FieldByName(QStringLiteral("VALOR")).AsFloat()};
    TabPrazo.First();
    return l;
}

bool TFormFecVenPraz::calculaParcelas(bool avisa)
{
    // Replaces the list as a whole or leaves none. On refusal the rows, the signature and the
    // balance are all cleared, so an older list cannot be confirmed with newer fields.
    const PlanoParcelas p = CalculaParcelas(entradaParcelas());
    if (!p.ok()) {
        // No list: nothing can be confirmed until a plan stands.
        TabPrazo.EmptyTable();
        m_assinaturaPlano.clear();
        semSaldo();
        if (avisa)
            aviso(p.erro);
        return false;
    }
    // The plan may have corrected the interval, to "30" or to "0" for "AV". It goes into the field
    // before assinaturaPlano reads that field; in the other order the stored signature would hold
    // the old text and never match at the commit.
    ui->Edit1->setText(p.intervalo);
    preencheTabPrazo(p.parcelas);
    m_assinaturaPlano = assinaturaPlano();
    // The dates are fresh from the plan, so any changes made on the earlier list are gone.
    m_datasAlteradas = false;
    mostraSaldo(p.saldo);
    return true;
}

void TFormFecVenPraz::BitBtn3Click()
{
    // The result is not needed: the balance has already switched the confirm button on or off, and
    // focus moves there only when it is on.
    calculaParcelas(true);
    // 8.
    if (ui->BitBtn6->isEnabled())
        ui->BitBtn6->setFocus();
}

void TFormFecVenPraz::DBGrid1DblClick()
{
    const QModelIndex atual = ui->DBGrid1->currentIndex();
    if (!atual.isValid() || atual.row() >= TabPrazo.RecordCount())
        return;
    // Grid rows count from 0 and table records from 1, so row 0 is record 1. BitBtn9Click makes
    // the same shift when it stores the date.
    TabPrazo.setRecNo(atual.row() + 1);
    ui->MaskEdit3->setText(regional::dateToStr(TabPrazo.FieldByName(QStringLiteral("VENCIMENTO")).AsDate()));
    ui->Panel6->show();
    ui->Panel6->raise();
    ui->MaskEdit3->setFocus();
}

void TFormFecVenPraz::BitBtn9Click()
{
    // A date that does not exist is refused with the conversion's message
    // and the panel stays for another try.
    QDate nova;
    // strToDate reports a bad date by throwing, so nova is used further on only when the
    // conversion succeeded.
    try {
        nova = regional::strToDate(ui->MaskEdit3->text().trimmed());
    } catch (const regional::ConversionError &e) {
        aviso(QString::fromUtf8(e.what()));
        ui->MaskEdit3->setFocus();
        return;
    }
    // The row is read again from the grid, because the list may have been emptied while the panel
    // was open. Without a current row the index is -1 and nothing is changed.
    const int linha = ui->DBGrid1->currentIndex().row();
    if (linha >= 0 && linha < TabPrazo.RecordCount()) {
        TabPrazo.setRecNo(linha + 1);
        TabPrazo.Edit();
        TabPrazo.FieldByName(QStringLiteral("VENCIMENTO")).setAsDate(nova);
        TabPrazo.Post();
        // Tells confirma to keep this list instead of working it out again, which would bring the
        // calculated due dates back.
        m_datasAlteradas = true;
    }
    ui->Panel6->hide();
    ui->DBGrid1->setFocus();
}

void TFormFecVenPraz::BitBtn8Click()
{
    ui->Panel6->hide();
    ui->DBGrid1->setFocus();
}

void TFormFecVenPraz::ComboBox3Enter()
{
    // A new instalment type: the list must be worked out again.
    TabPrazo.EmptyTable();
    // Entering the field is enough, even if the same type is chosen again. The type's first two
    // characters begin the document numbers, so a list made for another type must not be kept;
    // with the signature empty, confirma cannot take it.
    m_assinaturaPlano.clear();
}

void TFormFecVenPraz::ComboBox3Exit()
{
    // Leaving the type sets the number of instalments again: "01" for a type beginning with 01,
    // "AV" for the others. A number chosen before that is lost and has to be picked once more.
    ui->ComboBox1->setCurrentText(ui->ComboBox3->currentText().left(2) == QLatin1String("01") ? QStringLiteral("01")
                                                                                               : QStringLiteral("AV"));
}

void TFormFecVenPraz::Timer1Timer()
{
    // The single place that switches the button on: it needs a balance that reaches the subtotal
    // and no commit in progress.
    ui->BitBtn6->setEnabled(!m_gravando && m_saldo.troco);
}

// --- Keys ------------------------------------------------------------------------------------

void TFormFecVenPraz::mostraTeclado(bool visivel)
{
    ui->TouchKeyboard1->setVisible(visivel);
    if (visivel)
        ui->TouchKeyboard1->raise();
}

void TFormFecVenPraz::SpeedButton2Click()
{
    // Shop-wide: the sale screen reads the same setting.
    DadosEmpresa empresa;
    // The new state is the opposite of the stored setting, not of what this screen shows. If the
    // setting was changed elsewhere meanwhile, the first press may leave the keyboard here as it
    // was.
    LeEmpresa(m_con, &empresa);
    const bool ligado = empresa.scl1 == 1;
    GravaTecladoEmpresa(m_con, !ligado);
    mostraTeclado(!ligado);
}

// Returns true when the key has been dealt with, which makes eventFilter stop it. Escape goes
// through reject, so it has no effect while a sale is being written.
bool TFormFecVenPraz::FormKeyDown(int key)
{
    if (key == Qt::Key_Escape) {
        reject();
        return true;
    }
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    QWidget *foco = QApplication::focusWidget();
    // Enter pressed in another window, such as a message box, is left to that window.
    if (!foco || foco->window() != this)
        return false;
    // These jumps take the place of the tab order for the fields named; other fields go to the
    // next in tab order. Moving the focus also runs the leaving handler of the field, so Enter
    // applies the same checks as Tab or a click.
    static const QList<QPair<QString, QString>> saltos{
        {QStringLiteral("Edit26"), QStringLiteral("Edit7")}, {QStringLiteral("Edit7"), QStringLiteral("Edit8")},
        {QStringLiteral("Edit8"), QStringLiteral("Edit5")},  {QStringLiteral("Edit6"), QStringLiteral("ComboBox1")},
        {QStringLiteral("ComboBox1"), QStringLiteral("Edit1")}, {QStringLiteral("Edit1"), QStringLiteral("BitBtn3")},
        {QStringLiteral("ComboBox3"), QStringLiteral("Edit24")}};
    for (const auto &s : saltos)
        if (foco->objectName() == s.first) {
            if (auto *destino = findChild<QWidget *>(s.second))
                destino->setFocus(Qt::TabFocusReason);
            return true;
        }
    // A button takes Enter as its own click; a field moves on.
    if (qobject_cast<QLineEdit *>(foco) || qobject_cast<QComboBox *>(foco) || qobject_cast<QCheckBox *>(foco)) {
        focusNextChild();
        return true;
    }
    return false;
}

bool TFormFecVenPraz::eventFilter(QObject *objeto, QEvent *event)
{
    if (m_fechada)
        return QDialog::eventFilter(objeto, event);
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        auto *w = qobject_cast<QWidget *>(objeto);
        // A widget belonging to another window, such as an open popup list, keeps its Enter and
        // Escape.
        if (!w || w->window() != this)
            return QDialog::eventFilter(objeto, event);
        // Enter and Escape are taken first. For ComboBox3 the keys that carry a printable
        // character are then swallowed, while keys without text, such as the arrows, still move
        // through its list.
        if (FormKeyDown(k->key()))
            return true;
        // The instalment type is chosen from its list only.
        if (objeto == ui->ComboBox3 && !k->text().isEmpty() && k->text().at(0).isPrint())
            return true;
    }
    return QDialog::eventFilter(objeto, event);
}

// --- Menu -------------------------------------------------------------------------------------

void TFormFecVenPraz::Retornaratela1Click()
{
    bool sai = false;
    {
        // The answer is copied out and the authorisation object ends with the braces, before the
        // screen closes or shows its message.
        const Autorizacao autorizacao = Autorizacao::PedeSupervisor();
        sai = autorizacao.Concedida();
    }
    if (sai)
        reject();
    else
        aviso(QStringLiteral("     Usuario não autorizado  "));
}

void TFormFecVenPraz::CadastrodeClientes1Click()
{
    AbreTela(QStringLiteral("TFormCliente"));
}

void TFormFecVenPraz::Verdebito1Click()
{
    QList<TituloAberto> titulos;
    QString erro;
    // The listing uses the code now in the field, whether or not Edit24Exit has accepted it.
    if (!TitulosAbertos(m_con, ui->Edit24->text(), &titulos, &erro)) {
        aviso(erro);
        return;
    }
    MostraPreview(ListagemDebitos(regional::Clock::today(), NomeEmpresa, titulos));
}

// --- Closing -----------------------------------------------------------------------------------

void TFormFecVenPraz::SpeedButton1Click()
{
    reject();
}

void TFormFecVenPraz::reject()
{
    // Escape, the close button and the window's own closing all arrive here, so none of them can
    // take the screen away in the middle of a commit.
    if (m_gravando)
        return;
    QDialog::reject();
}

void TFormFecVenPraz::done(int resultado)
{
    // Both a cancelled and a confirmed sale pass through here. The flag is set before the base
    // class hides the dialog, so the focus changes that hiding causes run no field handlers.
    TabPrazo.EmptyTable();
    m_fechada = true;
    QDialog::done(resultado);
}

void TFormFecVenPraz::aviso(const QString &texto)
{
    MostraMensagem(kAtencao, texto, QStringLiteral("1"), QString());
}

// --- The commit ----------------------------------------------------------------------------

bool TFormFecVenPraz::confereClienteParaGravar(Cliente *c)
{
    // The customer is read afresh, since the code can still stand in the field after Edit24Exit
    // stopped on an error. The record read here supplies the code and name written with the sale.
    // Code "0" is taken as customer "1"; a blocked customer already authorised on this screen
    // passes without a second request.
    QString codigo = ui->Edit24->text().trimmed();
    if (codigo == QLatin1String("0"))
        codigo = QStringLiteral("1");
    QString erro;
    if (!leCliente(codigo, c, &erro)) {
        aviso(erro);
        return false;
    }
    if (!c->encontrado) {
        aviso(kNaoLocalizado);
        ui->Edit24->setFocus();
        return false;
    }
    if (c->bloqueado && c->codigo != m_clienteAutorizado && !autorizaBloqueado(*c)) {
        ui->Edit24->setFocus();
        return false;
    }
    return true;
}

void TFormFecVenPraz::BitBtn6Click()
{
    // The enabling timer keeps running under the boxes of a commit: one at a time.
    if (m_gravando || !m_venda)
        return;
    // While set, the timer keeps the button off, reject does nothing and the field handlers stay
    // silent. It must be cleared on a refused commit too, or the screen could be neither confirmed
    // nor closed.
    m_gravando = true;
    confirma();
    m_gravando = false;
    // After a completed sale the screen is already closed and the button no longer matters; after
    // a refusal this switches it back on if the balance still allows.
    if (!m_fechada)
        Timer1Timer();
}

void TFormFecVenPraz::confirma()
{
    // 1. Amounts their fields refuse stop here, before anything is written:
    // said by the field's name, the cursor on it.
    QString recusa;
    // Runs first because valor would turn an unreadable amount into 0 and the sale would go on
    // with it.
    if (QLineEdit *e = ui::Campo::recusado({ui->Edit6, ui->Edit7, ui->Edit5}, &recusa)) {
        aviso(recusa);
        e->setFocus();
        return;
    }
    Cliente cliente;
    if (!confereClienteParaGravar(&cliente))
        return;
    // The list as worked out from the fields now, unless its due dates were
    // changed on a list that still matches the fields.
    if (!(m_datasAlteradas && !m_assinaturaPlano.isEmpty() && m_assinaturaPlano == assinaturaPlano())
        && !calculaParcelas(true))
        return;
    const QList<ParcelaPrazo> parcelas = parcelasDaLista();
    // A last check on the table itself, so that a sale is not written without instalments.
    if (parcelas.isEmpty()) {
        aviso(kParcelasSemValor);
        return;
    }
    ui->BitBtn6->setEnabled(false);
    // 3. What this screen adds to the sale.
    ui->Edit7->setText(regional::formatFloat(u"0.00", valor(ui->Edit7->text())));
    // The figures are copied here, after the last recalculation, so the sale is written with the
    // amounts its instalments were worked out from.
    FechamentoPrazo f;
    f.caixa = m_sessao.Caixa();
    f.terminal = m_sessao.Terminal();
    f.total = m_total;
    f.desconto = valor(ui->Edit7->text());
    f.taxa = valor(ui->Edit5->text());
    f.subtotal = m_subtotal;
    f.entrada = valor(ui->Edit6->text());
    f.tipoEntrada = ui->ComboBox4->currentText();
    f.parcelas = parcelas;
    // The sale as written, with the customer confirmed and the seller of
    // this screen; its lines stay for the receipt once the sale screen has
    // moved on to the next sale.
    Venda venda = m_venda->Dados();
    venda.cliente = cliente.codigo;
    venda.nomeCliente = cliente.nome;
    venda.vendedor = ui->Edit3->text().trimmed();
    // 4-13. The outside program's pre-sale document when an instalment's
    // type asks for it, the number, the sale.
    QList<PagamentoVenda> tipos;
    // The document number serves as the payment type because it begins with the two-character
    // payment code.
    for (const ParcelaPrazo &p : parcelas)
        tipos << PagamentoVenda{p.doc, p.valor};
    PassosConclusao passos;
    // The lambdas capture by reference and fill f in place. The moment is taken in this step,
    // ahead of the number, and the writing step then reads its date through f.Data().
    passos.antesDoNumero = [&] { f.momento = regional::Clock::now(); };
    bool parcelaAberta = false;
    passos.grava = [&](const NumeroVenda &numero, QString *erro) {
        ui->MaskEdit1->setText(regional::dateToStr(f.Data()));
        // Keeps the down payment as the amount received; compoeCupom reads it from Edit23.
        ui->Edit23->setText(ui->Edit6->text());
        return GravaVendaPrazo(m_con, venda, f, numero, &parcelaAberta, erro);
    };
    passos.gravacao = &m_gravacao;
    // On failure nothing below runs: the note number is not advanced, nothing is printed here and
    // the screen stays open for another try.
    if (!ConcluiVenda(m_con, m_exporta, InteracaoPadrao(), tipos, venda, m_sessao.Caixa(), passos, m_numero))
        return;
    // 2. The sale written, the sale screen shows its customer, code and
    // name together (the next sale starts from them); its seller stays.
    m_venda->setCliente(cliente.codigo);
    m_venda->setNomeCliente(cliente.nome);
    // The next term sale of this session takes the next note number.
    bool notaOk = false;
    // The number is taken from the field. With NUMERADOR at 35 the field shows "0036", 36 is
    // stored, and the next term sale shows "0037". If the field holds no number, 35 + 1 is stored
    // instead.
    const int nota = regional::toInt(ui->Edit2->text().trimmed(), &notaOk);
    GravaNumeradorDaSessao(m_sessao.Local(), m_sessao.Caixa(), notaOk ? nota : m_numerador + 1);
    // 14. Two copies when the customer owes an instalment: one signed for the shop.
    ImprimeViasCupomPrazo(parcelaAberta ? 2 : 1,
                          [&]() { return compoeCupom(venda.itens, cliente, parcelaAberta); });
    // 15, 17.
    ui->Edit6->clear();
    // Comes after the receipt, because compoeCupom takes the seller's name from m_venda and the
    // down payment from Edit6, which is emptied just above.
    m_venda->VendaConcluida();
    // 16.
    if (ui->CheckBox2->isChecked() || ui->CheckBox3->isChecked()) {
        PessoaDocumento empresa;
        DadosEmpresa e;
        // If the company record cannot be read, empresa keeps its empty fields and the documents
        // are still printed.
        if (LeEmpresa(m_con, &e) && e.lida)
            empresa = {e.nome, e.endereco, e.cidade, e.estado, e.cnpj};
        const PessoaDocumento pessoa = PessoaDoCliente(m_con, cliente.codigo);
        // Takes the instalments straight from TabPrazo, so it has to run before done, which
        // empties the table.
        ImprimeDocumentosPrazo(ui->CheckBox2->isChecked(), ui->CheckBox3->isChecked(), m_con, m_numero.nf,
                               m_sessao.Caixa(), m_sessao.Terminal(), empresa, pessoa, ui->Edit2->text(), TabPrazo);
    }
    // Calls done directly: m_gravando is still set, so reject would refuse to close.
    done(QDialog::Accepted);
}

QStringList TFormFecVenPraz::compoeCupom(const QList<ItemVenda> &itens, const Cliente &cliente, bool parcelaAberta)
{
    // Builds the receipt from the written sale and from fields still on the screen, so those
    // fields must not be cleared before it runs. The settings are read again here, as they stand
    // at printing.
    const ConfigCupom cupom = ConfigCupom::Le();
    DadosCupomPrazo d;
    // Any mode other than "1" prints in 80 columns; the width also decides where the telephone
    // comes from.
    d.colunas80 = cupom.ModoCupom != QLatin1String("1");
    d.soTotais = cupom.LayoutCupom == QLatin1String("S");
    d.imprimeCliente = cupom.ImprimeCliente == QLatin1String("S");
    d.avanco = cupom.AvancoPapel;
    d.empresa = {NomeEmpresa, EnderecoEmpresa, CidadeEmpresa, EstadoEmpresa, CnpjEmpresa, QString()};
    if (d.colunas80) {
        d.empresa.telefone = files::LinesFile::readLine(kTelefoneDb, 0).trimmed();
    } else {
        DadosEmpresa e;
        LeEmpresa(m_con, &e);
        d.empresa.telefone = e.telefone;
    }
    d.cliente = LeClienteCupom(m_con, cliente.codigo);
    d.terminal = m_sessao.Terminal();
    d.referencia = m_numero.Referencia(QStringLiteral("#0000"));
    d.momento = regional::Clock::now();
    d.vendedor = m_venda ? m_venda->NomeVendedor() : QString();
    // These come from the copy made before the commit, not from the current sale.
    d.itens = itens;
    d.ordens = LeOrdensDoCupom(m_con, itens);
    d.desconto = valor(ui->Edit7->text());
    d.taxa = valor(ui->Edit5->text());
    d.entrada = valor(ui->Edit6->text());
    d.recebido = valor(ui->Edit23->text());
    d.saldo = m_saldo.valor;
    d.tipoParcelas = ui->ComboBox3->currentText();
    int cd = 0;
    QString bx;
    // If the type text yields no code, bx stays empty and tipoBaixa is false, the same as for a
    // type whose flag is not "S".
    if (CodigoDoTipo(d.tipoParcelas, &cd)) {
        GravadorVenda g(m_con);
        g.LeTipo(cd, &bx);
    }
    d.tipoBaixa = bx == QLatin1String("S");
    d.parcelaAberta = parcelaAberta;
    d.operador = m_sessao.Operador();
    d.titulos = TitulosDoCupomPrazo(m_con, m_numero.nf, m_sessao.Caixa(), m_sessao.Terminal(), d.colunas80);
    d.mensagem = ui->Edit4->text();
    d.rodape = RodapeCupom();
    return TextoCupomPrazo(d);
}
