#pragma once
#include "platform/db/Query.h"

#include <QString>
#include <QVector>

#include <optional>

namespace db {
class Connection;
}

// Suppliers (FORNECEDOR): a whole-number code the products, purchase orders
// and payables keep, and the supplier's name, address and contacts.

inline const QString kMsgFornecedorNaoLocalizado = QStringLiteral("Fornecedor nao Localizado, Cadastra?");
inline const QString kMsgExcluiFornecedor = QStringLiteral("Deseja Excluir Este Registro ?");
inline const QString kMsgCodigoFornecedorEmUso = QStringLiteral("Codigo já Utilizado em outro Fornecedor ");
inline const QString kMsgFornecedorExcluido = QStringLiteral("Este fornecedor foi excluído em outro terminal.");

// A supplier code as typed: digits only (blanks around them ignored) that fit
// a 32-bit integer. Nothing for an empty text, letters, signs or a number too
// large.
std::optional<int> CodigoFornecedor(const QString &texto);
// The code as the registry shows it: six digits, leading zeros included
// (42 gives "000042"); a longer code whole.
QString CodigoFornecedorNaTela(int codigo);

// The name of supplier `codigo` (the first row of that code), for the screens
// that show it beside a typed code. `achou` false when no supplier has it;
// false with the database's text when the read fails.
bool LeNomeFornecedor(db::Connection &c, int codigo, bool *achou, QString *nome, QString *erro);

// The text columns typed on the registry, in the order the screen takes them,
// with their sizes, letter case (EMAIL and PAGINA in lower case, the rest
// in capitals) and captions.
struct CampoFornecedor {
    QString coluna;
    int tamanho;
    bool minusculas;
    QString rotulo;
};
const QVector<CampoFornecedor> &CamposFornecedor();
// A typed text in its column's letter case (whole: Salva refuses one the
// column cannot hold).
QString TextoFornecedor(const QString &coluna, const QString &texto);

// The registry: the list of every supplier (the columns its grid shows, in
// the table's order, that is by ID) and the current supplier's whole row,
// read by its ID. Changes are kept in the current row (in edit) until they
// are saved; moving to another supplier saves them first and stays where it
// is when that fails.
//
// Codes stay unique across terminals: every write that gives a supplier a
// code (a new supplier, a code changed by hand) runs in one transaction that
// first takes the shop's code lock (the one GERAID row, updated in place), so
// two terminals doing it at once take turns; the second, meeting the first's
// commit, runs again and sees the code the first stored. Rows already stored
// may repeat a code: nothing is added to the table to forbid it.
class CadastroFornecedor {
public:
    explicit CadastroFornecedor(db::Connection &c);

    db::Query &Lista() { return m_lista; }
    db::Query &Atual() { return m_atual; }
    bool TemAtual() const { return m_atual.Active() && !m_atual.IsEmpty(); }
    int IdAtual() const;
    // The ID of a row of the list (0 outside it).
    int IdDaLinha(int linha) const;
    // The code the current supplier shows (the one typed when it is being
    // renumbered); nothing without a supplier or without a code.
    std::optional<int> CodigoAtual() const;

    // Opens the list; the first supplier is the current one.
    bool Abre(QString *erro);

    // Pending changes of the current supplier.
    bool Alterado() const;
    // A typed text into a column of the current supplier (in its case and
    // size); starts the edit. Nothing without a current supplier.
    void Altera(const QString &coluna, const QString &texto);
    void Descarta();

    enum class Resultado { Feito, CodigoEmUso, Recusado, Falhou };

    // "Confirmar e Salvar": the current supplier's changes. A code that
    // differs from the stored one is looked up again inside the write: one
    // another supplier holds is refused (CodigoEmUso, with its message in
    // *erro) and nothing is written. A text changed that its column cannot
    // hold whole (longer, a character outside the shop's set) is refused
    // (Recusado) naming the field. On failure the changes stay pending.
    Resultado Salva(QString *erro);

    // Makes the supplier with that ID current, saving pending changes first.
    Resultado VaiPara(int id, QString *erro);
    enum class Movimento { Primeiro, Anterior, Proximo, Ultimo };
    Resultado Navega(Movimento m, QString *erro);

    // "Novo Fornecedor": pending changes saved first, then a new ID from the
    // generator and the code one above the greatest stored (1 on an empty
    // table), drawn inside the inserting transaction; the row (ID and code
    // only) is stored at once and becomes current.
    Resultado Novo(QString *erro);
    // The same with a code chosen by hand (the empty table's "Cadastra?"):
    // refused with CodigoEmUso when another supplier holds it.
    Resultado Cadastra(int codigo, QString *erro);

    // Leaving the code box with a code typed.
    enum class SaidaCodigo {
        Igual,         // the current supplier's own code: nothing changes
        Mostrado,      // a supplier has it: it is current now, changes dropped
        NovoCodigo,    // none has it: the current supplier takes it, to be saved
        NaoLocalizado, // none has it and there is no current supplier
        Falhou
    };
    SaidaCodigo SaiDoCodigo(int codigo, QString *erro);

    // "Pesquisa": the supplier with that code (the first stored) becomes
    // current, pending changes saved first; *achou false leaves all as it was.
    Resultado Localiza(int codigo, bool *achou, QString *erro);

    // "Exluir": deletes the current supplier (products, orders and payables
    // keep its code); the row that takes its place in the list is current.
    Resultado Exclui(QString *erro);

private:
    bool recarregaLista(QString *erro);
    bool leAtual(int id, QString *erro);
    // Reads the supplier and puts the list on it (reloading it when the
    // supplier is not in it); with no such row, the list's first one.
    bool mostra(int id, QString *erro);
    Resultado salvaPendente(QString *erro);
    Resultado insere(std::optional<int> codigo, QString *erro);

    db::Connection &m_c;
    db::Query m_lista;
    db::Query m_atual;
};

// The supplier picker's list: at most 30 suppliers (code, name, CNPJ) in name
// order, all of them or those whose name holds the text typed.
class BuscaFornecedores {
public:
    explicit BuscaFornecedores(db::Connection &c);

    db::Query &Lista() { return m_lista; }
    // An empty text lists the first 30 by name; any other those whose name
    // holds it as the shop means it (ContemTexto: "agua" lists "ÁGUA PURA").
    bool Procura(const QString &texto, QString *erro = nullptr);
    // The code of the list's current row as text ("" when the list is empty).
    QString CodigoAtual() const;

private:
    db::Connection &m_c;
    db::Query m_lista;
};

// The printed listing's rows: every supplier with the columns it prints, by
// name or by code (equal names in code order).
enum class OrdemFornecedores { Alfabetica, Codigo };
bool AbreListagemFornecedores(db::Query &q, OrdemFornecedores ordem, QString *erro = nullptr);
