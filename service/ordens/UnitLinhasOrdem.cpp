/*
 * Builds four dialogs in code: a service picker, two forms that add a service or a part to an
 * order, and the editor of the service catalogue. The entry forms get the connection and the order
 * number from their caller, look a code up when its field is left, and write through GravaUmaVez,
 * closing as accepted only after a write that succeeded. The picker and the editor each own a
 * CatalogoServicos, whose current row drives the grid and the fields. The editor compares its
 * fields with the texts it last filled in, and settles a difference before it moves to another
 * entry.
 */
#include "service/ordens/UnitLinhasOrdem.h"

#include "core/nucleo/ControlesTela.h"
#include "core/nucleo/Grades.h"
#include "core/nucleo/GravaUmaVez.h"
#include "core/nucleo/MolduraTela.h"
#include "core/nucleo/Telas.h"
#include "core/nucleo/uMensagem.h"
#include "platform/ui/Campo.h"
#include "platform/ui/Campos.h"
#include "platform/db/DataSetModel.h"
#include "platform/regional/Regional.h"
#include "service/ordens/OrdensServico.h"

#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTableView>

namespace {

// For notices only, so the answer of MostraMensagem is dropped; the questions below call it
// directly and compare the answer with "S".
void avisa(const QString &texto)
{
    MostraMensagem(QStringLiteral("ATENÇÃO"), texto, QStringLiteral("1"), QStringLiteral("1"));
}

// A quantity or value field read for writing, as its kind reads it. A
// refusal is shown naming the field, which takes the focus and keeps what
// was typed.
bool leNumero(QLineEdit *campo, double *valor)
{
    QString erro;
    // The kind given to the field by declaraLinha decides how its text is read, so a field has to
    // be declared before it comes here. *valor is to be used only after true.
    if (ui::Campo::de(campo).le(valor, &erro))
        return true;
    avisa(erro);
    campo->setFocus();
    return false;
}

// The quantity and the value of a service or a part line.
void declaraLinha(QLineEdit *quantidade, QLineEdit *valor)
{
    ui::Campo::de(quantidade).valor(quantia::Tipo::Quantidade, QStringLiteral("Quantidade"));
    ui::Campo::de(valor).valor(quantia::Tipo::Dinheiro, QStringLiteral("Valor"));
}

// Shared by the picker and the catalogue editor, so both grids have the same three columns. The
// widths passed to AjustaGrid in their showEvent methods follow this order: code, name, price. A
// column added here needs a width in both.
void colunasCatalogo(db::DataSetModel *m)
{
    m->addColumn(QStringLiteral("CODIGO"), QStringLiteral("Codigo"));
    m->addColumn(QStringLiteral("NOME"), QStringLiteral("Serviço"));
    db::DataSetModel::Column valor;
    valor.field = QStringLiteral("VALOR");
    valor.title = QStringLiteral("Valor");
    valor.alignment = Qt::AlignRight | Qt::AlignVCenter;
    valor.format = controles::TextoDinheiro;
    m->addColumn(valor);
}

} // namespace

// --- TFormLocServ ---------------------------------------------------------------

