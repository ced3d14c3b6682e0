/*
 * Shows the cheques in a grid and eight bound fields over one dataset, Cheques, and prints the
 * listed rows. The filter button fills m_sql and m_valores, from which abreLista reopens the list,
 * also after insertions and deletions. Entering a field puts the current row into edit, and
 * BitBtn1Click checks and posts it. Changing row, adding a cheque and printing go through
 * BitBtn1Click first, while filtering, deleting and closing drop the edit. The report form reads
 * the same dataset and adds up its totals as the rows are printed.
 */
#include "finance/cheques/UnitContChe.h"
#include "platform/regional/CampoDigitado.h"
#include "platform/db/TextoColuna.h"

#include "platform/ui/Campo.h"
#include "core/nucleo/ControlesTela.h"
#include "core/nucleo/GravaUmaVez.h"
#include "core/nucleo/MolduraTela.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "core/nucleo/uMensagem.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/FieldLink.h"
#include "platform/db/Query.h"
#include "platform/regional/Regional.h"
#include "platform/regional/ValorDigitado.h"

#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

void aviso(const QString &texto)
{
    MostraMensagem(QStringLiteral("ATENÇÃO"), texto, QStringLiteral("1"), QStringLiteral("1"));
}

// A null stays blank instead of showing as 0. Going through double is exact for the 12 digits
// these columns take.
QString numero(const QVariant &v)
{
    return v.isNull() ? QString() : regional::floatToStr(v.toDouble());
}

} // namespace

// --- The report form ---------------------------------------------------------------------

TFormImpCheque::TFormImpCheque(db::Connection &con, db::DataSet *cheques, QObject *parent)
    : QObject(parent), QuickRep1(QStringLiteral(":/relatorios/UnitImpCheque.json")), m_cheques(cheques)
{
    // The report walks the screen's own dataset, so it prints the rows of the current filter. The
    // dataset is not owned here and must outlive this object.
    QuickRep1.setDados(m_cheques);
    QuickRep1.setVariavel(QStringLiteral("totalValor"), 0.0);
    QuickRep1.setVariavel(QStringLiteral("totalJuros"), 0.0);
    {
        db::Query e(&con);
        // Without a company row the five heading texts stay as the layout has them.
        if (e.Abre(QStringLiteral("select first 1 * from empresa")) && !e.IsEmpty()) {
            QuickRep1.setTexto(QStringLiteral("QRDBText1"), e.FieldByName(QStringLiteral("EMPRESA")).AsString());
            QuickRep1.setTexto(QStringLiteral("QRDBText2"), e.FieldByName(QStringLiteral("ENDERECO")).AsString());
            QuickRep1.setTexto(QStringLiteral("QRDBText3"), e.FieldByName(QStringLiteral("CIDADE")).AsString());
            QuickRep1.setTexto(QStringLiteral("QRDBText4"), e.FieldByName(QStringLiteral("ESTADO")).AsString());
            QuickRep1.setTexto(QStringLiteral("QRDBText5"), e.FieldByName(QStringLiteral("CNPJ")).AsString());
        }
    }
    // Each amount is rounded before it is added, so the total is the sum of the amounts in cents:
    // 10.004 twice gives 20.00, where rounding only the sum, 20.008, would give 20.01.
    QuickRep1.antesDeImprimir(QStringLiteral("detalhe"), [this] {
        TotalValor = ArredondaCentavos(TotalValor + ArredondaCentavos(m_cheques->FieldByName(QStringLiteral("VALOR")).AsFloat()));
        TotalJuros = ArredondaCentavos(TotalJuros + ArredondaCentavos(m_cheques->FieldByName(QStringLiteral("JUROS")).AsFloat()));
        return true;
    });
    // The sums are complete only after the last detail, so they are handed to the report just
    // before the summary prints.
    QuickRep1.antesDeImprimir(QStringLiteral("sumario"), [this] {
        QuickRep1.setVariavel(QStringLiteral("totalValor"), TotalValor);
        QuickRep1.setVariavel(QStringLiteral("totalJuros"), TotalJuros);
        return true;
    });
    // Another run of the same report must start from zero, or it would add to the sums of the one
    // before.
    QuickRep1.depoisDeImprimir(QStringLiteral("sumario"), [this] { TotalValor = TotalJuros = 0; });
}

