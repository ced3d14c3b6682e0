/*
 * Maintains the two small registries of the bank book, one dialog for accounts and one for expense
 * and credit codes. In both, an open query feeds the grid, mostraAtual() copies its current row to
 * the edit fields, and abre() reopens the query after each write and places it on a chosen row.
 * The accounts dialog adds a state for new numbers: m_numeroAberto while the number can be typed,
 * then m_nova once the user has agreed to create it. Each done() notes the current row's number or
 * code before closing the query, since that is the answer the caller reads.
 */
#include "finance/banco/UnitCadBan.h"

#include "core/nucleo/ControlesTela.h"
#include "core/nucleo/MolduraTela.h"
#include "core/nucleo/uMensagem.h"
#include "finance/cadastros/GradeCadastro.h"
#include "finance/cadastros/NovosCodigos.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Campo.h"
#include "platform/ui/Campos.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QPushButton *botao(QWidget *pai, QHBoxLayout *l, const QString &nome, const QString &texto, const QString &dica)
{
    QPushButton *b = controles::Botao(pai, nome, texto, controles::Altura::DoEstilo);
    b->setToolTip(dica);
    l->addWidget(b);
    return b;
}

} // namespace

// --- Accounts --------------------------------------------------------------------------

TFormCadBan::TFormCadBan(db::Connection &con, int contaAtual, QWidget *parent)
    : QDialog(parent), Contas(&con), m_con(con)
{
    setObjectName(QStringLiteral("FormCadBan"));
    QVBoxLayout *corpo =
        MontaMoldura(this, QStringLiteral(".: Cadastra Conta Caixa :."), QStringLiteral("Cadastra Contas")).corpo;
    auto *form = new QFormLayout;
    Edit1 = controles::Campo(this, QStringLiteral("Edit1"));
    // The number is a display of the current row; it can be typed just between BitBtn1Click() and
    // Edit1Exit().
    Edit1->setReadOnly(true);
    Edit1->setMaximumWidth(100);
    form->addRow(QStringLiteral("Conta"), Edit1);
    DBEdit1 = controles::Campo(this, QStringLiteral("DBEdit1"));
    DBEdit1->setToolTip(QStringLiteral("Nome da conta"));
    DBEdit1->setMaxLength(20);
    ui::MaiusculasAoDigitar(DBEdit1);
    form->addRow(QStringLiteral("Nome"), DBEdit1);
    corpo->addLayout(form);
    auto *botoes = new QHBoxLayout;
    BitBtn1 = botao(this, botoes, QStringLiteral("BitBtn1"), QStringLiteral("&Nova Conta"), QStringLiteral("Incluir nova conta"));
    BitBtn2 = botao(this, botoes, QStringLiteral("BitBtn2"), QStringLiteral("&Confirme"),
                    QStringLiteral("Confirmar lançamento/alteração"));
    BitBtn3 = botao(this, botoes, QStringLiteral("BitBtn3"), QStringLiteral("&Excluir"),
                    QStringLiteral("Excluir lançamento atual"));
    BitBtn4 = botao(this, botoes, QStringLiteral("BitBtn4"), QStringLiteral("&Retornar"),
                    QStringLiteral("Retornar ao menu principal"));
    corpo->addLayout(botoes);
    DBGrid1 = controles::Grade(this, QStringLiteral("DBGrid1"));
    DBGrid1->setToolTip(QStringLiteral("Arquivo com as contas"));
    m_modelo.setDataSet(&Contas);
    // Pads with zeros to five places, so account 7 shows as 00007; a null number shows as an empty
    // cell.
    m_modelo.addColumn({QStringLiteral("CONTA"), QStringLiteral("CONTA"), Qt::AlignRight | Qt::AlignVCenter,
                        [](const QVariant &v) { return v.isNull() ? QString() : QStringLiteral("%1").arg(v.toInt(), 5, 10, QLatin1Char('0')); },
                        80});
    m_modelo.addColumn(QStringLiteral("NOME"), QStringLiteral("NOME"), Qt::AlignLeft | Qt::AlignVCenter, 220);
    DBGrid1->setModel(&m_modelo);
    corpo->addWidget(DBGrid1, 1);
    // abre() fills the edit fields itself, so they are right before the grid's row callback is
    // attached.
    abre(contaAtual);
    new GradeCadastro(DBGrid1, &Contas, [this] { mostraAtual(); });
    // Choosing a row closes the dialog through done(), which records that row's account number.
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { accept(); });
    connect(BitBtn1, &QPushButton::clicked, this, &TFormCadBan::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormCadBan::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormCadBan::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &QDialog::reject);
    // Enter and loss of focus both lead to Edit1Exit(), so one entry can trigger it twice;
    // m_numeroAberto lets the first call through and stops the second.
    ui::Campo::de(Edit1).aoPerderFoco([this] { Edit1Exit(); }).aoEnter([this] { Edit1Exit(); });
    // Leaving the grid writes its current row back to the fields, which also drops a pending new
    // number.
    ui::Campo::de(DBGrid1).aoPerderFoco([this] { mostraAtual(); }).aoEnter([this] { accept(); });
    controles::EnterAvanca({DBEdit1, BitBtn2});
    resize(460, 400);
}

