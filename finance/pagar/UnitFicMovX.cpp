/*
 * Two dialogs that lead to a supplier's ledger card. The first searches suppliers as a name is
 * typed and keeps the code of the row chosen. The second takes that code and a period, has the
 * card's query composed, opens it and hands it to a report that is printed or previewed. The query
 * has to stay open while the report uses it and is closed on each way out after that. A failure
 * shows its message and leaves the second dialog open for another try.
 */
#include "finance/pagar/UnitFicMovX.h"

#include "core/nucleo/ControlesTela.h"
#include "core/nucleo/MolduraTela.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/uMensagem.h"
#include "finance/pagar/TitulosPagar.h"
#include "platform/report/Relatorio.h"
#include "platform/ui/Campos.h"
#include "platform/ui/Campo.h"
#include "platform/ui/Modal.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

TFormSelecX::TFormSelecX(db::Connection &con, QWidget *parent) : QDialog(parent), Query1(&con)
{
    const MolduraEmCodigo m =
        MontaMoldura(this, QStringLiteral("Localiza Fornecedores"), QStringLiteral("Localiza Fornecedores"), true);
    QWidget *c = m.corpo->parentWidget();
    Edit1 = controles::CampoMaiusculo(c, "Edit1");
    Edit1->setToolTip(QStringLiteral("Digite o nome ou somente parte dele"));
    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Digite"), c));
    topo->addWidget(Edit1, 1);
    m.corpo->addLayout(topo);
    DBGrid1 =
        controles::Grade(c, "DBGrid1", {QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("CNPJ")});
    DBGrid1->setColumnWidth(1, 300);
    m.corpo->addWidget(DBGrid1, 1);
    resize(620, 420);
    connect(Edit1, &QLineEdit::textChanged, this, &TFormSelecX::Edit1Change);
    Edit1->installEventFilter(this);
    DBGrid1->installEventFilter(this);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] {
        // The code is copied out of the grid before closing, because the caller asks for it after
        // the dialog has ended. With no current row it stays empty, which the caller takes as no
        // choice.
        if (DBGrid1->currentRow() >= 0)
            m_escolhido = DBGrid1->item(DBGrid1->currentRow(), 0)->text();
        accept();
    });
    // Called once with the text still blank, so the list has been asked for before anything is
    // typed.
    Edit1Change();
}

// Runs the search again at every change of the text, trimmed and in upper case: " sil" searches
// for "SIL". If the query cannot be opened, the grid keeps the rows of the search before.
void TFormSelecX::Edit1Change()
{
    QString erro;
    if (!AbreEscolhaFornecedores(Query1, Edit1->text().trimmed().toUpper(), &erro))
        return;
    controles::PreencheGrade(DBGrid1, Query1,
                             {QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("CNPJ")});
}

// Watches the keys of both the text and the grid, so Enter chooses the grid's current row from
// either of them. Enter is consumed by returning true, which keeps it from also reaching the field
// or a button of the dialog.
bool TFormSelecX::eventFilter(QObject *objeto, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (ui::TeclaEnter(k)) {
            const int linha = DBGrid1->currentRow();
            if (linha >= 0 && DBGrid1->item(linha, 0))
                m_escolhido = DBGrid1->item(linha, 0)->text();
            accept();
            return true;
        }
        if (objeto == Edit1 && (k->key() == Qt::Key_Down || k->key() == Qt::Key_Up)) {
            // This key press only moves the focus. Returning false lets it go on to Edit1 and not
            // to the grid, so the current row starts to move with the next press.
            DBGrid1->setFocus();
            return false;
        }
    }
    return QDialog::eventFilter(objeto, event);
}

