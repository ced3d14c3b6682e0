/*
 * Shows one product at a time for entry and correction, beside a list of every product. The row on
 * screen lives in m_produto, whose columns are linked to the edit fields; m_lista holds just
 * enough to pick a code, and carrega reads the full row by it. Commands that would replace the row
 * ask podeSair first, which drops an untouched edit or hands a changed one to salva. salva checks
 * the fields, writes through m_cadastro, corrects the list's row and reads the product back.
 * m_camposAbertos decides whether a loaded row goes into edit.
 */
#include "products/cadastro/UnitProd.h"

#include "core/nucleo/Empresa.h"
#include "core/nucleo/MolduraTela.h"
#include "core/nucleo/Produto.h"
#include "core/nucleo/Telas.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "core/nucleo/uMensagem.h"
#include "platform/db/FieldLink.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Campo.h"
#include "platform/ui/Arquivos.h"
#include "platform/ui/Campos.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/Modal.h"
#include "products/cadastro/ImagemProduto.h"
#include "products/cadastro/ListaProdutos.h"
#include "products/cadastro/UnitEstIni.h"
#include "products/cadastro/UnitTitTab.h"
#include "products/grade/GradeProduto.h"
#include "products/grade/UnitGradeCad.h"
#include "products/grade/UnitGradeMovCad.h"
#include "ui_UnitProd.h"

#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QShowEvent>

namespace {


QString nome(const char *s)
{
    return QString::fromLatin1(s);
}

// Text fields typed in capitals.
bool maiusculo(const QString &campo)
{
    // Read in two places that must agree: the constructor, which makes these fields type in
    // capitals, and salva, which puts their values in capitals again before writing.
    static const QStringList campos{"CODIGO",  "CODBARRA", "REFERENCIA", "NOME",     "LOCACAO",
                                    "COR",     "BALANCA",  "ETIQUETA",   "GARANTIA", "NUMERO"};
    return campos.contains(campo);
}

} // namespace

