/*
 * Edits payable titles one at a time, keeping beside the fields a copy of the record as it was
 * read. Leaving the number field looks the title up and either fills the fields or, after a yes,
 * starts a new one. That copy and the new and settlement flags go with the typed texts to the
 * confirmation, whose result decides whether the fields are kept, reloaded or cleared. Focus moves
 * and field filling done by the program run inside semSaidas, so that the field handlers do not
 * take them for the person's own. Correcting a settlement date goes its own way through DBEdit1.
 */
#include "finance/pagar/UnitCadDupX.h"

#include "core/nucleo/ControlesTela.h"
#include "core/nucleo/MolduraTela.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/Telas.h"
#include "core/nucleo/UnitAcessos.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "core/nucleo/uMensagem.h"
#include "platform/regional/ValorDigitado.h"
#include "finance/pagar/UnitBusDupX.h"
#include "finance/receber/TitulosReceber.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Campo.h"
#include "platform/ui/Campos.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/Modal.h"
#include "platform/ui/TeclasAplicacao.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace {


// A null QDate counts as invalid too, so a title read without a date shows a blank field.
QString dataTexto(const QDate &d)
{
    return d.isValid() ? regional::dateToStr(d) : QString();
}

// The label belongs to pai, so callers hand it to a layout and keep no pointer to it.
QLabel *rotulo(QWidget *pai, const QString &texto)
{
    auto *l = new QLabel(texto, pai);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

TFormCadDupX::TFormCadDupX(db::Connection &con, QWidget *parent) : QDialog(parent), m_con(con)
{
    const MolduraEmCodigo m =
        MontaMoldura(this, QStringLiteral("Arquivo de Duplicatas"), QStringLiteral("Cadastro de Títulos"));
    Label1 = m.titulo;
    // The controls are children of the widget that holds the frame's body layout, because a layout
    // nested in it can only manage widgets of that same parent.
    QWidget *c = m.corpo->parentWidget();
    auto *g = new QGridLayout;
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(4);
    m.corpo->addLayout(g);

    Edit1 = controles::CampoMaiusculo(c, "Edit1", 15);
    Edit1->setToolTip(QStringLiteral("Informe o numero do titulo"));
    SpeedButton1 = controles::Botao(c, "SpeedButton1", QStringLiteral("F9/"));
    SpeedButton1->setToolTip(QStringLiteral("Localizar duplicata no arquivo"));
    Edit2 = controles::Campo(c, "Edit2");
    SpeedButton2 = controles::Botao(c, "SpeedButton2", QStringLiteral("..."));
    SpeedButton2->setToolTip(QStringLiteral("Localizar fornecedor no arquivo"));
    Edit3 = controles::CampoMaiusculo(c, "Edit3", 30);
    Edit3->setToolTip(QStringLiteral("Informe o nome do fornecedor"));
    MaskEdit1 = controles::CampoData(c, "MaskEdit1");
    MaskEdit1->setToolTip(QStringLiteral("Data da emissão do titulo"));
    MaskEdit2 = controles::CampoData(c, "MaskEdit2");
    MaskEdit2->setToolTip(QStringLiteral("Vencimento do Titulo"));
    MaskEdit3 = controles::CampoData(c, "MaskEdit3");
    DBEdit1 = controles::CampoData(c, "DBEdit1");
    // Stays hidden until BitBtn5Click shows it to correct a settlement date.
    DBEdit1->hide();
    BitBtn5 = controles::Botao(c, "BitBtn5", QStringLiteral("Limpar Baixa"));
    BitBtn5->setToolTip(QStringLiteral("Extornar baixa"));
    ComboBox1 = new QComboBox(c);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setPlaceholderText(QStringLiteral("Banco de Tipos"));
    Edit4 = controles::Campo(c, "Edit4");
    Edit4->setMaximumWidth(70);
    Edit5 = controles::CampoMaiusculo(c, "Edit5", 10);
    Edit6 = controles::Campo(c, "Edit6");
    Edit7 = controles::Campo(c, "Edit7");
    Edit8 = controles::CampoMaiusculo(c, "Edit8", 40);
    for (QLineEdit *e : {Edit6, Edit7})
        e->setAlignment(Qt::AlignRight);
    // The title's amounts, read as the confirmation reads them (the interest
    // may be typed below 0).
    ui::Campo::de(Edit6).valor(quantia::Tipo::Dinheiro, QStringLiteral("Valor"));
    ui::Campo::de(Edit7).valor(quantia::Tipo::Dinheiro, QStringLiteral("Juros"), true);

    // l is the grid row being filled. Rows with several widgets use it as it stands and step it
    // afterwards, while a row with one widget steps it within the call: the first captions take
    // row 0, their fields row 1, the "Fornecedor" caption row 2 and Edit3 row 3.
    int l = 0;
    g->addWidget(rotulo(c, QStringLiteral("Duplicata")), l, 0);
    g->addWidget(rotulo(c, QStringLiteral("Codigo")), l, 2);
    ++l;
    g->addWidget(Edit1, l, 0);
    g->addWidget(SpeedButton1, l, 1);
    g->addWidget(Edit2, l, 2);
    g->addWidget(SpeedButton2, l, 3);
    ++l;
    g->addWidget(rotulo(c, QStringLiteral("Fornecedor")), l++, 0);
    g->addWidget(Edit3, l++, 0, 1, 4);
    auto *datas = new QGridLayout;
    datas->addWidget(rotulo(c, QStringLiteral("Emissao")), 0, 0);
    datas->addWidget(rotulo(c, QStringLiteral("Vencimento")), 0, 1);
    datas->addWidget(rotulo(c, QStringLiteral("Baixa")), 0, 2);
    datas->addWidget(MaskEdit1, 1, 0);
    datas->addWidget(MaskEdit2, 1, 1);
    datas->addWidget(MaskEdit3, 1, 2);
    datas->addWidget(DBEdit1, 1, 3);
    datas->addWidget(BitBtn5, 1, 4);
    g->addLayout(datas, l++, 0, 1, 4);
    g->addWidget(ComboBox1, l++, 0, 1, 2);
    g->addWidget(rotulo(c, QStringLiteral("Tipo")), l, 0);
    g->addWidget(rotulo(c, QStringLiteral("Valor")), l, 2);
    ++l;
    auto *tipo = new QHBoxLayout;
    tipo->addWidget(Edit4);
    tipo->addWidget(Edit5);
    g->addLayout(tipo, l, 0, 1, 2);
    g->addWidget(Edit6, l, 2, 1, 2);
    ++l;
    g->addWidget(rotulo(c, QStringLiteral("Juros")), l++, 2);
    g->addWidget(Edit7, l++, 2, 1, 2);
    g->addWidget(rotulo(c, QStringLiteral("Observações/outras informações")), l++, 0, 1, 4);
    g->addWidget(Edit8, l++, 0, 1, 4);

    BitBtn4 = controles::Botao(c, "BitBtn4", QStringLiteral("&Excluir"));
    BitBtn1 = controles::Botao(c, "BitBtn1", QStringLiteral("F6/&Baixar"));
    BitBtn1->setToolTip(QStringLiteral("Baixar titulo"));
    BitBtn2 = controles::Botao(c, "BitBtn2", QStringLiteral("F7/Con&firmar"));
    BitBtn2->setToolTip(QStringLiteral("Confirmar cadastro/alteração"));
    BitBtn3 = controles::Botao(c, "BitBtn3", QStringLiteral("F8/&Retornar"));
    BitBtn3->setToolTip(QStringLiteral("Retornar ao menu principal"));
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {BitBtn4, BitBtn1, BitBtn2, BitBtn3})
        botoes->addWidget(b);
    m.corpo->addSpacing(8);
    m.corpo->addLayout(botoes);
    resize(620, 470);

    // Enter walks number, code, name, the three dates, type code, bank,
    // value, interest, observations, then "F7/Con&firmar".
    QWidget *anterior = Edit1;
    // setTabOrder links one pair at a time, so anterior has to move on with each step or the chain
    // breaks. The list type is spelled out because its elements are of different widget classes,
    // from which no common type would be deduced.
    for (QWidget *w : std::initializer_list<QWidget *>{Edit2, Edit3, MaskEdit1, MaskEdit2, MaskEdit3, Edit4, Edit5,
                                                       Edit6, Edit7, Edit8, BitBtn2, BitBtn1, BitBtn3, BitBtn4,
                                                       ComboBox1, SpeedButton1, SpeedButton2, BitBtn5, DBEdit1}) {
        setTabOrder(anterior, w);
        anterior = w;
    }
    // This field gets its own Enter target, Edit6, further down, so it is marked out of the
    // general Enter walk.
    DBEdit1->setProperty("enterAsTab", false);
    ui::EnterAsTab::install(this);
    ui::SemBotaoPadrao(this);
    // Fields entered and left by the person, not while a record loads.
    const auto daPessoa = [this](void (TFormCadDupX::*acao)()) {
        // The flag is tested when the focus event arrives, not when the handler is registered. The
        // visibility test also drops focus changes that come before the dialog is shown or after
        // it is hidden.
        return [this, acao] {
            if (!m_carregando && isVisible())
                (this->*acao)();
        };
    };
    ui::Campo::de(Edit1).aoEntrar(daPessoa(&TFormCadDupX::Edit1Enter)).aoSair(daPessoa(&TFormCadDupX::Edit1Exit));
    ui::Campo::de(Edit2).aoSair(daPessoa(&TFormCadDupX::Edit2Exit));
    ui::Campo::de(ComboBox1).aoSair(daPessoa(&TFormCadDupX::ComboBox1Exit));
    ui::Campo::de(DBEdit1)
        .espacoLimpa()
        .enterPara(Edit6, Qt::TabFocusReason)
        .aoSair(daPessoa(&TFormCadDupX::DBEdit1Exit));
    for (QLineEdit *data : {MaskEdit1, MaskEdit2, MaskEdit3})
        ui::Campo::de(data).espacoLimpa();

    connect(SpeedButton1, &QPushButton::clicked, this, &TFormCadDupX::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TFormCadDupX::SpeedButton2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormCadDupX::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormCadDupX::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormCadDupX::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TFormCadDupX::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TFormCadDupX::BitBtn5Click);

    m_teclas = new ui::TeclasAplicacao(this, {Qt::Key_F2, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8, Qt::Key_F9},
                                       [this](int t) { tecla(t); });
    QStringList tipos;
    QString erro;
    if (!ItensTiposBaixa(m_con, &tipos, &erro))
        avisa(erro);
    ComboBox1->addItems(tipos);
    // Index -1 means no type chosen: the combo shows its placeholder, and ComboBox1Exit returns
    // without touching Edit4.
    ComboBox1->setCurrentIndex(-1);
    limpaCampos(true);
}

