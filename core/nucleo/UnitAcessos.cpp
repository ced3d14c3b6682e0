/*
 * Asks for a second user's name and password and lends that user's rights to one operation. `pede`
 * saves the operator's mask, runs the dialog, which leaves its answer in the session globals, then
 * judges that answer and returns an Autorizacao. While that object lives the signer's mask stays
 * in MascaraAcesso; its destructor puts the saved one back. A depth counter and the mask saved by
 * the outermost signature let MascaraOperador report the operator's own rights throughout, so each
 * `entra` needs its matching `sai`.
 */
#include "core/nucleo/UnitAcessos.h"

#include "core/nucleo/Sessao.h"
#include "core/nucleo/Telas.h"
#include "platform/db/Query.h"
#include "core/nucleo/uMensagem.h"
#include "platform/ui/Campos.h"
#include "platform/ui/Modal.h"
#include "ui_UnitAcessos.h"

#include <QApplication>
#include <QStyle>

TFormAcessos::TFormAcessos(db::Connection &con, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormAcessos), m_con(con)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(415, 206);
    emolduraCaixa(ui->Moldura, Qt::black, 3);
    pintaCabecalho(ui->Panel1, QColor(43, 87, 154));
    ui->Image1->setPixmap(figuraCabecalho(409, 41));
    ui->Label1->lower();
    ui->Label1->hide(); // the band's caption lies under the picture
    QFont titulo(QStringLiteral("Arial"));
    titulo.setPixelSize(21);
    titulo.setBold(true);
    ui->Label2->setFont(titulo);
    ui->Label2->setStyleSheet(QStringLiteral("color: navy; background: transparent;"));
    QFont campo(QStringLiteral("Arial"));
    campo.setPixelSize(16);
    campo.setBold(true);
    for (QWidget *w : {static_cast<QWidget *>(ui->Label3), static_cast<QWidget *>(ui->Label4),
                       static_cast<QWidget *>(ui->Edit1), static_cast<QWidget *>(ui->Edit2)})
        w->setFont(campo);
    ui::Maiusculas(ui->Edit1);
    ui::Maiusculas(ui->Edit2);
    ui->BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    ui->BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));

    connect(ui->Edit1, &QLineEdit::returnPressed, ui->Edit2, qOverload<>(&QWidget::setFocus));
    connect(ui->Edit2, &QLineEdit::returnPressed, this, &TFormAcessos::BitBtn1Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormAcessos::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TFormAcessos::BitBtn2Click);
}

TFormAcessos::~TFormAcessos()
{
    delete ui;
}

void TFormAcessos::showEvent(QShowEvent *event)
{
    centralizaCaixa(this);
    ui->Edit1->setFocus();
    QDialog::showEvent(event);
}

void TFormAcessos::BitBtn1Click()
{
    // Cleared on each try, so a wrong password after an earlier attempt leaves no rights behind.
    MascaraAcesso = 0;
    Autorizado = QStringLiteral("N");
    const QString nome = ui->Edit1->text().trimmed().toUpper();
    const QString senha = ui->Edit2->text().trimmed().toUpper();
    db::Query q(&m_con);
    q.SQL().Add(QStringLiteral("select * from Kestrum"));
    if (!q.Open()) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), q.LastError(), QStringLiteral("1"), QStringLiteral("1"));
        return;
    }
    for (q.First(); !q.Eof(); q.Next()) {
        if (q.FieldByName(QStringLiteral("SENHA")).AsString().trimmed().toUpper() != senha
            || q.FieldByName(QStringLiteral("NOME")).AsString().trimmed().toUpper() != nome)
            continue;
        // A matching user who is not a supervisor still closes the dialog as accepted. Whether
        // that is enough is decided in `pede`, by the flag or by the mask.
        if (q.FieldByName(QStringLiteral("MASTER")).AsString() == QLatin1String("S"))
            Autorizado = QStringLiteral("S");
        MascaraAcesso = q.FieldByName(QStringLiteral("CODVEND")).AsInteger();
        UsuarioAutorizador = q.FieldByName(QStringLiteral("NOME")).AsString();
        // The first matching row ends the search, unlike the login, where the last one counts.
        accept();
        return;
    }
    MostraMensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Usuário ou Senha -> Está Incorreta"), QStringLiteral("1"),
                   QString());
    ui->Edit1->setFocus();
}

