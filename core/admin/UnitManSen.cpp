/*
 * Keeps the operators in one query, m_kestrum, whose current row is the state shared by the name
 * list, the grid and the bound edits. Choosing a name or a grid row moves that row, and
 * BitBtn4Click then turns its CODVEND mask into ticks. Novo, Confirmar and Excluir run their own
 * SQL through m_con and afterwards call reabreKestrum to read the table again, so the rows on
 * screen are replaced rather than patched. MascaraMarcada goes the other way, from ticks to the
 * number Confirmar stores.
 */
#include "core/admin/UnitManSen.h"

#include "core/nucleo/Sessao.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "core/nucleo/uMensagem.h"
#include "platform/db/Comando.h"
#include "platform/db/DataSetModel.h"
#include "platform/db/FieldLink.h"
#include "platform/ui/Campos.h"
#include "platform/ui/EnterAsTab.h"
#include "ui_UnitManSen.h"
#include "core/nucleo/Grades.h"

#include <QKeyEvent>
#include <QSignalBlocker>
#include <QStyle>

namespace {
const QColor kAzul(43, 87, 154);

void mostraErro(const QString &erro)
{
    MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("1"));
}
} // namespace

TFormManSen::TFormManSen(db::Connection &con, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormManSen), m_con(con), m_kestrum(&con)
{
    ui->setupUi(this);
    setFixedSize(size());
    pintaCabecalho(ui->Panel1, kAzul);
    ui->Label1->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    // Both buttons are hidden, but their handlers stay in use: the other methods call them to show
    // the rights and to refill the names.
    ui->BitBtn4->hide();
    ui->BitBtn6->hide();

    // Each box is paired with its right once, here. BitBtn4Click and MascaraMarcada both walk this
    // list, so a right added to it is shown and saved alike.
    m_direitos = {{ui->CheckBox1, Direito::AbrirFecharCaixa},    {ui->CheckBox2, Direito::ImprimirCaixa},
                  {ui->CheckBox3, Direito::CadastroProdutos},    {ui->CheckBox4, Direito::ContasReceber},
                  {ui->CheckBox5, Direito::ContasPagar},         {ui->CheckBox6, Direito::MovimentarEstoque},
                  {ui->CheckBox7, Direito::SangriaReforco},      {ui->CheckBox8, Direito::BloquearValorVenda},
                  {ui->CheckBox9, Direito::CancelarItem},        {ui->CheckBox10, Direito::SairVendaSemSenha},
                  {ui->CheckBox11, Direito::FecharTelaVenda}};
    m_perfis = {{ui->RadioButton1, Direito::Retaguarda},
                {ui->RadioButton2, Direito::SomenteVenda},
                {ui->RadioButton3, Direito::SomenteBalcao}};

    for (QLineEdit *e : {ui->DBEdit1, ui->DBEdit2, ui->DBEdit3})
        ui::Maiusculas(e);
    // Nome is typed only for a new user. Leaving it does not show the stored
    // rights again: for a new row that would only clear boxes already ticked.
    ui->DBEdit1->setEnabled(false);
    ui->ListBox1->installEventFilter(this);
    ui::EnterAsTab::install(this);

    db::Query &k = m_kestrum;
    db::FieldLink::bind(ui->DBEdit1, &k, QStringLiteral("NOME"));
    db::FieldLink::bind(ui->DBEdit2, &k, QStringLiteral("SENHA"));
    db::FieldLink::bind(ui->DBEdit3, &k, QStringLiteral("MASTER"));

    m_modelo = new db::DataSetModel(&k, this);
    m_modelo->addColumn(QStringLiteral("NOME"), QStringLiteral("NOME"));
    m_modelo->addColumn(QStringLiteral("MASTER"), QStringLiteral("MASTER"));
    m_modelo->addColumn(QStringLiteral("CODVEND"), QStringLiteral("CRIPTY"), Qt::AlignRight | Qt::AlignVCenter);
    ui->DBGrid1->setModel(m_modelo);
    // Connected after setModel, because setting a model gives the view a new selection model and a
    // connection to the earlier one would be lost.
    connect(ui->DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!m_sincronizando)
            DBGrid1Click();
    });
    // A click on the row that is already current changes no row, so it needs this signal to show
    // the stored rights again. The list below has itemClicked for the same reason.
    connect(ui->DBGrid1, &QTableView::clicked, this, &TFormManSen::DBGrid1Click);
    // The grid follows the row the list, the buttons and the reopening make current.
    connect(&k, &db::DataSet::currentChanged, this, &TFormManSen::mostraLinhaNaGrade);

    connect(ui->ListBox1, &QListWidget::currentRowChanged, this, &TFormManSen::ListBox1Click);
    connect(ui->ListBox1, &QListWidget::itemClicked, this, &TFormManSen::ListBox1Click);
    connect(ui->ListBox1, &QListWidget::itemDoubleClicked, this, &TFormManSen::ListBox1Click);

    ui->BitBtn3->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    ui->BitBtn2->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    ui->BitBtn5->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    ui->BitBtn1->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormManSen::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TFormManSen::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TFormManSen::BitBtn3Click);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &TFormManSen::BitBtn4Click);
    connect(ui->BitBtn5, &QPushButton::clicked, this, &TFormManSen::BitBtn5Click);
    connect(ui->BitBtn6, &QPushButton::clicked, this, &TFormManSen::BitBtn6Click);

    // Comes last because opening the query can already reach mostraLinhaNaGrade and the rights
    // lists, which need the model and the pairs built above.
    FormCreate();
}

