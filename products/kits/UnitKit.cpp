/*
 * Runs the kit registry screen over one CadastroKits list, whose current row is shared by the
 * grid, the three fields and the reports. The fields are plain copies filled by mostraAtual, so
 * each move, save or deletion calls it afterwards. m_novo decides what "Confirma" does: it holds a
 * checked code while a new kit is being entered and is empty while a stored kit is being edited.
 * m_saindo keeps the code field from being checked again while its own handling moves the focus.
 */
#include "products/kits/UnitKit.h"

#include "core/nucleo/Grades.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "core/nucleo/uMensagem.h"
#include "platform/db/DataSetModel.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Campo.h"
#include "platform/ui/Campos.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/Modal.h"
#include "products/kits/UnitAjuCom.h"
#include "products/kits/UnitImpKits.h"
#include "products/kits/UnitImpPratoQui.h"
#include "products/kits/UnitKitItens.h"
#include "products/kits/UnitVerKits.h"
#include "ui_UnitKit.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenuBar>
#include <QShowEvent>

TFormKit::TFormKit(db::Connection &con, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormKit), m_con(con), m_kits(con)
{
    ui->setupUi(this);
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    QMenu *manutencao = MainMenu1->addMenu(QStringLiteral("&1-Manutenção"));
    VisualizarArquivos1 = manutencao->addAction(QStringLiteral("&A-Visualizar Arquivos"));
    manutencao->addSeparator();
    SairdoKits1 = manutencao->addAction(QStringLiteral("&Z-Sair do Kits"));
    QMenu *relatorios = MainMenu1->addMenu(QStringLiteral("&2-Relatórios"));
    RelatoriosdosKits1 = relatorios->addAction(QStringLiteral("&A-Relatorios dos Kits"));
    ImprimirComposicao1 = relatorios->addAction(QStringLiteral("&B-Imprimir Composição"));
    QMenu *ajuda = MainMenu1->addMenu(QStringLiteral("&3-Ajuda"));
    ComoutilizarosKits1 = ajuda->addAction(QStringLiteral("&A-Como utilizar os Kits"));
    QMenu *sair = MainMenu1->addMenu(QStringLiteral("&4-Sair"));
    SairdoKits2 = sair->addAction(QStringLiteral("&Z-Sair do Kits"));
    layout()->setMenuBar(MainMenu1);

    ui->BitBtn5->setText(QStringLiteral("Visualizar\nAlterar\nComposição"));
    ui::Maiusculas(ui->Edit1);
    ui::Maiusculas(ui->DBEdit2);
    ui->Edit1->hide();
    // Keeps the Enter-as-Tab handling off this field, since its own Enter handler below decides
    // whether the code may be left.
    ui->Edit1->setProperty("enterAsTab", false);
    ui::Campo::de(ui->Edit1)
        .aoSair([this] {
            // A box or a menu coming up over the screen is not leaving the field.
            if (ui->Edit1->isVisible() && !m_saindo)
                Edit1Exit();
        })
        // Enter leaves the code here, not by a focus change the window may
        // not see; a refused code keeps the focus.
        .aoEnter([this] { Edit1Exit(); });
    ui::Campo::de(ui->DBEdit3).valor(quantia::Tipo::Dinheiro, ui->Label3->text());

    // The model reads the registry's own query, not a copy, so moving or rereading that list
    // affects the grid too.
    m_modelo = new db::DataSetModel(&m_kits.Lista(), this);
    m_modelo->addColumn(QStringLiteral("CODIGO"), QStringLiteral("CODIGO"));
    m_modelo->addColumn(QStringLiteral("NOME"), QStringLiteral("NOME"));
    db::DataSetModel::Column valor;
    valor.field = QStringLiteral("VALOT");
    valor.title = QStringLiteral("VALOR         .");
    valor.alignment = Qt::AlignRight | Qt::AlignVCenter;
    // A kit with no value stored shows an empty cell, distinct from a stored 0, which shows as
    // zero with two decimals.
    valor.format = [](const QVariant &v) { return v.isNull() ? QString() : regional::formatFloat(u"0.00", v.toDouble()); };
    m_modelo->addColumn(valor);
    ui->DBGrid1->setModel(m_modelo);
    ui->DBGrid1->verticalHeader()->hide();
    ui->DBGrid1->horizontalHeader()->setSectionsClickable(false);
    ui::EnterAsTab::install(this);

    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormKit::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TFormKit::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &TFormKit::BitBtn4Click);
    connect(ui->BitBtn5, &QPushButton::clicked, this, &TFormKit::BitBtn5Click);
    connect(ui->SpeedButton1, &QToolButton::clicked, this, [this] { Navega(1); });
    connect(ui->SpeedButton2, &QToolButton::clicked, this, [this] { Navega(2); });
    connect(ui->SpeedButton3, &QToolButton::clicked, this, [this] { Navega(3); });
    connect(ui->SpeedButton4, &QToolButton::clicked, this, [this] { Navega(4); });
    // The first click of a double click has already made that row current through the clicked
    // handler below, so the composition opens for the row under the mouse.
    connect(ui->DBGrid1, &QTableView::doubleClicked, this, &TFormKit::BitBtn5Click);
    connect(ui->DBGrid1, &QTableView::clicked, this, [this](const QModelIndex &i) {
        if (!i.isValid())
            return;
        // Choosing a stored kit gives up a new one in progress. If m_novo stayed set, "Confirma"
        // would store the chosen kit's fields under the new code.
        m_novo.clear();
        escondeCodigo();
        // Model rows count from 0 and records from 1: the third row, index 2, is record 3.
        m_kits.Lista().setRecNo(i.row() + 1);
        mostraAtual();
    });
    connect(VisualizarArquivos1, &QAction::triggered, this, &TFormKit::VisualizarArquivos1Click);
    connect(SairdoKits1, &QAction::triggered, this, &QDialog::accept);
    connect(SairdoKits2, &QAction::triggered, this, &QDialog::accept);
    connect(RelatoriosdosKits1, &QAction::triggered, this, &TFormKit::RelatoriosdosKits1Click);
    connect(ImprimirComposicao1, &QAction::triggered, this, &TFormKit::ImprimirComposicao1Click);
    connect(ComoutilizarosKits1, &QAction::triggered, this, &TFormKit::ComoutilizarosKits1Click);

    QString erro;
    if (!m_kits.Recarrega(&erro))
        avisa(erro);
    mostraAtual();
}

