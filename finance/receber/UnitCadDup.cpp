/*
 * Looks up, creates and settles one customer title at a time. Leaving Edit1 or choosing through
 * SpeedButton1 reads a title, and exibeTitulo fills the fields, the interest panel and the
 * customer's totals. m_novo and m_baixa hold "S" or "N" for creating and settling; Edit1Exit and
 * BitBtn1Click turn them on, and BitBtn2Click passes the fields with m_mostrado, the record as
 * read, to ConfirmaTitulo, which decides the outcome. m_carregando is raised while code fills
 * fields or moves the focus, so the field handlers answer to the person.
 */
#include "finance/receber/UnitCadDup.h"

#include "core/impressao/ConfigCupom.h"
#include "core/impressao/Impressao.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/Telas.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "core/nucleo/uMensagem.h"
#include "platform/regional/Regional.h"
#include "platform/regional/ValorDigitado.h"
#include "platform/ui/Campo.h"
#include "platform/ui/Campos.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/TeclasAplicacao.h"
#include "sale/modelo/SessaoCaixa.h"
#include "sale/vendidas/UnitReImpCupom.h"
#include "ui_UnitCadDup.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QShowEvent>

namespace {

// In a Qt mask 0 is a digit that may be left out, and the character after the semicolon is the
// blank, so an empty date displays as spaces around its slashes.
const QString kMascaraData = QStringLiteral("00/00/00; ");

QString dataTexto(const QDate &d)
{
    // An invalid date becomes an empty text, which clears the date field it is set on.
    return d.isValid() ? regional::dateToStr(d) : QString();
}

QString dinheiro(double v)
{
    return regional::formatFloat(u"0.00", v);
}

} // namespace

TFormCadDup::TFormCadDup(const Sessao &sessao, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormCadDup), m_sessao(sessao), m_con(sessao.Principal())
{
    ui->setupUi(this);
    VesteCaixa(ui->Moldura, ui->Panel1, ui->Label1);

    for (QLineEdit *e : {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit5, ui->Edit8})
        ui::Maiusculas(e);
    ui->Edit1->setMaxLength(15);
    ui->Edit3->setMaxLength(50);
    ui->Edit5->setMaxLength(10);
    for (QLineEdit *d : {ui->MaskEdit1, ui->MaskEdit2, ui->MaskEdit3})
        d->setInputMask(kMascaraData);

    // The interest block's large red figures.
    QFont grande(QStringLiteral("Courier New"));
    grande.setStyleHint(QFont::Monospace);
    grande.setPointSize(15);
    grande.setBold(true);
    for (QLabel *l : {ui->LabelDias, ui->LabelTaxa, ui->LabelJuros}) {
        l->setFont(grande);
        l->setStyleSheet(QStringLiteral("color: rgb(220, 0, 0);"));
    }
    QFont negrito = ui->LabelStatus->font();
    negrito.setBold(true);
    for (QLabel *l : {ui->LabelStatus, ui->LabelAVencer, ui->LabelVencida, ui->LabelGeral})
        l->setFont(negrito);

    // Enter walks number, code, name, issue, due, type code, bank, value,
    // interest, seller, then "F7/Con&firmar"; the settlement date is at the
    // end, its Enter going to the type code.
    QWidget *anterior = ui->Edit1;
    for (QWidget *w : std::initializer_list<QWidget *>{ui->Edit2, ui->Edit3, ui->MaskEdit1, ui->MaskEdit2, ui->Edit4,
                                                       ui->Edit5, ui->Edit6, ui->Edit7, ui->Edit8, ui->BitBtn2,
                                                       ui->BitBtn1, ui->BitBtn3, ui->ComboBox1, ui->Edit9,
                                                       ui->MaskEdit3}) {
        // setTabOrder links one pair at a time, so anterior has to advance with each step for the
        // chain to hold.
        setTabOrder(anterior, w);
        anterior = w;
    }
    // This field's Enter is set further down to go to Edit4; the property keeps the general
    // Enter-as-Tab from handling it.
    ui->MaskEdit3->setProperty("enterAsTab", false);
    ui::EnterAsTab::install(this);
    ui::SemBotaoPadrao(this);

    // Fields entered and left by the person, not while a record loads.
    const auto daPessoa = [this](void (TFormCadDup::*acao)()) {
        // The wrapper drops the call while m_carregando is up or the dialog is hidden. Any code
        // that moves the focus for its own purposes has to raise the flag, or a look-up may run
        // over the title on the screen.
        return [this, acao] {
            if (!m_carregando && isVisible())
                (this->*acao)();
        };
    };
    // Edit2 is enabled before Enter moves on, because Qt passes over disabled widgets when it
    // looks for the next one.
    ui::Campo::de(ui->Edit1)
        .aoEnterSegue([this] { ui->Edit2->setEnabled(true); })
        .aoEntrar(daPessoa(&TFormCadDup::Edit1Enter))
        .aoSair(daPessoa(&TFormCadDup::Edit1Exit));
    ui::Campo::de(ui->Edit2).aoSair(daPessoa(&TFormCadDup::Edit2Exit));
    ui::Campo::de(ui->Edit9)
        .valor(quantia::Tipo::Percentual, QStringLiteral("Taxa dia"))
        .aoSair(daPessoa(&TFormCadDup::Edit9Exit));
    ui::Campo::de(ui->ComboBox1).aoSair(daPessoa(&TFormCadDup::ComboBox1Exit));
    // The amounts, read as the title's confirmation reads them; a space
    // clears a date.
    ui::Campo::de(ui->Edit6).valor(quantia::Tipo::Dinheiro, QStringLiteral("Valor"));
    ui::Campo::de(ui->Edit7).valor(quantia::Tipo::Dinheiro, QStringLiteral("Juros"), true);
    ui::Campo::de(ui->MaskEdit1).espacoLimpa();
    ui::Campo::de(ui->MaskEdit2).espacoLimpa();
    ui::Campo::de(ui->MaskEdit3).espacoLimpa().enterPara(ui->Edit4, Qt::TabFocusReason);

    connect(ui->SpeedButton1, &QPushButton::clicked, this, &TFormCadDup::SpeedButton1Click);
    connect(ui->SpeedButton2, &QPushButton::clicked, this, &TFormCadDup::SpeedButton2Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormCadDup::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TFormCadDup::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TFormCadDup::BitBtn3Click);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &TFormCadDup::BitBtn4Click);

    // Comes last because it fills and enables the fields prepared above. The dialog is not visible
    // yet, so the wrapped field handlers stay quiet.
    FormCreate();
}

