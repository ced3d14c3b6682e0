#pragma once
// The bank book: accounts (CONTA), expense/credit codes (DESPESA) and the
// dated entries of each account (CAIXA, which has nothing to do with the
// cash sessions of the counter), the account statement and the totals per
// code. No widgets: the screens of this folder call these and show what
// they return.
#include <QDate>
#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>

namespace db {
class Connection;
class MemTable;
}

inline const QString kMsgContaNaoSelecionada = QStringLiteral("  Conta não Selecionada ou não aberta..   ");
inline const QString kMsgErroPreenchimentoLancamento = QStringLiteral("|     Erro no Preenchimento....     |");
inline const QString kMsgCodigoInvalidoConta = QStringLiteral("|     Codigo Invalido...       |");
inline const QString kPerguntaCadastraConta = QStringLiteral("Conta Nao cadastrada.. cadastra ?");
inline const QString kMsgSomenteCodigoNumerico = QStringLiteral("  Somente codigo numerico...   ");
inline const QString kMsgErroCodigoDespesa = QStringLiteral("   Erro,.  verifique o preenchimento    ");
inline const QString kMsgErroExtrato = QStringLiteral("   erro no preenchimento...      ");
inline const QString kPerguntaExcluiRegistro = QStringLiteral("Deseja Excluir Este Registro ?");
inline const QString kContaNaoCadastrada = QStringLiteral("CONTA : NAO CADASTRADO..");
// The greatest account number: accounts travel between the screens as
// five digits ("00000"), so a longer number would name another account.
inline constexpr int kMaiorConta = 99999;

// --- Accounts ---------------------------------------------------------------------

struct ContaBanco {
    int id = 0;
    int conta = 0;
    QString nome;
};

// Every account in number order (a shop has a handful).
bool LeContas(db::Connection &c, QVector<ContaBanco> *contas, QString *erro);
// "CONTA : 00001 - BANCO" for an account, kContaNaoCadastrada without one.
QString LegendaConta(const ContaBanco *conta);
// The list item of the statement's screen: "00001 - BANCO".
QString ItemConta(const ContaBanco &conta);
// A typed account number: a whole number from 1 to kMaiorConta.
bool NumeroContaValido(const QString &texto, int *numero);
// "&Nova Conta": the highest number plus one, 1 without accounts.
bool ProximaConta(db::Connection &c, int *proposta, QString *erro);
// The account with that number (the first one stored, by ID).
bool ProcuraConta(db::Connection &c, int numero, ContaBanco *conta, bool *existe, QString *erro);
// Stores a new account. Inside one transaction the GERAID row is raised
// and the number looked up again, so of two terminals storing one number
// one gets it and the other *jaExiste.
// The fields as the screens label them, which a refusal names.
inline const QString kCampoConta = QStringLiteral("Conta");
inline const QString kCampoNomeConta = QStringLiteral("Nome");
inline const QString kCampoHistoricoLancamento = QStringLiteral("Historico");
inline const QString kCampoCodigoLancamento = QStringLiteral("Cod Desp/Cred");
inline const QString kCampoCodigoDespesa = QStringLiteral("Codigo");
inline const QString kCampoNomeDespesa = QStringLiteral("Nome");
// A number below 1, or a name the column cannot hold whole (in capitals, the
// shop's set), is refused naming its field; the same for a rename.
bool CriaConta(db::Connection &c, int numero, const QString &nome, int *id, bool *jaExiste, QString *erro);
bool RenomeiaConta(db::Connection &c, int id, const QString &nome, QString *erro);
bool ExcluiConta(db::Connection &c, int id, QString *erro);
// Deletes the accounts numbered 0 or without a number.
bool LimpaContasSemNumero(db::Connection &c, QString *erro);

// --- Entries ------------------------------------------------------------------------

// Only "D" (after trimming) is a debit; any other text is a credit.
QChar TipoDigitado(const QString &texto);

