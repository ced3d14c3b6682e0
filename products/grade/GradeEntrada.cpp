/*
 * Edits a product's grid of quantities, whose first row and column hold the titles. The cells live
 * in m_celulas; three panels over the grid change a cell, add a title or remove one, and
 * abrePainel() and fechaPaineis() keep at most one of them open. Opening a panel records its
 * target in members (m_coluna and m_linha, m_adicionaCor, m_removeCor) that the confirming button
 * reads later. m_con and the product code in Label1 must be set before Carrega(), which fills the
 * grid; Grava() stores the title lists and hands back the quantities.
 */
#include "products/grade/GradeEntrada.h"

#include "core/nucleo/UnitBiblioteca.h"
#include "core/nucleo/uMensagem.h"
#include "platform/ui/Campo.h"
#include "platform/ui/Campos.h"
#include "products/grade/GradeProduto.h"
#include "ui_GradeEntrada.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QRegularExpressionValidator>

namespace {

// A title never holds "@": it would shift every title after it.
void SemArroba(QLineEdit *campo)
{
    // Limits typing but not setText(). The field is the validator's parent and frees it.
    campo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^@]*")), campo));
}

} // namespace

GradeEntrada::GradeEntrada(QWidget *parent)
    : QWidget(parent), ui(new Ui::GradeEntrada), m_celulas(new CelulasGrade(this))
{
    ui->setupUi(this);
    for (QWidget *p : {ui->Panel2, ui->Panel3, ui->Panel4})
        p->hide();
    QTableView *g = ui->StringGrid1;
    g->setModel(m_celulas);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->horizontalHeader()->setDefaultSectionSize(72);
    ui::Maiusculas(ui->Edit2);
    ui::Maiusculas(ui->Edit3);
    SemArroba(ui->Edit3);
    ui::SemBotaoPadrao(this);
    connect(g, &QTableView::doubleClicked, this,
            [this](const QModelIndex &i) { StringGrid1DblClick(i.column(), i.row()); });
    connect(ui->Button1, &QPushButton::clicked, this, &GradeEntrada::Button1Click);
    connect(ui->Edit2, &QLineEdit::returnPressed, this, &GradeEntrada::Button1Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &GradeEntrada::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &GradeEntrada::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &GradeEntrada::BitBtn3Click);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &GradeEntrada::BitBtn4Click);
    connect(ui->BitBtn5, &QPushButton::clicked, this, &GradeEntrada::BitBtn5Click);
    connect(ui->BitBtn6, &QPushButton::clicked, this, &GradeEntrada::sair);
    connect(ui->Button2, &QPushButton::clicked, this, &GradeEntrada::Button2Click);
    connect(ui->Edit3, &QLineEdit::returnPressed, this, &GradeEntrada::Button2Click);
    connect(ui->Button3, &QPushButton::clicked, this, &GradeEntrada::fechaPaineis);
    connect(ui->Button4, &QPushButton::clicked, this, &GradeEntrada::Button4Click);
    connect(ui->Button5, &QPushButton::clicked, this, &GradeEntrada::fechaPaineis);
    // Typed into the grid, a cell takes its quantity (or title) as typed.
    g->installEventFilter(this);
    // A panel's buttons are reached by Tab from its field (and Enter on one
    // presses it); a click leaves the cursor where it stands.
    for (QPushButton *b : {ui->Button1, ui->Button2, ui->Button3, ui->Button4, ui->Button5})
        b->setFocusPolicy(Qt::TabFocus);
    // Kept because abrePainel() takes the focus policy away from the grid and fechaPaineis() has
    // to give the same one back.
    m_focoGrade = g->focusPolicy();
    // The list of titles takes no typing; Enter confirms it.
    ui->ComboBox1->setEditable(false);
    ui::Campo::de(ui->ComboBox1).aoEnter([this] { Button4Click(); });
    // Removing titles stays off until the owner of this widget turns it on.
    setPodeRemover(false);
}

GradeEntrada::~GradeEntrada()
{
    delete ui;
}

