/*
 * Edits one supplier at a time over CadastroFornecedor, which holds the current record, the
 * pending changes and the list behind the grid. Typing goes to it through campoDigitado();
 * buttons, navigator and grid ask it for a move or a save, conclui() reports a refusal, and
 * mostra() then redraws the screen from its state. Two flags keep this in order: m_codigoDigitado
 * marks a typed code not yet taken, and m_mostrando marks changes that mostra() makes itself.
 * Handlers that act on the record call acertaCodigo() first, so the action falls on the supplier
 * that the typed code leads to.
 */
#include "products/fornecedores/Unitforne.h"

#include "core/nucleo/Telas.h"
#include "core/nucleo/Grades.h"
#include "core/nucleo/uMensagem.h"
#include "platform/db/DataSetModel.h"
#include "platform/ui/Campos.h"
#include "platform/ui/Campo.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/Modal.h"
#include "products/fornecedores/UnitBuscaFor.h"
#include "ui_Unitforne.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QStyle>

TFormForne::TFormForne(db::Connection &con, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormForne), m_con(con), m_cadastro(std::make_unique<CadastroFornecedor>(con))
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    VesteCaixa(ui->Moldura, ui->Panel1, ui->Label1);

    // Codes are whole numbers: only digits get into the box.
    ui->DBEdit13->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), ui->DBEdit13));
    // This box and DBEdit12 opt out of Enter acting as Tab because eventFilter() gives their Enter
    // its own work: taking the code here, saving the record from DBEdit12.
    ui->DBEdit13->installEventFilter(this);
    ui::Campo::de(ui->DBEdit13).aoSair([this] { acertaCodigo(); });
    ui->DBEdit13->setProperty("enterAsTab", false);
    ui->DBEdit12->installEventFilter(this);
    ui->DBEdit12->setProperty("enterAsTab", false);
    // textEdited fires for the user's typing but not for setText(), so a code written by mostra()
    // is not mistaken for one to be taken.
    connect(ui->DBEdit13, &QLineEdit::textEdited, this, [this] { m_codigoDigitado = true; });

    QLineEdit *const edits[] = {ui->DBEdit1, ui->DBEdit2, ui->DBEdit3, ui->DBEdit4,  ui->DBEdit5,  ui->DBEdit6,
                                ui->DBEdit7, ui->DBEdit8, ui->DBEdit9, ui->DBEdit10, ui->DBEdit11, ui->DBEdit12};
    const QVector<CampoFornecedor> &campos = CamposFornecedor();
    // Boxes and columns are paired by position: edits[0] shows campos[0], and so on. A change in
    // the order of CamposFornecedor() must be matched in edits, and the list may not outgrow its
    // twelve boxes.
    for (int i = 0; i < campos.size(); ++i) {
        QLineEdit *e = edits[i];
        const QString coluna = campos[i].coluna;
        e->setMaxLength(campos[i].tamanho);
        m_campos.append({e, coluna});
        connect(e, &QLineEdit::textEdited, this, [this, e, coluna](const QString &t) { campoDigitado(e, coluna, t); });
    }

    m_modelo = new db::DataSetModel(&m_cadastro->Lista(), this);
    m_modelo->addColumn(QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), Qt::AlignRight | Qt::AlignVCenter);
    m_modelo->addColumn(QStringLiteral("NOME"), QStringLiteral("NOME"));
    m_modelo->addColumn(QStringLiteral("FONE"), QStringLiteral("FONE"));
    m_modelo->addColumn(QStringLiteral("CONTATO"), QStringLiteral("CONTATO"));
    QTableView *grade = ui->cxGrid1DBTableView1;
    grade->setModel(m_modelo);
    grade->verticalHeader()->hide();
    grade->verticalHeader()->setDefaultSectionSize(22);
    grade->horizontalHeader()->setSectionsMovable(false);
    grade->horizontalHeader()->setSectionsClickable(false);
    grade->setWordWrap(false);
    // The columns share the grid's width in proportion to their fields,
    // whatever size the window takes.
    grade->viewport()->installEventFilter(this);
    connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &atual) {
        // mostra() also moves the current row; without this test that move would count as a click
        // and start another change of supplier.
        if (!m_mostrando && atual.isValid())
            DBGrid1Click(atual.row());
    });

    ui->Primeiro->setIcon(style()->standardIcon(QStyle::SP_MediaSkipBackward));
    ui->Anterior->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    ui->Proximo->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    ui->Ultimo->setIcon(style()->standardIcon(QStyle::SP_MediaSkipForward));
    using M = CadastroFornecedor::Movimento;
    connect(ui->Primeiro, &QToolButton::clicked, this, [this] { Navega(M::Primeiro); });
    connect(ui->Anterior, &QToolButton::clicked, this, [this] { Navega(M::Anterior); });
    connect(ui->Proximo, &QToolButton::clicked, this, [this] { Navega(M::Proximo); });
    connect(ui->Ultimo, &QToolButton::clicked, this, [this] { Navega(M::Ultimo); });
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormForne::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TFormForne::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TFormForne::BitBtn3Click);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &TFormForne::BitBtn4Click);
    connect(ui->BitBtn5, &QPushButton::clicked, this, &TFormForne::BitBtn5Click);
    ui::EnterAsTab::install(this);
}

