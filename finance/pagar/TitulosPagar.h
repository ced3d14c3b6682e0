#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

namespace db {
class Connection;
class Query;
} // namespace db

// A payable title: one row of PAGARQ, with its history in PAGFIC ("D" when
// issued, "C" when settled). Numbers are not unique, so a title shown on the
// screen is written by its ID.
struct TituloPagar {
    int id = 0;
    QString duplicata;
    int codigo = 0;
    QString nome;
    QDate emissao, vencimento, baixa; // invalid when empty
    double valor = 0, juros = 0;
    int tipo = 0;
    QString banco, obs;

    bool aberto() const { return !baixa.isValid(); }
};

namespace MsgPagar {
inline const QString NaoLocalizada = QStringLiteral("Duplicata nao Localizada, Cadastra?");
inline const QString FornecedorNaoCadastrado = QStringLiteral("         Fornecedor não Cadastrado            ");
inline const QString NaoAutorizado = QStringLiteral("     Usuario não autorizado      ");
inline const QString Excluir = QStringLiteral("Deseja Excluir Este Titulo ?");
inline const QString DataBaixa = QStringLiteral("|     Informe a data da baixa (dd/mm/aa)     |");
inline const QString DadoInvalido = QStringLiteral("|     Informar um dado valido...      |");
inline const QString ErroRelatorio = QStringLiteral("|     Erro no relatório, verifique as datas     |");
inline const QString FaltaTipo = QStringLiteral("      Falta Escolher o Tipo      ");
} // namespace MsgPagar

// The first title bearing the number (trimmed; the lowest ID). *achou false
// when none does. False with the database's text.
bool LeTituloPagar(db::Connection &c, const QString &numero, TituloPagar *titulo, bool *achou, QString *erro);
bool LeTituloPagarPorId(db::Connection &c, int id, TituloPagar *titulo, bool *achou, QString *erro);

// The supplier's name by the code typed; *achou false for a code that is no
// whole number or names no supplier.
bool NomeDoFornecedor(db::Connection &c, const QString &codigo, QString *nome, bool *achou, QString *erro);

// What the title screen's fields hold when "F7/Con&firmar" is pressed, as typed.
struct CamposPagar {
    QString numero, codigo, nome, emissao, vencimento, baixa, tipo, banco, valor, juros, obs;
    TituloPagar mostrado; // the title shown, as the screen read it (id 0: none)
    bool novo = false;  // the new-title mode
    bool baixa_ = false; // the settlement mode
};

enum class ConfirmacaoPagar {
    Nada,     // an empty number, or no title shown outside the new-title mode
    Criado,   // a new title with its "D" row (and its "C" row when settled at once)
    Alterado, // the title shown, changed
    Baixado,  // the title shown, settled, with its "C" row
    Excluido, // the title shown, deleted with its history
    JaBaixado, // settled already (by another terminal first): nothing written; erro = kMsgTituloJaBaixado
    OutroTerminal, // changed by another terminal since the screen read it (kMsgTituloAlterado), or held
                   // by one past kEsperaTitulo (kMsgTituloEmUso): nothing written
    Recusado, // a field that does not convert or an unknown supplier: erro and campo say which
    Falhou,   // the database refused; nothing written; erro holds its text
};
enum class CampoPagar { Nenhum, Codigo, Emissao, Vencimento, Baixa, Tipo, Valor, Juros };

struct ResultadoPagar {
    ConfirmacaoPagar resultado = ConfirmacaoPagar::Nada;
    QString erro;
    CampoPagar campo = CampoPagar::Nenhum;
    int id = 0;
};

// The title screen's texts, as a refusal names them.
inline const QString kCampoDuplicataPagar = QStringLiteral("Duplicata");
inline const QString kCampoObsPagar = QStringLiteral("Observações/outras informações");
inline const QString kCampoBancoPagar = QStringLiteral("Banco");
// "F7/Con&firmar". An empty field leaves its column as it was (empty on a
// new title); a code, type or amount that is not a number (quantia::Le for
// the amounts), a value below 0,01 and a date that does not exist are
// refused with a message naming the field, writing nothing; the amounts are
// stored to the cent (halves away from zero), and a discount (a negative
// interest) past the value is refused as the receivables refuse it
// (DescontoCabe, with the stored figure for a field left empty); a number,
// observation or bank its column cannot hold whole is refused naming it. The
// settlement mode needs a settlement date. In one transaction:
// - new-title mode: a PAGARQ row (number trimmed; the supplier must exist)
//   and its "D" row; also settled at once, its "C" row;
// - otherwise the title shown (by its ID), its columns as typed; in the
//   settlement mode with BAIXA and its "C" row, only while the title is
//   still open: one settled meanwhile (another terminal came first) or shown
//   settled is JaBaixado, with nothing written. The title is written only
//   while every column the screen shows is as `mostrado` holds it (read
//   again inside the transaction); one another terminal changed is
//   OutroTerminal, and so is one it holds past kEsperaTitulo.
ResultadoPagar ConfirmaTituloPagar(db::Connection &c, const CamposPagar &campos);

