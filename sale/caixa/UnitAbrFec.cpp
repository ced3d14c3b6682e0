/*
 * Runs the dialog that opens, closes and reopens this terminal's cash session. The three actions
 * share m_estado, the session state last read from the database, where caixa 0 means no session is
 * open. Each action first enables its own fields, then checks m_estado, hands the work to
 * AbreNovoCaixa, FechaCaixa or ReabreCaixa on the local database, and reads the state again.
 * Opening and closing end the dialog when they succeed, while reopening leaves it on screen.
 */
#include "sale/caixa/UnitAbrFec.h"

#include "core/nucleo/Sessao.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/Query.h"
#include "platform/regional/Regional.h"
#include "platform/regional/ValorDigitado.h"
#include "platform/ui/Campo.h"
#include "platform/ui/Campos.h"
#include "core/nucleo/MolduraTela.h"
#include "ui_UnitAbrFec.h"
#include "core/nucleo/uMensagem.h"

#include <QKeyEvent>

TFormAbrFec::TFormAbrFec(const Sessao &sessao, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormAbrFec), m_sessao(sessao), m_con(sessao.Principal())
{
    ui->setupUi(this);
    MolduraTela(this, ui->Moldura, ui->Panel1, ui->Label1);
    ui::Maiusculas(ui->Edit2);
    ui->Panel2->hide();
    // The inputs start disabled and are released by the button of their action. Edit3Exit relies
    // on this, taking a disabled Edit3 as nothing to do.
    for (QWidget *w : std::initializer_list<QWidget *>{ui->MaskEdit1, ui->Edit1, ui->Edit3, ui->BitBtn4, ui->BitBtn6,
                                                       ui->Edit4, ui->Edit5})
        w->setEnabled(false);
    ui->Edit1->installEventFilter(this);
    ui::Campo::de(ui->MaskEdit1).enterPara(ui->Edit1);
    ui::Campo::de(ui->Edit1).valor(quantia::Tipo::Dinheiro, QStringLiteral("Valor abertura do caixa"), true);
    // Enter moves on to BitBtn6, which must be enabled by then because Qt gives no focus to a
    // disabled widget. Leaving the field, by Enter or otherwise, is what triggers the reopening.
    ui::Campo::de(ui->Edit3)
        .enterPara(ui->BitBtn6)
        .aoFocar([this] { ui->BitBtn6->setEnabled(true); })
        .aoPerderFoco([this] { Edit3Exit(); });
    ui::Campo::de(ui->Edit4).enterPara(ui->Edit5);
    ui::Campo::de(ui->Edit5).enterPara(ui->BitBtn7);

    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormAbrFec::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TFormAbrFec::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TFormAbrFec::BitBtn3Click);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &TFormAbrFec::BitBtn4Click);
    connect(ui->BitBtn5, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->BitBtn6, &QPushButton::clicked, this, &TFormAbrFec::BitBtn6Click);
    connect(ui->BitBtn7, &QPushButton::clicked, this, &TFormAbrFec::BitBtn7Click);

    leEstado();
    mostraEstado();
    // With a session already open, the operator recorded for it is shown; if the query fails the
    // field stays as it was.
    if (m_estado.caixa != 0) {
        db::Query contdata(&m_sessao.Local());
        contdata.SQL().Add(QStringLiteral("select first 1 * from ContData where Caixa = ?"));
        contdata.SQL().Valores({m_estado.caixa});
        if (contdata.Open())
            ui->Edit2->setText(contdata.FieldByName(QStringLiteral("OPERADOR")).AsString());
    }
}

TFormAbrFec::~TFormAbrFec()
{
    // Frees only the structure of pointers; the widgets are children of the dialog and go with it.
    delete ui;
}

void TFormAbrFec::leEstado()
{
    m_estado = LeEstadoDaSessao(m_sessao);
}

void TFormAbrFec::mostraEstado()
{
    const bool aberto = m_estado.caixa != 0;
    ui->Label3->setText(aberto ? QStringLiteral("Caixa Aberto") : QStringLiteral("Caixa Fechado"));
    ui->Label5->setText(aberto ? NumeroCaixa7(m_estado.caixa) : QString());
}

void TFormAbrFec::mensagem(const QString &texto)
{
    MostraMensagem(QStringLiteral("ATENÇÃO"), texto, QStringLiteral("1"), QString());
}

void TFormAbrFec::BitBtn1Click()
{
    // Enabling comes before setFocus, which Qt ignores on a disabled widget.
    ui->MaskEdit1->setEnabled(true);
    ui->Edit1->setEnabled(true);
    ui->BitBtn4->setEnabled(true);
    ui->MaskEdit1->setText(regional::dateToStr(regional::Clock::today()));
    ui->Edit2->setText(m_sessao.Operador());
    ui->MaskEdit1->setFocus();
}