TFormManSen::~TFormManSen()
{
    delete ui;
}

void TFormManSen::FormCreate()
{
    // A starting profile is needed, since BitBtn4Click leaves the profile alone when the mask
    // holds no profile bit.
    ui->RadioButton1->setChecked(true);
    if (!reabreKestrum())
        return;
    BitBtn4Click();
    BitBtn6Click();
}

void TFormManSen::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TFormManSen::FormShow()
{
    AjustaGrid(ui->DBGrid1, {15, 1, 0});
    mostraLinhaNaGrade();
}

void TFormManSen::FormClose()
{
    m_kestrum.Close();
}

// Accepting, rejecting and closing the visible dialog all pass through here, so the query is
// closed whichever way the screen ends.
void TFormManSen::done(int r)
{
    FormClose();
    QDialog::done(r);
}

// Reads the whole table again. On failure the error has already been shown and callers only have
// to stop. The former current row is not restored, so a caller that needs a given row must look it
// up afterwards, as BitBtn3Click does by ID.
bool TFormManSen::reabreKestrum()
{
    db::Query &k = m_kestrum;
    k.Close();
    k.SQL().Clear();
    k.SQL().Add(QStringLiteral("select  * from kestrum"));
    if (!k.Open()) {
        mostraErro(k.LastError());
        return false;
    }
    return true;
}

void TFormManSen::mostraLinhaNaGrade()
{
    const int linha = m_kestrum.currentIndex();
    if (linha < 0 || linha >= m_modelo->rowCount())
        return;
    // Selecting the row emits currentRowChanged at once. Without the flag that would run
    // DBGrid1Click, which would move the query again in the middle of its own change and reset the
    // ticks.
    m_sincronizando = true;
    ui->DBGrid1->setCurrentIndex(m_modelo->index(linha, 0));
    m_sincronizando = false;
}

void TFormManSen::DBGrid1Click()
{
    // Model rows count from 0 and record numbers from 1, so the first grid row, 0, becomes record
    // 1.
    const QModelIndex atual = ui->DBGrid1->currentIndex();
    if (atual.isValid())
        m_kestrum.setRecNo(atual.row() + 1);
    BitBtn4Click();
}

// Every box is set on or off from the mask, so nothing stays ticked from the operator shown
// before; ticks not yet confirmed are lost.
void TFormManSen::BitBtn4Click()
{
    const int mascara = m_kestrum.FieldByName(QStringLiteral("CODVEND")).AsInteger();
    for (const CaixaDireito &d : m_direitos)
        d.caixa->setChecked(TemPermissao(mascara, d.bit) == QLatin1String("S"));
    // A mask without a profile bit leaves the profile as it was.
    for (const auto &[botao, bit] : m_perfis)
        if (TemPermissao(mascara, bit) == QLatin1String("S"))
            botao->setChecked(true);
}

void TFormManSen::BitBtn6Click()
{
    // Read from the rows as they stand, so the current row does not move.
    const QSignalBlocker bloqueio(ui->ListBox1);
    // Clearing, filling and selecting would each be able to emit currentRowChanged and reach
    // ListBox1Click; the blocker holds until the method returns. The list therefore ends on its
    // first name whatever row the query is on.
    ui->ListBox1->clear();
    db::Query &k = m_kestrum;
    if (db::Field *nome = k.FindField(QStringLiteral("NOME")))
        for (const db::DataSet::Row &linha : k.rows())
            ui->ListBox1->addItem(db::Field::toText(linha.value(nome->Index())));
    if (ui->ListBox1->count() > 0)
        ui->ListBox1->setCurrentRow(0);
}

void TFormManSen::ListBox1Click()
{
    const QListWidgetItem *item = ui->ListBox1->currentItem();
    if (!item)
        return;
    // The row is found by the name's text, not by its place in the list.
    m_kestrum.Locate(QStringLiteral("NOME"), item->text());
    BitBtn4Click();
}

