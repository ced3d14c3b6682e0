/*
 * Collects a session range, a product group, a price table and a valuation, and turns them into
 * the FiltroSaidas that SaidasPorGrupo runs on. The constructor builds the rows in screen order
 * and wires the buttons, and escolhe fills a session field from the picker. BitBtn1Click checks
 * the two numbers, reads the exits, loads them into Rela and previews TFormBalCenQui over that
 * table. A refused entry or a failed read leaves the screen open, while a completed run closes it.
 */
#include "products/analises/UnitBalCen.h"

#include "platform/ui/Campo.h"
#include "core/nucleo/Empresa.h"
#include "core/nucleo/Sessao.h"
#include "products/analises/AnalisesVendas.h"
#include "products/analises/UnitBalCenQui.h"
#include "products/grupos/Grupos.h"
#include "sale/caixa/EscolheCaixa.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QGroupBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

// The base gets the session's main connection; m_sessao is a copy, kept for the session picker and
// the terminal number.
TFormBalCen::TFormBalCen(const Sessao &sessao, QWidget *parent)
    : TelaAnalise(sessao.Principal(), QStringLiteral("Relatorio por Centro de Custo (Saida)"),
                  QStringLiteral("Estoque Centro de Custo"), parent),
      m_sessao(sessao)
{
    Edit1 = campo(QStringLiteral("Edit1"), QStringLiteral("0"));
    SpeedButton1 = pequeno(QStringLiteral("SpeedButton1"), QStringLiteral("..."));
    Edit2 = campo(QStringLiteral("Edit2"), QStringLiteral("0"));
    SpeedButton2 = pequeno(QStringLiteral("SpeedButton2"), QStringLiteral("..."));
    auto *caixas = new QWidget(this);
    {
        auto *h = new QHBoxLayout(caixas);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(Edit1);
        h->addWidget(SpeedButton1);
        h->addWidget(texto(QStringLiteral("Label3"), QStringLiteral("a")));
        h->addWidget(Edit2);
        h->addWidget(SpeedButton2);
    }
    linha(QStringLiteral("Caixa Numero de"), caixas);
    ComboBox1 = lista(QStringLiteral("ComboBox1"));
    linha(QStringLiteral("Grupo/Familia"), ComboBox1);

    DadosEmpresa empresa;
    LeEmpresa(m_con, &empresa);
    // The titles depend on the company's key, so the company is read before the table buttons are
    // built.
    const QStringList titulos = TitulosTabelas(empresa.chave);
    auto *tabelas = new QGroupBox(QStringLiteral(" Tabelas"), this);
    tabelas->setObjectName(QStringLiteral("RadioGroup1"));
    auto *gt = new QGridLayout(tabelas);
    auto *grupoTabelas = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        Tabela[i] = new QRadioButton(i < 3 ? titulos.value(i) : QStringLiteral("Todos"), tabelas);
        Tabela[i]->setObjectName(QStringLiteral("Tabela%1").arg(i));
        grupoTabelas->addButton(Tabela[i], i);
        gt->addWidget(Tabela[i], 0, i);
    }
    Tabela[3]->setChecked(true);
    m_form->addRow(tabelas);
    auto *valores = new QGroupBox(QStringLiteral(" Tabelas"), this);
    valores->setObjectName(QStringLiteral("RadioGroup2"));
    auto *gv = new QGridLayout(valores);
    // These two exclude each other through their shared parent box, so this choice stays
    // independent of the table's.
    PrecoVenda = new QRadioButton(QStringLiteral("Preco Venda"), valores);
    PrecoCusto = new QRadioButton(QStringLiteral("Preco de Custo"), valores);
    PrecoVenda->setObjectName(QStringLiteral("PrecoVenda"));
    PrecoCusto->setObjectName(QStringLiteral("PrecoCusto"));
    gv->addWidget(PrecoVenda, 0, 0);
    gv->addWidget(PrecoCusto, 0, 1);
    PrecoVenda->setChecked(true);
    m_form->addRow(valores);
    ProgressBar1 = progresso(QStringLiteral("ProgressBar1"));
    BitBtn1 = botao(QStringLiteral("BitBtn1"), QStringLiteral("&Imprimir"));
    BitBtn2 = botao(QStringLiteral("BitBtn2"), QStringLiteral("&Retorna"));

    QStringList itens;
    QString erro;
    ItensGrupos(m_con, QStringLiteral("00000"), QStringLiteral("  -  "), QStringLiteral("00000 - Todos"),
                &itens, &erro);
    ComboBox1->addItems(itens);
    ComboBox1->setCurrentIndex(0);

    connect(SpeedButton1, &QPushButton::clicked, this, [this] { escolhe(Edit1); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { escolhe(Edit2); });
    // Enter goes from the first session to the last, then to the group list.
    connect(Edit1, &QLineEdit::returnPressed, this, [this] { Edit2->setFocus(); });
    connect(Edit2, &QLineEdit::returnPressed, this, [this] { ComboBox1->setFocus(); });
    // Enter in the group list goes to "&Imprimir".
    ui::Campo::de(ComboBox1).enterPara(BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormBalCen::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

// Puts the picked session into the given field. The first five characters must read as a whole
// number; an empty or other result sets "0" rather than keeping the field's earlier value.
void TFormBalCen::escolhe(QLineEdit *campo)
{
    const QString escolhido = EscolheCaixa(m_sessao, this).left(5);
    bool ok = false;
    escolhido.trimmed().toInt(&ok);
    campo->setText(ok ? escolhido : QStringLiteral("0"));
    campo->setFocus();
}

void TFormBalCen::BitBtn1Click()
{
    FiltroSaidas f;
    QString erro;
    if (!LeNumeroCaixa(Edit1->text(), &f.primeiro, &erro)) {
        avisa(erro);
        Edit1->setFocus();
        return;
    }
    if (!LeNumeroCaixa(Edit2->text(), &f.ultimo, &erro)) {
        avisa(erro);
        Edit2->setFocus();
        return;
    }
    // Equal ends are accepted and mean one session: 120 to 120 passes, 120 to 119 is refused.
    if (f.ultimo < f.primeiro) {
        avisa(QStringLiteral("    caixa final menor que inicial   "));
        Edit1->setFocus();
        return;
    }
    f.terminal = m_sessao.Terminal();
    // Table 0 is a real choice, so "every table" is told by leaving f.tabela unset, not by a zero.
    // The index is kept because the heading below needs the button's caption.
    int tabela = 3;
    for (int i = 0; i < 4; ++i)
        if (Tabela[i]->isChecked())
            tabela = i;
    if (tabela < 3)
        f.tabela = tabela;
    // An item starting with "00012" gives group 12; "00000" leaves f.grupo at its default 0, every
    // group.
    const QString grupo = ComboBox1->currentText().left(5);
    if (grupo != QLatin1String("00000"))
        f.grupo = grupo.trimmed().toInt();
    f.aCusto = PrecoCusto->isChecked();

    QVector<SaidaGrupo> linhas;
    if (!SaidasPorGrupo(m_con, f, &linhas, &erro)) {
        avisa(erro);
        return;
    }
    EncheSaidasGrupo(Rela, linhas);
    TFormBalCenQui form(m_con, &Rela);
    // The price table is named just for sale values, as it says nothing about a product's cost.
    const QString cabecalho = f.aCusto ? ComboBox1->currentText()
                                       : ComboBox1->currentText() + QStringLiteral("  Tabela de Venda : ")
                                             + Tabela[tabela]->text();
    form.setCabecalho(cabecalho, f.aCusto ? QStringLiteral("VLR CUSTO") : QStringLiteral("VLR VENDA"));
    form.QuickRep1.visualiza(this);
    accept();
}
