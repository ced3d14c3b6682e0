/*
 * Runs a modal picker that lists payable titles and keeps the number and ID of the row it closes
 * on. The constructor builds the filter controls and the grid, and the filter button turns their
 * state into a query, opens it in Query1 and fills the grid. The grid shows no ID, so a choice is
 * read back from Query1 by row position; the query therefore stays open while the dialog is up,
 * and its record order must match the grid's. Every way of closing passes through done, which
 * takes the final choice before closing the query.
 */
#include "finance/pagar/UnitBusDupX.h"
#include "core/nucleo/ControlesTela.h"
#include "core/nucleo/MolduraTela.h"
#include "platform/ui/Campos.h"

#include "core/nucleo/uMensagem.h"
#include "finance/pagar/TitulosPagar.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Builds a titled box of radio buttons and appends them to botoes in the order of itens, which
// must not be empty because the first button is checked. Each box is the parent of its own
// buttons, so Qt keeps the two groups exclusive independently of each other.
QGroupBox *grupo(QWidget *pai, const QString &titulo, const QStringList &itens, const char *primeiro,
                 QList<QRadioButton *> *botoes)
{
    auto *g = new QGroupBox(titulo, pai);
    auto *l = new QVBoxLayout(g);
    // The prefix "RadioButton" has 11 characters, so "RadioButton4" yields 4 and three items are
    // named RadioButton4 to RadioButton6.
    int n = QByteArray(primeiro).mid(11).toInt();
    for (const QString &t : itens) {
        auto *r = new QRadioButton(t, g);
        r->setObjectName(QStringLiteral("RadioButton%1").arg(n++));
        l->addWidget(r);
        *botoes << r;
    }
    botoes->first()->setChecked(true);
    return g;
}

} // namespace

TFormBusDupX::TFormBusDupX(db::Connection &con, QWidget *parent) : QDialog(parent), Query1(&con)
{
    const MolduraEmCodigo m =
        MontaMoldura(this, QStringLiteral("Localiza Duplicatas"), QStringLiteral("Contas a Pagar"), true);
    BotaoFechar = m.fechar;
    QWidget *c = m.corpo->parentWidget();
    Edit1 = controles::CampoMaiusculo(c, "Edit1");
    BitBtn1 = controles::Botao(c, "BitBtn1", QStringLiteral("Filtrar"));
    QList<QRadioButton *> filtro, status;
    auto *topo = new QHBoxLayout;
    auto *texto = new QVBoxLayout;
    texto->addWidget(Edit1);
    texto->addWidget(BitBtn1);
    texto->addStretch();
    topo->addLayout(texto, 2);
    topo->addWidget(grupo(c, QStringLiteral("| Tipo de Filtro |"),
                          {QStringLiteral("0-Duplicata"), QStringLiteral("1-Cod. Fornecedor"),
                           QStringLiteral("2-Nome do Fornecedor")},
                          "RadioButton1", &filtro),
                    1);
    topo->addWidget(grupo(c, QStringLiteral("| Duplicata Status |"),
                          {QStringLiteral("0-Em Aberto"), QStringLiteral("1-Pagas"), QStringLiteral("2-Todas")},
                          "RadioButton4", &status),
                    1);
    // These assignments depend on the order of the captions above: BitBtn1Click maps each button
    // to a filter or status, so reordering the captions alone would make the search differ from
    // its label.
    RadioButton1 = filtro[0];
    RadioButton2 = filtro[1];
    RadioButton3 = filtro[2];
    RadioButton4 = status[0];
    RadioButton5 = status[1];
    RadioButton6 = status[2];
    m.corpo->addLayout(topo);
    DBGrid1 = controles::Grade(c, "DBGrid1",
                               {QStringLiteral("DUPLICATA"), QStringLiteral("CODIGO"), QStringLiteral("NOME"),
                                QStringLiteral("EMISSAO"), QStringLiteral("VENCIMENTO"), QStringLiteral("VALOR")});
    DBGrid1->setColumnWidth(0, 120);
    DBGrid1->setColumnWidth(1, 60);
    DBGrid1->setColumnWidth(2, 220);
    m.corpo->addWidget(DBGrid1, 1);
    LabelLimite = new QLabel(c);
    LabelLimite->setObjectName(QStringLiteral("LabelLimite"));
    LabelLimite->setWordWrap(true);
    QFont negrito = LabelLimite->font();
    negrito.setBold(true);
    LabelLimite->setFont(negrito);
    LabelLimite->hide();
    m.corpo->addWidget(LabelLimite);
    resize(760, 480);

    connect(BitBtn1, &QPushButton::clicked, this, &TFormBusDupX::BitBtn1Click);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] {
        escolhe();
        accept();
    });
    Edit1->installEventFilter(this);
    DBGrid1->installEventFilter(this);
}

