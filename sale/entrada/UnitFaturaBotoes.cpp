// The sale screen's buttons (the six tabs, the buttons beside the fields and
// the logo), its on-screen keyboard, the two options of CBarra.INI and quote
// billing by number. The cash commands live in BotoesCaixa, quote billing in
// FaturaPedido; this file wires them to the widgets.
#include "sale/entrada/UnitFatura.h"

#include "core/admin/ImagemLoja.h"
#include "core/nucleo/Login.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/Telas.h"
#include "core/nucleo/UnitAcessos.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/files/LinesFile.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Campo.h"
#include "platform/ui/Teclado.h"
#include "sale/caixa/BotoesCaixa.h"
#include "sale/entrada/EntradaCodigo.h"
#include "sale/entrada/FaturaPedido.h"
#include "ui_UnitFatura.h"
#include "core/nucleo/uMensagem.h"

#include <QFile>
#include <QFocusEvent>

#include <functional>

namespace {


QString marca(bool ligado)
{
    return ligado ? QStringLiteral("S") : QStringLiteral("N");
}

} // namespace

// --- Plain routines -----------------------------------------------------------------

bool GravaCBarra(const OpcoesCBarra &opcoes, QString *erro)
{
    files::LinesFile arquivo = files::LinesFile::open(kCBarraIni);
    arquivo.setLines({marca(opcoes.vendaAutomatica), marca(opcoes.confirmaQuantidade)});
    return arquivo.save(erro);
}

int CodigoTeclaVirtual(const QString &legenda)
{
    if (legenda == u"Espaço")
        return 32;
    if (legenda == QLatin1String("ENTER"))
        return 13;
    if (legenda == QLatin1String("<---"))
        return 8;
    if (legenda.size() != 1)
        return 0;
    const char16_t c = legenda.at(0).unicode();
    if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z'))
        return c;
    switch (c) {
    case u',':
        return 188;
    case u'.':
        return 190;
    case u'*':
        return 106;
    case u'/':
        return 111;
    case u'\\':
        return 226;
    default:
        return 0;
    }
}

// --- Wiring -------------------------------------------------------------------------

