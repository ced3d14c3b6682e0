/*
 * Builds the dialogs that ask for the choices of each stock report and then run it. A shared base
 * lays out the title, the body, a waiting panel and two buttons; each dialog adds its own fields
 * and connects the first button. A click checks the input, reads the figures into a list, copies
 * them into a table the dialog keeps and hands a print form over that table to Emite. The dialog
 * that stores the month is the exception: it writes to the database and prints nothing. Refused
 * input or a failed read shows a message and leaves the dialog open.
 */
#include "products/relestoque/TelasEstoque.h"

#include "core/nucleo/InteracaoTela.h"
#include "core/nucleo/Produto.h"
#include "core/nucleo/Telas.h"
#include "core/nucleo/uMensagem.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Campo.h"
#include "platform/ui/EnterAsTab.h"
#include "products/relestoque/FormulariosEstoque.h"
#include "products/relestoque/RelatoriosEstoque.h"
#include "platform/ui/Calendario.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace relestoque;

namespace {

const QString kGrupoInvalido = QStringLiteral("   Grupo / Família inválido: escolha um grupo da lista   ");
// Used where both ends of the period select rows; equal dates pass and make a period of one day.
const QString kPeriodoInvertido = QStringLiteral("   Data inicial maior que a data final   ");
const QString kDataErrada = QStringLiteral("      data informada errada...      ");

// The month's memory asks before replacing what is stored: its "Sim"
// rewrites the month, so the box opens on "Não".
class PerguntaSubstituiMes : public InteracaoTela {
public:
    // Only the answer "S" counts as yes; whatever else the box returns leaves the stored month as
    // it is.
    bool Confirma(const QString &texto) override
    {
        return MostraMensagem(kAtencao, texto, QStringLiteral("3"), QStringLiteral("ALERTA")) == QLatin1String("S");
    }
};
} // namespace

// Gives the date typed in a masked field, or nothing when the field is blank or the text is no
// date. A blank field still holds the slashes of its mask, so it is recognised by what is left
// without them.
std::optional<QDate> DataDoCampo(const QString &texto)
{
    QString t = texto;
    t.remove(QLatin1Char(' '));
    if (t.remove(QLatin1Char('/')).isEmpty())
        return std::nullopt;
    bool ok = false;
    // The parse takes the text with its slashes. The stripped copy, "311224" for "31/12/24",
    // serves only the test for a blank field.
    const QDate d = regional::toDate(texto.trimmed(), &ok);
    if (!ok || !d.isValid())
        return std::nullopt;
    return d;
}

// ---- Shared frame ----------------------------------------------------------------------

TelaRelEstoque::TelaRelEstoque(db::Connection &con, const QString &caption, const QString &titulo,
                               const QString &imprimir, const QString &retorna, QWidget *parent)
    : TelaMontada(caption, titulo, parent, Cabecalho::Titulo), m_con(con)
{
    Label1 = m_cabecalho;
    // The body is handed over while still empty and ahead of the waiting panel; the derived
    // constructors fill it later through the Adiciona methods.
    m_corpo = new QVBoxLayout;
    corpo(m_corpo);
    PanelAguarde = new QFrame(this);
    PanelAguarde->setObjectName(QStringLiteral("PanelAguarde"));
    PanelAguarde->setFrameShape(QFrame::Box);
    auto *aguarde = new QVBoxLayout(PanelAguarde);
    auto *aviso = new QLabel(QStringLiteral("A G U A R D E . . ."), PanelAguarde);
    aviso->setAlignment(Qt::AlignCenter);
    aguarde->addWidget(aviso);
    ProgressBar1 = barra(QStringLiteral("ProgressBar1"));
    aguarde->addWidget(ProgressBar1);
    // Hidden until a click handler calls Aguarde(true).
    PanelAguarde->hide();
    corpo(PanelAguarde);
    m_larguraBotao = 0;
    m_botoesComEnter = true;
    BitBtn1 = botao(QStringLiteral("BitBtn1"), imprimir);
    BitBtn2 = botao(QStringLiteral("BitBtn2"), retorna);
    // Only the return button is wired here. The print button does nothing until the derived
    // constructor connects it to its own handler.
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    setMinimumWidth(460);
}