TFormCadDupX::~TFormCadDupX() = default;

// A spontaneous show comes from the window system, such as a minimised window being restored, and
// leaves the focus where the person had it. A show made by the program puts it on the number,
// under the guard so that Edit1Enter does not run.
void TFormCadDupX::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        semSaidas([this] { Edit1->setFocus(); });
}

// Runs passos at once with m_carregando set, which makes the handlers wrapped by daPessoa do
// nothing. Since the steps finish before this returns, callers may capture locals by reference.
// The earlier value is put back instead of false, so a call nested in another would not lift the
// guard too soon.
void TFormCadDupX::semSaidas(const std::function<void()> &passos)
{
    const bool antes = m_carregando;
    m_carregando = true;
    passos();
    m_carregando = antes;
}

// Shortcuts go through click(), so a key runs just what the mouse would and does nothing while its
// button is disabled. click() does not move the focus, however: a number being typed in Edit1 has
// not been looked up yet, which is why BitBtn1Click and BitBtn2Click ask numeroPendente first.
void TFormCadDupX::tecla(int t)
{
    switch (t) {
    case Qt::Key_F2:
        ui::AbreCalculadora();
        break;
    case Qt::Key_F6:
        BitBtn1->click();
        break;
    case Qt::Key_F7:
        BitBtn2->click();
        break;
    case Qt::Key_F8:
        BitBtn3->click();
        break;
    case Qt::Key_F9:
        SpeedButton1->click();
        break;
    default:
        break;
    }
}

