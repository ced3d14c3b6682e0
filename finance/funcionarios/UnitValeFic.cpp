/*
 * Shows an employee's statement from a chosen day, as narrow text or as an A4 report. BitBtn1Click
 * has MontaFicha read the rows and the previous balance, then hands the result to one of the two
 * outputs. For A4 the rows pass through Tabela, and TFormValeFicQui walks them, keeping a running
 * balance in Saldo that starts from SaldoAnterior. That report works on a pointer to the table, so
 * the table must be filled before the form exists and stay open until it is gone.
 */
#include "finance/funcionarios/UnitValeFic.h"

#include "platform/ui/Campo.h"
#include "core/impressao/Impressao.h"
#include "core/nucleo/ControlesTela.h"
#include "core/nucleo/Empresa.h"
#include "core/nucleo/MolduraTela.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "core/nucleo/uMensagem.h"
#include "finance/funcionarios/TelaFuncionarios.h"
#include "platform/db/Field.h"
#include "platform/regional/Regional.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// --- The A4 statement --------------------------------------------------------------------

TFormValeFicQui::TFormValeFicQui(db::Connection &con, db::MemTable *linhas, double saldoAnterior,
                                 const QString &funcionario, QObject *parent)
    : QObject(parent), QuickRep1(QStringLiteral(":/relatorios/UnitValeFicQui.json")), SaldoAnterior(saldoAnterior),
      Saldo(saldoAnterior), m_linhas(linhas)
{
    QuickRep1.setDados(m_linhas);
    // Gives the layout the previous balance for whatever prints before the first row.
    QuickRep1.setVariavel(QStringLiteral("saldo"), Saldo);
    DadosEmpresa empresa;
    LeEmpresa(con, &empresa);
    QuickRep1.setTexto(QStringLiteral("QRDBText1"), empresa.nome);
    QuickRep1.setTexto(QStringLiteral("QRLabel5"), funcionario);
    // Runs before each detail band, so a row shows the balance with itself included. From 50,00, a
    // debit of 30,00 shows 80,00 and a credit of 10,00 after it shows 70,00. Rounding at each step
    // keeps binary fractions from building up. The callbacks capture this, so the form must
    // outlive the printing.
    QuickRep1.antesDeImprimir(QStringLiteral("detalhe"), [this] {
        Saldo = ArredondaCentavos(Saldo + m_linhas->FieldByName(QStringLiteral("debito")).AsFloat() -
                                  m_linhas->FieldByName(QStringLiteral("credito")).AsFloat());
        QuickRep1.setVariavel(QStringLiteral("saldo"), Saldo);
        return true;
    });
    QuickRep1.antesDeImprimir(QStringLiteral("sumario"), [this] {
        QuickRep1.setVariavel(QStringLiteral("saldo"), Saldo);
        return true;
    });
    // Puts the balance back to its start once the summary is out. Without it a second printing
    // would begin from the final figure, 70,00 instead of 50,00 in the example above.
    QuickRep1.depoisDeImprimir(QStringLiteral("sumario"), [this] {
        Saldo = SaldoAnterior;
        QuickRep1.setVariavel(QStringLiteral("saldo"), Saldo);
    });
}

// --- The screen ---------------------------------------------------------------------------

TFormValeFic::TFormValeFic(db::Connection &con, QWidget *parent) : QDialog(parent), m_con(con)
{
    setObjectName(QStringLiteral("FormValeFic"));
    QVBoxLayout *corpo = MontaMoldura(this, QStringLiteral(".: Ficha de acompanhamento de débito :."),
                                      QStringLiteral("Ficha de Débito")).corpo;
    auto *form = new QFormLayout;
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    funcionarios::PreencheFuncionarios(m_con, ComboBox1);
    form->addRow(QStringLiteral("Selecione um Funcionario"), ComboBox1);
    Label6 = new QLabel(this);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setMinimumWidth(110);
    form->addRow(QStringLiteral("Saldo Devedor"), Label6);
    // Opens on the last 30 days; older rows still count, in the previous balance.
    CalendarPicker1 = new QDateEdit(regional::Clock::today().addDays(-30), this);
    CalendarPicker1->setObjectName(QStringLiteral("CalendarPicker1"));
    CalendarPicker1->setCalendarPopup(true);
    CalendarPicker1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    form->addRow(QStringLiteral("Período a partir de "), CalendarPicker1);
    ComboBox3 = new QComboBox(this);
    ComboBox3->setObjectName(QStringLiteral("ComboBox3"));
    ComboBox3->addItems({kNaFitaCupom, kNoPapelA4});
    form->addRow(QStringLiteral("Imprimir Onde?"), ComboBox3);
    corpo->addLayout(form);
    BitBtn1 =
        controles::Botao(this, QStringLiteral("BitBtn1"), QStringLiteral("Imprimir"), controles::Altura::DoEstilo);
    BitBtn2 =
        controles::Botao(this, QStringLiteral("BitBtn2"), QStringLiteral("&Retornar"), controles::Altura::DoEstilo);
    corpo->addLayout(controles::BotoesADireita({BitBtn1, BitBtn2}));
    connect(BitBtn1, &QPushButton::clicked, this, &TFormValeFic::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(ComboBox1, &QComboBox::activated, this, &TFormValeFic::ComboBox1Exit);
    ui::Campo::de(ComboBox1).aoDeixar([this] { ComboBox1Exit(); });
    resize(460, 230);
}

void TFormValeFic::ComboBox1Exit()
{
    const int codigo = funcionarios::CodigoDaLista(ComboBox1);
    // With no employee chosen the label is left alone; a failed read below leaves it alone too.
    if (codigo == 0)
        return;
    double saldo = 0;
    QString erro;
    if (!SaldoDevedorVales(m_con, codigo, &saldo, &erro)) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("1"));
        return;
    }
    Label6->setText(TextoSaldo(saldo));
}

void TFormValeFic::BitBtn1Click()
{
    const int codigo = funcionarios::CodigoDaLista(ComboBox1);
    if (codigo == 0)
        return;
    FichaFuncionario ficha;
    QString erro;
    // Taken once, so the day that splits the rows is also the one printed in the text's heading.
    const QDate inicio = CalendarPicker1->date();
    if (!MontaFicha(m_con, codigo, inicio, &ficha, &erro)) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("1"));
        return;
    }
    // Any choice other than A4 falls through to the text preview at the end.
    if (ComboBox3->currentText() == kNoPapelA4) {
        PreencheFicha(ficha, Tabela);
        {
            // The inner block destroys the form, and the report that reads from Tabela, before the
            // table is closed. The code is padded to two digits: 7 gives "07 - " and the name.
            TFormValeFicQui form(m_con, &Tabela, ficha.saldoAnterior,
                                 QStringLiteral("%1").arg(codigo, 2, 10, QLatin1Char('0')) + QStringLiteral(" - ") +
                                     ComboBox1->currentText());
            form.QuickRep1.visualiza(this);
        }
        Tabela.Close();
        return;
    }
    // Today is just the end date printed in the heading; MontaFicha sets no upper limit on the
    // rows.
    MostraPreview(TextoFicha(NomeEmpresa, ComboBox1->currentText(), inicio, regional::Clock::today(), ficha));
}