// Order counts here: the list needs its model before its selection can be watched, and the fields
// are linked to the product before the handlers that reformat them are connected.
TFormProd::TFormProd(db::Connection &con, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormProd), m_con(con), m_cadastro(con), m_produto(&con),
      m_lista(new ListaProdutos(this))
{
    ui->setupUi(this);
    MolduraTela(this, ui->Moldura, ui->Panel1, ui->Label1);
    ui->Panel2->hide();
    ui->Panel3->hide();

    // The fields, each bound to its column of the product on screen.
    const struct {
        // A size of 0 means no length limit is set on the field.
        QLineEdit *campo;
        const char *coluna;
        int tamanho;
    } campos[] = {
        {ui->DBEdit1, "ID", 0},         {ui->DBEdit2, "CODBARRA", 16},  {ui->DBEdit3, "REFERENCIA", 12},
        {ui->DBEdit4, "NOME", 40},      {ui->DBEdit5, "CAIXA", 0},      {ui->DBEdit6, "MINIMO", 0},
        {ui->DBEdit7, "LOCACAO", 5},    {ui->DBEdit8, "COR", 12},       {ui->DBEdit9, "BALANCA", 1},
        {ui->DBEdit10, "ETIQUETA", 1},  {ui->DBEdit11, "MEDIO", 0},     {ui->DBEdit12, "GARANTIA", 15},
        {ui->DBEdit13, "NUMERO", 5},    {ui->DBEdit14, "VALIDADE", 0},  {ui->DBEdit15, "COMISSAO", 0},
        {ui->DBEdit16, "MARCA", 20},    {ui->DBEdit17, "CUSTO", 0},     {ui->DBEdit18, "VALOR", 0},
        {ui->DBEdit19, "VALOR1", 0},    {ui->DBEdit20, "VALOR2", 0},
    };
    for (const auto &c : campos) {
        // mostraNumeros and Modificado find a field's column again through this property, so a
        // field they handle must go through this table.
        c.campo->setProperty("coluna", nome(c.coluna));
        if (c.tamanho > 0)
            c.campo->setMaxLength(c.tamanho);
        if (maiusculo(nome(c.coluna)))
            ui::Maiusculas(c.campo);
        // Capitals as they are typed, so the field gets them too.
        if (maiusculo(nome(c.coluna)))
            ui::Campo::de(c.campo).maiusculas();
        db::FieldLink::bind(c.campo, &m_produto, nome(c.coluna));
    }
    ui->Edit1->setMaxLength(14);
    ui::Maiusculas(ui->Edit1);
    ui::Campo::de(ui->Edit1).maiusculas();
    // The figures: the quantity per box and the minimum stock are
    // quantities, the commission a percentage, the rest money. Letters are
    // refused as typed; signs and separators are kept as typed, for the
    // figure's reading to take or refuse, naming the field.
    const QRegularExpression numero(QStringLiteral("[-0-9,. ]*"));
    for (QLineEdit *e : camposNumericos()) {
        // The whole text must be made of these characters: "-5" and "1.234,50" can be typed, "12a"
        // cannot. "1,2,3" passes too, and is left to the check made when saving.
        e->setValidator(new QRegularExpressionValidator(numero, e));
        const quantia::Tipo tipo = e == ui->DBEdit5 || e == ui->DBEdit6 ? quantia::Tipo::Quantidade
                                   : e == ui->DBEdit15                  ? quantia::Tipo::Percentual
                                                                        : quantia::Tipo::Dinheiro;
        // The caption is the one the label has now. The price captions change later in
        // mostraTitulos, so confereCampos asks for the caption again when it names a field.
        ui::Campo::de(e).valor(tipo, rotuloDoCampo(e));
    }
    // The cost keeps its column's third place; the prices go to the cent.
    ui::Campo::de(ui->DBEdit17).casas(3);
    // This field is also taken out of the Enter-as-Tab rule at the end of the constructor, so
    // Enter saves here instead of moving on.
    ui::Campo::de(ui->DBEdit20).aoEnter([this] { BitBtn7Click(); });
    // An untouched "  /  /  " is no expiry date.
    ui->DBEdit14->setInputMask(QStringLiteral("00/00/00; "));
    // After the links have shown a row: prices with two decimals, the lists,
    // the margin.
    for (auto sinal : {&db::DataSet::reset, &db::DataSet::stateChanged})
        connect(&m_produto, sinal, this, [this] {
            mostraNumeros();
            mostraCombos();
            mostraMargem();
        });
    connect(&m_produto, &db::DataSet::currentChanged, this, [this] {
        mostraNumeros();
        mostraCombos();
        mostraMargem();
    });
    // textEdited comes from the user's typing and not from setText, so the places that fill these
    // fields by code call mostraMargem themselves.
    for (QLineEdit *e : {ui->DBEdit17, ui->DBEdit18})
        connect(e, &QLineEdit::textEdited, this, &TFormProd::mostraMargem);

    // The lists.
    ui->DBComboBox1->addItems({QStringLiteral("N"), QStringLiteral("S")});
    ui->DBComboBox2->addItems({QStringLiteral("UN-Unidade"), QStringLiteral("LT-Litro"), QStringLiteral("KG-Quilo"),
                               QStringLiteral("CX-Caixa"), QStringLiteral("MT-Metro"), QStringLiteral("CR-Cartela"),
                               QStringLiteral("PA-Par")});
    QString erro;
    QVector<CadastroProduto::Opcao> opcoes;
    // Entry 0 is blank and carries a null value: choosing it empties the column, and mostraCombos
    // falls back to it when the column is null or its code is not in the list.
    ui->DBLookupComboBox1->addItem(QString(), QVariant());
    if (m_cadastro.Grupos(&opcoes, &erro))
        for (const auto &o : opcoes)
            ui->DBLookupComboBox1->addItem(o.nome, o.codigo);
    ui->DBLookupComboBox2->addItem(QString(), QVariant());
    if (m_cadastro.Fornecedores(&opcoes, &erro))
        for (const auto &o : opcoes)
            ui->DBLookupComboBox2->addItem(QStringLiteral("%1 - %2").arg(o.codigo).arg(o.nome), o.codigo);
    // Writes the user's choice into the column. activated is not sent by setCurrentIndex, so
    // mostraCombos can move the lists without changing the product. abreEdicao does nothing while
    // the fields are closed, hence the state check before the value is set.
    auto escolha = [this](QComboBox *combo, const char *coluna, std::function<QVariant(int)> valor) {
        connect(combo, &QComboBox::activated, this, [this, coluna, valor](int i) {
            abreEdicao();
            if (m_produto.State() == db::DataSetState::Edit || m_produto.State() == db::DataSetState::Insert)
                m_produto.FieldByName(nome(coluna)).setValue(valor(i));
        });
    };
    escolha(ui->DBComboBox1, "GRADE", [this](int i) { return QVariant(ui->DBComboBox1->itemText(i)); });
    // The column holds the two letters before the dash: "CX-Caixa" is stored as "CX". mostraCombos
    // finds the entry again by that beginning, so entries need different first two letters.
    escolha(ui->DBComboBox2, "UNIDADE", [this](int i) { return QVariant(ui->DBComboBox2->itemText(i).left(2)); });
    escolha(ui->DBLookupComboBox1, "CLASSE", [this](int i) { return ui->DBLookupComboBox1->itemData(i); });
    escolha(ui->DBLookupComboBox2, "FORNECEDOR", [this](int i) { return ui->DBLookupComboBox2->itemData(i); });
    connect(ui->DBComboBox2, &QComboBox::currentTextChanged, this, &TFormProd::caixaVisivel);

    // The list of every product.
    QTableView *lista = ui->DBGrid1;
    // Setting the model creates the selection model that is connected further down, so this has to
    // come first.
    lista->setModel(m_lista);
    lista->verticalHeader()->hide();
    lista->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    lista->verticalHeader()->setDefaultSectionSize(22);
    lista->horizontalHeader()->setSectionsClickable(false);
    lista->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    const int larguras[] = {140, 520, 90, 120, 120};
    for (int i = 0; i < 5; ++i)
        lista->setColumnWidth(i, larguras[i]);
    lista->horizontalHeader()->setStretchLastSection(true);
    connect(lista->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &atual) {
                // Rows selected by the program itself are let through without loading; otherwise
                // selectRow in vaiParaLinha and selecionaNaLista would come back here and load a
                // product again.
                if (!m_sincronizando && atual.isValid())
                    vaiParaLinha(atual.row());
            });
    // Code order unless the stored setting says otherwise. FormShow writes the list's order back
    // through GravaOrdem.
    bool porNome = false;
    if (!m_cadastro.OrdemPorNome(&porNome, &erro))
        avisa(erro);
    if (!m_lista->Carrega(m_con, porNome, &erro))
        avisa(erro);
    mostraTitulos();

    // The quick search.
    QTableWidget *achados = ui->DBGrid2;
    achados->setColumnCount(2);
    achados->setHorizontalHeaderLabels({QStringLiteral("CODIGO"), QStringLiteral("NOME")});
    achados->verticalHeader()->hide();
    achados->verticalHeader()->setDefaultSectionSize(22);
    achados->horizontalHeader()->setStretchLastSection(true);
    achados->setColumnWidth(0, 130);
    // Lets eventFilter see the result grid's keys before the grid does.
    achados->installEventFilter(this);
    ui::Maiusculas(ui->Edit2);
    connect(ui->Edit2, &QLineEdit::textChanged, this, &TFormProd::Edit2Change);
    connect(achados, &QTableWidget::cellDoubleClicked, this, &TFormProd::EscolheBusca);
    connect(ui->SpeedButton5, &QPushButton::clicked, ui->Panel2, &QWidget::hide);
    connect(ui->SpeedButton1, &QPushButton::clicked, this, [this] { AbreBusca(CadastroProduto::Busca::Nome); });
    connect(ui->SpeedButton2, &QPushButton::clicked, this, [this] { AbreBusca(CadastroProduto::Busca::Codigo); });
    connect(ui->SpeedButton3, &QPushButton::clicked, this, [this] { AbreBusca(CadastroProduto::Busca::Barras); });
    const struct {
        Qt::Key tecla;
        CadastroProduto::Busca modo;
    } teclas[] = {{Qt::Key_F2, CadastroProduto::Busca::Nome},
                  {Qt::Key_F3, CadastroProduto::Busca::Codigo},
                  {Qt::Key_F4, CadastroProduto::Busca::Barras}};
    for (const auto &t : teclas) {
        auto *atalho = new QShortcut(QKeySequence(t.tecla), this);
        // A copy for the lambda to hold: the shortcut outlives this loop and the table of keys.
        const CadastroProduto::Busca modo = t.modo;
        connect(atalho, &QShortcut::activated, this, [this, modo] { AbreBusca(modo); });
    }
    // The code box is left, the quick search is only there while in use.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *antes, QWidget *agora) {
        // Coming back to the search text empties the results; they fill again at the next change
        // of the text.
        if (agora == ui->Edit2)
            ui->DBGrid2->setRowCount(0);
        // The panel stays while the focus is in its text or its results, and goes when the focus
        // moves anywhere else, including out of the program, where agora is null.
        if (ui->Panel2->isVisible() && agora != ui->Edit2 && agora != ui->DBGrid2)
            ui->Panel2->hide();
        // Counts as leaving the code box only when the focus goes to another widget of this same
        // window. A message box or another program taking the focus does not start the code
        // lookup.
        if (antes == ui->Edit1 && agora && isAncestorOf(agora))
            Edit1Exit();
    });

    // The buttons; none of them takes the focus.
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormProd::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TFormProd::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TFormProd::BitBtn3Click);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &TFormProd::BitBtn4Click);
    connect(ui->BitBtn5, &QPushButton::clicked, this, &TFormProd::BitBtn5Click);
    connect(ui->BitBtn6, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->BitBtn7, &QPushButton::clicked, this, &TFormProd::BitBtn7Click);
    connect(ui->BitBtn8, &QPushButton::clicked, this, &TFormProd::BitBtn8Click);
    connect(ui->BitBtn9, &QPushButton::clicked, ui->Panel3, &QWidget::hide);
    connect(ui->SpeedButton4, &QPushButton::clicked, this, &TFormProd::SpeedButton4Click);
    // On an empty list this asks for row 0 and the last-row button for row -1; vaiParaLinha
    // ignores both.
    connect(ui->NavPrimeiro, &QPushButton::clicked, this, [this] { vaiParaLinha(0); });
    connect(ui->NavUltimo, &QPushButton::clicked, this, [this] { vaiParaLinha(m_lista->Quantidade() - 1); });
    // With no current row, row() is -1: this gives qMax(0, -2) = 0, the first row, and the next
    // button also gives row 0. At the last of 10 rows the next button gives qMin(9, 10) = 9 and
    // stays there.
    connect(ui->NavAnterior, &QPushButton::clicked, this,
            [this] { vaiParaLinha(qMax(0, ui->DBGrid1->currentIndex().row() - 1)); });
    connect(ui->NavProximo, &QPushButton::clicked, this,
            [this] { vaiParaLinha(qMin(m_lista->Quantidade() - 1, ui->DBGrid1->currentIndex().row() + 1)); });
    // A click therefore leaves the focus where it was, and does not by itself run Edit1Exit or put
    // the search panel away.
    for (QAbstractButton *b : findChildren<QAbstractButton *>())
        b->setFocusPolicy(Qt::NoFocus);
    ui::SemBotaoPadrao(this);
    // Enter goes to the next field, but saves in the price C field.
    ui::EnterAsTab::install(this);
    ui->DBEdit20->setProperty("enterAsTab", false);
    abreCampos(false);
}

