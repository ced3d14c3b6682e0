/*
 * Runs the customer dialog around one loaded record, m_lido, and the text each field was given
 * when it was shown. Each change of customer goes through mostra, which drops the pending flags,
 * fills the fields and lines up grid, photo, balance and buttons. Typing raises m_editando;
 * gravaPendente then writes the fields that differ from their shown text and reads the row back.
 * Handlers that replace, save or delete the record first call concluiCodigo, so a typed code is
 * resolved before they act. The remaining flags keep the program's own changes from being taken
 * for the user's.
 */
#include "customers/cadastro/UnitCliente.h"

#include "core/nucleo/Grades.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/Telas.h"
#include "core/nucleo/UnitAcessos.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "core/nucleo/uMensagem.h"
#include "customers/cadastro/AbrePontos.h"
#include "customers/cadastro/FotoCliente.h"
#include "customers/cadastro/GradeClientes.h"
#include "customers/cadastro/SaldoCliente.h"
#include "platform/files/Paths.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Arquivos.h"
#include "platform/ui/Campo.h"
#include "platform/ui/Campos.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/Icones.h"
#include "ui_UnitCliente.h"

#include <QFile>
#include <QFocusEvent>
#include <QShowEvent>

namespace {

const QString kCodigo = QStringLiteral("CODIGO");
const QString kMemo = QStringLiteral("MEMO");
const QColor kAzul(43, 87, 154);

// The field keeps what is typed in small letters (the site and the e-mail).
void Minusculas(QLineEdit *e)
{
    QObject::connect(e, &QLineEdit::textChanged, e, [e](const QString &t) {
        const QString baixo = t.toLower();
        // setText emits textChanged again; the second pass finds the text already in small letters
        // and stops there. The cursor is put back because setText moves it to the end, which would
        // disturb typing in the middle of the text.
        if (baixo != t) {
            const int pos = e->cursorPosition();
            e->setText(baixo);
            e->setCursorPosition(pos);
        }
    });
}

} // namespace

