/*
 * Runs the screen that finds a finished sale, lists its items and cancels it. Each search hands a
 * command to abre, which reloads the one Fatura query behind the grid; a click or key in the grid
 * then copies the current row into the edit fields. Listing and cancelling read only those fields,
 * so a sale can also be typed in without being in the list. The grid's row and the query's record
 * have to stay in step: abre sets the grid from the query, segueGrade the query from the grid.
 */
#include "sale/vendidas/UnitCancel.h"

#include "core/nucleo/Entidades.h"
#include "core/nucleo/Login.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/Query.h"
#include "platform/regional/Regional.h"
#include "core/nucleo/MolduraTela.h"
#include "sale/modelo/VendaGravada.h"
#include "platform/ui/Campo.h"
#include "ui_UnitCancel.h"
#include "core/nucleo/uMensagem.h"
#include "sale/modelo/SessaoCaixa.h"
#include "core/nucleo/Grades.h"

#include <QKeyEvent>

namespace {
// A null value stays blank, so it can be told from a stored zero.
QString valorDuasCasas(const QVariant &v)
{
    return v.isNull() ? QString() : regional::formatFloat(u"0.00", db::Field::toNumber(v));
}
db::Comando sqlDoTerminal(int terminal)
{
    return {QStringLiteral("Select first 100  * From fatura where terminal = ? order by nota desc "), {terminal}};
}
} // namespace

TFormCancel::TFormCancel(const Sessao &sessao, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormCancel), m_sessao(sessao), m_con(sessao.Principal())
{
    ui->setupUi(this);
    MolduraTela(this, ui->Moldura, ui->Panel1, ui->Label1);
    Fatura.setConnection(&m_con);
    const auto direita = Qt::AlignRight | Qt::AlignVCenter;
    m_modelo.addColumn(QStringLiteral("TERMINAL"), QStringLiteral("TERMINAL"), direita);
    m_modelo.addColumn(QStringLiteral("CAIXA"), QStringLiteral("CAIXA"), direita);
    m_modelo.addColumn(QStringLiteral("NOTA"), QStringLiteral("CUPOM         ."), direita);
    m_modelo.addColumn(QStringLiteral("DATA"), QStringLiteral("DATA         ."));
    m_modelo.addColumn({QStringLiteral("VALOR"), QStringLiteral("VALOR         ."), direita, valorDuasCasas});
    m_modelo.setDataSet(&Fatura);
    ui->DBGrid1->setModel(&m_modelo);
    ui->DBGrid1->installEventFilter(this);
    // Enter leads through session, number and date to the listing button, the order in which a
    // sale is typed in.
    ui::Campo::de(ui->Edit1).enterPara(ui->Edit2);
    ui::Campo::de(ui->Edit2).enterPara(ui->MaskEdit1);
    ui::Campo::de(ui->MaskEdit1).enterPara(ui->BitBtn3);
    ui::Campo::de(ui->Edit4).valor(quantia::Tipo::Dinheiro, QStringLiteral("Loc Valor"));

    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormCancel::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TFormCancel::BitBtn3Click);
    connect(ui->SpeedButton1, &QPushButton::clicked, this, &TFormCancel::SpeedButton1Click);
    connect(ui->SpeedButton2, &QPushButton::clicked, this, &TFormCancel::SpeedButton2Click);
    connect(ui->SpeedButton3, &QPushButton::clicked, this, &TFormCancel::SpeedButton3Click);
    connect(ui->RadioButton1, &QRadioButton::clicked, this, &TFormCancel::RadioGroup1Click);
    connect(ui->RadioButton2, &QRadioButton::clicked, this, &TFormCancel::RadioGroup1Click);
    connect(ui->DBGrid1, &QTableView::clicked, this, &TFormCancel::DBGrid1CellClick);
    connect(ui->DBGrid1, &QTableView::doubleClicked, this, &TFormCancel::DBGrid1CellClick);
    // The view has a selection model only once setModel has run, and a new model would bring a new
    // one, so this connection must come after it.
    connect(ui->DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TFormCancel::segueGrade);

    // Done before the user can cancel anything, since the cancellation logs into this table.
    CriaExcluidos(m_con);
    ui->Memo1->clear();
    ui->Edit1->clear();
    // Today is only the starting value; a row taken from the grid replaces it, and the text is
    // passed on with the cancellation.
    ui->MaskEdit1->setText(regional::dateToStr(regional::Clock::today()));
    ui->Edit3->setText(QString::number(m_sessao.Terminal()));
    abre(sqlDoTerminal(m_sessao.Terminal()), false);
}

TFormCancel::~TFormCancel()
{
    delete ui;
}

