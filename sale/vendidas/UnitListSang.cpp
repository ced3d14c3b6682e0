/*
 * Lists the cash movements of a range of session numbers, read from the main database. The print
 * button has AbreSangrias parse the bounds and open the query, then lends it to a TFormListSangQui
 * until the preview returns. The report also receives the whole session, since it looks up dates
 * in the local database. The picker buttons fill the two bounds through EscolheCaixa.
 */
#include "sale/vendidas/UnitListSang.h"

#include "platform/db/Query.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/ui/Campo.h"
#include "platform/ui/EnterAsTab.h"
#include "core/nucleo/MolduraTela.h"
#include "sale/caixa/EscolheCaixa.h"
#include "sale/modelo/SessaoCaixa.h"
#include "sale/vendidas/UnitListSangQui.h"
#include "ui_UnitListSang.h"
#include "core/nucleo/uMensagem.h"

#include <QKeyEvent>

TFormListSang::TFormListSang(const Sessao &sessao, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormListSang), m_sessao(sessao), m_con(sessao.Principal())
{
    ui->setupUi(this);
    MolduraTela(this, ui->Moldura, ui->Panel1, ui->Label1);
    ui::EnterAsTab::install(this);
    // Enter leads from the first bound to the second and from there to the print button, so a
    // range can be typed and printed from the keyboard.
    ui::Campo::de(ui->Edit1).enterPara(ui->Edit2);
    ui::Campo::de(ui->Edit2).enterPara(ui->BitBtn1);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormListSang::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->SpeedButton1, &QPushButton::clicked, this, &TFormListSang::SpeedButton1Click);
    connect(ui->SpeedButton2, &QPushButton::clicked, this, &TFormListSang::SpeedButton2Click);
}

TFormListSang::~TFormListSang()
{
    delete ui;
}

bool TFormListSang::AbreSangrias(db::Query &s, const QString &de, const QString &ate, QString *erro)
{
    s.Close();
    s.SQL().Clear();
    int inicial = 0, ultimo = 0;
    // The bounds are parsed before any SQL is set. On a refusal the query stays closed and the
    // caller shows erro.
    if (!LeFaixaCaixas(de, ate, &inicial, &ultimo, erro))
        return false;
    // The filter has no terminal condition, so sessions of different terminals that share a number
    // are listed together.
    s.SQL().Add(QStringLiteral("Select * from Sangria where caixa between ? and ? order by caixa"));
    s.SQL().Valores({inicial, ultimo});
    if (!s.Open()) {
        *erro = s.LastError();
        return false;
    }
    return true;
}

void TFormListSang::BitBtn1Click()
{
    QString erro;
    db::Query sangrias(&m_con);
    if (!AbreSangrias(sangrias, ui->Edit1->text(), ui->Edit2->text(), &erro)) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("1"));
        return;
    }
    // Both the form and the query live only for this call: the form holds a reference to the local
    // sangrias and is deleted before it goes out of scope.
    auto *form = new TFormListSangQui(m_sessao, &sangrias);
    form->QuickRep1.setTexto(QStringLiteral("QRLabel5"),
                             QStringLiteral("Caixas de numeros ") + ui->Edit1->text() + QStringLiteral(" a ") + ui->Edit2->text());
    form->QuickRep1.visualiza(this);
    delete form;
}

void TFormListSang::SpeedButton1Click()
{
    // The chosen text overwrites whatever was typed in the field, and is checked only at printing.
    ui->Edit1->setText(EscolheCaixa(m_sessao, this));
}

void TFormListSang::SpeedButton2Click()
{
    ui->Edit2->setText(EscolheCaixa(m_sessao, this));
}

