/*
 * The window that keeps the settlement types. Its two edits are filled from m_tipos, which holds
 * the list and does the checking and storing; the grid shows that same list. Confirming sends the
 * texts of the edits, while deleting works on the list's current row, so that row is put in the
 * edits before the question.
 */
#include "finance/cadastros/UnitTipBaixa.h"

#include "core/nucleo/Grades.h"
#include "core/nucleo/uMensagem.h"
#include "finance/cadastros/GradeCadastro.h"
#include "platform/db/DataSetModel.h"
#include "platform/ui/Campo.h"
#include "platform/ui/EnterAsTab.h"
#include "ui_UnitTipBaixa.h"

#include <QFocusEvent>
#include <QShowEvent>

namespace {
}

TFormTipBaixa::TFormTipBaixa(db::Connection &con, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormTipBaixa), m_tipos(std::make_unique<CadastroTiposBaixa>(con))
{
    ui->setupUi(this);
    // Stops typing at the column's 20 characters; Confirma still checks the name against the
    // column.
    ui->Edit2->setMaxLength(20);
    m_modelo = new db::DataSetModel(&m_tipos->Lista(), this);
    m_modelo->addColumn(QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), Qt::AlignRight | Qt::AlignVCenter);
    m_modelo->addColumn(QStringLiteral("NOME"), QStringLiteral("NOME"), Qt::AlignLeft | Qt::AlignVCenter, 150);
    ui->DBGrid1->setModel(m_modelo);
    // Has to follow setModel, as it connects to the selection model the grid has at this moment.
    // It belongs to the grid.
    new GradeCadastro(ui->DBGrid1, &m_tipos->Lista(), [this] { mostraAtual(); });

    ui::EnterAsTab::install(this);
    // Leaving the code for another field of this window; a box or another
    // window coming up is not leaving it.
    ui::Campo::de(ui->Edit1).aoSair([this] {
        if (isVisible())
            Edit1Exit();
    });
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormTipBaixa::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TFormTipBaixa::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TFormTipBaixa::BitBtn3Click);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &TFormTipBaixa::BitBtn4Click);

    QString erro;
    if (!m_tipos->Recarrega(&erro))
        avisa(erro);
    mostraAtual();
}

TFormTipBaixa::~TFormTipBaixa()
{
    delete ui;
}

void TFormTipBaixa::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Skipped for shows sent by the window system, such as a restore, so the focus stays where the
    // person left it.
    if (!event->spontaneous())
        FormShow();
}

void TFormTipBaixa::FormShow()
{
    AjustaGrid(ui->DBGrid1, {0, 20});
    ui->Edit1->setFocus();
}

void TFormTipBaixa::mostra(const CadastroTiposBaixa::Campos &c)
{
    ui->Edit1->setText(c.codigo);
    ui->Edit2->setText(c.nome);
}

// Needed after each move the program makes, because GradeCadastro reports only rows chosen in the
// grid. With an empty list both edits go blank.
void TFormTipBaixa::mostraAtual()
{
    mostra(m_tipos->CamposAtuais());
}

void TFormTipBaixa::avisa(const QString &texto)
{
    MostraMensagem(kAtencao, texto, QStringLiteral("1"), QStringLiteral("ALERTA"));
}

void TFormTipBaixa::Edit1Exit()
{
    // A known code brings its name and moves the list to it; an unknown one, say 15, keeps the
    // code and blanks the name, ready for a new type.
    mostra(m_tipos->SaiDoCodigo(ui->Edit1->text()));
}

void TFormTipBaixa::BitBtn1Click()
{
    QString codigo, erro;
    if (!m_tipos->ProximoCodigo(&codigo, &erro)) {
        avisa(erro);
        return;
    }
    // The name starts blank. The code is a proposal that Confirma may still replace if another
    // terminal stores it first.
    mostra({codigo, {}});
    ui->Edit1->setFocus();
}

void TFormTipBaixa::BitBtn2Click()
{
    CadastroTiposBaixa::Campos c{ui->Edit1->text(), ui->Edit2->text()};
    QString erro;
    switch (m_tipos->Confirma(&c, &erro)) {
    case CadastroTiposBaixa::Resultado::Inserido:
    case CadastroTiposBaixa::Resultado::Alterado:
        // Confirma has left the list on the stored row, so the edits show the trimmed name and the
        // code really used: 9, say, where 8 was proposed and taken.
        mostraAtual();
        break;
    case CadastroTiposBaixa::Resultado::CodigoInvalido:
        avisa(erro);
        // The focus goes to the code even when the name was the one refused; the message says
        // which it was.
        ui->Edit1->setFocus();
        break;
    case CadastroTiposBaixa::Resultado::JaCadastrado:
    case CadastroTiposBaixa::Resultado::Falhou:
        // Nothing was stored: the fields keep what was typed.
        avisa(erro);
        break;
    }
}

void TFormTipBaixa::BitBtn3Click()
{
    if (m_tipos->Lista().IsEmpty())
        return;
    // The row that goes is the list's current one: shown before the question.
    mostraAtual();
    // The box answers with a text, and anything but "S" leaves the type and the list as they are.
    if (MostraMensagem(kAtencao, QStringLiteral("Deseja Excluir Este Registro ?"), QStringLiteral("3"),
                       QStringLiteral("ALERTA"))
        != QLatin1String("S"))
        return;
    QString erro;
    if (!m_tipos->Exclui(&erro)) {
        avisa(erro);
        return;
    }
    // Exclui has read the list again, so this shows the row it now stands on, or blanks when none
    // is left.
    mostraAtual();
}

void TFormTipBaixa::BitBtn4Click()
{
    accept();
}