void TFormCancel::CriaExcluidos(db::Connection &c)
{
    db::Query q(&c);
    // Firebird's catalogue has one row per column of a table, so no rows means the table does not
    // exist. Its unquoted names are stored in upper case, hence the spelling. If the catalogue
    // cannot be read, nothing is created.
    q.SQL().Add(QStringLiteral("select * from rdb$relation_fields  where RDB$RELATION_FIELDS.rdb$relation_name = "
                               "'EXCLUIDOS'"));
    if (!q.Open() || !q.IsEmpty())
        return;
    c.ExecuteDirect(QStringLiteral("CREATE TABLE EXCLUIDOS (\n"
                                                "ID INTEGER NOT NULL,\n"
                                                "DATA DATE,\n"
                                                "VALOR DOUBLE PRECISION,\n"
                                                "CUPOM VARCHAR(30),\n"
                                                "USUARIO VARCHAR(20))"));
    // Firebird keeps generators and tables under separate names, so both can be called EXCLUIDOS.
    // ID is NOT NULL and has no default, so an insert has to supply it.
    c.ExecuteDirect(QStringLiteral("CREATE GENERATOR EXCLUIDOS"));
}

// Loads a new list and selects a row in it. With ultima the last record is taken, otherwise the
// first, so the flag has to suit the command's order: false for the lists here that sort newest
// first.
void TFormCancel::abre(const db::Comando &comando, bool ultima)
{
    Fatura.Close();
    Fatura.SQL().Clear();
    Fatura.SQL().Add(comando.sql);
    Fatura.SQL().Valores(comando.valores);
    // An empty command or a refused read leaves the query closed, so the rows of the previous
    // search do not remain.
    if (!comando.sql.isEmpty() && !Fatura.Open())
        Fatura.Close();
    if (Fatura.IsEmpty())
        return;
    if (ultima)
        Fatura.Last();
    // Records count from 1 and grid rows from 0: after Last on 50 records, RecNo 50 selects row
    // 49. The change of row calls segueGrade, which comes back to the same record.
    ui->DBGrid1->setCurrentIndex(m_modelo.index(Fatura.RecNo() - 1, 0));
}

void TFormCancel::segueGrade()
{
    const QModelIndex atual = ui->DBGrid1->currentIndex();
    // The current index can be invalid or, while the list is being replaced, lie past its end; the
    // query is then left where it is.
    if (atual.isValid() && atual.row() < Fatura.RecordCount())
        Fatura.setRecNo(atual.row() + 1);
}

void TFormCancel::RadioGroup1Click()
{
    // Both buttons come here on a user's click, even on the one already chosen, which simply loads
    // the list again.
    abre(SqlFaturas(ui->RadioButton2->isChecked()), true);
}

void TFormCancel::SpeedButton1Click()
{
    // MaskEdit2 is the date to search for; MaskEdit1 belongs to the sale to be cancelled and is
    // not touched by the search.
    abre(SqlFaturasDaData(ui->MaskEdit2->text()), true);
}

void TFormCancel::SpeedButton2Click()
{
    abre(SqlFaturasDoValor(ui->Edit4->text()), true);
}

void TFormCancel::SpeedButton3Click()
{
    int terminal = 0;
    QString erro;
    // On a bad number the list stays as it was. Edit3 serves twice: it filters the list here and
    // names the sale's terminal when listing or cancelling.
    if (!LeNumeroCaixa(QStringLiteral("Num. Terminal"), ui->Edit3->text(), &terminal, &erro)) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("1"));
        return;
    }
    abre(sqlDoTerminal(terminal), false);
}

void TFormCancel::DBGrid1CellClick()
{
    // The Active test also covers a key press whose queued call arrives after the query was
    // closed.
    if (!Fatura.Active() || Fatura.IsEmpty())
        return;
    // The query must stand on the grid's row before the fields are read, or another sale's values
    // would be copied.
    segueGrade();
    ui->Edit1->setText(Fatura.FieldByName(QStringLiteral("CAIXA")).AsString());
    ui->Edit2->setText(Fatura.FieldByName(QStringLiteral("NOTA")).AsString());
    ui->Edit3->setText(Fatura.FieldByName(QStringLiteral("TERMINAL")).AsString());
    ui->MaskEdit1->setText(Fatura.FieldByName(QStringLiteral("DATA")).AsString());
}

bool TFormCancel::ItensDaVenda(db::Connection &c, int nota, int caixa, int terminal, QStringList *linhas, QString *erro)
{
    linhas->clear();
    db::Query ficha(&c);
    ficha.SQL().Add(QStringLiteral("Select *"));
    ficha.SQL().Add(QStringLiteral("from estfic "));
    ficha.SQL().Add(QStringLiteral(" where nfiscal = ? and terminal = ? and caixa = ? order by id"));
    ficha.SQL().Valores({nota, terminal, caixa});
    if (!ficha.Open()) {
        *erro = ficha.LastError();
        return false;
    }
    *linhas << AjustaTexto(QStringLiteral("Data"), 10) + QStringLiteral("  ") + AjustaTexto(QStringLiteral("Codigo"), 14) +
                   u' ' + AjustaTexto(QStringLiteral("Quant"), 12) + u' ' + AjustaTexto(QStringLiteral("Produto"), 25);
    for (ficha.First(); !ficha.Eof(); ficha.Next()) {
        const QString codigo = ficha.FieldByName(QStringLiteral("CODIGO")).AsString();
        const std::optional<ProdutoLido> prod = ProdutoPorCodigo(c, codigo);
        // A product that is not found leaves the name blank; the row is listed all the same, so
        // the items stay complete.
        const QString nome = prod ? prod->nome : QString();
        *linhas << AjustaTexto(ficha.FieldByName(QStringLiteral("DATA")).AsString(), 10) + QStringLiteral("  ") +
                       AjustaTexto(codigo, 14) + u' ' +
                       AjustaTexto(FormataValor(QStringLiteral("###.#"), 10, ficha.FieldByName(QStringLiteral("SAIDA")).AsFloat()), 12) +
                       u' ' + AjustaTexto(nome, 25);
    }
    return true;
}

