#pragma once
#include "customers/orcamento/Orcamentos.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

// A quote opened again after it was made: the list it is chosen from (open,
// billed or all), the billed flag, the deletion of every open quote, the
// header read back into the screen and the header saves of the editing
// screen. The lines, the totals and the item entry are the quote entry's
// (Orcamentos.h, ItensOrcamento.h).

inline const QString kMsgAcessoNaoAutorizado = QStringLiteral("       Acesso não autorizado         ");
inline const QString kMsgSomenteSenhaMaster = QStringLiteral("   Somente senha Master  ");
inline const QString kPerguntaExcluiNaoFaturados = QStringLiteral("Deseja Excluir os orçamentos não faturados ?");
// The closing save's number when no quote was loaded (matches no row).
inline constexpr int kNumeroNenhumOrcamento = 0;

// --- The list -------------------------------------------------------------------------

// "Selecione": "À Faturar", "Faturados", "Todos".
enum class FiltroEdicao { AFaturar, Faturados, Todos };

// The newest quotes shown in the list; an older one is opened by typing
// its number, which the screen says when the list was cut.
inline constexpr int kLimiteListaEdicao = 500;
inline const QString kMsgListaEdicaoCortada =
    QStringLiteral("Lista limitada aos %1 orçamentos mais recentes: digite o número dos demais.").arg(kLimiteListaEdicao);

struct ItemListaEdicao {
    int id = 0;
    QString faturado;
    QString codCliente;
    QString cliente; // the customer's NOME (30), empty when none has that code
    QDate data;
    QString vendedor;
    double valor = 0;
};

// The list's statement (newest first, kLimiteListaEdicao rows, quotes with a
// customer only).
QString SqlListaEdicao(FiltroEdicao filtro);
// *cortada: whether more quotes are selected than the list holds.
bool LeListaEdicao(db::Connection &c, FiltroEdicao filtro, QList<ItemListaEdicao> *lista, QString *erro,
                   bool *cortada = nullptr);

// "Marcar Fat/N Faturado": a quote not billed becomes billed ("X"), a billed
// one open again (the empty text). False with the database's text; *achado
// false when no quote has that number.
bool AlternaFaturado(db::Connection &c, int numero, bool *achado, QString *erro);

// "Excluir não faturados": every open quote with a customer and its lines,
// in one transaction. *excluidos: the quotes deleted.
bool ExcluiNaoFaturados(db::Connection &c, int *excluidos, QString *erro);

// --- Loading ------------------------------------------------------------------------------

// The header of a quote as the screen takes it in.
struct OrcamentoEditado {
    int numero = 0;
    QString cliente;     // CODCLIENTE as text
    QString nomeCliente; // the customer's NOME; empty when none
    QString vendedor;    // VENDEDOR as text
    QString observacao;
    QString desconto;    // DESCONTO as a whole number
    QString intervalo;
    QString data;        // dd/mm/yy; empty when the quote has none
    QString prazo;       // the payment type's text
    QString nparcela;
    QString tabela;      // the price table it was priced with
    bool faturado = false; // FATURADO "X": the quote is only shown
};
// The quote of that number; *achado false when none has it.
bool LeOrcamentoEditado(db::Connection &c, int numero, OrcamentoEditado *o, bool *achado, QString *erro);

// The "Orçamento N." box: a whole number above 0.
bool NumeroDoOrcamento(const QString &texto, int *numero);

// The price table of a stored TABELA ("B Atacado" -> 1): by its first letter,
// 0 for anything else.
int IndiceTabela(const QString &tabela);
// The item of a "00-NAME" list whose code (the text before "-") is `codigo`
// as a whole number; -1 when none.
int IndiceDoCodigo(const QStringList &itens, const QString &codigo);

// --- Header saves --------------------------------------------------------------------------

// Each checks what it writes (ValidaCabecalho, and the date when one is
// typed), answering false with the message naming the field and composing
// nothing then.
// Before a line is added: TABELA, then PRAZO and FORMA, VENDEDOR,
// CODCLIENTE, NPARCELA and OBSERVACAO when not blank, DATA when the quote has
// a date, DESCONTO (0 when blank).
bool SqlCabecalhoEdicao(int numero, const CabecalhoOrcamento &h, ComandoCabecalho *cmd, QString *erro);
// Leaving the discount field: DESCONTO alone (the order number CODIGO is
// never touched), a whole percentage from 0 to 100 (kMsgDescontoInvalido
// otherwise).
bool SqlDescontoEdicao(int numero, int percentual, ComandoCabecalho *cmd, QString *erro);
// Closing the screen: TABELA, then each only when not blank: PRAZO and
// FORMA, VENDEDOR, CODCLIENTE, NPARCELA, OBSERVACAO, INTERVALO, DESCONTO.
bool SqlFechamentoEdicao(int numero, const CabecalhoOrcamento &h, ComandoCabecalho *cmd, QString *erro);

// visuorca.INI: true when its line 0 is "S"; *existe false when there is no
// file (the option then stays as it is).
bool LeVisuOrca(bool *existe);