TFormLocServ::TFormLocServ(db::Connection &con, QWidget *parent)
    : QDialog(parent), m_catalogo(std::make_unique<servico::CatalogoServicos>(con))
{
    const MolduraEmCodigo m =
        MontaMoldura(this, QStringLiteral(".: Localizar Serviços :."), QStringLiteral("Localizar Serviços"));
    DBGrid1 = controles::Grade(this, QStringLiteral("DBGrid1"));
    // The model gets a pointer to the catalogue's own list, not a copy, so a row number in the
    // grid is also a row number for VaiParaLinha.
    m_modelo = new db::DataSetModel(&m_catalogo->Lista(), this);
    colunasCatalogo(m_modelo);
    DBGrid1->setModel(m_modelo);
    // Enter on a row closes just as the button does. Nothing is stored here, because the choice is
    // the row the catalogue already stands on.
    ui::Campo::de(DBGrid1).aoEnter([this] { accept(); });
    m.corpo->addWidget(DBGrid1);
    BitBtn1 = controles::BotaoComEnter(this, QStringLiteral("BitBtn1"), QStringLiteral("Retornar"));
    m.corpo->addLayout(controles::BotoesADireita({BitBtn1}));
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    // Keeps the catalogue on the row the grid shows, which is the one CodigoEscolhido reads.
    // setModel() gives the view a new selection model, so this connection has to come after it;
    // made earlier, it would listen to an object no longer in use.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &i) { m_catalogo->VaiParaLinha(i.row()); });
    QString erro;
    // A catalogue that does not open is reported and the dialog is still built; showEvent then
    // selects a row only if there is one.
    if (!m_catalogo->Abre(&erro))
        avisa(erro);
    resize(560, 380);
}

TFormLocServ::~TFormLocServ() = default;

QString TFormLocServ::CodigoEscolhido() const
{
    return m_catalogo->CodigoAtual();
}

void TFormLocServ::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous event comes from the window system, for instance when a minimised window is
    // restored. Running the set-up again then would throw away the row the user had reached and go
    // back to the first.
    if (!event->spontaneous()) {
        centralizaCaixa(this);
        AjustaGrid(DBGrid1, {14, 30, 10});
        if (m_modelo->rowCount() > 0)
            DBGrid1->setCurrentIndex(m_modelo->index(0, 0));
        DBGrid1->setFocus();
    }
}

// --- TFormIncServ ----------------------------------------------------------------

TFormIncServ::TFormIncServ(db::Connection &con, int numeroOrdem, QWidget *parent)
    : QDialog(parent), m_con(con), m_numero(numeroOrdem)
{
    const MolduraEmCodigo m =
        MontaMoldura(this, QStringLiteral("..: Cadastro de Serviço :.."), QStringLiteral("Inserir Serviços"));
    auto *quadro = new QGroupBox(QStringLiteral("|  Informe o Serviço realizado |"), this);
    quadro->setObjectName(QStringLiteral("GroupBox1"));
    auto *form = new QFormLayout(quadro);
    Edit1 = controles::Campo(this, QStringLiteral("Edit1"), QStringLiteral("0"));
    SpeedButton1 = controles::BotaoComEnter(this, QStringLiteral("SpeedButton1"), QStringLiteral("Loc.Serviço"));
    auto *linhaCodigo = new QHBoxLayout;
    linhaCodigo->addWidget(Edit1);
    linhaCodigo->addWidget(SpeedButton1);
    form->addRow(QStringLiteral("Codigo do serviço"), linhaCodigo);
    Edit2 = controles::Campo(this, QStringLiteral("Edit2"));
    // Each of the five description lines holds 40 characters; Edit1Exit cuts a catalogue name to
    // the same length.
    Edit2->setMaxLength(40);
    form->addRow(QStringLiteral("Serviço"), Edit2);
    for (int i = 0; i < 4; ++i) {
        // The names run on from Edit2: i = 0 gives Edit3 and i = 3 gives Edit6, which is why the
        // quantity below is Edit7.
        Outras[i] = controles::Campo(this, QStringLiteral("Edit%1").arg(i + 3));
        Outras[i]->setMaxLength(40);
        form->addRow(QString(), Outras[i]);
    }
    Edit7 = controles::Campo(this, QStringLiteral("Edit7"), QStringLiteral("0"));
    Edit8 = controles::Campo(this, QStringLiteral("Edit8"), QStringLiteral("0,00"));
    form->addRow(QStringLiteral("Quantidade"), Edit7);
    form->addRow(QStringLiteral("Valor"), Edit8);
    Edit9 = controles::Campo(this, QStringLiteral("Edit9"), servico::TextoNumeroOrdem(numeroOrdem));
    // The number is there but hidden. BitBtn1Click writes with m_numero, so changing this field's
    // text does not change the order written to.
    Edit9->hide();
    m.corpo->addWidget(quadro);
    BitBtn1 = controles::BotaoComEnter(this, QStringLiteral("BitBtn1"), QStringLiteral("Confimar"));
    BitBtn2 = controles::BotaoComEnter(this, QStringLiteral("BitBtn2"), QStringLiteral("Retornar"));
    m.corpo->addLayout(controles::BotoesADireita({BitBtn1, BitBtn2}));

    ui::MaiusculasAoDigitar(Edit2);
    for (QLineEdit *e : Outras)
        ui::MaiusculasAoDigitar(e);
    declaraLinha(Edit7, Edit8);
    // The path Enter takes, ending on the confirm button. The search button and "Retornar" are
    // left out, so Enter passes over them.
    m_ordem = {Edit1, Edit2, Outras[0], Outras[1], Outras[2], Outras[3], Edit7, Edit8, BitBtn1};
    controles::EnterAvanca(m_ordem);
    // The lookup hangs on leaving the field, not on each key, so a half-typed code is not searched
    // for.
    ui::Campo::de(Edit1).aoSair([this] { Edit1Exit(); });
    connect(SpeedButton1, &QPushButton::clicked, this, &TFormIncServ::SpeedButton1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormIncServ::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    resize(520, 400);
}

void TFormIncServ::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        centralizaCaixa(this);
        Edit1->setFocus();
    }
}