TFormCadDup::~TFormCadDup()
{
    delete ui;
}

void TFormCadDup::FormCreate()
{
    ui->Edit9->setText(LeTaxaDiaria());
    m_teclas = new ui::TeclasAplicacao(this, {Qt::Key_F2, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8, Qt::Key_F9},
                                       [this](int t) { tecla(t); });

    QStringList tipos;
    QString erro;
    // A failed read gives a warning and the screen still opens; the type code can be typed
    // straight into Edit4.
    if (!ItensTiposBaixa(m_con, &tipos, &erro))
        avisa(erro);
    ui->ComboBox1->addItems(tipos);
    // Filling an empty combo box selects its first item. Going back to -1 means "nothing chosen",
    // which ComboBox1Exit needs to leave Edit4 alone.
    ui->ComboBox1->setCurrentIndex(-1);

    limpaCampos();
    m_novo = QStringLiteral("N");
    m_baixa = QStringLiteral("N");
    zeraJuros();

    // This reading decides which fields open. BitBtn1Click reads the session again, and so does
    // the function handed to ConfirmaTitulo, since it may change while the screen is up.
    m_caixa = LeCaixaDaSessao(m_sessao);
    habilitaCampos(m_caixa != 0);
}

void TFormCadDup::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormCadDup::FormShow()
{
    // With no cash session Edit1 is disabled and cannot take the focus, so it goes to the button
    // that closes the screen.
    if (ui->Edit1->isEnabled())
        ui->Edit1->setFocus();
    else
        ui->BitBtn3->setFocus();
}

