/*
 * Runs the bank book's main window: a grid of one account's entries, with menus and buttons that
 * open the other dialogs. MudaConta() is the hub: it rereads the accounts, chooses the current
 * one, writes the caption and has recarrega() reopen the entries query. The entry buttons first
 * pass contaAberta(), and idAtual() when they need a row, then run a modal dialog and go back
 * through MudaConta() so the grid shows what was stored. While the window is open the main windows
 * carry its title, which devolveTitulos() gives back.
 */
#include "finance/banco/UnitBan.h"

#include "core/nucleo/ControlesTela.h"
#include "core/nucleo/MolduraTela.h"
#include "core/nucleo/Telas.h"
#include "core/nucleo/uMensagem.h"
#include "finance/banco/UnitCadBan.h"
#include "finance/banco/UnitImp.h"
#include "finance/banco/UnitLancamento.h"
#include "finance/cadastros/GradeCadastro.h"
#include "platform/ui/Modal.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// Lancamentos is declared before m_con and is therefore built first, so it takes the con parameter
// and not the member.
TFormBan::TFormBan(db::Connection &con, QWidget *parent) : QDialog(parent), Lancamentos(&con), m_con(con)
{
    setObjectName(QStringLiteral("FormBan"));
    QVBoxLayout *corpo = MontaMoldura(this, QStringLiteral(".: Controle de Caixa / C.Corrente :."),
                                      QStringLiteral("Controle Bancario")).corpo;
    auto *menu = new QMenuBar(this);
    MenuCadastros = menu->addMenu(QStringLiteral("&A- Cadastros"));
    MenuCadastros->addAction(QStringLiteral("&1-Cadastro da Empresa"), this, &TFormBan::Empresa1Click)
        ->setObjectName(QStringLiteral("Empresa1"));
    MenuCadastros->addAction(QStringLiteral("&2-Cadastro Cod (Desp/Cred)"), this, &TFormBan::Codigos1Click)
        ->setObjectName(QStringLiteral("Codigos1"));
    MenuCadastros->addAction(QStringLiteral("&3-Cadastro Contas"), this, &TFormBan::BitBtn5Click)
        ->setObjectName(QStringLiteral("Contas1"));
    MenuRelatorios = menu->addMenu(QStringLiteral("&B-Relatórios"));
    MenuRelatorios->addAction(QStringLiteral("&1-Extrato Conta Corrente"), this, &TFormBan::Extrato1Click)
        ->setObjectName(QStringLiteral("Extrato1"));
    MenuRelatorios->addAction(QStringLiteral("&2-Relatorio de Despesas/Creditos por Codigos"), this,
                              &TFormBan::PorCodigo1Click)
        ->setObjectName(QStringLiteral("PorCodigo1"));
    corpo->addWidget(menu);

    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    QFont f = Label2->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    Label2->setFont(f);
    corpo->addWidget(Label2);

    DBGrid1 = controles::Grade(this, QStringLiteral("DBGrid1"));
    m_modelo.setDataSet(&Lancamentos);
    m_modelo.addColumn({QStringLiteral("DATA"), QStringLiteral("DATA    ."), Qt::AlignLeft | Qt::AlignVCenter,
                        controles::TextoDia, 80});
    m_modelo.addColumn(QStringLiteral("DESP"), QStringLiteral("DESP"), Qt::AlignRight | Qt::AlignVCenter, 60);
    m_modelo.addColumn(QStringLiteral("HISTORICO"), QStringLiteral("HISTORICO"), Qt::AlignLeft | Qt::AlignVCenter, 260);
    m_modelo.addColumn({QStringLiteral("CREDITO"), QStringLiteral("CREDITO  ."), Qt::AlignRight | Qt::AlignVCenter,
                        controles::TextoDinheiro, 100});
    m_modelo.addColumn({QStringLiteral("DEBITO"), QStringLiteral("DEBITO  ."), Qt::AlignRight | Qt::AlignVCenter,
                        controles::TextoDinheiro, 100});
    DBGrid1->setModel(&m_modelo);
    // The callback is empty because this window has no edit fields that follow the current row.
    new GradeCadastro(DBGrid1, &Lancamentos, [] {});
    corpo->addWidget(DBGrid1, 1);

    auto *botoes = new QHBoxLayout;
    auto botao = [&](const QString &nome, const QString &texto) {
        QPushButton *b = controles::Botao(this, nome, texto, controles::Altura::DoEstilo);
        botoes->addWidget(b);
        return b;
    };
    BitBtn1 = botao(QStringLiteral("BitBtn1"), QStringLiteral("&1-Inserir lançamento"));
    BitBtn2 = botao(QStringLiteral("BitBtn2"), QStringLiteral("&2-Alterar lançamento"));
    BitBtn3 = botao(QStringLiteral("BitBtn3"), QStringLiteral("&3-Excluir lançamento"));
    BitBtn5 = botao(QStringLiteral("BitBtn5"), QStringLiteral("&5-Contas"));
    BitBtn9 = botao(QStringLiteral("BitBtn9"), QStringLiteral("&9-Retornar"));
    corpo->addLayout(botoes);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormBan::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormBan::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormBan::BitBtn3Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TFormBan::BitBtn5Click);
    connect(BitBtn9, &QPushButton::clicked, this, &QDialog::reject);
    resize(720, 480);

    // The task-bar text is the bank book's while it is open: the main
    // window's title (the application's display name would end every
    // window's caption), given back when it closes.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow *>(w)) {
            // The QPointer turns null if that window is destroyed while this one is open, and
            // devolveTitulos() then skips it.
            m_titulos.append({QPointer<QWidget>(w), w->windowTitle()});
            w->setWindowTitle(TextoBarraTarefas);
        }
    // Number 0 asks for no particular account: the registry accepts numbers from 1, so the first
    // account in the list opens.
    MudaConta(0);
}