// Index 1 starts on the preview, so paper comes out directly only when the user picks the printer.
// Screens that do not call this have no such choice and ask Emite for the preview.
void TelaRelEstoque::AdicionaOpcao(const QString &titulo)
{
    AdicionaEscolha(titulo, QStringLiteral("Impressora"), QStringLiteral("Video/Impressora"), 1, &RadioImpressora,
                    &RadioVideo);
}

// Adds a box with two exclusive options and gives both buttons back through the last two
// parameters. `marcado` counts from 0: 0 marks the first option, 1 the second.
void TelaRelEstoque::AdicionaEscolha(const QString &titulo, const QString &primeira, const QString &segunda,
                                     int marcado, QRadioButton **botao1, QRadioButton **botao2)
{
    QList<QRadioButton *> botoes;
    m_corpo->addWidget(opcoes(titulo, {primeira, segunda}, marcado, &botoes));
    *botao1 = botoes[0];
    *botao2 = botoes[1];
}

// Each entry starts with the group code padded by the mask, and the click handler reads the code
// back from those first characters. With the mask "0000" and the separator " - ", code 12 becomes
// "0012 - " plus the name, and GrupoDoTexto with 4 digits finds 12. The mask, the "all" text and
// that digit count must therefore change together. When the names cannot be read, the combo holds
// only the "all" entry.
QComboBox *TelaRelEstoque::AdicionaGrupos(const QString &rotulo, const QString &mascara, const QString &separador,
                                          const QString &todos)
{
    auto *linha = new QFormLayout;
    auto *combo = new QComboBox(this);
    combo->setObjectName(QStringLiteral("ComboBox1"));
    combo->addItem(todos);
    QHash<int, QString> nomes;
    QString erro;
    if (LeNomesGrupos(m_con, &nomes, &erro)) {
        // A hash gives its keys in no fixed order, so they are sorted as numbers for the list.
        QList<int> codigos = nomes.keys();
        std::sort(codigos.begin(), codigos.end());
        for (int c : codigos)
            combo->addItem(regional::formatFloat(mascara, c) + separador + nomes.value(c));
    }
    combo->setCurrentIndex(0);
    linha->addRow(rotulo, combo);
    m_corpo->addLayout(linha);
    return combo;
}

QLineEdit *TelaRelEstoque::AdicionaData(const QString &rotulo)
{
    auto *linha = new QFormLayout;
    auto *campo = new QLineEdit(this);
    // Two digits each for day, month and year; DataDoCampo turns the text into a date or refuses
    // it.
    campo->setInputMask(QStringLiteral("99/99/99"));
    campo->setMaximumWidth(90);
    linha->addRow(rotulo, campo);
    m_corpo->addLayout(linha);
    return campo;
}

QDateEdit *TelaRelEstoque::AdicionaCalendario(const QString &rotulo, const QDate &valor)
{
    auto *linha = new QFormLayout;
    QDateEdit *d = data(QString(), valor);
    linha->addRow(rotulo, d);
    m_corpo->addLayout(linha);
    return d;
}

// Shows or hides the waiting panel and sets the bar back to 0 either way. The print button is off
// while the panel shows, so a second click cannot start the report again. A handler that calls
// this with true must call it with false on each way out that keeps the dialog open, or the button
// stays off.
void TelaRelEstoque::Aguarde(bool mostra)
{
    PanelAguarde->setVisible(mostra);
    ProgressBar1->setValue(0);
    BitBtn1->setEnabled(!mostra);
}

void TelaRelEstoque::Progresso(int valor)
{
    // Values outside the range are pulled in: 120 shows as 100, -5 as 0.
    ProgressBar1->setValue(std::clamp(valor, 0, 100));
}