int TFormManSen::MascaraMarcada() const
{
    // Adding works as a bitwise "or" only while no two entries share a bit: ticked bits 1 and 4,
    // say, give 5, but the same bit added twice would turn into another right.
    int mascara = 0;
    for (const CaixaDireito &d : m_direitos)
        if (d.caixa->isChecked())
            mascara += d.bit;
    for (const auto &[botao, bit] : m_perfis)
        if (botao->isChecked())
            mascara += bit;
    return mascara;
}

void TFormManSen::BitBtn3Click()
{
    ui->DBEdit1->setEnabled(true);
    // The key is drawn before the insert and the row is inserted with it:
    // reading the generator back afterwards could pick up a user another
    // terminal has just added, and Confirmar would then overwrite that user.
    const qint64 id = m_con.GeneratorValue(QStringLiteral("SENHA"), 1);
    // A negative key means the generator failed; nothing has been inserted yet, so the name field
    // is just locked again.
    if (id < 0) {
        ui->DBEdit1->setEnabled(false);
        mostraErro(m_con.LastError());
        return;
    }
    // The row is in the table from here on with only its key given; Confirmar later updates it and
    // never inserts.
    if (!m_con.Execute(QStringLiteral("insert into kestrum (id) values (?)"), {id})) {
        ui->DBEdit1->setEnabled(false);
        mostraErro(m_con.LastError());
        return;
    }
    if (!reabreKestrum())
        return;
    // The new row has no name yet, so the key is the way to find it again.
    m_kestrum.Locate(QStringLiteral("ID"), id);
    BitBtn4Click();
    ui->DBEdit1->setFocus();
    for (const CaixaDireito &d : m_direitos)
        d.caixa->setChecked(false);
}

void TFormManSen::BitBtn5Click()
{
    // Texts and mask are taken before anything else, because disabling a field that has the focus
    // moves the focus on, and reopening the query changes what the bound edits show.
    const QString nome = ui->DBEdit1->text();
    const QString master = ui->DBEdit3->text();
    const QString senha = ui->DBEdit2->text();
    const int mascara = MascaraMarcada();
    // Remembered so that a failed update gives the name field back as it was: open for a new user,
    // locked for an existing one.
    const bool nomeLiberado = ui->DBEdit1->isEnabled();
    ui->DBEdit1->setEnabled(false);
    db::Query &k = m_kestrum;
    if (!k.Active() || k.IsEmpty())
        return;
    // Bound, never written into the statement: the password stays out of
    // the SQL log.
    if (!m_con.Execute(QStringLiteral("update kestrum set nome = ?, master = ?, senha = ?, codvend = ? where id = ?"),
                       {db::Texto(nome), db::Texto(master), db::Texto(senha), mascara,
                        k.FieldByName(QStringLiteral("ID")).Value()})) {
        // Not saved: say so and leave what was typed on the screen.
        ui->DBEdit1->setEnabled(nomeLiberado);
        mostraErro(m_con.LastError());
        return;
    }
    // The update is already done at this point; a failure here concerns only the reading back.
    if (!reabreKestrum())
        return;
    BitBtn6Click();
    BitBtn4Click();
}

void TFormManSen::BitBtn2Click()
{
    db::Query &k = m_kestrum;
    if (!k.Active() || k.IsEmpty())
        return;
    // Taken before the question, so the row deleted is the one that was current when it was asked.
    const QVariant id = k.FieldByName(QStringLiteral("ID")).Value();
    // The question opens on "Não": Enter deletes nothing.
    if (MostraMensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Excluir Usuario?"), QStringLiteral("3"),
                       QStringLiteral("1"))
        == QLatin1String("S")) {
        if (!m_con.Execute(QStringLiteral("delete from kestrum where id = ?"), {id}))
            mostraErro(m_con.LastError());
    }
    // Runs after a refusal and after a failed delete too, so the screen is reloaded in every case.
    if (!reabreKestrum())
        return;
    BitBtn4Click();
    BitBtn6Click();
}

void TFormManSen::BitBtn1Click()
{
    close();
}

bool TFormManSen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->ListBox1 && event->type() == QEvent::KeyPress) {
        // Enter picks the name and goes on to the password. Returning true keeps the key from the
        // list: "M" carries printable text and is swallowed, while the arrows carry none and still
        // move the selection.
        auto *tecla = static_cast<QKeyEvent *>(event);
        if (ui::TeclaEnter(tecla)) {
            ListBox1Click();
            ui->DBEdit2->setFocus();
            return true;
        }
        // Typing would jump to a name by its first letters; only choosing counts.
        if (!tecla->text().isEmpty() && tecla->text().at(0).isPrint())
            return true;
    }
    return QDialog::eventFilter(watched, event);
}
