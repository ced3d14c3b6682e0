#pragma once
#include "platform/db/Query.h"

#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

// Payment types (FORMAPAGA): a code of two digits that every sale title
// carries at its start ("03.000001234"), a name of 20 characters, BX ("S":
// a sale paid so is settled at once; "N": it stays open on the customer's
// account) and DAV ("S": the sale is also exported as a pre-sale document).

// The registry's notes, one paragraph a line.
const QStringList &NotasFormasPagamento();
// Codes outside 1..99 would not fit the titles' two characters.
inline const QString kMsgCodigoDoisDigitos
    = QStringLiteral("O codigo da forma de pagamento não pode ultrapassar 2 digitos");

// Asked before deleting a type that titles or payments name.
inline const QString kPerguntaExcluiFormaEmUso
    = QStringLiteral("Já há pagamentos lançados com esta forma de pagamento.\r\n"
                     "Os títulos continuam com o codigo e os relatórios podem sair errados.\r\n"
                     "Excluir mesmo assim ?");

// A code as typed into the registry.
enum class CodigoForma {
    Valido, // 1..99
    Nenhum, // empty, 0, or not a number: nothing is stored
    ForaDaFaixa, // a whole number outside 1..99 (digits beyond 32 bits too)
};
CodigoForma AvaliaCodigoForma(const QString &texto, int *codigo = nullptr);

// What "Confirme" stores of the flags: BX is "N" only when typed so, DAV
// "S" only when typed so.
QString BaixaParaGravar(const QString &bx);
QString DavParaGravar(const QString &dav);
// The registry's fields, as a refusal names them.
inline const QString kCampoCodigoForma = QStringLiteral("Codigo");
inline const QString kCampoNomeForma = QStringLiteral("Nome");
// The name as stored: trimmed (whole: Confirma refuses one its column cannot hold).
QString NomeFormaParaGravar(const QString &nome);

class CadastroFormasPagamento {
public:
    explicit CadastroFormasPagamento(db::Connection &c);

    // Every type in code order (the registry's grid).
    db::Query &Lista() { return m_lista; }
    bool Recarrega(QString *erro);

    // The registry's four fields.
    struct Campos {
        QString codigo, nome, bx, dav;
    };
    // The list's current row (all empty when there is none), the code as "00".
    Campos CamposAtuais();

    // Leaving the code field: a whole number is written back as "00" and its
    // type looked up in the list (the list stands on it when found). Name, BX
    // and DAV come from it; empty when there is none or the text is no number.
    Campos SaiDoCodigo(const QString &codigo);

    // "Novo": the highest code plus one, without leading zeros ("1" on an
    // empty table). Remembered: should another terminal store that code
    // first, "Confirme" takes the next free one instead.
    bool ProximoCodigo(QString *codigo, QString *erro);

    enum class Resultado {
        Inserido,
        Alterado,
        Nada, // code empty, 0 or not a number (then "0" in campos->codigo)
        ForaDaFaixa, // kMsgCodigoDoisDigitos
        JaCadastrado, // typed by hand and stored meanwhile by another terminal (erro says so)
        Recusado, // letters or a sign in the code, a name past its column: erro names the field
        Falhou, // erro holds the database's text
    };
    // "Confirme": a code found in the list updates that type by its ID; a new
    // code inserts one. campos gets what was stored; the list is read again
    // and stands on that code.
    Resultado Confirma(Campos *campos, QString *erro);

    // Whether sale titles ("NN." and "NN-" numbers) or account payments
    // (FPAGTO) name the code.
    bool EmUso(const QString &codigo, bool *emUso, QString *erro);
    // "Excluir": every type with that code (nothing for a text that is no
    // number); the list is read again and stands on its first row.
    bool Exclui(const QString &codigo, QString *erro);

private:
    db::Connection &m_c;
    db::Query m_lista;
    int m_proposto = 0;
};

// The picker: at most 30 types, first in code order, then those whose name
// holds the typed text (with or without accents, in any case) in name order.
class BuscaFormaPagamento {
public:
    explicit BuscaFormaPagamento(db::Connection &c);
    db::Query &Lista() { return m_lista; }
    bool Abre(QString *erro = nullptr);
    bool Procura(const QString &texto, QString *erro = nullptr);
    // The current row's code as the callers read it back ("" with no rows).
    QString CodigoAtual();

private:
    bool abre(const QString &sql, const QVariantList &valores, QString *erro);
    db::Query m_lista;
};