void TFormCadBan::abre(int numero)
{
    QString erro;
    if (!Contas.Abre(QStringLiteral("select ID, CONTA, NOME from CONTA order by CONTA, ID"), {}, &erro))
        aviso(erro);
    // A number that is not found, such as the 0 passed after a delete, puts the grid on the first
    // row.
    if (Contas.Active() && !Contas.Locate(QStringLiteral("CONTA"), numero))
        Contas.First();
    mostraAtual();
}

void TFormCadBan::mostraAtual()
{
    // With no row to show, both fields are emptied and m_nova is left as it was.
    if (!Contas.Active() || Contas.IsEmpty()) {
        Edit1->clear();
        DBEdit1->clear();
        return;
    }
    Edit1->setText(Contas.FieldByName(QStringLiteral("CONTA")).AsString());
    DBEdit1->setText(Contas.FieldByName(QStringLiteral("NOME")).AsString());
    // Showing a stored row cancels a pending new number, so Confirme will rename that row instead
    // of creating one.
    m_nova = 0;
}

void TFormCadBan::aviso(const QString &texto)
{
    MostraMensagem(QStringLiteral("ATENÇÃO"), texto, QStringLiteral("1"), QStringLiteral("1"));
}

void TFormCadBan::BitBtn1Click()
{
    int proposta = 1;
    QString erro;
    // The next number is obtained before the screen is touched, so a failure leaves fields and
    // grid as they were.
    if (!ProximaConta(m_con, &proposta, &erro)) {
        aviso(erro);
        return;
    }
    // abre() writes a stored row into both fields, so the proposal and the blank name have to be
    // set after it.
    abre(0);
    Contas.Last();
    Edit1->setReadOnly(false);
    // From here Edit1Exit() will judge the number; the proposal can be overtyped until the field
    // is left.
    m_numeroAberto = true;
    Edit1->setText(QString::number(proposta));
    DBEdit1->clear();
    Edit1->setFocus();
    Edit1->selectAll();
}

