/*
 * Lists the kits in code order and lets the operator find one by the start of its name. The
 * table's current record is the one source of truth: a search moves the record and the grid
 * follows, while a move in the grid sets the record, and m_sincronizando stops the two from
 * echoing each other. The label is refreshed from that record on clicks and keys in the grid, and
 * the choice is read from it when the dialog closes.
 */
#include "sale/entrada/UnitLcKit.h"

#include "core/nucleo/OrdemNomes.h"
#include "core/nucleo/Sessao.h"
#include "platform/db/DataSetModel.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Campos.h"
#include "sale/entrada/UnitFatura.h"
#include "ui_UnitLcKit.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

TFormLcKit::TFormLcKit(db::Connection &con, QWidget *parent) : QDialog(parent), ui(new Ui::TFormLcKit)
{
    ui->setupUi(this);
    ui::Maiusculas(ui->Edit1);
    db::Table &kits = m_kits;
    kits.setConnection(&con);
    kits.setTableName(QStringLiteral("KITMASTER"));
    kits.setOrderBy(QStringLiteral("Codigo"));
    m_modelo = new db::DataSetModel(&kits, this);
    m_modelo->addColumn(QStringLiteral("CODIGO"), QStringLiteral("CODIGO"));
    m_modelo->addColumn(QStringLiteral("NOME"), QStringLiteral("NOME"));
    db::DataSetModel::Column valor;
    valor.field = QStringLiteral("VALOT");
    valor.title = QStringLiteral("VALOT");
    valor.alignment = Qt::AlignRight | Qt::AlignVCenter;
    valor.format = [](const QVariant &v) { return regional::formatFloat(u"0.00", v.toDouble()); };
    m_modelo->addColumn(valor);
    ui->DBGrid1->setModel(m_modelo);
    connect(ui->DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &atual) {
                // Model rows count from 0 and records from 1, hence the + 1; a row change that
                // mostraLinhaNaGrade itself caused is not written back to the table.
                if (!m_sincronizando && atual.isValid())
                    m_kits.setRecNo(atual.row() + 1);
            });
    connect(ui->DBGrid1, &QTableView::clicked, this, &TFormLcKit::DBGrid1Click);
    connect(&kits, &db::DataSet::currentChanged, this, &TFormLcKit::mostraLinhaNaGrade);
    connect(ui->Edit1, &QLineEdit::textChanged, this, &TFormLcKit::Edit1Change);
    ui->Edit1->installEventFilter(this);
    ui->DBGrid1->installEventFilter(this);
    FormCreate();
}

TFormLcKit::~TFormLcKit()
{
    delete ui;
}

void TFormLcKit::FormCreate()
{
    // The list shows the kits from the first one in code order.
    db::Table &kits = m_kits;
    if (!kits.Active())
        kits.Open();
    mostraLinhaNaGrade();
    DBGrid1Click();
    // Drawn for a 600 x 344 display.
    if (QScreen *tela = QGuiApplication::primaryScreen()) {
        const QSize t = tela->geometry().size();
        if (t.width() != 600) {
            // Multiplying before dividing keeps the ratio in whole numbers: on a 1024 x 768 screen
            // a width of 600 gives 600 * 1024 / 600 = 1024, whereas 1024 / 600 first would give 1.
            resize(width() * t.width() / 600, height() * t.height() / 344);
            EscalaTela e;
            e.m = t.width();
            e.d = 600;
            EscalaForm(this, e);
        }
    }
    setWindowState(windowState() | Qt::WindowMaximized);
}

void TFormLcKit::Edit1Change()
{
    db::Table &kits = m_kits;
    if (!kits.Active())
        kits.Open();
    const QString texto = ui->Edit1->text().toUpper();
    // An empty text leaves the current kit where it is, and so does a text that no name starts
    // with.
    if (texto.isEmpty())
        return;
    // The first kit whose name starts with the text, its letters with or
    // without accents, in any case.
    const db::Field *nome = kits.FindField(QStringLiteral("NOME"));
    if (!nome)
        return;
    for (int i = 0; i < kits.rows().size(); ++i)
        if (ComecaComNoTexto(db::Field::toText(kits.rows().at(i).at(nome->Index())), texto)) {
            // Moving the record is enough: currentChanged brings the grid to the row through
            // mostraLinhaNaGrade.
            kits.setRecNo(i + 1);
            return;
        }
}

void TFormLcKit::DBGrid1Click()
{
    db::Table &kits = m_kits;
    if (!kits.Active() || kits.IsEmpty()) {
        ui->Label7->clear();
        return;
    }
    ui->Label7->setText(kits.FieldByName(QStringLiteral("CODIGO")).AsString() + QStringLiteral(" - ")
                        + kits.FieldByName(QStringLiteral("NOME")).AsString());
}

void TFormLcKit::mostraLinhaNaGrade()
{
    const int linha = m_kits.currentIndex();
    // With no current row, or one the model does not hold, the grid's selection is left alone.
    if (linha < 0 || linha >= m_modelo->rowCount())
        return;
    // The selection model signals during setCurrentIndex, so the flag is needed just around that
    // call.
    m_sincronizando = true;
    ui->DBGrid1->setCurrentIndex(m_modelo->index(linha, 0));
    m_sincronizando = false;
}

bool TFormLcKit::eventFilter(QObject *objeto, QEvent *event)
{
    const bool tecla = event->type() == QEvent::KeyPress;
    if (objeto == ui->Edit1 && tecla) {
        const int k = static_cast<QKeyEvent *>(event)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            ui->DBGrid1->setFocus();
            // Consuming Enter keeps it from going on to the dialog, which could press a default
            // button.
            return true;
        }
    } else if (objeto == ui->DBGrid1 && (tecla || event->type() == QEvent::KeyRelease)) {
        if (tecla) {
            const int k = static_cast<QKeyEvent *>(event)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                DBGrid1Click();
                m_escolha = m_kits.FieldByName(QStringLiteral("CODIGO")).AsString();
                accept();
                return true;
            }
            // The filter runs before the grid handles the key, so this still reads the row being
            // left; the key's release refreshes the label for the new one.
            DBGrid1Click();
            m_escolha = m_kits.FieldByName(QStringLiteral("CODIGO")).AsString();
            return false;
        }
        // The key has moved the grid by now.
        DBGrid1Click();
    }
    return QDialog::eventFilter(objeto, event);
}

void TFormLcKit::done(int resultado)
{
    // accept() and reject() both end in done(), so the choice is settled here before the dialog
    // finishes, replacing whatever the key handling stored.
    FormClose();
    QDialog::done(resultado);
}

void TFormLcKit::FormClose()
{
    // No separate cancel: whatever way it closes, the current kit is the answer.
    m_escolha = m_kits.Active() && !m_kits.IsEmpty() ? m_kits.FieldByName(QStringLiteral("CODIGO")).AsString() : QString();
}
