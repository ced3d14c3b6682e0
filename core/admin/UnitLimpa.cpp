#include "core/admin/UnitLimpa.h"

#include "core/nucleo/AtualizaBanco.h"
#include "core/nucleo/AtualizaBanco.h"
#include "core/nucleo/uMensagem.h"
#include "platform/db/Query.h"
#include "ui_UnitLimpa.h"

#include <QStyle>

QStringList ComandosLimpeza(const OpcoesLimpeza &o)
{
    QStringList c;
    if (o.excluiProdutos)
        c << QStringLiteral("delete from produtos");
    if (o.zeraMinimo)
        c << QStringLiteral("update produtos set estgeral = '0',minimo = '0'");
    if (o.zeraEstoque)
        c << QStringLiteral("update produtos set estgeral = '0'");
    c << (o.excluiReceber ? QStringLiteral("delete from recarq")
                          : QStringLiteral("update recarq set CaixaBaixa = '0',Caixa = '0'"));
    if (o.excluiEstoque)
        c << QStringLiteral("delete from estfic") << QStringLiteral("update produtos set estgeral = '0'");
    else if (o.excluiProdutos)
        // The ledger of products that are gone would pass their stock on to
        // any product registered later under one of their codes.
        c << QStringLiteral("delete from estfic");
    else
        c << QStringLiteral("update estfic set caixa = '0'");
    // Likewise their monthly snapshots.
    if (o.excluiProdutos)
        c << QStringLiteral("delete from memoria");
    return c;
}

TFormLimpa::TFormLimpa(const Sessao &sessao, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormLimpa), m_sessao(sessao), m_con(sessao.Principal())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(520, 440);
    emolduraCaixa(ui->Moldura, Qt::black, 3);
    pintaCabecalho(ui->Panel1, QColor(43, 87, 154));
    QFont titulo(QStringLiteral("Arial"));
    titulo.setPixelSize(21);
    titulo.setBold(true);
    ui->Label1->setFont(titulo);
    ui->Label1->setStyleSheet(QStringLiteral("color: white;"));
    for (QLabel *l : {ui->Label6, ui->Label7, ui->Label8}) {
        l->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
        l->hide();
    }
    ui->SpeedButton3->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    ui->SpeedButton4->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    connect(ui->SpeedButton3, &QPushButton::clicked, this, &TFormLimpa::SpeedButton3Click);
    connect(ui->SpeedButton4, &QPushButton::clicked, this, &TFormLimpa::SpeedButton4Click);
}

TFormLimpa::~TFormLimpa()
{
    delete ui;
}

OpcoesLimpeza TFormLimpa::Opcoes() const
{
    OpcoesLimpeza o;
    o.excluiReceber = ui->CheckBox1->isChecked();
    o.excluiEstoque = ui->CheckBox2->isChecked();
    o.excluiProdutos = ui->CheckBox3->isChecked();
    o.zeraEstoque = ui->CheckBox4->isChecked();
    o.zeraMinimo = ui->CheckBox5->isChecked();
    o.zeraCaixas = ui->CheckBox6->isChecked();
    return o;
}

void TFormLimpa::marca(int passo)
{
    QLabel *sinais[] = {ui->Label6, ui->Label7, ui->Label8};
    sinais[passo]->show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFormLimpa::SpeedButton3Click()
{
    const OpcoesLimpeza o = Opcoes();
    db::Query q(&m_con);
    const QStringList comandos = ComandosLimpeza(o);
    for (int i = 0; i < comandos.size(); ++i) {
        q.SQL().Clear();
        q.SQL().Add(comandos[i]);
        if (!q.ExecSQL()) {
            MostraMensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("  Erro ao conectar arquivo..."), QStringLiteral("1"),
                           QString());
            return;
        }
        // The signs light as the products, receivables and ledger are done.
        if (comandos[i].contains(QLatin1String("recarq")))
            marca(1);
        else if (comandos[i].contains(QLatin1String("estfic")))
            marca(2);
        else
            marca(0);
    }
    // What was deleted or zeroed changes what the indexes hold: the engine's
    // figures for them are recomputed before the next report.
    AtualizaBanco(m_con, m_sessao.Local()).RecalculaEstatisticas();
    MostraMensagem(QStringLiteral("ATENÇÃO"), QStringLiteral(" Final do Processo....  "), QStringLiteral("1"), QString());
    accept();
}

void TFormLimpa::SpeedButton4Click()
{
    reject();
}
