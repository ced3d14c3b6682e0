#include "finance/banco/UnitLancamento.h"

#include "core/nucleo/uMensagem.h"
#include "finance/banco/TelaBanco.h"
#include "finance/banco/UnitCadBan.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Campo.h"
#include "platform/ui/Modal.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TelaLancamento::TelaLancamento(db::Connection &con, Modo modo, int conta, int id, QWidget *parent)
    : QDialog(parent), m_con(con), m_modo(modo), m_conta(conta)
{
    static const char *legendas[] = {".: Incluir Lançamento :.", ".: Alteração de Lançamento :.",
                                     ".: Exclusão de Lançamento :."};
    static const char *titulos[] = {"Incluir Lançamento", "Alterar Lançamento", "Excluir Lançamento"};
    QVBoxLayout *corpo = banco::MontaMoldura(this, QString::fromUtf8(legendas[int(modo)]),
                                             QString::fromUtf8(titulos[int(modo)]));
    auto *form = new QFormLayout;
    MaskEdit1 = banco::CampoData(this, QStringLiteral("MaskEdit1"));
    form->addRow(QStringLiteral("Data"), MaskEdit1);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(30);
    banco::Maiusculas(Edit1);
    form->addRow(QStringLiteral("Historico"), Edit1);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setMaxLength(1);
    Edit2->setMaximumWidth(40);
    banco::Maiusculas(Edit2);
    form->addRow(QStringLiteral("Tipo (D/C)"), Edit2);
    Edit3 = new QLineEdit(this);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit3->setMaximumWidth(90);
    if (modo != Modo::Exclui) {
        auto *linha = new QHBoxLayout;
        linha->addWidget(Edit3);
        SpeedButton1 = new QPushButton(QStringLiteral("Ver"), this);
        SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
        SpeedButton1->setAutoDefault(false);
        linha->addWidget(SpeedButton1);
        linha->addStretch();
        form->addRow(QStringLiteral("Cod Desp/Cred"), linha);
        connect(SpeedButton1, &QPushButton::clicked, this, &TelaLancamento::SpeedButton1Click);
    } else {
        Edit3->hide();
    }
    Edit4 = new QLineEdit(this);
    Edit4->setObjectName(QStringLiteral("Edit4"));
    Edit4->setMaximumWidth(120);
    form->addRow(QStringLiteral("Valor"), Edit4);
    corpo->addLayout(form);
    auto *botoes = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("&1-Confirmar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("&2-Retornar"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn1->setAutoDefault(false);
    BitBtn2->setAutoDefault(false);
    botoes->addStretch();
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn2);
    corpo->addLayout(botoes);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // Leaving the type: anything but "D" is a credit.
    ui::Campo::de(Edit2).aoPerderFoco([this] { Edit2->setText(QString(TipoDigitado(Edit2->text()))); });
    if (modo == Modo::Exclui)
        banco::EnterAvanca({BitBtn1});
    else
        banco::EnterAvanca({MaskEdit1, Edit1, Edit2, Edit3, Edit4, BitBtn1});

    if (modo == Modo::Inclui) {
        MaskEdit1->setText(regional::dateToStr(regional::Clock::today()));
        Edit2->setText(QStringLiteral("D"));
        Edit3->setText(QStringLiteral("0"));
        Edit4->setText(QStringLiteral("0"));
    } else {
        QString e;
        if (!LeLancamento(m_con, id, &m_lanc, &m_achado, &e))
            MostraMensagem(QStringLiteral("ATENÇÃO"), e, QStringLiteral("1"), QStringLiteral("1"));
        if (m_achado) {
            MaskEdit1->setText(regional::dateToStr(m_lanc.data));
            Edit1->setText(m_lanc.historico);
            Edit2->setText(QString(m_lanc.Tipo()));
            Edit3->setText(m_lanc.desp.isNull() ? QString() : m_lanc.desp.toString());
            Edit4->setText(banco::TextoDinheiro(m_lanc.Valor()));
        }
        if (modo == Modo::Exclui)
            for (QLineEdit *c : {MaskEdit1, Edit1, Edit2, Edit4})
                c->setEnabled(false);
    }
    resize(440, 260);
}

CamposLancamento TelaLancamento::Campos() const
{
    return {MaskEdit1->text(), Edit1->text(), Edit2->text(), Edit3->text(), Edit4->text()};
}

void TelaLancamento::SpeedButton1Click()
{
    TFormDespesas d(m_con, this);
    ui::showModal(&d);
    if (d.CodigoEscolhido().isValid())
        Edit3->setText(QString::number(d.CodigoEscolhido().toInt()));
    Edit3->setFocus();
}

void TelaLancamento::erro(const QString &texto)
{
    MostraMensagem(QStringLiteral("ATENÇÃO"), texto.isEmpty() ? kMsgErroPreenchimentoLancamento : texto,
                   QStringLiteral("1"), QStringLiteral("1"));
}

TFormEntradax::TFormEntradax(db::Connection &con, int conta, QWidget *parent)
    : TelaLancamento(con, Modo::Inclui, conta, 0, parent)
{
    setObjectName(QStringLiteral("FormEntradax"));
}

void TFormEntradax::BitBtn1Click()
{
    Lancamento l;
    l.conta = m_conta;
    QString e;
    if (!LeCampos(Campos(), &l, &e)) {
        erro(kMsgErroPreenchimentoLancamento + QLatin1Char('\n') + e);
        return;
    }
    if (!InsereLancamento(m_con, l, nullptr, &e)) {
        erro(kMsgErroPreenchimentoLancamento + QLatin1Char('\n') + e);
        return;
    }
    Edit1->clear();
    Edit3->setText(QStringLiteral("0"));
    Edit4->setText(QStringLiteral("0"));
    MaskEdit1->setFocus();
}

TFormAlterarx::TFormAlterarx(db::Connection &con, int conta, int id, QWidget *parent)
    : TelaLancamento(con, Modo::Altera, conta, id, parent)
{
    setObjectName(QStringLiteral("FormAlterarx"));
}

void TFormAlterarx::BitBtn1Click()
{
    Lancamento l = m_lanc;
    QString e;
    if (!m_achado) {
        erro();
        return;
    }
    if (!LeCampos(Campos(), &l, &e)) {
        erro(kMsgErroPreenchimentoLancamento + QLatin1Char('\n') + e);
        return;
    }
    if (!AlteraLancamento(m_con, l, &e)) {
        erro(kMsgErroPreenchimentoLancamento + QLatin1Char('\n') + e);
        return;
    }
    accept();
}

TFormExcluirx::TFormExcluirx(db::Connection &con, int conta, int id, QWidget *parent)
    : TelaLancamento(con, Modo::Exclui, conta, id, parent)
{
    setObjectName(QStringLiteral("FormExcluirx"));
}

void TFormExcluirx::BitBtn1Click()
{
    if (m_achado && MostraMensagem(QStringLiteral("ATENÇÃO"), kPerguntaExcluiRegistro, QStringLiteral("3"),
                                   QStringLiteral("ALERTA")) == QLatin1String("S")) {
        QString e;
        if (!ExcluiLancamento(m_con, m_lanc.id, &e))
            erro(kMsgErroPreenchimentoLancamento + QLatin1Char('\n') + e);
    }
    accept();
}
