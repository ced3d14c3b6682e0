/*
 * Records a withdrawal from or a top-up to the cash drawer and prints its voucher. The dialog
 * reads its session number once, at creation; confirming normalises the type, converts the typed
 * text into a MovimentoSangria, inserts it and only then prints. The steps are free functions that
 * work on that struct, so they do not depend on the form.
 */
#include "sale/caixa/UnitSangria.h"

#include "core/impressao/ConfigCupom.h"
#include "core/impressao/Impressao.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/Connection.h"
#include "platform/db/Table.h"
#include "platform/regional/Regional.h"
#include "platform/regional/ValorDigitado.h"
#include "platform/ui/Campo.h"
#include "platform/ui/Campos.h"
#include "platform/ui/EnterAsTab.h"
#include "core/nucleo/MolduraTela.h"
#include "sale/modelo/SessaoCaixa.h"
#include "ui_UnitSangria.h"
#include "core/nucleo/uMensagem.h"

#include <QKeyEvent>

namespace {
// Shared by the field's set-up and the conversion, so both name the field alike.
const QString kCampoValorSangria = QStringLiteral("Valor");
} // namespace

// `m` is written only after both texts convert, so a refusal leaves it untouched. The type is
// checked only for being a number; keeping it to 1 or 2 is the work of NormalizaTipoSangria, which
// the dialog runs first.
bool ConverteMovimento(const QString &valor, const QString &tipo, MovimentoSangria *m, QString *erro)
{
    double v = 0;
    if (!quantia::LePositivo(kCampoValorSangria, valor, &v, erro))
        return false;
    bool tipoOk = false;
    const int t = regional::toInt(tipo, &tipoOk);
    if (!tipoOk) {
        if (erro)
            *erro = QStringLiteral("1-Sangria / 2-Reforço: informe 1 ou 2");
        return false;
    }
    m->valor = v;
    m->dc = QString::number(t);
    return true;
}

bool GravaSangria(db::Connection &c, const MovimentoSangria &m, QString *erro)
{
    // The row alone: nothing of the table is read.
    db::Table t(&c, QStringLiteral("SANGRIA"));
    t.setFilter(QStringLiteral("1 = 0"));
    // Gives the new row its ID as it is inserted, before the other fields are filled in. A
    // negative generator value means failure and abandons the row.
    t.setAfterInsert([&c](db::DataSet &ds) {
        const qint64 id = c.GeneratorValue(QStringLiteral("Sangria"));
        if (id < 0) {
            // Copied before Cancel and set again after it, so that cancelling cannot replace the
            // real reason.
            const QString erro = c.LastError();
            ds.Cancel();
            ds.setLastError(erro);
            return false;
        }
        ds.FieldByName(QStringLiteral("ID")).setAsInteger(int(id));
        return true;
    });
    // Common exit for a failed step: it takes the table's error first, then cancels the pending
    // row, and returns false for the caller to pass on.
    const auto falha = [&t, erro] {
        if (erro)
            *erro = t.LastError();
        t.Cancel();
        return false;
    };
    if (!t.Open())
        return falha();
    if (!t.Append())
        return falha();
    // The operator is not among the stored fields; only the voucher shows it.
    t.FieldByName(QStringLiteral("CAIXA")).setAsInteger(m.caixa);
    t.FieldByName(QStringLiteral("VALOR")).setAsFloat(m.valor);
    t.FieldByName(QStringLiteral("DC")).setAsString(m.dc);
    t.FieldByName(QStringLiteral("HISTORICO")).setAsString(m.historico);
    t.FieldByName(QStringLiteral("TERMINAL")).setAsInteger(m.terminal);
    if (!t.Post())
        return falha();
    return true;
}

