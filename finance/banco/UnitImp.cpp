/*
 * Prints the bank book's two reports, an account statement and the totals per code, each with a
 * dialog for the period and an object that drives the printed layout. The dialog checks its input,
 * has the figures gathered, copies them to the in-memory Tabela, and lets the report object
 * preview that table before closing it. The report objects add up their totals in hooks that run
 * as the bands print, and hand them to the layout as named variables. After the summary band the
 * sums go back to their starting values, so the same report can be run again.
 */
#include "finance/banco/UnitImp.h"

#include "core/nucleo/ControlesTela.h"
#include "core/nucleo/Empresa.h"
#include "core/nucleo/MolduraTela.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "core/nucleo/uMensagem.h"
#include "platform/db/Field.h"
#include "platform/regional/Regional.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

// --- The statement ----------------------------------------------------------------------

TFormImpQui::TFormImpQui(db::Connection &con, db::MemTable *linhas, double saldoAnterior, QObject *parent)
    : QObject(parent), QuickRep1(QStringLiteral(":/relatorios/UnitImpQui.json")), SaldoAnterior(saldoAnterior),
      Saldo(saldoAnterior), m_linhas(linhas)
{
    // The table belongs to the caller; it has to stay open for as long as this object prints.
    QuickRep1.setDados(m_linhas);
    // The variables get values before the first band, so the heading can show the opening balance.
    QuickRep1.setVariavel(QStringLiteral("saldo"), Saldo);
    QuickRep1.setVariavel(QStringLiteral("totalDebito"), 0.0);
    QuickRep1.setVariavel(QStringLiteral("totalCredito"), 0.0);
    DadosEmpresa empresa;
    LeEmpresa(con, &empresa);
    QuickRep1.setTexto(QStringLiteral("QRDBText1"), empresa.nome);
    QuickRep1.setTexto(QStringLiteral("QRDBText2"), empresa.endereco);
    QuickRep1.setTexto(QStringLiteral("QRDBText3"), empresa.cidade);
    QuickRep1.setTexto(QStringLiteral("QRDBText4"), empresa.estado);
    QuickRep1.antesDeImprimir(QStringLiteral("detalhe"), [this] {
        const double credito = m_linhas->FieldByName(QStringLiteral("Credito")).AsFloat();
        const double debito = m_linhas->FieldByName(QStringLiteral("Debito")).AsFloat();
        // Each row moves the running balance: from 100.00, a credit of 50.00 gives 150.00 and a
        // debit of 30.25 then gives 119.75. Rounding to cents at each step keeps binary fractions
        // from piling up over a long statement.
        Saldo = ArredondaCentavos(Saldo + credito - debito);
        TotalCredito = ArredondaCentavos(TotalCredito + credito);
        TotalDebito = ArredondaCentavos(TotalDebito + debito);
        // Set before the band prints, so the balance on a line already includes that line's own
        // entry.
        QuickRep1.setVariavel(QStringLiteral("saldo"), Saldo);
        return true;
    });
    // The two totals are handed over here, once the detail rows have been added; until then the
    // layout sees the zeros set at the start.
    QuickRep1.antesDeImprimir(QStringLiteral("sumario"), [this] {
        QuickRep1.setVariavel(QStringLiteral("saldo"), Saldo);
        QuickRep1.setVariavel(QStringLiteral("totalDebito"), TotalDebito);
        QuickRep1.setVariavel(QStringLiteral("totalCredito"), TotalCredito);
        return true;
    });
    // Without this reset, a second run of the same object, such as printing after a preview, would
    // start from the closing balance and double the totals.
    QuickRep1.depoisDeImprimir(QStringLiteral("sumario"), [this] {
        Saldo = SaldoAnterior;
        TotalDebito = TotalCredito = 0;
        QuickRep1.setVariavel(QStringLiteral("saldo"), Saldo);
    });
}

void TFormImpQui::Legendas(const QString &conta, const QString &de, const QString &ate)
{
    // These captions are plain text in the layout, so they have to be set before visualiza() is
    // called.
    QuickRep1.setTexto(QStringLiteral("QRLabel7"), QStringLiteral("CONTA : ") + conta);
    QuickRep1.setTexto(QStringLiteral("QRLabel8"), QStringLiteral("PERIODO DE ") + de + QStringLiteral(" A ") + ate);
}