// The keys click the buttons instead of calling the handlers, so a disabled button ignores its
// key: F7 does nothing while the session is closed. A click made this way does not move the focus,
// which is why BitBtn1Click and BitBtn2Click have to deal with a number still being typed in
// Edit1.
void TFormCadDup::tecla(int t)
{
    switch (t) {
    case Qt::Key_F2:
        ui::AbreCalculadora();
        break;
    case Qt::Key_F6:
        ui->BitBtn1->click();
        break;
    case Qt::Key_F7:
        ui->BitBtn2->click();
        break;
    case Qt::Key_F8:
        ui->BitBtn3->click();
        break;
    case Qt::Key_F9:
        ui->SpeedButton1->click();
        break;
    default:
        break;
    }
}

// BitBtn2 is locked along with the fields, but BitBtn1 is not: settling without a session is
// answered with a message rather than a dead button.
void TFormCadDup::habilitaCampos(bool aberto)
{
    ui->LabelStatus->setText(aberto ? MsgTitulo::CaixaAberto : MsgTitulo::CaixaFechado);
    for (QWidget *w : std::initializer_list<QWidget *>{ui->BitBtn2, ui->Edit1, ui->Edit2, ui->Edit3, ui->MaskEdit1,
                                                       ui->MaskEdit2, ui->Edit6, ui->Edit7, ui->Edit8, ui->Edit4,
                                                       ui->Edit5, ui->ComboBox1})
        w->setEnabled(aberto);
    // The settlement date starts locked even with a session open; looking up a title or starting a
    // settlement opens it.
    ui->MaskEdit3->setEnabled(false);
}

void TFormCadDup::limpaCampos()
{
    m_carregando = true;
    for (QLineEdit *e : {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit6, ui->Edit7, ui->Edit8, ui->Edit4, ui->Edit5,
                         ui->MaskEdit1, ui->MaskEdit2, ui->MaskEdit3})
        e->clear();
    m_carregando = false;
    // The record is forgotten together with the fields; otherwise campos would hand the old title
    // to the next confirmation.
    m_mostrado = TituloReceber();
    m_numeroMostrado.clear();
}

void TFormCadDup::zeraJuros()
{
    // Zero figures come from the same calculation as real ones, so their wording and format cannot
    // drift apart.
    const JurosDiarios zero = CalculaJurosDiarios(0, QDate(), QDate(), 0);
    ui->LabelDias->setText(zero.textoDias);
    ui->LabelTaxa->setText(zero.textoTaxa);
    ui->LabelJuros->setText(zero.textoJuros);
}

void TFormCadDup::zeraTotais()
{
    const TotaisCliente zero;
    ui->LabelAVencer->setText(zero.textoAVencer());
    ui->LabelVencida->setText(zero.textoVencido());
    ui->LabelGeral->setText(zero.textoTotal());
}

void TFormCadDup::avisa(const QString &texto)
{
    MostraMensagem(kAtencao, texto, QStringLiteral("1"), QString());
}

bool TFormCadDup::pergunta(const QString &texto)
{
    // Any answer other than "S" counts as no.
    return MostraMensagem(kAtencao, texto, QStringLiteral("2"), QString()) == QLatin1String("S");
}

// --- Fields ---------------------------------------------------------------------

void TFormCadDup::Edit1Enter()
{
    // While a number is being typed the date and the interest would belong to the title before it,
    // so the date is locked and the interest cleared until the number is left.
    ui->MaskEdit3->setEnabled(false);
    zeraJuros();
}

// Ends in one of three ways: a failed read keeps the screen, an unknown number may start a new
// title, and a known one is shown with both modes back at "N". BitBtn2Click also calls it directly
// when the number has not been looked up.
void TFormCadDup::Edit1Exit()
{
    ui->MaskEdit3->setEnabled(true);
    zeraTotais();
    ui->Edit2->setEnabled(true);
    const QString numero = ui->Edit1->text().trimmed();
    // Leaving the number empty is taken as being finished, and the focus goes to the closing
    // button.
    if (numero.isEmpty()) {
        ui->BitBtn3->setFocus();
        return;
    }
    TituloReceber t;
    bool achou = false;
    QString erro;
    // On failure m_numeroMostrado is not updated, so numeroPendente still reports the typed number
    // and F7 tries the look-up again instead of confirming the fields of the title shown before.
    if (!LeTituloReceber(m_con, numero, &t, &achou, &erro)) {
        avisa(erro);
        return;
    }
    if (!achou) {
        if (pergunta(MsgTitulo::NaoLocalizada)) {
            m_novo = QStringLiteral("S");
            m_baixa = QStringLiteral("N");
            m_carregando = true;
            // Type, bank and seller are not in this list and carry over to the new title.
            for (QLineEdit *e : {ui->Edit2, ui->Edit3, ui->Edit6, ui->Edit7, ui->MaskEdit1, ui->MaskEdit2,
                                 ui->MaskEdit3})
                e->clear();
            m_carregando = false;
            m_mostrado = TituloReceber();
            // Counts the new number as looked up; without it numeroPendente would stay true and F7
            // would ask again instead of creating the title.
            m_numeroMostrado = numero.toUpper();
            ui->MaskEdit3->setEnabled(false);
            ui->Edit2->setFocus();
        } else {
            m_carregando = true;
            ui->Edit1->clear();
            m_carregando = false;
            ui->Edit1->setFocus();
        }
        return;
    }
    // Another title on the screen: the modes were for the one shown before.
    m_novo = QStringLiteral("N");
    m_baixa = QStringLiteral("N");
    exibeTitulo(t);
}

