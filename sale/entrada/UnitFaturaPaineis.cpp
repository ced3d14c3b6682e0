// The sale screen's side panels that are not item entry proper (the price
// lookup), the rights timer, and the scale: its settings, the timer that
// opens it for a product sold by weight, the timer that asks for a weight and
// the reading that fills the quantity field. The scale never makes the screen
// wait: a request is sent and its answer comes back as an event.
#include "sale/entrada/UnitFatura.h"

#include "core/nucleo/Login.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/Telas.h"
#include "core/nucleo/UnitAcessos.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/DataSetModel.h"
#include "platform/devices/Balanca.h"
#include "platform/files/LinesFile.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Campos.h"
#include "sale/entrada/BalancaVenda.h"
#include "sale/entrada/ConsultaPrecos.h"
#include "ui_UnitFatura.h"
#include "core/nucleo/uMensagem.h"
#include "core/nucleo/Grades.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTimer>

namespace {

constexpr int kIntervaloTimers = 1000;
const QString kRotuloQuantidade = QStringLiteral("Quantidade");

} // namespace

// --- Wiring -------------------------------------------------------------------------

void TFormFatura::ligaPaineis()
{
    // Price lookup.
    Busca.addField(QStringLiteral("CODIGO"), QMetaType::QString);
    Busca.addField(QStringLiteral("NOME"), QMetaType::QString);
    Busca.addField(QStringLiteral("VALOR"), QMetaType::Double);
    Busca.Open();
    m_modeloPrecos = new db::DataSetModel(&Busca, this);
    m_modeloPrecos->addColumn(QStringLiteral("CODIGO"), QStringLiteral("Código"));
    m_modeloPrecos->addColumn(QStringLiteral("NOME"), QStringLiteral("Nome"));
    db::DataSetModel::Column valor;
    valor.field = QStringLiteral("VALOR");
    valor.title = QStringLiteral("Valor");
    valor.alignment = Qt::AlignRight | Qt::AlignVCenter;
    valor.format = [](const QVariant &v) { return v.isNull() ? QString() : regional::formatFloat(u"0.00", v.toDouble()); };
    m_modeloPrecos->addColumn(valor);
    ui->DBGrid3->setModel(m_modeloPrecos);
    // No row numbers: their header would grow with the rows and push the
    // fitted columns past the grid's width.
    ui->DBGrid3->verticalHeader()->hide();
    // Names are kept in capitals, and the search tells cases apart.
    ui::Maiusculas(ui->Edit7);
    ui->Edit7->installEventFilter(this);
    ui->DBGrid3->installEventFilter(this);
    connect(ui->SpeedButton13, &QPushButton::clicked, this, &TFormFatura::SpeedButton13Click);
    // The search runs when the typing pauses, so a barcode scanned into the
    // field costs one search, not one per digit (each may read every product).
    m_precosTempo = new QTimer(this);
    m_precosTempo->setSingleShot(true);
    m_precosTempo->setInterval(120);
    connect(m_precosTempo, &QTimer::timeout, this, &TFormFatura::Edit7Change);
    connect(ui->Edit7, &QLineEdit::textChanged, m_precosTempo, qOverload<>(&QTimer::start));
    connect(ui->BitBtn6, &QPushButton::clicked, this, &TFormFatura::BitBtn6Click);
    connect(ui->SpeedButton12, &QToolButton::clicked, this, &TFormFatura::SpeedButton12Click);
    connect(ui->SpeedButton29, &QPushButton::clicked, this, &TFormFatura::SpeedButton29Click);
    // Enter in a panel's field leads to its button; Enter there presses it.
    for (QPushButton *b : {ui->BitBtn4, ui->BitBtn5, ui->BitBtn6, ui->BitBtn7, ui->BitBtn8, ui->BitBtn9})
        b->setAutoDefault(true);

    // Leaving the price prompt for another field of the screen: back to the
    // quantity (the prompt stays until a price is given).
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *antes, QWidget *agora) {
        if (m_fechada || !antes || !agora || agora->window() != this || !ui->Panel38->isVisible())
            return;
        if (ui->Panel38->isAncestorOf(antes) && !ui->Panel38->isAncestorOf(agora)) {
            ui->Panel11->hide();
            if (agora != ui->Edit2)
                mudaFoco(ui->Edit2);
        }
    });

    // The scale and the timers.
    ACBrBAL1 = new devices::TACBrBAL(this);
    connect(ACBrBAL1, &devices::TACBrBAL::LePeso, this, &TFormFatura::ACBrBAL1LePeso);
    auto timer = [this](void (TFormFatura::*tique)()) {
        auto *t = new QTimer(this);
        t->setInterval(kIntervaloTimers);
        connect(t, &QTimer::timeout, this, tique);
        t->start();
        return t;
    };
    Timer1 = timer(&TFormFatura::Timer1Timer);
    Timer2 = timer(&TFormFatura::Timer2Timer);
    Timer3 = timer(&TFormFatura::Timer3Timer);
}

