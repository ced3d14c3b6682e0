/*
 * Offers a menu whose buttons and function keys open the quote screens and the quotes list. A key
 * is turned into a click on its button, so disabling a button switches its key off too. The
 * screens are opened through abre, on the sale given to setVenda when there is one, and m_abrindo
 * is shared by the opening paths so that a second one does not start meanwhile.
 */
#include "customers/pedidos/UnitContped.h"
#include "sale/modelo/VendaAtual.h"

#include "core/nucleo/Telas.h"
#include "customers/pedidos/UnitListOrc.h"
#include "platform/ui/TeclasAplicacao.h"
#include "ui_UnitContped.h"

TFormContped::TFormContped(db::Connection &con, QWidget *parent) : QDialog(parent), ui(new Ui::TFormContped), m_con(con)
{
    ui->setupUi(this);
    ui->BitBtn1->setText(QStringLiteral("[F3] - Programar Pedido / Orçamento "));
    ui->BitBtn2->setText(QStringLiteral("[F7] - Altera/Consultar Pedido / Orçamento "));
    ui->BitBtn3->setText(QStringLiteral("[F6] - Romaneio Produção"));
    ui->BitBtn4->setText(QStringLiteral("[F5] - Faturar Pedido programado / Orçamento "));
    ui->BitBtn5->setText(QStringLiteral("[F8] - Listagem de Pedidos"));
    ui->BitBtn6->setText(QStringLiteral("Retornar"));
    // One row ties a button to its handler and to the screen class it needs. A null class means
    // there is no screen to look for, and the button stays enabled.
    const struct {
        QPushButton *botao;
        void (TFormContped::*acao)();
        const char *tela;
    } botoes[] = {
        {ui->BitBtn1, &TFormContped::BitBtn1Click, "TFormOrcamento"},
        {ui->BitBtn2, &TFormContped::BitBtn2Click, "TFormAltOrcamento"},
        {ui->BitBtn3, &TFormContped::BitBtn3Click, "TFormRomanio"},
        {ui->BitBtn4, &TFormContped::BitBtn4Click, "TFormOrca"},
        {ui->BitBtn5, &TFormContped::BitBtn5Click, nullptr},
        {ui->BitBtn6, &TFormContped::BitBtn6Click, nullptr},
    };
    for (const auto &b : botoes) {
        // Push buttons in a dialog start as auto-default, and Enter would then click one of them.
        b.botao->setAutoDefault(false);
        connect(b.botao, &QAbstractButton::clicked, this, b.acao);
        if (b.tela)
            b.botao->setEnabled(TelaExiste(QString::fromLatin1(b.tela)));
    }
    m_cupom = ConfigCupom::Le();
    m_teclas = new ui::TeclasAplicacao(this, {Qt::Key_F3, Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8},
                                       [this](int t) { tecla(t); });
}

TFormContped::~TFormContped()
{
    delete ui;
}

void TFormContped::tecla(int t)
{
    QPushButton *b = t == Qt::Key_F3   ? ui->BitBtn1
                     : t == Qt::Key_F7 ? ui->BitBtn2
                     : t == Qt::Key_F6 ? ui->BitBtn3
                     : t == Qt::Key_F5 ? ui->BitBtn4
                     : t == Qt::Key_F8 ? ui->BitBtn5
                                       : nullptr;
    if (b && b->isEnabled())
        b->click();
}

// With no sale set, or when AbreTelaNaVenda returns false for the class, the screen is opened by
// its name alone.
void TFormContped::abre(const QString &classe)
{
    // One screen at a time from the hub.
    if (m_abrindo)
        return;
    m_abrindo = true;
    // Over a sale, the screens that work on it are opened on it.
    if (!(m_venda && AbreTelaNaVenda(classe, *m_venda)))
        AbreTela(classe);
    m_abrindo = false;
}

void TFormContped::BitBtn1Click()
{
    abre(QStringLiteral("TFormOrcamento"));
}

void TFormContped::BitBtn2Click()
{
    abre(QStringLiteral("TFormAltOrcamento"));
}

void TFormContped::BitBtn3Click()
{
    abre(QStringLiteral("TFormRomanio"));
}

void TFormContped::BitBtn4Click()
{
    // Checked here as well as in abre: otherwise a call made while another screen is open would
    // open nothing, yet still reach accept and close the hub.
    if (m_abrindo)
        return;
    abre(QStringLiteral("TFormOrca"));
    // Billed or not, the sale screen comes back in front.
    accept();
}

void TFormContped::BitBtn5Click()
{
    if (m_abrindo)
        return;
    // The list is not opened by class name, so it does not pass through abre and has to hold the
    // flag itself.
    m_abrindo = true;
    VisualizaListaOrcamentos(m_con, this);
    m_abrindo = false;
}

void TFormContped::BitBtn6Click()
{
    accept();
}