void TFormCancel::BitBtn3Click()
{
    ui->Edit3->setText(ui->Edit3->text().trimmed());
    ui->Memo1->clear();
    bool okNota = false, okCaixa = false, okTerminal = false;
    const int nota = regional::toInt(ui->Edit2->text().trimmed(), &okNota);
    const int caixa = regional::toInt(ui->Edit1->text().trimmed(), &okCaixa);
    const int terminal = regional::toInt(ui->Edit3->text(), &okTerminal);
    QStringList linhas;
    QString erro;
    // The sale is looked up only when all three fields are numbers. Otherwise linhas stays empty
    // and the user gets the same "not found" message as for an unknown sale.
    if (okNota && okCaixa && okTerminal && !ItensDaVenda(m_con, nota, caixa, terminal, &linhas, &erro)) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("1"));
        return;
    }
    ui->Memo1->setPlainText(linhas.join(u'\n'));
    // The first line is the title, so 0 lines means nothing was looked up, 1 means a sale without
    // items, and 2 is the first size that holds an item.
    if (linhas.size() <= 1)
        MostraMensagem(QStringLiteral("ATENÇÃO"), MsgCancelamento::NaoLocalizada, QStringLiteral("1"), QString());
}

void TFormCancel::BitBtn1Click()
{
    // The question opens on "Não": Enter cancels nothing.
    if (MostraMensagem(QStringLiteral("ATENÇÃO"), MsgCancelamento::Confirma, QStringLiteral("3"), QStringLiteral("1")) ==
        QLatin1String("S")) {
        // The fields go over as text, exactly as they stand, and the outcome comes back in
        // r.resultado. Neither the selected row nor an earlier item listing is consulted.
        const RespostaCancelamento r =
            CancelaVenda(m_con, {ui->Edit1->text(), ui->Edit2->text(), ui->Edit3->text(), ui->MaskEdit1->text(), UsuarioAutorizador});
        switch (r.resultado) {
        case ResultadoCancelamento::Cancelada:
            MostraMensagem(QStringLiteral("ATENÇÃO"), MsgCancelamento::Extornada, QStringLiteral("1"), QString());
            ui->Memo1->clear();
            // The sale is gone: its number names nothing any more.
            ui->Edit2->clear();
            break;
        case ResultadoCancelamento::NaoLocalizada:
            MostraMensagem(QStringLiteral("ATENÇÃO"), MsgCancelamento::NaoLocalizada, QStringLiteral("1"), QString());
            break;
        case ResultadoCancelamento::DataInvalida:
        case ResultadoCancelamento::Erro:
            MostraMensagem(QStringLiteral("ATENÇÃO"),
                           r.erro.isEmpty() ? MsgCancelamento::Erro : MsgCancelamento::Erro + QStringLiteral("\r\n") + r.erro,
                           QStringLiteral("1"), QString());
            break;
        case ResultadoCancelamento::ParcelaRecebida:
            // Nothing was written: the fields keep the sale as typed.
            MostraMensagem(QStringLiteral("ATENÇÃO"), r.erro, QStringLiteral("1"), QString());
            // Returning here also skips the reload and the clearing of the session below, so the
            // list keeps its filter and its row.
            return;
        // No message for this outcome; the list is still reloaded.
        case ResultadoCancelamento::SemNumero:
            break;
        }
        // The newest first: by date, and within a day as they were written.
        abre({QStringLiteral("Select first 50  * From fatura order by data desc, id desc "), {}}, false);
    }
    // Reached after a "Não" as well: the session is emptied and takes the focus, while number and
    // terminal keep their text unless the sale was cancelled.
    ui->Edit1->clear();
    ui->Edit1->setFocus();
}

void TFormCancel::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    AjustaGrid(ui->DBGrid1);
}

bool TFormCancel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched == ui->DBGrid1) {
        // Any key takes the row under the cursor (after it has moved).
        const bool tratado = QDialog::eventFilter(watched, event);
        // The filter sees the key before the grid does. With the cursor on row 3, Down would still
        // copy row 3 if called directly; queued, the call runs after the grid has moved and copies
        // row 4.
        QMetaObject::invokeMethod(this, &TFormCancel::DBGrid1CellClick, Qt::QueuedConnection);
        return tratado;
    }
    return QDialog::eventFilter(watched, event);
}

// Accepting, rejecting and closing the dialog all pass through here, so the query is closed
// whichever way the user leaves.
void TFormCancel::done(int r)
{
    Fatura.Close();
    QDialog::done(r);
}
