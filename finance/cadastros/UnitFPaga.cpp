/*
 * The window that keeps the payment types. The edits hold texts only; m_formas owns the list and
 * does the database work, and each handler passes it the texts and then shows what it gives back.
 * Rows chosen in the grid reach the edits through GradeCadastro, which doesn't report moves made
 * by the program, so handlers that move the list call mostraAtual themselves.
 */
#include "finance/cadastros/UnitFPaga.h"

#include "core/nucleo/Grades.h"
#include "core/nucleo/uMensagem.h"
#include "finance/cadastros/GradeCadastro.h"
#include "platform/db/DataSetModel.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Campo.h"
#include "platform/ui/Campos.h"
#include "platform/ui/EnterAsTab.h"
#include "ui_UnitFPaga.h"

#include <QFocusEvent>
#include <QShowEvent>

namespace {
}

TFormFPaga::TFormFPaga(db::Connection &con, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormFPaga), m_formas(std::make_unique<CadastroFormasPagamento>(con))
{
    ui->setupUi(this);
    QFont titulo = ui->Label5->font();
    titulo.setPointSize(14);
    titulo.setBold(true);
    ui->Label5->setFont(titulo);
    for (QLineEdit *e : {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4})
        ui::Maiusculas(e);
    ui->Memo1->setPlainText(NotasFormasPagamento().join(QLatin1Char('\n')));
    ui->Memo1->setMinimumWidth(300);

    m_modelo = new db::DataSetModel(&m_formas->Lista(), this);
    db::DataSetModel::Column cd;
    cd.field = cd.title = QStringLiteral("CD");
    cd.alignment = Qt::AlignRight | Qt::AlignVCenter;
    // The pattern "00" shows code 5 as 05; a null code shows blank rather than as zero.
    cd.format = [](const QVariant &v) { return v.isNull() ? QString() : regional::formatFloat(u"00", v.toInt()); };
    m_modelo->addColumn(cd);
    m_modelo->addColumn(QStringLiteral("NOME"), QStringLiteral("NOME"), Qt::AlignLeft | Qt::AlignVCenter, 200);
    m_modelo->addColumn(QStringLiteral("BX"), QStringLiteral("BX"), Qt::AlignCenter);
    m_modelo->addColumn(QStringLiteral("DAV"), QStringLiteral("DAV"), Qt::AlignCenter);
    ui->DBGrid1->setModel(m_modelo);
    // Created after setModel, because it connects to the grid's selection model. The grid is its
    // parent and deletes it.
    new GradeCadastro(ui->DBGrid1, &m_formas->Lista(), [this] { mostraAtual(); });

    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a field could
    // then press one of these.
    for (QPushButton *b : {ui->BitBtn1, ui->BitBtn2, ui->BitBtn3})
        b->setAutoDefault(false);
    ui::EnterAsTab::install(this);
    // Leaving the code for another field of this window; a box or another
    // window coming up is not leaving it.
    ui::Campo::de(ui->Edit1).aoSair([this] {
        // Focus also leaves the field while the window is hiding; looking up the code then would
        // serve nothing.
        if (isVisible())
            Edit1Exit();
    });
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormFPaga::BitBtn1Click);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &TFormFPaga::BitBtn4Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TFormFPaga::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TFormFPaga::BitBtn3Click);

    QString erro;
    if (!m_formas->Recarrega(&erro))
        avisa(erro);
    // Runs after a failed load too, and fills the edits from whatever CamposAtuais returns.
    mostraAtual();
}

TFormFPaga::~TFormFPaga()
{
    delete ui;
}

void TFormFPaga::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A restore by the window system also sends a show event; the focus must not jump back to the
    // code then.
    if (!event->spontaneous())
        FormShow();
}

void TFormFPaga::FormShow()
{
    AjustaGrid(ui->DBGrid1, {0, 20, 1, 2});
    ui->Edit1->setFocus();
}