// A title shown never keeps the figures of the one before it: the interest
// panel and the customer's totals are worked out again for it.
void TFormCadDup::exibeTitulo(const TituloReceber &t)
{
    // Goes first because calculaTotais reads the customer's code from Edit2, which this call
    // fills.
    mostraTitulo(t);
    calculaJuros(t);
    calculaTotais();
}

void TFormCadDup::mostraTitulo(const TituloReceber &t)
{
    m_carregando = true;
    ui->Edit1->setText(t.duplicata);
    ui->Edit2->setText(QString::number(t.codigo));
    ui->Edit3->setText(t.nome);
    ui->Edit6->setText(dinheiro(t.valor));
    ui->Edit7->setText(dinheiro(t.juros));
    ui->Edit8->setText(QString::number(t.vendedor));
    ui->Edit4->setText(QString::number(t.tipo));
    ui->Edit5->setText(t.banco);
    ui->MaskEdit1->setText(dataTexto(t.emissao));
    ui->MaskEdit2->setText(dataTexto(t.vencimento));
    ui->MaskEdit3->setText(dataTexto(t.baixa));
    m_carregando = false;
    // The whole record is kept, not just what the fields show: its id is needed to read the title
    // again after a conflict.
    m_mostrado = t;
    // Trimmed and in upper case, the same form numeroPendente compares with.
    m_numeroMostrado = t.duplicata.trimmed().toUpper();
}

// A number typed over the title shown (or over the new title's number) and
// not looked up yet: its field still has the focus, or the look-up failed.
bool TFormCadDup::numeroPendente() const
{
    // With "AB12" shown, "ab12 " is the same number and not pending, while "AB13" is. An empty
    // field is not pending either, so F7 goes on and the confirmation judges it.
    const QString numero = ui->Edit1->text().trimmed().toUpper();
    return !numero.isEmpty() && numero != m_numeroMostrado;
}

// Works out interest from the due date to today at the daily rate in Edit9. The result goes to the
// labels alone; Edit7, the interest that is confirmed, is not filled from it.
void TFormCadDup::calculaJuros(const TituloReceber &t)
{
    const JurosDiarios j =
        CalculaJurosDiarios(t.valor, t.vencimento, regional::Clock::today(), TaxaDoTexto(ui->Edit9->text()));
    if (j.dias <= 0) {
        zeraJuros(); // not due: no interest, whatever the title before showed
        return;
    }
    ui->LabelDias->setText(j.textoDias);
    ui->LabelTaxa->setText(j.textoTaxa);
    ui->LabelJuros->setText(j.textoJuros);
}

void TFormCadDup::calculaTotais()
{
    TotaisCliente t;
    QString erro;
    if (!TotaisDoCliente(m_con, ui->Edit2->text(), regional::Clock::today(), &t, &erro))
        t = TotaisCliente(); // a figure for advice: a failed read shows zeros
    ui->LabelAVencer->setText(t.textoAVencer());
    ui->LabelVencida->setText(t.textoVencido());
    ui->LabelGeral->setText(t.textoTotal());
}

