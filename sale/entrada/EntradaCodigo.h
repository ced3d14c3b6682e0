#pragma once
#include "core/nucleo/Entidades.h"
#include "core/nucleo/Interacao.h"
#include "core/nucleo/Produto.h"
#include "platform/db/Comando.h"
#include "sale/modelo/Venda.h"
#include "sale/modelo/VendaGravada.h" // VendaDaOrdem

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace db {
class Connection;
class Query;
} // namespace db

// Item entry of the sale screen: what the code field accepts and what each
// entry fills in. The screen hands its four texts to EntradaCodigo when the
// cursor leaves the code field and applies what comes back.

// --- Texts shown while entering items (all under the title "ATENÇÃO") ---------------

inline const QString kMsgCaixaFechado =
    QStringLiteral("|       Caixa Fechado...  Favor Abrir primeiro o Caixa.       |");
inline const QString kMsgNaoAutorizadoDevolucao = QStringLiteral("     Usuario não autorizado      ");
inline const QString kMsgFaltaValor = QStringLiteral(" Cadastro de produto faltando informar o valor   ");
inline const QString kMsgOrdemNaoLocalizada = QStringLiteral("Ordem de Servico nao localizado");
// Asked before billing a service order that a sale already holds:
// MensagemOrdemJaFaturada and "Faturar novamente?".
QString MensagemOrdemFaturada(qint64 venda);
// A code longer than the code column: the message names the entry, its
// first 30 characters and "..." when it is longer (a paste stays one line).
inline const QString kMsgCodigoLongo = QStringLiteral("   Codigo com mais de 14 caracteres    -->");
QString MensagemCodigoLongo(const QString &codigo);
inline const QString kMsgProdutoNaoLocalizado =
    QStringLiteral("      Produto não Localizado, Deseja vender assim mesmo?");

// --- Pieces of an entry -------------------------------------------------------------

// "q*code": the quantity before the first "*" and at most maxCodigo
// characters after it. No "*": tem is false and codigo is the text.
struct PrefixoQuantidade {
    bool tem = false;
    QString quantidade;
    QString codigo;
};
PrefixoQuantidade SeparaQuantidade(const QString &texto, int maxCodigo);

// A label printed by a shop scale: 13 characters beginning with "2".
bool PareceEtiquetaBalanca(const QString &texto);

// The label layout of EMPRESA.CONFIGBALANCA written with the mask "0";
// "0" when the column cannot be read.
QString LayoutBalanca(const QVariant &configBalanca);
// Length of the product code after the leading "2": 4 for layouts "0" and
// "3", 5 for "1" and "4", 6 for "2", "5" and any other.
int TamanhoCodigoEtiqueta(const QString &layout);
// Layouts above "2" (compared as texts) carry a weight in grams, the others
// a price in cents.
bool EtiquetaDePeso(const QString &layout);
struct EtiquetaBalanca {
    QString codigo; // as cut from the label
    int valor = 0;  // the five characters at positions 8 to 12
    bool valorLido = false;
};
// The check digit (position 13) is not read.
EtiquetaBalanca CortaEtiqueta(const QString &texto, const QString &layout);
// The quantity a label stands for, "#0.000" right-aligned in 8: the weight
// in kilograms, or the price over the unit price. False (and no text) when a
// price label meets a unit price of 0.
bool QuantidadeEtiqueta(const QString &layout, int valor, double precoUnitario, QString *quantidade);

// The item description: the first 30 characters of the name, a blank, then
// the grid cell's column and row titles (trimmed; empty without a cell or
// when the lists cannot be read).
QString DescricaoItem(const QString &nome, const QString &gradeCol, const QString &gradeRow, bool temCelula,
                      int gcol, int grow);

// --- The code field -----------------------------------------------------------------

// The texts of the line being entered, as the sale screen shows them.
struct CamposItem {
    QString codigo;     // Edit1
    QString quantidade; // Edit2
    QString preco;      // Edit3
    QString descricao;  // Label18
};

