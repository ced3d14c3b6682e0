/*
 * The window that keeps the sellers. The code edit picks the seller: leaving it calls SaiDoCodigo,
 * which finds or creates one, and the eight data edits then show that seller's data. They are
 * written back together by Grava, on the confirm button or Enter in the phone. The code and the
 * data are shown by separate steps, mostraAtual doing both, so a handler can set the code itself
 * and refresh the data alone.
 */
#include "finance/cadastros/UnitVendedor.h"

#include "core/nucleo/Grades.h"
#include "core/nucleo/InteracaoTela.h"
#include "core/nucleo/uMensagem.h"
#include "finance/cadastros/GradeCadastro.h"
#include "platform/db/DataSetModel.h"
#include "platform/ui/Campo.h"
#include "platform/ui/Campos.h"
#include "platform/ui/EnterAsTab.h"
#include "ui_UnitVendedor.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QShowEvent>

namespace {
// The columns behind the data fields, in the fields' order.
const char *const kColunas[] = {"NOME", "ENDERECO", "CIDADE", "ESTADO", "CEP", "FONE", "CNPJ", "ESTADUAL"};
} // namespace

TFormVendedor::TFormVendedor(db::Connection &con, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormVendedor), m_vendedores(std::make_unique<CadastroVendedores>(con))
{
    ui->setupUi(this);
    pintaCabecalho(ui->Panel1, QColor(43, 87, 154));
    QFont titulo = ui->Label10->font();
    titulo.setPointSize(14);
    titulo.setBold(true);
    ui->Label10->setFont(titulo);
    ui->Label10->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    ui::Maiusculas(ui->Edit1);
    const QList<QLineEdit *> campos = dados();
    // Kept in capitals, as the sale screen's seller search looks them up.
    for (int i = 0; i < campos.size(); ++i) {
        // The limit comes from the column at the same index, so kColunas and dados() must keep the
        // same order: index 3 is ESTADO and DBEdit4.
        campos[i]->setMaxLength(TamanhoCampoVendedor(QString::fromLatin1(kColunas[i])));
        ui::Maiusculas(campos[i]);
    }

    m_modelo = new db::DataSetModel(&m_vendedores->Lista(), this);
    m_modelo->addColumn(QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), Qt::AlignRight | Qt::AlignVCenter);
    m_modelo->addColumn(QStringLiteral("NOME"), QStringLiteral("NOME"));
    m_modelo->addColumn(QStringLiteral("CIDADE"), QStringLiteral("CIDADE"));
    m_modelo->addColumn(QStringLiteral("ESTADO"), QStringLiteral("ESTADO"));
    ui->DBGrid1->setModel(m_modelo);
    // Comes after setModel, because it connects to the grid's selection model; the grid owns it.
    new GradeCadastro(ui->DBGrid1, &m_vendedores->Lista(), [this] { mostraAtual(); });

    ui::EnterAsTab::install(this);
    // Enter in the phone confirms.
    ui->DBEdit6->setProperty("enterAsTab", false);
    // With the property off, Enter no longer moves on from this edit and is left to this handler.
    ui::Campo::de(ui->DBEdit6).aoEnter([this] { BitBtn5Click(); });
    // Leaving the code for another field of this window; a box or another
    // window coming up is not leaving it.
    ui::Campo::de(ui->Edit1).aoSair([this] {
        if (isVisible())
            Edit1Exit();
    });
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormVendedor::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TFormVendedor::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TFormVendedor::BitBtn3Click);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &TFormVendedor::BitBtn4Click);
    connect(ui->BitBtn5, &QPushButton::clicked, this, &TFormVendedor::BitBtn5Click);

    QString erro;
    if (!m_vendedores->Abre(&erro))
        avisa(erro);
    mostraAtual();
}

TFormVendedor::~TFormVendedor()
{
    delete ui;
}

// The order is relied on in two loops: the constructor pairs it with kColunas, and mostraDados
// with its list of values. Moving one entry here alone would show a value in the wrong edit and
// limit it by another column's size.
QList<QLineEdit *> TFormVendedor::dados() const
{
    return {ui->DBEdit1, ui->DBEdit2, ui->DBEdit3, ui->DBEdit4, ui->DBEdit5, ui->DBEdit6, ui->DBEdit7, ui->DBEdit8};
}

void TFormVendedor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A restore by the window system is a spontaneous show and must not pull the focus back to the
    // code.
    if (!event->spontaneous())
        FormShow();
}

