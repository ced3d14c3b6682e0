#pragma once
#include "sale/modelo/Venda.h"

#include <QString>

#include <functional>

namespace db {
class Connection;
class Query;
} // namespace db

// The one totals routine of a sale, over its lines in line order, with the
// receipt's figures per line:
//  - net: a product line adds what it charges (ItemVenda::Total: its amount
//    less the promotion's "Desconto sobre item"); a service-order line ("\"
//    code) adds Quantidade x Valor plus the order's parts and services, read
//    on `ordens` (TotalDaLinha; without a connection, its own amount only);
//  - discounts: each product line's list price less what it charges
//    (ItemVenda::Desconto: a price typed below the table and the promotion);
//  - gross: net + discounts, the lines at their list price.
// Every path that changes the list (adding, cancelling, quote billing,
// the reset after a closing) shows the totals through this routine, so the
// amount handed to the closing screens never depends on the path taken.
TotaisVenda CalculaTotais(const QList<ItemVenda> &itens, db::Connection *ordens = nullptr);
// Two sets of lines together (each already in cents, so exact).
TotaisVenda SomaTotais(const TotaisVenda &a, const TotaisVenda &b);

// The sale in progress on the sale screen, as the screens that work on it
// while the sale screen stays open underneath see it: the payment screen,
// the term-sale screen, quote billing, the open-quotes and the delivery
// screens. The sale screen passes itself to them; they never touch its
// widgets. Codes, names and lines are the sale object's (Dados()).
class VendaAtual {
public:
    virtual ~VendaAtual() = default;

    // Customer: code field (CLIENTES.CODIGO as text, "01" after a fallback)
    // and name (the label adds "  (L R$ <credit> )" after the credit lookup).
    virtual QString Cliente() const = 0;
    virtual void setCliente(const QString &codigo) = 0;
    virtual QString NomeCliente() const = 0;
    virtual void setNomeCliente(const QString &nome) = 0;
    // Available credit of the customer as last looked up: none when the
    // customer has no limit, else limit minus open debt (0 or below when
    // the limit is used up).
    virtual std::optional<double> CreditoDisponivel() const = 0;
    bool ClienteTemLimite() const { return CreditoDisponivel().has_value(); }

    // Seller of the sale: code field and name label.
    virtual QString Vendedor() const = 0;
    virtual void setVendedor(const QString &codigo) = 0;
    virtual QString NomeVendedor() const = 0;
    virtual void setNomeVendedor(const QString &nome) = 0;
    // Seller code written into each new item line ("1" at start).
    virtual QString VendedorItens() const = 0;
    virtual void setVendedorItens(const QString &codigo) = 0;

    // Payment type: code field (FORMAPAGA.CD as text) and name label.
    virtual QString fpagto() const = 0;
    virtual void setFpagto(const QString &codigo) = 0;
    virtual QString Nomefpagto() const = 0;
    virtual void setNomefpagto(const QString &nome) = 0;

    // Price table of the sale: 0, 1, 2 = PRODUTOS.VALOR, VALOR1, VALOR2.
    virtual int TabelaPreco() const = 0;
    virtual void setTabelaPreco(int indice) = 0;

    // The totals as last worked out (numbers; the labels only show them).
    virtual TotaisVenda Totais() const = 0;
    // The same as the screen shows them, "0,00".
    QString TotalBruto() const;
    QString Descontos() const;
    QString TotalLiquido() const;
    // Recomputes the totals from the item list with CalculaTotais, shows
    // them with the line count and rebuilds the on-screen receipt. Call it
    // after changing the item list.
    virtual TotaisVenda AtualizaTotais() = 0;
    // The delivery screen's figures: the gross total (the fee added) and the
    // small amount label under the totals (shown as given).
    virtual void setTotalBruto(double valor) = 0;
    virtual void setValorDelivery(const QString &texto) = 0;

    // The whole sale as a value: codes, names, price table, quote, lines and
    // totals (what the closing screens and the receipts read).
    Venda Modelo();

    // Number of the quote or pre-sale being billed; 0 = none.
    virtual double prevenda() const = 0;
    virtual void setPrevenda(double numero) = 0;

    // The sale screen's queries over a service order's parts (ORDARQPROD,
    // with Nome looked up in PRODUTOS through CODPROD) and services
    // (ORDARQSERV), on the main connection. Callers point them at an order
    // with their own SQL text.
    virtual db::Query &OrdProd() = 0;
    virtual db::Query &OrdServ() = 0;

    // Whether items may be typed into the code field (a billed quote
    // switches it off; a finished sale on again).
    virtual bool EntradaItens() const = 0;
    virtual void setEntradaItens(bool habilitada) = 0;
    // The sale screen's function keys; a closing screen switches them off
    // while it is shown and on again when it closes.
    virtual void setTeclasAtivas(bool ativas) = 0;

    // The sale object: its lines and their numbering. Whoever changes the
    // lines then shows them with AtualizaTotais.
    virtual Venda &Dados() = 0;
    const QList<ItemVenda> &Itens() { return Dados().itens; }

    // Sale finished (committed by a closing screen): no lines, numbering
    // back to 0, code field enabled, no quote being billed.
    // The sale screen then resets itself for the next sale when the closing
    // screen returns.
    virtual void VendaConcluida() = 0;

    // --- What the closing launchers (F3, F11) ask of the sale screen ---
    // The customer look-up with the available credit (leaving the field).
    virtual void VerificaCliente() = 0;
    // The code field: an item typed and not yet added; the cursor back there.
    virtual QString CodigoDigitado() const = 0;
    virtual void setCodigoDigitado(const QString &texto) = 0;
    virtual void FocaCodigo() = 0;
    // Clears the line of a billed quote's payment terms.
    virtual void LimpaFormaPagamentoOrcamento() = 0;
    // The screen's copy of the printer type (Cupom.INI line 2).
    virtual QString TipoImpressora() const = 0;
    virtual void setTipoImpressora(const QString &tipo) = 0;
    // Closes the screen's product query.
    virtual void FechaProduto() = 0;
    // Ready for the next item: code and price fields emptied, quantity "1",
    // code, quantity, price and seller fields enabled, cursor in the code.
    virtual void ProntoParaItem() = 0;
    virtual void setQuantidade(const QString &texto) = 0;
    // The reset between sales, and a repaint.
    virtual void Zerar() = 0;
    virtual void Redesenha() = 0;
};

// Screens of other folders that work on the sale in progress from over the
// sale screen (the open quotes, the phone orders, the orders hub): each is
// registered with how it opens on a sale. The sale screen opens them on
// itself, and a screen so opened hands the sale on to the one it opens.
using AbreNaVendaFn = std::function<void(VendaAtual &venda)>;
void RegistraTelaNaVenda(const QString &classe, AbreNaVendaFn abre);
// Opens the screen on `venda`; false when none is registered under that name.
bool AbreTelaNaVenda(const QString &classe, VendaAtual &venda);