void TFormCadBan::Edit1Exit()
{
    // Leaving the field in its read-only state needs no check.
    if (!m_numeroAberto)
        return;
    // Cleared before the messages and focus changes below, because those can make the field lose
    // focus and call this method again.
    m_numeroAberto = false;
    Edit1->setReadOnly(true);
    const QString texto = Edit1->text().trimmed();
    // An emptied number gives up the new account and closes the whole dialog.
    if (texto.isEmpty()) {
        reject();
        return;
    }
    int numero = 0;
    if (!NumeroContaValido(texto, &numero)) {
        aviso(kMsgCodigoInvalidoConta);
        // The field is unlocked and the flag set again after the message, so the corrected number
        // is checked when the field is left once more.
        Edit1->setReadOnly(false);
        m_numeroAberto = true;
        Edit1->setFocus();
        return;
    }
    // A number that exists is not an error: its row becomes current and its name is shown, so
    // Confirme then renames it.
    if (Contas.Locate(QStringLiteral("CONTA"), numero)) {
        mostraAtual();
        DBEdit1->setFocus();
        return;
    }
    if (MostraMensagem(QStringLiteral("ATENÇÃO"), kPerguntaCadastraConta, QStringLiteral("2"), QStringLiteral("NORMAL")) ==
        QLatin1String("S")) {
        // Nothing is stored yet. The agreed number waits here until BitBtn2Click() finds the same
        // number in Edit1.
        m_nova = numero;
        DBEdit1->clear();
        DBEdit1->setFocus();
    } else {
        // On refusal the number stays visible but locked, and m_nova does not take it.
        Edit1->setFocus();
    }
}

void TFormCadBan::BitBtn2Click()
{
    // Settles a number that is still open for typing; if the field was already left, this returns
    // at once.
    Edit1Exit();
    bool ok = false;
    int numero = regional::toInt(Edit1->text().trimmed(), &ok);
    if (!ok) {
        // Text that is not a number becomes 0, which the range check below turns down with the
        // invalid code message.
        Edit1->setText(QStringLiteral("0"));
        numero = 0;
    }
    QString erro;
    if (numero < 1 || numero > kMaiorConta) {
        aviso(kMsgCodigoInvalidoConta);
    } else if (m_nova == numero) {
        int id = 0;
        bool jaExiste = false;
        // CriaConta can succeed and still report that the number exists, which gets a message of
        // its own.
        if (!CriaConta(m_con, numero, DBEdit1->text(), &id, &jaExiste, &erro))
            aviso(erro);
        else if (jaExiste)
            aviso(MensagemCodigoJaCadastrado(numero));
        m_nova = 0;
    } else if (Contas.Active() && !Contas.IsEmpty() &&
               Contas.FieldByName(QStringLiteral("CONTA")).AsInteger() == numero) {
        if (!RenomeiaConta(m_con, Contas.FieldByName(QStringLiteral("ID")).AsInteger(), DBEdit1->text(), &erro))
            aviso(erro);
    }
    // Runs on each confirmation, even after a refused number, and before abre() so that the grid
    // shows the result.
    if (!LimpaContasSemNumero(m_con, &erro))
        aviso(erro);
    // Returns to the account just confirmed, or to the first row if that number was not stored.
    abre(numero);
    Edit1->setFocus();
}

void TFormCadBan::BitBtn3Click()
{
    if (!Contas.Active() || Contas.IsEmpty())
        return;
    // Any answer other than "S" leaves the account in place.
    if (MostraMensagem(QStringLiteral("ATENÇÃO"), kPerguntaExcluiRegistro, QStringLiteral("3"), QStringLiteral("ALERTA")) !=
        QLatin1String("S"))
        return;
    QString erro;
    // The row is deleted by its ID, taken from the query's current row and not from the text in
    // Edit1.
    if (!ExcluiConta(m_con, Contas.FieldByName(QStringLiteral("ID")).AsInteger(), &erro))
        aviso(erro);
    abre(0);
}

void TFormCadBan::done(int r)
{
    // Stops Edit1Exit() from checking a half-typed number, or asking to create it, when the field
    // loses focus as the dialog closes.
    m_numeroAberto = false;
    // Has to be read before Close(), while there is still a current row; 0 tells the caller there
    // was none.
    m_escolhida = Contas.Active() && !Contas.IsEmpty() ? Contas.FieldByName(QStringLiteral("CONTA")).AsInteger() : 0;
    Contas.Close();
    QDialog::done(r);
}

// --- Codes -----------------------------------------------------------------------------