// Copies a catalogue entry into the line. It runs each time the code field is left, so a code that
// is found replaces the name, quantity and price typed before: the quantity goes back to 1 and the
// price to the catalogue's. The four further description lines are not touched.
void TFormIncServ::Edit1Exit()
{
    QString erro;
    const std::optional<servico::Oferta> s = servico::ServicoDoCatalogo(m_con, Edit1->text(), &erro);
    if (!s)
        return; // a code not in the catalogue changes nothing
    Edit2->setText(s->nome.left(40));
    Edit7->setText(QStringLiteral("1"));
    Edit8->setText(controles::Dinheiro(s->valor));
}

void TFormIncServ::SpeedButton1Click()
{
    auto *loc = new TFormLocServ(m_con, this);
    const QString codigo = EscolhaDoSeletor(*loc);
    // The picker is a child of this dialog, so without the delete each search would leave one more
    // alive until this dialog is destroyed. The code was copied out just before.
    delete loc;
    activateWindow();
    Edit1->setFocus();
    // Closed without a choice: the line stays as it was.
    if (codigo.isEmpty())
        return;
    Edit1->setText(codigo);
    // Leaving the field then fills the service; it is filled now as well,
    // should the focus not come back here first.
    Edit1Exit();
}

void TFormIncServ::BitBtn1Click()
{
    double quant = 0, valor = 0;
    // The quantity is read first, and when it is refused the value is not read at all, so one
    // message is shown at a time and the focus stays on the field it names.
    if (!leNumero(Edit7, &quant) || !leNumero(Edit8, &valor))
        return;
    QStringList outras;
    for (QLineEdit *e : Outras)
        outras << e->text();
    // The description, the four further lines as typed, the quantity and the value become the rows
    // to write. They are built once, before the write, so confirming and writing work on the same
    // set.
    const QVector<servico::LinhaServico> linhas = servico::LinhasDoServico(Edit2->text(), outras, quant, valor);
    QString erro;
    // Becomes true in one of two ways: GravaServico reports success, or the second callback finds
    // that an earlier try had been written and sets it without writing again.
    bool gravado = false;
    // Confirmed again after "não foi possível saber se foi gravado": the
    // service is added once (one found written is said so).
    if (!GravaUmaVez(
            this, m_con, [&] { gravado = servico::GravaServico(m_con, m_numero, linhas, &erro); },
            [&] { gravado = true; }, QString::number(m_numero)))
        return;
    if (!gravado) {
        // Nothing of the service was written (or, the link lost with its
        // commit, not known to be: told alone); what was typed stays.
        avisa(MensagemDaGravacao(QStringLiteral("O serviço não foi gravado:"), erro, QStringLiteral(" ")));
        return;
    }
    // Reached only with gravado true; the earlier returns leave the dialog open so that the user
    // can correct the line or try again.
    accept();
}