// --- The screen ---------------------------------------------------------------------------

TFormContChe::TFormContChe(db::Connection &con, QWidget *parent) : QDialog(parent), Cheques(&con), m_con(con)
{
    setObjectName(QStringLiteral("FormContChe"));
    QVBoxLayout *corpo = MontaMoldura(this, QStringLiteral("..::  Controle de Cheques Clientes ::.."),
                                      QStringLiteral("Controle de Cheques Recebidos")).corpo;
    db::Query *q = &Cheques;
    auto *topo = new QHBoxLayout;
    auto *campos = new QGridLayout;
    // Entry i of the three arrays describes one field, so they must keep the same order. Captions
    // go in grid rows 0 and 2 with the fields below them, four to a row: i = 5 puts "Baixa" at row
    // 2, column 1, and DBEdit6 at row 3, column 1.
    const char *rotulos[] = {"Banco", "Conta", "Cheque", "Emitente", "Vencimento", "Baixa", "Valor", "Juros"};
    const char *colunas[] = {"BANCO", "CONTA", "CHEQUE", "NOMEEMITENTE", "VENCIMENTO", "BAIXA", "VALOR", "JUROS"};
    QLineEdit **edits[] = {&DBEdit1, &DBEdit2, &DBEdit3, &DBEdit4, &DBEdit5, &DBEdit6, &DBEdit7, &DBEdit8};
    for (int i = 0; i < 8; ++i) {
        QLineEdit *e = controles::Campo(this, QStringLiteral("DBEdit%1").arg(i + 1));
        *edits[i] = e;
        campos->addWidget(new QLabel(QString::fromLatin1(rotulos[i]), this), (i / 4) * 2, i % 4);
        campos->addWidget(e, (i / 4) * 2 + 1, i % 4);
        db::FieldLink::bind(e, q, QString::fromLatin1(colunas[i]));
        ui::Campo::de(e)
            .aoFocar([this] {
                // Data-aware: a field entered puts the row being shown into edit.
                db::Query &q = Cheques;
                // A closed or empty list has no row to edit, and a row already in edit is left
                // with its changes.
                if (q.Active() && !q.IsEmpty() && q.State() == db::DataSetState::Browse)
                    q.Edit();
            })
            .aoEnter([this, i] {
                // The list is built when Enter is pressed, because the later fields do not exist
                // yet while this handler is being set up. After the eighth field the focus goes to
                // BitBtn1.
                const QList<QWidget *> ordem{DBEdit1, DBEdit2, DBEdit3, DBEdit4, DBEdit5, DBEdit6, DBEdit7, DBEdit8};
                (i + 1 < ordem.size() ? ordem[i + 1] : static_cast<QWidget *>(BitBtn1))->setFocus();
            });
        // Upper case, as the register keeps it.
        connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
            if (t != t.toUpper()) {
                // setText moves the cursor to the end and does not emit textEdited, so the
                // position is put back and the signal is sent by hand for whoever else listens to
                // it. That enters this handler once more, which finds the text in upper case and
                // stops.
                const int p = e->cursorPosition();
                e->setText(t.toUpper());
                e->setCursorPosition(p);
                emit e->textEdited(e->text());
            }
        });
    }
    // This limits only the typing; BitBtn1Click still checks the text against the column.
    DBEdit4->setMaxLength(30);
    // Bank, account and cheque: numbers of up to 12 digits, never money.
    ui::Campo::de(DBEdit1).numero(QStringLiteral("Banco"));
    ui::Campo::de(DBEdit2).numero(QStringLiteral("Conta"));
    ui::Campo::de(DBEdit3).numero(QStringLiteral("Cheque"));
    // The amounts (the interest may be a discount).
    ui::Campo::de(DBEdit7).valor(quantia::Tipo::Dinheiro, QStringLiteral("Valor"));
    ui::Campo::de(DBEdit8).valor(quantia::Tipo::Dinheiro, QStringLiteral("Juros"), true);
    topo->addLayout(campos, 1);
    auto *caixaFiltro = new QGroupBox(QStringLiteral("| Filtro |"), this);
    caixaFiltro->setObjectName(QStringLiteral("RadioGroup1"));
    auto *gf = new QGridLayout(caixaFiltro);
    // The buttons are added in the order of FiltroCheque, which filtro relies on.
    const QStringList itens = ItensFiltroCheque();
    for (int i = 0; i < itens.size(); ++i) {
        auto *r = new QRadioButton(itens[i], caixaFiltro);
        r->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        RadioGroup1 << r;
        // Filled column by column: index 4, "Somente Abertas", lands in row 1, column 1. Six items
        // take rows 0 to 2, which leaves rows 3 and 4 for the search.
        gf->addWidget(r, i % 3, i / 3);
    }
    RadioGroup1.first()->setChecked(true);
    Edit1 = controles::Campo(caixaFiltro, QStringLiteral("Edit1"));
    Edit1->setPlaceholderText(QStringLiteral("Digite Busca"));
    // setText does not emit textEdited, so this handler does not call itself.
    connect(Edit1, &QLineEdit::textEdited, Edit1, [this](const QString &t) {
        if (t != t.toUpper())
            Edit1->setText(t.toUpper());
    });
    gf->addWidget(new QLabel(QStringLiteral("Digite Busca"), caixaFiltro), 3, 0);
    gf->addWidget(Edit1, 4, 0);
    BitBtn6 = controles::BotaoComEnter(caixaFiltro, QStringLiteral("BitBtn6"), QStringLiteral("&F-Filtrar"));
    gf->addWidget(BitBtn6, 4, 1);
    topo->addWidget(caixaFiltro);
    corpo->addLayout(topo);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->verticalHeader()->setDefaultSectionSize(22);
    m_modelo.setDataSet(q);
    const Qt::Alignment dir = Qt::AlignRight | Qt::AlignVCenter, esq = Qt::AlignLeft | Qt::AlignVCenter;
    m_modelo.addColumn({QStringLiteral("BANCO"), QStringLiteral("BANCO"), dir, numero, 60});
    m_modelo.addColumn({QStringLiteral("CONTA"), QStringLiteral("CONTA"), dir, numero, 80});
    m_modelo.addColumn({QStringLiteral("CHEQUE"), QStringLiteral("CHEQUE"), dir, numero, 80});
    m_modelo.addColumn(QStringLiteral("CODCLI"), QStringLiteral("CODCLI"), dir, 60);
    m_modelo.addColumn(QStringLiteral("NOMEEMITENTE"), QStringLiteral("NOMEEMITENTE"), esq, 200);
    m_modelo.addColumn({QStringLiteral("VENCIMENTO"), QStringLiteral("VENCIMENTO"), esq, controles::TextoDia, 80});
    m_modelo.addColumn({QStringLiteral("BAIXA"), QStringLiteral("BAIXA"), esq, controles::TextoDia, 80});
    m_modelo.addColumn({QStringLiteral("VALOR"), QStringLiteral("VALOR"), dir, controles::TextoDinheiro, 80});
    m_modelo.addColumn({QStringLiteral("JUROS"), QStringLiteral("JUROS"), dir, controles::TextoDinheiro, 70});
    m_modelo.addColumn(QStringLiteral("FATURA"), QStringLiteral("FATURA"), esq, 80);
    m_modelo.addColumn({QStringLiteral("EMISSAO"), QStringLiteral("EMISSAO"), esq, controles::TextoDia, 80});
    m_modelo.addColumn(QStringLiteral("CAIXA"), QStringLiteral("CAIXA"), dir, 50);
    m_modelo.addColumn(QStringLiteral("TERMINAL"), QStringLiteral("TERMINAL"), dir, 60);
    // setModel gives the view a new selection model, so the connection to selectionModel() has to
    // come after it.
    DBGrid1->setModel(&m_modelo);
    corpo->addWidget(DBGrid1, 1);
    // The grid's row is the list's current row; an edit in progress is
    // stored before another row is shown.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, q](const QModelIndex &atual) {
                // Grid rows count from 0 and RecNo from 1: row 2 is record 3. A row that is
                // already the current record is skipped, which also ends the round trip when the
                // dataset's own move selected it.
                if (!atual.isValid() || atual.row() == q->RecNo() - 1)
                    return;
                if (!BitBtn1Click())
                    return;
                q->setRecNo(atual.row() + 1);
            });
    // The opposite direction: the grid follows moves made in the dataset, such as a Locate. The
    // test of the current index avoids selecting again the row the user has just chosen.
    connect(q, &db::DataSet::currentChanged, this, [this](int linha) {
        if (linha >= 0 && linha < m_modelo.rowCount() && DBGrid1->currentIndex().row() != linha)
            DBGrid1->selectRow(linha);
    });

    auto *botoes = new QHBoxLayout;
    auto botao = [&](QPushButton **b, const QString &nome, const QString &texto) {
        *b = controles::Botao(this, nome, texto, controles::Altura::DoEstilo);
        botoes->addWidget(*b);
    };
    botao(&Button1, QStringLiteral("Button1"), QStringLiteral("Novo"));
    botao(&BitBtn1, QStringLiteral("BitBtn1"), QStringLiteral("&C-Cadastro/Alteração"));
    botao(&BitBtn2, QStringLiteral("BitBtn2"), QStringLiteral("&E-Excluir Cheque"));
    botao(&BitBtn3, QStringLiteral("BitBtn3"), QStringLiteral("&B-Excluir os Baixados"));
    botao(&BitBtn4, QStringLiteral("BitBtn4"), QStringLiteral("&I-Imp. Relatório"));
    botao(&BitBtn5, QStringLiteral("BitBtn5"), QStringLiteral("&S-Sair do Controle"));
    corpo->addLayout(botoes);
    connect(BitBtn6, &QPushButton::clicked, this, &TFormContChe::BitBtn6Click);
    connect(Button1, &QPushButton::clicked, this, &TFormContChe::Button1Click);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, &TFormContChe::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormContChe::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TFormContChe::BitBtn4Click);
    // reject ends in done, where a pending edit is dropped and the list closed.
    connect(BitBtn5, &QPushButton::clicked, this, &QDialog::reject);
    resize(900, 560);

    // The first opening lists every cheque although the first radio button is checked; the buttons
    // count only once BitBtn6 is pressed.
    FiltroCheque f = FiltroCheque::Nenhum;
    SqlCheques(f, QString(), &m_sql, &m_valores);
    abreLista();
}