// Sends the form to the printer or to the preview. The printer is used only when the caller allows
// it, the screen has the option and it is marked. A failed print is reported and falls through to
// the preview, so the user still sees the figures.
bool TelaRelEstoque::Emite(FormularioEstoque &form, bool soVisualiza)
{
    if (!soVisualiza && RadioImpressora && RadioImpressora->isChecked()) {
        const report::Resultado r = form.QuickRep1.imprime();
        if (r)
            return true;
        // Nothing printed: what the printing system said, then the preview.
        avisa(r.erro.isEmpty() ? QStringLiteral("   Não foi possível imprimir   ") : r.erro);
    }
    // The preview runs first and the error is read after it. Closing the preview without accepting
    // it still counts as success when the report holds no error.
    return form.QuickRep1.visualiza(this) == QDialog::Accepted || form.QuickRep1.erro().isEmpty();
}

// ---- Current stock position -----------------------------------------------------------

TFormImpRap::TFormImpRap(db::Connection &con, QWidget *parent)
    : TelaRelEstoque(con, QStringLiteral(".: Estoque Atual - Impressão Rapida :."),
                     QStringLiteral("Posição atual do Estoque"), QStringLiteral("&Imprimir"), QStringLiteral("&Retorna"),
                     parent)
{
    // The four digits of this mask match the 4 that BitBtn1Click gives to GrupoDoTexto.
    ComboBox1 = AdicionaGrupos(QStringLiteral("Grupo / Família"), QStringLiteral("0000"), QStringLiteral(" - "),
                               QStringLiteral("0000 - Todos"));
    // The user may type into the combo, so its text need not be one of the entries; the click
    // handler checks it.
    ComboBox1->setEditable(true);
    // Starts on the sale price; the click passes the state of the cost option on to the read.
    AdicionaEscolha(QStringLiteral("| Usar valores |"), QStringLiteral("Valor de custo"), QStringLiteral("Valor de venda"),
                    1, &RadioCusto, &RadioVenda);
    AdicionaOpcao(QStringLiteral("| Opção |"));
    // One row per printed line: its text and its number. The fields are defined before the table
    // is opened.
    Rela.addField(QStringLiteral("texto"), QMetaType::QString);
    Rela.addField(QStringLiteral("id"), QMetaType::Int);
    Rela.Open();
    connect(BitBtn1, &QPushButton::clicked, this, &TFormImpRap::BitBtn1Click);
}

// Lists the stock of the chosen group and also sets the working stock columns of every product to
// 0. The dialog stays open afterwards, so another group can be listed at once.
void TFormImpRap::BitBtn1Click()
{
    const std::optional<int> grupo = GrupoDoTexto(ComboBox1->currentText(), 4);
    if (!grupo) {
        avisa(kGrupoInvalido);
        return;
    }
    Aguarde(true);
    QString erro;
    QVector<ProdutoPosicao> produtos;
    QHash<int, QString> grupos;
    // The figures are read before the working columns are zeroed: the
    // listing reads none of them, and the read does not then pay for the
    // old row versions the zeroing leaves behind.
    const bool ok = LePosicaoEstoque(m_con, *grupo, RadioCusto->isChecked(), &produtos, &erro)
                    && (Progresso(50), LeNomesGrupos(m_con, &grupos, &erro))
                    && (Progresso(60), ZeraColunasPosicao(m_con, &erro));
    // The chain stops at the first step that fails, with that step's text in erro. If either read
    // fails, the zeroing does not run. The comma expressions only move the bar before the next
    // step.
    if (!ok) {
        Aguarde(false);
        avisa(erro);
        return;
    }
    const QStringList linhas = TextoPosicao(produtos, grupos);
    Progresso(90);
    // The table outlives each click, so the lines of the previous listing must go first.
    Rela.EmptyTable();
    for (int i = 0; i < linhas.size(); ++i) {
        Rela.Append();
        // A longer line loses its end here: of 140 characters the first 132 are kept.
        Rela.FieldByName(QStringLiteral("texto")).setValue(linhas[i].left(kLarguraLinha));
        // Numbers the lines from 0 in printing order.
        Rela.FieldByName(QStringLiteral("id")).setValue(i);
        Rela.Post();
    }
    // The appends leave the table on its last row; the report gets it back at the first line.
    Rela.First();
    Progresso(100);
    {
        // The form lives in its own block and is gone before the panel is hidden, while the table
        // it points to stays with the dialog.
        TFormRapQui form(m_con, &Rela);
        Emite(form);
    }
    Aguarde(false);
}