void TFormCadDup::Edit2Exit()
{
    // The name is looked up just for a new title; an existing one keeps the name recorded on it.
    if (m_novo != QLatin1String("S"))
        return;
    QString nome, erro;
    bool achou = false;
    if (!NomeDoCliente(m_con, ui->Edit2->text(), &nome, &achou, &erro)) {
        avisa(erro);
        return;
    }
    if (achou) {
        ui->Edit3->setText(nome);
        return;
    }
    avisa(MsgTitulo::ClienteNaoCadastrado);
    // Sends the focus back to the code. The name field is left as it was, and leaving again with
    // an unknown code warns again.
    ui->Edit2->setFocus();
}

// Saves the rate for later use. The interest labels keep the figures of the earlier rate until a
// title is shown again.
void TFormCadDup::Edit9Exit()
{
    QString erro;
    if (!GravaTaxaDiaria(ui->Edit9->text(), &erro))
        avisa(erro);
}

void TFormCadDup::ComboBox1Exit()
{
    if (ui->ComboBox1->currentIndex() < 0)
        return;
    // The first three characters of the chosen item are taken as the type code, so the items must
    // begin with it. The focus goes to Edit4, where the code can still be changed.
    ui->Edit4->setText(ui->ComboBox1->currentText().left(3));
    ui->Edit4->setFocus();
}

// Turns the field named by a refusal into its widget; Nenhum gives a null pointer, which the
// caller has to test. There is no default case, so the compiler can warn when a value is added to
// the enum.
QLineEdit *TFormCadDup::campo(CampoTitulo c) const
{
    switch (c) {
    case CampoTitulo::Numero:
        return ui->Edit1;
    case CampoTitulo::Codigo:
        return ui->Edit2;
    case CampoTitulo::Emissao:
        return ui->MaskEdit1;
    case CampoTitulo::Vencimento:
        return ui->MaskEdit2;
    case CampoTitulo::Baixa:
        return ui->MaskEdit3;
    case CampoTitulo::Valor:
        return ui->Edit6;
    case CampoTitulo::Juros:
        return ui->Edit7;
    case CampoTitulo::Nenhum:
        break;
    }
    return nullptr;
}

// --- Buttons --------------------------------------------------------------------

void TFormCadDup::SpeedButton1Click()
{
    const QString numero = EscolheCodigo(QStringLiteral("TFormBusDup"));
    // habilitaCampos opens Edit2 when there is a session, so its state stands for the session
    // here. The test comes after the picker, which can therefore be browsed with the session
    // closed.
    if (!ui->Edit2->isEnabled()) {
        avisa(MsgTitulo::CaixaFechadoBusca);
        return;
    }
    // Without the flag, leaving Edit1 would run its own look-up on whatever was typed there and
    // might ask about creating a title.
    m_carregando = true;
    ui->Edit2->setFocus();
    m_carregando = false;
    TituloReceber t;
    bool achou = false;
    // A title not found and a failed read both end here without a message, and the screen keeps
    // what it showed.
    if (!LeTituloReceber(m_con, numero, &t, &achou, nullptr) || !achou)
        return;
    exibeTitulo(t);
    ui->MaskEdit3->setEnabled(true);
}

void TFormCadDup::SpeedButton2Click()
{
    const QString escolhido = EscolheCodigo(QStringLiteral("TFormBusca"));
    // Closed without a choice: the code shown stays.
    if (!escolhido.isEmpty()) {
        QString nome, erro;
        bool achou = false;
        m_carregando = true;
        ui->Edit2->setText(escolhido);
        // If no name is found the code still goes into the field and the old name stays. For a new
        // title, Edit2Exit checks the code again once the field is left.
        if (NomeDoCliente(m_con, escolhido, &nome, &achou, &erro) && achou)
            ui->Edit3->setText(nome);
        m_carregando = false;
    }
    ui->Edit2->setFocus();
}