// --- TFormIncPeca ----------------------------------------------------------------

TFormIncPeca::TFormIncPeca(db::Connection &con, int numeroOrdem, QWidget *parent)
    : QDialog(parent), m_con(con), m_numero(numeroOrdem)
{
    const MolduraEmCodigo m = MontaMoldura(this, QStringLiteral("..: Informar peços usadas no serviço :.."),
                                           QStringLiteral("Inserir Produtos"));
    auto *quadro = new QGroupBox(QStringLiteral("|  Informe as peças utilizadas |"), this);
    quadro->setObjectName(QStringLiteral("GroupBox1"));
    auto *form = new QFormLayout(quadro);
    Edit1 = controles::Campo(this, QStringLiteral("Edit1"));
    Edit1->setMaxLength(14);
    SpeedButton1 = controles::BotaoComEnter(this, QStringLiteral("SpeedButton1"), QString());
    SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    // SpeedButton1Click opens this same screen by name, so the button is off where no such screen
    // is registered.
    SpeedButton1->setEnabled(TelaExiste(QStringLiteral("TFormLcPro")));
    auto *linhaCodigo = new QHBoxLayout;
    linhaCodigo->addWidget(Edit1);
    linhaCodigo->addWidget(SpeedButton1);
    form->addRow(QStringLiteral("Produto"), linhaCodigo);
    // This text doubles as the sign that no product was found: Edit1Exit puts it back when the
    // lookup gives nothing.
    Label2 = new QLabel(QStringLiteral("Nome do produto"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    form->addRow(QString(), Label2);
    Edit2 = controles::Campo(this, QStringLiteral("Edit2"), QStringLiteral("0"));
    Edit3 = controles::Campo(this, QStringLiteral("Edit3"), QStringLiteral("0,00"));
    form->addRow(QStringLiteral("Quantidade"), Edit2);
    form->addRow(QStringLiteral("Valor"), Edit3);
    Edit4 = controles::Campo(this, QStringLiteral("Edit4"), servico::TextoNumeroOrdem(numeroOrdem));
    // Hidden, and not read back: the part is written with m_numero.
    Edit4->hide();
    m.corpo->addWidget(quadro);
    BitBtn1 = controles::BotaoComEnter(this, QStringLiteral("BitBtn1"), QStringLiteral("Confimar"));
    BitBtn2 = controles::BotaoComEnter(this, QStringLiteral("BitBtn2"), QStringLiteral("Retornar"));
    m.corpo->addLayout(controles::BotoesADireita({BitBtn1, BitBtn2}));

    ui::MaiusculasAoDigitar(Edit1);
    declaraLinha(Edit2, Edit3);
    // Enter goes from product to quantity to value and then to the confirm button, passing over
    // the product picker.
    m_ordem = {Edit1, Edit2, Edit3, BitBtn1};
    controles::EnterAvanca(m_ordem);
    ui::Campo::de(Edit1).aoSair([this] { Edit1Exit(); });
    connect(SpeedButton1, &QPushButton::clicked, this, &TFormIncPeca::SpeedButton1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormIncPeca::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    resize(480, 260);
}

void TFormIncPeca::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        centralizaCaixa(this);
        Edit1->setFocus();
    }
}

// Puts the code into the form CodigoPeca gives it, then looks up that same form. BitBtn1Click
// sends the field's text, so what is written is the code that was looked up and shown.
void TFormIncPeca::Edit1Exit()
{
    const QString codigo = servico::CodigoPeca(Edit1->text());
    // Rewritten only when it differs, since setText() also clears the selection and the undo
    // history of the field.
    if (codigo != Edit1->text())
        Edit1->setText(codigo);
    // The price starts again from zero before the lookup, so a code that is not found does not
    // keep the price of the product before it.
    Edit3->setText(QStringLiteral("0,00"));
    QString erro;
    const std::optional<servico::Oferta> p = servico::ProdutoDaPeca(m_con, codigo, &erro);
    if (p) {
        Label2->setText(p->nome);
        // Money, two places, as the service dialog shows its price.
        Edit3->setText(controles::Dinheiro(p->valor));
    } else {
        Label2->setText(QStringLiteral("Nome do produto"));
    }
}

void TFormIncPeca::SpeedButton1Click()
{
    const QString codigo = EscolheCodigo(QStringLiteral("TFormLcPro"));
    activateWindow();
    Edit1->setFocus();
    // Closed without a choice: the line stays as it was.
    if (codigo.isEmpty())
        return;
    Edit1->setText(codigo);
    // The field has just been given the focus and has not been left, so the name and price are
    // filled here without waiting for that.
    Edit1Exit();
}

void TFormIncPeca::BitBtn1Click()
{
    double quant = 0, valor = 0;
    if (!leNumero(Edit2, &quant) || !leNumero(Edit3, &valor))
        return;
    bool gravada = false;
    QString erro;
    // True when GravaPeca succeeds, or when an earlier try is found written and the second
    // callback sets it.
    bool ok = false;
    // Confirmed again after "não foi possível saber se foi gravado": the
    // part is added once (one found written is said so).
    if (!GravaUmaVez(
            this, m_con, [&] { ok = servico::GravaPeca(m_con, m_numero, Edit1->text(), quant, valor, &gravada, &erro); },
            [&] { ok = true; }, QString::number(m_numero)))
        return;
    // A refused part leaves the dialog open with its fields as they are, ready for another try.
    if (!ok) {
        avisa(erro);
        return;
    }
    accept();
}

// --- TFormCadServ -----------------------------------------------------------------

TFormCadServ::TFormCadServ(db::Connection &con, QWidget *parent)
    : QDialog(parent), m_catalogo(std::make_unique<servico::CatalogoServicos>(con))
{
    const MolduraEmCodigo m = MontaMoldura(this, QStringLiteral("..:: Cadastro de Serviços ::.."),
                                           QStringLiteral("Cadastro de Serviços"));
    auto *linha1 = new QHBoxLayout;
    linha1->addWidget(new QLabel(QStringLiteral("Codigo"), this));
    Edit1 = controles::Campo(this, QStringLiteral("Edit1"));
    Edit1->setMaxLength(14);
    linha1->addWidget(Edit1);
    BitBtn1 = controles::BotaoComEnter(this, QStringLiteral("BitBtn1"), QStringLiteral("Novo"));
    linha1->addWidget(BitBtn1);
    // The icons, the names below and the values of Movimento share one order: the click handler
    // turns i straight into a Movimento. Changing one of the three alone would give a button that
    // shows one move and makes another.
    const QStyle::StandardPixmap icones[4] = {QStyle::SP_MediaSkipBackward, QStyle::SP_ArrowLeft,
                                              QStyle::SP_ArrowRight, QStyle::SP_MediaSkipForward};
    const char *nomes[4] = {"Primeiro", "Anterior", "Proximo", "Ultimo"};
    for (int i = 0; i < 4; ++i) {
        Navegador[i] = controles::BotaoComEnter(this, QString::fromLatin1(nomes[i]), QString());
        Navegador[i]->setIcon(style()->standardIcon(icones[i]));
        // Without focus, a click on these buttons does not take it from the code field. Otherwise
        // a half-typed code would first run Edit1Exit, which may ask whether to create an entry,
        // before the move.
        Navegador[i]->setFocusPolicy(Qt::NoFocus);
        linha1->addWidget(Navegador[i]);
        connect(Navegador[i], &QPushButton::clicked, this, [this, i] {
            if (!assenta())
                return;
            // Reached only after what was typed has been saved or nothing was pending; a refusal
            // returns above and the entry stays on screen.
            m_catalogo->Navega(servico::CatalogoServicos::Movimento(i));
            mostra();
        });
    }
    linha1->addStretch();
    m.corpo->addLayout(linha1);
    auto *form = new QFormLayout;
    DBEdit1 = controles::Campo(this, QStringLiteral("DBEdit1"));
    DBEdit1->setMaxLength(30);
    DBEdit2 = controles::Campo(this, QStringLiteral("DBEdit2"));
    form->addRow(QStringLiteral("Serviço"), DBEdit1);
    form->addRow(QStringLiteral("Valor"), DBEdit2);
    m.corpo->addLayout(form);
    BitBtn2 = controles::BotaoComEnter(this, QStringLiteral("BitBtn2"), QStringLiteral("Retornar"));
    BitBtn3 = controles::BotaoComEnter(this, QStringLiteral("BitBtn3"), QStringLiteral("Excluir"));
    BitBtn4 = controles::BotaoComEnter(this, QStringLiteral("BitBtn4"), QStringLiteral("Confirma"));
    m.corpo->addLayout(controles::BotoesADireita({BitBtn2, BitBtn3, BitBtn4}));
    DBGrid1 = controles::Grade(this, QStringLiteral("DBGrid1"));
    m_modelo = new db::DataSetModel(&m_catalogo->Lista(), this);
    colunasCatalogo(m_modelo);
    DBGrid1->setModel(m_modelo);
    m.corpo->addWidget(DBGrid1);

    ui::MaiusculasAoDigitar(Edit1);
    ui::MaiusculasAoDigitar(DBEdit1);
    // Declares the price as money, the reading that grava() relies on.
    ui::Campo::de(DBEdit2).valor(quantia::Tipo::Dinheiro, QStringLiteral("Valor"));
    // Both ways out of the code field lead to Edit1Exit. m_saindo tells the leaving handler that
    // it is already running, because a message shown by it takes the focus from the field and
    // would start it again.
    ui::Campo::de(Edit1)
        .aoSair([this] {
            if (!m_saindo)
                Edit1Exit();
        })
        .aoEnter([this] {
            m_saindo = true;
            Edit1Exit();
            // Edit1Exit may have moved the focus itself, to a refused price or to the name of a
            // new entry. Enter goes on to the name only if the focus is still here.
            if (Edit1->hasFocus())
                DBEdit1->setFocus(Qt::TabFocusReason);
            m_saindo = false;
        });
    ui::Campo::de(DBEdit1).enterPara(DBEdit2, Qt::TabFocusReason);
    // Enter on the price only moves to "Confirma"; it does not save.
    ui::Campo::de(DBEdit2).aoEnter([this] { BitBtn4->setFocus(Qt::TabFocusReason); });
    // The row changes when the user moves in the grid and also when mostra() selects it.
    // m_mostrando tells the two apart; without it, filling the screen would come back here and
    // start another save and another fill.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &i) {
        if (m_mostrando || !i.isValid())
            return;
        // Kept as a plain number before assenta() may save, since a QModelIndex is not meant to be
        // held across changes to the model.
        const int linha = i.row();
        if (!assenta()) {
            // The grid goes back to the entry still shown.
            m_mostrando = true;
            // The grid has already moved by now, so it is sent back. With no current entry this is
            // -1 and the grid is left alone.
            const int atual = m_catalogo->TemAtual() ? m_catalogo->Lista().currentIndex() : -1;
            if (atual >= 0 && atual < m_modelo->rowCount())
                DBGrid1->setCurrentIndex(m_modelo->index(atual, 0));
            m_mostrando = false;
            return;
        }
        m_catalogo->VaiParaLinha(linha);
        mostra();
    });
    connect(BitBtn1, &QPushButton::clicked, this, &TFormCadServ::BitBtn1Click);
    // reject() ends in done(), which saves what is pending, so "Retornar" does not drop typed text
    // in silence.
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormCadServ::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TFormCadServ::BitBtn4Click);
    QString erro;
    if (!m_catalogo->Abre(&erro))
        avisa(erro);
    resize(600, 460);
}