void TFormVendedor::FormShow()
{
    AjustaGrid(ui->DBGrid1, {0, 30, 20, 2});
    ui->Edit1->setFocus();
}

// Leaves Edit1 alone: callers that have just set a code there would otherwise lose it.
void TFormVendedor::mostraDados()
{
    const CadastroVendedores::Dados d = m_vendedores->DadosAtuais();
    const QStringList valores{d.nome, d.endereco, d.cidade, d.estado, d.cep, d.fone, d.cnpj, d.estadual};
    const QList<QLineEdit *> campos = dados();
    // Asked once for all edits: they are editable together or not at all.
    const bool tem = m_vendedores->TemAtual();
    for (int i = 0; i < campos.size(); ++i) {
        campos[i]->setText(valores[i]);
        // Nothing to write them to until a seller is chosen.
        campos[i]->setReadOnly(!tem);
    }
}

void TFormVendedor::mostraAtual()
{
    ui->Edit1->setText(m_vendedores->CodigoAtual());
    mostraDados();
}

void TFormVendedor::avisa(const QString &texto)
{
    MostraMensagem(kAtencao, texto, QStringLiteral("1"), QStringLiteral("ALERTA"));
}

void TFormVendedor::Edit1Exit()
{
    QString codigo = ui->Edit1->text(), erro;
    // codigo goes in as typed and may come back changed, so the edit is filled from it afterwards.
    // The questions on the way are put through the InteracaoPadrao object.
    switch (m_vendedores->SaiDoCodigo(&codigo, InteracaoPadrao(), &erro)) {
    case CadastroVendedores::Saida::Invalido:
    case CadastroVendedores::Saida::NaoCriado:
        // The person stays on the code until it leads to a seller; the data edits are not
        // refreshed here.
        ui->Edit1->setFocus();
        break;
    case CadastroVendedores::Saida::Existe:
    case CadastroVendedores::Saida::Criado:
    case CadastroVendedores::Saida::JaCadastrado:
        // A seller stored meanwhile by another terminal is shown just like one found or created.
        ui->Edit1->setText(codigo);
        mostraDados();
        break;
    case CadastroVendedores::Saida::Falhou:
        avisa(erro);
        ui->Edit1->setFocus();
        break;
    }
}

void TFormVendedor::BitBtn1Click()
{
    QString codigo, erro;
    if (!m_vendedores->ProximoCodigo(&codigo, &erro)) {
        avisa(erro);
        return;
    }
    ui->Edit1->setText(codigo);
    mostraDados();
    // With the focus on the code, leaving it takes the proposed number through Edit1Exit, exactly
    // like a typed one.
    ui->Edit1->setFocus();
}

void TFormVendedor::BitBtn2Click()
{
    // Moves the focus and nothing more. Whether the name can be changed was settled by
    // mostraDados, which makes the edits read-only while there is no current seller.
    ui->DBEdit1->setFocus();
}

void TFormVendedor::BitBtn5Click()
{
    // Filled by position, so the edits must follow the order of the members of Dados.
    const CadastroVendedores::Dados d{ui->DBEdit1->text(), ui->DBEdit2->text(), ui->DBEdit3->text(),
                                      ui->DBEdit4->text(), ui->DBEdit5->text(), ui->DBEdit6->text(),
                                      ui->DBEdit7->text(), ui->DBEdit8->text()};
    QString erro;
    // The code in Edit1 is not passed on: which seller is written depends on the one m_vendedores
    // holds as current.
    if (!m_vendedores->Grava(d, &erro)) {
        // Nothing was written: the fields keep what was typed.
        avisa(erro);
        return;
    }
    // Shows the data as m_vendedores now has it, in place of the typed texts.
    mostraDados();
    ui->Edit1->setFocus();
}

void TFormVendedor::BitBtn3Click()
{
    if (MostraMensagem(kAtencao, kPerguntaExcluiVendedor, QStringLiteral("3"), QStringLiteral("ALERTA"))
        == QLatin1String("S")) {
        QString erro;
        // Deletes by the code in the edit. On failure the handler stops here, so the edits still
        // show the seller that was not deleted.
        if (!m_vendedores->Exclui(ui->Edit1->text(), &erro)) {
            avisa(erro);
            return;
        }
    } else {
        QString erro;
        // Declining opens the list again, and what was typed but not confirmed is replaced by the
        // current seller below.
        if (!m_vendedores->Abre(&erro))
            avisa(erro);
    }
    mostraAtual();
}

void TFormVendedor::BitBtn4Click()
{
    accept();
}
