/*
 * Lists what was sold in a range of cash sessions, optionally narrowed to a group or a product and
 * merged per code and price. BitBtn1Click first normalises the typed fields and writes them back,
 * then builds a FiltroVendidos from them, reads the rows, loads TabRela and previews TFormProQ
 * over it. Without a valid first session nothing is read, and a failed read leaves the screen open
 * for another try.
 */
#include "products/analises/UnitProVen.h"

#include "core/nucleo/Sessao.h"
#include "core/nucleo/Telas.h"
#include "products/analises/AnalisesVendas.h"
#include "products/analises/UnitProQ.h"
#include "sale/caixa/EscolheCaixa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

TFormProVen::TFormProVen(const Sessao &sessao, QWidget *parent)
    : TelaAnalise(sessao.Principal(), QStringLiteral("Produtos Vendidos Caixa"),
                  QStringLiteral("Produtos Vendidos no Caixa"), parent),
      m_sessao(sessao)
{
    // The first session starts empty because it has to be given. The last may stay "0", since
    // NormalizaCaixas raises a smaller last session to the first: 15 and 0 become 15 and 15.
    Edit1 = campo(QStringLiteral("Edit1"), QString());
    SpeedButton1 = pequeno(QStringLiteral("SpeedButton1"), QStringLiteral("..."));
    Edit2 = campo(QStringLiteral("Edit2"), QStringLiteral("0"));
    SpeedButton2 = pequeno(QStringLiteral("SpeedButton2"), QStringLiteral("..."));
    auto *caixas = new QWidget(this);
    {
        auto *h = new QHBoxLayout(caixas);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(Edit1);
        h->addWidget(SpeedButton1);
        h->addWidget(texto(QStringLiteral("Label3"), QStringLiteral("ao")));
        h->addWidget(Edit2);
        h->addWidget(SpeedButton2);
    }
    linha(QStringLiteral("Caixa Numero"), caixas);
    ComboBox1 = lista(QStringLiteral("ComboBox1"));
    linha(QStringLiteral("Grupo / Família"), ComboBox1);
    Edit3 = campo(QStringLiteral("Edit3"), QStringLiteral("0"), 110);
    SpeedButton3 = pequeno(QStringLiteral("SpeedButton3"), QStringLiteral("..."));
    m_form->addRow(texto(QStringLiteral("Label5"), QStringLiteral("Filtro cod Prod                                  ( 0- Todos )")));
    linha(QString(), Edit3, SpeedButton3);
    CheckBox1 = new QCheckBox(QStringLiteral("- Agrupar Itens"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    linha(QString(), CheckBox1);
    ProgressBar1 = progresso(QStringLiteral("ProgressBar1"));
    BitBtn1 = botao(QStringLiteral("BitBtn1"), QStringLiteral("&Imprimir"));
    BitBtn2 = botao(QStringLiteral("BitBtn2"), QStringLiteral("&Retornar"));

    QStringList itens;
    QString erro;
    ItensGrupoVendidos(m_con, &itens, &erro);
    ComboBox1->addItems(itens);
    ComboBox1->setCurrentIndex(0);

    // The picked text goes in unchecked, and an empty pick empties the field; NormalizaCaixas
    // judges both fields when the report is run.
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { Edit1->setText(EscolheCaixa(m_sessao, this).left(5)); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { Edit2->setText(EscolheCaixa(m_sessao, this).left(5)); });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] {
        const QString escolhido = EscolheCodigo(QStringLiteral("TFormLcPro"));
        // An empty result keeps the filter already typed, and the focus returns to the field
        // either way.
        if (!escolhido.isEmpty())
            Edit3->setText(escolhido);
        Edit3->setFocus();
    });
    // Enter leads from the first session to the last, and from the product filter back to the
    // first session.
    connect(Edit1, &QLineEdit::returnPressed, Edit2, [this] { Edit2->setFocus(); });
    connect(Edit3, &QLineEdit::returnPressed, Edit1, [this] { Edit1->setFocus(); });
    connect(BitBtn1, &QPushButton::clicked, this, &TFormProVen::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormProVen::BitBtn1Click()
{
    // Normalised in copies, so a refused entry stays on screen as it was typed.
    QString primeiro = Edit1->text(), ultimo = Edit2->text();
    if (!NormalizaCaixas(&primeiro, &ultimo)) {
        avisa(QStringLiteral(" Informe o número do caixa inicial "));
        Edit1->setFocus();
        return;
    }
    Edit1->setText(primeiro);
    Edit2->setText(ultimo);
    // Written back before the filter is built, so the run uses what the screen shows: "45" becomes
    // "000045", and text that is no number becomes empty, meaning every product.
    Edit3->setText(NormalizaFiltroProduto(Edit3->text()));

    FiltroVendidos f;
    f.primeiro = primeiro.toInt();
    f.ultimo = ultimo.toInt();
    f.terminal = m_sessao.Terminal();
    f.grupo = ComboBox1->currentText().left(6).trimmed().toInt();
    f.produto = Edit3->text();
    f.agrupar = CheckBox1->isChecked();

    // Enabled again on the failure path alone, because a completed run closes the screen.
    BitBtn1->setEnabled(false);
    ProgressBar1->setValue(0);
    QVector<VendidoCaixa> linhas;
    QString erro;
    if (!ProdutosVendidosCaixa(m_con, f, &linhas, &erro)) {
        avisa(QStringLiteral("|     Erro no relatório     |\n") + erro);
        BitBtn1->setEnabled(true);
        return;
    }
    ProgressBar1->setValue(100);
    EncheVendidosCaixa(TabRela, linhas);
    TFormProQ form(m_con, &TabRela);
    // Uses the normalised numbers, so 15 with a last session of 0 is headed "Caixas de N. 15 ao
    // 15".
    form.setCaixas(QStringLiteral("Caixas de N. ") + primeiro + QStringLiteral(" ao ") + ultimo);
    form.QuickRep1.visualiza(this);
    accept();
}