struct OpcoesEntrada {
    int caixa = 0;                // cash session open on this terminal; 0 = none
    int tabela = 0;               // price table 0, 1, 2 = VALOR, VALOR1, VALOR2
    bool vendaAutomatica = false; // a product found is sold at once
    // The lines of the sale in progress: a service order already among
    // them is refused (MensagemOrdemRepetida).
    const QList<ItemVenda> *itens = nullptr;
};

// Where the cursor goes after an entry.
enum class DestinoEntrada {
    Fica,          // where the cashier put it
    Codigo,        // back to the code field
    Quantidade,    // quantity field
    Preco,         // unit-price field
    ListaNomes,    // the name-search list
    NaoCadastrado, // the panel of a product that is not registered
};

struct ResultadoEntrada {
    DestinoEntrada destino = DestinoEntrada::Fica;
    bool adiciona = false; // add the line now (after moving the cursor)
};

// Bills a quote or pre-sale typed as "*" and its number. Gets the line's
// fields with the entry as typed, leaves in them what the screen shows
// afterwards and answers where the cursor goes. The sale screen registers
// it; without one such an entry does nothing.
using FaturaPedidoFn = std::function<DestinoEntrada(CamposItem &campos)>;
void RegistraFaturaPedido(FaturaPedidoFn fn);
bool FaturaPedidoRegistrado();

// A grid product as its cell picker shows it: the code whose ledger gives
// each cell's stock, the name, and the column and row titles.
struct ProdutoComGrade {
    QString codigo;
    QString nome;
    QString gradeCol; // PRODUTOS.GRADECOL
    QString gradeRow; // PRODUTOS.GRADEROW
};
// The size/colour cell chosen for a line, with its stock as the picker showed it.
struct CelulaGrade {
    int gcol = 0;
    int grow = 0;
    double estoque = 0;
    bool operator==(const CelulaGrade &) const = default;
};

// What the code field asks on the way, besides its messages and the
// supervisor's signature for a return: the sale screen answers with its
// pickers (PerguntasEntradaTela), a test with a script.
class PerguntasEntrada : public Interacao {
public:
    // The cell of a grid product; none when the picker closed without one.
    virtual std::optional<CelulaGrade> EscolheCelula(const ProdutoComGrade &produto) = 0;
    // The product picker: the code chosen (empty: none).
    virtual QString BuscaProduto() = 0;
};

// The product the last entry of the code field named, as read
// (core/nucleo/Entidades): the entry, the add step and the sale screen read
// its price, unit, scale and box from here, and a code read once is not read
// again for its line.
class ProdutoEntrada {
public:
    explicit ProdutoEntrada(db::Connection &c) : m_c(&c) {}

    db::Connection &Conexao() const { return *m_c; }
    // The product of that code (ProdutoPorCodigo), read unless it is the one
    // held; false when there is none or the read failed (Erro()).
    bool Le(const QString &codigo);
    // What a scan or a typed code names (ProdutoPorBarraOuCodigo).
    bool LeBarraOuCodigo(const QString &barras, const QString &codigo);
    // The product held; null when none is.
    const ProdutoLido *Lido() const { return m_lido ? &*m_lido : nullptr; }
    // The database's words when the last read failed; empty otherwise.
    const QString &Erro() const { return m_erro; }
    void Limpa() { m_lido.reset(); }

private:
    bool guarda(std::optional<ProdutoLido> lido);
    db::Connection *m_c;
    std::optional<ProdutoLido> m_lido;
    QString m_erro;
};

// A product's price in table 0, 1 or 2 (VALOR, VALOR1, VALOR2); none for
// another table or a price the row leaves empty.
std::optional<double> PrecoDaTabela(const ProdutoLido &produto, int tabela);

