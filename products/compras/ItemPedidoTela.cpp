/*
 * Collects one order item as typed and passes it to PedidosCompra::GravaItem, which does the
 * checking of the product and the writing. The product code is looked up when its box is left or
 * when the picker returns one, and mostraProduto shows the result. Confirming works from the
 * boxes' texts, so it doesn't depend on an earlier lookup. The dialog closes with accept once
 * GravaItem returns true; after a refusal it stays open with its fields as typed.
 */
#include "products/compras/ItemPedidoTela.h"

#include "core/nucleo/MolduraTela.h"
#include "core/nucleo/Produto.h"
#include "core/nucleo/Telas.h"
#include "core/nucleo/uMensagem.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Campo.h"
#include "platform/ui/Campos.h"
#include "platform/ui/EnterAsTab.h"
#include "ui_ItemPedidoTela.h"

#include <QApplication>
#include <QFocusEvent>
#include <QShowEvent>

TelaItemPedido::TelaItemPedido(compras::PedidosCompra &pedidos, std::optional<int> idItem, QWidget *parent)
    : QDialog(parent), ui(new Ui::TelaItemPedido), m_pedidos(pedidos), m_idItem(idItem)
{
    ui->setupUi(this);
    MolduraTela(this, ui->Moldura, ui->Panel1, ui->Label1);
    ui::Maiusculas(ui->Edit1);
    ui::Campo::de(ui->Edit3).valor(quantia::Tipo::Quantidade, compras::kRotuloQuantidade);
    // A unit cost keeps its column's third place.
    ui::Campo::de(ui->Edit2).valor(quantia::Tipo::Dinheiro, compras::kRotuloCusto).casas(3);
    ui::Campo::de(ui->Edit4).valor(quantia::Tipo::Percentual, compras::kRotuloIcms);
    ui::Campo::de(ui->Edit5).valor(quantia::Tipo::Percentual, compras::kRotuloIpi);
    ui::Campo::de(ui->Edit1).aoSair([this] {
        // "Confirmar" checks everything itself; a number field keeps what
        // was typed, "Confirmar" checks it.
        if (m_confirmando || QApplication::focusWidget() == ui->BitBtn1)
            return;
        // A code is looked up again only if the text differs from the last one looked up, or if no
        // name is showing because that lookup found nothing.
        if (ui->Edit1->text() != m_codigoLido || ui->Label4->text().isEmpty())
            Edit1Exit();
    });
    connect(ui->SpeedButton1, &QToolButton::clicked, this, &TelaItemPedido::SpeedButton1Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TelaItemPedido::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TelaItemPedido::BitBtn2Click);
    ui::EnterAsTab::install(this);
}

TelaItemPedido::~TelaItemPedido()
{
    delete ui;
}

void TelaItemPedido::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Focus is set on program shows only, so restoring the window leaves the cursor where the user
    // had it.
    if (!event->spontaneous())
        FormShow();
}

void TelaItemPedido::FormShow()
{
    ui->Edit1->setFocus();
}

void TelaItemPedido::avisa(const QString &texto)
{
    MostraMensagem(QStringLiteral("ATENÇÃO"), texto, QStringLiteral("1"), QString());
}

// Returns false both for a failed read and for an unknown code. A failed read leaves the boxes and
// m_codigoLido as they were; an unknown code still puts its normalised form in the box and clears
// the name and cost.
bool TelaItemPedido::mostraProduto(const QString &codigo)
{
    compras::ProdutoPedido p;
    QString erro;
    if (!compras::LeProduto(m_pedidos.Conexao(), codigo, &p, &erro)) {
        avisa(erro);
        return false;
    }
    ui->Edit1->setText(p.codigo);
    // Must hold the same normalised text as the box, or the leave handler would see a difference
    // and repeat the lookup.
    m_codigoLido = p.codigo;
    if (!p.achado) {
        ui->Label4->clear();
        ui->Label12->clear();
        avisa(compras::kMsgProdutoNaoLocalizado);
        return false;
    }
    const QString custo = regional::formatFloat(u"0.00", p.custo);
    ui->Label4->setText(p.nome);
    ui->Label12->setText(custo);
    // A new item starts at the product's current cost.
    if (!m_idItem)
        ui->Edit2->setText(custo);
    return true;
}

void TelaItemPedido::Edit1Exit()
{
    // An empty code counts as not found too, so the cursor returns to the box with its text
    // selected, ready to be typed over.
    if (!mostraProduto(ui->Edit1->text())) {
        activateWindow();
        ui->Edit1->setFocus();
        ui->Edit1->selectAll();
    }
}

void TelaItemPedido::SpeedButton1Click()
{
    const QString escolhido = EscolheCodigo(QStringLiteral("TFormLcPro"));
    activateWindow();
    // Nothing picked leaves the product on screen as it was.
    if (escolhido.isEmpty()) {
        ui->Edit1->setFocus();
        return;
    }
    if (mostraProduto(escolhido))
        ui->Edit3->setFocus();
    else
        ui->Edit1->setFocus();
}

void TelaItemPedido::BitBtn1Click()
{
    QString erro;
    // A figure its field refuses is said by its name; every field keeps
    // what was typed.
    if (QLineEdit *recusado = ui::Campo::recusado({ui->Edit3, ui->Edit2, ui->Edit4, ui->Edit5}, &erro)) {
        avisa(erro);
        activateWindow();
        recusado->setFocus();
        return;
    }
    // Stays set through the message and the focus changes of a refusal. Without it, Edit1's leave
    // handler could start a lookup of its own and show a second message.
    m_confirmando = true;
    ui->Edit1->setText(NormalizaCodigo(ui->Edit1->text()));
    compras::ItemDigitado d;
    d.codigo = ui->Edit1->text();
    d.quant = ui->Edit3->text();
    d.custo = ui->Edit2->text();
    d.icms = ui->Edit4->text();
    d.ipi = ui->Edit5->text();
    compras::FalhaItem falha = compras::FalhaItem::Nenhuma;
    if (m_pedidos.GravaItem(m_idItem, d, &falha, &erro)) {
        m_confirmando = false;
        accept();
        return;
    }
    // Only an unknown product clears the name and cost. For a refused number or a database failure
    // they remain.
    if (falha == compras::FalhaItem::Produto) {
        ui->Label4->clear();
        ui->Label12->clear();
    }
    avisa(erro);
    activateWindow();
    // Every field keeps what was typed; the message names a cost or rate
    // that is no number.
    ui->Edit1->setFocus();
    ui->Edit1->selectAll();
    m_confirmando = false;
}

void TelaItemPedido::BitBtn2Click()
{
    reject();
}