TFormForne::~TFormForne()
{
    delete ui;
}

void TFormForne::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormForne::FormShow()
{
    centralizaCaixa(this);
    QString erro;
    // A failure is reported and the screen still opens; with no current supplier, mostra() leaves
    // the fields blank and read-only.
    if (!m_cadastro->Abre(&erro))
        avisa(erro);
    AjustaGrid(ui->cxGrid1DBTableView1, {0, 40, 18, 40});
    mostra();
    ui->DBEdit13->setFocus();
}

// Redraws the fields, the code box, the operator and the grid row from m_cadastro. It runs after
// refusals as well, so the screen goes back to what the record holds, whatever was clicked or
// typed.
void TFormForne::mostra()
{
    m_mostrando = true;
    const bool tem = m_cadastro->TemAtual();
    db::Query &atual = m_cadastro->Atual();
    for (const auto &[campo, coluna] : m_campos) {
        const QString texto = tem ? atual.FieldByName(coluna).AsString() : QString();
        // setText() sends the cursor to the end, so a box that already shows the right text is
        // left untouched.
        if (campo->text() != texto)
            campo->setText(texto);
        campo->setReadOnly(!tem);
    }
    const std::optional<int> codigo = m_cadastro->CodigoAtual();
    ui->DBEdit13->setText(codigo ? CodigoFornecedorNaTela(*codigo) : QString());
    ui->DBText1->setText(tem ? atual.FieldByName(QStringLiteral("OPERADOR")).AsString() : QString());
    // A closed list gives -1, which the range test below turns into a cleared selection.
    const int linha = m_cadastro->Lista().Active() ? m_cadastro->Lista().currentIndex() : -1;
    if (tem && linha >= 0 && linha < m_modelo->rowCount())
        ui->cxGrid1DBTableView1->setCurrentIndex(m_modelo->index(linha, 0));
    else
        ui->cxGrid1DBTableView1->clearSelection();
    // The box now shows the current supplier's code, so there is nothing left for acertaCodigo()
    // to take.
    m_codigoDigitado = false;
    m_mostrando = false;
}

void TFormForne::campoDigitado(QLineEdit *campo, const QString &coluna, const QString &texto)
{
    if (m_mostrando)
        return;
    // Typed in its letter case at once; the rule keeps the same case and size.
    const QString caso = TextoFornecedor(coluna, texto);
    if (caso != texto) {
        // setText() would leave the cursor at the end: a letter typed at position 3 of a longer
        // text puts it back at 3. It does not emit textEdited, so this method is not entered
        // again.
        const int pos = campo->cursorPosition();
        campo->setText(caso);
        campo->setCursorPosition(pos);
    }
    m_cadastro->Altera(coluna, caso);
}

void TFormForne::avisa(const QString &texto)
{
    MostraMensagem(QStringLiteral("ATENÇÃO"), texto, QStringLiteral("1"), QStringLiteral("ALERTA"));
}

// Turns a result into yes or no for the callers; any result but Feito shows the text in erro.
bool TFormForne::conclui(CadastroFornecedor::Resultado r, const QString &erro)
{
    if (r == CadastroFornecedor::Resultado::Feito)
        return true;
    avisa(erro);
    return false;
}

void TFormForne::acertaCodigo()
{
    if (m_codigoDigitado)
        DBEdit13Exit();
}