// ---- Monthly balance ----------------------------------------------------------------

TFormBalMen::TFormBalMen(db::Connection &con, QWidget *parent)
    : TelaRelEstoque(con, QStringLiteral("Balancete Mensal"), QStringLiteral("Relatório Estoque Mensal"),
                     QStringLiteral("Gerar e Imprimir"), QStringLiteral("Retornar"), parent)
{
    m_corpo->addWidget(new QLabel(QStringLiteral("Esse relatório pode demorar um pouco a sua emissão"), this));
    // Today is read once, so both ends of the default period come from the same day. On 31 March
    // the period offered starts on 1 March.
    const QDate hoje = regional::Clock::today();
    DateEdit1 = AdicionaCalendario(QStringLiteral("Periodo de"), hoje.addDays(-30));
    DateEdit2 = AdicionaCalendario(QStringLiteral("a"), hoje);
    // Five digits here, matched by the 5 in BitBtn1Click.
    ComboBox1 = AdicionaGrupos(QStringLiteral("Grupo / Família"), QStringLiteral("00000"), QStringLiteral("-"),
                               QStringLiteral("00000-Todos"));
    AdicionaOpcao(QStringLiteral("Opção"));
    BitBtn1->setToolTip(kDicaImprimir);
    ui::EnterAsTab::install(this);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormBalMen::BitBtn1Click);
}

// Checks the group and the period before the panel is shown, so those early returns need no
// Aguarde(false). The dialog closes only after the report was shown or printed; a failed read
// keeps it open with the choices as they were.
void TFormBalMen::BitBtn1Click()
{
    const std::optional<int> grupo = GrupoDoTexto(ComboBox1->currentText(), 5);
    if (!grupo) {
        avisa(kGrupoInvalido);
        return;
    }
    if (DateEdit1->date() > DateEdit2->date()) {
        avisa(kPeriodoInvertido);
        return;
    }
    Aguarde(true);
    QVector<LinhaBalanco> linhas;
    QString erro;
    if (!LeBalancete(m_con, DateEdit1->date(), DateEdit2->date(), *grupo, &linhas, &erro)) {
        Aguarde(false);
        avisa(erro);
        return;
    }
    Progresso(100);
    // The table is filled from the finished list, so a read that fails does not touch it.
    EncheBalancete(Rela, linhas);
    {
        TFormBal form(m_con, &Rela);
        Emite(form);
    }
    Aguarde(false);
    accept();
}

// ---- Stock card --------------------------------------------------------------------------

