#pragma once
#include "core/nucleo/Interacao.h"
#include "platform/db/Comando.h"
#include "customers/orcamento/Orcamentos.h"
#include "products/grade/GradeProduto.h"

#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>

namespace db {
class Connection;
}

// Item entry of a quote: what the product code field accepts (codes, "0"
// and the product picker, shop-scale labels, grid products), the quantity
// rule, and the confirmation that writes the line with the header. The
// entry screen and the editing screen hand it their four texts and apply
// what comes back; what differs between them is in OpcoesItemOrcamento.

inline const QString kMsgFaltaValorOrcamento = QStringLiteral(" Cadastro de produto faltando informar o valor   ");
inline const QString kMsgErroPreenchimento = QStringLiteral("|       Erro no Preenchimento       |");
// A line's price that is no number: the box's text, then the field named
// with what it holds ("Valor: 'abc' não é um valor de ponto flutuante
// válido").
QString MsgPrecoNaoNumero(const QString &preco);
inline const QString kMsgProdutoNaoLocalizadoOrcamento = QStringLiteral("       Produto não Localizado        ");
inline const QString kDicaCodigo = QStringLiteral("Digite 0 (zero) para pesquisar");
inline const QString kMsgQuantidadeInvalida =
    QStringLiteral("|   Quantidade deve ser um número maior que zero, de até 6 caracteres   |");

// A quantity of this many characters or more (trimmed) is refused.
inline constexpr int kTamanhoQuantidadeRecusada = 7;
// What the quantity fields take as typed: room for a scale label's quantity
// ("#0.000" in 8 columns), never a page of text.
inline constexpr int kTamanhoCampoQuantidade = 12;

// The texts of the line being entered.
struct CamposItemOrcamento {
    QString codigo;     // "Codigo ou nome do produto"
    QString quantidade; // "Quantidade"
    QString preco;      // "Valor"
    QString nome;       // the label under "Produto"
};

// Where the cursor goes after the code field.
enum class DestinoItem {
    Codigo,     // back to the code field
    Quantidade,
    Preco,
    Imprime,    // the print command (an empty code field)
};

struct ResultadoItem {
    DestinoItem destino = DestinoItem::Codigo;
    bool confirma = false; // confirm the line now (a scale label with its price)
};

struct OpcoesItemOrcamento {
    int tabela = 0;                  // price table 0, 1, 2 = VALOR, VALOR1, VALOR2
    bool avisaNaoLocalizado = false; // an unknown code is told; otherwise the picker opens
    bool zeroAbreBusca = false;      // "0" opens the picker without a look-up
};

// What the entry asks on the way: the product picker and the grid entry.
class PerguntasItemOrcamento : public Interacao {
public:
    // The product picker; the chosen code, empty when none.
    virtual QString BuscaProduto() = 0;
    // The size/colour quantities of a grid product, typed into its cells.
    virtual QVector<CelulasGrade::Quantidade> QuantidadesGrade(const QString &codigo) = 0;
};

// The product columns the entry reads.
struct ProdutoOrcamento {
    bool achado = false;
    QString codigo;
    QString nome;
    QVariant precos[3]; // VALOR, VALOR1, VALOR2 (null when not registered)
    bool grade = false; // GRADE = "S"
};
// The product with that code. False with the database's text when the read
// failed; a code no product has reads as not found.
bool LeProdutoOrcamento(db::Connection &c, const QString &codigo, ProdutoOrcamento *p, QString *erro);
// The price of table 0..2 as "0.00"; false when it is not registered.
bool PrecoDaTabela(const ProdutoOrcamento &p, int tabela, QString *preco);

// The grid text of ORCAITEM.GRADE: "col,row,qty:" per cell, qty as "0".
QString TextoGradeItem(const QVector<CelulasGrade::Quantidade> &celulas);
// The INSERT of one line, its values bound.
db::Comando SqlInsereItem(int numero, const QString &codigo, const QString &nome, double quantidade, double preco,
                      const QString &grade);

// False for a quantity the quote refuses for its length.
bool QuantidadeAceita(const QString &texto);
// A quantity a line takes: digits with at most one decimal comma, above 0,
// shorter than kTamanhoQuantidadeRecusada (trimmed). False otherwise.
bool QuantidadeValida(const QString &texto, double *quantidade);

class EntradaItemOrcamento {
public:
    EntradaItemOrcamento(db::Connection &c, PerguntasItemOrcamento &perguntas);

    // Entering the code field: the grid quantities are forgotten and the
    // label asks for a code.
    void EntraCodigo(CamposItemOrcamento &campos);
    // Leaving the code field.
    ResultadoItem SaiCodigo(CamposItemOrcamento &campos, const OpcoesItemOrcamento &opcoes);
    // "Pesq. &Cod Prod": the picker, then the product chosen (its grid too).
    ResultadoItem PesquisaCodigo(CamposItemOrcamento &campos, const OpcoesItemOrcamento &opcoes);
    // Leaving the quantity: blank becomes "1"; anything QuantidadeValida
    // refuses is told (kMsgQuantidadeInvalida) and becomes "1".
    void SaiQuantidade(CamposItemOrcamento &campos);

    // "Confirmar": the line checked, then, in one transaction, the quote
    // taken as still open (TravaOrcamentoAberto: a billed quote takes no
    // line), the header save, the line and the quote's VALOR. A blank
    // discount becomes "0"; a discount, observation or interval that
    // ValidaCabecalho refuses is told and nothing is written, the fields
    // kept; a refused quantity is told and becomes "1". True when the line
    // was written; the fields are then reset (code and price empty, quantity
    // "1"), as they are after a refused price.
    bool Confirma(int numero, CamposItemOrcamento &campos, CabecalhoOrcamento &cabecalho);
    // The same with the header save the caller composes; when `sqlCabecalho`
    // answers false the line is refused with the text it gave.
    using SqlCabecalhoFn = std::function<bool(const CabecalhoOrcamento &, ComandoCabecalho *cmd, QString *erro)>;
    bool Confirma(int numero, CamposItemOrcamento &campos, CabecalhoOrcamento &cabecalho,
                  const SqlCabecalhoFn &sqlCabecalho);

    const QVector<CelulasGrade::Quantidade> &Grade() const { return m_grade; }

private:
    ResultadoItem busca(CamposItemOrcamento &campos, const OpcoesItemOrcamento &opcoes, int tamanhoNome);
    ResultadoItem consultaComum(CamposItemOrcamento &campos, const QString &codigo, const OpcoesItemOrcamento &opcoes);
    // Fills code, price and name (first `tamanhoNome` characters); the grid
    // entry of a grid product.
    void preenche(CamposItemOrcamento &campos, const ProdutoOrcamento &p, const OpcoesItemOrcamento &opcoes,
                  int tamanhoNome);
    bool le(const QString &codigo, ProdutoOrcamento *p);
    static void limpa(CamposItemOrcamento &campos);

    db::Connection &m_c;
    PerguntasItemOrcamento &m_perguntas;
    QVector<CelulasGrade::Quantidade> m_grade;
};
