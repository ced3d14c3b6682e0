/*
 * Lists the opening records of a range of sessions from this terminal's local database. The print
 * button has AbreAberturas parse the two bounds and open the query, then hands that query to a
 * TFormListAberQui for the preview. Two connections are in play: the sessions come from the local
 * one, while m_con, the main one, only serves the report's heading. The two picker buttons fill
 * the bounds through EscolheCaixa.
 */
#include "sale/vendidas/UnitListAber.h"

#include "platform/db/Query.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "core/nucleo/MolduraTela.h"
#include "sale/caixa/EscolheCaixa.h"
#include "sale/modelo/SessaoCaixa.h"
#include "sale/vendidas/UnitListAberQui.h"
#include "ui_UnitListAber.h"
#include "core/nucleo/uMensagem.h"

TFormListAber::TFormListAber(const Sessao &sessao, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormListAber), m_sessao(sessao), m_con(sessao.Principal())
{
    ui->setupUi(this);
    MolduraTela(this, ui->Moldura, ui->Panel1, ui->Label1);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormListAber::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->SpeedButton1, &QPushButton::clicked, this, &TFormListAber::SpeedButton1Click);
    connect(ui->SpeedButton2, &QPushButton::clicked, this, &TFormListAber::SpeedButton2Click);
}

TFormListAber::~TFormListAber()
{
    delete ui;
}

bool TFormListAber::AbreAberturas(db::Query &c, const QString &de, const QString &ate, QString *erro)
{
    // The query is closed and its statement cleared before the bounds are read, so a refused range
    // leaves it closed and without SQL.
    c.Close();
    c.SQL().Clear();
    int inicial = 0, ultimo = 0;
    if (!LeFaixaCaixas(de, ate, &inicial, &ultimo, erro))
        return false;
    // Both bounds are included: 5 to 8 lists sessions 5, 6, 7 and 8, and the same number twice
    // lists one session.
    c.SQL().Add(QStringLiteral("select * from ContData where (caixa between ? and ?) order by caixa "));
    c.SQL().Valores({inicial, ultimo});
    if (!c.Open()) {
        *erro = c.LastError();
        return false;
    }
    return true;
}

void TFormListAber::BitBtn1Click()
{
    QString erro;
    db::Query aberturas(&m_sessao.Local());
    if (!AbreAberturas(aberturas, ui->Edit1->text(), ui->Edit2->text(), &erro)) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("1"));
        return;
    }
    // The report reads aberturas, a local of this method, while it prints. The form therefore has
    // to be deleted before the method returns.
    auto *form = new TFormListAberQui(m_con, &aberturas);
    // The label repeats the bounds as typed, not the numbers parsed from them.
    form->QuickRep1.setTexto(QStringLiteral("QRLabel5"),
                             QStringLiteral("Caixas de numeros ") + ui->Edit1->text() + QStringLiteral(" a ") + ui->Edit2->text());
    form->QuickRep1.visualiza(this);
    delete form;
}

void TFormListAber::SpeedButton1Click()
{
    // The picker's result replaces the field as it comes; the bound is only parsed when the list
    // is printed.
    ui->Edit1->setText(EscolheCaixa(m_sessao, this));
}

void TFormListAber::SpeedButton2Click()
{
    ui->Edit2->setText(EscolheCaixa(m_sessao, this));
}