TFormBan::~TFormBan()
{
    // Covers a window destroyed without passing through done(); after a normal close the list is
    // already empty and this does nothing.
    devolveTitulos();
}

void TFormBan::done(int resultado)
{
    // QDialog's accept() and reject() both end here, so the titles go back however the dialog is
    // closed.
    devolveTitulos();
    QDialog::done(resultado);
}

void TFormBan::devolveTitulos()
{
    // A title is restored just where it still reads TextoBarraTarefas, so a caption changed by
    // other code in the meantime is kept.
    for (const auto &[janela, titulo] : std::as_const(m_titulos))
        if (janela && janela->windowTitle() == TextoBarraTarefas)
            janela->setWindowTitle(titulo);
    // Emptying the list makes the second call, from the destructor, harmless to titles set after
    // closing.
    m_titulos.clear();
}

void TFormBan::MudaConta(int numero)
{
    // numero is a copy, so callers can pass m_conta->conta although m_conta is emptied here before
    // the search.
    m_conta.reset();
    QVector<ContaBanco> contas;
    QString erro;
    // A failed read is reported and the method goes on; with no accounts in the list the caption
    // and grid show that none is current.
    if (!LeContas(m_con, &contas, &erro))
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("1"));
    for (const ContaBanco &c : contas)
        if (c.conta == numero) {
            m_conta = c;
            break;
        }
    // With accounts listed as 3 and 7, asking for 5 makes 3 current; this also covers an account
    // that was just deleted.
    if (!m_conta && !contas.isEmpty())
        m_conta = contas.first();
    Label2->setText(LegendaConta(m_conta ? &*m_conta : nullptr));
    recarrega();
}

void TFormBan::recarrega()
{
    QString erro;
    Lancamentos.Close();
    // Without an account the query runs with -1, a number the registry refuses, so the grid stays
    // empty. ID settles the order of entries that share a date.
    if (!Lancamentos.Abre(QStringLiteral("select ID, DATA, DESP, HISTORICO, CREDITO, DEBITO from CAIXA "
                                         "where CONTA = ? order by DATA, ID"),
                          {m_conta ? m_conta->conta : -1}, &erro))
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("1"));
}

bool TFormBan::contaAberta()
{
    // The entry handlers dereference m_conta without a test of their own once this returns true,
    // so the check on m_conta has to stay.
    if (Label2->text() == kContaNaoCadastrada || !m_conta) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), kMsgContaNaoSelecionada, QStringLiteral("1"), QStringLiteral("1"));
        return false;
    }
    return true;
}

int TFormBan::idAtual()
{
    // 0 means there is no current row; the change and delete handlers then return without a
    // message.
    if (!Lancamentos.Active() || Lancamentos.IsEmpty())
        return 0;
    return Lancamentos.FieldByName(QStringLiteral("ID")).AsInteger();
}

void TFormBan::BitBtn1Click()
{
    if (!contaAberta())
        return;
    TFormEntradax d(m_con, m_conta->conta, this);
    ui::showModal(&d);
    // Runs whatever the dialog's result was, and rereads the accounts as well as the entries.
    MudaConta(m_conta->conta);
}

void TFormBan::BitBtn2Click()
{
    if (!contaAberta())
        return;
    // The id is taken before the dialog opens, so the dialog works on the row that was current at
    // the click.
    const int id = idAtual();
    if (id == 0)
        return;
    TFormAlterarx d(m_con, m_conta->conta, id, this);
    ui::showModal(&d);
    MudaConta(m_conta->conta);
}

void TFormBan::BitBtn3Click()
{
    if (!contaAberta())
        return;
    const int id = idAtual();
    if (id == 0)
        return;
    TFormExcluirx d(m_con, m_conta->conta, id, this);
    ui::showModal(&d);
    MudaConta(m_conta->conta);
}

void TFormBan::BitBtn5Click()
{
    TFormCadBan d(m_con, m_conta ? m_conta->conta : 0, this);
    ui::showModal(&d);
    // The registry fills ContaEscolhida() when it closes, so it is read after showModal(). An
    // empty registry gives 0, and MudaConta() then finds no account.
    MudaConta(d.ContaEscolhida());
}

void TFormBan::Empresa1Click()
{
    AbreTela(QStringLiteral("TFormEmpresa"));
}

void TFormBan::Codigos1Click()
{
    // The codes dialog leaves the account list and the current account alone, so nothing is
    // reloaded after it.
    TFormDespesas d(m_con, this);
    ui::showModal(&d);
}

void TFormBan::Extrato1Click()
{
    const int antes = m_conta ? m_conta->conta : 0;
    // The entries query stays closed while the report dialog is up; MudaConta(antes) must follow
    // to fill the grid again.
    Lancamentos.Close();
    TFormImp d(m_con, this);
    ui::showModal(&d);
    MudaConta(antes);
}

void TFormBan::PorCodigo1Click()
{
    const int antes = m_conta ? m_conta->conta : 0;
    // Same order as in Extrato1Click(): close the entries, run the report, then reopen them on the
    // account noted before.
    Lancamentos.Close();
    TFormMedia d(m_con, this);
    ui::showModal(&d);
    MudaConta(antes);
}