void TFormForne::DBEdit13Exit()
{
    // Cleared before any message box opens: the box takes the focus away, and leaving the code box
    // again must not repeat this work.
    m_codigoDigitado = false;
    const std::optional<int> codigo = CodigoFornecedor(ui->DBEdit13->text());
    if (!codigo)
        return; // a blank box changes nothing
    ui->DBEdit13->setText(CodigoFornecedorNaTela(*codigo));
    QString erro;
    using S = CadastroFornecedor::SaidaCodigo;
    // The first three results need no message; the mostra() at the end shows the supplier now
    // current and its code. NaoLocalizado leaves the decision to the user.
    switch (m_cadastro->SaiDoCodigo(*codigo, &erro)) {
    case S::Igual:
    case S::Mostrado:
    case S::NovoCodigo:
        break;
    case S::Falhou:
        avisa(erro);
        break;
    case S::NaoLocalizado:
        if (MostraMensagem(QStringLiteral("ATENÇÃO"), kMsgFornecedorNaoLocalizado, QStringLiteral("2"), QString())
            == QLatin1String("S")) {
            // Once registered, the new supplier is shown and the cursor goes to the first field.
            // After a "no" or a failed registration, the mostra() below puts the current
            // supplier's code back in the box.
            if (conclui(m_cadastro->Cadastra(*codigo, &erro), erro)) {
                mostra();
                // Back from the box: this window takes the keys again.
                activateWindow();
                ui->DBEdit1->setFocus();
                return;
            }
        }
        break;
    }
    mostra();
}

bool TFormForne::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->cxGrid1DBTableView1->viewport() && event->type() == QEvent::Resize) {
        AjustaGrid(ui->cxGrid1DBTableView1, {0, 40, 18, 40});
    } else if (event->type() == QEvent::KeyPress && (watched == ui->DBEdit13 || watched == ui->DBEdit12)) {
        const auto *tecla = static_cast<QKeyEvent *>(event);
        // The keypad's Enter carries KeypadModifier, so that one is ignored; Enter with Shift,
        // Ctrl or Alt takes the normal path.
        if (ui::TeclaEnter(tecla)
            && !(tecla->modifiers() & ~Qt::KeypadModifier)) {
            if (watched == ui->DBEdit13) {
                // The code box is left by Enter here, not by a focus change the
                // window may not see.
                acertaCodigo();
                // Taking the code may already have moved the focus, so it goes on to DBEdit1 only
                // if it is still here. The loss of focus this causes finds m_codigoDigitado
                // cleared and does nothing more.
                if (ui->DBEdit13->hasFocus())
                    ui->DBEdit1->setFocus(Qt::TabFocusReason);
            } else {
                BitBtn5Click();
            }
            // Consumed here, so the dialog does not also act on the Enter.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormForne::BitBtn1Click()
{
    acertaCodigo();
    QString erro;
    const bool feito = conclui(m_cadastro->Novo(&erro), erro);
    mostra();
    if (feito) {
        ui->DBEdit13->setFocus();
        // Selected so that the first digit typed replaces the whole code.
        ui->DBEdit13->selectAll();
    }
}

void TFormForne::BitBtn2Click()
{
    acertaCodigo();
    auto *busca = new TFormBuscaFor(m_con, this);
    // The choice is turned into a number before the picker is deleted. No number means nothing was
    // chosen, and the screen stays as it was.
    const std::optional<int> codigo = CodigoFornecedor(EscolhaDoSeletor(*busca));
    delete busca;
    if (!codigo)
        return;
    QString erro;
    bool achou = false;
    conclui(m_cadastro->Localiza(*codigo, &achou, &erro), erro);
    mostra();
}

void TFormForne::BitBtn3Click()
{
    acertaCodigo();
    // Tested after acertaCodigo(), which may have changed the current supplier. With none current,
    // or a blank code box, the question is not asked.
    if (!m_cadastro->TemAtual() || ui->DBEdit13->text().trimmed().isEmpty())
        return;
    if (MostraMensagem(QStringLiteral("ATENÇÃO"), kMsgExcluiFornecedor, QStringLiteral("3"), QStringLiteral("ALERTA"))
        != QLatin1String("S"))
        return;
    QString erro;
    conclui(m_cadastro->Exclui(&erro), erro);
    mostra();
}

void TFormForne::BitBtn4Click()
{
    reject();
}

void TFormForne::BitBtn5Click()
{
    acertaCodigo();
    QString erro;
    conclui(m_cadastro->Salva(&erro), erro);
    mostra();
}

void TFormForne::Navega(CadastroFornecedor::Movimento m)
{
    acertaCodigo();
    QString erro;
    conclui(m_cadastro->Navega(m, &erro), erro);
    mostra();
}

void TFormForne::DBGrid1Click(int linha)
{
    // Taken before acertaCodigo(), which may reload the list: the supplier clicked on row 4 may
    // then stand on another row, but its id still finds it.
    const int id = m_cadastro->IdDaLinha(linha);
    acertaCodigo();
    // With no id, or the id of the supplier already shown, there is nowhere to move; mostra() just
    // brings the highlight and the fields back into step.
    if (id == 0 || id == m_cadastro->IdAtual()) {
        mostra();
        return;
    }
    QString erro;
    conclui(m_cadastro->VaiPara(id, &erro), erro);
    mostra();
}
