/*
 * Runs the commission report from a dialog: the user picks period, seller and commission type,
 * BitBtn1Click opens Query1 over the matching sale lines, and a short-lived TFormcomissaoQui
 * prints them. The report form keeps running totals in its own fields: the detail hook adds each
 * line, the seller footer shows and then clears the seller's pair, and the summary shows and then
 * clears all four. That depends on the rows arriving grouped by seller, which AbreLinhasComissao's
 * ordering provides. The form borrows Query1 by pointer, so the query must stay open until the
 * preview is over.
 */
#include "finance/comissoes/UnitComissao.h"

#include "platform/ui/Campo.h"
#include "core/nucleo/ControlesTela.h"
#include "core/nucleo/MolduraTela.h"
#include "core/nucleo/Empresa.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "core/nucleo/uMensagem.h"
#include "finance/comissoes/Comissoes.h"
#include "platform/db/Field.h"
#include "platform/regional/Regional.h"
#include "platform/regional/ValorDigitado.h"
#include "sale/caixa/EscolheCaixa.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The first five characters of the picker's answer, "0" when no number.
QString caixaEscolhido(const QString &resposta)
{
    const QString c = resposta.left(5).trimmed();
    bool ok = false;
    regional::toInt(c, &ok);
    return ok ? c : QStringLiteral("0");
}

// Fixes a value to the two-decimal text the report shows. The hooks read that text back with
// quantia::Numero, so the variable given to the report holds the printed figure and not the
// unrounded sum.
QString texto10(double v)
{
    return FormataValor(QStringLiteral("0.00"), 10, v).trimmed();
}

} // namespace

// --- The report form --------------------------------------------------------------------

TFormcomissaoQui::TFormcomissaoQui(db::Connection &con, db::Query *linhas, const QHash<int, QString> &vendedores,
                                   const QString &tipo, const QString &percentual, QObject *parent)
    : QObject(parent), QuickRep1(QStringLiteral(":/relatorios/UnitcomissaoQui.json")), m_linhas(linhas),
      m_vendedores(vendedores), m_doProduto(tipo.startsWith(QLatin1Char('1'))), m_percentual(percentual)
{
    QuickRep1.setDados(m_linhas);
    for (const char *v : {"valorLinha", "comissaoLinha", "valorVendedor", "comissaoVendedor", "valorTotal",
                          "comissaoTotal"})
        QuickRep1.setVariavel(QString::fromLatin1(v), 0.0);
    DadosEmpresa empresa;
    LeEmpresa(con, &empresa);
    QuickRep1.setTexto(QStringLiteral("QRDBText1"), empresa.nome);
    QuickRep1.antesDeImprimir(QStringLiteral("detalhe"), [this] {
        db::Query &q = *m_linhas;
        const int vendedor = q.FieldByName(QStringLiteral("VENDEDOR")).AsInteger();
        QuickRep1.setTexto(QStringLiteral("QRLabel14"), m_vendedores.value(vendedor).left(15));
        // The percentage as it reads; a text that is no number counts as 0.
        QString pct = m_doProduto ? q.FieldByName(QStringLiteral("COMISSAO")).AsString() : m_percentual;
        bool ok = false;
        double percentual = quantia::Numero(pct.trimmed(), &ok);
        if (!ok) {
            pct = QStringLiteral("0");
            percentual = 0;
        }
        QuickRep1.setTexto(QStringLiteral("QRLabel17"), pct);
        const QString codigo = q.FieldByName(QStringLiteral("CODIGO")).AsString();
        // A code that begins with "/" is described by the line's own history; other codes take the
        // joined product's name. Both are cut to 18 characters.
        QuickRep1.setTexto(QStringLiteral("QRLabel15"),
                           (codigo.startsWith(QLatin1Char('/')) ? q.FieldByName(QStringLiteral("HISTORICO")).AsString()
                                                                : q.FieldByName(QStringLiteral("NOME")).AsString())
                               .left(18));
        const FigurasLinha f = FigurasDaLinha(
            q.FieldByName(QStringLiteral("SAIDA")).AsFloat(), q.FieldByName(QStringLiteral("VALOR")).AsFloat(),
            q.FieldByName(QStringLiteral("HISTORICO")).AsString(), q.FieldByName(QStringLiteral("DESCONTOS")).AsFloat(),
            q.FieldByName(QStringLiteral("VALORVENDA")).AsFloat(), percentual);
        // The totals add the unrounded value and are brought to two decimals when a footer prints,
        // whereas f.comissao is already at the cent when it is added. The seller's pair and the
        // report's pair grow together, so the summary does not depend on the seller footers.
        ValorVendedor += f.valor;
        ValorTotal += f.valor;
        ComissaoVendedor += f.comissao;
        ComissaoTotal += f.comissao;
        // The report variable valorLinha takes f.valor, the figure after the sale's discount, and
        // not the struct field of the same name, which is the base of the commission.
        QuickRep1.setVariavel(QStringLiteral("valorLinha"), quantia::Numero(texto10(f.valor)));
        QuickRep1.setVariavel(QStringLiteral("comissaoLinha"), f.comissao);
        return true;
    });
    QuickRep1.antesDeImprimir(QStringLiteral("vendedor.rodape"), [this] {
        QuickRep1.setVariavel(QStringLiteral("valorVendedor"), quantia::Numero(texto10(ValorVendedor)));
        QuickRep1.setVariavel(QStringLiteral("comissaoVendedor"), quantia::Numero(texto10(ComissaoVendedor)));
        return true;
    });
    // Without this reset the next seller would start from the previous one's totals: after 85.50,
    // a seller with 10.00 would show 95.50.
    QuickRep1.depoisDeImprimir(QStringLiteral("vendedor.rodape"), [this] { ValorVendedor = ComissaoVendedor = 0; });
    QuickRep1.antesDeImprimir(QStringLiteral("sumario"), [this] {
        QuickRep1.setVariavel(QStringLiteral("valorTotal"), quantia::Numero(texto10(ValorTotal)));
        QuickRep1.setVariavel(QStringLiteral("comissaoTotal"), quantia::Numero(texto10(ComissaoTotal)));
        return true;
    });
    // The hooks run again when the preview prints, and a second pass over a total of 95.50 left in
    // place would end at 191.00.
    QuickRep1.depoisDeImprimir(QStringLiteral("sumario"),
                               [this] { ValorVendedor = ComissaoVendedor = ValorTotal = ComissaoTotal = 0; });
}

