#pragma once
#include "core/nucleo/Dinheiro.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

#include <optional>

namespace db {
class Connection;
class MemTable;
} // namespace db

// The sales analyses: what the ledger's sale rows (ESTFIC rows with a sale
// number in NFISCAL and a quantity in SAIDA) add up to over a period or a
// range of cash sessions. Each routine reads with bound values and hands
// back its lines already in the order the report prints them; nothing here
// writes to the database.

// --- Products and kits read by code --------------------------------------------------

struct ProdutoAnalise {
    QString nome;
    QString unidade;
    int classe = 0;
    double custo = 0;
};
// The products of these codes, read in batches (the first row of a code, by
// ID, when a code repeats); keys with trailing blanks dropped, as the
// database compares codes.
bool LeProdutosAnalise(db::Connection &c, const QStringList &codigos, QHash<QString, ProdutoAnalise> *produtos,
                       QString *erro);
// KITMASTER.NOME of these kit codes (the text after "/", trimmed).
bool LeNomesKits(db::Connection &c, const QStringList &kits, QHash<QString, QString> *nomes, QString *erro);
// A kit's code in the ledger ("/" + KITMASTER.CODIGO): the kit's own code,
// or nothing when the ledger code is not a kit's.
std::optional<QString> CodigoDoKit(const QString &codigoRazao);
QString ChaveCodigo(const QString &codigo);

// --- Best sellers ------------------------------------------------------------------------

struct MaisVendido {
    QString codigo; // as stored
    QString nome;   // the product's, a kit's KITMASTER.NOME; blank when neither has the code
    QDate data;     // the earliest counted date in the period
    double quan = 0;
    double total = 0; // the rows' amounts, each rounded to the cent: what the receipts charged
    double Media() const { return quan == 0 ? 0 : total / quan; }
};
// Per product, the sale rows dated in the period (both days included), in
// descending order of quantity, equal quantities in code order. The printed
// report (`impresso`) leaves out rows whose SAIDA or NFISCAL is 0; the text
// listing counts them, so a product with only such rows is listed with 0.
// A row's VALOR is the unit price its line charged (the sale's commit
// stores a promotion's price), so the totals are what the receipts charged.
bool MaisVendidos(db::Connection &c, const QDate &de, const QDate &ate, bool impresso, QVector<MaisVendido> *linhas,
                  QString *erro);
// Its statement (the kits' names are read after it), with its values.
QString SqlMaisVendidos(const QDate &de, const QDate &ate, bool impresso, QVariantList *valores);
// A text centred on 40 columns by blanks in front, never cut.
QString CentraNa40(const QString &texto);
// The 40-column listing: the shop's name, address and city + state centred,
// the column heading between "=" lines, a line per product (its quantity
// with the places it was sold with, up to 3: 0,485 kg is "0,485"), the
// closing line.
QStringList ListagemMaisVendidos(const QVector<MaisVendido> &linhas, const QString &empresa, const QString &endereco,
                                 const QString &cidade, const QString &estado);

// --- Products sold per cash session -----------------------------------------------------

// The screen's fields as they are rewritten before the run: the first
// session as a whole number (false when it is none: nothing runs), the last
// as a whole number, "0" when it is none and the first when it is smaller,
// the product filter with six digits when it is a number, else empty.
bool NormalizaCaixas(QString *primeiro, QString *ultimo);
QString NormalizaFiltroProduto(const QString &produto);

// "000000-Todos" and "000123-BEBIDAS" per group in code order.
bool ItensGrupoVendidos(db::Connection &c, QStringList *itens, QString *erro);

struct VendidoCaixa {
    QString codigo;
    int vendedor = 0;
    QString nome;
    double saida = 0;
    double valor = 0;
    QString nfiscal;
    QString classe; // the group's name; empty for a kit
    QString unidade;
    Centavos total; // each row's amount to the cent, as its receipt charged it, added up
    Centavos Total() const { return total; }
};
// The merge key: the code as stored and the price through "00000000.00".
QString ChaveAgrupamento(const QString &codigo, double valor);
// This terminal's rows of sessions primeiro..ultimo with a quantity out:
// product rows with a sale number above 0, kit rows whatever their number;
// `grupo` 0 for every group (a chosen group leaves kits out), `produto`
// empty or "000000" for every product. A line per row, or merged per code
// and price with the last row's number and seller when `agrupar`. Ordered
// by group name (kits first), then by code.
struct FiltroVendidos {
    int primeiro = 0;
    int ultimo = 0;
    int terminal = 1;
    int grupo = 0;
    QString produto;
    bool agrupar = false;
};
bool ProdutosVendidosCaixa(db::Connection &c, const FiltroVendidos &f, QVector<VendidoCaixa> *linhas,
                           QString *erro);