void TFormCadDupX::avisa(const QString &texto, bool alerta)
{
    MostraMensagem(kAtencao, texto, QStringLiteral("1"), alerta ? QStringLiteral("1") : QString());
}

// Only the answer "S" counts as yes; whatever else comes back is taken as no.
bool TFormCadDupX::pergunta(const QString &texto, bool alerta)
{
    return MostraMensagem(kAtencao, texto, QStringLiteral("2"), alerta ? QStringLiteral("1") : QString())
           == QLatin1String("S");
}

void TFormCadDupX::limpaCampos(bool obs)
{
    semSaidas([&] {
        for (QLineEdit *e : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, MaskEdit1, MaskEdit2, MaskEdit3, DBEdit1})
            e->clear();
        if (obs)
            Edit8->clear();
        DBEdit1->hide();
    });
    // The record is forgotten along with the texts: id 0 tells the other handlers that no title is
    // shown, and the empty number lets the same title be looked up again. m_novo and m_baixa are
    // not touched here, so callers that end an entry reset them.
    m_mostrado = TituloPagar();
    m_numeroMostrado.clear();
}

// Fills the fields and keeps t as the record the person saw. The copy and the texts must change
// together, because confirming, correcting and deleting all hand m_mostrado over as the state they
// start from. The number is kept trimmed since it is compared with the trimmed text of Edit1.
void TFormCadDupX::mostraTitulo(const TituloPagar &t)
{
    semSaidas([&] {
        Edit1->setText(t.duplicata.trimmed());
        Edit2->setText(QString::number(t.codigo));
        Edit3->setText(t.nome);
        Edit6->setText(controles::Dinheiro(t.valor));
        Edit7->setText(controles::Dinheiro(t.juros));
        Edit4->setText(QString::number(t.tipo));
        Edit5->setText(t.banco);
        MaskEdit1->setText(dataTexto(t.emissao));
        MaskEdit2->setText(dataTexto(t.vencimento));
        MaskEdit3->setText(dataTexto(t.baixa));
        Edit8->setText(t.obs);
    });
    m_mostrado = t;
    m_numeroMostrado = t.duplicata.trimmed();
}