bool GradeEntrada::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->StringGrid1 && event->type() == QEvent::KeyPress) {
        // Enter opens the current cell as a double click does; a character
        // that can start the cell's text opens it holding that character, so
        // the quantity is typed on the grid without a click.
        const auto *tecla = static_cast<QKeyEvent *>(event);
        const QModelIndex atual = ui->StringGrid1->currentIndex();
        // The corner cell (0, 0) is neither title nor quantity and does not open. While Panel2 is
        // open a cell is already being edited, so the key passes on.
        if (!atual.isValid() || (atual.column() == 0 && atual.row() == 0) || ui->Panel2->isVisible())
            return QWidget::eventFilter(watched, event);
        if (ui::TeclaEnter(tecla)) {
            StringGrid1DblClick(atual.column(), atual.row());
            return true;
        }
        const QString texto = tecla->text();
        // Keys without a single character, such as arrows, and Ctrl or Alt shortcuts keep their
        // usual meaning in the grid.
        if (texto.size() != 1 || (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return QWidget::eventFilter(watched, event);
        const QChar c = texto.at(0);
        const bool titulo = CelulasGrade::Titulo(atual.column(), atual.row());
        // On a quantity "7", "," or "." opens the cell and "A" does not; on a title "A" opens it,
        // while a space or "@" does not.
        const bool comeca = titulo ? (c.isPrint() && !c.isSpace() && c != u'@')
                                   : (c.isDigit() || c == u',' || c == u'.');
        if (!comeca)
            return QWidget::eventFilter(watched, event);
        StringGrid1DblClick(atual.column(), atual.row());
        // Opening the cell loads its old text; that is cleared and the same key is sent on to
        // Edit2, where the field's own rules apply. With 12 in the cell, pressing 7 leaves "7" in
        // the box.
        ui->Edit2->clear();
        QApplication::sendEvent(ui->Edit2, event);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Shows or hides the removal group; BitBtn2Click() and BitBtn3Click() test the flag as well, so
// the rule does not rest on the group being hidden.
void GradeEntrada::setPodeRemover(bool pode)
{
    m_podeRemover = pode;
    ui->GroupBox1->setVisible(pode);
    // Without removing, adding takes its place under "Usar como padrão".
    ui->GroupBox2->move(ui->GroupBox2->x(), pode ? 184 : ui->GroupBox1->y());
}

void GradeEntrada::avisa(const QString &erro)
{
    MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("1"));
}

// Fills the grid for the product code in Label1. A product not found, or a failed read, clears the
// name but does not stop the loading.
void GradeEntrada::Carrega()
{
    ProdutoGrade p;
    QString erro;
    if (!LeProdutoGrade(*m_con, ui->Label1->text().trimmed(), &p, &erro))
        avisa(erro);
    if (p.achado) {
        ui->Label1->setText(p.codigo);
        ui->Label2->setText(p.nome);
    } else {
        ui->Label2->clear();
    }
    // A blank list of the product takes the shop's default one.
    QString col = p.gradeCol, row = p.gradeRow;
    if (col.trimmed().isEmpty() || row.trimmed().isEmpty()) {
        QString padraoCol, padraoRow;
        if (!LeGradePadrao(*m_con, &padraoCol, &padraoRow, &erro))
            avisa(erro);
        // Each list falls back by itself: a product with its own columns but blank rows keeps its
        // columns and takes the default rows.
        if (col.trimmed().isEmpty())
            col = padraoCol;
        if (row.trimmed().isEmpty())
            row = padraoRow;
    }
    m_celulas->Carrega(col, row);
    fechaPaineis();
}

// Stores the lists of titles; the quantities are returned for the caller to deal with, even when
// storing the lists failed.
QVector<CelulasGrade::Quantidade> GradeEntrada::Grava()
{
    // Closes without confirming: text still in an open panel does not reach the cells.
    fechaPaineis();
    QString erro;
    if (!GravaListasProduto(*m_con, ui->Label1->text().trimmed(), m_celulas->ListaTamanhos(),
                            m_celulas->ListaCores(), &erro))
        avisa(erro);
    return m_celulas->Quantidades();
}

// Shows the given panel and hides the other two. The six buttons are disabled meanwhile, so no
// other panel can replace it and change what its confirmation applies to.
void GradeEntrada::abrePainel(QWidget *painel)
{
    for (QWidget *p : {ui->Panel2, ui->Panel3, ui->Panel4})
        p->setVisible(p == painel);
    painel->raise();
    for (QWidget *b : {ui->BitBtn1, ui->BitBtn2, ui->BitBtn3, ui->BitBtn4, ui->BitBtn5, ui->BitBtn6})
        b->setEnabled(false);
    // Tab goes round the open panel, never to the grid under it.
    ui->StringGrid1->setFocusPolicy(Qt::NoFocus);
}

void GradeEntrada::fechaPaineis()
{
    // Read before hiding, when the answer would be lost. The grid takes the focus back only if a
    // panel was open, so Carrega() and Grava() do not pull the cursor from elsewhere.
    const bool aberto = ui->Panel2->isVisible() || ui->Panel3->isVisible() || ui->Panel4->isVisible();
    for (QWidget *p : {ui->Panel2, ui->Panel3, ui->Panel4})
        p->hide();
    for (QWidget *b : {ui->BitBtn1, ui->BitBtn2, ui->BitBtn3, ui->BitBtn4, ui->BitBtn5, ui->BitBtn6})
        b->setEnabled(true);
    ui->StringGrid1->setFocusPolicy(m_focoGrade);
    if (aberto)
        ui->StringGrid1->setFocus();
}

void GradeEntrada::StringGrid1DblClick(int coluna, int linha)
{
    if (coluna < 0 || linha < 0 || (coluna == 0 && linha == 0))
        return;
    // Button1Click() writes to this cell, even if the grid's current one has changed by then.
    m_coluna = coluna;
    m_linha = linha;
    const bool titulo = CelulasGrade::Titulo(coluna, linha);
    ui->Label4->setText(QString::number(coluna));
    ui->Label5->setText(titulo ? QStringLiteral("Alterar Titulo") : m_celulas->Texto(coluna, 0));
    ui->Label6->setText(QString::number(linha));
    ui->Label7->setText(titulo ? QString() : m_celulas->Texto(0, linha));
    // A title takes any text but "@"; a quantity, a figure of its kind.
    ui->Edit2->setValidator(nullptr);
    if (titulo) {
        SemArroba(ui->Edit2);
        ui::Campo::de(ui->Edit2).semValor();
    } else {
        ui::Campo::de(ui->Edit2).valor(quantia::Tipo::Quantidade, QStringLiteral("Quantidade"));
    }
    ui->Edit2->setText(m_celulas->Texto(coluna, linha));
    abrePainel(ui->Panel2);
    ui->Edit2->setFocus();
    ui->Edit2->selectAll();
}

void GradeEntrada::Button1Click()
{
    // With Panel2 closed there is no cell being edited, and the last m_coluna and m_linha must not
    // be written again.
    if (!ui->Panel2->isVisible())
        return;
    const QString texto = ui->Edit2->text();
    // An emptied cell holds no quantity; one its field refuses is said by
    // name and kept.
    double quantidade = 0;
    QString erro;
    // Titles skip the number check. For a quantity the check decides only whether to go on: the
    // text in the box, not the figure read, goes into the cell. A refusal leaves the panel open
    // for correction.
    if (!CelulasGrade::Titulo(m_coluna, m_linha) && !ui::Campo::de(ui->Edit2).le(&quantidade, &erro)) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QString());
        ui->Edit2->setFocus();
        return;
    }
    m_celulas->setTexto(m_coluna, m_linha, texto);
    fechaPaineis();
}