void TFormAbrFec::BitBtn4Click()
{
    bool dataOk = false;
    regional::toDate(ui->MaskEdit1->text(), &dataOk);
    if (!dataOk || ui->Edit1->text().trimmed().isEmpty()) {
        mensagem(MsgCaixa::PreenchaDataValor);
        ui->MaskEdit1->setFocus();
        return;
    }
    // An opening amount its field refuses is said by name and kept.
    double valor = 0;
    QString erro;
    if (!ui::Campo::de(ui->Edit1).le(&valor, &erro)) {
        mensagem(erro);
        ui->Edit1->setFocus();
        return;
    }
    // Tested before the controls are disabled below, so this refusal leaves them usable.
    if (m_estado.caixa != 0) {
        mensagem(MsgCaixa::JaAberto);
        return;
    }
    // Held disabled while the opening runs, and given back only if it fails, so that the user can
    // try again.
    ui->MaskEdit1->setEnabled(false);
    ui->BitBtn4->setEnabled(false);
    const RespostaSessao r = AbreNovoCaixa(m_sessao.Local(), m_estado, valor, ui->Edit2->text());
    if (r.resultado != ResultadoSessao::Feito) {
        // Erro carries its own text in r.erro; the other refusals have a fixed message looked up
        // by result.
        if (r.resultado == ResultadoSessao::Erro)
            MostraMensagem(QStringLiteral("ATENÇÃO"), r.erro, QStringLiteral("1"), QStringLiteral("1"));
        else
            mensagem(MensagemSessao(r.resultado));
        ui->MaskEdit1->setEnabled(true);
        ui->BitBtn4->setEnabled(true);
        return;
    }
    leEstado();
    mostraEstado();
    mensagem(MsgCaixa::Aberto);
    accept();
}

void TFormAbrFec::BitBtn2Click()
{
    ui->Panel2->show();
    ui->Edit4->setEnabled(true);
    ui->Edit5->setEnabled(true);
    ui->Edit4->setFocus();
}

void TFormAbrFec::BitBtn7Click()
{
    // Disabled for the length of the closing, so each way out has to enable it again, the refusals
    // included.
    ui->BitBtn7->setEnabled(false);
    if (m_estado.caixa == 0) {
        mensagem(MsgCaixa::JaFechado);
        ui->BitBtn7->setEnabled(true);
        return;
    }
    // Both fields go in as typed; this method does not check them, and a refusal comes back in the
    // result.
    const RespostaSessao r = FechaCaixa(m_sessao.Local(), m_estado, ui->Edit4->text(), ui->Edit5->text());
    if (r.resultado != ResultadoSessao::Feito) {
        if (r.resultado == ResultadoSessao::Erro)
            MostraMensagem(QStringLiteral("ATENÇÃO"), r.erro, QStringLiteral("1"), QStringLiteral("1"));
        else
            mensagem(MensagemSessao(r.resultado));
        ui->BitBtn7->setEnabled(true);
        return;
    }
    leEstado();
    mostraEstado();
    mensagem(MsgCaixa::Fechado);
    ui->BitBtn7->setEnabled(true);
    accept();
}

void TFormAbrFec::BitBtn3Click()
{
    // Only prepares the field. Nothing is reopened until the focus leaves Edit3.
    ui->Edit3->setEnabled(true);
    ui->Edit3->setText(QStringLiteral("0"));
    ui->Edit3->setFocus();
}

void TFormAbrFec::BitBtn6Click()
{
    // Does no reopening itself, as that hangs on Edit3 losing the focus. It only puts the button
    // back to disabled and moves on to BitBtn5, which closes the dialog.
    ui->BitBtn6->setEnabled(false);
    ui->BitBtn5->setFocus();
}

void TFormAbrFec::Edit3Exit()
{
    // The message boxes and the disabling of Edit3 below can take the focus away and bring this
    // handler in again; m_reabrindo makes such a nested call return at once.
    if (!ui->Edit3->isEnabled() || m_reabrindo)
        return;
    m_reabrindo = true;
    bool ok = false;
    regional::toInt(ui->Edit3->text(), &ok);
    // Text that is not a whole number, such as "12a", is replaced by "0", and that is what
    // ReabreCaixa then receives.
    if (!ok)
        ui->Edit3->setText(QStringLiteral("0"));
    if (m_estado.caixa != 0) {
        mensagem(MsgCaixa::JaAberto);
    } else {
        const RespostaSessao r = ReabreCaixa(m_sessao.Local(), m_estado, ui->Edit3->text());
        if (r.resultado == ResultadoSessao::Erro)
            MostraMensagem(QStringLiteral("ATENÇÃO"), r.erro, QStringLiteral("1"), QStringLiteral("1"));
        else if (r.resultado != ResultadoSessao::Feito)
            mensagem(MensagemSessao(r.resultado));
        // Read again whatever the result, so the labels and the next action follow the database
        // even after a refusal.
        leEstado();
        mostraEstado();
    }
    // Done while m_reabrindo is still set, because disabling a focused field makes it lose the
    // focus. Once the flag is cleared, the disabled field itself stops further calls.
    ui->Edit3->setEnabled(false);
    m_reabrindo = false;
}

// Enter in the opening amount goes on to "&Confirme", which reads it (a
// thousand is typed "1.000" key by key, no number until it is whole).
bool TFormAbrFec::teclaValor(QKeyEvent *k)
{
    if (!ui::TeclaEnter(k))
        return false;
    // Returning true consumes the key, so neither the field nor the dialog's default button sees
    // this Enter; false lets other keys through to the field.
    ui->BitBtn4->setFocus();
    return true;
}

bool TFormAbrFec::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses in Edit1 are taken over; other events keep QDialog's own handling.
    if (watched == ui->Edit1 && event->type() == QEvent::KeyPress)
        return teclaValor(static_cast<QKeyEvent *>(event));
    return QDialog::eventFilter(watched, event);
}