// A number typed and not yet looked up (its field still has the focus).
bool TFormCadDupX::numeroPendente() const
{
    // While a new title is entered nothing is pending, as its number is already known not to be on
    // file. The focus test singles out shortcut keys, since a click that takes the focus has
    // already run Edit1Exit. With "100" shown, typing "200" and pressing F7 gives true; typing
    // "100" again gives false.
    return !m_novo && QApplication::focusWidget() == Edit1 && !Edit1->text().trimmed().isEmpty()
           && Edit1->text().trimmed() != m_numeroMostrado;
}

void TFormCadDupX::Edit1Enter()
{
    semSaidas([this] {
        Edit8->clear();
        DBEdit1->hide();
    });
}

// Settles what the typed number stands for: blank, unchanged, on file or new. It runs when the
// person leaves the field and is also called directly by the buttons for a pending number. In new
// mode it returns at once, because asking again would clear the fields already typed.
void TFormCadDupX::Edit1Exit()
{
    if (m_novo)
        return;
    const QString numero = Edit1->text().trimmed();
    if (numero.isEmpty()) {
        semSaidas([this] { BitBtn3->setFocus(); });
        return;
    }
    // Reading the title again would overwrite values edited in the other fields and not yet
    // confirmed.
    if (numero == m_numeroMostrado)
        return;
    TituloPagar t;
    bool achou = false;
    QString erro;
    // After a failed read m_numeroMostrado is unchanged, so leaving the field again repeats the
    // lookup.
    if (!LeTituloPagar(m_con, numero, &t, &achou, &erro)) {
        avisa(erro);
        return;
    }
    if (achou) {
        m_baixa = false;
        mostraTitulo(t);
        return;
    }
    if (pergunta(MsgPagar::NaoLocalizada)) {
        m_novo = true;
        m_baixa = false;
        // A new title starts from an empty record. Were the former one kept, its id would still be
        // there for the date correction and the confirmation to act on.
        m_mostrado = TituloPagar();
        m_numeroMostrado.clear();
        semSaidas([this] {
            // Edit1 is not in this list because it holds the number the person has just agreed to
            // enter.
            for (QLineEdit *e : {Edit2, Edit3, Edit6, Edit7, MaskEdit1, MaskEdit2, MaskEdit3})
                e->clear();
            Edit2->setFocus();
        });
    } else {
        semSaidas([this] {
            Edit1->clear();
            Edit1->setFocus();
        });
    }
}