TFormFicMov::TFormFicMov(db::Connection &con, QWidget *parent)
    : TelaRelEstoque(con, QStringLiteral("Ficha de Movimento Produto"), QStringLiteral("Ficha de Movimento Produto"),
                     QStringLiteral("&Imprimir"), QStringLiteral("&Sair"), parent)
{
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Codigo Produto"), this));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(14);
    linha->addWidget(Edit1);
    BitBtnLocalizar = new QPushButton(QStringLiteral("&Localizar"), this);
    linha->addWidget(BitBtnLocalizar);
    m_corpo->addLayout(linha);
    auto *nome = new QFormLayout;
    Edit2 = new QLineEdit(this);
    Edit2->setReadOnly(true);
    // The name is for display only: it comes from Edit1Exit, and the Tab key passes it by.
    Edit2->setFocusPolicy(Qt::NoFocus);
    nome->addRow(QStringLiteral("Nome"), Edit2);
    m_corpo->addLayout(nome);
    const QDate hoje = regional::Clock::today();
    DateEdit1 = AdicionaCalendario(QStringLiteral("Periodo de"), hoje.addDays(-30));
    DateEdit2 = AdicionaCalendario(QStringLiteral("a"), hoje);
    // Turns typed letters into capitals. textEdited is emitted for the user's edits and not for
    // setText, so the handler does not call itself. setText moves the cursor to the end, so its
    // place is put back for someone typing in the middle of the code.
    connect(Edit1, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (t != t.toUpper()) {
            const int pos = Edit1->cursorPosition();
            Edit1->setText(t.toUpper());
            Edit1->setCursorPosition(pos);
        }
    });
    ui::Campo::de(Edit1)
        .aoDeixar([this] {
            // Leaving for the picker or the exit button asks nothing.
            QWidget *para = QApplication::focusWidget();
            // The check is queued to run after the focus change is complete, because it may open a
            // message and send the focus back to the code.
            if (para != BitBtnLocalizar && para != BitBtn2)
                QMetaObject::invokeMethod(this, [this] { Edit1Exit(); }, Qt::QueuedConnection);
        })
        .enterPara(DateEdit1);
    // The screen opens on the code, the fields before the buttons.
    setTabOrder(Edit1, BitBtnLocalizar);
    setTabOrder(BitBtnLocalizar, DateEdit1);
    setTabOrder(DateEdit1, DateEdit2);
    setTabOrder(DateEdit2, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);
    Edit1->setFocus();
    connect(BitBtnLocalizar, &QPushButton::clicked, this, &TFormFicMov::LocalizarClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormFicMov::BitBtn1Click);
}

// Normalises the code, looks the product up and shows its name; true only when the product was
// found. It runs when the field is left and again from both buttons, which go on only with true.
bool TFormFicMov::Edit1Exit()
{
    // The normalised code is written back, so the later reads of this field use the same form that
    // is looked up here.
    Edit1->setText(NormalizaCodigo(Edit1->text()));
    BitBtn1->setToolTip(kDicaImprimir);
    // An empty code clears the name without a message, so a user can pass through the blank field.
    if (Edit1->text().isEmpty()) {
        Edit2->clear();
        return false;
    }
    const std::optional<QString> nome = NomeProduto(m_con, Edit1->text());
    if (!nome) {
        // The old name is cleared before the message, so it does not stand beside a code it does
        // not belong to.
        Edit2->clear();
        avisa(QStringLiteral("        Produto Nao Localizado          "));
        Edit1->setFocus();
        return false;
    }
    Edit2->setText(*nome);
    return true;
}

// Takes the code from the field or from the picker, then moves on to the start date once the
// product is found.
void TFormFicMov::LocalizarClick()
{
    // A code typed is looked up; the picker is for an empty field.
    if (!Edit1->text().trimmed().isEmpty()) {
        if (Edit1Exit())
            DateEdit1->setFocus();
        return;
    }
    // An empty answer means nothing was picked, and the field is left as it was.
    const QString escolhido = EscolheCodigo(QStringLiteral("TFormLcPro"));
    if (escolhido.isEmpty())
        return;
    // A picked code goes through the same check as a typed one, which also fills in the name.
    Edit1->setText(escolhido);
    if (Edit1Exit())
        DateEdit1->setFocus();
}

void TFormFicMov::BitBtn1Click()
{
    // The card of a product that exists only: a code naming none previews nothing.
    if (!Edit1Exit())
        return;
    if (DateEdit1->date() > DateEdit2->date()) {
        avisa(kPeriodoInvertido);
        return;
    }
    QVector<MovimentoFicha> movimentos;
    // This is the stock up to today, not a date; LeFicha fills it beside the movements of the
    // period.
    double hoje = 0;
    QString erro;
    if (!LeFicha(m_con, Edit1->text(), DateEdit1->date(), DateEdit2->date(), regional::Clock::today(), &movimentos,
                 &hoje, &erro)) {
        avisa(erro);
        return;
    }
    EncheFicha(TabFicha, Edit1->text(), movimentos);
    // The name was refreshed by the Edit1Exit call at the top, so it belongs to the code in the
    // table.
    TFormFicQui form(m_con, &TabFicha, Edit2->text(), hoje);
    // The card goes to the preview without asking, and the dialog stays open for the next code.
    Emite(form, true);
}