TFormCliente::TFormCliente(const Sessao &sessao, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormCliente), m_sessao(sessao), m_con(sessao.Principal())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    VesteCaixa(ui->Moldura, ui->Panel1, ui->Label1);

    // The fields in the order Enter walks them: code, name ... birth date,
    // the navigator, blocked, person type, notes.
    const QList<QPair<QLineEdit *, const char *>> campos{
        {ui->DBEdit4, "NOME"},      {ui->DBEdit5, "FANTASIA"}, {ui->DBEdit6, "ENDERECO"}, {ui->DBEdit7, "BAIRRO"},
        {ui->DBEdit8, "CIDADE"},    {ui->DBEdit9, "ESTADO"},   {ui->DBEdit10, "CEP"},     {ui->DBEdit11, "FONE"},
        {ui->DBEdit12, "INTERNET"}, {ui->DBEdit13, "FAX"},     {ui->DBEdit14, "EMAIL"},   {ui->DBEdit15, "LIMITE"},
        {ui->DBEdit16, "CONTATO"},  {ui->DBEdit17, "CNPJ"},    {ui->DBEdit18, "ESTADUAL"}, {ui->DBEdit19, "NASC"},
        {ui->DBEdit2, "BLOQUEADO"}, {ui->DBEdit3, "TIPOFISJUR"},
    };
    for (const auto &[campo, coluna] : campos) {
        const QString nome = QLatin1String(coluna);
        // The position in this list matters later: the tab order takes its first sixteen entries
        // by index.
        m_ligacoes << Ligacao{campo, nome, QString()};
        const CampoCliente *c = CampoFicha(nome);
        if (c && c->tamanho > 0)
            campo->setMaxLength(c->tamanho);
        if (nome == QLatin1String("INTERNET") || nome == QLatin1String("EMAIL") || nome == QLatin1String("LIMITE"))
            Minusculas(campo);
        else
            ui::Maiusculas(campo);
        if (c && c->tipo == TipoCampoCliente::Numero)
            ui::Campo::de(campo).valor(quantia::Tipo::Dinheiro, c->rotulo);
        // textEdited comes from the user's typing and not from setText, so filling the fields in
        // mostraCampos leaves the record unedited. The notes editor has no such signal, which is
        // why its handler below looks at m_mostrando.
        connect(campo, &QLineEdit::textEdited, this, [this] { m_editando = true; });
    }
    connect(ui->DBEdit1, &QLineEdit::textEdited, this, [this] { m_codigoDigitado = true; });
    connect(ui->DBMemo1, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_mostrando)
            m_editando = true;
    });
    // While the window closes the focus can leave this field as well; done has already settled
    // what happens to the edit, so the code must not be looked up or asked about then.
    ui::Campo::de(ui->DBEdit1).aoSair([this] {
        if (!m_fechando)
            DBEdit1Exit();
    });

    QWidget *anterior = ui->DBEdit1;
    // Each call links the new widget after the previous one, so the order of the calls below is
    // the tab order itself.
    auto segue = [&](QWidget *w) {
        setTabOrder(anterior, w);
        anterior = w;
    };
    // Entries 0 to 15 run from NOME to NASC. The last two, BLOQUEADO and TIPOFISJUR, come after
    // the navigator, so a field added to or moved within the list above changes this bound.
    for (int i = 0; i < 16; ++i)
        segue(m_ligacoes.at(i).campo);
    for (QWidget *w : {static_cast<QWidget *>(ui->nbFirst), static_cast<QWidget *>(ui->nbPrior),
                       static_cast<QWidget *>(ui->nbNext), static_cast<QWidget *>(ui->nbLast)})
        segue(w);
    segue(ui->DBEdit2);
    segue(ui->DBEdit3);
    segue(ui->DBMemo1);
    for (QWidget *w : {static_cast<QWidget *>(ui->BitBtn6), static_cast<QWidget *>(ui->BitBtn5),
                       static_cast<QWidget *>(ui->SpeedButton1), static_cast<QWidget *>(ui->BitBtn1),
                       static_cast<QWidget *>(ui->BitBtn2), static_cast<QWidget *>(ui->BitBtn3),
                       static_cast<QWidget *>(ui->BitBtn4), static_cast<QWidget *>(ui->DBGrid1)})
        segue(w);
    ui::EnterAsTab::install(this);
    // Enter belongs to the fields (and presses a button only where it has the
    // focus): no button is the form's default, which a dialog would otherwise
    // make of the first one after the code, the navigator's "first".
    ui::SemBotaoPadrao(this);

    const QColor cinza(90, 90, 90);
    ui->nbFirst->setIcon(ui::IconeOuIniciais(QStringLiteral("go-first"), QStringLiteral("|<"), cinza));
    ui->nbPrior->setIcon(ui::IconeOuIniciais(QStringLiteral("go-previous"), QStringLiteral("<"), cinza));
    ui->nbNext->setIcon(ui::IconeOuIniciais(QStringLiteral("go-next"), QStringLiteral(">"), cinza));
    ui->nbLast->setIcon(ui::IconeOuIniciais(QStringLiteral("go-last"), QStringLiteral(">|"), cinza));
    ui->SpeedButton1->setIcon(ui::IconeOuIniciais(QStringLiteral("favorite"), QStringLiteral("P"), kAzul));
    ui->SpeedButton1->setIconSize(QSize(22, 22));
    QFont negrito = ui->Label23->font();
    negrito.setBold(true);
    ui->Label23->setFont(negrito);
    ui->Label25->setFont(negrito);

    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormCliente::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TFormCliente::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TFormCliente::BitBtn3Click);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &TFormCliente::BitBtn4Click);
    connect(ui->BitBtn5, &QPushButton::clicked, this, &TFormCliente::BitBtn5Click);
    connect(ui->BitBtn6, &QPushButton::clicked, this, &TFormCliente::BitBtn6Click);
    connect(ui->SpeedButton1, &QPushButton::clicked, this, &TFormCliente::SpeedButton1Click);
    connect(ui->nbFirst, &QPushButton::clicked, this, [this] { DBNavigator1Click(Navega::Primeiro); });
    connect(ui->nbPrior, &QPushButton::clicked, this, [this] { DBNavigator1Click(Navega::Anterior); });
    connect(ui->nbNext, &QPushButton::clicked, this, [this] { DBNavigator1Click(Navega::Proximo); });
    connect(ui->nbLast, &QPushButton::clicked, this, [this] { DBNavigator1Click(Navega::Ultimo); });

    m_grade = new GradeClientes(m_con, this);
    ui->DBGrid1->setModel(m_grade);
    ui->DBGrid1->verticalHeader()->setDefaultSectionSize(ui->DBGrid1->fontMetrics().height() + 6);
    ui->DBGrid1->verticalHeader()->hide();
    // The view gets its selection model from setModel, so this connection has to come after it.
    // Selections made by selecionaNaGrade raise the same signal and are filtered out by
    // m_sincronizando.
    connect(ui->DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!m_sincronizando)
            DBGrid1Click();
    });
    // Clicking the row that is already current changes no row and so never reaches DBGrid1Click;
    // these two connections refresh the photo and balance in that case.
    connect(ui->DBGrid1, &QTableView::clicked, this, &TFormCliente::atualizaFotoESaldo);
    connect(ui->DBGrid1, &QTableView::doubleClicked, this, &TFormCliente::atualizaFotoESaldo);
    ui->DBGrid1->installEventFilter(this);

    // Comes last because it shows a customer at once, which needs the field list, the grid's model
    // and its selection model in place.
    FormCreate();
}