// "Limpar Baixa" and "&Excluir" act on the title shown only while it stands
// as the screen read it (`mostrado`, every column it shows, read again in
// the transaction): one another terminal changed or deleted since is
// OutroTerminal with kMsgTituloAlterado, one it holds in a write not yet
// committed is waited for kEsperaTitulo at most, then OutroTerminal with
// kMsgTituloEmUso; nothing is written either way. Falhou with the
// database's text otherwise.

// "Limpar Baixa": the settlement date of the title shown corrected (an
// invalid date clears it); Alterado. The settlement's "C" history row (the
// latest of the title's number and supplier dated as the settlement) goes
// with a date cleared, the payment being undone, and takes the new date
// with one corrected: a settlement made afterwards has one "C" row.
ResultadoPagar CorrigeBaixa(db::Connection &c, const TituloPagar &mostrado, const QDate &baixa);

// "&Excluir": the title shown and its own history rows in one transaction
// (Excluido): those of its number (trimmed) and its supplier, unless another
// title of that number and supplier remains. Rows without a supplier (as
// older goods receipts left them) and other suppliers' rows are never
// touched; a title stored without a supplier leaves every history row.
ResultadoPagar ExcluiTituloPagar(db::Connection &c, const TituloPagar &mostrado);

// --- Searches -----------------------------------------------------------------

enum class FiltroBusca { Duplicata, Fornecedor, Nome };
enum class SituacaoBusca { Abertos, Pagos, Todos };

// At most this many titles a search lists. A search that matches more keeps
// those most likely wanted: of the open titles the oldest by due date (the
// first to pay), of the paid or all titles the newest by issue date, of the
// observation search the newest written; the screen says the list was cut,
// and a number typed, or a narrower search, reaches the others.
inline constexpr int kLimiteBusca = 500;
inline const QString kMsgPagarAbertosCortada =
    QStringLiteral("Lista limitada aos %1 títulos em aberto de vencimento mais antigo: filtre para ver os demais.")
        .arg(kLimiteBusca);
inline const QString kMsgPagarCortada =
    QStringLiteral("Lista limitada aos %1 títulos mais recentes: filtre para ver os demais.").arg(kLimiteBusca);

struct ConsultaPagar {
    QString sql;
    QVariantList valores;
    // Whether more titles match than the list holds ("select first 1 skip
    // N ID ..." with the same values), and what the screen then says.
    QString sqlMais;
    QString aviso;
};
// Whether the list `lidas` rows long that `consulta` read was cut. False
// with the database's text.
bool ConsultaCortada(db::Connection &c, const ConsultaPagar &consulta, int lidas, bool *cortada, QString *erro);

// The title picker's query: the number or the name containing the text (as
// typed, no wildcards of its own; its letters with or without accents and
// in any case, under NomeEmOrdem's collation), or the supplier's code; open,
// paid or all titles; by issue date (then number), at most kLimiteBusca rows. False with
// MsgPagar::DadoInvalido for a supplier code that is no whole number.
bool ConsultaBuscaPagar(FiltroBusca filtro, SituacaoBusca situacao, const QString &texto, ConsultaPagar *consulta,
                        QString *erro);
// The observation search: the titles whose OBS contains the text, compared
// as the picker compares it.
ConsultaPagar ConsultaObsPagar(const QString &texto);

// --- Supplier ledger card ---------------------------------------------------------

struct FichaFornecedor {
    QString fornecedor; // "      7  -  NAME": the code typed and that supplier's name
    QString periodo;    // "01/03/25 A 31/03/25"
    ConsultaPagar consulta; // EMISSAO, DUPLICATA, DEBITO, CREDITO by issue date
};
// The supplier picker of the ledger card: at most 100 suppliers (CODIGO,
// NOME, CNPJ) whose name starts with `inicio` (ComecaComTexto: "A" lists
// "ÁGUA PURA", on the name's index), by name in Portuguese order,
// equal names by code, then ID.
bool AbreEscolhaFornecedores(db::Query &q, const QString &inicio, QString *erro);

// The card of supplier `codigo`: its titles issued in the period, an open
// title's amount under DEBITO (owed), a settled one's under CREDITO (paid).
// False with MsgPagar::ErroRelatorio for a date that is empty or no date, or
// a code that is no whole number; with the database's text on failure.
bool ComporFichaFornecedor(db::Connection &c, const QString &codigo, const QString &de, const QString &ate,
                           FichaFornecedor *ficha, QString *erro);