// ---- Inventory at a date -------------------------------------------------------------

TFormInve::TFormInve(db::Connection &con, QWidget *parent)
    : TelaRelEstoque(con, QStringLiteral("Relatorio - Inventario"), QStringLiteral("Relatório do Inventário"),
                     QStringLiteral("&Imprimir"), QStringLiteral("&Retorna"), parent)
{
    MaskEdit1 = AdicionaData(QStringLiteral("Data do Inventario"));
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    ComboBox1 = AdicionaGrupos(QStringLiteral("Centro de Custo"), QStringLiteral("0000"), QStringLiteral(" - "),
                               QStringLiteral("0000  -  Todos"));
    // Starts on name order; the second option makes the read sort by code.
    AdicionaEscolha(QStringLiteral("| Ordenação dos dados |"), QStringLiteral("Nome Produto"),
                    QStringLiteral("Codigo Produto"), 0, &RadioNome, &RadioCodigo);
    // Qt emits returnPressed from a masked field only when the mask is filled, so Enter moves to
    // the button only from a complete date.
    connect(MaskEdit1, &QLineEdit::returnPressed, BitBtn1, [this] { BitBtn1->setFocus(); });
    connect(BitBtn1, &QPushButton::clicked, this, &TFormInve::BitBtn1Click);
}

// Lists the stock as it stood on one day. The date is checked first, then the group; each has its
// own message, and the database is read only when both are good.
void TFormInve::BitBtn1Click()
{
    const std::optional<QDate> data = DataDoCampo(MaskEdit1->text());
    if (!data) {
        avisa(QStringLiteral("   Informar a data      "));
        return;
    }
    const std::optional<int> grupo = GrupoDoTexto(ComboBox1->currentText(), 4);
    if (!grupo) {
        avisa(kGrupoInvalido);
        return;
    }
    Aguarde(true);
    QVector<ItemInventario> itens;
    QString erro;
    if (!LeInventario(m_con, *data, *grupo, RadioCodigo->isChecked(), &itens, &erro)) {
        Aguarde(false);
        avisa(erro);
        return;
    }
    Progresso(100);
    EncheInventario(QP, itens);
    {
        // The date goes to the form as the user typed it, while the read used the parsed one.
        TFormInvQui form(m_con, &QP, MaskEdit1->text());
        Emite(form, true);
    }
    Aguarde(false);
    accept();
}

// ---- Minimum stock ----------------------------------------------------------------------

TFormEstMin::TFormEstMin(db::Connection &con, QWidget *parent)
    : TelaRelEstoque(con, QStringLiteral("Listagem de Estoque Minimo"), QStringLiteral("Estoque Minimo"),
                     QStringLiteral("&Imprimir"), QStringLiteral("&Retorna"), parent)
{
    ComboBox1 = AdicionaGrupos(QStringLiteral("Centro de Custo"), QStringLiteral("0000"), QStringLiteral(" - "),
                               QStringLiteral("0000 - Todos"));
    // Starts on all products; the second option limits the read to stock below the minimum, so a
    // stock equal to it is not listed.
    AdicionaEscolha(QStringLiteral("| Filtro de Impressão |"), QStringLiteral("Imp todos"),
                    QStringLiteral("Est Inferior ao Minimo"), 0, &RadioTodos, &RadioInferior);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormEstMin::BitBtn1Click);
}

void TFormEstMin::BitBtn1Click()
{
    const std::optional<int> grupo = GrupoDoTexto(ComboBox1->currentText(), 4);
    if (!grupo) {
        avisa(kGrupoInvalido);
        return;
    }
    Aguarde(true);
    QVector<ItemMinimo> itens;
    QString erro;
    if (!LeEstoqueMinimo(m_con, *grupo, RadioInferior->isChecked(), &itens, &erro)) {
        Aguarde(false);
        avisa(erro);
        return;
    }
    Progresso(100);
    // The items come already filtered and sorted by the read; this only copies them for the form.
    EncheMinimo(rela, itens);
    {
        TFormMinQui form(m_con, &rela);
        Emite(form, true);
    }
    Aguarde(false);
    accept();
}