// On leaving the code, the supplier's name is looked up only for a new title; a stored title keeps
// the name read with it. An unknown code warns and brings the focus back, while a failed read
// warns and lets the person go on.
void TFormCadDupX::Edit2Exit()
{
    if (!m_novo)
        return;
    QString nome, erro;
    bool achou = false;
    if (!NomeDoFornecedor(m_con, Edit2->text(), &nome, &achou, &erro)) {
        avisa(erro);
        return;
    }
    if (achou) {
        Edit3->setText(nome);
        return;
    }
    avisa(MsgPagar::FornecedorNaoCadastrado);
    semSaidas([this] { Edit2->setFocus(); });
}

void TFormCadDupX::ComboBox1Exit()
{
    if (ComboBox1->currentIndex() < 0)
        return;
    // The items are expected to begin with a three-character type code: "012 ABC" would put "012"
    // in Edit4.
    Edit4->setText(ComboBox1->currentText().left(3));
    semSaidas([this] { Edit4->setFocus(); });
}

// Sends the corrected settlement date as soon as the field is left, without waiting for the
// confirm button. The first test stops it when no correction is open or no stored title is shown.
// A text that is not a date keeps the field open and focused.
void TFormCadDupX::DBEdit1Exit()
{
    if (!DBEdit1->isVisible() || m_mostrado.id == 0)
        return;
    QDate baixa;
    if (!DataDoCampo(DBEdit1->displayText(), &baixa, nullptr)) {
        avisa(quantia::MsgNaoData(QStringLiteral("Baixa"), DBEdit1->displayText()));
        semSaidas([this] { DBEdit1->setFocus(); });
        return;
    }
    const ResultadoPagar r = CorrigeBaixa(m_con, m_mostrado, baixa);
    switch (r.resultado) {
    case ConfirmacaoPagar::OutroTerminal:
        // Nothing was written: the title is shown as it now stands.
        avisa(r.erro);
        // mostraTitulo does not touch DBEdit1, so the correction field has to be hidden here
        // before the title is shown again.
        semSaidas([this] { DBEdit1->hide(); });
        mostraAtual();
        return;
    case ConfirmacaoPagar::Alterado:
        break;
    default:
        // Nothing was written: the date stays as typed.
        avisa(r.erro);
        semSaidas([this] { DBEdit1->setFocus(); });
        return;
    }
    // The title shown now bears that date: a confirmation afterwards
    // compares with it.
    m_mostrado.baixa = baixa;
    semSaidas([this] {
        MaskEdit3->clear();
        DBEdit1->hide();
    });
}

void TFormCadDupX::mostraAtual()
{
    // A settlement begun on the older record is dropped, so F6 must be pressed again on the data
    // now shown.
    m_baixa = false;
    TituloPagar t;
    bool achou = false;
    // The title is read by id because its number may have changed or be borne by another title. A
    // failed read gives no message and ends like a title that is gone, with the fields cleared.
    if (LeTituloPagarPorId(m_con, m_mostrado.id, &t, &achou, nullptr) && achou) {
        mostraTitulo(t);
        return;
    }
    limpaCampos(true);
    semSaidas([this] { Edit1->setFocus(); });
}

