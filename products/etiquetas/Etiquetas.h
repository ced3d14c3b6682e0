#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

#include <optional>

namespace db {
class Connection;
class MemTable;
} // namespace db
namespace report {
class Relatorio;
}

// The product labels: the work rows each label screen hands its template,
// read by key or by code range in one statement (never the whole product
// table loaded into a dataset).
namespace etiquetas {

// "        Produto Nao Localizado          ": a named code that is no product.
extern const QString kProdutoNaoLocalizado;

// A row of the labels' dataset ("frxDBEtiqueta").
struct LinhaEtiqueta {
    QString codigo;
    QString nome;
    QString valor;
    QString rsvalor;
    bool operator==(const LinhaEtiqueta &) const = default;
};

// Price text with two decimals and the decimal comma: 12,5 -> "12,50".
QString Preco(double valor);
// The code, " R$ " and the price (or the code alone): "000123 R$ 12,50".
QString TextoValor(const QString &codigo, double valor, bool semPreco);

// The most labels of one product a screen makes: the four digits its
// quantity and copies fields take.
inline constexpr int kMaximoEtiquetas = 9999;
// A quantity or copies field as typed: blank is 1; otherwise a whole number
// from 0 to 9999 (leading zeros allowed: "007" is 7). False for anything
// else (letters, a sign, decimals, more), with the message naming the field
// by its caption (`rotulo`) in *erro.
bool QuantidadeEtiquetas(const QString &rotulo, const QString &texto, int *quantidade, QString *erro);

struct Resultado {
    QVector<LinhaEtiqueta> linhas;
    QString erro;       // database error, or a code naming no product
    int linhaErro = -1; // the sheet line (0-based) of a code naming no product
    bool ok() const { return erro.isEmpty(); }
};

// The 15-line sheet: each named line (normalised first) is one row of five
// labels. A line naming no product stops it with kProdutoNaoLocalizado and
// the line's caption ("Cod Linha 03"); nothing is built.
Resultado MontaFolha(db::Connection &c, const QStringList &codigos, bool semPreco);
QString LegendaLinha(int linha); // "Cod Linha 01".."Cod Linha 15"

// The range screens: every product from `inicio` to `fim` in code (text)
// order, `porProduto` equal rows each.
Resultado MontaFaixa(db::Connection &c, const QString &inicio, const QString &fim, int porProduto, bool semPreco);
// The statement the range and shelf labels read their products with: every
// product from `inicio` (already normalised) to `fim`, or on from `inicio`
// when `semFim`, in code order; its values added to *valores. The rows of
// one code then go out in ID order.
QString SqlProdutosFaixa(const QString &inicio, const QString &fim, bool semFim, QVariantList *valores);
// Rows per product from the print option: "01..." 1, else 25.
int LinhasPorProduto(const QString &opcao);
// The range screens' opening: start "1" and the highest code in text
// order, both empty without products.
void FaixaInicial(db::Connection &c, QString *inicio, QString *fim, QString *erro = nullptr);

// The shelf labels: one code, or a group ("00007" - the selector's first
// five characters; all zeros: every product), `copias` rows per product,
// name up to 60 characters, " R$ " and the price in VALOR and RSVALOR.
// Copies outside 0..9999 build nothing (the error says so).
Resultado MontaGondola(db::Connection &c, const QString &codigo, const QString &grupo, int copias);
// "etiqargox3.fr3" for a 13-character code (EAN-13), else "etiqargox3-3.fr3".
QString ModeloGondola(const QString &codigo);

// One product's labels (tear-off and mini): `quantidade` rows of the
// product; a quantity outside 0..9999 builds nothing (the error says so).
struct EtiquetaProduto {
    double valor = 0;
    QString codigo;
    QString nome;
    double valor1 = 0;
    QString referencia;
};
struct ResultadoProduto {
    QVector<EtiquetaProduto> linhas;
    std::optional<EtiquetaProduto> produto; // the product found
    QString erro;
    bool ok() const { return erro.isEmpty(); }
};
// `mini`: the code as six digits when it is a whole number, as stored otherwise.
ResultadoProduto MontaProduto(db::Connection &c, const QString &codigo, int quantidade, bool mini);

// The adjustable sheet: five labels per row, the last product repeated to
// fill the last row.
struct LinhaSimples {
    QString cod[5];
    QString nom[5]; // first 25 characters
    QString cus[5]; // price as plain number text ("7", "12,5")
};
QVector<LinhaSimples> EmpacotaSimples(const QVector<EtiquetaProduto> &produtos);
bool MontaSimples(db::Connection &c, const QString &inicio, const QString &fim, QVector<LinhaSimples> *linhas,
                  QString *erro);
// The lowest and highest product code, in text order.
void FaixaSimples(db::Connection &c, QString *inicio, QString *fim, QString *erro = nullptr);
// "R$ " + the price text as "#0.00" without blanks; text that is no number: "R$ 0,00".
QString PrecoSimples(const QString &cus);

// etiqueta2.INI: nine lines, pixels except line 8 (mm).
struct Ajuste {
    int linha[9] = {80, 1, 150, 300, 450, 600, 534, 640, 12};
};
QString CaminhoAjuste(); // the Windows path of the file
// Lines 0-5 and 8 read as whole numbers; a missing or not whole line keeps its default.
Ajuste LeAjuste();
// The nine texts of the adjustment screen (defaults from a missing line on).
QStringList TextosAjuste();
QStringList TextosPadraoAjuste();
// Writes the nine texts, trimmed, as the file's whole content.
bool GravaAjuste(const QStringList &textos, QString *erro);

// Work tables as the templates read them.
void PreencheTabela(db::MemTable &t, const QVector<LinhaEtiqueta> &linhas, bool comRsValor);
void PreencheEtiqueta(db::MemTable &t, const QVector<EtiquetaProduto> &linhas);
void PreencheEtiqueta2(db::MemTable &t, const QVector<EtiquetaProduto> &linhas);
void PreencheSimples(db::MemTable &t, const QVector<LinhaSimples> &linhas);

// Templates by their file names: the program folder's copy (a shop may edit
// it), else the shipped design; false with the reason naming the file when
// the file there is broken.
QString CaminhoModelo(const QString &nome);
// Copies the shipped template to the program folder when it is not there.
void InstalaModelo(const QString &nome);
bool CarregaModelo(report::Relatorio &rel, const QString &nome, QString *erro);
QStringList NomesModelos();

} // namespace etiquetas