void TFormFatura::ligaBotoes()
{
    // "*" and a number in the code field: the parser hands the entry here.
    RegistraFaturaPedido([this](CamposItem &campos) {
        SpeedButton14Click();
        campos = {ui->Edit1->text(), ui->Edit2->text(), ui->Edit3->text(), ui->Label18->text()};
        // Billed or refused, the cursor goes back to the code field: the
        // quantity field would take the refused entry for a product.
        return DestinoEntrada::Codigo;
    });

    const struct {
        QAbstractButton *botao;
        void (TFormFatura::*acao)();
        const char *tela; // the screen it opens through the routing table
    } botoes[] = {
        {ui->SpeedButton15, &TFormFatura::SpeedButton15Click, "TFormPedDelivery"},
        {ui->SpeedButton17, &TFormFatura::SpeedButton17Click, nullptr},
        {ui->SpeedButton18, &TFormFatura::SpeedButton18Click, "TFormDesp"},
        {ui->SpeedButton19, &TFormFatura::SpeedButton19Click, nullptr},
        {ui->SpeedButton20, &TFormFatura::SpeedButton20Click, nullptr},
        {ui->SpeedButton21, &TFormFatura::SpeedButton21Click, "TFormReCupom"},
        {ui->SpeedButton79, &TFormFatura::SpeedButton79Click, nullptr},
        {ui->SpeedButton23, &TFormFatura::SpeedButton23Click, "TFormOrcamento"},
        {ui->SpeedButton24, &TFormFatura::SpeedButton24Click, "TFormAltOrcamento"},
        {ui->SpeedButton25, &TFormFatura::SpeedButton25Click, "TFormOrca"},
        {ui->SpeedButton26, &TFormFatura::SpeedButton26Click, "TFormRomanio"},
        {ui->SpeedButton80, &TFormFatura::SpeedButton80Click, "TFormContped"},
        {ui->SpeedButton31, &TFormFatura::SpeedButton31Click, "TFormProd"},
        {ui->SpeedButton32, &TFormFatura::SpeedButton32Click, "TFormCliente"},
        {ui->SpeedButton8, &TFormFatura::SpeedButton8Click, "TFormCR"},
        {ui->SpeedButton39, &TFormFatura::SpeedButton39Click, "TFormVerDebito"},
        {ui->SpeedButton22, &TFormFatura::SpeedButton22Click, nullptr},
        {ui->SpeedButton30, &TFormFatura::SpeedButton30Click, "TFormSConfBal"},
        {ui->SpeedButton37, &TFormFatura::SpeedButton37Click, "TFormMenComanda"},
        {ui->SpeedButton38, &TFormFatura::SpeedButton38Click, "TFormSetCup"},
        {ui->SpeedButton2, &TFormFatura::SpeedButton2Click, "TFormImgProd"},
    };
    for (const auto &b : botoes) {
        connect(b.botao, &QAbstractButton::clicked, this, b.acao);
        // A screen of a folder not built into the program is not offered.
        if (b.tela)
            b.botao->setEnabled(TelaExiste(QString::fromLatin1(b.tela)));
    }

    // The keys never take the cursor: they type where it is.
    for (QAbstractButton *tecla : ui->AbaTeclado->findChildren<QAbstractButton *>()) {
        tecla->setFocusPolicy(Qt::NoFocus);
        connect(tecla, &QAbstractButton::clicked, this,
                [tecla] { ui::PressionaTecla(CodigoTeclaVirtual(tecla->text())); });
    }

    // Leaving the boxes for another control; another window coming up (a
    // box, the signature dialog) is no exit.
    ui::Campo::de(ui->CheckBox1).aoSair([this] {
        if (!m_fechada)
            CheckBox1Exit();
    });
    ui::Campo::de(ui->CheckBox2).aoSair([this] {
        if (!m_fechada)
            CheckBox2Exit();
    });
}

void TFormFatura::desligaBotoes()
{
    RegistraFaturaPedido({});
    for (QWidget *w : {static_cast<QWidget *>(ui->CheckBox1), static_cast<QWidget *>(ui->CheckBox2)})
        qDeleteAll(w->findChildren<ui::Campo *>(QString(), Qt::FindDirectChildrenOnly));
}

// --- Quotes -------------------------------------------------------------------------

bool TFormFatura::SpeedButton14Click()
{
    ParaLeituraBalanca();
    if (FaturaPedido(m_con, m_sessao.Local(), *this, ui->Edit1->text(), m_perguntas) != ResultadoPedido::Faturado)
        return false;
    // 12. Ready for an item; the parser that handed the entry over puts the
    // cursor in the code field.
    ui->Edit1->clear();
    ui->Edit3->clear();
    ui->Edit2->setText(QStringLiteral("1"));
    // 13.
    const QString &termos = Dados().formaPagtoOrcamento;
    if (!termos.trimmed().isEmpty())
        ui->Label13->setText(QStringLiteral("Forma Pagamento.:") + termos);
    update();
    return true;
}

void TFormFatura::BtRetOrcaClick()
{
    RetornoPedido(*this);
    ui->Edit1->clear();
    ui->Edit3->clear();
    ui->Edit2->setText(QStringLiteral("1"));
    // A billed quote may have locked the code field.
    if (ui->Edit1->isEnabled())
        mudaFoco(ui->Edit1);
    update();
}

void TFormFatura::SpeedButton23Click()
{
    AbreTela(QStringLiteral("TFormOrcamento"));
    BtRetOrcaClick();
}

void TFormFatura::SpeedButton24Click()
{
    AbreTela(QStringLiteral("TFormAltOrcamento"));
    BtRetOrcaClick();
}

void TFormFatura::SpeedButton25Click()
{
    if (!AbreTelaNaVenda(QStringLiteral("TFormOrca"), *this))
        AbreTela(QStringLiteral("TFormOrca"));
    BtRetOrcaClick();
}