TFormCliente::~TFormCliente()
{
    delete ui;
}

CadastroCliente TFormCliente::cadastro() const
{
    return CadastroCliente(m_con);
}

void TFormCliente::falha(const QString &texto)
{
    MostraMensagem(QStringLiteral("ATENÇÃO"), texto, QStringLiteral("1"), QStringLiteral("1"));
}

void TFormCliente::FormCreate()
{
    QString erro;
    // A failed count leaves the grid with a total of zero, so after the message the screen opens
    // on an empty record.
    if (!m_grade->Recarrega(&erro))
        falha(erro);
    // The first by code, until a caller names another (Posiciona).
    if (m_grade->Total() > 0)
        vaiParaPosicao(0);
    else
        mostra(FichaCliente());
}

void TFormCliente::Posiciona(const QString &codigo)
{
    bool numero = false;
    const int pedido = regional::toInt(codigo.trimmed(), &numero);
    qint64 id = 0;
    // Text that is not a number, a failed lookup and a code without a row all end here silently,
    // with the current customer still shown.
    if (numero && cadastro().IdDoCodigo(pedido, &id, nullptr) && id != 0)
        vaiPara(id);
}

void TFormCliente::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Those must not move the focus back to the code field in the middle of an edit.
    if (!event->spontaneous())
        FormShow();
}

void TFormCliente::FormShow()
{
    AjustaGrid(ui->DBGrid1, {8, 40, 40});
    selecionaNaGrade();
    habilitaBotoes();
    ui->DBEdit1->setFocus();
}

// --- Showing a customer ---------------------------------------------------------

void TFormCliente::mostra(const FichaCliente &ficha, int posicao)
{
    m_lido = ficha;
    m_codigo = ficha.valor(kCodigo);
    m_editando = false;
    m_codigoDigitado = false;
    mostraCampos();
    mostraPontos();
    // An empty record has no place in the grid. A position the caller already knows saves the
    // search; otherwise Posicao looks the row up by ID and code and gives -1 when none matches. It
    // must be settled before selecionaNaGrade, which reads it.
    m_posicao = !ficha.existe() ? -1 : posicao >= 0 ? posicao : m_grade->Posicao(ficha.id, m_codigo);
    selecionaNaGrade();
    atualizaFotoESaldo();
    habilitaBotoes();
}

