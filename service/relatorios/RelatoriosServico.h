#pragma once
// Service orders searched, printed and reported, with the technician's commission.
#include "core/nucleo/Dinheiro.h"

#include <QDate>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>

namespace db {
class Connection;
class Query;
class Table;
} // namespace db

namespace servico {

// A condition of a list's query: SQL text with '?' marks and their values.
// `nenhuma` when nothing can match (a customer code that is no number), so
// the list is emptied without asking the database.
struct Condicao {
    QString sql;
    QVariantList valores;
    bool nenhuma = false;
};

// The lists of orders hold at most this many rows: a shop with years of
// orders never has them all read at once. A list with more rows to show
// keeps the newest (the last made), in its own order, and says it was cut;
// a number typed or a narrower search reaches the others.
inline constexpr int kLimiteListaOrdens = 500;
inline const QString kMsgBuscaCortada =
    QStringLiteral("Lista limitada às %1 ordens mais recentes: filtre para ver as demais.").arg(kLimiteListaOrdens);
inline const QString kMsgImpressaoCortada =
    QStringLiteral("Lista limitada às %1 ordens mais recentes: digite o número das demais.").arg(kLimiteListaOrdens);

// ---------------------------------------------------------------------------
// The order search (TFormBuscaServ)
// ---------------------------------------------------------------------------

// "Tipo de busca".
enum class TipoBusca { Aberto, Concluido, Todos };
// "Opções de filtros": the customer's name (contains), its code, and the
// five descriptive fields in the file's order (whole field); texts compared
// with or without accents, in any case.
enum class OpcaoBusca { Nenhuma = -1, NomeCliente = 0, CodCliente, Campo1, Campo2, Campo3, Campo4, Campo5 };

// The items of "Opções de filtros": "Nome cliente", "Cod. cliente" and the
// five captions.
QStringList ItensOpcoesBusca(const QStringList &legendas);

// Open orders are those not concluded; an order whose status was never
// chosen is open.
Condicao CondicaoTipoBusca(TipoBusca tipo);
// The condition of the search button; empty sql for no option chosen. A
// text longer than the column it is compared with (trailing blanks aside)
// can match nothing: `nenhuma`, so the database never sees it.
Condicao CondicaoOpcaoBusca(OpcaoBusca opcao, const QString &texto);

// The search's list: ID, CODIGO, CLIENTE, DATAENTRADA, DATARETIRADA,
// STATUS of the orders matching, by customer name (then number, ID): the
// newest kLimiteListaOrdens of them, *cortada telling whether there were
// more. False with the database's text.
bool BuscaOrdens(db::Connection &c, const Condicao &condicao, db::Query &lista, QString *erro,
                 bool *cortada = nullptr);

// ---------------------------------------------------------------------------
// The list of orders to print (TFormImpServ)
// ---------------------------------------------------------------------------

// "| Ordem de Exibição |".
enum class OrdemLista { Numero, Cliente };
// ID, CODIGO, CLIENTE, EQUIPAMENTO of the orders not concluded, in that
// order (then number and ID): the newest kLimiteListaOrdens of them,
// *cortada telling whether there were more.
bool ListaOrdensAbertas(db::Connection &c, OrdemLista ordem, db::Query &lista, QString *erro,
                        bool *cortada = nullptr);

// ---------------------------------------------------------------------------
// The order print (TFormImpOrd)
// ---------------------------------------------------------------------------

// Who prints: the order screen ("N º00007", its technician label, the
// shop's logo) or the list of orders to print ("N. 00007", the seller's
// code and name, no logo).
enum class OrigemImpressao { TelaOrdem, ListaImpressao };

inline const QString kArquivoTelefone = QStringLiteral("C:\\Kestrum\\Tamsa\\telefone.db");
inline const QString kArquivoLogo = QStringLiteral("C:\\Kestrum\\Tamsa\\templogo.ini");
// The logo's box on the page, in the layout's pixels.
inline constexpr QSize kCaixaLogo(145, 85);

// "N º00007" or "N. 00007".
QString LegendaNumeroImpresso(int numero, OrigemImpressao origem);
// The size a picture of `imagem` prints at in `caixa`: narrowed to the
// box's width, then lowered to its height, keeping its proportions; a
// picture that fits prints at its own size, never enlarged. An empty
// picture: an empty size.
QSize AjustaLogo(const QSize &imagem, const QSize &caixa = kCaixaLogo);
// The shop's phone, line 0 of telefone.db trimmed; empty when missing.
QString TelefoneLoja();
// The path of the shop's logo (line 0 of templogo.ini), empty when none.
QString CaminhoLogo();

struct LinhaServicoImpressa {
    QString nome;
    double quant = 0; // 0 for an empty quantity (continuation lines)
    double valor = 0;
    Centavos total;
};
struct LinhaPecaImpressa {
    QString codigo;
    QString nome;     // the product's name, empty when no product has the code
    QVariant quant;   // as stored (empty stays empty)
    double valor = 0;
    Centavos total;
};

// One order with what its page shows.
struct OrdemImpressa {
    bool achada = false;
    qint64 id = 0;
    int numero = 0;
    QString status;           // as stored
    QString tecnico;          // as stored, "0003"
    QDate entrada, conclusao, retirada;
    QString equipamento, ano, marca, km, modelo, defeito;
    // The customer: the registry's row for CODCLIENTE; without one, the
    // order's own code and name and no address.
    QVariant codCliente;
    QString nomeCliente, endereco, cidade, estado, telefone;
    // The seller whose code the order keeps.
    bool tecnicoAchado = false;
    QString nomeTecnico;
    QVector<LinhaServicoImpressa> servicos; // in ID order
    QVector<LinhaPecaImpressa> pecas;       // in ID order
    Centavos totalServicos, totalPecas;
    Centavos totalGeral() const { return totalServicos + totalPecas; }
};

// Reads the order of that number (the first by ID when old data repeats a
// number), or the row `id` when given, with its customer, technician and
// lines. False with the database's text; true with achada false when no
// order has the number (or the row is gone).
bool LeOrdemImpressa(db::Connection &c, int numero, OrdemImpressa *ordem, QString *erro, qint64 id = 0);

// "Tecnico.:" and what follows it for the list's print: the seller's code
// in four digits, " - " and the name, or "Não Informado..".
QString LinhaTecnicoLista(const OrdemImpressa &ordem);
// The order screen's: its technician label's text as given; without one,
// the seller's name or "Não Informado..".
QString LinhaTecnicoTela(const OrdemImpressa &ordem, const QString &rotulo = QString());

// An amount as the order's totals show it: "#0.00" in 12 ("     1234,50").
QString TotalImpresso(Centavos valor);

// ---------------------------------------------------------------------------
// The service report (TFormRelServ, TFormRelSerQui)
// ---------------------------------------------------------------------------

inline const QString kTecnicoTodos = QStringLiteral("0000 - Todos");
// The items of "Status da Ordem de Servico": the printed texts, the sixth
// with its trailing blank ("06 - Sem Conserto ").
QStringList ItensStatusRelatorio();
// Whether the period and the commission apply: status "08".
bool PeriodoDoStatus(const QString &status);
// A date field holds a date to filter by: something besides "/" and blanks.
bool DataPreenchida(const QString &data);

// What the launch screen holds when "Imprimir" is pressed.
struct FiltroRelatorioServicos {
    QString status;  // the list's text, "08 - Serviço concluido"
    QString tecnico; // kTecnicoTodos or "0003 - NOME"
    QString de, ate; // "dd/mm/yy"
};

// The report's condition (without "where"), values bound:
//   - the status unless its text begins with "00": its first two
//     characters without leading zeros ("08" -> '8');
//   - the technician unless its text begins with "0000": its first four;
//   - the conclusion dates, both ends included, only with status "08" and
//     both dates filled.
// False with the conversion's message when a date of the period is no date.
bool CondicaoRelatorio(const FiltroRelatorioServicos &filtro, Condicao *condicao, QString *erro);

// The rate as the report takes it: the text trimmed when a whole number,
// else "0".
QString TaxaComissao(const QString &texto);

// The commission line: shown only when the rate is a whole number other than
// "0"; then the rate as "0" in 5 and rate / 100 x the services total as
// "0.00" in 12. Otherwise every text is empty.
struct ComissaoServicos {
    bool mostra = false;
    QString legenda; // "Comissão sobre serviços"
    QString taxa;
    QString valor;
    Centavos comissao;
};
ComissaoServicos CalculaComissao(const QString &taxa, Centavos servicos);

// One listed order.
struct LinhaRelatorioServicos {
    int id = 0;
    double codigo = 0;
    QString cliente;
    QDate data;              // DATACONCLUSAO; null when empty
    QVariant tecnico;        // TECNICO as a number; null when empty or no number
    QString textoTecnico;    // "3 -JOAO", empty when no seller has the code
    Centavos servicos, pecas;
    Centavos total() const { return servicos + pecas; }
};

// The report's rows: the orders the filter selects, in number order then
// ID, each with its services and parts totals worked out by the database.
// Widget-free: the benchmark times it. False with the message (a bad date
// or the database's text).
bool PreparaRelatorioServicos(db::Connection &c, const FiltroRelatorioServicos &filtro,
                              QVector<LinhaRelatorioServicos> *linhas, QString *erro);
// The statements it reads, for the benchmark's floor: the orders' (false
// with the message of a bad date) and the technicians' names.
bool ComandoRelatorioServicos(const FiltroRelatorioServicos &filtro, QString *sql, QVariantList *valores,
                              QString *erro = nullptr);
extern const QString kSqlTecnicosRelatorio;

} // namespace servico
