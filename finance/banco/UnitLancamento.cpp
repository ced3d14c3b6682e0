/*
 * Builds the dialog that inserts, changes or deletes one entry of an account's book: one shared
 * constructor lays out and fills the fields, and each subclass supplies the confirm handler.
 * Outside insertion the constructor reads the row into m_lanc, and m_achado records whether it was
 * found. To insert or change, the field texts pass through Campos and LeCampos into a Lancamento
 * that is then written; deleting needs only the loaded ID. Each write runs inside GravaUmaVez, and
 * its outcome decides whether the dialog closes, stays for another try or is reset for the next
 * entry.
 */
#include "finance/banco/UnitLancamento.h"

#include "core/nucleo/ControlesTela.h"
#include "core/nucleo/GravaUmaVez.h"
#include "core/nucleo/MolduraTela.h"
#include "core/nucleo/uMensagem.h"
#include "finance/banco/UnitCadBan.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Campo.h"
#include "platform/ui/Campos.h"
#include "platform/ui/Modal.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The id counts only when changing or deleting; TFormEntradax passes 0 and no row is read.
TelaLancamento::TelaLancamento(db::Connection &con, Modo modo, int conta, int id, QWidget *parent)
    : QDialog(parent), m_con(con), m_modo(modo), m_conta(conta)
{
    // Both caption arrays are indexed by int(modo), so their order must follow Modo: Inclui 0,
    // Altera 1, Exclui 2. A new mode needs an entry in each.
    static const char *legendas[] = {".: Incluir Lançamento :.", ".: Alteração de Lançamento :.",
                                     ".: Exclusão de Lançamento :."};
    static const char *titulos[] = {"Incluir Lançamento", "Alterar Lançamento", "Excluir Lançamento"};
    QVBoxLayout *corpo =
        MontaMoldura(this, QString::fromUtf8(legendas[int(modo)]), QString::fromUtf8(titulos[int(modo)])).corpo;
    auto *form = new QFormLayout;
    MaskEdit1 = controles::CampoData(this, QStringLiteral("MaskEdit1"), controles::Data::Completa, 90);
    form->addRow(QStringLiteral("Data"), MaskEdit1);
    Edit1 = controles::Campo(this, QStringLiteral("Edit1"));
    Edit1->setMaxLength(30);
    ui::MaiusculasAoDigitar(Edit1);
    form->addRow(QStringLiteral("Historico"), Edit1);
    Edit2 = controles::Campo(this, QStringLiteral("Edit2"));
    Edit2->setMaxLength(1);
    Edit2->setMaximumWidth(40);
    ui::MaiusculasAoDigitar(Edit2);
    form->addRow(QStringLiteral("Tipo (D/C)"), Edit2);
    Edit3 = controles::Campo(this, QStringLiteral("Edit3"));
    Edit3->setMaximumWidth(90);
    // When deleting, Edit3 still exists but is hidden, so the code that fills and reads it needs
    // no null test. SpeedButton1 stays null in that mode.
    if (modo != Modo::Exclui) {
        auto *linha = new QHBoxLayout;
        linha->addWidget(Edit3);
        SpeedButton1 =
            controles::Botao(this, QStringLiteral("SpeedButton1"), QStringLiteral("Ver"), controles::Altura::DoEstilo);
        linha->addWidget(SpeedButton1);
        linha->addStretch();
        form->addRow(QStringLiteral("Cod Desp/Cred"), linha);
        connect(SpeedButton1, &QPushButton::clicked, this, &TelaLancamento::SpeedButton1Click);
    } else {
        Edit3->hide();
    }
    Edit4 = controles::Campo(this, QStringLiteral("Edit4"));
    Edit4->setMaximumWidth(120);
    ui::Campo::de(Edit4).valor(quantia::Tipo::Dinheiro, QStringLiteral("Valor"));
    form->addRow(QStringLiteral("Valor"), Edit4);
    corpo->addLayout(form);
    BitBtn1 = controles::Botao(this, QStringLiteral("BitBtn1"), QStringLiteral("&1-Confirmar"),
                               controles::Altura::DoEstilo);
    BitBtn2 = controles::Botao(this, QStringLiteral("BitBtn2"), QStringLiteral("&2-Retornar"),
                               controles::Altura::DoEstilo);
    corpo->addLayout(controles::BotoesADireita({BitBtn1, BitBtn2}));
    // The virtual call happens at the click, when the subclass is fully constructed, so its own
    // BitBtn1Click runs.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // Leaving the type: anything but "D" is a credit.
    ui::Campo::de(Edit2).aoPerderFoco([this] { Edit2->setText(QString(TipoDigitado(Edit2->text()))); });
    // Deleting shows the fields disabled: there is nothing to walk.
    if (modo != Modo::Exclui)
        controles::EnterAvanca({MaskEdit1, Edit1, Edit2, Edit3, Edit4, BitBtn1});

    if (modo == Modo::Inclui) {
        MaskEdit1->setText(regional::dateToStr(regional::Clock::today()));
        Edit2->setText(QStringLiteral("D"));
        Edit3->setText(QStringLiteral("0"));
        Edit4->setText(QStringLiteral("0"));
    } else {
        // A failed read does not keep the dialog from opening. Without m_achado the fields stay
        // empty, and the confirm handlers test the flag again before they use m_lanc.
        QString e;
        if (!LeLancamento(m_con, id, &m_lanc, &m_achado, &e))
            MostraMensagem(QStringLiteral("ATENÇÃO"), e, QStringLiteral("1"), QStringLiteral("1"));
        if (m_achado) {
            MaskEdit1->setText(regional::dateToStr(m_lanc.data));
            Edit1->setText(m_lanc.historico);
            Edit2->setText(QString(m_lanc.Tipo()));
            // A null code is shown as an empty field, so that an entry without a code does not
            // look like one with code 0.
            Edit3->setText(m_lanc.desp.isNull() ? QString() : m_lanc.desp.toString());
            Edit4->setText(controles::Dinheiro(m_lanc.Valor()));
        }
        if (modo == Modo::Exclui)
            for (QLineEdit *c : {MaskEdit1, Edit1, Edit2, Edit4})
                c->setEnabled(false);
    }
    resize(440, 260);
}

