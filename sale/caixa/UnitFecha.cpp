#include "sale/caixa/UnitFecha.h"

#include "core/impressao/ConfigCupom.h"
#include "core/impressao/Impressao.h"
#include "core/nucleo/Login.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/regional/Regional.h"
#include "sale/caixa/FechamentoCaixa.h"
#include "core/nucleo/MolduraTela.h"
#include "sale/caixa/EscolheCaixa.h"
#include "sale/modelo/SessaoCaixa.h"
#include "ui_UnitFecha.h"
#include "core/nucleo/uMensagem.h"

#include <QKeyEvent>

TFormFecha::TFormFecha(QWidget *parent) : QDialog(parent), ui(new Ui::TFormFecha)
{
    ui->setupUi(this);
    MolduraTela(this, ui->Moldura, ui->Panel1, ui->Label1);
    ui->Panel2->hide();
    ui->BitBtn1->setToolTip(QStringLiteral("Imprimir Relatorio\nCaso haja problema com a impressão\n"
                                           "talves seja necessario configurar a impressora\n"
                                           "no menu \"Configuração da impressora\""));
    ui->Edit1->installEventFilter(this);
    ui->Edit2->installEventFilter(this);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormFecha::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->SpeedButton1, &QPushButton::clicked, this, &TFormFecha::SpeedButton1Click);

    ui->Edit1->setText(UltimoCaixa(NumTerminal));
    ui->Edit2->setText(QString::number(NumTerminal));
}

TFormFecha::~TFormFecha()
{
    delete ui;
}

QString TFormFecha::UltimoCaixa(int terminal)
{
    double caixa = 0;
    if (ExecutaSQL(QStringLiteral("pesquisa"),
                   QStringLiteral("select first 1 * from Fatura where terminal = ") +
                       QuotedStr(QString::number(terminal)) + QStringLiteral(" order by caixa desc"),
                   QStringLiteral("open")))
        caixa = Logon->Pesquisa.FieldByName(QStringLiteral("CAIXA")).AsFloat();
    return regional::formatFloat(u"#0", caixa);
}

void TFormFecha::SpeedButton1Click()
{
    ui->Edit1->setText(EscolheCaixa(this));
}

void TFormFecha::BitBtn1Click()
{
    ui->Panel2->show();
    ui->ProgressBar1->setValue(0);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    FechamentoCaixa relatorio;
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
        const ConfigCupom cupom = ConfigCupom::Le();
        QFont fonte(QStringLiteral("Lucida Console"));
        fonte.setPointSize(cupom.FonteCupom);
        DestinoTexto destino = DestinoTexto::DoCupom();
        destino.gaveta = false;
        ImprimeTexto(relatorio.Linhas(), fonte, destino);
    }
    ui->Panel2->hide();
}

bool TFormFecha::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == ui->Edit1 || watched == ui->Edit2) && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            BitBtn1Click();
            return true;
        }
        // Digits only; keys that type nothing (arrows, Delete) still edit.
        const QString texto = k->text();
        if (!texto.isEmpty() && !(texto.size() == 1 && texto.at(0) >= u'0' && texto.at(0) <= u'9'))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}