void TFormCadDup::BitBtn1Click()
{
    // A number typed and not left yet is looked up first, as leaving it
    // would, so the settlement date is not overwritten by that load.
    if (QApplication::focusWidget() == ui->Edit1) {
        ui->Edit2->setEnabled(true);
        // Moving the focus runs Edit1Exit before this call returns, so the date tested below is
        // that of the title just looked up.
        ui->Edit2->setFocus(Qt::TabFocusReason);
    }
    m_caixa = LeCaixaDaSessao(m_sessao);
    QDate baixa;
    // A valid date in the field means the title is settled. A second F6 also stops here, because
    // the first one filled in today's date.
    if (DataDoCampo(ui->MaskEdit3->displayText(), &baixa, nullptr) && baixa.isValid()) {
        avisa(kMsgTituloJaBaixado);
        return;
    }
    if (m_caixa == 0) {
        avisa(MsgTitulo::CaixaFechadoBaixa);
        return;
    }
    // Prepares the settlement without writing it: today's date is proposed and left open for a
    // change, and BitBtn2Click does the rest.
    m_novo = QStringLiteral("N");
    m_baixa = QStringLiteral("S");
    m_carregando = true;
    ui->MaskEdit3->setText(regional::dateToStr(regional::Clock::today()));
    m_carregando = false;
    ui->MaskEdit3->setEnabled(true);
    ui->MaskEdit3->setFocus();
}

CamposTitulo TFormCadDup::campos() const
{
    CamposTitulo f;
    f.numero = ui->Edit1->text();
    f.codigo = ui->Edit2->text();
    f.nome = ui->Edit3->text();
    // displayText keeps the blanks of the mask, while text() would strip them and a half-typed
    // date would lose the position of its digits.
    f.emissao = ui->MaskEdit1->displayText();
    f.vencimento = ui->MaskEdit2->displayText();
    f.baixa = ui->MaskEdit3->displayText();
    f.tipo = ui->Edit4->text();
    f.banco = ui->Edit5->text();
    f.valor = ui->Edit6->text();
    f.juros = ui->Edit7->text();
    f.vendedor = ui->Edit8->text();
    // The record as it was read goes with the typed fields, so the confirmation has both sides at
    // hand.
    f.mostrado = m_mostrado;
    return f;
}

void TFormCadDup::BitBtn2Click()
{
    // F7 over a number typed and not looked up yet: the look-up first, as
    // leaving the field would, and its title shown; the next F7 confirms.
    // The fields on the screen belong to the title shown before.
    if (numeroPendente()) {
        Edit1Exit();
        return;
    }
    // Disabling the focused date moves the focus on: that is no leaving.
    m_carregando = true;
    // Locked while the confirmation runs; the outcomes that leave a title on the screen for
    // another try open it again.
    ui->MaskEdit3->setEnabled(false);
    m_carregando = false;
    // Codes that are no number count as 0 (the amounts are checked by the rule).
    m_carregando = true;
    for (QLineEdit *e : {ui->Edit4, ui->Edit8})
        if (EhNumero(e->text()) != QLatin1String("S"))
            e->setText(QStringLiteral("0"));
    // Just an empty amount becomes 0. Something like "12x" stays as typed, for ConfirmaTitulo to
    // accept or refuse.
    for (QLineEdit *e : {ui->Edit6, ui->Edit7})
        if (e->text().trimmed().isEmpty())
            e->setText(QStringLiteral("0"));
    m_carregando = false;
    // Taken once, before the confirmation. The receipt is printed from this same copy, so it
    // carries the values that were confirmed.
    const CamposTitulo f = campos();

    const ResultadoConfirmacao r =
        ConfirmaTitulo(m_con, f, m_sessao.Terminal(), [this] { return LeCaixaDaSessao(m_sessao); });
    // Nada, Criado and Baixado leave the switch for the common ending that clears the screen. The
    // other outcomes return from their case and keep a title up.
    switch (r.resultado) {
    case Confirmacao::Nada:
    case Confirmacao::Criado:
    case Confirmacao::Baixado:
        break;
    case Confirmacao::JaBaixado: {
        // Nothing was written: the title is shown as another terminal left it.
        avisa(kMsgTituloJaBaixado);
        m_baixa = QStringLiteral("N");
        TituloReceber t;
        bool achou = false;
        // The id reported by the confirmation is used when there is one; 0 falls back to the title
        // shown. A read that fails leaves the fields untouched.
        if (LeTituloReceberPorId(m_con, r.id ? r.id : m_mostrado.id, &t, &achou, nullptr) && achou)
            exibeTitulo(t);
        return;
    }
    case Confirmacao::OutroTerminal: {
        // Nothing was written: the title is read again, as it now stands,
        // for the cashier to check and settle again.
        avisa(r.erro);
        m_baixa = QStringLiteral("N");
        TituloReceber t;
        bool achou = false;
        if (LeTituloReceberPorId(m_con, m_mostrado.id, &t, &achou, nullptr) && achou)
            exibeTitulo(t);
        ui->MaskEdit3->setEnabled(true);
        return;
    }
    case Confirmacao::CaixaFechado:
        // The session ended after the screen opened. The fields are locked but keep their
        // contents, and the status label changes with them.
        m_caixa = 0;
        avisa(r.erro);
        habilitaCampos(false);
        return;
    case Confirmacao::Recusado:
    case Confirmacao::Falhou: {
        // Nothing was written: the fields keep what was typed.
        ui->MaskEdit3->setEnabled(m_mostrado.id != 0 || m_baixa == QLatin1String("S"));
        avisa(r.erro);
        // Takes the person to the field that was refused. When no field is named, or it is
        // disabled, the focus stays where it is.
        if (QLineEdit *e = campo(r.campo); e && e->isEnabled())
            e->setFocus();
        return;
    }
    }
    if (r.resultado == Confirmacao::Criado)
        m_novo = QStringLiteral("N");
    if (r.resultado == Confirmacao::Baixado && !r.complemento.isEmpty())
        avisa(r.mensagemComplemento());
    // The receipt only for a settlement this confirmation wrote.
    if (m_baixa == QLatin1String("S") && r.resultado == Confirmacao::Baixado
        && pergunta(MsgTitulo::ImprimirRecibo))
        imprimeRecibo(f, r.caixa);

    m_baixa = QStringLiteral("N");
    limpaCampos();
    ui->Edit1->setEnabled(true);
    ui->Edit2->setEnabled(true);
    // When the focus comes from elsewhere, entering Edit1 runs Edit1Enter, which clears the
    // interest left by the finished title.
    ui->Edit1->setFocus();
}