TFormCadServ::~TFormCadServ() = default;

void TFormCadServ::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        centralizaCaixa(this);
        AjustaGrid(DBGrid1, {14, 30, 10});
        // The first fill of the fields happens here, not in the constructor, after the columns
        // have their widths.
        mostra();
        Edit1->setFocus();
    }
}

// Fills the screen from the catalogue's current entry and remembers the name and price texts,
// against which Pendente() compares. It has to run after each change of entry and after a
// confirmed save, or Pendente() would compare with old texts. With codigo false the code box keeps
// its text.
void TFormCadServ::mostra(bool codigo)
{
    m_mostrando = true;
    const bool tem = m_catalogo->TemAtual();
    if (codigo)
        Edit1->setText(m_catalogo->CodigoAtual());
    m_nomeMostrado = m_catalogo->NomeAtual();
    // With no entry the price is blank, not a zero amount.
    m_valorMostrado = tem ? controles::Dinheiro(m_catalogo->ValorAtual()) : QString();
    DBEdit1->setText(m_nomeMostrado);
    DBEdit2->setText(m_valorMostrado);
    // Name and price belong to an entry: with none there is nothing to type into.
    DBEdit1->setReadOnly(!tem);
    DBEdit2->setReadOnly(!tem);
    const int linha = m_catalogo->TemAtual() ? m_catalogo->Lista().currentIndex() : -1;
    // Selects the row only when it lies within the grid; -1 or a row past the end leaves the
    // selection as it is.
    if (linha >= 0 && linha < m_modelo->rowCount())
        DBGrid1->setCurrentIndex(m_modelo->index(linha, 0));
    m_mostrando = false;
}