void TFormCliente::mostraCampos()
{
    // Keeps the notes editor's change signal from marking the record as edited while the stored
    // text is being put in.
    m_mostrando = true;
    ui->DBEdit1->setText(TextoDoCampo(*CampoFicha(kCodigo), m_codigo));
    for (Ligacao &l : m_ligacoes) {
        l.mostrado = TextoDoCampo(*CampoFicha(l.coluna), m_lido.valor(l.coluna));
        l.campo->setText(l.mostrado);
        // Texts longer than their field then show their beginning, not their end.
        l.campo->setCursorPosition(0);
    }
    m_memoMostrado = m_lido.valor(kMemo).toString();
    ui->DBMemo1->setPlainText(m_memoMostrado);
    // What was set is what the editor now holds (its own line ends).
    m_memoMostrado = ui->DBMemo1->toPlainText();
    m_mostrando = false;
}

void TFormCliente::mostraPontos()
{
    const QVariant p = m_lido.pontos;
    // No customer leaves the label blank, while a customer whose points are null shows "0".
    ui->Label23->setText(!m_lido.existe() ? QString() : p.isNull() ? QStringLiteral("0") : regional::floatToStr(p.toDouble()));
}

void TFormCliente::mostraFoto()
{
    const QImage foto = m_lido.existe() ? LeFotoCliente(m_lido.textoCodigo()) : QImage();
    if (foto.isNull()) {
        ui->Image1->clear();
        return;
    }
    const QSize caixa = ui->Image1->contentsRect().size();
    QPixmap p = QPixmap::fromImage(foto);
    // Photos are only ever reduced: 600 by 300 in a box of 200 by 200 becomes 200 by 100, and one
    // that already fits keeps its size.
    if (p.width() > caixa.width() || p.height() > caixa.height())
        p = p.scaled(caixa, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    ui->Image1->setPixmap(p);
}

void TFormCliente::atualizaFotoESaldo()
{
    mostraFoto();
    int codigo = 0;
    double saldo = 0;
    // A read that fails leaves the figure blank; nothing depends on it.
    if (!m_lido.codigo(&codigo))
        ui->Label25->setText(FormataValor(QStringLiteral("##,##0.00"), 12, 0).trimmed());
    else if (SaldoDevedor(m_con, codigo, &saldo, nullptr))
        ui->Label25->setText(FormataValor(QStringLiteral("##,##0.00"), 12, saldo).trimmed());
    else
        ui->Label25->clear();
}

void TFormCliente::selecionaNaGrade()
{
    // Without this flag, setCurrentIndex would come back through DBGrid1Click, which saves and
    // loads customers, while a customer is still being shown.
    m_sincronizando = true;
    if (m_posicao >= 0 && m_posicao < m_grade->rowCount()) {
        const QModelIndex i = m_grade->index(m_posicao, 0);
        ui->DBGrid1->setCurrentIndex(i);
        ui->DBGrid1->scrollTo(i);
    } else {
        // A customer not in the list, such as one not saved yet, has position -1. The grid then
        // marks no row, rather than keep the mark on the previous one.
        ui->DBGrid1->selectionModel()->clearCurrentIndex();
        ui->DBGrid1->clearSelection();
    }
    m_sincronizando = false;
}

void TFormCliente::habilitaBotoes()
{
    const bool tem = m_lido.existe();
    // A photo and points belong to a stored customer.
    const bool gravado = tem && !m_lido.nova;
    const bool lista = m_grade->Total() > 0;
    ui->BitBtn2->setEnabled(TelaExiste(QStringLiteral("TFormBusca")));
    ui->BitBtn5->setEnabled(gravado && !m_lido.textoCodigo().isEmpty());
    ui->SpeedButton1->setEnabled(gravado && AbrePontosRegistrado());
    for (QPushButton *b : {ui->nbFirst, ui->nbPrior, ui->nbNext, ui->nbLast})
        b->setEnabled(lista);
    // With no customer there is no row to type into: customers are made by
    // "Novo Cliente" or by a code typed.
    for (const Ligacao &l : m_ligacoes)
        l.campo->setReadOnly(!tem);
    // The code field is not among m_ligacoes and so stays writable, which is what lets a code be
    // typed when no customer is shown.
    ui->DBMemo1->setReadOnly(!tem);
}

bool TFormCliente::vaiPara(qint64 id, int posicao)
{
    FichaCliente f;
    QString erro;
    if (!cadastro().Le(id, &f, &erro)) {
        falha(erro);
        return false;
    }
    if (!f.existe()) {
        // Gone meanwhile (another terminal): the list is read again.
        m_grade->Recarrega();
        // The customer on screen keeps its position as the reference, limited to the new size: at
        // position 9 with 9 rows left, position 8 is shown. A reload that fails gives a total of
        // zero and so an empty record.
        if (m_grade->Total() == 0)
            mostra(FichaCliente());
        else
            vaiParaPosicao(qBound(0, m_posicao, m_grade->Total() - 1));
        return false;
    }
    mostra(f, posicao);
    return true;
}

void TFormCliente::vaiParaPosicao(int posicao)
{
    const LinhaListaCliente l = m_grade->Linha(posicao);
    // Covers a position outside the list as well as a page that could not be read.
    if (l.id == 0) {
        mostra(FichaCliente());
        return;
    }
    FichaCliente f;
    QString erro;
    if (!cadastro().Le(l.id, &f, &erro)) {
        falha(erro);
        return;
    }
    // A row deleted after its page was cached comes back as an empty record, and is shown without
    // a place in the grid.
    mostra(f, f.existe() ? posicao : -1);
}

// --- Pending changes -------------------------------------------------------------

bool TFormCliente::leCampos(FichaCliente *ficha, QString *erro, QWidget **campo) const
{
    *ficha = m_lido;
    // The code is taken from m_codigo, not from the field's text, because DBEdit1Exit has already
    // checked and converted it.
    ficha->valores.insert(kCodigo, m_codigo);
    for (const Ligacao &l : m_ligacoes) {
        // A field left as it was shown keeps the stored value (a date of 1960
        // shown as "01/01/60" must not come back as 2060).
        if (l.campo->text() == l.mostrado)
            continue;
        QVariant v;
        if (!ValorDoTexto(*CampoFicha(l.coluna), l.campo->text(), &v, erro)) {
            *campo = l.campo;
            return false;
        }
        ficha->valores.insert(l.coluna, v);
    }
    const QString memo = ui->DBMemo1->toPlainText();
    // Compared with the editor's own version of the stored text, so a difference in line ends
    // alone does not count as an edit. Notes that were emptied are stored as null, not as an empty
    // text.
    if (memo != m_memoMostrado)
        ficha->valores.insert(kMemo, memo.isEmpty() ? QVariant() : QVariant(memo));
    return true;
}

bool TFormCliente::gravaPendente()
{
    // Having nothing to save counts as success, so callers that stop on false can go on to the
    // next customer.
    if (!m_editando || !m_lido.existe())
        return true;
    FichaCliente nova;
    QString erro;
    QWidget *campo = nullptr;
    if (!leCampos(&nova, &erro, &campo)) {
        falha(erro);
        if (campo)
            campo->setFocus();
        return false;
    }
    // The record as read goes along with the new one. m_lido has to stay untouched until vaiPara
    // below, since the code and list comparisons still need the old values.
    if (!cadastro().Grava(m_lido, nova, &erro)) {
        falha(erro);
        return false;
    }
    const QString codigoAntes = m_lido.textoCodigo();
    const QString codigoDepois = nova.textoCodigo();
    // Photos are found by the customer's code, so a new code has to take the file along. This runs
    // after the write, and a failure is only reported: the saved record stands.
    if (!m_lido.nova && codigoAntes != codigoDepois && !RenomeiaFotoCliente(codigoAntes, codigoDepois, &erro))
        falha(erro);
    // Only a new row or a change in one of the three columns the grid shows calls for a new count
    // and fresh pages. An edited address, for example, leaves the cached pages in use.
    const bool listaMudou = m_lido.nova || codigoAntes != codigoDepois
                            || nova.valor(QStringLiteral("NOME")) != m_lido.valor(QStringLiteral("NOME"))
                            || nova.valor(QStringLiteral("FANTASIA")) != m_lido.valor(QStringLiteral("FANTASIA"));
    if (listaMudou)
        m_grade->Recarrega();
    // Reads the row back, which also clears the pending flags through mostra. After a reload the
    // old position may be wrong, as when code 5 becomes 90, so -1 has it searched again. The
    // result reports the write, whatever this read gives.
    vaiPara(nova.id, listaMudou ? -1 : m_posicao);
    return true;
}

void TFormCliente::descarta()
{
    // Also takes back a new code accepted by DBEdit1Exit but not saved yet.
    m_codigo = m_lido.valor(kCodigo);
    m_editando = false;
    m_codigoDigitado = false;
    mostraCampos();
}

void TFormCliente::concluiCodigo()
{
    // The flag is cleared by DBEdit1Exit itself, so a code already handled when the focus left the
    // field is not handled twice.
    if (m_codigoDigitado)
        DBEdit1Exit();
}

// --- The code field ----------------------------------------------------------------

void TFormCliente::DBEdit1Exit()
{
    // The messages and focus changes below can make the field be left again before this call has
    // ended; the nested call returns here. Each way out must therefore lower m_noCodigo, or later
    // codes would be ignored.
    if (m_noCodigo)
        return;
    m_noCodigo = true;
    const bool digitado = m_codigoDigitado;
    m_codigoDigitado = false;
    const QString texto = ui->DBEdit1->text().trimmed();
    // Passing through the field without typing a code leaves what was typed
    // elsewhere alone.
    if (!digitado || texto.isEmpty()) {
        atualizaFotoESaldo();
        m_noCodigo = false;
        return;
    }
    QString seis, erro;
    int codigo = 0;
    if (!CodigoDigitado(texto, &seis, &codigo, &erro)) {
        falha(erro);
        // A refused code gives way to the last accepted one, so the field never keeps a text that
        // m_codigo does not match.
        ui->DBEdit1->setText(TextoDoCampo(*CampoFicha(kCodigo), m_codigo));
        m_noCodigo = false;
        return;
    }
    if (m_lido.existe()) {
        int proprio = 0;
        const bool seu = m_lido.codigo(&proprio) && proprio == codigo;
        // Runs before the lookup, so the other fields go back to their stored values whether the
        // code typed is this customer's, another's or free.
        descarta();
        if (!seu) {
            qint64 id = 0;
            if (!cadastro().IdDoCodigo(codigo, &id, &erro)) {
                falha(erro);
                m_noCodigo = false;
                return;
            }
            // An existing code shows that customer; a free one stays on this
            // customer, to be renumbered when saved.
            if (id != 0)
                vaiPara(id);
        }
        // For a free code this is the pending renumbering: leCampos copies m_codigo into the
        // record that gravaPendente writes. Customer 12 with 45 typed, and no row holding 45, is
        // saved under 45 and its photo renamed to match.
        m_codigo = codigo;
        m_editando = true;
        ui->DBEdit1->setText(seis);
    } else if (MostraMensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Cliente nao Localizado, Cadastra?"),
                              QStringLiteral("2"), QString()) == QLatin1String("S")) {
        // A new customer with the typed code, as "Novo Cliente" makes one:
        // stored by its first save.
        FichaCliente novo;
        // Only reached when no customer was on screen and the question was answered with yes. A
        // failure leaves the empty record shown.
        if (!cadastro().NovoComCodigo(codigo, &novo, &erro)) {
            falha(erro);
        } else {
            mostra(novo);
            ui->DBEdit1->setText(seis);
        }
    } else {
        ui->DBEdit1->clear();
    }
    atualizaFotoESaldo();
    m_noCodigo = false;
}

