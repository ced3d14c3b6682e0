#pragma once
#include "platform/db/Query.h"

#include <QString>

#include <optional>

struct ConfigCupom;
class ProdutoEntrada;
struct ProdutoLido;
class Interacao;
struct Venda;

inline const QString kMsgErroQuantidade = QStringLiteral("   erro na quantiidade    -->");
inline const QString kMsgInformeQuantidade =
    QStringLiteral("              Obrigatorio \r    informar a quantidade      ");
inline const QString kMsgSemEstoque = QStringLiteral("| .....      Estoque insuficiente     ...... |");
inline const QString kMsgErroPreenchimento = QStringLiteral("  Erro no Preenchimento  ");
// The unit-price field as its label names it in the refusals.
inline const QString kCampoPreco = QStringLiteral("Valor Unitário");

// The line being entered, as the sale screen's fields hold it.
struct ItemDigitado {
    QString codigo;     // Edit1: a product code, or "DEV#...", "\..." or "/..." as typed
    QString quantidade; // Edit2
    QString preco;      // Edit3
    QString vendedor;   // Edit4: seller code written into the line
    QString descricao;  // Label18
    int tabela = 0;     // price table 0, 1, 2
    bool temCelula = false; // a grid cell was chosen
    int gcol = 0;
    int grow = 0;
    qint64 ordemFaturadaEm = 0; // a service order: the sale the cashier agreed to bill it over
};

enum class ResultadoAdicao {
    PedePreco,       // no price: the price prompt asks for one
    VoltaCodigo,     // nothing to add (no code, no quantity): back to the code field
    VoltaQuantidade, // the quantity was refused (message shown): back to the quantity field
    VoltaPreco,      // the price was refused (message shown): back to the price field
    SemEstoque,      // not enough stock (message shown); fields kept
    Adicionada,      // the line is in the sale
};


// Turns the fields into a new line of the sale. Looks the product up into
// the product of the entry (the screen's, read once per code), checks the stock when the receipt
// settings ask for it, adds the line to the sale (Venda::AdicionaLinha
// numbers it) and re-reads the receipt settings into `cupom`. Tells the refusals through `interacao`. The caller then
// shows the totals (AtualizaTotais) and empties the fields.
class AdicionaItem {
public:
    AdicionaItem(ProdutoEntrada &produto, Venda &venda, Interacao &interacao);

    ResultadoAdicao Executa(ItemDigitado &item, ConfigCupom &cupom);

private:
    ProdutoEntrada &m_produto;
    Venda &m_venda;
    Interacao &m_interacao;
    db::Query m_estoque;
};

// A product sold by the box (UNIDADE "CX", CAIXA the content of one box):
// the quantity typed is rounded up to whole boxes, and the cashier is told.
// The one rule of every way a quantity reaches a line: leaving the quantity
// field shows the boxes, and the line is added with them whether the
// quantity came with the code ("5*8"), by Enter or by Tab.
inline const QString kMsgSaidaIncorreta = QStringLiteral(" saida informada incorreta -> ");
struct VendaPorCaixa {
    int caixas = 0;
    QString mensagem;   // "Caixa contendo ...", "Quant Solicitada ...", "Arredondado para ..."
    QString quantidade; // caixas x conteudo, "0.##"
    bool arredondada = false; // the quantity asked was not whole boxes
};
// A quantity within what the "0.##" of a rounded quantity may have taken
// off a whole number of boxes counts as those boxes, so a quantity rounded
// once is never rounded again.
VendaPorCaixa ArredondaCaixas(double quantidade, double conteudo);
// The rule for the product read (none: no product): nothing for a product
// not sold by the box, or one whose box holds nothing.
std::optional<VendaPorCaixa> VendaPorCaixaDoProduto(const ProdutoLido *produto, double quantidade);

// True for a service-order line ("\" and the order's number).
bool LinhaOrdemServico(const QString &codigo);
// True for a return line ("DEV#" and the product's code).
bool LinhaDevolucao(const QString &codigo);