void GradeEntrada::BitBtn4Click()
{
    // Panel3 serves both kinds of title; this flag, set at opening, tells Button2Click() which
    // list receives the text.
    m_adicionaCor = false;
    ui->Label8->setText(QStringLiteral("Tamanho"));
    ui->Label9->setText(QStringLiteral("Informe Codigo do Tamanho"));
    ui->Edit3->clear();
    abrePainel(ui->Panel3);
    ui->Edit3->setFocus();
}

void GradeEntrada::BitBtn5Click()
{
    m_adicionaCor = true;
    ui->Label8->setText(QStringLiteral("Cor"));
    ui->Label9->setText(QStringLiteral("Informe Codigo da Cor "));
    ui->Edit3->clear();
    abrePainel(ui->Panel3);
    ui->Edit3->setFocus();
}

void GradeEntrada::Button2Click()
{
    if (!ui->Panel3->isVisible())
        return;
    if (m_adicionaCor)
        m_celulas->AdicionaCor(ui->Edit3->text());
    else
        m_celulas->AdicionaTamanho(ui->Edit3->text());
    fechaPaineis();
}

void GradeEntrada::BitBtn2Click()
{
    if (!m_podeRemover)
        return;
    m_removeCor = false;
    ui->Label11->setText(QStringLiteral("tamanho"));
    // Refilled at each opening, so positions in the box match the titles as they stand now;
    // Button4Click() removes by position.
    ui->ComboBox1->clear();
    ui->ComboBox1->addItems(m_celulas->Tamanhos());
    abrePainel(ui->Panel4);
    ui->ComboBox1->setFocus();
}

void GradeEntrada::BitBtn3Click()
{
    if (!m_podeRemover)
        return;
    m_removeCor = true;
    ui->Label11->setText(QStringLiteral("cor"));
    ui->ComboBox1->clear();
    ui->ComboBox1->addItems(m_celulas->Cores());
    abrePainel(ui->Panel4);
    ui->ComboBox1->setFocus();
}

void GradeEntrada::Button4Click()
{
    if (!ui->Panel4->isVisible())
        return;
    // The box counts from 0 and the titles from 1, after the title line itself: the first item
    // gives 1. An empty box has index -1, which gives 0, and nothing is removed.
    const int k = ui->ComboBox1->currentIndex() + 1;
    if (k >= 1) {
        if (m_removeCor)
            m_celulas->RemoveCor(k);
        else
            m_celulas->RemoveTamanho(k);
    }
    fechaPaineis();
}

// Stores this grid's titles as the default lists that Carrega() uses for products with blank ones;
// the product's own lists are left to Grava().
void GradeEntrada::BitBtn1Click()
{
    QString erro;
    if (!GravaGradePadrao(*m_con, m_celulas->ListaTamanhos(), m_celulas->ListaCores(), &erro))
        avisa(erro);
}