// --- Buttons -------------------------------------------------------------------------

void TFormCliente::BitBtn1Click()
{
    // The typed code is resolved first, so its flag is down before the edits are dropped; left
    // raised, it would be handled when the focus next leaves the field.
    concluiCodigo();
    descarta();
    // Nothing is stored until it is saved: a save refused, or nothing
    // typed, leaves no row.
    FichaCliente novo;
    QString erro;
    if (!cadastro().Novo(&novo, &erro)) {
        falha(erro);
        return;
    }
    mostra(novo);
    ui->DBEdit1->setFocus();
}

void TFormCliente::BitBtn2Click()
{
    concluiCodigo();
    descarta();
    // The handler is public and can be called without the button, so the test that greys the
    // button is repeated here.
    if (!TelaExiste(QStringLiteral("TFormBusca")))
        return;
    // A code that finds no one, or a read that fails, leaves the customer shown.
    bool numero = false;
    const int escolhido = regional::toInt(EscolheCodigo(QStringLiteral("TFormBusca")), &numero);
    qint64 id = 0;
    if (numero && cadastro().IdDoCodigo(escolhido, &id, nullptr) && id != 0)
        vaiPara(id);
    else
        atualizaFotoESaldo();
}

void TFormCliente::BitBtn3Click()
{
    concluiCodigo();
    descarta();
    int codigo = 0;
    if (!m_lido.existe() || !m_lido.codigo(&codigo))
        return;
    // One never stored is only let go.
    if (m_lido.nova) {
        // Nothing of this record is in the table, so no deletion is asked or made; the screen goes
        // back to the first row, or to an empty record when the list has none.
        if (m_grade->Total() == 0)
            mostra(FichaCliente());
        else
            vaiParaPosicao(0);
        return;
    }
    // This one code is refused before the question is even asked, so the screen never deletes that
    // customer.
    if (codigo == kCodigoConsumidor) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), kMsgConsumidor, QStringLiteral("1"), QString());
        return;
    }
    if (MostraMensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Deseja Excluir Este Cliente ?"), QStringLiteral("3"),
                       QStringLiteral("ALERTA"))
        == QLatin1String("S")) {
        QString erro;
        if (!cadastro().Exclui(m_lido.id, &erro)) {
            falha(erro);
        } else {
            // After the reload this position holds the row that followed the deleted one. Deleting
            // position 4 of 10 shows the former 5; deleting position 9 is limited to 8, the new
            // last row.
            const int onde = m_posicao;
            m_grade->Recarrega();
            if (m_grade->Total() == 0)
                mostra(FichaCliente());
            else
                vaiParaPosicao(qBound(0, onde, m_grade->Total() - 1));
            return;
        }
    }
    atualizaFotoESaldo();
}