// Compares texts, not amounts: with "10,00" shown, typing "10" counts as pending although the
// amount is the same, and typing "10,00" again does not. With no entry nothing is pending.
bool TFormCadServ::Pendente() const
{
    return m_catalogo->TemAtual() && (DBEdit1->text() != m_nomeMostrado || DBEdit2->text() != m_valorMostrado);
}

bool TFormCadServ::grava(QString *erro, bool *valorRecusado)
{
    *valorRecusado = false;
    double valor = 0;
    // The price is read before anything is written, so a refused price does not leave the name
    // saved alone. valorRecusado separates this case from a failed Salva, and the callers use it
    // to send the focus to the price.
    if (!ui::Campo::de(DBEdit2).le(&valor, erro)) {
        *valorRecusado = true;
        return false;
    }
    return m_catalogo->Salva(DBEdit1->text(), valor, erro);
}

bool TFormCadServ::assenta()
{
    if (!Pendente())
        return true;
    QString erro;
    bool valorRecusado = false;
    if (grava(&erro, &valorRecusado))
        return true;
    avisa(erro);
    // The message took the activation; the window gets it back before one of its fields is given
    // the focus.
    activateWindow();
    if (valorRecusado)
        DBEdit2->setFocus();
    return false;
}

// An empty code, or the code of the entry shown, does nothing. Another code first settles what is
// pending and is then searched for: if found it is shown, if not the user is asked whether to
// create it.
void TFormCadServ::Edit1Exit()
{
    const QString codigo = Edit1->text().trimmed();
    if (codigo.isEmpty())
        return;
    // Passing through the field without changing the code must not reload the entry, which would
    // wipe a name or price not yet saved.
    if (codigo == m_catalogo->CodigoAtual())
        return;
    // What was typed into the entry shown is saved before another is shown
    // or made; when it cannot be, the code box goes back to that entry.
    const bool saindo = m_saindo;
    // The flag is raised around assenta(), whose message takes the focus. Its former value is put
    // back, not false, because under Enter it was already true and has to stay so until that
    // handler ends.
    m_saindo = true;
    const bool assentado = assenta();
    m_saindo = saindo;
    if (!assentado) {
        Edit1->setText(m_catalogo->CodigoAtual());
        return;
    }
    QString erro;
    bool achou = false;
    // Two separate answers: false means the search itself failed, while achou false after true
    // means that no entry has this code.
    if (!m_catalogo->Localiza(codigo, &achou, &erro)) {
        avisa(erro);
        return;
    }
    if (achou) {
        mostra();
        return;
    }
    // The question below takes the focus as well; the flag keeps that from starting this method
    // again.
    m_saindo = true;
    const bool sim = MostraMensagem(QStringLiteral("ATENÇÃO"), servico::kMsgServicoNaoLocalizado, QStringLiteral("2"),
                                    QString()) == QLatin1String("S");
    activateWindow();
    if (!sim) {
        Edit1->setFocus();
        m_saindo = false;
        return;
    }
    if (!m_catalogo->Cadastra(codigo, &erro))
        avisa(erro);
    // Runs whether or not Cadastra succeeded, so the fields follow the entry the catalogue now
    // stands on.
    mostra();
    DBEdit1->setFocus();
    m_saindo = false;
}