QStringList ComprovanteSangria(const MovimentoSangria &m)
{
    // Read once, so the date and the time printed belong to the same instant.
    const QDateTime agora = regional::Clock::now();
    QStringList l;
    l << (m.dc == QLatin1String("1") ? QStringLiteral("REGISTRO DE SANGRIA") : QStringLiteral("REGISTRO DE REFORCO"))
      << NomeEmpresa.trimmed().left(36) << EnderecoEmpresa.trimmed()
      << (CidadeEmpresa + QStringLiteral("  -  ") + EstadoEmpresa).trimmed()
      << QStringLiteral("Term:") + FormataValor(QStringLiteral("##0"), 3, m.terminal)
      << regional::dateToStr(agora.date()) + QStringLiteral(" - ") + regional::timeToStr(agora.time())
      << Replica(QStringLiteral("="), 33) << QStringLiteral(" Valor .:") + regional::formatFloat(u"0.00", m.valor)
      << QString() << QStringLiteral(" Historico.:") + m.historico << QString() << Replica(QStringLiteral("="), 33)
      << QStringLiteral("Op.: ") + m.operador;
    // Leaves eight blank lines of paper below the operator's line.
    for (int i = 0; i < 8; ++i)
        l << QString();
    return l;
}

// " 2 " gives "2", while "", "3" and even "02" give "1", because the trimmed text is compared and
// not its number.
QString NormalizaTipoSangria(const QString &tipo)
{
    const QString t = tipo.trimmed();
    return t == QLatin1String("2") ? t : QStringLiteral("1");
}

TFormSangria::TFormSangria(const Sessao &sessao, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormSangria), m_sessao(sessao)
{
    ui->setupUi(this);
    MolduraTela(this, ui->Moldura, ui->Panel1, ui->Label1);
    ui::Maiusculas(ui->Edit2);
    ui::Maiusculas(ui->Edit4);
    ui::EnterAsTab::install(this);
    ui::Campo::de(ui->Edit2).valor(quantia::Tipo::Dinheiro, kCampoValorSangria);
    ui::Campo::de(ui->Edit3).aoPerderFoco([this] { Edit3Exit(); });

    // Read only here: a session opened or closed while the dialog is up does not change m_caixa. A
    // 0 means no open session and makes the confirmation refuse.
    m_caixa = LeCaixaDaSessao(m_sessao);
    ui->Edit1->setText(QString::number(m_caixa));

    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormSangria::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TFormSangria::~TFormSangria()
{
    delete ui;
}

void TFormSangria::Edit3Exit()
{
    ui->Edit3->setText(NormalizaTipoSangria(ui->Edit3->text()));
}

void TFormSangria::BitBtn1Click()
{
    // Repeated here because the confirmation need not be preceded by the type field losing focus.
    Edit3Exit();
    // Money moves only inside an open session.
    if (m_caixa == 0) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), MsgCaixa::FechadoAbrirPrimeiro, QStringLiteral("1"), QString());
        reject();
        return;
    }
    // Session, terminal and operator come from the dialog's own state; only the amount, type and
    // history are typed.
    MovimentoSangria m;
    m.caixa = m_caixa;
    m.terminal = m_sessao.Terminal();
    m.operador = m_sessao.Operador();
    m.historico = ui->Edit4->text();
    QString erro;
    // A figure refused is said by its field, and the screen keeps it.
    if (!ConverteMovimento(ui->Edit2->text(), ui->Edit3->text(), &m, &erro)) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QString());
        ui->Edit2->setFocus();
        return;
    }
    // The database's reason goes to the log, while the user sees a general message and the dialog
    // closes as rejected.
    if (!GravaSangria(m_sessao.Principal(), m, &erro)) {
        if (!erro.isEmpty())
            qWarning().noquote() << "SANGRIA:" << erro;
        MostraMensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("    erro no preenchimento...   "), QStringLiteral("1"),
                       QString());
        reject();
        return;
    }
    const ConfigCupom cupom = ConfigCupom::Le(); // as the receipt set-up left it now
    QFont fonte(QStringLiteral("Lucida Console"));
    fonte.setPointSize(cupom.FonteCupom);
    // Printed after the row is stored, so a failed insert never yields a voucher.
    ImprimeTexto(ComprovanteSangria(m), fonte, DestinoTexto::DoCupom());
    accept();
}