// Enter in the text field only moves the focus to the filter button; returning true keeps the key
// from reaching the dialog's own Enter handling.
bool TFormBusDupX::eventFilter(QObject *objeto, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        const bool enter = ui::TeclaEnter(k);
        if (objeto == Edit1 && enter) {
            BitBtn1->setFocus();
            return true;
        }
        if (objeto == DBGrid1) {
            // This runs before the grid handles the key, so an arrow key records the row being
            // left; done records the final one.
            escolhe();
            if (enter) {
                accept();
                return true;
            }
        }
    }
    return QDialog::eventFilter(objeto, event);
}

void TFormBusDupX::BitBtn1Click()
{
    const FiltroBusca filtro = RadioButton2->isChecked()   ? FiltroBusca::Fornecedor
                               : RadioButton3->isChecked() ? FiltroBusca::Nome
                                                           : FiltroBusca::Duplicata;
    const SituacaoBusca situacao = RadioButton5->isChecked()   ? SituacaoBusca::Pagos
                                   : RadioButton6->isChecked() ? SituacaoBusca::Todos
                                                               : SituacaoBusca::Abertos;
    ConsultaPagar q;
    QString erro;
    bool cortada = false;
    // The order matters: the row count exists only once the query is open, and the first step that
    // fails skips the rest and leaves its text in erro. The user gets the same message for any
    // failure, while a database error also goes to the log.
    if (!ConsultaBuscaPagar(filtro, situacao, Edit1->text(), &q, &erro)
        || !Query1.Abre(q.sql, q.valores, &erro) || !ConsultaCortada(*Query1.connection(), q, Query1.RecordCount(), &cortada, &erro)) {
        if (!erro.isEmpty() && erro != MsgPagar::DadoInvalido)
            qWarning("%s", qPrintable(erro));
        MostraMensagem(QStringLiteral("ATENÇÃO"), MsgPagar::DadoInvalido, QStringLiteral("1"), QString());
        return;
    }
    controles::PreencheGrade(DBGrid1, Query1,
                             {QStringLiteral("DUPLICATA"), QStringLiteral("CODIGO"), QStringLiteral("NOME"),
                              QStringLiteral("EMISSAO"), QStringLiteral("VENCIMENTO"), QStringLiteral("VALOR")},
                         {QStringLiteral("VALOR")});
    LabelLimite->setText(q.aviso);
    LabelLimite->setVisible(cortada);
    // With the focus on the grid, the next Enter picks a row instead of filtering again.
    DBGrid1->setFocus();
}

void TFormBusDupX::escolhe()
{
    const int linha = DBGrid1->currentRow();
    // Without a current row, as in an empty list, the choice is reset to an empty number and ID 0,
    // so no earlier choice survives.
    if (linha < 0 || linha >= DBGrid1->rowCount()) {
        m_escolha = {};
        return;
    }
    // Rewinds first because the cursor may be anywhere; row 2 then takes two steps to reach the
    // third record.
    Query1.First();
    for (int i = 0; i < linha; ++i)
        Query1.Next();
    m_escolha.duplicata = Query1.FieldByName(QStringLiteral("DUPLICATA")).AsString();
    m_escolha.id = Query1.FieldByName(QStringLiteral("ID")).AsInteger();
}

// Reads the choice before Close, while the records are still available. This also happens on a
// rejected dialog, so a filled m_escolha alone does not mean that the user accepted.
void TFormBusDupX::done(int r)
{
    escolhe();
    Query1.Close();
    QDialog::done(r);
}