// The texts go out as typed; LeCampos does the reading and checking. The initialisation is
// positional, so this order must match the members of CamposLancamento.
CamposLancamento TelaLancamento::Campos() const
{
    return {MaskEdit1->text(), Edit1->text(), Edit2->text(), Edit3->text(), Edit4->text()};
}

void TelaLancamento::SpeedButton1Click()
{
    TFormDespesas d(m_con, this);
    ui::showModal(&d);
    // Leaving the picker without a choice keeps the code already typed.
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

// Nothing is written until LeCampos accepts all the fields; its reason is added under the general
// message.
void TFormEntradax::BitBtn1Click()
{
    Lancamento l;
    l.conta = m_conta;
    QString e;
    if (!LeCampos(Campos(), &l, &e)) {
        erro(kMsgErroPreenchimentoLancamento + QLatin1Char('\n') + e);
        return;
    }
    bool gravado = false;
    // The first callback does the insert, while the second only marks the entry as written. When
    // GravaUmaVez returns false the handler ends with the fields untouched.
    if (!GravaUmaVez(this, m_con, [&] { gravado = InsereLancamento(m_con, l, nullptr, &e); }, [&] { gravado = true; }))
        return;
    if (!gravado) {
        erro(MensagemDaGravacao(kMsgErroPreenchimentoLancamento, e));
        return;
    }
    // Reached only once the entry is stored. Code and value return to the "0" the constructor
    // gives them, and the focus goes to the date, ready for the next entry.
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
    // Working on a copy keeps m_lanc as it was loaded if the reading or the write fails, so
    // another try starts from the same row. The copy also carries over whatever LeCampos does not
    // set.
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
    bool gravado = false;
    if (!GravaUmaVez(this, m_con, [&] { gravado = AlteraLancamento(m_con, l, &e); }, [&] { gravado = true; }))
        return;
    if (!gravado) {
        erro(MensagemDaGravacao(kMsgErroPreenchimentoLancamento, e));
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
    // Only a found row and the answer "S" lead to the delete. Any other case goes straight to
    // accept(), so an accepted dialog does not by itself mean that a row was removed.
    if (m_achado && MostraMensagem(QStringLiteral("ATENÇÃO"), kPerguntaExcluiRegistro, QStringLiteral("3"),
                                   QStringLiteral("ALERTA")) == QLatin1String("S")) {
        QString e;
        bool excluido = false;
        if (!GravaUmaVez(this, m_con, [&] { excluido = ExcluiLancamento(m_con, m_lanc.id, &e); },
                         [&] { excluido = true; }))
            return;
        // Not deleted: the entry stays on the screen for another try.
        if (!excluido) {
            erro(MensagemDaGravacao(kMsgErroPreenchimentoLancamento, e));
            return;
        }
    }
    accept();
}