void TFormFPaga::mostra(const CadastroFormasPagamento::Campos &c)
{
    ui->Edit1->setText(c.codigo);
    ui->Edit2->setText(c.nome);
    ui->Edit3->setText(c.bx);
    ui->Edit4->setText(c.dav);
}

void TFormFPaga::mostraAtual()
{
    mostra(m_formas->CamposAtuais());
}

void TFormFPaga::avisa(const QString &texto)
{
    MostraMensagem(kAtencao, texto, QStringLiteral("1"), QStringLiteral("ALERTA"));
}

void TFormFPaga::Edit1Exit()
{
    // All four edits are replaced, not just the code. A name typed before the code is left gives
    // way to what the lookup returns, so the code has to come first.
    mostra(m_formas->SaiDoCodigo(ui->Edit1->text()));
}

void TFormFPaga::BitBtn1Click()
{
    // Cleared before asking: if no new code can be had, the code stays blank while the other edits
    // keep their text.
    ui->Edit1->clear();
    QString codigo, erro;
    if (!m_formas->ProximoCodigo(&codigo, &erro)) {
        avisa(erro);
        return;
    }
    mostra({codigo, {}, {}, {}});
    ui->Edit1->setFocus();
}

void TFormFPaga::BitBtn4Click()
{
    CadastroFormasPagamento::Campos c{ui->Edit1->text(), ui->Edit2->text(), ui->Edit3->text(), ui->Edit4->text()};
    QString erro;
    // Confirma takes c by pointer and may change it. After a store the edits are filled from the
    // list's current row instead of from c.
    switch (m_formas->Confirma(&c, &erro)) {
    case CadastroFormasPagamento::Resultado::Inserido:
    case CadastroFormasPagamento::Resultado::Alterado:
        mostraAtual();
        break;
    case CadastroFormasPagamento::Resultado::Nada:
        // The code alone is shown again, as Confirma left it; the name and flags stay as typed.
        ui->Edit1->setText(c.codigo);
        break;
    case CadastroFormasPagamento::Resultado::ForaDaFaixa:
        avisa(kMsgCodigoDoisDigitos);
        ui->Edit1->setFocus();
        break;
    case CadastroFormasPagamento::Resultado::JaCadastrado:
    case CadastroFormasPagamento::Resultado::Recusado:
    case CadastroFormasPagamento::Resultado::Falhou:
        // Nothing was stored: the fields keep what was typed.
        avisa(erro);
        break;
    }
}

// Deletes the type whose code is in Edit1, not the grid's row. There are three ways out: deleted,
// then the list's current row is shown; declined at either question, then the list is reloaded
// from its first row; or a database error, which is told and leaves the edits alone.
void TFormFPaga::BitBtn2Click()
{
    QString erro;
    bool excluiu = false;
    if (MostraMensagem(kAtencao, QStringLiteral("Deseja Excluir Este Registro ?"), QStringLiteral("3"),
                       QStringLiteral("ALERTA"))
        == QLatin1String("S")) {
        bool emUso = false;
        // Asked before deleting, since the answer decides whether a second question is needed. If
        // the check itself fails, nothing is deleted.
        if (!m_formas->EmUso(ui->Edit1->text(), &emUso, &erro)) {
            avisa(erro);
            return;
        }
        // The titles keep the code whatever happens: said once more when there are any.
        if (!emUso
            || MostraMensagem(kAtencao, kPerguntaExcluiFormaEmUso, QStringLiteral("3"), QStringLiteral("ALERTA"))
                   == QLatin1String("S")) {
            if (!m_formas->Exclui(ui->Edit1->text(), &erro)) {
                avisa(erro);
                return;
            }
            excluiu = true;
        }
    }
    // Reached by "no" to the first question and by "no" to the second. What was typed is dropped,
    // since mostraAtual then fills the edits from the first row.
    if (!excluiu) {
        if (!m_formas->Recarrega(&erro))
            avisa(erro);
        m_formas->Lista().First();
    }
    mostraAtual();
}

void TFormFPaga::BitBtn3Click()
{
    accept();
}
