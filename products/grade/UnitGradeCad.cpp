/*
 * Shows a product's stock per size and colour and lets titles be renamed and added. FormShow loads
 * the product whose code is in Label1, so setCodigo has to come before the dialog is shown. A
 * double click opens Panel2 on a title, Button1Click puts the new text in the model, and done
 * writes both lists to the database. m_lido and m_gravado guard that write: it needs a successful
 * read and is tried at most once per load.
 */
#include "products/grade/UnitGradeCad.h"

#include "core/nucleo/Produto.h"
#include "core/nucleo/uMensagem.h"
#include "platform/ui/Campos.h"
#include "products/grade/GradeProduto.h"
#include "ui_UnitGradeCad.h"

#include <QHeaderView>
#include <QRegularExpressionValidator>
#include <QShowEvent>

TFormGradeCad::TFormGradeCad(db::Connection &con, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormGradeCad), m_con(con), m_celulas(new CelulasGrade(this))
{
    ui->setupUi(this);
    setFixedSize(size());
    VesteCaixa(ui->Moldura, ui->Panel1, ui->Label8);
    ui->Panel2->hide();
    QTableView *g = ui->StringGrid1;
    g->setModel(m_celulas);
    // The titles are ordinary cells of row 0 and column 0, so the view's own numbered headers are
    // not wanted.
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->horizontalHeader()->setDefaultSectionSize(72);
    ui::Maiusculas(ui->Edit1);
    // A title never holds "@": it would shift every title after it.
    ui->Edit1->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^@]*")), ui->Edit1));
    ui::SemBotaoPadrao(this);
    connect(g, &QTableView::doubleClicked, this,
            [this](const QModelIndex &i) { StringGrid1DblClick(i.column(), i.row()); });
    connect(ui->Button1, &QPushButton::clicked, this, &TFormGradeCad::Button1Click);
    connect(ui->Edit1, &QLineEdit::returnPressed, this, &TFormGradeCad::Button1Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormGradeCad::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TFormGradeCad::BitBtn2Click);
    // accept() ends in done(), the same place a rejected dialog reaches, so the lists are stored
    // either way.
    connect(ui->BitBtn3, &QPushButton::clicked, this, &QDialog::accept);
}

TFormGradeCad::~TFormGradeCad()
{
    delete ui;
}

void TFormGradeCad::setCodigo(const QString &codigo)
{
    ui->Label1->setText(codigo);
}

void TFormGradeCad::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, as when a minimised window is restored.
    // Loading again then would discard titles not yet stored.
    if (!event->spontaneous())
        FormShow();
}

void TFormGradeCad::FormShow()
{
    m_gravado = false;
    ProdutoGrade p;
    QString erro;
    m_lido = LeProdutoGrade(m_con, ui->Label1->text().trimmed(), &p, &erro);
    // Leaving here with m_lido false keeps done() from writing the grid's unread lists over the
    // stored ones.
    if (!m_lido) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("1"));
        return;
    }
    if (p.achado) {
        // The code as stored replaces the text given, and the stock query and the final write both
        // use it.
        ui->Label1->setText(p.codigo);
        ui->Label2->setText(p.nome);
    } else {
        ui->Label2->clear();
    }
    // Only the product's own lists: this screen shows no default grid.
    m_celulas->Carrega(p.gradeCol, p.gradeRow);
    QVector<EstoqueCelula> estoque;
    // Runs after Carrega, which empties the body. If the stock cannot be read, the titles show
    // alone.
    if (EstoquePorCelula(m_con, ui->Label1->text(), &estoque))
        m_celulas->MostraEstoque(estoque);
    ui->StringGrid1->setFocus();
}

void TFormGradeCad::StringGrid1DblClick(int coluna, int linha)
{
    // Only the titles are edited here; the body shows the stock.
    if (!CelulasGrade::Titulo(coluna, linha))
        return;
    // Remembered for Button1Click, which has no other way to know which title the panel is
    // editing.
    m_coluna = coluna;
    m_linha = linha;
    ui->Label4->setText(QString::number(coluna));
    ui->Label5->setText(m_celulas->Texto(coluna, 0));
    ui->Label6->setText(QString::number(linha));
    ui->Label7->setText(m_celulas->Texto(0, linha));
    ui->Edit1->setText(m_celulas->Texto(coluna, linha));
    ui->Panel2->show();
    ui->Panel2->raise();
    ui->Edit1->setFocus();
    ui->Edit1->selectAll();
}

void TFormGradeCad::Button1Click()
{
    // Confirming counts only while the panel is open; otherwise the last remembered title would be
    // overwritten.
    if (!ui->Panel2->isVisible())
        return;
    m_celulas->setTexto(m_coluna, m_linha, ui->Edit1->text());
    fechaPainel();
}

void TFormGradeCad::fechaPainel()
{
    ui->Panel2->hide();
    ui->StringGrid1->setFocus();
}

void TFormGradeCad::BitBtn1Click()
{
    // A starting title only; a double click on it opens the panel to rename it.
    m_celulas->AdicionaTamanho(QStringLiteral("Tam"));
}

void TFormGradeCad::BitBtn2Click()
{
    m_celulas->AdicionaCor(QStringLiteral("Cor"));
}

void TFormGradeCad::done(int r)
{
    if (!m_gravado && m_lido) {
        // Set before the write, so a refused one is shown once and not tried again. The dialog
        // still closes.
        m_gravado = true;
        QString erro;
        if (!GravaListasProduto(m_con, ui->Label1->text().trimmed(), m_celulas->ListaTamanhos(),
                                m_celulas->ListaCores(), &erro))
            MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("1"));
    }
    QDialog::done(r);
}