void TFormCliente::BitBtn4Click()
{
    // accept ends in done, so the question about unsaved changes is asked on this way out too.
    accept();
}

void TFormCliente::BitBtn5Click()
{
    concluiCodigo();
    // Taken from the stored record and not from the field, so a new code still waiting to be saved
    // does not name the photo; gravaPendente renames the file later.
    const QString codigo = m_lido.existe() ? m_lido.textoCodigo() : QString();
    if (codigo.isEmpty())
        return;
    const QString escolhido = ui::AbreArquivo(
        this, QStringLiteral("Abrir"),
        QStringLiteral("Imagens (*.jpg;*.jpeg;*.png;*.bmp;*.gif)|*.jpg;*.jpeg;*.png;*.bmp;*.gif|Todos os arquivos (*.*)|*"),
        files::mapPath(QStringLiteral("C:\\kestrum\\tamsa\\imagens")));
    if (escolhido.isEmpty())
        return;
    QImage foto;
    QString erro;
    // The old photo stays until the new one is read, reduced and written.
    if (!TrocaFotoCliente(escolhido, codigo, &foto, &erro))
        falha(erro);
    // Shown again after a failure too, so the picture on screen matches what is on file.
    mostraFoto();
}

void TFormCliente::BitBtn6Click()
{
    // A typed code may itself switch to another customer; the save then applies to the record
    // shown after that.
    concluiCodigo();
    gravaPendente();
}