void TFormFatura::mostraPaineis()
{
    ConfiguraBalanca(false);
    // The first tick of the rights timer at once: with a session already
    // open it puts the cursor in the code field now, where the reset just
    // put it, instead of taking it away from a line being entered a second
    // later.
    Timer2Timer();
}

void TFormFatura::encerraPaineis()
{
    for (QTimer *t : {Timer1, Timer2, Timer3, m_buscaTempo, m_precosTempo})
        if (t)
            t->stop();
    if (ACBrBAL1) {
        ACBrBAL1->setMonitorarBalanca(false);
        ACBrBAL1->Desativar();
    }
}

bool TFormFatura::filtroPaineis(QObject *objeto, QEvent *event)
{
    if (m_fechada || objeto != ui->Edit7 || event->type() != QEvent::KeyPress)
        return false;
    if (!ui::TeclaEnter(static_cast<QKeyEvent *>(event)))
        return false;
    if (m_precosTempo->isActive())
        Edit7Change();
    mudaFoco(ui->BitBtn6);
    return true;
}

// --- Price lookup -------------------------------------------------------------------

void TFormFatura::SpeedButton13Click()
{
    ui->Edit7->clear();
    CentralizaPainel(this, ui->Panel6);
    ui->Panel6->show();
    ui->Panel6->raise();
    AjustaGrid(ui->DBGrid3, {14, 40, 10});
    mudaFoco(ui->Edit7);
}

void TFormFatura::Edit7Change()
{
    m_precosTempo->stop();
    if (!Logon || m_fechada)
        return;
    // A failed search empties the list: never the rows of an earlier text.
    ConsultaPrecos(&m_con, ui->Edit7->text(), Busca);
}

void TFormFatura::BitBtn6Click()
{
    mudaFoco(ui->Edit1);
    ui->Panel6->hide();
    update();
}

void TFormFatura::SpeedButton12Click()
{
    BitBtn6Click();
}

// --- Rights -------------------------------------------------------------------------

void TFormFatura::Timer2Timer()
{
    if (m_fechada)
        return;
    // The operator's own rights, also while a signature is asked or in force.
    aplicaDireitoPreco();
    if (m_sessao.Caixa() != 0) {
        Timer2->stop();
        mudaFoco(ui->Edit1);
    }
}

// --- The scale ----------------------------------------------------------------------

void TFormFatura::ConfiguraBalanca(bool aposConfiguracao)
{
    // 1. The file's positions over the lists as they are.
    m_listasBalanca = ConfigBalanca::Carrega(m_listasBalanca);
    // 2.
    if (aposConfiguracao)
        ACBrBAL1->Desativar();
    // 3, 4. No file: no port to open. No model chosen: no scale to start.
    const AjusteBalanca ajuste = AjusteDasListas(m_listasBalanca);
    bool ativa = false;
    QString erro;
    if (m_listasBalanca.existe && ajuste.temModelo()) {
        ACBrBAL1->setModelo(ajuste.modelo);
        ACBrBAL1->setSerial(ajuste.serial);
        ativa = ACBrBAL1->Ativar(&erro);
    }
    m_erroBalanca = ativa || !ajuste.temModelo() ? QString() : erro;
    if (aposConfiguracao && !ativa && (!m_listasBalanca.existe || ajuste.temModelo()))
        MostraMensagem(QStringLiteral("ATENÇÃO"), kMsgBalancaNaoLocalizada, QStringLiteral("1"), QString());
}