TFormFicMovX::TFormFicMovX(db::Connection &con, QWidget *parent) : QDialog(parent), m_con(con), Query1(&con)
{
    const MolduraEmCodigo m = MontaMoldura(this, QStringLiteral("Ficha de Movimento / Fornecedor"),
                                           QStringLiteral("Ficha de Movimento / Fornecedor"));
    QWidget *c = m.corpo->parentWidget();
    Edit1 = controles::Campo(c, "Edit1");
    Edit1->setText(QStringLiteral("0"));
    SpeedButton1 = controles::Botao(c, "SpeedButton1", QStringLiteral("..."));
    MaskEdit1 = controles::CampoData(c, "MaskEdit1");
    MaskEdit2 = controles::CampoData(c, "MaskEdit2");
    auto *g = new QGroupBox(QStringLiteral("Opção"), c);
    auto *gl = new QVBoxLayout(g);
    RadioButton1 = new QRadioButton(QStringLiteral("Impressora"), g);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("Video/Impressora"), g);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    // Preview is the starting choice. The two buttons exclude each other because they share the
    // group box as parent, so BitBtn1Click needs to test only RadioButton1.
    RadioButton2->setChecked(true);
    gl->addWidget(RadioButton1);
    gl->addWidget(RadioButton2);
    BitBtn1 = controles::Botao(c, "BitBtn1", QStringLiteral("&Imprimir"));
    BitBtn2 = controles::Botao(c, "BitBtn2", QStringLiteral("&Retornar"));

    auto *campos = new QVBoxLayout;
    campos->addWidget(new QLabel(QStringLiteral("Codigo do  Fornecedor"), c));
    auto *codigo = new QHBoxLayout;
    codigo->addWidget(Edit1);
    codigo->addWidget(SpeedButton1);
    codigo->addStretch();
    campos->addLayout(codigo);
    campos->addWidget(new QLabel(QStringLiteral("Periodo"), c));
    auto *periodo = new QHBoxLayout;
    periodo->addWidget(MaskEdit1);
    periodo->addWidget(new QLabel(QStringLiteral("a"), c));
    periodo->addWidget(MaskEdit2);
    periodo->addStretch();
    campos->addLayout(periodo);
    auto *meio = new QHBoxLayout;
    meio->addLayout(campos, 1);
    meio->addWidget(g);
    m.corpo->addLayout(meio);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(BitBtn2);
    botoes->addStretch();
    botoes->addWidget(BitBtn1);
    m.corpo->addStretch();
    m.corpo->addLayout(botoes);
    resize(520, 260);
    // Enter goes from the code through both dates to the print button, passing over the picker.
    ui::Campo::de(Edit1).enterPara(MaskEdit1);
    ui::Campo::de(MaskEdit1).enterPara(MaskEdit2);
    ui::Campo::de(MaskEdit2).enterPara(BitBtn1);
    connect(SpeedButton1, &QPushButton::clicked, this, &TFormFicMovX::SpeedButton1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormFicMovX::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormFicMovX::SpeedButton1Click()
{
    TFormSelecX s(m_con, this);
    ui::showModal(&s);
    // Leaving the picker without a choice keeps the code already in the field.
    if (!s.Escolhido().isEmpty())
        Edit1->setText(s.Escolhido());
    Edit1->setFocus();
}

void TFormFicMovX::BitBtn1Click()
{
    // The button is off while the card is made, so a second press cannot open Query1 again under a
    // running report. falha turns it back on, so each failure path must go through it.
    BitBtn1->setEnabled(false);
    auto falha = [this](const QString &texto) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), texto, QStringLiteral("1"), QStringLiteral("1"));
        BitBtn1->setEnabled(true);
    };
    FichaFornecedor ficha;
    QString erro;
    // The query is opened only when the card was composed, as || stops at the first failure. Both
    // steps report through erro, and a general message stands in when it comes back empty.
    if (!ComporFichaFornecedor(m_con, Edit1->text(), controles::TextoData(MaskEdit1), controles::TextoData(MaskEdit2),
                               &ficha, &erro)
        || !Query1.Abre(ficha.consulta.sql, ficha.consulta.valores, &erro)) {
        falha(erro.isEmpty() ? MsgPagar::ErroRelatorio : erro);
        return;
    }
    report::Relatorio rel(QStringLiteral(":/relatorios/UnitFicPQui.json"));
    // The report gets a pointer to Query1 and not a copy, so the query may be closed only once
    // printing or the preview is over.
    rel.setDados(&Query1);
    rel.setTexto(QStringLiteral("QRLabel3"), NomeEmpresa);
    rel.setTexto(QStringLiteral("QRLabel5"), ficha.fornecedor);
    rel.setTexto(QStringLiteral("QRLabel7"), ficha.periodo);
    // Checked after the data and texts were handed over and before anything is printed or shown,
    // so an error found up to here stops the run.
    if (!rel.erro().isEmpty()) {
        Query1.Close();
        falha(rel.erro());
        return;
    }
    if (RadioButton1->isChecked()) {
        // Printing can fail after it has started, so its result is tested and a failure keeps the
        // dialog open.
        const report::Resultado r = rel.imprime();
        if (!r) {
            Query1.Close();
            falha(r.erro.isEmpty() ? MsgPagar::ErroRelatorio : r.erro);
            return;
        }
    } else {
        rel.visualiza(this);
    }
    Query1.Close();
    accept();
}
