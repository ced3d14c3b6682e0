#pragma once
// Purchase orders: numbering, header, items, totals and the printed order.
#include "platform/db/Query.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVector>

#include <optional>

namespace db {
class Connection;
}

namespace compras {

// One item line of a purchase order, as COMPPED holds it.
struct ItemPedido {
    QString codigo;     // product code
    double quant = 0;
    double custo = 0;   // unit cost
    int ipi = 0;        // whole percent
    int icm = 0;        // whole percent
};

// The items of order `numero` in the order the order screen lists them;
// empty when the order has none or does not exist. The goods receipt imports
// them through this.
QVector<ItemPedido> LeItensPedido(db::Connection &db, int numero);

// --- Messages (under "ATENÇÃO") ----------------------------------------------

inline const QString kMsgNovoPedido = QStringLiteral("Cadastrar um novo pedido de Compras ?");
inline const QString kMsgExcluiPedido = QStringLiteral("Deseja excluir este pedido?");
inline const QString kMsgExcluiItem = QStringLiteral("Deseja Excluir Este Registro ?");
inline const QString kMsgFornecedorNaoLocalizado = QStringLiteral("        Fornecedor não Localizado          ");
inline const QString kMsgProdutoNaoLocalizado = QStringLiteral("        Produto Nao Localizado          ");
// The order was deleted (or received) on another terminal meanwhile.
inline const QString kMsgPedidoExcluido = QStringLiteral("Este pedido foi excluído em outro terminal.");

// --- Totals ------------------------------------------------------------------

// An order's figures, each line rounded to cents when it is made and the
// lines added exactly:
// pedido = sum of QUANT x CUSTO; ipi = sum, over the lines whose IPI is not
// 0, of IPI / 100 x the line; total = pedido + ipi; icms = sum of ICM / 100 x
// the line (printed apart, never added to the total).
struct TotaisPedido {
    double pedido = 0;
    double ipi = 0;
    double total = 0;
    double icms = 0;
};
// A line's amount: QUANT x CUSTO in cents.
double TotalItem(const ItemPedido &item);
TotaisPedido CalculaTotais(const QVector<ItemPedido> &itens);
// A total as the screen writes it: mask "#0.00" in a width of 12.
QString TextoTotal(double valor);

// --- The order header ----------------------------------------------------------

// A COMPRAS row as stored.
struct CabecalhoPedido {
    int id = 0;
    int numero = 0;         // CODIGO
    QVariant fornecedor;    // FORNE: an int, or null
    QDate data;             // null when empty
    QDate entrega;
    QString prazo;
    QString obs;
};

// The header as typed on the order screen: dates "dd/mm/yy" (the mask's
// blanks for none), the supplier code in digits.
struct CabecalhoDigitado {
    QString data;
    QString entrega;
    QString prazo;
    QString fornecedor;
    QString obs;
};
enum class CampoCabecalho { Nenhum, Data, Entrega, Fornecedor, Prazo, Obs };
// The header's captions, as the messages name them.
inline const QString kRotuloData = QStringLiteral("Data pedido");
inline const QString kRotuloEntrega = QStringLiteral("Data para entrega");
inline const QString kRotuloPrazo = QStringLiteral("Prazo");
inline const QString kRotuloObs = QStringLiteral("Observação");

// A date field's text: true with a null date for an empty field (blanks and
// separators only); false with "'31/02/25' não é uma data válida" in *erro
// for a date that does not exist.
bool DataDigitada(const QString &texto, QDate *data, QString *erro);

// A supplier code as typed: empty gives nothing (no supplier); digits in the
// 32-bit range give the number; anything else is not a code (*valido false).
std::optional<int> CodigoFornecedorDigitado(const QString &texto, bool *valido);

// The supplier's name as the order screen shows it beside the code (30
// characters); *achou false when no supplier has the code. False with the
// database's text on failure.
bool NomeFornecedorPedido(db::Connection &c, int codigo, bool *achou, QString *nome, QString *erro);

// --- Products --------------------------------------------------------------------

// What the item screens show of a product, read by its code.
struct ProdutoPedido {
    bool achado = false;
    QString codigo; // as stored
    QString nome;
    double custo = 0; // the product's current cost ("Custo Anterior")
};
// The product with that code, normalised first (42 -> 000042); *p.achado
// false when there is none. False with the database's text on failure.
bool LeProduto(db::Connection &c, const QString &codigoDigitado, ProdutoPedido *p, QString *erro = nullptr);

// --- Items ------------------------------------------------------------------------

// An item as typed on "Inserir Itens" / "Alterar Itens".
struct ItemDigitado {
    QString codigo;
    QString quant;
    QString custo;
    QString icms;
    QString ipi;
};
// The captions of the item screen's cost and rate fields, as the messages
// name them.
inline const QString kRotuloQuantidade = QStringLiteral("Quantidade");
inline const QString kRotuloCusto = QStringLiteral("Custo");
inline const QString kRotuloIcms = QStringLiteral("Aliq ICMS");
inline const QString kRotuloIpi = QStringLiteral("Aliq IPI");

// Checks a typed item and gives the line to store. The code is normalised
// and must name a product (kMsgProdutoNaoLocalizado); each figure is refused
// naming its field (Numero): a quantity that is not a number above 0 or is
// above 999.999, a cost that is no number, below 0 or above 9.999.999,99
// (blank is 0), a rate that is not a whole percentage from 0 to 100 (blank
// is 0). False with the message in *erro.
enum class FalhaItem { Nenhuma, Produto, Banco, Numero };
bool ValidaItem(db::Connection &c, const ItemDigitado &d, ItemPedido *item, FalhaItem *falha, QString *erro);

// The whole printed order: the shop's and the supplier's blocks, the
// header's texts, the lines and the summary's four amounts.
struct LinhaImpressa {
    QString codigo; // 14
    QString nome;   // 35
    double quant = 0;
    double custo = 0;
    int icm = 0;
    int ipi = 0;
};
struct PedidoImpresso {
    int numero = 0;
    QString empresa, enderecoEmpresa, cidadeEmpresa, estadoEmpresa, cnpjEmpresa, inscricaoEmpresa;
    QString fornecedor, enderecoFornecedor, cidadeFornecedor, estadoFornecedor, cnpjFornecedor,
        inscricaoFornecedor;
    QString data, entrega, prazo, obs; // the header's dates as "dd/mm/yy"
    QVector<LinhaImpressa> linhas;
    QString subtotal, ipi, icms, total; // "0.00"
};

// --- The order screen's data -----------------------------------------------------

// The orders the screen walks (every order stored is pending) with one of
// them current, and the items of the current one, read by its number in the
// order the grid shows them (product code, then ID). Orders are ordered by
// number (equal numbers by ID).
class PedidosCompra {
public:
    explicit PedidosCompra(db::Connection &c);
    // The connection the orders are read and written on.
    db::Connection &Conexao() const { return m_c; }