TFormKit::~TFormKit()
{
    delete ui;
}

void TFormKit::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as restoring a minimised window;
    // the grid is fitted just when the program shows the dialog.
    if (!event->spontaneous())
        AjustaGrid(ui->DBGrid1);
}

void TFormKit::avisa(const QString &texto)
{
    MostraMensagem(QStringLiteral("ATENÇÃO"), texto, QStringLiteral("1"), QStringLiteral("ALERTA"));
    // Back from the box: this window takes the keys again.
    activateWindow();
}

// Copies the current row into the fields and selects it in the grid. Text typed and not confirmed
// is overwritten, so call it only where that is meant; with no current row the fields are blanked
// and the selection cleared.
void TFormKit::mostraAtual()
{
    const bool tem = m_kits.TemAtual();
    db::Query &l = m_kits.Lista();
    ui->DBEdit1->setText(tem ? l.FieldByName(QStringLiteral("CODIGO")).AsString() : QString());
    ui->DBEdit2->setText(tem ? l.FieldByName(QStringLiteral("NOME")).AsString() : QString());
    const db::Field &valor = l.FieldByName(QStringLiteral("VALOT"));
    ui->DBEdit3->setText(tem && !valor.IsNull() ? regional::formatFloat(u"0.00", valor.AsFloat()) : QString());
    if (tem)
        ui->DBGrid1->selectRow(l.currentIndex());
    else
        ui->DBGrid1->clearSelection();
}