// Reads one entry of the code field. Reads the product named into the
// product of the entry (the sale screen's), keeps the chosen grid cell
// (Celula()), and asks what it must ask on the way (the supervisor for a
// return, the grid cell, the product picker, the not-found question).
class EntradaCodigo {
public:
    // `nomes` is the name search's list (PesquisaNome): while it offers
    // names, an entry is a choice from it, not a code.
    EntradaCodigo(ProdutoEntrada &produto, db::Query &nomes, PerguntasEntrada &perguntas);

    ResultadoEntrada Interpreta(CamposItem &campos, const OpcoesEntrada &opcoes);

    // Looks a product up by code into the product of the entry; false when
    // there is none (or the code is empty).
    bool ConsultaCodigo(const QString &codigo);
    // The product's price in the given table, "0.00"; false when the column
    // cannot be read (no such table, or no price registered).
    bool PrecoTabela(int tabela, QString *preco) const;
    // The description of the product held with the cell chosen.
    QString DescricaoProduto() const;
    // The grid cell chosen for the product of the last entry; none for a
    // product without a grid, or when none was chosen.
    const std::optional<CelulaGrade> &Celula() const { return m_celula; }
    void LimpaCelula() { m_celula.reset(); }
    // The sale that held the service order of the last entry when the
    // cashier said to bill it again, for the line of that code; 0 for any
    // other code, or when no sale held it.
    qint64 OrdemFaturadaEm(const QString &codigo) const
    {
        return codigo.trimmed() == m_ordem.trimmed() ? m_ordemFaturadaEm : 0;
    }
    // Whether the last entry brought its quantity ("2,5*17"): a weighed
    // product keeps it instead of starting at 0 for the scale.
    bool QuantidadeDigitada() const { return m_quantidadeDigitada; }

private:
    QString m_erroConsulta; // the database's words when a look-up failed
    void fechaProdutos();
    void escolheCelula(const QString &codigo);
    bool ordemExiste(const QString &numero);
    // The price into the field: "0" and the message when it cannot be read.
    void precoNoCampo(CamposItem &campos, int tabela);
    ResultadoEntrada naoLocalizado(const CamposItem &campos);

    ProdutoEntrada &m_produto;
    db::Query &m_nomes;
    PerguntasEntrada &m_perguntas;
    bool m_quantidadeDigitada = false;
    std::optional<CelulaGrade> m_celula;
    QString m_ordem;               // the "\" code of the last entry
    qint64 m_ordemFaturadaEm = 0;  // the sale the cashier agreed to bill it over
};

// --- Name search while typing --------------------------------------------------------

enum class BuscaNome {
    Nenhuma,         // too short, or the search failed: nothing to show
    CodigoConhecido, // the text is a registered code or barcode: no list
    Lista,           // the list holds the products whose name contains it
    SemResultado,    // the list is open and empty
};
// The search of the code field as the cashier types: more than 2 characters;
// a text with a "*" (a quantity before a code, a quote's number) looks for
// nothing; a text that reads as a number is first tried as a code (six
// digits) and barcode; otherwise the first 14 products found by
// SqlBuscaNomeVenda are opened on `lista` (its connection is the one read).
BuscaNome PesquisaNome(db::Query &lista, const QString &texto);
// The name search's statement: in Portuguese order, the first 14 products
// whose name starts with the text or, among the first kJanelaNomesVenda
// names, holds it anywhere, its letters with or without accents and in any
// case, every character as typed, bound to the statement. It reads no more
// of the table than that, however large it is or however many old row
// versions it holds. No statement (an empty one) when no name can hold the
// text: longer than the column, or a character the database cannot keep.
db::Comando SqlBuscaNomeVenda(const QString &texto);
inline constexpr int kJanelaNomesVenda = 5000;

// A whole product code or barcode (six digits or more, nothing else): the
// entry reads its product at once, and no list of names is looked for.
bool CodigoCompleto(const QString &texto);