void TFormCliente::SpeedButton1Click()
{
    int codigo = 0;
    if (!m_lido.existe() || m_lido.nova || !m_lido.codigo(&codigo) || !AbrePontosRegistrado())
        return;
    {
        // The inner block limits the authorisation's life: it lasts while AbrePontos runs and is
        // gone before the points are read again.
        Autorizacao assinatura = Autorizacao::PedeSupervisor();
        if (!assinatura.Concedida()) {
            NegaAcesso();
            return;
        }
        AbrePontos(m_sessao, codigo);
    }
    // The points may have been spent there: shown again, nothing typed lost.
    FichaCliente atual;
    if (cadastro().Le(m_lido.id, &atual, nullptr) && atual.existe()) {
        // Only the points are copied into m_lido. Going through mostra would refill the fields and
        // lose what is being typed.
        m_lido.pontos = atual.pontos;
        mostraPontos();
    }
}

void TFormCliente::DBNavigator1Click(Navega botao)
{
    concluiCodigo();
    if (!gravaPendente())
        return;
    // Read after the save, which may have reloaded the list and changed the total.
    const int total = m_grade->Total();
    if (total == 0)
        return;
    int destino = 0;
    // With no row selected m_posicao is -1: "previous" gives max(0, -2) and "next" gives min(total
    // - 1, 0), so both land on the first row. At either end of the list the limits keep the
    // position where it is.
    switch (botao) {
    case Navega::Primeiro: destino = 0; break;
    case Navega::Anterior: destino = qMax(0, m_posicao - 1); break;
    case Navega::Proximo: destino = qMin(total - 1, m_posicao + 1); break;
    case Navega::Ultimo: destino = total - 1; break;
    }
    // Whatever edit is still open goes: the row is shown as stored.
    vaiParaPosicao(destino);
}