// Its statement over the ledger with each row's product (the kits and
// groups are read after it), with its values.
QString SqlVendidosCaixa(const FiltroVendidos &f, QVariantList *valores);

// --- Exits per group --------------------------------------------------------------------

struct SaidaGrupo {
    QString codigo;
    QString nome;
    int classe = 0;
    int fornecedor = 0;
    QString unidade;
    double valor = 0; // ESTFIC.VALOR
    double custo = 0; // the value the report uses: VALOR, or the product's cost
    double saida = 0;
    double estoque = 0;
    int tabela = 0;
    // At the sale price, the rows' amounts as their receipts charged them,
    // each to the cent, added up; none at the product's cost.
    std::optional<Centavos> venda;
    QString Index() const;
    Centavos Total() const { return venda ? *venda : Centavos::DaLinha(saida, custo); }
};
// This terminal's rows of the sessions, per product, price table and price
// (products only: kits have no product row), with SAIDA above 0, ordered by
// group and name, then code, table and price. `tabela` none for every table;
// `grupo` 0 for every group.
struct FiltroSaidas {
    int primeiro = 0;
    int ultimo = 0;
    int terminal = 1;
    std::optional<int> tabela;
    int grupo = 0;
    bool aCusto = false;
};
bool SaidasPorGrupo(db::Connection &c, const FiltroSaidas &f, QVector<SaidaGrupo> *linhas, QString *erro);
// Its one statement, with its values.
QString SqlSaidasGrupo(const FiltroSaidas &f, QVariantList *valores);
// A session field read as a whole number; the conversion's message otherwise.
bool LeNumeroCaixa(const QString &texto, int *caixa, QString *erro);

// --- Result computation -------------------------------------------------------------------

struct LinhaApuracao {
    QDate data;
    QString codigo;
    QString nome; // 25 characters at most
    double quant = 0;
    double custo = 0; // unit cost
    double venda = 0; // VALOR x SAIDA: what the line charged (VALOR is the price charged)
    QString classe;   // the group code as text; "0" for a kit
    // As printed: each amount rounded to cents, the result their difference.
    Centavos CustoTotal() const { return Centavos::DaLinha(quant, custo); }
    Centavos Venda() const { return Centavos::De(venda); }
    Centavos Apurado() const { return Venda() - CustoTotal(); }
};
// A line per sale row dated in the period with SAIDA above 0: product rows
// with a sale number, costed at the row's CUSTO or, when that is 0, the
// product's current cost; kit rows whatever their number, costed at their
// components' current costs, named from KITMASTER (the row's history when
// no kit has the code) under group "0". Ordered by group code compared as
// text, then code, then ID.
bool ApuraResultado(db::Connection &c, const QDate &de, const QDate &ate, QVector<LinhaApuracao> *linhas,
                    QString *erro);
// Its statement over the ledger (the kits' names and components are read
// after it), with its values.
QString SqlApuracao(const QDate &de, const QDate &ate, QVariantList *valores);

// --- Work tables --------------------------------------------------------------------------

void EncheMaisVendidos(db::MemTable &t, const QVector<MaisVendido> &linhas);
void EncheVendidosCaixa(db::MemTable &t, const QVector<VendidoCaixa> &linhas);
void EncheSaidasGrupo(db::MemTable &t, const QVector<SaidaGrupo> &linhas);
void EncheApuracao(db::MemTable &t, const QVector<LinhaApuracao> &linhas);

// --- Stock per supplier -----------------------------------------------------------------

// "00000 - Todos" and per supplier in code order FormataValor("00000", 4,
// code) + " - " + name.
bool ItensFornecedores(db::Connection &c, QStringList *itens, QString *erro);

struct EstoqueFornecedor {
    QString codigo; // Duplicata
    int classe = 0;
    QString nome;   // 30 characters at most
    int fornecedor = 0;
    QString unidade;
    QString referencia;
    double anterior = 0;
    double entrada = 0;
    double saida = 0;
    double custo = 0; // MEDIO, or CUSTO when MEDIO is 0
    double Atual() const { return anterior + entrada - saida; }
    Centavos Total() const { return Centavos::DaLinha(Atual(), custo); }
    QString Fornecedor() const; // " 0007"
    QString Index() const;      // "00007" + name
};
// The period balance of the products of one supplier (0: every supplier):
// the opening from 01/01/2001 to the day before `de`, the entries and exits
// of the period; a product is left out only when all three are 0. Ordered
// by supplier and name, then code.
bool EstoquePorFornecedor(db::Connection &c, const QDate &de, const QDate &ate, int fornecedor,
                          QVector<EstoqueFornecedor> *linhas, QString *erro);
void EncheEstoqueFornecedor(db::MemTable &t, const QVector<EstoqueFornecedor> &linhas);