// caixa is the session returned by the confirmation, not m_caixa, which was read earlier and may
// no longer be the one in use.
void TFormCadDup::imprimeRecibo(const CamposTitulo &f, int caixa)
{
    DadosRecibo d;
    d.cliente = f.nome;
    d.numero = f.numero.trimmed().toUpper();
    d.emissao = f.emissao;
    d.vencimento = f.vencimento;
    d.pagamento = f.baixa;
    // The figures as stored: to the cent.
    d.valor = ArredondaCentavos(quantia::NumeroOu(f.valor.trimmed(), 0));
    d.juros = ArredondaCentavos(quantia::NumeroOu(f.juros.trimmed(), 0));
    d.caixa = caixa;
    d.terminal = m_sessao.Terminal();
    d.momento = regional::Clock::now();
    m_recibo = ReciboPagamentoTitulo(d);

    const ConfigCupom cupom = ConfigCupom::Le();
    QFont fonte(QStringLiteral("Lucida Console"));
    // Qt accepts only point sizes above 0, so a configured 0 or less becomes 1.
    fonte.setPointSize(qMax(1, cupom.FonteCupom));
    // This receipt opens no drawer.
    DestinoTexto destino = DestinoTexto::DoCupom();
    destino.gaveta = false;
    ImprimeTexto(m_recibo, fonte, destino);
}

void TFormCadDup::BitBtn3Click()
{
    // Closes the screen without confirming, so whatever is typed and not yet confirmed is dropped.
    accept();
}

// Reprints the sale behind a title. The title is read again by the number in Edit1, so one typed
// but not looked up works too, and an unknown number ends quietly.
void TFormCadDup::BitBtn4Click()
{
    const QString numero = ui->Edit1->text().trimmed();
    if (numero.isEmpty())
        return;
    TituloReceber t;
    bool achou = false;
    QString erro;
    if (!LeTituloReceber(m_con, numero, &t, &achou, &erro)) {
        avisa(erro);
        return;
    }
    if (!achou)
        return;
    int terminal = 0;
    // The terminal of the sale is found through the title and may differ from the one this screen
    // runs on, so m_sessao.Terminal() would not do.
    if (!TerminalDaVenda(m_con, t, &terminal, &erro)) {
        avisa(erro);
        return;
    }
    // The customer's name is taken from the screen, while date, session and sale number come from
    // the record just read.
    ReimprimeCupomA4(m_con, dataTexto(t.emissao), ui->Edit3->text(), terminal, t.caixa, t.nfiscal);
}
