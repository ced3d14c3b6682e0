#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace db {
class Connection;
class Query;
} // namespace db

// The three printed listings of receivable titles: what their launch
// screens ask (period, seller, status, payment type, order) turned into one
// query over RECARQ with every value bound, and how their detail lines show
// dates and amounts. The screens (UnitRelBaixa, UnitRelEmi, UnitRelPeriodo)
// and their report forms hold no SQL.

enum class RelatorioReceber {
    Baixados, // settled in the period, by settlement date
    Emitidos, // issued (or due) in the period
    Periodo,  // due (or issued) in the period
};
enum class OrdemRelatorio {
    Nenhuma, // the period report starts so: due date
    Emissao,
    Vencimento,
};
enum class SituacaoRelatorio { Abertos, Baixados, Todos };

inline const QString kMsgErroRelatorio = QStringLiteral("|     Erro no relatório, verifique as datas     |");
// The first item of the payment-type lists of two of the launch screens.
inline const QString kTodosOsTipos = QStringLiteral("TT - Todos as formas");

// What a launch screen holds when "&Imprimir" is pressed, as typed.
struct FiltroRelatorio {
    RelatorioReceber relatorio = RelatorioReceber::Emitidos;
    QString de, ate;   // "dd/mm/yy"
    QString vendedor;  // "0": every seller
    SituacaoRelatorio situacao = SituacaoRelatorio::Todos; // not asked by the settled report
    OrdemRelatorio ordem = OrdemRelatorio::Emissao;        // not asked by the settled report
    QString tipo;      // the type list's text: kTodosOsTipos, "01-DINHEIRO" or typed
};

// The query and the captions of one report.
struct ConsultaRelatorio {
    QString sql;
    QVariantList valores;
    QDate de, ate;
    QString titulo;        // the report's heading
    QString periodo;       // the period caption
    QString colunaGrupo;   // BAIXA, EMISSAO or VENCIMENTO: the day groups and the period
    QString legendaGrupo;  // "DATA DA BAIXA"...
};

// The seller as the query takes it: "0" (every seller) when the text is not
// a whole number.
QString VendedorDoFiltro(const QString &vendedor);
// The payment-type code the titles' numbers must start with: the list
// text's first two characters; empty for every type (a text beginning with
// "T", or nothing chosen).
QString CodigoTipoDoFiltro(const QString &tipo);
// The condition that takes the titles of payment type `cd`, its two values
// added to `valores`: the sale's titles ("01.000000123") and their
// complements ("01-0000124"). STARTING WITH takes the text as it is, so a
// "%" or "_" typed into the list is no wildcard, and an account entry
// numbered "1234" is no type's.
QString CondicaoDoTipo(const QString &cd, QVariantList *valores);
// The date column the period and the day groups go by.
QString ColunaDoPeriodo(RelatorioReceber relatorio, OrdemRelatorio ordem);

// The report's query, captions and group. False with kMsgErroRelatorio
// when a date of the period is empty or not a date; nothing is composed then.
//   - the period on the chosen date column, both ends included;
//   - a seller other than 0 filters VENDEDOR;
//   - the status (issued and period reports);
//   - a payment type lists the numbers the sales and the complements give
//     it, "NN." and "NN-" (an account entry numbered "1234" is not type 12);
//   - ordered by the group's date, then customer code, then ID, so the day
//     groups follow the order chosen and equal days print the same each time.
bool ComporConsulta(const FiltroRelatorio &filtro, ConsultaRelatorio *consulta, QString *erro);

// Opens the query of a report on `c`. False with the database's text.
bool AbreTitulos(db::Connection &c, const ConsultaRelatorio &consulta, db::Query &query, QString *erro);

// The payment-type list: CD as "00", "-" and NOME, in table order, after
// kTodosOsTipos when `comTodos`. False with the database's text.
bool ListaTiposPagamento(db::Connection &c, bool comTodos, QStringList *tipos, QString *erro);

// --- The detail lines -------------------------------------------------------

// An amount as a number: empty or unreadable counts 0.
double ValorLido(const QVariant &valor);

// The issue-date column: the issued report shows the sale's date and time
// (HORA) when the title has it, else EMISSAO, and "  /  " for no date; the
// settled report EMISSAO or "  /  /"; the period report the date as stored.
QString EmissaoExibida(RelatorioReceber relatorio, const QVariant &emissao, const QString &hora);
// The due and settlement columns: "  /  /" for no date (the period report:
// empty), else the date.
QString DataExibida(RelatorioReceber relatorio, const QVariant &data);
