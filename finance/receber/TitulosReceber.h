#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <chrono>
#include <functional>

namespace db {
class Connection;
}

// A receivable title: one row of RECARQ. Numbers are not unique (a number
// typed by hand may repeat), so a title is written by its ID.
struct TituloReceber {
    int id = 0;
    QString duplicata;
    int codigo = 0;
    QString nome;
    QDate emissao, vencimento, baixa; // invalid when empty
    double valor = 0, juros = 0, valor1 = 0, valor3 = 0; // 0 when empty
    int tipo = 0;
    QString banco;
    int nfiscal = 0, vendedor = 0, caixa = 0, caixaBaixa = 0, terminal = 0, fpagto = 0;
    QString hora;

    bool aberto() const { return !baixa.isValid(); }
};

inline const QString kMsgTituloJaBaixado = QStringLiteral("|          Titulo ja Baixado             |");
// A settlement (or a payable's change) over a title another terminal changed
// since the screen read it, or holds in a write not yet committed: nothing is
// written and the screen reads the title again.
inline const QString kMsgTituloAlterado = QStringLiteral("Título alterado em outro terminal: confira e repita");
inline const QString kMsgTituloEmUso = QStringLiteral("Título em uso em outro terminal: confira e repita");
// How long a title's write waits on a row another terminal holds before it
// gives up with kMsgTituloEmUso.
inline constexpr std::chrono::milliseconds kEsperaTitulo{3000};

// What reaches the drawer, or leaves it, is the amount paid plus the interest
// (a negative interest is a discount): the discount never goes past the
// amount paid. False with MsgTitulo::DescontoMaior; compared in cents.
bool DescontoCabe(double valor, double juros, QString *erro);

// The first title bearing the number (the lowest ID). False with the
// database's text on failure; *achou false when no row bears it.
bool LeTituloReceber(db::Connection &c, const QString &numero, TituloReceber *titulo, bool *achou,
                     QString *erro);
bool LeTituloReceberPorId(db::Connection &c, int id, TituloReceber *titulo, bool *achou, QString *erro);

enum class Quitacao { Feita, JaBaixado, EmUso, Falhou };

// Settles title `id` only while it is still open: BAIXA and the given
// columns (names of RECARQ's columns; values bound), in the caller's
// transaction. JaBaixado (erro = kMsgTituloJaBaixado) when the row is
// settled already or gone, so the caller undoes the whole payment. A row
// another terminal holds is waited for kEsperaTitulo at most: then EmUso
// (erro = kMsgTituloEmUso), and the caller undoes its transaction.
Quitacao QuitaTitulo(db::Connection &c, int id, const QDate &baixa, const QVariantMap &colunas,
                     QString *erro);

// The terminal of the sale that wrote the title (its FATURA header: the
// title's number and session), by the closing report's ownership rule: a
// settlement rewrites TERMINAL, so the title's own terminal counts only
// when a header of that terminal exists; otherwise the header of another
// terminal (the lowest, should several share number and session). 0 when
// the title names no sale or no header exists.
bool TerminalDaVenda(db::Connection &c, const TituloReceber &titulo, int *terminal, QString *erro);

// --- Interest ---------------------------------------------------------------

// A rate typed on a screen or read from a settings file, in percent: "0,33"
// or "0.33"; a text that is not a number counts as 0.
double TaxaDoTexto(const QString &texto);

// The overdue figure of the title file, advice only: simple interest at a
// daily rate over the whole days from the due date to today. Nothing is
// computed when the title is not overdue (due today, later, or no due
// date): the texts then show zeros.
struct JurosDiarios {
    int dias = 0;
    double taxaTotal = 0; // percent
    double juros = 0;
    QString textoDias;  // "  10 D/Venc."
    QString textoTaxa;  // "Tx total    3,30%"
    QString textoJuros; // "        3,30"
};
JurosDiarios CalculaJurosDiarios(double valor, const QDate &vencimento, const QDate &hoje, double taxaDia);

// The interest of the settlement of several titles: a monthly rate pro
// rata over 30-day months, from the due date's midnight to the moment
// given, in fractional days. Negative for a title not yet due; 0 without a
// due date or at a rate of 0.
double CalculaJurosMensais(double valor, const QDate &vencimento, const QDateTime &agora, double taxaMes);

// --- The title file -----------------------------------------------------------

namespace MsgTitulo {
inline const QString NaoLocalizada = QStringLiteral("Duplicata nao Localizada, Cadastra?");
inline const QString ClienteNaoCadastrado = QStringLiteral("         Cliente não Cadastrado            ");
inline const QString CaixaFechadoBusca = QStringLiteral("  caixa fechado...   ");
inline const QString CaixaFechadoBaixa =
    QStringLiteral(".                  -- >  Caixa Fechado  <--          \n"
                   "|    Para baixar titulo é obrigatorio o caixa aberto    |");
inline const QString ImprimirRecibo = QStringLiteral("Deseja Imprimir Recibo do pagamento?");
inline const QString CaixaAberto = QStringLiteral("|     Caixa Aberto      |");
inline const QString CaixaFechado = QStringLiteral("|    Caixa Fechado      |");
// "Confirmar" over a number whose title the screen does not show (%1: the number).
inline const QString NaoMostrado =
    QStringLiteral("Duplicata: o titulo %1 não está na tela; "
                   "tecle Enter no número para mostrá-lo antes de confirmar");
inline const QString DescontoMaior = QStringLiteral("Juros: o desconto não pode passar do valor pago");
} // namespace MsgTitulo

// The daily rate of the title file: line 0 of Juros.INI (the maker folder),
// as typed; "0,33" when the file is missing.
inline const QString kJurosIni = QStringLiteral("c:\\kestrum\\Juros.INI");
QString LeTaxaDiaria();
// Writes the text as the file's only line. False with the reason.
bool GravaTaxaDiaria(const QString &texto, QString *erro);