TFormImp::TFormImp(db::Connection &con, QWidget *parent) : QDialog(parent), m_con(con)
{
    setObjectName(QStringLiteral("FormImp"));
    QVBoxLayout *corpo = MontaMoldura(this, QStringLiteral(".: Imprimir Relatório do Caixa :."),
                                      QStringLiteral("Imprimir Relatório")).corpo;
    auto *form = new QFormLayout;
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    form->addRow(QStringLiteral("Selecione a Conta"), ComboBox1);
    auto *periodo = new QHBoxLayout;
    MaskEdit1 = controles::CampoData(this, QStringLiteral("MaskEdit1"), controles::Data::Completa, 90);
    MaskEdit2 = controles::CampoData(this, QStringLiteral("MaskEdit2"), controles::Data::Completa, 90);
    periodo->addWidget(MaskEdit1);
    periodo->addWidget(new QLabel(QStringLiteral("a"), this));
    periodo->addWidget(MaskEdit2);
    periodo->addStretch();
    form->addRow(QStringLiteral("Periodo "), periodo);
    corpo->addLayout(form);
    BitBtn2 = controles::Botao(this, QStringLiteral("BitBtn2"), QStringLiteral("&2-Imprimir"),
                               controles::Altura::DoEstilo);
    BitBtn1 = controles::Botao(this, QStringLiteral("BitBtn1"), QStringLiteral("&1-Retornar"),
                               controles::Altura::DoEstilo);
    corpo->addLayout(controles::BotoesADireita({BitBtn2, BitBtn1}));
    connect(BitBtn2, &QPushButton::clicked, this, &TFormImp::BitBtn2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    // The account box is left out of the chain: Enter goes from the first date to the second and
    // then to the print button.
    controles::EnterAvanca({MaskEdit1, MaskEdit2, BitBtn2});
    QVector<ContaBanco> contas;
    QString erro;
    // A failed read is reported and the dialog still opens, with the accounts it has.
    if (!LeContas(m_con, &contas, &erro))
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("1"));
    // The item text is also the input: BitBtn2Click() passes it to ConfereExtratoBanco, which gets
    // the account number from it, so a change to ItemConta's format must be matched there.
    for (const ContaBanco &c : contas)
        ComboBox1->addItem(ItemConta(c));
    // With no accounts, -1 leaves nothing selected and the current text is empty.
    ComboBox1->setCurrentIndex(contas.isEmpty() ? -1 : 0);
    resize(420, 170);
}

void TFormImp::BitBtn2Click()
{
    int conta = 0;
    QDate de, ate;
    // One call checks account and dates and fills conta, de and ate; whatever is wrong, the user
    // gets the same message.
    if (!ConfereExtratoBanco(ComboBox1->currentText(), MaskEdit1->text(), MaskEdit2->text(), &conta, &de, &ate)) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), kMsgErroExtrato, QStringLiteral("1"), QStringLiteral("1"));
        return;
    }
    // Blocks a second click while the statement is put together. It is enabled again on failure;
    // on success the dialog closes.
    BitBtn2->setEnabled(false);
    ExtratoConta extrato;
    QString erro;
    if (!MontaExtrato(m_con, conta, de, ate, &extrato, &erro)) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("1"));
        BitBtn2->setEnabled(true);
        return;
    }
    PreencheExtrato(extrato, Tabela);
    {
        // The inner block destroys the report object before Tabela is closed, because the object
        // reads its rows through a pointer to that table.
        TFormImpQui form(m_con, &Tabela, extrato.saldoAnterior);
        // The period is printed as typed in the fields, not reformatted from the parsed dates.
        form.Legendas(ComboBox1->currentText(), MaskEdit1->text(), MaskEdit2->text());
        form.QuickRep1.visualiza(this);
    }
    Tabela.Close();
    accept();
}

// --- Totals per code ----------------------------------------------------------------------