TFormDespesas::TFormDespesas(db::Connection &con, QWidget *parent)
    : QDialog(parent), Codigos(&con), m_con(con)
{
    setObjectName(QStringLiteral("FormDespesas"));
    QVBoxLayout *corpo =
        MontaMoldura(this, QStringLiteral("Codigos de Despesas/Creditos"), QStringLiteral("Codigo Despesas")).corpo;
    auto *form = new QFormLayout;
    Edit1 = controles::Campo(this, QStringLiteral("Edit1"));
    Edit1->setMaximumWidth(100);
    form->addRow(QStringLiteral("Codigo"), Edit1);
    Edit2 = controles::Campo(this, QStringLiteral("Edit2"));
    Edit2->setMaxLength(20);
    ui::MaiusculasAoDigitar(Edit2);
    form->addRow(QStringLiteral("Nome"), Edit2);
    corpo->addLayout(form);
    auto *botoes = new QHBoxLayout;
    BitBtn1 = botao(this, botoes, QStringLiteral("BitBtn1"), QStringLiteral("&Cadastrar"),
                    QStringLiteral("Cadastra novo codigo de despesa"));
    BitBtn2 = botao(this, botoes, QStringLiteral("BitBtn2"), QStringLiteral("&Excluir"),
                    QStringLiteral("Exclui codigo de despesa atual"));
    BitBtn3 = botao(this, botoes, QStringLiteral("BitBtn3"), QStringLiteral("&Confirmar"), QStringLiteral("Confirmar"));
    BitBtn4 = botao(this, botoes, QStringLiteral("BitBtn4"), QStringLiteral("&Retornar"),
                    QStringLiteral("Retornar ao menu principal"));
    corpo->addLayout(botoes);
    DBGrid1 = controles::Grade(this, QStringLiteral("DBGrid1"));
    DBGrid1->setToolTip(QStringLiteral("Arquivo com os codigos de despesas"));
    m_modelo.setDataSet(&Codigos);
    m_modelo.addColumn(QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), Qt::AlignRight | Qt::AlignVCenter, 80);
    m_modelo.addColumn(QStringLiteral("NOME"), QStringLiteral("NOME"), Qt::AlignLeft | Qt::AlignVCenter, 200);
    DBGrid1->setModel(&m_modelo);
    corpo->addWidget(DBGrid1, 1);
    // A null code means no particular row, so the list opens on the first one.
    abre(QVariant());
    new GradeCadastro(DBGrid1, &Codigos, [this] { mostraAtual(); });
    // Unlike in the accounts dialog, a double click loads the row for editing and does not close
    // the window.
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] {
        mostraAtual();
        Edit1->setFocus();
    });
    connect(BitBtn1, &QPushButton::clicked, this, &TFormDespesas::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormDespesas::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormDespesas::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &QDialog::reject);
    // Digits only: anything else typed is dropped with the message.
    connect(Edit1, &QLineEdit::textEdited, this, [this](const QString &t) {
        QString so;
        bool tirou = false;
        // Typing "12a" leaves "12" and raises the message. Spaces and control characters are kept
        // without one, as the test looks at characters above the space.
        for (QChar ch : t) {
            if (ch > QLatin1Char(' ') && !ch.isDigit())
                tirou = true;
            else
                so += ch;
        }
        if (tirou) {
            // setText() does not emit textEdited, so this correction does not call the handler
            // again.
            Edit1->setText(so);
            MostraMensagem(QStringLiteral("ATENÇÃO"), kMsgSomenteCodigoNumerico, QStringLiteral("1"), QStringLiteral("1"));
            Edit1->setFocus();
        }
    });
    // Enter passes the focus to the name, and the loss of focus runs Edit1Exit(), which looks up
    // the code and fills that name.
    ui::Campo::de(Edit1).aoPerderFoco([this] { Edit1Exit(); }).enterPara(Edit2);
    ui::Campo::de(Edit2).enterPara(BitBtn3);
    resize(460, 400);
}