TFormProd::~TFormProd()
{
    // Frees the struct of pointers; the widgets are children of the dialog and go with it.
    delete ui;
}

// The figures the user may type, shared by the constructor, Modificado and confereCampos. The
// constructor gives each its type, which confereCampos relies on when it dereferences tipoDe, and
// rotuloDoCampo needs a caption for each. DBEdit11 is left out: abreCampos does not open it for
// typing.
QList<QLineEdit *> TFormProd::camposNumericos() const
{
    return {ui->DBEdit5, ui->DBEdit6, ui->DBEdit15, ui->DBEdit17, ui->DBEdit18, ui->DBEdit19, ui->DBEdit20};
}

void TFormProd::avisa(const QString &texto)
{
    MostraMensagem(kAtencao, texto, QStringLiteral("1"), QString());
}

void TFormProd::showEvent(QShowEvent *event)
{
    // A spontaneous show comes from the window system, as when a minimized window is restored.
    // Running FormShow then would close the fields and jump to another product in the middle of
    // the work.
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormProd::FormShow()
{
    mostraTotal();
    m_editar = false;
    ui->BitBtn4->setText(QStringLiteral("Editar"));
    abreCampos(false);
    QString erro;
    if (!m_cadastro.GravaOrdem(m_lista->PorNome(), &erro))
        avisa(erro);
    // m_inicial names the product to open on. When it is empty or not in the list, the screen
    // starts at the first row.
    const QString codigo = m_inicial;
    if (!codigo.isEmpty() && m_lista->Posicao(codigo) >= 0)
        vaiPara(codigo);
    else
        primeiro();
    ui->DBGrid1->setFocus();
}

// --- The product on screen ------------------------------------------------------

void TFormProd::carrega(const QString &codigo)
{
    // Whatever is pending is dropped here without a question, so a caller that must keep it runs
    // podeSair first.
    m_produto.Cancel();
    // Opened even on no row, so a new product can be started in it.
    CadastroProduto::PorCodigo(m_produto, codigo);
    // Finding no row is not an error in itself; the query's error text is what tells a failed read
    // from a code that does not exist.
    if (!m_produto.LastError().isEmpty())
        avisa(m_produto.LastError());
    abreEdicao();
    mostraDetalhes();
}

// The code need not be in the list: the product is still read, and the list is then left with no
// row selected.
void TFormProd::vaiPara(const QString &codigo)
{
    carrega(codigo);
    selecionaNaLista();
}

void TFormProd::primeiro()
{
    // With an empty list the code is empty too, and the screen is loaded on no row.
    vaiPara(m_lista->Quantidade() > 0 ? m_lista->At(0).codigo : QString());
}

void TFormProd::vaiParaLinha(int linha)
{
    // Also takes the out-of-range rows the navigation buttons produce on an empty list.
    if (linha < 0 || linha >= m_lista->Quantidade())
        return;
    // Copied before podeSair, because a save there may move rows in the list; what is loaded goes
    // by the code.
    const QString codigo = m_lista->At(linha).codigo;
    // The product already on screen is not read again, so selecting its row does not disturb what
    // is being typed. A product being inserted has no row in the list and never counts as the
    // same.
    const bool mesmo = m_produto.State() != db::DataSetState::Insert && m_produto.Active() && !m_produto.IsEmpty()
                       && m_produto.FieldByName(QStringLiteral("CODIGO")).AsString().trimmed() == codigo;
    if (!mesmo) {
        // When the save refuses, the product stays on screen, so the list goes back to its row
        // instead of the one just clicked.
        if (!podeSair()) {
            selecionaNaLista();
            return;
        }
        carrega(codigo);
    }
    // Selecting the row changes the current row, which would call this method again from inside
    // itself.
    m_sincronizando = true;
    ui->DBGrid1->selectRow(linha);
    ui->DBGrid1->scrollTo(m_lista->index(linha, 0));
    m_sincronizando = false;
}

void TFormProd::selecionaNaLista()
{
    // A new product not yet saved, or no product at all, has no row here: -1 clears the selection.
    const int linha = m_produto.Active() && !m_produto.IsEmpty() && m_produto.State() != db::DataSetState::Insert
                          ? m_lista->Posicao(m_produto.FieldByName(QStringLiteral("CODIGO")).AsString().trimmed())
                          : -1;
    m_sincronizando = true;
    if (linha >= 0) {
        ui->DBGrid1->selectRow(linha);
        ui->DBGrid1->scrollTo(m_lista->index(linha, 0));
    } else {
        ui->DBGrid1->clearSelection();
    }
    m_sincronizando = false;
}

// Tells whether leaving the row would lose something. It looks in turn for a refused figure, for
// text its column could not take, and for a column that differs from the stored row.
bool TFormProd::Modificado() const
{
    const db::DataSetState estado = m_produto.State();
    if (estado != db::DataSetState::Edit && estado != db::DataSetState::Insert)
        return false;
    auto &p = const_cast<db::Query &>(m_produto);
    // A figure its field refused (the column keeps its value) is pending.
    if (!p.Recusa().isEmpty())
        return true;
    // Text that is no value (a date that does not exist) leaves its column
    // empty: it is pending all the same.
    QList<QLineEdit *> campos = camposNumericos();
    // The date is no figure but has the same problem: "31/02/24" leaves the column null while the
    // text is still there. The bare "//" is what the empty mask reads as, and does not count.
    campos << ui->DBEdit14;
    for (QLineEdit *e : campos) {
        const QString texto = e->text().trimmed();
        if (!texto.isEmpty() && texto != QLatin1String("//") && p.FieldByName(e->property("coluna").toString()).IsNull())
            return true;
    }
    // A new row has nothing stored to compare with, so one filled column is enough. A product
    // started with an automatic code is thus pending from the start, while a blank new one can be
    // left without a question.
    const bool inserindo = estado == db::DataSetState::Insert;
    for (int i = 0; i < p.FieldCount(); ++i) {
        const QVariant agora = p.Fields(i).Value();
        if (inserindo) {
            if (!agora.isNull() && !agora.toString().isEmpty())
                return true;
            continue;
        }
        // rows() keeps the values as read, while Fields gives them as they stand after typing.
        // Going from null to a value or back is a change; two nulls are not.
        const QVariant antes = p.rows().at(p.currentIndex()).at(i);
        if (antes.isNull() != agora.isNull() || (!agora.isNull() && antes != agora))
            return true;
    }
    return false;
}

void TFormProd::descarta()
{
    m_produto.Cancel();
}

void TFormProd::abreEdicao()
{
    // Starts an edit from Browse alone, so an insert or an edit already under way is left as it
    // is. Closed fields or an empty result make this do nothing, which lets callers use it freely
    // after loading.
    if (m_camposAbertos && m_produto.Active() && !m_produto.IsEmpty() && m_produto.State() == db::DataSetState::Browse)
        m_produto.Edit();
}

// True means the caller may replace the product: either nothing had changed or the changes were
// saved. False means they were refused and the product is still on screen. After a save the row
// may already be in edit again, which is why the commands for a new product call descarta before
// Insert.
bool TFormProd::podeSair()
{
    if (!Modificado()) {
        descarta();
        return true;
    }
    return salva(Depois::Nada);
}

void TFormProd::abreCampos(bool abre)
{
    // Set before abreEdicao runs below, as that method reads it.
    m_camposAbertos = abre;
    for (QWidget *w : std::initializer_list<QWidget *>{
             ui->DBEdit2, ui->DBEdit3, ui->DBEdit4, ui->DBEdit5, ui->DBEdit6, ui->DBEdit7, ui->DBEdit8, ui->DBEdit9,
             ui->DBEdit10, ui->DBEdit12, ui->DBEdit13, ui->DBEdit14, ui->DBEdit15, ui->DBEdit16, ui->DBEdit17,
             ui->DBEdit18, ui->DBEdit19, ui->DBEdit20, ui->DBComboBox1, ui->DBComboBox2, ui->DBLookupComboBox1,
             ui->DBLookupComboBox2, ui->BitBtn8})
        w->setEnabled(abre);
    // Opening puts the current product into edit at once. Closing ends an edit in which nothing
    // changed, and leaves a changed one as it is.
    if (abre)
        abreEdicao();
    else if (!Modificado())
        descarta();
}

void TFormProd::mostraDetalhes()
{
    // The code box is not linked to the column as the other fields are; it shows the product's
    // code only because it is filled here and in the methods that handle the code.
    ui->Edit1->setText(m_produto.Active() ? m_produto.FieldByName(QStringLiteral("CODIGO")).AsString().trimmed()
                                          : QString());
    mostraImagem();
    mostraNumeros();
    mostraCombos();
    mostraMargem();
    caixaVisivel();
}

void TFormProd::mostraNumeros()
{
    if (!m_produto.Active())
        return;
    // Puts the average and the prices in two decimals over what the links showed. A null column is
    // skipped, so it is not turned into a zero.
    for (QLineEdit *e : {ui->DBEdit11, ui->DBEdit17, ui->DBEdit18, ui->DBEdit19, ui->DBEdit20}) {
        const db::Field &f = m_produto.FieldByName(e->property("coluna").toString());
        if (!f.IsNull())
            e->setText(regional::formatFloat(u"0.00", f.AsFloat()));
    }
}

void TFormProd::mostraCombos()
{
    // An empty result has no values to show, but a row being inserted has, even when nothing is
    // stored yet.
    const bool ativo = m_produto.Active() && (!m_produto.IsEmpty() || m_produto.State() == db::DataSetState::Insert);
    auto campo = [this, ativo](const char *coluna) {
        return ativo ? m_produto.FieldByName(nome(coluna)).Value() : QVariant();
    };
    const QString grade = campo("GRADE").toString().trimmed();
    // A value not among the entries gives -1, which leaves the box with nothing chosen.
    ui->DBComboBox1->setCurrentIndex(ui->DBComboBox1->findText(grade));
    const QString unidade = campo("UNIDADE").toString().trimmed();
    int u = -1;
    // "CX" matches "CX-Caixa", entry 3. A blank unit has to be kept out of the loop, since every
    // text starts with an empty one and the last entry would be chosen.
    for (int i = 0; !unidade.isEmpty() && i < ui->DBComboBox2->count(); ++i)
        if (ui->DBComboBox2->itemText(i).startsWith(unidade))
            u = i;
    ui->DBComboBox2->setCurrentIndex(u);
    const QVariant classe = campo("CLASSE");
    // findData gives -1 for a group that is not in the list; qMax turns that into 0, the blank
    // entry.
    ui->DBLookupComboBox1->setCurrentIndex(classe.isNull() ? 0 : qMax(0, ui->DBLookupComboBox1->findData(classe.toInt())));
    const QVariant fornecedor = campo("FORNECEDOR");
    ui->DBLookupComboBox2->setCurrentIndex(
        fornecedor.isNull() ? 0 : qMax(0, ui->DBLookupComboBox2->findData(fornecedor.toInt())));
    caixaVisivel();
}

void TFormProd::mostraMargem()
{
    // Read from the text of the fields and not from the columns, so the margin follows the typing.
    // A figure that cannot be read raises no message here; confereCampos names it when saving.
    double custo = 0, valor = 0;
    QString erro;
    ui::Campo::de(ui->DBEdit17).le(&custo, &erro);
    ui::Campo::de(ui->DBEdit18).le(&valor, &erro);
    ui->Edit3->setText(TextoMargem(valor, custo));
}

void TFormProd::caixaVisivel()
{
    // "quant p/caixa" only for products sold by the box.
    const bool caixa = ui->DBComboBox2->currentText().startsWith(QLatin1String("CX"));
    ui->Label11->setVisible(caixa);
    ui->DBEdit5->setVisible(caixa);
    // abreCampos enables this field along with the rest whatever the unit is, so this method sets
    // it again from both conditions.
    ui->DBEdit5->setEnabled(caixa && m_camposAbertos);
}

void TFormProd::mostraImagem()
{
    // Cleared first, so that the early returns below do not leave the previous product's picture
    // on screen.
    ui->Image1->clear();
    const QString codigo =
        m_produto.Active() ? m_produto.FieldByName(QStringLiteral("CODIGO")).AsString().trimmed() : QString();
    if (codigo.isEmpty())
        return;
    const QString arquivo = ArquivoImagemProduto(codigo);
    if (!QFileInfo::exists(arquivo))
        return;
    const QPixmap imagem(arquivo);
    // A picture that fits is shown at its own size and a larger one is shrunk in proportion. In a
    // box of 200 x 150, 100 x 80 stays as it is; 100 x 300 is bounded to 100 x 150, differs, and
    // is scaled to 50 x 150.
    if (!imagem.isNull())
        ui->Image1->setPixmap(imagem.size().boundedTo(ui->Image1->size()) == imagem.size()
                                  ? imagem
                                  : imagem.scaled(ui->Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TFormProd::mostraTotal()
{
    int total = 0;
    QString erro;
    // A failed count leaves the label as it was, without a message.
    if (!m_cadastro.Total(&total, &erro))
        return;
    ui->Label26->setText(QStringLiteral("Total Itens : ") + regional::formatFloat(u"00000", total));
}

// Sets the shop's own captions for the three prices. rotuloDoCampo reads these same labels, so the
// messages about a price use the new captions as soon as the titles screen has closed.
void TFormProd::mostraTitulos()
{
    DadosEmpresa empresa;
    LeEmpresa(m_con, &empresa);
    ui->LabelTabela1->setText(TituloTabelaOuPadrao(empresa.chave, 0));
    ui->LabelTabela2->setText(TituloTabelaOuPadrao(empresa.chave, 1));
    ui->LabelTabela3->setText(TituloTabelaOuPadrao(empresa.chave, 2));
}

// --- The commands -----------------------------------------------------------------

void TFormProd::BitBtn1Click()
{
    if (!podeSair())
        return;
    abreCampos(true);
    QString codigo, erro;
    if (!m_cadastro.ProximoCodigo(&codigo, &erro)) {
        avisa(erro);
        primeiro();
        return;
    }
    // abreCampos has just put the current product into edit; that edit ends here before the new
    // row starts.
    descarta();
    if (!m_produto.Insert()) {
        primeiro();
        return;
    }
    // Set before mostraDetalhes, which copies it to the code box. Edit1Exit then finds the same
    // code on the row being inserted and searches for nothing.
    m_produto.FieldByName(QStringLiteral("CODIGO")).setAsString(codigo);
    mostraDetalhes();
    ui->Edit1->setFocus();
}

void TFormProd::BitBtn2Click()
{
    if (!podeSair())
        return;
    abreCampos(true);
    descarta();
    ui->BitBtn7->setEnabled(true);
    if (!m_produto.Insert()) {
        primeiro();
        return;
    }
    mostraDetalhes();
    ui->Edit1->clear();
    // The code is left to the user: when the focus leaves this box, Edit1Exit either shows the
    // product that has the code or offers to register it.
    ui->Edit1->setFocus();
}

void TFormProd::BitBtn3Click()
{
    if (!m_produto.Active() || m_produto.State() == db::DataSetState::Insert || m_produto.IsEmpty()
        || m_produto.FieldByName(QStringLiteral("ID")).IsNull())
        return;
    // Saving by the button is off while the question is open, and comes back on whichever way it
    // is answered.
    ui->BitBtn7->setEnabled(false);
    // The stored product by its row: a code typed over it and not saved
    // names nothing to delete.
    const int id = m_produto.FieldByName(QStringLiteral("ID")).AsInteger();
    const QString lido = m_produto.rows()
                             .at(m_produto.currentIndex())
                             .at(m_produto.FieldByName(QStringLiteral("CODIGO")).Index())
                             .toString()
                             .trimmed();
    if (MostraMensagem(kAtencao, QStringLiteral("Deseja Excluir Este Registro ?"), QStringLiteral("3"),
                       QStringLiteral("ALERTA"))
        == QLatin1String("S")) {
        QString erro, codigo;
        if (m_cadastro.Exclui(id, &erro, &codigo)) {
            // The edit on the deleted product ends before primeiro shows another one.
            descarta();
            // Gone already (another terminal): the list drops it all the same.
            m_lista->Remove(codigo.isEmpty() ? lido : codigo);
            primeiro();
        } else {
            avisa(erro);
        }
    }
    ui->BitBtn7->setEnabled(true);
    mostraDetalhes();
    mostraTotal();
}

void TFormProd::BitBtn4Click()
{
    // Runs for both directions of the button, so the fields do not close over a change that was
    // refused.
    if (!podeSair())
        return;
    if (m_camposAbertos) {
        abreCampos(false);
        m_editar = false;
        ui->BitBtn4->setText(QStringLiteral("Editar"));
    } else {
        abreCampos(true);
        ui->BitBtn7->setEnabled(true);
        // m_editar records that the user asked for editing, which is not the same as the fields
        // being open: a new product opens them too. salva reads it to decide whether they stay
        // open after the save button.
        m_editar = true;
        ui->BitBtn4->setText(QStringLiteral("Nao Editar"));
    }
    mostraDetalhes();
}

void TFormProd::BitBtn5Click()
{
    if (!m_produto.Active() || m_produto.IsEmpty() || m_produto.State() == db::DataSetState::Insert)
        return;
    // The stock of the product as stored; what is being typed stays.
    const db::DataSet::Row &guardado = m_produto.rows().at(m_produto.currentIndex());
    // Copied out of the row: podeSair below may save and read the product again, after which
    // guardado no longer refers to a valid row. That branch uses only this copy from there on.
    const QString codigo = guardado.at(m_produto.FieldByName(QStringLiteral("CODIGO")).Index()).toString().trimmed();
    if (guardado.at(m_produto.FieldByName(QStringLiteral("GRADE")).Index()).toString().trimmed() == QLatin1String("S")) {
        // The grid screen reads the product again afterwards: what is
        // pending is saved first, with the save's checks.
        if (!podeSair())
            return;
        TFormGradeCad grade(m_con, this);
        grade.setCodigo(codigo);
        ui::showModal(&grade);
        // Read again by its code, so the screen shows the product as the grid screen left it.
        carrega(codigo);
        return;
    }
    ui->Label32->setText(codigo);
    ui->Label34->setText(guardado.at(m_produto.FieldByName(QStringLiteral("NOME")).Index()).toString());
    ui->Label36->setText(FormataValor(QStringLiteral("0.0"), 12, EstoqueProduto(m_con, codigo)));
    ui->Panel3->show();
    ui->Panel3->raise();
}

void TFormProd::SpeedButton4Click()
{
    TFormTitTab titulos(m_con, this);
    ui::showModal(&titulos);
    mostraTitulos();
}

void TFormProd::BitBtn8Click()
{
    const QString codigo =
        m_produto.Active() ? m_produto.FieldByName(QStringLiteral("CODIGO")).AsString().trimmed() : QString();
    if (codigo.isEmpty())
        return;
    const QString escolhida =
        ui::AbreArquivo(this, QStringLiteral("Abrir"),
                        QStringLiteral("All (*.jpg;*.jpeg)|*.jpeg;*.jpg|JPEG Image File (*.jpg)|*.jpg"),
                        PastaImagensProdutos());
    if (escolhida.isEmpty())
        return;
    // The picture is stored under the code at once, apart from the product's save; giving up the
    // edit does not undo it.
    QString erro;
    if (!GravaImagemProduto(escolhida, codigo, &erro))
        avisa(erro);
    mostraImagem();
}

// --- The code box -------------------------------------------------------------------

void TFormProd::Edit1Exit()
{
    // The code is put in its normal form before any comparison or search, and the box shows that
    // form.
    const QString codigo = NormalizaCodigo(ui->Edit1->text().toUpper());
    ui->Edit1->setText(codigo);
    if (codigo.isEmpty())
        return;
    db::Field &campoCodigo = m_produto.FieldByName(QStringLiteral("CODIGO"));
    // A new product that already carries this code (the one "Num Auto" gave).
    if (m_produto.State() == db::DataSetState::Insert && campoCodigo.AsString().trimmed() == codigo)
        return;
    // The product on screen, by the code it is stored with: nothing is read
    // again and what was typed into it stays (a code typed over it before
    // goes back to the stored one).
    if (m_produto.Active() && !m_produto.IsEmpty() && m_produto.State() != db::DataSetState::Insert
        && m_produto.rows().at(m_produto.currentIndex()).at(campoCodigo.Index()).toString().trimmed() == codigo) {
        // Reached when the column holds another code typed earlier and the box is now back to the
        // stored one: the column goes back too, and the other fields keep what was typed.
        if (campoCodigo.AsString().trimmed() != codigo) {
            abreEdicao();
            if (m_produto.State() == db::DataSetState::Edit)
                campoCodigo.setAsString(codigo);
        }
        return;
    }
    // What the product on screen has pending goes through the save's checks
    // before another is shown; a refusal keeps it, and the code box shows
    // its code again.
    auto deixaAtual = [this] {
        // A save can normalize the code or load another product, so on refusal the box is filled
        // from the product as it now stands.
        if (podeSair())
            return true;
        ui->Edit1->setText(m_produto.Active() ? m_produto.FieldByName(QStringLiteral("CODIGO")).AsString().trimmed()
                                              : QString());
        return false;
    };
    // Looked up in a query of its own, so that the product on screen and its edit stay untouched
    // until it is known what to do.
    db::Query achado(&m_con);
    if (CadastroProduto::PorCodigo(achado, codigo)) {
        if (!deixaAtual())
            return;
        vaiPara(codigo);
        if (m_produto.State() == db::DataSetState::Browse && !m_produto.IsEmpty())
            m_produto.Edit();
        ui->Edit1->setText(codigo);
        return;
    }
    // A failed read must not pass for a code that does not exist, or the user would be asked to
    // register a product that may already be there.
    if (!achado.LastError().isEmpty()) {
        avisa(achado.LastError());
        return;
    }
    if (MostraMensagem(kAtencao, QStringLiteral("Produto nao Localizado, Cadastra?"), QStringLiteral("2"), QString())
        != QLatin1String("S")) {
        if (!deixaAtual())
            return;
        primeiro();
        ui->Edit1->clear();
        ui->Edit1->setFocus();
        return;
    }
    // The product started, or the one on screen (whose saved code cannot
    // change: the save refuses it).
    if (!m_camposAbertos)
        abreCampos(true);
    // An insert already started is kept and just receives the code. With no row on screen a new
    // one starts; with a product on screen it goes into edit.
    if (m_produto.State() == db::DataSetState::Browse) {
        if (m_produto.IsEmpty())
            m_produto.Insert();
        else
            m_produto.Edit();
    }
    m_produto.FieldByName(QStringLiteral("CODIGO")).setAsString(codigo);
    ui->Edit1->setText(codigo);
}

// --- Saving -----------------------------------------------------------------------------

bool TFormProd::confereCampos()
{
    // Empty means null or nothing but blanks.
    auto vazio = [this](const char *coluna) {
        const db::Field &f = m_produto.FieldByName(nome(coluna));
        return f.IsNull() || f.AsString().trimmed().isEmpty();
    };
    // The checks stop at the first problem, tell it and put the focus on its field. They write
    // nothing, so a refusal leaves the product as typed.
    if (!m_produto.Active() || vazio("CODIGO")) {
        avisa(QStringLiteral("Obrigatório informar um Codigo"));
        ui->Edit1->setFocus();
        return false;
    }
    if (vazio("NOME")) {
        avisa(QStringLiteral("Obrigatório informar o Nomedo produto"));
        ui->DBEdit4->setFocus();
        return false;
    }
    const bool escrevendo =
        m_produto.State() == db::DataSetState::Edit || m_produto.State() == db::DataSetState::Insert;
    // A number field holding what is no number (its value then empty) is
    // named before the price is asked for; what was typed stays.
    if (escrevendo)
        for (QLineEdit *e : camposNumericos()) {
            QString erro;
            // Named by its caption as it stands now (the price tables' are
            // the shop's own).
            if (!ConfereNumeroProduto(rotuloDoCampo(e), e->text(), &erro, *ui::Campo::tipoDe(e), nullptr,
                                      ui::Campo::casasDe(e))) {
                avisa(erro);
                e->setFocus();
                return false;
            }
        }
    if (vazio("VALOR")) {
        avisa(QStringLiteral("Obrigatório informar o Valor do produto"));
        ui->DBEdit18->setFocus();
        return false;
    }
    // Outside an edit or insert there is no typed date to check.
    if (!escrevendo)
        return true;
    const QString validade = ui->DBEdit14->text();
    // "//" is the mask with nothing typed, accepted as no date. Otherwise strToDate is called just
    // for its exception; the value it returns is not used.
    if (validade != QLatin1String("//")) {
        try {
            regional::strToDate(validade);
        } catch (const regional::ConversionError &e) {
            avisa(rotuloDoCampo(ui->DBEdit14) + QStringLiteral(": ") + e.message());
            ui->DBEdit14->setFocus();
            return false;
        }
    }
    return true;
}

QString TFormProd::rotuloDoCampo(QLineEdit *campo) const
{
    const QList<QPair<QLineEdit *, QLabel *>> rotulos{
        {ui->DBEdit5, ui->Label11},  {ui->DBEdit6, ui->Label13},       {ui->DBEdit14, ui->Label22},
        {ui->DBEdit15, ui->Label23}, {ui->DBEdit17, ui->Label25},      {ui->DBEdit18, ui->LabelTabela1},
        {ui->DBEdit19, ui->LabelTabela2}, {ui->DBEdit20, ui->LabelTabela3}};
    // Takes the "(*)" mark off a copy of the caption, so "Valor (*)" is named "Valor" while the
    // label keeps its mark. A field outside the table gives an empty name.
    for (const auto &[e, l] : rotulos)
        if (e == campo)
            return l->text().remove(QStringLiteral("(*)")).trimmed();
    return QString();
}

// Returns true when the product is in order and no longer pending, false when the user has to act.
// In Browse nothing is written, but the first stock may still be asked for and the product is
// shown again.
bool TFormProd::salva(Depois depois)
{
    if (!confereCampos())
        return false;
    ui->BitBtn7->setEnabled(false);
    // Turns the save button back on at every return, the refusals included. It lives until the
    // method ends, so the button also stays off while the stock dialogs are open.
    struct Reabilita {
        QWidget *b;
        ~Reabilita() { b->setEnabled(true); }
    } reabilita{ui->BitBtn7};

    db::Field &campoCodigo = m_produto.FieldByName(QStringLiteral("CODIGO"));
    const bool escrevendo =
        m_produto.State() == db::DataSetState::Edit || m_produto.State() == db::DataSetState::Insert;
    QString codigo = NormalizaCodigo(campoCodigo.AsString().toUpper());
    // 0 stands for a product not saved yet. Grava takes the id by address, and the product is read
    // back by it at the end.
    int id = m_produto.FieldByName(QStringLiteral("ID")).IsNull() ? 0 : m_produto.FieldByName(QStringLiteral("ID")).AsInteger();
    // Read now because the row's edit is dropped before estoqueInicial needs the answer.
    const bool grade = m_produto.FieldByName(QStringLiteral("GRADE")).AsString().trimmed() == QLatin1String("S");
    if (escrevendo) {
        campoCodigo.setAsString(codigo);
        ui->Edit1->setText(codigo);
        // The code the list still knows the product by. It is empty for a new one, which tells
        // Atualiza there is no earlier row.
        const QString codigoAntes =
            m_produto.State() == db::DataSetState::Edit
                ? m_produto.rows().at(m_produto.currentIndex()).at(campoCodigo.Index()).toString().trimmed()
                : QString();
        QVariantMap valores;
        for (const QString &n : CadastroProduto::CamposEditaveis()) {
            QVariant v = m_produto.FieldByName(n).Value();
            // Capitals once more, for values that did not come from typing in this screen, such as
            // ones stored earlier. A null is left null.
            if (maiusculo(n) && !v.isNull())
                v = v.toString().toUpper();
            valores.insert(n, v);
        }
        // The prices as they are stored, for the list too.
        CadastroProduto::PrecosAoCentavo(&valores);
        QString erro;
        switch (m_cadastro.Grava(valores, &id, &erro)) {
        case CadastroProduto::Gravacao::Recusado:
        case CadastroProduto::Gravacao::Falhou:
            // Nothing was written; what was typed stays for the correction.
            avisa(erro);
            return false;
        case CadastroProduto::Gravacao::CodigoEmUso:
            avisa(kMsgCodigoEmUso);
            if (id != 0) {
                // A saved product keeps its code: back to what is stored.
                descarta();
                // Shows the product that owns the typed code when the list has it, otherwise the
                // one being edited under its stored code. Either way nothing is pending
                // afterwards, though the answer is false; done relies on this.
                vaiPara(m_lista->Posicao(codigo) >= 0 ? codigo : codigoAntes);
            } else {
                // Another terminal took the code: what was typed stays, for another code.
                ui->Edit1->setFocus();
            }
            return false;
        case CadastroProduto::Gravacao::Gravado:
            break;
        }
        // Built from the same values that were written, so the list's one row is corrected without
        // reading the whole list again.
        ListaProdutos::Linha linha;
        linha.codigo = codigo;
        linha.nome = valores.value(QStringLiteral("NOME")).toString();
        linha.unidade = valores.value(QStringLiteral("UNIDADE")).toString();
        linha.custo = valores.value(QStringLiteral("CUSTO")).toDouble();
        linha.valor = valores.value(QStringLiteral("VALOR")).toDouble();
        m_lista->Atualiza(codigoAntes, linha);
        // Ends the edit now that it is stored, so nothing counts as pending while the stock
        // dialogs are open.
        descarta();
    }
    // Runs before the product is read back, so that reading comes after the opening stock has been
    // dealt with.
    if (depois == Depois::EstoqueInicial)
        estoqueInicial(codigo, grade);
    if (escrevendo) {
        m_produto.Cancel();
        CadastroProduto::PorId(m_produto, id);
    }
    // After the save button the fields close, unless the user had chosen to edit. A save made on
    // the way to something else leaves them as they are and resumes the edit if they are open.
    if (depois == Depois::EstoqueInicial && !m_editar)
        abreCampos(false);
    else
        abreEdicao();
    mostraDetalhes();
    selecionaNaLista();
    mostraTotal();
    return true;
}

void TFormProd::estoqueInicial(const QString &codigo, bool grade)
{
    bool tem = false;
    QString erro;
    if (!m_cadastro.TemLancamentos(codigo, &tem, &erro)) {
        avisa(erro);
        return;
    }
    // The opening stock is asked for only while the product has no entries, so saving it again
    // later does not bring the question back.
    if (tem)
        return;
    // The two dialogs work differently: TFormEstIni writes the quantity itself as it closes, while
    // the grid's dialog just collects the quantities, which are written here after it has closed.
    if (!grade) {
        TFormEstIni inicial(m_con, codigo, this);
        ui::showModal(&inicial);
        return;
    }
    TFormGradeMovCad celulas(m_con, this);
    celulas.setCodigo(codigo);
    ui::showModal(&celulas);
    if (!m_cadastro.GravaEstoqueInicial(codigo, celulas.Quantidades(), &erro))
        avisa(erro);
}

void TFormProd::BitBtn7Click()
{
    salva(Depois::EstoqueInicial);
}

// --- The quick search ------------------------------------------------------------------

void TFormProd::AbreBusca(CadastroProduto::Busca modo)
{
    m_busca = modo;
    ui->Label29->setText(modo == CadastroProduto::Busca::Nome     ? QStringLiteral("Nome Pesquisa")
                         : modo == CadastroProduto::Busca::Codigo ? QStringLiteral("Codigo Pesquisa")
                                                                  : QStringLiteral("C.Barra Pesquisa"));
    ui->Panel2->show();
    ui->Panel2->raise();
    // Results of an earlier search, perhaps in another mode, must not be refined: the next change
    // of the text reads the database.
    m_buscou = false;
    {
        // Clearing the text would otherwise call Edit2Change and search for an empty text as the
        // panel opens.
        const QSignalBlocker bloqueio(ui->Edit2);
        ui->Edit2->clear();
    }
    ui->DBGrid2->setRowCount(0);
    ui->Edit2->setFocus();
}

void TFormProd::Edit2Change()
{
    const QString texto = ui->Edit2->text();
    QVector<CadastroProduto::Achado> achados;
    // Tries to narrow the results already held before reading again: with those of "CA" in hand,
    // typing "CAF" is first put to RefinaBusca. A first search, or a text it cannot serve, goes to
    // the database.
    if (!m_buscou || !CadastroProduto::RefinaBusca(m_textoBuscado, m_achados, texto, &achados)) {
        QString erro;
        if (!m_cadastro.BuscaRapida(m_busca, texto, &achados, &erro)) {
            // The held results no longer match the text, so the next change reads the database
            // instead of refining them.
            m_buscou = false;
            return;
        }
    }
    // The flag, the text and its results are kept together: the next refinement starts from this
    // text and these rows.
    m_buscou = true;
    m_textoBuscado = texto;
    m_achados = achados;
    QTableWidget *g = ui->DBGrid2;
    g->setRowCount(int(achados.size()));
    for (int i = 0; i < achados.size(); ++i) {
        // The table owns the items it is given and deletes the one each replaces.
        g->setItem(i, 0, new QTableWidgetItem(achados.at(i).codigo));
        g->setItem(i, 1, new QTableWidgetItem(achados.at(i).nome));
    }
    // The first result is made current, so Enter in the grid chooses it without moving first.
    if (!achados.isEmpty())
        g->setCurrentCell(0, 0);
}

void TFormProd::EscolheBusca()
{
    QTableWidget *g = ui->DBGrid2;
    const int linha = g->currentRow();
    // With no results there is no current row, and the panel stays open.
    if (linha < 0 || !g->item(linha, 0))
        return;
    const QString codigo = g->item(linha, 0)->text();
    ui->Panel2->hide();
    // A refusal here keeps the current product on screen; the search panel is already closed, so
    // its fields can be corrected.
    if (!podeSair())
        return;
    vaiPara(codigo);
}

// --- Keys and closing --------------------------------------------------------------------

bool TFormProd::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *k = static_cast<QKeyEvent *>(event);
    if (watched == ui->DBGrid2) {
        // Enter or any character chooses the result.
        if (ui::TeclaEnter(k)
            || (!k->text().isEmpty() && k->text().at(0).isPrint())) {
            // Returning true keeps the key from the grid. Arrow keys carry no text and Esc no
            // printable one, so they pass on as usual.
            EscolheBusca();
            return true;
        }
        return false;
    }
    return QDialog::eventFilter(watched, event);
}

void TFormProd::keyPressEvent(QKeyEvent *event)
{
    // Esc puts a panel away; it never drops what is being typed.
    if (event->key() == Qt::Key_Escape) {
        // Handled here and not passed on, because QDialog answers Esc by closing the dialog.
        ui->Panel2->hide();
        ui->Panel3->hide();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFormProd::done(int r)
{
    // What is pending is saved through the save's checks as the screen
    // closes; when the save refuses it, the user chooses between staying
    // with what was typed and leaving without it.
    if (Modificado() && !salva(Depois::Nada)) {
        // Happens when a saved product was given a code already in use: salva dropped the edit and
        // loaded a stored product, so there is nothing left to ask about and the screen stays
        // open.
        if (!Modificado())
            return; // the save put the stored product back on screen: it is shown
        if (MostraMensagem(kAtencao, kMsgSairSemGravar, QStringLiteral("3"), QString()) != QLatin1String("S"))
            return;
    }
    // Reached with nothing pending, after a save, or after the user agreed to lose what was typed.
    descarta();
    QString erro;
    // A failure here is told, but the screen closes all the same.
    if (!m_cadastro.LimpaIncompletos(&erro))
        avisa(erro);
    m_produto.Close();
    QDialog::done(r);
}