TFormContChe::~TFormContChe() = default;

// The checked button's index becomes the enum value: the second button, index 1, gives Banco. With
// none checked the answer is Cliente.
FiltroCheque TFormContChe::filtro() const
{
    for (int i = 0; i < RadioGroup1.size(); ++i)
        if (RadioGroup1[i]->isChecked())
            return FiltroCheque(i);
    return FiltroCheque::Cliente;
}

// Runs the remembered statement again, so a reload after an insertion or deletion keeps the
// filter. The earlier row is not restored, which is why Button1Click locates its new cheque by ID.
// On false the list is closed and the user has been told.
bool TFormContChe::abreLista()
{
    QString erro;
    Cheques.Close();
    if (!Cheques.Abre(m_sql, m_valores, &erro)) {
        Cheques.Close();
        aviso(kMsgInformarFiltro);
        return false;
    }
    return true;
}

void TFormContChe::BitBtn6Click()
{
    // The filter replaces the rows, so an edit in progress is given up here, not stored.
    if (Cheques.State() == db::DataSetState::Edit)
        Cheques.Cancel();
    if (!SqlCheques(filtro(), Edit1->text(), &m_sql, &m_valores)) {
        Cheques.Close();
        aviso(kMsgInformarFiltro);
        return;
    }
    abreLista();
}

