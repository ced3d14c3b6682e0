/*
 * Produces the closing report of a cash session from a dialog. The constructor proposes the
 * terminal's highest session and the session's own terminal, and both stay editable. One
 * FechamentoCaixa object does each run: Gera builds the lines, GravaAcumuladores stores the
 * totals, and the lines are then previewed or printed. Panel2 is visible only while a run lasts.
 */
#include "sale/caixa/UnitFecha.h"

#include "core/impressao/ConfigCupom.h"
#include "core/impressao/Impressao.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/Query.h"
#include "platform/regional/Regional.h"
#include "sale/caixa/FechamentoCaixa.h"
#include "core/nucleo/MolduraTela.h"
#include "sale/caixa/EscolheCaixa.h"
#include "sale/modelo/SessaoCaixa.h"
#include "platform/ui/Campo.h"
#include "ui_UnitFecha.h"
#include "core/nucleo/uMensagem.h"

#include <QKeyEvent>

TFormFecha::TFormFecha(const Sessao &sessao, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormFecha), m_sessao(sessao), m_con(sessao.Principal())
{
    ui->setupUi(this);
    MolduraTela(this, ui->Moldura, ui->Panel1, ui->Label1);
    ui->Panel2->hide();
    ui->BitBtn1->setToolTip(QStringLiteral("Imprimir Relatorio\nCaso haja problema com a impressão\n"
                                           "talves seja necessario configurar a impressora\n"
                                           "no menu \"Configuração da impressora\""));
    // Both fields take digits only, and Enter in either one runs the report just as the button
    // does.
    for (QLineEdit *e : {ui->Edit1, ui->Edit2})
        ui::Campo::de(e).aoEnter([this] { BitBtn1Click(); }).soDigitos();
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormFecha::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->SpeedButton1, &QPushButton::clicked, this, &TFormFecha::SpeedButton1Click);

    ui->Edit1->setText(UltimoCaixa(m_con, m_sessao.Terminal()));
    ui->Edit2->setText(QString::number(m_sessao.Terminal()));
}

TFormFecha::~TFormFecha()
{
    delete ui;
}

// Sorting by session number downwards makes the first row the highest one. If the query does not
// open, the initial 0 remains and the result is "0".
QString TFormFecha::UltimoCaixa(db::Connection &c, int terminal)
{
    double caixa = 0;
    db::Query q(&c);
    q.SQL().Add(QStringLiteral("select first 1 * from Fatura where terminal = ? order by caixa desc"));
    q.SQL().Valores({terminal});
    if (q.Open())
        caixa = q.FieldByName(QStringLiteral("CAIXA")).AsFloat();
    return regional::formatFloat(u"#0", caixa);
}

void TFormFecha::SpeedButton1Click()
{
    ui->Edit1->setText(EscolheCaixa(m_sessao, this));
}

void TFormFecha::BitBtn1Click()
{
    ui->Panel2->show();
    ui->ProgressBar1->setValue(0);
    // The run below blocks the event loop, so the panel is painted now. User input is left out, or
    // a second click could start another run inside this one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    FechamentoCaixa relatorio(m_con, m_sessao.Local(), m_sessao.Terminal());
    // The number of steps is not known here, so the bar goes round: after 100 the next step gives
    // 101, which sets it back to 0.
    relatorio.Passo = [this] {
        const int v = ui->ProgressBar1->value() + 1;
        ui->ProgressBar1->setValue(v > 100 ? 0 : v);
    };
    if (!relatorio.Gera(ui->Edit1->text(), ui->Edit2->text(), ui->RadioButton2->isChecked())) {
        ui->Panel2->hide();
        MostraMensagem(QStringLiteral("ATENÇÃO"), relatorio.Erro(), QStringLiteral("1"), QStringLiteral("1"));
        return;
    }
    // The shared columns only mirror this run; the report does not depend on them.
    if (!relatorio.GravaAcumuladores())
        qWarning().noquote() << "FORMAPAGA/VENDEDOR.VALOR:" << relatorio.Erro();
    if (ui->CheckBox1->isChecked()) {
        MostraPreview(relatorio.Linhas());
    } else {
        // Read at each printing, so the font size follows the current receipt settings.
        const ConfigCupom cupom = ConfigCupom::Le();
        QFont fonte(QStringLiteral("Lucida Console"));
        fonte.setPointSize(cupom.FonteCupom);
        DestinoTexto destino = DestinoTexto::DoCupom();
        // The report goes where receipts go, but with the drawer flag cleared.
        destino.gaveta = false;
        ImprimeTexto(relatorio.Linhas(), fonte, destino);
    }
    ui->Panel2->hide();
}