// ---- Monthly stock memory --------------------------------------------------------------

TFormMenGera::TFormMenGera(db::Connection &con, QWidget *parent)
    : TelaRelEstoque(con, QStringLiteral("Memoria do Estoque - Armazena Balanço"),
                     QStringLiteral("Memoria do Estoque - Armazena Balanço"), QStringLiteral("Gerar"),
                     QStringLiteral("Retorno"), parent)
{
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Periodo do mes a Armazenar"), this));
    MaskEdit1 = new QLineEdit(this);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    MaskEdit1->setInputMask(QStringLiteral("99/99/99"));
    MaskEdit2 = new QLineEdit(this);
    MaskEdit2->setObjectName(QStringLiteral("MaskEdit2"));
    MaskEdit2->setInputMask(QStringLiteral("99/99/99"));
    linha->addWidget(MaskEdit1);
    linha->addWidget(new QLabel(QStringLiteral("a "), this));
    linha->addWidget(MaskEdit2);
    m_corpo->addLayout(linha);
    m_corpo->addWidget(new QLabel(QStringLiteral("Progresso"), this));
    connect(BitBtn1, &QPushButton::clicked, this, &TFormMenGera::BitBtn1Click);
}

// Stores the figures of a period as the memory of a month and prints nothing. The month is that of
// the end date: 20/02/24 to 10/03/24 is stored under March 2024.
void TFormMenGera::BitBtn1Click()
{
    const std::optional<QDate> inicio = DataDoCampo(MaskEdit1->text());
    const std::optional<QDate> fim = DataDoCampo(MaskEdit2->text());
    // Both dates must be present before either is dereferenced below.
    if (!inicio || !fim) {
        avisa(kDataErrada);
        return;
    }
    if (*inicio > *fim) {
        avisa(kPeriodoInvertido);
        return;
    }
    // GravaMemoria asks through this object when the month is already stored, so it must live
    // until that call returns.
    PerguntaSubstituiMes pergunta;
    Aguarde(true);
    QString erro;
    const ResultadoMemoria r = GravaMemoria(m_con, *inicio, *fim, pergunta, &erro);
    // Hidden before the result is looked at, so each outcome finds the button on again.
    Aguarde(false);
    if (r == ResultadoMemoria::Falhou) {
        avisa(erro);
        return;
    }
    // When the user declines to replace the month, the dialog stays open without a message, and
    // the period can be changed.
    if (r == ResultadoMemoria::Gravado)
        accept();
}

TFormMenImp::TFormMenImp(db::Connection &con, QWidget *parent)
    : TelaRelEstoque(con, QStringLiteral("Memoria do Estoque - balanço Mensal"),
                     QStringLiteral("Memoria do Estoque - balanço Mensal"), QStringLiteral("&Imprimir"),
                     QStringLiteral("&Retorna"), parent)
{
    m_corpo->addWidget(new QLabel(QStringLiteral("Esse relatório pode demorar um pouco a sua emissão"), this));
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Periodo"), this));
    MaskEdit1 = new QLineEdit(this);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    MaskEdit1->setInputMask(QStringLiteral("99/99/99"));
    MaskEdit2 = new QLineEdit(this);
    MaskEdit2->setObjectName(QStringLiteral("MaskEdit2"));
    MaskEdit2->setInputMask(QStringLiteral("99/99/99"));
    const QString dica = QStringLiteral("Informar o periodo em que o sistema deva\nGerar o balancete, pode ser de qualquer\n"
                                        "periodo");
    MaskEdit1->setToolTip(dica);
    MaskEdit2->setToolTip(dica);
    linha->addWidget(MaskEdit1);
    linha->addWidget(new QLabel(QStringLiteral("a"), this));
    linha->addWidget(MaskEdit2);
    m_corpo->addLayout(linha);
    // Six digits here, matched by the 6 in BitBtn1Click.
    ComboBox1 = AdicionaGrupos(QStringLiteral("Grupo / Família"), QStringLiteral("000000"), QStringLiteral("-"),
                               QStringLiteral("000000-Todos"));
    AdicionaOpcao(QStringLiteral("Opção"));
    BitBtn1->setToolTip(kDicaImprimir);
    // Enter leads from the first date to the second and then to the button, each time only from a
    // completed date.
    connect(MaskEdit1, &QLineEdit::returnPressed, MaskEdit2, [this] { MaskEdit2->setFocus(); });
    connect(MaskEdit2, &QLineEdit::returnPressed, BitBtn1, [this] { BitBtn1->setFocus(); });
    connect(BitBtn1, &QPushButton::clicked, this, &TFormMenImp::BitBtn1Click);
}