void TFormDespesas::abre(const QVariant &codigo)
{
    QString erro;
    if (!Codigos.Abre(QStringLiteral("select ID, CODIGO, NOME from DESPESA order by CODIGO, ID"), {}, &erro))
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("1"));
    // The null test comes first, so Locate() is skipped when no code was asked for.
    if (Codigos.Active() && (codigo.isNull() || !Codigos.Locate(QStringLiteral("CODIGO"), codigo)))
        Codigos.First();
    mostraAtual();
}

void TFormDespesas::mostraAtual()
{
    // With an empty table the fields keep their text, unlike in the accounts dialog.
    if (!Codigos.Active() || Codigos.IsEmpty())
        return;
    Edit1->setText(Codigos.FieldByName(QStringLiteral("CODIGO")).AsString());
    Edit2->setText(Codigos.FieldByName(QStringLiteral("NOME")).AsString());
}

void TFormDespesas::Edit1Exit()
{
    const QString texto = Edit1->text().trimmed();
    if (texto.isEmpty())
        return;
    bool ok = false;
    // The typing filter lets spaces through, so the whole text still has to be converted and
    // checked here.
    const int codigo = regional::toInt(texto, &ok);
    if (!ok) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), kMsgSomenteCodigoNumerico, QStringLiteral("1"), QStringLiteral("1"));
        Edit1->setFocus();
        return;
    }
    // Locate() also moves the grid: once a known code is typed, Excluir and the value handed back
    // on closing refer to that row. An unknown code gets a blank name, ready for a new entry.
    if (Codigos.Active() && Codigos.Locate(QStringLiteral("CODIGO"), codigo))
        Edit2->setText(Codigos.FieldByName(QStringLiteral("NOME")).AsString());
    else
        Edit2->clear();
}

void TFormDespesas::BitBtn1Click()
{
    // abre() fills the fields from the first row, so they are cleared after it. No record is
    // written until Confirmar.
    abre(QVariant());
    Edit1->clear();
    Edit2->clear();
    Edit1->setFocus();
}

void TFormDespesas::BitBtn2Click()
{
    if (!Codigos.Active() || Codigos.IsEmpty())
        return;
    if (MostraMensagem(QStringLiteral("ATENÇÃO"), kPerguntaExcluiRegistro, QStringLiteral("3"), QStringLiteral("ALERTA")) !=
        QLatin1String("S"))
        return;
    QString erro;
    // Deletes the grid's current row by ID, whatever text the fields hold.
    if (!ExcluiCodigo(m_con, Codigos.FieldByName(QStringLiteral("ID")).AsInteger(), &erro))
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("1"));
    abre(QVariant());
}

void TFormDespesas::BitBtn3Click()
{
    CodigoDespesa gravado;
    QString erro;
    // On failure the method returns without reopening the list, so the typed code and name stay
    // for correction; the error detail, if there is one, goes on a second line of the message.
    if (!GravaCodigo(m_con, Edit1->text(), Edit2->text(), &gravado, &erro)) {
        MostraMensagem(QStringLiteral("ATENÇÃO"),
                       erro.isEmpty() ? kMsgErroCodigoDespesa : kMsgErroCodigoDespesa + QLatin1Char('\n') + erro,
                       QStringLiteral("1"), QStringLiteral("1"));
        return;
    }
    // Uses the code handed back by GravaCodigo, not the typed text, to find the stored row.
    abre(gravado.codigo);
    Edit1->setFocus();
}

void TFormDespesas::done(int r)
{
    // Read before Close() for the same reason as in the accounts dialog; a null value means no
    // row.
    m_escolhido = Codigos.Active() && !Codigos.IsEmpty() ? Codigos.FieldByName(QStringLiteral("CODIGO")).Value()
                                                         : QVariant();
    Codigos.Close();
    QDialog::done(r);
}