void TFormCliente::DBGrid1Click()
{
    // Read before anything else, because resolving the code or saving goes through mostra, which
    // moves the grid's selection back to the customer shown.
    const int linha = ui->DBGrid1->currentIndex().row();
    if (linha < 0 || linha == m_posicao) {
        atualizaFotoESaldo();
        return;
    }
    concluiCodigo();
    if (!gravaPendente()) {
        // The save was refused and the customer stays on screen, so the grid's mark returns from
        // the row chosen to that customer's row.
        selecionaNaGrade();
        return;
    }
    vaiParaPosicao(linha);
}

// --- Leaving -------------------------------------------------------------------------

void TFormCliente::done(int r)
{
    // Leaving the code field as the window goes is not a code typed.
    m_fechando = true;
    // With the flag down, concluiCodigo does nothing for the rest of the closing.
    m_codigoDigitado = false;
    // What was typed and not saved never goes without a word: the question
    // opens on "Sim", keeping it. A save refused (its message shown, the
    // field in the cursor) keeps the screen open with what was typed.
    if (m_editando && m_lido.existe()) {
        if (MostraMensagem(kAtencao, kMsgGravarCliente, QStringLiteral("2"), QString()) == QLatin1String("S")) {
            if (!gravaPendente()) {
                // The window stays open, so leaving the code field has to work again.
                m_fechando = false;
                return;
            }
        } else {
            descarta();
        }
    }
    // The caller reads the customer shown, when it is stored.
    m_escolha = m_lido.existe() && !m_lido.nova ? m_lido.textoCodigo() : QString();
    // m_escolha is set before this call because done ends exec and emits finished, after which the
    // caller may read Escolha at once.
    QDialog::done(r);
}

bool TFormCliente::eventFilter(QObject *objeto, QEvent *event)
{
    // The key has moved the grid by now.
    if (objeto == ui->DBGrid1 && event->type() == QEvent::KeyRelease)
        atualizaFotoESaldo();
    // The key event is passed on, so the grid still handles it as usual.
    return QDialog::eventFilter(objeto, event);
}