struct Lancamento {
    int id = 0;
    QDate data;
    QString historico;
    double debito = 0;
    double credito = 0;
    QVariant desp; // null: no code
    int conta = 0;
    // "D" when the debit is not 0, else "C".
    QChar Tipo() const { return debito != 0 ? QLatin1Char('D') : QLatin1Char('C'); }
    double Valor() const { return debito != 0 ? debito : credito; }
};

// The fields of the entry dialogs as typed.
struct CamposLancamento {
    QString data, historico, tipo, codigo, valor;
};

// The fields read into an entry (date, history in upper case, type, code,
// value); false when the date does not convert or the value is not an amount
// of at least 0,01 (quantia::LePositivo), or the code is not digits
// (quantia::LeCodigo; blank leaves desp as it was), with *erro naming the
// field. The history is kept whole, in upper case.
bool LeCampos(const CamposLancamento &campos, Lancamento *l, QString *erro = nullptr);

bool LeLancamento(db::Connection &c, int id, Lancamento *l, bool *existe, QString *erro);
// New entry of the account; its ID from the generator CAIXA. Both writers
// refuse, naming the field, a date the database cannot keep, a history its
// column cannot hold whole, an amount past a price's range.
bool InsereLancamento(db::Connection &c, const Lancamento &l, int *id, QString *erro);
bool AlteraLancamento(db::Connection &c, const Lancamento &l, QString *erro);
bool ExcluiLancamento(db::Connection &c, int id, QString *erro);

// --- Codes ----------------------------------------------------------------------------

struct CodigoDespesa {
    int id = 0;
    int codigo = 0;
    QString nome;
};
bool ProcuraCodigo(db::Connection &c, int codigo, CodigoDespesa *cod, bool *existe, QString *erro);
// "&Confirmar": renames the code when it exists, else stores it (one
// transaction). False with erro naming the field when the code is not
// digits (quantia::LeCodigo) or the name does not fit its column whole, or
// with the database's text.
bool GravaCodigo(db::Connection &c, const QString &codigo, const QString &nome, CodigoDespesa *gravado,
                 QString *erro);
bool ExcluiCodigo(db::Connection &c, int id, QString *erro);

// --- The statement -------------------------------------------------------------------

struct LinhaExtratoBanco {
    QDate data;
    int desp = 0;
    QString historico;
    double credito = 0;
    double debito = 0;
};
struct ExtratoConta {
    double saldoAnterior = 0; // the entries before the period, credit less debit
    QVector<LinhaExtratoBanco> linhas; // from the first day to the last, both included
};
// The chosen item must not start with "00000" and both dates must convert:
// otherwise false and the screen says kMsgErroExtrato.
bool ConfereExtratoBanco(const QString &item, const QString &de, const QString &ate, int *conta, QDate *inicio,
                    QDate *fim);
// Amounts rounded to the cent as they are read (rows stored while the
// columns were single precision keep its tail), so the balances add exact
// cents.
bool MontaExtrato(db::Connection &c, int conta, const QDate &de, const QDate &ate, ExtratoConta *extrato,
                  QString *erro);
// The report's rows: Data, Desp, Historico, Credito, Debito.
void PreencheExtrato(const ExtratoConta &extrato, db::MemTable &tabela);

// --- Totals per code -------------------------------------------------------------------

struct TotalCodigo {
    int id = 0;
    int codigo = 0;
    QString nome;
    double valor = 0;
};
// Debits and credits added per code over every account in the period;
// entries whose code has no row count nowhere. The sums are made in
// memory and written to DESPESA.VALOR at the end in one transaction, so
// two terminals running the report at once each print their own sums.
// progresso gets 0..100 (a single entry gives 100).
bool TotaisPorCodigo(db::Connection &c, const QDate &de, const QDate &ate, QVector<TotalCodigo> *totais,
                     QString *erro, const std::function<void(int)> &progresso = {});
// The report's rows (CODIGO, NOME, VALOR), only the codes with movement
// when asked.
void PreencheTotais(const QVector<TotalCodigo> &totais, bool somenteComMovimento, db::MemTable &tabela);