// Creates nothing by itself. It shows the last entry and empties the code box; the new entry is
// made by Edit1Exit once a code not in the catalogue is typed and the user agrees.
void TFormCadServ::BitBtn1Click()
{
    if (!assenta())
        return;
    m_catalogo->Navega(servico::CatalogoServicos::Movimento::Ultimo);
    mostra();
    // After mostra(), which has just written the last entry's code into this box.
    Edit1->clear();
    Edit1->setFocus();
}

void TFormCadServ::BitBtn3Click()
{
    if (MostraMensagem(QStringLiteral("ATENÇÃO"), servico::kMsgExcluiRegistro, QStringLiteral("3"),
                       QStringLiteral("ALERTA"))
        == QLatin1String("S")) {
        QString erro;
        if (!m_catalogo->Exclui(&erro))
            avisa(erro);
        // The fields are filled again after success and after failure alike, from whichever entry
        // is current now.
        mostra();
        return;
    }
    // Kept: the code box shows the entry's code, what was typed stays.
    Edit1->setText(m_catalogo->CodigoAtual());
}

void TFormCadServ::BitBtn4Click()
{
    QString erro;
    bool valorRecusado = false;
    // Calls grava() and not assenta(), which writes nothing when the texts are unchanged:
    // "Confirma" attempts the save each time.
    if (!grava(&erro, &valorRecusado)) {
        // Nothing written; what was typed stays.
        avisa(erro);
        activateWindow();
        if (valorRecusado)
            DBEdit2->setFocus();
        return;
    }
    // Also records the saved texts as the ones shown, so closing right after finds nothing
    // pending.
    mostra();
    Edit1->setFocus();
}

void TFormCadServ::done(int r)
{
    // What was typed and not confirmed is saved as the screen closes; when
    // it cannot be, the user chooses between staying and leaving without it.
    if (Pendente()) {
        QString erro;
        bool valorRecusado = false;
        // The question is asked only when the save fails. An answer other than "S" keeps the
        // screen open; "S" goes on to close and the typed text is lost.
        if (!grava(&erro, &valorRecusado)
            && MostraMensagem(QStringLiteral("ATENÇÃO"), erro + QLatin1Char('\n') + kMsgSairSemGravar,
                              QStringLiteral("3"), QStringLiteral("ALERTA"))
                   != QLatin1String("S")) {
            activateWindow();
            if (valorRecusado)
                DBEdit2->setFocus();
            return;
        }
    }
    QDialog::done(r);
}