// Turns the field named by a refused confirmation into the widget that should take the focus.
// Nenhum gives nullptr, so the caller tests the result before using it.
QLineEdit *TFormCadDupX::campo(CampoPagar c) const
{
    switch (c) {
    case CampoPagar::Codigo:
        return Edit2;
    case CampoPagar::Emissao:
        return MaskEdit1;
    case CampoPagar::Vencimento:
        return MaskEdit2;
    case CampoPagar::Baixa:
        return MaskEdit3;
    case CampoPagar::Tipo:
        return Edit4;
    case CampoPagar::Valor:
        return Edit6;
    case CampoPagar::Juros:
        return Edit7;
    case CampoPagar::Nenhum:
        break;
    }
    return nullptr;
}

// --- Buttons --------------------------------------------------------------------

void TFormCadDupX::SpeedButton1Click()
{
    TituloPagarEscolhido escolha;
    {
        // The search dialog lives in this inner block, so it is destroyed before the chosen title
        // is read and shown.
        TFormBusDupX busca(m_con, this);
        ui::showModal(&busca);
        escolha = busca.Escolha();
    }
    const QString numero = escolha.duplicata.trimmed();
    if (numero.isEmpty())
        return;
    TituloPagar t;
    bool achou = false;
    // The row chosen, else the first bearing its number.
    const int id = escolha.id;
    // The row is taken by id only while it still bears the number picked, and then the empty
    // branch simply keeps t. Otherwise the number is looked up: if row 7 was picked as "100" and
    // has since become "101", the first title numbered "100" is shown instead.
    if (id != 0 && LeTituloPagarPorId(m_con, id, &t, &achou, nullptr) && achou
        && t.duplicata.trimmed() == numero) {
    } else if (!LeTituloPagar(m_con, numero, &t, &achou, nullptr) || !achou) {
        return;
    }
    // Only now, with a title in hand, is a new entry in progress given up; the returns above leave
    // the screen as it was.
    m_novo = false;
    m_baixa = false;
    mostraTitulo(t);
    semSaidas([this] { Edit2->setFocus(); });
}

void TFormCadDupX::SpeedButton2Click()
{
    const QString escolhido = EscolheCodigo(QStringLiteral("TFormBuscaFor"));
    if (!escolhido.isEmpty()) {
        QString nome, erro;
        bool achou = false;
        // Unlike Edit2Exit, this fills in the name for a stored title too. If the name cannot be
        // read, the code is still set and the former name stays.
        semSaidas([&] {
            Edit2->setText(escolhido);
            if (NomeDoFornecedor(m_con, escolhido, &nome, &achou, &erro) && achou)
                Edit3->setText(nome);
        });
    }
    semSaidas([this] { Edit2->setFocus(); });
}

// Only turns settlement mode on and goes to the date; the writing waits for BitBtn2Click, which
// passes m_baixa on. A pending number is looked up first, and if that yields neither a stored
// title nor a new one there is nothing to settle.
void TFormCadDupX::BitBtn1Click()
{
    if (numeroPendente()) {
        Edit1Exit();
        if (!m_novo && m_mostrado.id == 0)
            return;
    }
    // A new title settled at once stays new: it gets its "D" and "C" rows.
    m_baixa = true;
    semSaidas([this] { MaskEdit3->setFocus(); });
}