void TFormAcessos::BitBtn2Click()
{
    // The zero means nobody signed; `pede` puts the operator's mask back afterwards.
    MascaraAcesso = 0;
    reject();
}

namespace {
// The outermost signature remembers the operator's mask; nested ones (a
// signature asked inside a signed operation) keep it.
int g_emCurso = 0;
// Meaningful only while g_emCurso is above zero; otherwise MascaraOperador reads MascaraAcesso
// itself.
int g_mascaraOperador = 0;

void entra(int mascaraOperador)
{
    // Going from 0 to 1 stores the mask; going from 1 to 2 doesn't. With an operator's mask of 5
    // and a signer's of 7, a nested request passes 7 but 5 stays remembered.
    if (g_emCurso++ == 0)
        g_mascaraOperador = mascaraOperador;
}

void sai()
{
    if (g_emCurso > 0)
        --g_emCurso;
}
} // namespace

int MascaraOperador()
{
    return g_emCurso > 0 ? g_mascaraOperador : MascaraAcesso;
}

int Autorizacao::EmCurso()
{
    return g_emCurso;
}

Autorizacao::Autorizacao(int mascaraOperador, bool concedida)
    : m_mascaraOperador(mascaraOperador), m_concedida(concedida)
{
    entra(mascaraOperador);
}

Autorizacao::Autorizacao(Autorizacao &&other) noexcept
    : m_mascaraOperador(other.m_mascaraOperador), m_concedida(other.m_concedida), m_ativa(other.m_ativa)
{
    // The new object takes over the restoring and the place in the depth count, so the old one
    // must do neither when destroyed.
    other.m_ativa = false;
}

Autorizacao::~Autorizacao()
{
    if (!m_ativa)
        return;
    // Runs for a refused signature too, since that object also entered the count. Nested
    // signatures must end innermost first, so that each puts back the mask that was in force when
    // it began.
    MascaraAcesso = m_mascaraOperador;
    sai();
}

namespace {
Autorizacao pede(int bit)
{
    const int doOperador = MascaraAcesso;
    // The dialog's run counts as a signature in course: the mask is 0 meanwhile.
    entra(doOperador);
    // Both answers start as a refusal, so a dialog closed without a match can't pass on an earlier
    // signature's result.
    Autorizado = QStringLiteral("N");
    MascaraAcesso = 0;
    // The signer is checked against the session's users.
    auto *form = new TFormAcessos(ConexaoDaSessao(), QApplication::activeWindow());
    ui::showModal(form);
    delete form;
    // Ends the dialog's own entry in the count; the Autorizacao returned below makes a new one
    // that lasts as long as it does.
    sai();
    // Bit 0 stands for the supervisor request and tests the flag; other values are tested against
    // the signer's mask, which the dialog has just left in MascaraAcesso.
    const bool ok = bit == 0 ? Autorizado == QLatin1String("S") : TemPermissao(MascaraAcesso, bit) == QLatin1String("S");
    if (!ok)
        MascaraAcesso = doOperador; // a refusal never leaves the operator with less
    return Autorizacao::Construida(doOperador, ok);
}
} // namespace

Autorizacao Autorizacao::PedeSupervisor()
{
    return pede(0);
}

Autorizacao Autorizacao::PedeDireito(int bit)
{
    return pede(bit);
}

Autorizacao Autorizacao::DireitoOuAssinatura(int bit)
{
    // With the right already held no dialog opens, and the object returned will restore the same
    // mask that is now in force.
    if (TemPermissao(MascaraAcesso, bit) == QLatin1String("S"))
        return Autorizacao(MascaraAcesso, true);
    return pede(bit);
}

Autorizacao Autorizacao::Construida(int mascaraOperador, bool concedida)
{
    return Autorizacao(mascaraOperador, concedida);
}

void NegaAcesso()
{
    MostraMensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Usuario não autorizado"), QStringLiteral("1"), QString());
}
