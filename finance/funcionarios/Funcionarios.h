#pragma once
// Employees' debits and credits (VALES): the debt balance, one movement,
// its 38-column receipt, and the employee's statement from a date. No
// widgets.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

namespace db {
class Connection;
class MemTable;
}

inline const QString kMsgErroPreenchimentoVale = QStringLiteral("|   Erro no preenchimento...    |");
inline const QString kPerguntaImprimeRecibo = QStringLiteral("Deseja Imprimir recibo?");
inline const QString kMovimentoDebito = QStringLiteral("Debitar ");
inline const QString kMovimentoCredito = QStringLiteral("Creditar");
inline const QString kNaFitaCupom = QStringLiteral("Na fita cupom");
inline const QString kNoPapelA4 = QStringLiteral("No papel A4");
inline constexpr int kLarguraVale = 38;

struct Funcionario {
    int codigo = 0;
    QString nome;
};
// The employees' list: every row of VENDEDOR by name.
bool LeFuncionarios(db::Connection &c, QVector<Funcionario> *lista, QString *erro);

// The debt balance: debits less credits over all the employee's rows
// (empty counts as 0); positive, the employee owes the shop.
bool SaldoDevedorVales(db::Connection &c, int codigo, double *saldo, QString *erro);
// "0.00" right-aligned in 12.
QString TextoSaldo(double saldo);

// The movement's fields, as a refusal names them.
inline const QString kCampoValorVale = QStringLiteral("Valor");
inline const QString kCampoHistoricoVale = QStringLiteral("Histórico");
// One movement: the amount in DEBITO for a debit, in CREDITO otherwise,
// the other column left empty; to the cent. An amount below 0,01 or past a
// price's range, a history its column cannot hold whole (in capitals, the
// shop's set) is refused naming the field, nothing written.
bool GravaVale(db::Connection &c, int codigo, const QDate &data, const QString &historico, double valor, bool debito,
               QString *erro);

// Breaks a text at blanks into lines of at most `largura` characters (a
// word longer than that is cut).
QStringList QuebraPalavras(const QString &texto, int largura);

struct ReciboVale {
    QString empresa;     // NomeEmpresa
    QString funcionario; // the employee's name
    QDateTime emissao;   // now
    double valor = 0;
    QString historico;
    QDate data;          // the movement's date
};
// The receipt "Na fita cupom", line by line, none over 38 characters.
QStringList TextoRecibo(const ReciboVale &r);

// --- The statement -----------------------------------------------------------------

struct LinhaFicha {
    QDate data;
    QString hist; // the history's first 20 characters
    double debito = 0;
    double credito = 0;
};
struct FichaFuncionario {
    double saldoAnterior = 0; // debits less credits before the start
    QVector<LinhaFicha> linhas; // from the start day on, by date then ID
};
// The rows from the start day on (the day counts whatever the time of day
// the start carries) and the balance before it.
bool MontaFicha(db::Connection &c, int codigo, const QDate &inicio, FichaFuncionario *ficha, QString *erro);
// The text statement: 38 columns.
QStringList TextoFicha(const QString &empresa, const QString &funcionario, const QDate &inicio, const QDate &hoje,
                       const FichaFuncionario &ficha);
// The A4 report's rows: Data, hist, debito, credito.
void PreencheFicha(const FichaFuncionario &ficha, db::MemTable &tabela);