void TFormFatura::SpeedButton29Click()
{
    if (!AbreTela(QStringLiteral("TFormConBala")))
        return;
    ConfiguraBalanca(true);
}

bool TFormFatura::lendoPeso() const
{
    return !m_fechada && m_sessao.Caixa() != 0 && !ui->Edit1->text().trimmed().isEmpty() && focusWidget() == ui->Edit2
           && ui->CheckBox3->isChecked();
}

void TFormFatura::Timer1Timer()
{
    if (m_fechada || m_sessao.Caixa() == 0 || ui->Edit1->text().trimmed().isEmpty() || focusWidget() != ui->Edit2)
        return;
    Timer1->stop();
    if (ui->CheckBox3->isChecked()) {
        // A missing file keeps the scale's settings.
        AjusteBalanca ajuste = AjusteDaBalanca(*ACBrBAL1);
        const files::LinesFile arquivo = files::LinesFile::open(kBalancaIni);
        if (arquivo.exists())
            ajuste = AjusteDoArquivo(arquivo, ajuste);
        // A scale already open as the file says is left open, so the answer
        // to a request on its way is not lost; one that is closed (or that
        // lost its port) is opened again.
        if (!ACBrBAL1->Ativo() || !MesmoAjuste(ajuste, AjusteDaBalanca(*ACBrBAL1))) {
            ACBrBAL1->Desativar();
            ACBrBAL1->setModelo(ajuste.modelo);
            ACBrBAL1->setSerial(ajuste.serial);
            QString erro;
            if (ACBrBAL1->Ativar(&erro) || !ajuste.temModelo())
                m_erroBalanca.clear();
            else
                m_erroBalanca = erro;
        }
    } else {
        ACBrBAL1->Desativar();
    }
    Timer1->start();
}

void TFormFatura::Timer3Timer()
{
    if (!lendoPeso())
        return;
    if (!ACBrBAL1->Ativo()) {
        // Not open (yet): the activation timer tries again; say why meanwhile.
        if (!m_erroBalanca.isEmpty())
            avisoBalanca(m_erroBalanca);
        return;
    }
    if (!ACBrBAL1->Aguardando())
        ACBrBAL1->SolicitarPeso(kTempoLimiteBalanca);
    ACBrBAL1->setMonitorarBalanca(true);
}

void TFormFatura::ACBrBAL1LePeso(const devices::LeituraBalanca &leitura)
{
    // An answer that arrives after the product left the quantity field is
    // not the next product's quantity.
    if (!lendoPeso())
        return;
    avisoBalanca(leitura.estado == devices::LeituraBalanca::SemLeitura ? leitura.motivo : QString());
    QString quantidade;
    if (QuantidadeDaLeitura(leitura, &quantidade))
        ui->Edit2->setText(quantidade);
}

void TFormFatura::ParaLeituraBalanca()
{
    if (Timer3)
        Timer3->stop();
    if (ACBrBAL1)
        ACBrBAL1->setMonitorarBalanca(false);
    avisoBalanca(QString());
}

void TFormFatura::avisoBalanca(const QString &motivo)
{
    QLabel *rotulo = ui->RotuloQuantidade;
    if (motivo.isEmpty()) {
        // Restyling a label is costly: only when the warning was on it.
        if (rotulo->styleSheet().isEmpty() && rotulo->toolTip().isEmpty() && rotulo->text() == kRotuloQuantidade)
            return;
        rotulo->setText(kRotuloQuantidade);
        rotulo->setToolTip(QString());
        rotulo->setStyleSheet(QString());
        return;
    }
    rotulo->setText(kRotuloBalancaSemLeitura);
    rotulo->setToolTip(motivo);
    rotulo->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
}
