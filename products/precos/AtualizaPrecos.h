#pragma once
#include <QString>

#include <optional>

namespace db {
class Connection;
}

// Bulk changes of the cost and the three sale prices (CUSTO; VALOR, VALOR1,
// VALOR2: tables A, B and C). Each change is one UPDATE over the products it
// selects, run in one transaction: it lands whole or not at all, and no
// product is read into the program. A sale price is written to the cent,
// halves away from zero, as the counter charges it (CentavosSql,
// core/nucleo/Dinheiro.h); the cost keeps the column's three places.

inline const QString kMsgPrecosVendasAtualizados = QStringLiteral("|      Preços de Vendas Atualizados         |");
inline const QString kMsgPrecosCustosAtualizados = QStringLiteral("|      Preços de Custos Atualizados         |");
inline const QString kMsgTabelaAtualizada = QStringLiteral("  Tabela Atualizada...   ");

// The factor a typed percentage gives, p / 100 + 1 (10 gives 1,1; -5 gives
// 0,95); nothing when the text is not a number.
std::optional<double> FatorDoPercentual(const QString &texto);
// The same for a percentage already read.
inline double FatorDe(double percentual)
{
    return percentual / 100.0 + 1.0;
}
// What the screen tells when a value is not a number: the platform's
// conversion text.
QString TextoNaoNumero(const QString &texto);

// What a group update takes: a number above -100 (which would leave every
// price at 0 or below) up to 100 (a price doubled at most; more is done in
// two steps, and a "1000" typed for "10" goes no further than the question).
inline constexpr double kMenorPercentual = -100; // excluded
inline constexpr double kMaiorPercentual = 100;
// The percentage typed in the field `campo` (its name in the message): true
// with *percentual; false with the message naming the field otherwise
// ("Percentual da Tabela A: valor deve ser numerico").
bool ConferePercentual(const QString &campo, const QString &texto, double *percentual, QString *erro);
// A percentage as the question shows it: "+10 %", "-12,5 %", "0 %".
QString TextoPercentual(double percentual);
// The question before a group update: how many products, the group (the
// list's item) and what changes ("Tabela A: +10 %").
QString PerguntaAtualizacao(int produtos, const QString &grupo, const QString &alteracao);

// The products a group update takes: 0 every product (those without a group
// too); any other code only the products whose CLASSE holds it.
enum class PrecoPorGrupo { Custo, TabelaA };

// How many products a group update takes.
bool ContaProdutosDoGrupo(db::Connection &c, int grupo, int *produtos, QString *erro);

// The fields as the screen labels them, which a refusal names.
inline const QString kCampoPercentualCusto = QStringLiteral("Percentual do Custo");
inline const QString kCampoPercentualA = QStringLiteral("Percentual da Tabela A");
inline const QString kCampoPercentualB = QStringLiteral("Percentual da Tabela B");
inline const QString kCampoPercentualC = QStringLiteral("Percentual da Tabela C");
inline const QString kCampoReferencia = QStringLiteral("Referencia");
inline const QString kCampoRefCusto = QStringLiteral("Valor do Custo");
inline const QString kCampoRefVenda = QStringLiteral("Valor do Venda");
inline const QString kCampoRefAtacado = QStringLiteral("Valor Atacado");
inline const QString kCampoRefPromocao = QStringLiteral("Valor Promoção");

// CUSTO or VALOR of the group's products multiplied by `fator` (VALOR to the
// cent). `produtos` gets how many rows changed. A factor not from a
// percentage ConferePercentual takes (not above 0, past 2, no number) is
// refused naming the field, nothing written. False with the message or the
// database's text in *erro, and then no product changed.
bool AtualizaPrecoDoGrupo(db::Connection &c, PrecoPorGrupo coluna, int grupo, double fator, int *produtos,
                          QString *erro);
// Tables B and C of the group's products from table A: VALOR1 = VALOR x
// fatorB and, when fatorC is given, VALOR2 = VALOR x fatorC, to the cent;
// each factor held as AtualizaPrecoDoGrupo holds it.
bool AtualizaTabelasBC(db::Connection &c, int grupo, double fatorB, std::optional<double> fatorC, int *produtos,
                       QString *erro);

// The reference page: the text a value field keeps ("0" for anything that is
// not a number), and the value it sets (nothing for exactly "0": the column
// stays as it is; "0,00" sets zero).
QString TextoValorReferencia(const QString &texto);
std::optional<double> ValorDaReferencia(const QString &texto);
// A value field of the reference page as typed, named `campo` (its label)
// in a refusal: blank, or an amount from 0 up to a money field's limit
// (quantia::Tipo::Dinheiro; the cost to its `casas`, 3). False with the
// message otherwise.
bool ConfereValorReferencia(const QString &campo, const QString &texto, QString *erro, int casas = -1);

struct ValoresReferencia {
    std::optional<double> custo;  // CUSTO
    std::optional<double> valor;  // VALOR
    std::optional<double> valor1; // VALOR1
    std::optional<double> valor2; // VALOR2
    bool vazio() const { return !custo && !valor && !valor1 && !valor2; }
};
// The values given, set on every product whose REFERENCIA is exactly
// `referencia` (case counts); the three prices to the cent. Nothing to set
// runs nothing and succeeds. A reference the column cannot hold, or a value
// that is no number, below 0 or past 9.999.999,99, is refused naming its
// field, nothing written.
bool AtualizaPorReferencia(db::Connection &c, const QString &referencia, const ValoresReferencia &valores,
                           int *produtos, QString *erro);
// How many products AtualizaPorReferencia takes: REFERENCIA exactly
// `referencia`.
bool ContaProdutosDaReferencia(db::Connection &c, const QString &referencia, int *produtos, QString *erro);
// The question before it: how many products, the reference and the values
// as they will be written ("Custo: 12,5, Venda: 6,08").
QString PerguntaReferencia(int produtos, const QString &referencia, const ValoresReferencia &valores);