    // The list of items: ID, CODIGO, NOME (the product's, 30 characters),
    // QUANT, CUSTO, IPI, ICM and the calculated TOTAL (QUANT x CUSTO).
    db::Query &Itens() { return m_itens; }
    bool TemAtual() const { return m_atual.id != 0; }
    const CabecalhoPedido &Atual() const { return m_atual; }
    // The items listed, as lines.
    QVector<ItemPedido> ItensAtuais() const;
    TotaisPedido Totais() const { return CalculaTotais(ItensAtuais()); }
    // The grid's current item's ID (0 when the list is empty).
    int IdItemAtual() const;

    // The first order by number is current (none on an empty table).
    bool Abre(QString *erro);
    // Makes the order with that ID current; one gone meanwhile leaves the
    // first order current.
    bool VaiPara(int id, QString *erro);
    // Reads the current order and its items again.
    bool Recarrega(QString *erro);

    // "Novo Pedido": in one transaction the shop's counter (EMPRESA.SCL5,
    // empty counting as 0) is raised by one and read back, and the COMPRAS
    // row with that number and nothing else is stored. A terminal doing the
    // same meanwhile holds the EMPRESA row, so the second waits, meets the
    // first's commit and runs again with the next number. The new order is
    // current.
    bool Novo(QString *erro);

    // "&D-Confirme": the typed header against the stored one; only the
    // columns that changed are written. A date that does not exist, a
    // supplier nobody has, a term or observation its column cannot hold whole
    // (in capitals, the shop's set) is refused (*campo names the field, *erro
    // the message naming it) and nothing is written; a database refusal
    // comes back with its text.
    bool SalvaCabecalho(const CabecalhoDigitado &d, CampoCabecalho *campo, QString *erro);
    // Whether the typed header differs from the one stored (unparsable
    // texts count as changes).
    bool CabecalhoMudou(const CabecalhoDigitado &d) const;

    // "Excluir Pedido": the current order's items, then its header, in one
    // transaction. The next order by number becomes current (the last when
    // it was the last).
    bool ExcluiPedido(QString *erro);

    // Stores a typed item on the current order: a new one (idItem empty) or
    // a change of the item with that ID. Checked as ValidaItem checks it;
    // nothing is written on a refusal.
    bool GravaItem(std::optional<int> idItem, const ItemDigitado &d, FalhaItem *falha, QString *erro);
    // "&G-Excluir": the item with that ID.
    bool ExcluiItem(int idItem, QString *erro);

    // The printed order of the current order, read now (shop, supplier by
    // FORNE, lines as listed).
    bool Impressao(PedidoImpresso *p, QString *erro) const;

private:
    bool leAtual(const QString &select, const QVariantList &valores, QString *erro);
    bool leItens(QString *erro);

    db::Connection &m_c;
    CabecalhoPedido m_atual;
    db::Query m_itens;
};

// The pending orders list: ID, CODIGO, DATA, NOMEFORNE (the supplier's
// name, 30 characters) and OBS of every order, by number (equal numbers by
// ID).
bool AbreListaPedidos(db::Query &q, QString *erro);

} // namespace compras