// A customer's open titles: due after today, and overdue (due today counts
// here, though it carries no interest yet); titles without a due date are in
// neither. The total is the two figures as shown, added.
struct TotaisCliente {
    double aVencer = 0, vencido = 0;
    QString textoAVencer() const;
    QString textoVencido() const;
    QString textoTotal() const;
};
// `codigo` as the field holds it: a text that is not a whole number names no
// customer and sums nothing.
bool TotaisDoCliente(db::Connection &c, const QString &codigo, const QDate &hoje, TotaisCliente *totais,
                     QString *erro);

// The settlement types as the title file lists them, in code order:
// "000 NOME" (the code in three digits, one blank, the name).
bool ItensTiposBaixa(db::Connection &c, QStringList *itens, QString *erro);

// A customer's name by the code typed; false in *achou for a code that is no
// whole number or names no customer.
bool NomeDoCliente(db::Connection &c, const QString &codigo, QString *nome, bool *achou, QString *erro);

// The number of the title that takes a partial settlement's balance: the
// first two characters of the settled title's number, "-", and a value of
// the generator RECARQ in at least seven digits ("05-0000318").
QString NumeroComplemento(const QString &numero, qint64 gerado);

// A date field of the title file ("dd/mm/yy"; the mask's bare slashes and
// blanks count as empty). True with an invalid *data for an empty field;
// false with the conversion's message for a text that is no date.
bool DataDoCampo(const QString &texto, QDate *data, QString *erro);

// What the title file's fields hold when "Confirmar" is pressed, as typed.
struct CamposTitulo {
    QString numero, codigo, nome, emissao, vencimento, baixa, tipo, banco, valor, juros, vendedor;
    // The title the screen shows, as it read it (id 0 when none). A
    // settlement typed over an open title that another terminal settled
    // meanwhile is refused, while confirming a title shown settled writes
    // nothing, quietly; one another terminal changed since is refused too.
    TituloReceber mostrado;
};

enum class Confirmacao {
    Nada,         // nothing to write (empty number, a settled title, no settlement date)
    Criado,       // a new open title
    Baixado,      // settled, with its complement when paid in part
    JaBaixado,    // settled by another terminal first (MsgTitulo: kMsgTituloJaBaixado); nothing written
    OutroTerminal, // changed by another terminal since the screen read it (kMsgTituloAlterado), or held
                   // by one past kEsperaTitulo (kMsgTituloEmUso); nothing written
    CaixaFechado, // no session open at the moment of writing; nothing written
    Recusado,     // a field that does not convert, an amount below 0,01, a code naming no customer, or
                  // a number whose title is not the one shown; erro names the field
    Falhou,       // the database refused; nothing written; erro holds its text
};
enum class CampoTitulo { Nenhum, Numero, Codigo, Emissao, Vencimento, Baixa, Valor, Juros };

struct ResultadoConfirmacao {
    Confirmacao resultado = Confirmacao::Nada;
    QString erro;
    CampoTitulo campo = CampoTitulo::Nenhum; // the field refused
    int id = 0;    // the row written (new or settled)
    int caixa = 0; // the session the settlement recorded
    QString complemento; // the number of the balance's title, when one was written
    double saldo = 0;
    // " Foi gerado um titulo complementar de N. ... com o saldo R$ ..."; empty without a complement.
    QString mensagemComplemento() const;
};

// "Confirmar" of the title file. The type and seller fields are codes (blank
// 0; letters refused naming them); the number and bank must fit their
// columns whole; the value and interest fields count as 0 when empty, and
// refuse anything else that is no number (quantia::Le); a value below 0,01 is
// refused for a settlement or a new title, and so is a discount above the
// amount paid. Only the title the screen shows (idMostrado, still bearing the
// number) is written: a number found in the file whose title is not the one
// shown is refused (MsgTitulo::NaoMostrado). Then, in one transaction:
// - the title shown, with a valid settlement date while its
//   stored settlement date is empty: the row is settled by its ID, only while
//   still open (BAIXA, CAIXABAIXA = the session, TERMINAL, VALOR = VALOR3 =
//   the amount paid, JUROS, TIPO, BANCO; VALOR1 = the stored value when it
//   holds none yet), and when the amount paid is below the stored value a
//   complementary open title takes the difference (same issue and due dates
//   as shown, the stored seller, session, terminal and sale number);
// - a number not in the file (not empty): a new open title from the fields
//   (its customer must exist; issue and due dates must be dates).
// The settlement writes only while the title is as the screen read it
// (campos.mostrado: number, customer, name, dates, value, interest, type,
// bank, seller), compared inside the transaction; else OutroTerminal.
// The amounts are stored to the cent (halves away from zero).
// Nothing else is written: edits to a known title's other fields are not
// stored, and no balance is split off without a settlement. `leCaixa` reads
// the terminal's open session at the moment of writing (0 = closed, which
// refuses the write).
using LeCaixaAberto = std::function<int()>;
ResultadoConfirmacao ConfirmaTitulo(db::Connection &c, const CamposTitulo &campos, int terminal,
                                    const LeCaixaAberto &leCaixa);

// The payment receipt of the title file, one text per line (40-column
// receipt): the shop's header of the session values, the customer, the
// moment with the session and terminal, the title's lines, a DESCONTO line
// for a negative interest (else JUROS), the total, and the signature lines.
struct DadosRecibo {
    QString cliente, numero, emissao, vencimento, pagamento;
    double valor = 0, juros = 0;
    int caixa = 0, terminal = 0;
    QDateTime momento;
};
QStringList ReciboPagamentoTitulo(const DadosRecibo &d);
