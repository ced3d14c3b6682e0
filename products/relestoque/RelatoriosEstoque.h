#pragma once
#include "products/relestoque/SomasRazao.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

class Interacao;

namespace db {
class Connection;
class MemTable;
} // namespace db

// The stock reports' figures and texts: every figure from grouped SQL over
// the ledger joined to the products, never one look-up per product.
namespace relestoque {

// ---- Current stock position -----------------------------------------------------

struct CelulaPosicao {
    int coluna = 0; // GCOL, from 1
    int linha = 0;  // GROW, from 1
    double saldo = 0;
};

struct ProdutoPosicao {
    QString codigo;
    QString nome;
    double estoque = 0; // the whole ledger
    double valor = 0;   // the unit value chosen: sale price A or cost
    int classe = 0;
    int fornecedor = 0;
    QString impfiscal;
    bool grade = false; // GRADE trimmed is "S"
    QString gradeCol, gradeRow;
    QVector<CelulaPosicao> celulas; // grid products only
};

// Sets ESTGERAL, ESTOQUE, ENTRADA and SAIDA of every product to 0, a range
// of kLoteZeraPosicao IDs per transaction, rows already at 0 left alone.
// False with the database's text (the ranges before it stay done).
bool ZeraColunasPosicao(db::Connection &c, QString *erro);
inline constexpr int kLoteZeraPosicao = 5000;

// The products with ledger rows and a name (one per code), of one group or
// of all (grupo 0), in group then code order, valued at cost or at price A;
// the grid products with their cells, all read in one statement.
bool LePosicaoEstoque(db::Connection &c, int grupo, bool valorCusto, QVector<ProdutoPosicao> *produtos,
                      QString *erro = nullptr);

// The statements it reads through (the second only when a grid product is
// listed), for the benchmark's floor.
QString SqlPosicaoEstoque(int grupo, QVariantList *valores);
extern const QString kSqlCelulasPosicao;

// Every group's name by code (TIPOS is a short table).
bool LeNomesGrupos(db::Connection &c, QHash<int, QString> *nomes, QString *erro = nullptr);

// The listing's text lines, as the report prints them one per line.
QStringList TextoPosicao(const QVector<ProdutoPosicao> &produtos, const QHash<int, QString> &nomesGrupos);
// The cell table of one grid product (without the product line); a table
// wider than the page's line (kLarguraTabela characters at the report's
// 9 points on Letter) comes in blocks of columns, each with the row titles.
QStringList TabelaCelulas(const ProdutoPosicao &p);
inline constexpr int kLarguraTabela = 90;
// A stored line of the listing is cut to this.
inline constexpr int kLarguraLinha = 132;

// ---- Monthly balance ----------------------------------------------------------------

// The period balance sorted for printing: group, then name, equal names in
// code order.
bool LeBalancete(db::Connection &c, const QDate &inicio, const QDate &fim, int grupo, QVector<LinhaBalanco> *linhas,
                 QString *erro = nullptr);
void EncheBalancete(db::MemTable &t, const QVector<LinhaBalanco> &linhas);

// ---- Stock card --------------------------------------------------------------------------

struct MovimentoFicha {
    QDate data;
    QString historico; // cut to 30
    double entrada = 0;
    double saida = 0;
    QString nfiscal; // "0" when empty
    int cliente = 0;
};

// The product's name; nothing when no product has the code.
std::optional<QString> NomeProduto(db::Connection &c, const QString &codigo, QString *erro = nullptr);
// The code's movements dated from `inicio` to `fim` (whole days), by date
// then ID, and its stock from InicioRazao() to `hoje` (0 when that read fails).
bool LeFicha(db::Connection &c, const QString &codigo, const QDate &inicio, const QDate &fim, const QDate &hoje,
             QVector<MovimentoFicha> *movimentos, double *estoqueHoje, QString *erro = nullptr);
void EncheFicha(db::MemTable &t, const QString &codigo, const QVector<MovimentoFicha> &movimentos);

// ---- Inventory at a date -------------------------------------------------------------

struct ItemInventario {
    QString codigo;
    QString nome;
    int classe = 0;
    QString numero;
    int fornecedor = 0;
    double valor = 0;
    QString unidade;
    QString cor; // cut to 10
    double custo = 0;
    double estoque = 0;
    QString nomeGrupo;
    QString indice; // group "00000" + name or code
};
// Products with a stock other than 0 on `data` (ledger rows from
// InicioRazao() to that day), of one group or all, by `indice`, equal keys
// in code order.
bool LeInventario(db::Connection &c, const QDate &data, int grupo, bool porCodigo, QVector<ItemInventario> *itens,
                  QString *erro = nullptr);
// Its one statement (none runs for a date before InicioRazao()), with its values.
QString SqlInventario(const QDate &data, int grupo, QVariantList *valores);
void EncheInventario(db::MemTable &t, const QVector<ItemInventario> &itens);

// ---- Minimum stock ----------------------------------------------------------------------

struct ItemMinimo {
    QString codigo;
    QString referencia;
    QString nome;
    QString marca; // cut to 7
    QString unidade;
    int fornecedor = 0;
    QString classe; // the group as text: "10" before "2"
    QString nomeGrupo;
    double estoque = 0;
    double minimo = 0;
    double custo = 0;
};
// Every ledger code summed into the product it names: the product stored
// under the code itself, else under its six-digit form ("123" and "000123"
// are one product). Of one group or all; only stock below the minimum when
// `soInferior`. By group as text, then code.
bool LeEstoqueMinimo(db::Connection &c, int grupo, bool soInferior, QVector<ItemMinimo> *itens, QString *erro = nullptr);
void EncheMinimo(db::MemTable &t, const QVector<ItemMinimo> &itens);

// ---- Monthly stock memory --------------------------------------------------------------

// The month a period is stored under: the end date's year and month.
QString MesMemoria(const QDate &fim);

enum class ResultadoMemoria { Gravado, Desistiu, Falhou };
// Stores the period under its month in one transaction: the month's old
// rows deleted, one row per product that moved (opening, entries or exits
// not 0) with its prices. Then the working columns of every product are set
// from those figures (0 for the others), a range of IDs per transaction as
// the position zeroes them. A month already stored is replaced only when
// `pergunta` answers Sim. Falhou with the database's text: nothing of the
// month stays when its own transaction failed.
ResultadoMemoria GravaMemoria(db::Connection &c, const QDate &inicio, const QDate &fim, Interacao &pergunta,
                              QString *erro, int *gravados = nullptr);

struct LinhaMemoria {
    QString codigo;
    QString nome;
    int classe = 0;
    int fornecedor = 0;
    double estoque = 0; // opening
    double entrada = 0;
    double saida = 0;
    double custo = 0; // the product's cost today
    double atual() const { return estoque + entrada - saida; }
};
enum class ResultadoLeitura { Lido, MesAusente, Falhou };
// The stored month's rows of existing products (group 0: all), by group
// and code, and the working columns written from them (a range of IDs per
// transaction).
ResultadoLeitura LeMemoria(db::Connection &c, const QString &mes, int grupo, QVector<LinhaMemoria> *linhas,
                           QString *erro);
void EncheMemoria(db::MemTable &t, const QVector<LinhaMemoria> &linhas);

// ---- Expiry dates -------------------------------------------------------------------------

struct ItemValidade {
    QString codigo;
    QDate validade;
    QString nome;
    double custo = 0;
    int classe = 0;
    int fornecedor = 0;
    double entrada = 0;
    double saida = 0;
    double estoque() const { return entrada - saida; }
};
// Products expiring from 1 January 2001 to `data`, both included, with
// their whole-ledger stock; by group, expiry, code.
bool LeValidades(db::Connection &c, const QDate &data, QVector<ItemValidade> *itens, QString *erro = nullptr);
void EncheValidades(db::MemTable &t, const QVector<ItemValidade> &itens);

// The group a combo text names by its first `digitos` characters: 0 for all;
// nothing when they are not a whole number.
std::optional<int> GrupoDoTexto(const QString &texto, int digitos);

} // namespace relestoque
