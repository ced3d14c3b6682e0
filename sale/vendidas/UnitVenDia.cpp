/*
 * Asks for a session number and previews the report of that session's sales. The number is typed
 * or comes from the picker; the print button passes it as text to FiltraVendas, which opens a
 * filtered table, and that table feeds TFormVenDiaQui. Each print reads the sales again, since the
 * table lives only as long as the click.
 */
#include "sale/vendidas/UnitVenDia.h"

#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/Table.h"
#include "core/nucleo/MolduraTela.h"
#include "sale/caixa/EscolheCaixa.h"
#include "sale/modelo/SessaoCaixa.h"
#include "sale/vendidas/UnitVenDiaQui.h"
#include "platform/ui/Campo.h"
#include "ui_UnitVenDia.h"
#include "core/nucleo/uMensagem.h"

#include <QKeyEvent>

TFormVenDia::TFormVenDia(const Sessao &sessao, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormVenDia), m_sessao(sessao), m_con(sessao.Principal())
{
    ui->setupUi(this);
    MolduraTela(this, ui->Moldura, ui->Panel1, ui->Label1);
    ui->BitBtn1->setToolTip(QStringLiteral("Imprimir Relatorio\nCaso haja problema com a impressão\n"
                                           "talves seja necessario configurar a impressora\n"
                                           "no menu \"Configuração da impressora\""));
    // An empty field can still be submitted, so FiltraVendas checks the text again.
    ui::Campo::de(ui->Edit1).enterPara(ui->BitBtn1).soDigitos();
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormVenDia::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->SpeedButton1, &QPushButton::clicked, this, &TFormVenDia::SpeedButton1Click);
    // The sales are read on "Imprimir", already filtered: reading every
    // sale of the shop here would show nothing more.
}

TFormVenDia::~TFormVenDia()
{
    delete ui;
}

bool TFormVenDia::FiltraVendas(db::Table &t, const QString &caixa, QString *erro)
{
    // The caller may pass a table that is already open; name, order and filter are set while it is
    // closed.
    t.Close();
    t.setTableName(QStringLiteral("FATURA"));
    // Ordered by session; within it, as the sales were written.
    t.setOrderBy(QStringLiteral("Caixa, ID"));
    int numero = 0;
    // A text refused here returns before anything is read, and the table stays closed.
    if (!LeNumeroCaixa(QStringLiteral("Caixa Numero"), caixa, &numero, erro))
        return false;
    t.setFilter(QStringLiteral("Caixa = ?"), {numero});
    if (!t.Open()) {
        *erro = t.LastError();
        return false;
    }
    t.First();
    return true;
}

void TFormVenDia::BitBtn1Click()
{
    QString erro;
    // The form keeps a pointer to this local table, so the form is deleted before the function
    // ends.
    db::Table vendas(&m_con);
    if (!FiltraVendas(vendas, ui->Edit1->text(), &erro)) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("1"));
        return;
    }
    auto *form = new TFormVenDiaQui(m_con, &vendas);
    form->QuickRep1.setTexto(QStringLiteral("QRLabel7"), QStringLiteral("Caixa de Numero.:") + ui->Edit1->text());
    form->QuickRep1.visualiza(this);
    delete form;
}

void TFormVenDia::SpeedButton1Click()
{
    // Whatever the picker returns replaces the typed number; nothing is printed until the print
    // button is clicked.
    ui->Edit1->setText(EscolheCaixa(m_sessao, this));
}

