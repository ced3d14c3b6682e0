#pragma once
#include "products/grade/GradeProduto.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVector>

#include <optional>

namespace db {
class Connection;
}

// Stock moved by hand: one product's entry or exit written to the ledger
// (one row, or one per grid cell) and, for an entry, the product's cost,
// average cost, sale price and validity; the shop's sale margin that proposes
// the price. The sale price is written to the cent, on the product and on
// its ledger rows; cost and average keep their places.

inline const QString kMsgMovProdutoNaoLocalizado = QStringLiteral("        Produto Nao Localizado          ");
// The fields' names as the screen labels them, which a refusal names.
inline const QString kCampoMovData = QStringLiteral("Data");
inline const QString kCampoMovHistorico = QStringLiteral("Historico");
inline const QString kCampoMovNotaFiscal = QStringLiteral("Nota Fiscal");
inline const QString kCampoMovDirecao = QStringLiteral("Cod Movimento");
inline const QString kCampoMovQuantidade = QStringLiteral("Quantidade");
inline const QString kCampoMovCusto = QStringLiteral("Custo");
inline const QString kCampoMovVenda = QStringLiteral("Venda");
inline const QString kCampoMovValidade = QStringLiteral("Validade");
inline const QString kCampoMovMargem = QStringLiteral("Margem");
inline const QString kMsgMovFornecedorNaoLocalizado = QStringLiteral("        Fornecedor não Localizado          ");

// A date typed in a "99/99/00" box: day, month and two-digit year, all
// present, naming a day that exists (the year within the shop's window).
std::optional<QDate> DataDigitada(const QString &texto);

// The product as the movement screen shows and moves it.
struct ProdutoMovimento {
    bool achado = false;
    int id = 0;
    QString codigo, nome;
    double custo = 0, valor = 0, medio = 0;
    QVariant fornecedor; // FORNECEDOR, null when none
    bool grade = false;  // GRADE "S"
    QDate validade;
};
// The product with that code (the first stored, should the code repeat).
// False with the database's text in *erro when the read failed; a code no
// product has reads as not found.
bool LeProdutoMovimento(db::Connection &c, const QString &codigo, ProdutoMovimento *produto, QString *erro);

// A supplier by the code typed (a whole number); *achado false for any other
// text or a code nobody has.
bool LeFornecedorMovimento(db::Connection &c, const QString &codigo, bool *achado, QString *nome, QString *erro);

// What the operator typed, as it stands in the fields.
struct MovimentoDigitado {
    QString codigo;     // product code, normalised here
    QString data;       // movement date, dd/mm/yy
    QString historico;  // stored whole: refused when the ledger's column cannot hold it
    QString notaFiscal; // digits or blank (0)
    QString direcao;    // "0" exit, "1" entry; nothing else
    QString quantidade; // products without a grid
    QString custo, venda; // an entry's; an exit left with them blank takes the product's
    QString validade;   // dd/mm/yy; blank leaves the product's (an entry's only)
    // The cells typed in the grid window, for a grid product.
    QVector<CelulasGrade::Quantidade> celulas;
};

struct ResultadoMovimento {
    enum class Situacao {
        Gravado,
        ProdutoNaoLocalizado, // no product has the code
        ValorInvalido,        // a field refused: the message names it
        Falhou                // the database refused; nothing was written
    };
    Situacao situacao = Situacao::Falhou;
    QString mensagem; // what the screen shows when not written
    int linhas = 0;   // ledger rows written
};

class MovimentoEstoque {
public:
    explicit MovimentoEstoque(db::Connection &c) : m_c(c) {}

    // "Confirma": the product is looked up again by the code typed, so the
    // ledger rows and the product's new cost name the same product. Its rows
    // and, for an entry ("1"), its update land in one transaction; the stock
    // used for the average cost is read inside it, after the product's row is
    // taken, so two terminals moving one product take turns. Each field is
    // read by its kind and refused (ValorInvalido) naming it, nothing
    // written: the date, a history the ledger cannot hold whole, a note
    // number that is not digits, a direction other than "0" or "1", a
    // quantity that is not above 0 or beyond 999.999 (a grid's cells below 0,
    // or none), a cost or price below 0 or above 9.999.999,99 (blank on an
    // entry), a validity that is no date.
    ResultadoMovimento Confirma(const MovimentoDigitado &m) const;

private:
    db::Connection &m_c;
};

// --- The shop's sale margin (EMPRESA.VENDA, a whole percentage) -----------

bool LeMargem(db::Connection &c, int *margem, QString *erro);
// Stores the margin typed (blank is 0), rounded to a whole percentage (12,5
// is stored as 13); *gravada is what the row holds afterwards. A text that
// is no number, past a percentage's 999,99 either way, or -100 or below
// stores nothing: false with the message naming "Margem" in *erro.
bool GravaMargem(db::Connection &c, const QString &texto, int *gravada, QString *erro);
// "'<text>' não é um valor de ponto flutuante válido" (a long text cut).
QString TextoNaoNumericoEstoque(const QString &texto);
// The margin as the screen shows it ("0.##").
QString MargemNaTela(int margem);
// The sale price a margin proposes for the cost typed: cost x (margin / 100
// + 1), to the cent (halves away from zero, as the counter charges it).
// Nothing when the cost is not a number, or the margin is 0 (the shop's way
// of saying "do not calculate").
std::optional<double> PrecoPelaMargem(const QString &custo, int margem);