void TFormcomissaoQui::Cabecalho(const QString &caixa1, const QString &caixa2)
{
    // These numbers are heading text: BitBtn1Click selects the rows by the typed dates, and a
    // session that was not picked reads "0".
    QuickRep1.setTexto(QStringLiteral("QRLabel3"), QStringLiteral("Caixa do periodo de:") + caixa1 +
                                                       QStringLiteral(" a ") + caixa2);
}

// --- The launch screen ---------------------------------------------------------------------

TFormComissao::TFormComissao(const Sessao &sessao, QWidget *parent)
    : QDialog(parent), Query1(&sessao.Principal()), m_sessao(sessao), m_con(sessao.Principal())
{
    setObjectName(QStringLiteral("FormComissao"));
    QVBoxLayout *corpo =
        MontaMoldura(this, QStringLiteral("Relatório de Comissão"), QStringLiteral("Relatório de Comissão")).corpo;
    auto *caixas = new QHBoxLayout;
    SpeedButton1 = controles::Botao(this, QStringLiteral("SpeedButton1"), QStringLiteral("Caixa inicial"),
                                    controles::Altura::DoEstilo);
    SpeedButton2 = controles::Botao(this, QStringLiteral("SpeedButton2"), QStringLiteral("Caixa final"),
                                    controles::Altura::DoEstilo);
    caixas->addWidget(SpeedButton1);
    caixas->addWidget(SpeedButton2);
    caixas->addStretch();
    corpo->addLayout(caixas);
    auto *form = new QFormLayout;
    auto *periodo = new QHBoxLayout;
    MaskEdit1 = controles::CampoData(this, QStringLiteral("MaskEdit1"), controles::Data::Completa, 90);
    MaskEdit2 = controles::CampoData(this, QStringLiteral("MaskEdit2"), controles::Data::Completa, 90);
    periodo->addWidget(MaskEdit1);
    periodo->addWidget(new QLabel(QStringLiteral("a"), this));
    periodo->addWidget(MaskEdit2);
    periodo->addStretch();
    form->addRow(QStringLiteral("Caixa de Numero"), periodo);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    form->addRow(QStringLiteral("Vendedor"), ComboBox1);
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    // The leading digit of each item is what the code tests, in ComboBox2Exit and in the report
    // form, so a new wording has to keep 0 and 1 in front.
    ComboBox2->addItems({kTipoPercentualInformado, kTipoPercentualProduto});
    form->addRow(QStringLiteral("Tipo de Comissão"), ComboBox2);
    Edit1 = controles::Campo(this, QStringLiteral("Edit1"), QStringLiteral("0"));
    Edit1->setMaximumWidth(90);
    form->addRow(QStringLiteral("Informe o Percentual da Comissão"), Edit1);
    ui::Campo::de(Edit1).valor(quantia::Tipo::Percentual, QStringLiteral("Percentual da Comissão"));
    corpo->addLayout(form);
    BitBtn1 =
        controles::Botao(this, QStringLiteral("BitBtn1"), QStringLiteral("Imprimir"), controles::Altura::DoEstilo);
    BitBtn1->setToolTip(QStringLiteral("Imprimir Relatorio\nCaso haja problema com a impressão\n"
                                       "talves seja necessario configurar a impressora\n"
                                       "no menu \"Configuração da impressora\""));
    BitBtn2 =
        controles::Botao(this, QStringLiteral("BitBtn2"), QStringLiteral("Retornar"), controles::Altura::DoEstilo);
    corpo->addLayout(controles::BotoesADireita({BitBtn1, BitBtn2}));
    connect(SpeedButton1, &QPushButton::clicked, this, &TFormComissao::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TFormComissao::SpeedButton2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormComissao::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    ui::Campo::de(MaskEdit1).enterPara(MaskEdit2);
    ui::Campo::de(MaskEdit2).enterPara(ComboBox1);
    ui::Campo::de(ComboBox1).enterPara(ComboBox2);
    // ComboBox2 gets no fixed Enter target like the fields before it: ComboBox2Exit sends the
    // focus to Edit1 or straight to the print button, by the chosen type.
    ui::Campo::de(ComboBox2).aoDeixar([this] { ComboBox2Exit(); });
    ComboBox2->installEventFilter(this);
    ui::Campo::de(Edit1)
        .aoPerderFoco([this] {
            bool ok = false;
            quantia::Numero(Edit1->text().trimmed(), &ok);
            if (!ok)
                Edit1->setText(QStringLiteral("0"));
        })
        .enterPara(BitBtn1);

    QStringList itens;
    QString erro;
    if (!ItensVendedores(m_con, &itens, &m_vendedores, &erro))
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("1"));
    // ItensVendedores clears and fills the list after its query has opened, so a failed query
    // leaves it empty. The fallback item keeps a readable "000000" for AbreLinhasComissao, and the
    // report can still be asked for all sellers.
    if (itens.isEmpty())
        itens << kTodosVendedores;
    ComboBox1->addItems(itens);
    ComboBox1->setCurrentIndex(0);
    resize(520, 300);
}