void TFormCadDupX::BitBtn2Click()
{
    if (Edit1->text().trimmed().isEmpty()) {
        semSaidas([this] { Edit1->setFocus(); });
        return;
    }
    // F7 pressed before a typed number was looked up: look it up first and
    // show what it found; the next F7 confirms.
    if (numeroPendente()) {
        Edit1Exit();
        return;
    }
    // The texts go over as typed, and ConfirmaTituloPagar judges them, naming in r.campo the field
    // to go back to. The record as read goes with them, so that a change made elsewhere can come
    // back as OutroTerminal.
    CamposPagar f;
    f.numero = Edit1->text();
    f.codigo = Edit2->text();
    f.nome = Edit3->text();
    f.emissao = controles::TextoData(MaskEdit1);
    f.vencimento = controles::TextoData(MaskEdit2);
    f.baixa = controles::TextoData(MaskEdit3);
    f.tipo = Edit4->text();
    f.banco = Edit5->text();
    f.valor = Edit6->text();
    f.juros = Edit7->text();
    f.obs = Edit8->text();
    f.mostrado = m_mostrado;
    f.novo = m_novo;
    f.baixa_ = m_baixa;
    const ResultadoPagar r = ConfirmaTituloPagar(m_con, f);
    switch (r.resultado) {
    case ConfirmacaoPagar::Recusado:
    case ConfirmacaoPagar::Falhou:
        // Nothing was written: the fields keep what was typed.
        avisa(r.erro);
        if (QLineEdit *e = campo(r.campo))
            semSaidas([e] { e->setFocus(); });
        return;
    case ConfirmacaoPagar::JaBaixado:
    case ConfirmacaoPagar::OutroTerminal:
        // Nothing was written: the title is shown as it now stands.
        avisa(r.erro);
        mostraAtual();
        return;
    // Nada ends like a successful write: the entry is over and the screen is made ready for the
    // next number.
    case ConfirmacaoPagar::Nada:
    case ConfirmacaoPagar::Criado:
    case ConfirmacaoPagar::Alterado:
    case ConfirmacaoPagar::Baixado:
    case ConfirmacaoPagar::Excluido:
        break;
    }
    m_novo = false;
    m_baixa = false;
    limpaCampos(false);
    semSaidas([this] { Edit1->setFocus(); });
    // The focus move above ran under the guard, so the entry handler is called by hand. It clears
    // the observation that limpaCampos(false) left in place.
    Edit1Enter();
}

void TFormCadDupX::BitBtn3Click()
{
    // Nothing is stored on the way out: values typed and not confirmed are dropped.
    accept();
}

// Asks for the supervisor first and for the confirmation second. Unless another terminal changed
// the title, every path ends with the screen cleared, including a denied authorization and an
// answer of no. During a new entry the id is 0, so the button just cancels that entry.
void TFormCadDupX::BitBtn4Click()
{
    if (EhNumero(Edit2->text()) != QLatin1String("S"))
        semSaidas([this] { Edit2->setText(QStringLiteral("0")); });
    // Only the title shown (and still bearing the number typed) is deleted.
    if (m_mostrado.id != 0 && Edit1->text().trimmed() == m_numeroMostrado) {
        const Autorizacao a = Autorizacao::PedeSupervisor();
        if (!a.Concedida()) {
            avisa(MsgPagar::NaoAutorizado);
        } else if (MostraMensagem(kAtencao, MsgPagar::Excluir, QStringLiteral("3"), QStringLiteral("1"))
                   == QLatin1String("S")) { // opens on "Não"
            const ResultadoPagar r = ExcluiTituloPagar(m_con, m_mostrado);
            if (r.resultado != ConfirmacaoPagar::Excluido)
                avisa(r.erro);
            // Changed by another terminal: shown as it now stands, to be
            // checked before deleting it.
            if (r.resultado == ConfirmacaoPagar::OutroTerminal) {
                // mostraAtual resets m_baixa itself, so only m_novo is reset before it.
                m_novo = false;
                mostraAtual();
                return;
            }
        }
    }
    m_novo = false;
    m_baixa = false;
    limpaCampos(true);
    semSaidas([this] { Edit1->setFocus(); });
}

// Opens the correction and writes nothing; DBEdit1Exit does the writing when the field is left.
// The date offered is read afresh, but m_mostrado stays as it was, so CorrigeBaixa still receives
// the record first shown.
void TFormCadDupX::BitBtn5Click()
{
    if (m_mostrado.id == 0)
        return;
    TituloPagar t;
    bool achou = false;
    QString erro;
    if (!LeTituloPagarPorId(m_con, m_mostrado.id, &t, &achou, &erro)) {
        avisa(erro);
        return;
    }
    semSaidas([&] {
        DBEdit1->setText(dataTexto(t.baixa));
        DBEdit1->show();
        DBEdit1->setFocus();
    });
}
