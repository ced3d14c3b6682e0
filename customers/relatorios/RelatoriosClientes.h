#pragma once
#include <QDate>
#include <QString>
#include <QVariantList>
#include <QVector>

#include <functional>

namespace db {
class Connection;
class Query;
} // namespace db

// The customer reports' reads and figures: the listing, the birthdays of a
// month, the mailing labels, the balances of the customers' current
// accounts (CRECEBER, read only), one customer's account extract and what
// a customer bought. Every read binds its values and is ordered and
// filtered by the database; equal keys follow in customer code order.

// --- Customer listing ---------------------------------------------------------
enum class OrdemClientes { Alfabetica, Codigo };
// Code, name, address, city, state, CEP, CNPJ, state registration, phone
// and fax of every customer, by name (equal names by code) or by code.
bool AbreListagemClientes(db::Query &q, OrdemClientes ordem, QString *erro);
// Its statement.
QString SqlListagemClientes(OrdemClientes ordem);

// --- Birthdays ----------------------------------------------------------------
// The typed month: a whole number, else 1.
int MesDigitado(const QString &texto);
// Code, name, phone and birth date of the customers born in that month
// (none without a birth date), in code order.
bool AbreAniversariantes(db::Query &q, int mes, QString *erro);
// The birth date as the listing prints it: "dd/mm".
QString DiaMesNascimento(const QDate &nascimento);

// --- Mailing labels -----------------------------------------------------------
// etiqueta3.INI: line 0 the height of a label row, line 1 the top of the
// first row, line 2 the distance between label columns, in the report's
// pixels (1/96 inch).
inline const QString kArquivoEtiqueta3 = QStringLiteral("C:\\Kestrum\\Tamsa\\etiqueta3.INI");
struct OffsetsEtiqueta {
    int vertical = 95;
    int topo = 7;
    int horizontal = 232;
};
// The defaults ("Restaurar Padrão"): 95, 7, 232.
OffsetsEtiqueta OffsetsPadrao();
// The file's three lines, each that is not a whole number (or a missing
// file) taken from the defaults. The label rows are 95 high unless the
// file says otherwise, so four lines 16 apart never run into the next row.
OffsetsEtiqueta LeOffsetsEtiqueta();
// The offsets as the screen holds them: trimmed texts, lines 0 to 2.
bool GravaOffsetsEtiqueta(const QString &vertical, const QString &topo, const QString &horizontal, QString *erro);

enum class FiltroEtiqueta { Todos, Aniversario, Codigo };
// The filter a choice of the list names by its first two characters
// ("01 - Filtrar por aniversario"...); anything else takes every customer.
FiltroEtiqueta FiltroDaEscolha(const QString &escolha);
// The filter's value: a whole number, else 0.
int ValorFiltroEtiqueta(const QString &texto);

struct Etiqueta {
    QString nome, endereco, cidade, estado, cep, bairro;
};
// The customers a label run takes, by name (equal names by code): those
// with a name; born in the month `valor` (Aniversario); with code `valor`,
// or all when it is 0 (Codigo). Each value cut to the label's widths (name
// and address 35, city 25, state 2, CEP 14, district 20). progresso (when
// given) gets each customer's place and the count.
bool LeEtiquetas(db::Connection &c, FiltroEtiqueta filtro, int valor, QVector<Etiqueta> *etiquetas,
                 const std::function<void(int registro, int total)> &progresso, QString *erro);
// The progress bar's position for the customer at `registro` (from 0) of
// `total`: 0 to 100, full when there is one customer or none.
int PosicaoProgresso(int registro, int total);
// The labels three to a printed row, the left slot first.
QVector<QVector<Etiqueta>> LinhasDeEtiquetas(const QVector<Etiqueta> &etiquetas);

// --- Customers in debt (CRECEBER) ---------------------------------------------
struct SaldoConta {
    int codigo = 0;
    QString cliente; // CLIENTES.NOME of the code, blank when none has it
    double credito = 0;
    double debito = 0;
    double total = 0; // credito - debito
};
// Every customer code whose credits ("C") and debits ("D") do not balance
// to the cent, by customer name (equal names by code), summed by the
// database.
bool SaldosContaCorrente(db::Connection &c, QVector<SaldoConta> *saldos, QString *erro);
// Its statement: the sums by code, in code order, with the name each code names.
QString SqlSaldosContaCorrente();

// --- Account extract ----------------------------------------------------------
inline const QString kMensagemExtrato = QStringLiteral(" Obrigatório informar codigo e datas ..  ");
// The code a whole number and both dates real dates ("dd/mm/yy"); false
// otherwise.
bool ConfereExtrato(const QString &codigo, const QString &de, const QString &ate, int *cliente, QDate *inicio,
                    QDate *fim);
// Credits less debits of the customer's movements from 01/01/2001 to the
// day before the period.
bool SaldoAnteriorExtrato(db::Connection &c, int cliente, const QDate &inicio, double *saldo, QString *erro);
// The customer's movements of the period (both ends included), in ID order.
bool AbreMovimentosExtrato(db::Query &q, int cliente, const QDate &inicio, const QDate &fim, QString *erro);
// A movement's history as the extract prints it: the title number and the
// history, trimmed and cut to 35 characters.
QString HistoricoExtrato(const QString &duplicata, const QString &historico);
// The running balance after a movement: a debit ("D") takes its amount off,
// anything else adds it.
double SaldoAposMovimento(double saldo, const QString &dc, double valor);

// --- Products by customer -----------------------------------------------------
// The customer's ledger rows of the period (both ends included) with the
// product's name (blank when the product is gone), by date (equal dates in
// ID order).
bool AbreProdutosCliente(db::Query &q, int cliente, const QDate &inicio, const QDate &fim, QString *erro);
// Its statement, the values added to *valores.
QString SqlProdutosCliente(int cliente, const QDate &inicio, const QDate &fim, QVariantList *valores);
// The customer's name; blank when no customer has the code.
bool NomeDoCliente(db::Connection &c, int codigo, QString *nome, QString *erro);
// A typed customer code: true with the number when it is a whole number.
bool CodigoDigitado(const QString &texto, int *codigo);