// A pending edit is stored first, and if it is refused no cheque is made. The new row has only its
// ID, so the current filter may leave it out: under "Somente Baixadas" its empty BAIXA keeps it
// off the list and Locate does not find it.
void TFormContChe::Button1Click()
{
    if (!BitBtn1Click())
        return;
    int id = 0;
    QString erro;
    bool novo = false;
    // Found made by an earlier try: the list shows it.
    if (!GravaUmaVez(this, m_con, [&] { novo = NovoCheque(m_con, &id, &erro); }, [&] { abreLista(); }))
        return;
    // novo holds the insert's own result, so a refused insert stops here before the list is
    // searched for an ID that was not made.
    if (!novo) {
        if (!erro.isEmpty())
            aviso(erro);
        return;
    }
    // The new cheque, when the filter lists it, is shown ready for its fields.
    if (abreLista() && Cheques.Locate(QStringLiteral("ID"), id))
        Cheques.Edit();
    DBEdit1->setFocus();
}

// Stores the row in edit. True means that nothing is pending any more, also when there was nothing
// to store, so callers may go on to another row, a new cheque or the report. False means the
// caller must stop: when a field is refused, the user has been told, the focus is on that field
// and the row is still in edit. All checks come before Post, so a refused field leaves the table
// untouched.
bool TFormContChe::BitBtn1Click()
{
    db::Query &q = Cheques;
    if (q.State() != db::DataSetState::Edit)
        return true;
    // A date or number typed that the field could not take is told by the
    // field's name, not lost: bank, account and cheque are numbers of
    // digits, the dates real ones.
    const struct {
        QLineEdit *e;
        const char *coluna, *rotulo;
        bool ehData;
    } conferir[] = {{DBEdit1, "BANCO", "Banco", false},
                    {DBEdit2, "CONTA", "Conta", false},
                    {DBEdit3, "CHEQUE", "Cheque", false},
                    {DBEdit5, "VENCIMENTO", "Vencimento", true},
                    {DBEdit6, "BAIXA", "Baixa", true}};
    for (const auto &c : conferir) {
        const QString t = c.e->text().trimmed();
        if (t.isEmpty()) {
            // An empty field is stored as null, not as zero. For BAIXA the filters depend on it: a
            // cleared date puts the cheque back under "Somente Abertas", which asks for "baixa is
            // null".
            q.FieldByName(QString::fromLatin1(c.coluna)).Clear();
            continue;
        }
        QString erro;
        double numero = 0;
        QDate dia;
        const QString rotulo = QString::fromLatin1(c.rotulo);
        // A date is only checked here, by LeData; a number is read by the field's own Campo and
        // written to its column below.
        if (c.ehData ? !quantia::LeData(rotulo, t, &dia, &erro) : !ui::Campo::de(c.e).le(&numero, &erro)) {
            aviso(erro);
            c.e->setFocus();
            return false;
        }
        if (!c.ehData)
            q.FieldByName(QString::fromLatin1(c.coluna)).setAsFloat(numero);
    }
    // The issuer whole in its column, in the shop's set.
    {
        QString erro;
        if (!db::TextoCabe(m_con, QStringLiteral("Emitente"), DBEdit4->text(), QStringLiteral("CHEQUES"),
                           QStringLiteral("NOMEEMITENTE"), &erro)) {
            aviso(erro);
            DBEdit4->setFocus();
            return false;
        }
    }
    // The amounts: a sum of money named by its field when it cannot be
    // taken (the interest may be a discount), stored to the cent.
    const struct {
        QLineEdit *e;
        const char *coluna;
    } dinheiro[] = {{DBEdit7, "VALOR"}, {DBEdit8, "JUROS"}};
    for (const auto &d : dinheiro) {
        db::Field &f = q.FieldByName(QString::fromLatin1(d.coluna));
        double v = 0;
        bool vazio = false;
        QString erro;
        if (!ui::Campo::de(d.e).le(&v, &erro, &vazio)) {
            aviso(erro);
            d.e->setFocus();
            return false;
        }
        // An empty amount becomes null, while a typed 0 is kept as 0.
        if (vazio)
            f.Clear();
        else
            f.setAsFloat(ArredondaCentavos(v));
    }
    // Tells a refused Post apart from a row found already written; both callbacks below set it.
    bool gravado = false;
    // Found written by an earlier try: the list shows the row as stored.
    if (!GravaUmaVez(
            this, m_con, [&] { gravado = q.Post(); },
            [&] {
                // The row is already in the table, so the local edit is dropped before the list is
                // read again. Counting it as written lets the caller carry on.
                q.Cancel();
                abreLista();
                gravado = true;
            },
            q.FieldByName(QStringLiteral("ID")).AsString()))
        return false;
    if (!gravado) {
        aviso(q.LastError());
        return false;
    }
    return true;
}