// Prints a month stored earlier by the generating screen. A month that was not stored is told
// apart from a failed read, because the user can act on the first by generating it.
void TFormMenImp::BitBtn1Click()
{
    const std::optional<QDate> inicio = DataDoCampo(MaskEdit1->text());
    const std::optional<QDate> fim = DataDoCampo(MaskEdit2->text());
    if (!inicio || !fim) {
        avisa(kDataErrada);
        return;
    }
    const std::optional<int> grupo = GrupoDoTexto(ComboBox1->currentText(), 6);
    if (!grupo) {
        avisa(kGrupoInvalido);
        return;
    }
    Aguarde(true);
    QVector<LinhaMemoria> linhas;
    QString erro;
    // Only the end date chooses the month: 20/02/24 to 10/03/24 reads March 2024. The start date
    // has to be valid too, but serves only the heading.
    const ResultadoLeitura r = LeMemoria(m_con, MesMemoria(*fim), *grupo, &linhas, &erro);
    Aguarde(false);
    if (r == ResultadoLeitura::MesAusente) {
        avisa(QStringLiteral("    Arquivo não foi gerado para esse periodo.    "));
        return;
    }
    if (r == ResultadoLeitura::Falhou) {
        avisa(erro);
        return;
    }
    EncheMemoria(Produtos, linhas);
    {
        // The heading repeats the two dates as typed.
        TFormMenIBal form(m_con, &Produtos, QStringLiteral("Periodo de ") + MaskEdit1->text() + QStringLiteral(" a ")
                                         + MaskEdit2->text());
        Emite(form);
    }
    accept();
}

// ---- Expiry dates -------------------------------------------------------------------------

TFormDatValid::TFormDatValid(db::Connection &con, QWidget *parent)
    : TelaRelEstoque(con, QStringLiteral("Relatório de Produto por data de validade"),
                     QStringLiteral("Produto por Validade"), QStringLiteral("&Imprimir"), QStringLiteral("&Retornar"),
                     parent)
{
    // One date is enough: the read takes the products expiring up to and including this day.
    DateEdit1 = AdicionaCalendario(QStringLiteral("Data de verificação"), regional::Clock::today());
    AdicionaOpcao(QStringLiteral("Opção"));
    ui::EnterAsTab::install(this);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormDatValid::BitBtn1Click);
}

// Lists the products that expire up to the chosen day with their stock. No waiting panel is shown
// here, so the early returns have nothing to undo.
void TFormDatValid::BitBtn1Click()
{
    QVector<ItemValidade> itens;
    QString erro;
    if (!LeValidades(m_con, DateEdit1->date(), &itens, &erro)) {
        // The database's text goes to the log, and the user gets a fixed message. The "%s" keeps a
        // percent sign in that text from being read as a format.
        qWarning("%s", qPrintable(erro));
        avisa(QStringLiteral("|     Erro no relatório, verifique as datas     |"));
        return;
    }
    EncheValidades(Query1, itens);
    {
        TFormDatValidQ form(m_con, &Query1, regional::formatDate(DateEdit1->date()));
        // The form can already hold an error once it is built; in that case nothing is shown or
        // printed, and the dialog stays open.
        if (!form.QuickRep1.erro().isEmpty()) {
            avisa(QStringLiteral("|     Erro no relatório, verifique as datas     |"));
            return;
        }
        Emite(form);
    }
    accept();
}