// Moves the current row: 1 first, 2 prior, 3 next, anything else last. A new kit in progress is
// given up before the move, so the fields and m_novo never speak of different kits.
void TFormKit::Navega(int botao)
{
    db::Query &l = m_kits.Lista();
    m_novo.clear();
    escondeCodigo();
    switch (botao) {
    case 1: l.First(); break;
    case 2: l.Prior(); break;
    case 3: l.Next(); break;
    default: l.Last(); break;
    }
    mostraAtual();
}

void TFormKit::escondeCodigo()
{
    // Hiding the field while it has the focus is not leaving it.
    m_saindo = true;
    ui->Edit1->hide();
    m_saindo = false;
}

void TFormKit::BitBtn1Click()
{
    // An earlier code, accepted but not stored, is dropped: until Edit1Exit accepts another one,
    // no new kit is pending.
    m_novo.clear();
    ui->Edit1->clear();
    ui->Edit1->show();
    ui->Edit1->setFocus(Qt::OtherFocusReason);
}

// Checks the typed code and either starts the new kit, keeps the user in the field or closes the
// screen. It is reached by Enter, by loss of focus and from "Confirma", so it must bear being
// called twice for one departure.
void TFormKit::Edit1Exit()
{
    if (m_saindo || !ui->Edit1->isVisible())
        return;
    // Set for the whole handling: the message box and the focus changes below would otherwise set
    // off the field's exit handler and check the same code again.
    m_saindo = true;
    QString codigo, erro;
    const CadastroKits::Resultado r = m_kits.ConfereNovo(ui->Edit1->text(), &codigo, &erro);
    switch (r) {
    case CadastroKits::Resultado::Vazio:
        // A blank code leaves the kits.
        m_saindo = false;
        reject();
        return;
    case CadastroKits::Resultado::Feito:
        // Nothing is stored yet. The code waits here until "Confirma", where Salva looks it up
        // again.
        m_novo = codigo;
        ui->DBEdit1->setText(codigo);
        ui->DBEdit2->clear();
        ui->DBEdit3->clear();
        // The focus moves to the name before the code field is hidden, because Qt passes the focus
        // of a hidden widget on to another one of its own choosing.
        ui->DBEdit2->setFocus(Qt::OtherFocusReason);
        ui->Edit1->hide();
        // The new kit has no row yet, and a selected row would suggest that a stored kit is being
        // edited.
        ui->DBGrid1->clearSelection();
        ui->DBEdit2->setFocus(Qt::OtherFocusReason);
        break;
    default:
        // A refused code stays in its field, selected, so that typing replaces it. m_novo is still
        // empty, as BitBtn1Click left it.
        avisa(erro);
        ui->Edit1->show();
        ui->Edit1->setFocus(Qt::OtherFocusReason);
        ui->Edit1->selectAll();
        break;
    }
    m_saindo = false;
}

void TFormKit::BitBtn4Click()
{
    if (ui->Edit1->isVisible()) {
        // "Confirma" while the new code is still in its field: the field is
        // left first.
        Edit1Exit();
        // A field still visible means the code was refused; a hidden dialog means a blank code
        // closed the screen. In both cases there is nothing to store.
        if (ui->Edit1->isVisible() || !isVisible())
            return;
    }
    QString erro;
    // An empty m_novo makes this an update of the current kit; otherwise a new kit is stored with
    // that code.
    const CadastroKits::Resultado r = m_kits.Salva(m_novo, ui->DBEdit2->text(), ui->DBEdit3->text(), &erro);
    switch (r) {
    case CadastroKits::Resultado::Feito:
        // The kit is stored now, so a second "Confirma" must update it and not try to create it
        // again.
        m_novo.clear();
        mostraAtual();
        break;
    case CadastroKits::Resultado::Vazio:
        break;
    case CadastroKits::Resultado::ValorInvalido:
        // Nothing stored; what was typed stays for the correction.
        avisa(erro);
        ui->DBEdit3->setFocus(Qt::OtherFocusReason);
        ui->DBEdit3->selectAll();
        break;
    case CadastroKits::Resultado::NaoExiste:
        avisa(erro);
        // The kit on screen is gone, so what was typed has no row to go to and the fields return
        // to the list's current kit.
        m_novo.clear();
        mostraAtual();
        break;
    // The typed text and m_novo stay as they are, so "Confirma" can be tried again for the same
    // new kit.
    default:
        avisa(erro);
        break;
    }
}