// Drops a pending edit before asking, since the row may be about to go. The list is read again
// whatever the answer, and with no row there is no question.
void TFormContChe::BitBtn2Click()
{
    db::Query &q = Cheques;
    if (q.Active() && !q.IsEmpty()) {
        if (q.State() == db::DataSetState::Edit)
            q.Cancel();
        if (MostraMensagem(QStringLiteral("ATENÇÃO"), kPerguntaExcluiCheque, QStringLiteral("3"),
                           QStringLiteral("ALERTA")) == QLatin1String("S")) {
            QString erro;
            if (!ExcluiCheque(m_con, q.FieldByName(QStringLiteral("ID")).AsInteger(), &erro))
                aviso(erro);
        }
    }
    abreLista();
}

// Deletes the settled cheques of the whole table, not just those the current filter shows. The
// count of deleted rows is not used, hence the null.
void TFormContChe::BitBtn3Click()
{
    if (Cheques.State() == db::DataSetState::Edit)
        Cheques.Cancel();
    if (MostraMensagem(QStringLiteral("ATENÇÃO"), kPerguntaExcluiBaixados, QStringLiteral("3"),
                       QStringLiteral("ALERTA")) != QLatin1String("S"))
        return;
    QString erro;
    if (!ExcluiBaixados(m_con, nullptr, &erro))
        aviso(erro);
    abreLista();
}

// The edit is stored first because the report reads this same dataset and would otherwise run over
// a row still in edit.
void TFormContChe::BitBtn4Click()
{
    if (!BitBtn1Click())
        return;
    db::Query &q = Cheques;
    // Printing walks the dataset and moves its current record, so the position is kept to be put
    // back afterwards. It is 1 or more when there is a row; otherwise nothing is restored.
    const int linha = q.RecNo();
    {
        // The form lives only in this block, so the report is gone before the dataset is moved
        // back.
        TFormImpCheque form(m_con, &q);
        form.QuickRep1.visualiza(this);
    }
    if (q.Active() && linha > 0)
        q.setRecNo(linha);
}

// Closing by the button or by Esc comes through here, since reject calls done. An unsaved edit is
// cancelled without a question, before the list is closed.
void TFormContChe::done(int r)
{
    if (Cheques.State() == db::DataSetState::Edit)
        Cheques.Cancel();
    Cheques.Close();
    QDialog::done(r);
}