TFormDespQui2::TFormDespQui2(db::MemTable *codigos, QObject *parent)
    : QObject(parent), QuickRep1(QStringLiteral(":/relatorios/UnitDespQui2.json")), m_codigos(codigos)
{
    QuickRep1.setDados(m_codigos);
    QuickRep1.setVariavel(QStringLiteral("total"), 0.0);
    QuickRep1.setTexto(QStringLiteral("QRLabel3"), QStringLiteral("EMPRESA : ") + NomeEmpresa);
    QuickRep1.antesDeImprimir(QStringLiteral("detalhe"), [this] {
        // Adds the row before its band prints, rounding each time: 10.10 and then 20.20 make
        // 30.30.
        Total = ArredondaCentavos(Total + m_codigos->FieldByName(QStringLiteral("VALOR")).AsFloat());
        return true;
    });
    // The grand total reaches the layout here; the detail hook keeps it in Total without
    // publishing it.
    QuickRep1.antesDeImprimir(QStringLiteral("sumario"), [this] {
        QuickRep1.setVariavel(QStringLiteral("total"), Total);
        return true;
    });
    // Puts the sum back to zero so that another run does not add to the last one.
    QuickRep1.depoisDeImprimir(QStringLiteral("sumario"), [this] { Total = 0; });
}

void TFormDespQui2::Legendas(const QString &de, const QString &ate)
{
    QuickRep1.setTexto(QStringLiteral("QRLabel4"), QStringLiteral("PERIODO DE  : ") + de + QStringLiteral("  A  ") + ate);
}

TFormMedia::TFormMedia(db::Connection &con, QWidget *parent) : QDialog(parent), m_con(con)
{
    setObjectName(QStringLiteral("FormMedia"));
    QVBoxLayout *corpo = MontaMoldura(this, QStringLiteral(":: Relatório Por Codigos de Desp/Creditos ::"),
                                      QStringLiteral("Imprimir Relatório")).corpo;
    auto *periodo = new QHBoxLayout;
    periodo->addWidget(new QLabel(QStringLiteral("Periodo"), this));
    MaskEdit1 = controles::CampoData(this, QStringLiteral("MaskEdit1"), controles::Data::Completa, 90);
    MaskEdit2 = controles::CampoData(this, QStringLiteral("MaskEdit2"), controles::Data::Completa, 90);
    periodo->addWidget(MaskEdit1);
    periodo->addWidget(MaskEdit2);
    periodo->addStretch();
    corpo->addLayout(periodo);
    CheckBox1 = new QCheckBox(QStringLiteral("Somente as com movimento"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    corpo->addWidget(CheckBox1);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // The bar's scale is 0 to 100 because the progress values from TotaisPorCodigo are shown
    // unchanged.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    corpo->addWidget(ProgressBar1);
    BitBtn1 = controles::Botao(this, QStringLiteral("BitBtn1"), QStringLiteral("&Gerar"), controles::Altura::DoEstilo);
    BitBtn2 =
        controles::Botao(this, QStringLiteral("BitBtn2"), QStringLiteral("&Retornar"), controles::Altura::DoEstilo);
    corpo->addLayout(controles::BotoesADireita({BitBtn1, BitBtn2}));
    connect(BitBtn1, &QPushButton::clicked, this, &TFormMedia::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    controles::EnterAvanca({MaskEdit1, MaskEdit2, BitBtn1});
    resize(420, 190);
}

void TFormMedia::BitBtn1Click()
{
    bool ok1 = false, ok2 = false;
    const QDate de = regional::toDate(MaskEdit1->text().trimmed(), &ok1);
    const QDate ate = regional::toDate(MaskEdit2->text().trimmed(), &ok2);
    // Both fields must convert and give real calendar dates before the database is read; one
    // message covers both.
    if (!ok1 || !ok2 || !de.isValid() || !ate.isValid()) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), kMsgErroExtrato, QStringLiteral("1"), QStringLiteral("1"));
        return;
    }
    BitBtn1->setEnabled(false);
    QVector<TotalCodigo> totais;
    QString erro;
    // The callback moves the bar while the totals are still being computed, inside this call.
    if (!TotaisPorCodigo(m_con, de, ate, &totais, &erro, [this](int p) { ProgressBar1->setValue(p); })) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("1"));
        // The dialog stays open after an error, so the button is given back for another try.
        BitBtn1->setEnabled(true);
        return;
    }
    // The check box matters at this step: the totals are computed without regard to it, and
    // PreencheTotais applies it when filling the table.
    PreencheTotais(totais, CheckBox1->isChecked(), Tabela);
    {
        // Scoped like the statement, so the report object is gone before its table closes.
        TFormDespQui2 form(&Tabela);
        form.Legendas(MaskEdit1->text(), MaskEdit2->text());
        form.QuickRep1.visualiza(this);
    }
    Tabela.Close();
    accept();
}