void TFormFatura::SpeedButton26Click()
{
    AbreTela(QStringLiteral("TFormRomanio"));
    BtRetOrcaClick();
}

void TFormFatura::SpeedButton80Click()
{
    if (!AbreTelaNaVenda(QStringLiteral("TFormContped"), *this))
        AbreTela(QStringLiteral("TFormContped"));
    BtRetOrcaClick();
}

// --- Sales and cash -----------------------------------------------------------------

void TFormFatura::SpeedButton15Click()
{
    if (!AbreTelaNaVenda(QStringLiteral("TFormPedDelivery"), *this))
        AbreTela(QStringLiteral("TFormPedDelivery"));
}

void TFormFatura::SpeedButton17Click()
{
    BotaoAbreFechaCaixa(m_sessao);
    MostraEstadoCaixa();
}

void TFormFatura::SpeedButton18Click()
{
    AbreTela(QStringLiteral("TFormDesp"));
}

void TFormFatura::SpeedButton19Click()
{
    BotaoImprimeCaixa(m_sessao);
}

void TFormFatura::SpeedButton20Click()
{
    BotaoSangria(m_sessao);
}

void TFormFatura::SpeedButton21Click()
{
    AbreTela(QStringLiteral("TFormReCupom"));
}

void TFormFatura::SpeedButton79Click()
{
    ParaLeituraBalanca();
    BotaoTipoPagamento(m_sessao);
}

// --- Registries ---------------------------------------------------------------------

void TFormFatura::SpeedButton31Click()
{
    // The operator's own right; no signature is asked.
    if (TemPermissao(MascaraAcesso, Direito::CadastroProdutos) != QLatin1String("S")) {
        aviso(QStringLiteral("     Usuario não autorizado      "));
        return;
    }
    AbreTela(QStringLiteral("TFormProd"));
}

void TFormFatura::SpeedButton32Click()
{
    AbreTela(QStringLiteral("TFormCliente"));
}

void TFormFatura::SpeedButton8Click()
{
    ParaLeituraBalanca();
    // The signature holds while the receivables screen is open.
    const Autorizacao autorizacao = Autorizacao::PedeDireito(Direito::AbrirFecharCaixa);
    if (!autorizacao.Concedida()) {
        NegaAcesso();
        return;
    }
    AbreTela(QStringLiteral("TFormCR"));
}

void TFormFatura::SpeedButton39Click()
{
    AbreTela(QStringLiteral("TFormVerDebito"));
}

void TFormFatura::SpeedButton22Click()
{
    BotaoLimiteSangria(m_sessao);
}

// --- Settings -----------------------------------------------------------------------

void TFormFatura::SpeedButton30Click()
{
    AbreTela(QStringLiteral("TFormSConfBal"));
}

void TFormFatura::SpeedButton37Click()
{
    AbreTela(QStringLiteral("TFormMenComanda"));
}

void TFormFatura::SpeedButton38Click()
{
    AbreTela(QStringLiteral("TFormSetCup"));
    if (ui->Edit1->isEnabled())
        mudaFoco(ui->Edit1);
}

void TFormFatura::SpeedButton2Click()
{
    AbreTela(QStringLiteral("TFormImgProd"));
    // A picture that cannot be read leaves the logo as it was.
    const QString caminho = LogoVendas.caminho();
    if (!QFile::exists(caminho))
        return;
    const QPixmap logo = ImagemAjustada(caminho, ui->Image1->size());
    if (logo.isNull())
        return;
    m_logo = caminho;
    ui->Image1->setPixmap(logo);
}

// --- Options ------------------------------------------------------------------------

void TFormFatura::CheckBox1Exit()
{
    QString erro;
    if (!GravaCBarra({ui->CheckBox1->isChecked(), ui->CheckBox2->isChecked()}, &erro))
        aviso(erro);
}

void TFormFatura::CheckBox2Exit()
{
    {
        const Autorizacao autorizacao = Autorizacao::PedeSupervisor();
        if (!autorizacao.Concedida()) {
            ui->CheckBox2->setChecked(false);
            return;
        }
    }
    CheckBox1Exit();
}
