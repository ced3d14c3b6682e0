#pragma once
#include "finance/receber/TitulosReceber.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

// The customer's current account: every open title is a debit, every
// credit entry (settled, without a due date) a credit, in issue order with
// a running balance. Titles settled elsewhere (settled with a due date) are
// not part of it. The account screen and the listing by customer show this
// one statement; the account screen also writes its entries and prints
// their receipts and the sales' reprints.

// --- The statement ----------------------------------------------------------

// One row of the statement, with what a reprint of its sale needs.
struct LinhaExtrato {
    QString texto;      // the 105-column line
    int id = 0;
    QString duplicata;
    bool credito = false;
    double debito = 0, valorCredito = 0, saldo = 0;
    int nfiscal = 0, caixa = 0, terminal = 0; // the row's NFISCAL, CAIXA and TERMINAL (0 when empty)
    QDate emissao;
};

struct ExtratoCliente {
    QList<LinhaExtrato> linhas; // the rows shown (those issued on or after the start date)
    double totalDebito = 0, totalCredito = 0, saldo = 0; // over every row
    int linhasAntes = 0; // rows counted in the balance but issued before the start date
};

// The columns' titles as one line: "Nota       Emissao    Vencimento ...".
QString CabecalhoExtrato();
// The rule under and over the statement: 105 "=".
QString TracoExtrato();

// The statement of customer `codigo`: its rows "(baixa is null or
// vencimento is null)" ordered by issue date, then ID. Rows issued before
// `aPartirDe` (when valid) count in the balance and totals but get no line.
bool LeExtratoCliente(db::Connection &c, int codigo, const QDate &aPartirDe, ExtratoCliente *extrato,
                      QString *erro);
// Its statement (one value: the customer's code).
QString SqlExtratoCliente();

// The customer's row as the account, its receipts and the listings print it.
struct ClienteConta {
    bool existe = false;
    QString nome, endereco, bairro, cidade, estado, fone;
};
bool LeClienteConta(db::Connection &c, int codigo, ClienteConta *cliente, QString *erro);

// --- Entries ----------------------------------------------------------------

enum class TipoLancamento { Credito, Debito };

// What the screen holds when the entry is confirmed, as typed.
struct EntradaLancamento {
    QString codigoCliente;
    QString data;   // dd/mm/yy
    QString valor;  // "40,00"
    TipoLancamento tipo = TipoLancamento::Credito;
    QString descricao;  // NOME of the row
    int fpagto = 0;     // payment type of a credit entry; 0 = none (the row's FPAGTO stays empty)
};

// The messages of the entry's checks, in the order they are made.
namespace MsgConta {
inline const QString FaltaData = QStringLiteral(" Faltando data da baixa...  ");
inline const QString FaltaValor = QStringLiteral(" Faltando informar valor..  ");
inline const QString ValorNegativo = QStringLiteral(" Valor informado inferior aos valores dos titulos..  ");
inline const QString ClienteNaoCadastrado = QStringLiteral("         Cliente não Cadastrado            ");
inline const QString CaixaFechado = QStringLiteral("     Caixa Fechado... abrir caixa primeiro      ");
inline const QString PerguntaRecibo = QStringLiteral("Deseja Imprimir Recibo do pagamento?");
inline const QString CaixaAberto = QStringLiteral("|     Caixa Aberto      |");
inline const QString CaixaFechadoRotulo = QStringLiteral("|    Caixa Fechado      |");
inline const QString DescricaoPadrao = QStringLiteral("PAGAMENTO DIVERSOS");
// The label of the amount field, which the amount's messages name.
inline const QString CampoValor = QStringLiteral("Valor recebido");
inline const QString CampoDescricao = QStringLiteral("Descrição");
} // namespace MsgConta

enum class ResultadoLancamento {
    Gravado,
    DataInvalida,  // MsgConta::FaltaData
    ValorInvalido, // no number (quantia::MsgNaoNumero) or above the largest amount, naming the field
    ValorNegativo, // MsgConta::ValorNegativo
    ValorMenor,    // 0 up to 0,01: quantia::MsgMenor, naming the field
    SemCliente,    // MsgConta::ClienteNaoCadastrado
    CaixaFechado,  // MsgConta::CaixaFechado: no session open when the money is written
    Falhou,        // erro holds the database's text
};

// The checks alone, in their order (nothing is read): date, amount, sign,
// below 0,01. On Gravado the figures come back in *data and *valor;
// otherwise *mensagem (when given) says what was refused.
ResultadoLancamento ConfereLancamento(const EntradaLancamento &e, QDate *data, double *valor,
                                      QString *mensagem = nullptr);

// The row written.
struct LancamentoGravado {
    int id = 0;
    int codigo = 0;
    QDate data;
    double valor = 0;
    TipoLancamento tipo = TipoLancamento::Credito;
    int caixa = 0; // the session a credit entry carries
    int sessao = 0; // the session open when it was written
};

// "Confirmar Baixa": the checks, then the customer (it must exist), then
// the terminal's cash session read now through `leCaixa` (closed: refused),
// then one new row:
// ID drawn from the generator, DUPLICATA the ID as text, EMISSAO the date,
// a credit with BAIXA = the date, CAIXABAIXA = the session and FPAGTO, a
// debit with VENCIMENTO = the date; VALOR, TERMINAL, CODIGO, NOME. No title
// is settled. A refusal writes nothing and leaves its message in *erro
// (the database's text when it failed; a description its column cannot hold
// whole is Falhou naming "Descrição").
ResultadoLancamento LancaContaCliente(db::Connection &c, const EntradaLancamento &e, int terminal,
                                      const LeCaixaAberto &leCaixa, LancamentoGravado *gravado, QString *erro);
QString MensagemLancamento(ResultadoLancamento r);

// --- Receipts ---------------------------------------------------------------

struct ReciboConta {
    QString nomeEmpresa, cidadeEmpresa;
    QString nomeCliente;
    double saldoAnterior = 0; // the balance of the statement shown before the entry
    double valor = 0;
    TipoLancamento tipo = TipoLancamento::Credito;
    QDateTime momento;
    int avanco = 5; // the "." lines of paper feed (Cupom.INI line 15)
};
// The payment receipt: 25 lines and the feed. A debit raises the balance,
// so its "SALDO ATUAL" is the previous balance plus the amount.
QStringList TextoReciboConta(const ReciboConta &r);

// --- Sale reprint -----------------------------------------------------------

// The receipt of the sale a statement line names, rebuilt from its header
// and ledger rows: the sale found by number, session and terminal (the
// terminal of its header by the ownership rule of the titles). False with
// erro on a database failure; an empty list for a line without a sale.
bool TextoReimpressaoVenda(db::Connection &c, const LinhaExtrato &linha, const QString &nomeCliente,
                           QStringList *linhas, QString *erro);

// --- Payment type of a credit entry -----------------------------------------

struct FormaConta {
    int cd = 1;
    QString codigo = QStringLiteral("01"); // "00"
    QString nome = QStringLiteral("DINHEIRO");
};
// The type with code `codigo`; an empty code: the table's first row. None
// found (or a code that is no number): "01" DINHEIRO.
FormaConta FormaPagamentoConta(db::Connection &c, const QString &codigo);