void TFormComissao::SpeedButton1Click()
{
    Caixa1 = caixaEscolhido(EscolheCaixa(m_sessao, this));
}

void TFormComissao::SpeedButton2Click()
{
    Caixa2 = caixaEscolhido(EscolheCaixa(m_sessao, this));
}

void TFormComissao::ComboBox2Exit()
{
    // A type starting with 1 shuts the typed percentage, since the product's own is used, and the
    // focus goes to printing. The text in Edit1 is kept and comes back into use if type 0 is
    // chosen again.
    const QString t = ComboBox2->currentText();
    if (t.startsWith(QLatin1Char('0'))) {
        Edit1->setEnabled(true);
        Edit1->setFocus();
    } else {
        if (t.startsWith(QLatin1Char('1')))
            Edit1->setEnabled(false);
        BitBtn1->setFocus();
    }
}

void TFormComissao::BitBtn1Click()
{
    // The button stays disabled while the report is up, so a second click cannot reopen Query1
    // under the running form; each early return must enable it again.
    BitBtn1->setEnabled(false);
    bool ok = false;
    quantia::Numero(Edit1->text().trimmed(), &ok);
    if (!ok)
        Edit1->setText(QStringLiteral("0"));
    QDate de, ate;
    try {
        de = regional::strToDate(MaskEdit1->text().trimmed());
        ate = regional::strToDate(MaskEdit2->text().trimmed());
    } catch (const regional::ConversionError &e) {
        // Nothing was read; the button comes back for the corrected dates.
        MostraMensagem(QStringLiteral("ATENÇÃO"), e.message(), QStringLiteral("1"), QStringLiteral("1"));
        BitBtn1->setEnabled(true);
        return;
    }
    QString erro;
    if (!AbreLinhasComissao(m_con, de, ate, ComboBox1->currentText(), Query1, &erro)) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("1"));
        BitBtn1->setEnabled(true);
        return;
    }
    {
        // The inner block destroys the form before Query1.Close(), as its hooks read the rows
        // through the pointer given here.
        TFormcomissaoQui form(m_con, &Query1, m_vendedores, ComboBox2->currentText(), Edit1->text());
        form.Cabecalho(Caixa1, Caixa2);
        form.QuickRep1.visualiza(this);
    }
    Query1.Close();
    BitBtn1->setEnabled(true);
}

// Acts on key releases in ComboBox2, the commission type, so Edit1 follows the type at once and
// not just when the combo is left. Returning false lets the release go on to the combo.
bool TFormComissao::eventFilter(QObject *watched, QEvent *event)
{
    // A key let go in the seller list has changed the seller by now.
    if (watched == ComboBox2 && event->type() == QEvent::KeyRelease) {
        ComboBox2Exit();
        return false;
    }
    return QDialog::eventFilter(watched, event);
}