void TFormKit::BitBtn2Click()
{
    // A new kit not stored yet (its code being typed or taken): "Excluir"
    // gives it up and the stored kit behind it is shown again, untouched.
    const bool novo = !m_novo.isEmpty() || ui->Edit1->isVisible();
    if (MostraMensagem(QStringLiteral("ATENÇÃO"), kMsgExcluiRegistroKit, QStringLiteral("3"), QStringLiteral("ALERTA"))
        != QLatin1String("S"))
        return;
    if (novo) {
        m_novo.clear();
        escondeCodigo();
        mostraAtual();
        return;
    }
    QString erro;
    if (m_kits.Exclui(&erro) == CadastroKits::Resultado::Falhou)
        avisa(erro);
    // Needed after a failure as well as a success: the fields must match whichever row the list
    // now stands on.
    mostraAtual();
}

void TFormKit::BitBtn5Click()
{
    auto *itens = new TFormKitItens(m_con, this);
    // The kit as the three fields show it.
    itens->MostraKit(ui->DBEdit1->text(), ui->DBEdit2->text(), ui->DBEdit3->text());
    ui::showModal(itens);
    // The parent would free it only when this screen is destroyed; deleting it here keeps dialogs
    // from piling up with each opening.
    delete itens;
}

void TFormKit::VisualizarArquivos1Click()
{
    // The viewer gets this screen's own list, so the row it leaves current is the one shown here
    // on return, and a new kit in progress is given up.
    auto *ver = new TFormVerKits(&m_kits.Lista(), this);
    ui::showModal(ver);
    delete ver;
    m_novo.clear();
    escondeCodigo();
    mostraAtual();
}

void TFormKit::RelatoriosdosKits1Click()
{
    // Created without a parent, so the delete below is what frees it. The preview runs on the
    // form's own query, and the form must therefore outlive it.
    auto *form = new TFormImpKits(m_con);
    if (form->Erro().isEmpty())
        form->QuickRep1.visualiza(this);
    else
        avisa(form->Erro());
    delete form;
}

void TFormKit::ImprimirComposicao1Click()
{
    // The sheet is for the list's current kit, not for the text in the fields: a new code or a
    // changed value not yet confirmed is not printed.
    const QString codigo = m_kits.CodigoAtual();
    db::Query &l = m_kits.Lista();
    auto *form = new TFormImpPratoQui(m_con, codigo);
    if (form->Erro().isEmpty()) {
        // The caption reads like "CESTA1 / CESTA BASICA". With no current kit the name is left
        // blank and the value is 0.
        form->setKit(codigo + QStringLiteral(" / ") + (m_kits.TemAtual() ? l.FieldByName(QStringLiteral("NOME")).AsString() : QString()),
                     FormataValor(QStringLiteral("#,##0.00"), 12,
                                  m_kits.TemAtual() ? l.FieldByName(QStringLiteral("VALOT")).AsFloat() : 0));
        form->QuickRep1.visualiza(this);
    } else {
        avisa(form->Erro());
    }
    delete form;
}

void TFormKit::ComoutilizarosKits1Click()
{
    auto *ajuda = new TFormAjuCom(this);
    ui::showModal(ajuda);
    delete ajuda;
}
