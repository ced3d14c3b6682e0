/*
 * Asks for a range of cash sessions and previews the expense report for it. TFormRelDesp opens the
 * query and lends it to a short-lived TFormDespQui, whose callbacks add up the amounts while the
 * bands are printed: one total for the current cost centre group and one for the whole report. The
 * totals depend on the order in which the bands print, and the query has to stay open for as long
 * as the report reads from it.
 */
#include "finance/despesas/UnitRelDesp.h"

#include "core/nucleo/ControlesTela.h"
#include "core/nucleo/MolduraTela.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/uMensagem.h"
#include "finance/despesas/Despesas.h"
#include "finance/relatorios/RelatoriosReceber.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/regional/Regional.h"
#include "platform/ui/EnterAsTab.h"
#include "sale/caixa/EscolheCaixa.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormDespQui::TFormDespQui(db::DataSet *despesas, QObject *parent)
    : QObject(parent), QuickRep1(QStringLiteral(":/relatorios/UnitDespQui.json"))
{
    // The data set is borrowed, and the callback for the detail band keeps the pointer too, so it
    // must outlive this object.
    QuickRep1.setDados(despesas);
    QuickRep1.setVariavel(QStringLiteral("totalCentro"), 0.0);
    QuickRep1.setVariavel(QStringLiteral("total"), 0.0);
    // Runs once per expense and feeds both totals. With 10,00 and 5,00 in one centre and 2,00 in
    // the next, the centre footers show 15,00 and 2,00 and the summary 17,00.
    QuickRep1.antesDeImprimir(QStringLiteral("detalhe"), [this, despesas] {
        const double v = ValorLido(despesas->FieldByName(QStringLiteral("VALOR")).Value());
        TotalGrupo += v;
        TotalGeral += v;
        return true;
    });
    QuickRep1.antesDeImprimir(QStringLiteral("centro.rodape"), [this] {
        QuickRep1.setVariavel(QStringLiteral("totalCentro"), TotalGrupo);
        return true;
    });
    // Cleared only after the footer has printed, and before the next group's rows. Without it the
    // second footer of that example would show 17,00.
    QuickRep1.depoisDeImprimir(QStringLiteral("centro.rodape"), [this] { TotalGrupo = 0; });
    QuickRep1.antesDeImprimir(QStringLiteral("sumario"), [this] {
        QuickRep1.setVariavel(QStringLiteral("total"), TotalGeral);
        return true;
    });
    // Printed again from the preview, the report starts from nothing.
    QuickRep1.depoisDeImprimir(QStringLiteral("sumario"), [this] { TotalGrupo = TotalGeral = 0; });
}

TFormRelDesp::TFormRelDesp(const Sessao &sessao, QWidget *parent)
    : QDialog(parent), Query1(&sessao.Principal()), m_sessao(sessao)
{
    const MolduraEmCodigo m = MontaMoldura(this, QStringLiteral(".: Relatório de despesas :."),
                                           QStringLiteral("Relatório de Despesas"));
    QWidget *c = m.corpo->parentWidget();
    Edit1 = controles::Campo(c, "Edit1");
    Edit2 = controles::Campo(c, "Edit2");
    Edit1->setText(QStringLiteral("0"));
    Edit2->setText(QStringLiteral("0"));
    SpeedButton1 = controles::Botao(c, "SpeedButton1", QStringLiteral("..."));
    SpeedButton2 = controles::Botao(c, "SpeedButton2", QStringLiteral("..."));
    auto *g = new QGridLayout;
    g->addWidget(SpeedButton1, 0, 1);
    g->addWidget(SpeedButton2, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Caixa Numero de "), c), 1, 0);
    g->addWidget(Edit1, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("a"), c), 1, 2);
    g->addWidget(Edit2, 1, 3);
    m.corpo->addLayout(g);
    BitBtn1 = controles::Botao(c, "BitBtn1", QStringLiteral("&Imprimir"));
    BitBtn1->setToolTip(QStringLiteral("Imprimir Relatorio\nCaso haja problema com a impressão\n"
                                       "talves seja necessario configurar a impressora\n"
                                       "no menu \"Configuração da impressora\""));
    BitBtn2 = controles::Botao(c, "BitBtn2", QStringLiteral("&Retornar"));
    BitBtn2->setToolTip(QStringLiteral("Retornar ao menu principal"));
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(BitBtn2);
    botoes->addStretch();
    botoes->addWidget(BitBtn1);
    m.corpo->addStretch();
    m.corpo->addLayout(botoes);
    resize(440, 220);
    ui::EnterAsTab::install(this);
    // The picker's session; a text that is then no number becomes "0".
    auto escolhe = [this](QLineEdit *e) {
        // Only the first five characters of the picker's text are taken as the session number: a
        // text that begins with "12" and three blanks gives "12".
        const QString n = EscolheCaixa(m_sessao, this).left(5).trimmed();
        bool ok = false;
        regional::toInt(n, &ok);
        e->setText(ok ? n : QStringLiteral("0"));
    };
    // The capture by copy is needed: escolhe is a local of the constructor, and the clicks come
    // after the constructor has returned.
    connect(SpeedButton1, &QPushButton::clicked, this, [=] { escolhe(Edit1); });
    connect(SpeedButton2, &QPushButton::clicked, this, [=] { escolhe(Edit2); });
    connect(BitBtn1, &QPushButton::clicked, this, &TFormRelDesp::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormRelDesp::BitBtn1Click()
{
    // Keeps a second click from starting another report over the same Query1. It is enabled again
    // only on failure, since success closes the dialog.
    BitBtn1->setEnabled(false);
    const ConsultaDespesas q = ConsultaRelatorioDespesas(Edit1->text(), Edit2->text(), m_sessao.Terminal());
    QString erro;
    if (!Query1.Abre(q.sql, q.valores, &erro)) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("1"));
        BitBtn1->setEnabled(true);
        return;
    }
    {
        // The inner block destroys the report object before Query1 is closed, so it never holds a
        // closed data set.
        TFormDespQui form(&Query1);
        form.QuickRep1.setTexto(QStringLiteral("QRLabel2"), NomeEmpresa);
        form.QuickRep1.setTexto(QStringLiteral("QRLabel4"), q.periodo);
        form.QuickRep1.visualiza(this);
    }
    Query1.Close();
    // The dialog closes once the preview call returns; another range means opening it again.
    accept();
}
