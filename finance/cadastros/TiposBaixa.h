#pragma once
#include "platform/db/Query.h"

#include <QString>

namespace db {
class Connection;
}

// Settlement types (TIPBAIXA): a code and a name of 20 characters, offered
// by the title files. The table's ID comes from the generator TIPBAIXA, which
// is also the shop's sale counter: every type stored moves the next sale
// number on by one. The counter is set back to 0 above 100000, so IDs repeat
// and a row is known by its ID together with its values.
inline const QString kMsgCodigoTipoInvalido = QStringLiteral("|          Codigo não Valido         |");

class CadastroTiposBaixa {
public:
    explicit CadastroTiposBaixa(db::Connection &c);

    // Every type in code order (the screen's read-only grid).
    db::Query &Lista() { return m_lista; }
    bool Recarrega(QString *erro);

    struct Campos {
        QString codigo, nome;
    };
    // The list's current row (empty when there is none).
    Campos CamposAtuais();
    // Leaving the code field: the list stands on the type with that code and
    // its name comes back; an unknown code or a text that is no number gives
    // no name.
    Campos SaiDoCodigo(const QString &codigo);

    // "&Novo": the highest code plus one ("1" on an empty table). Remembered:
    // should another terminal store that code first, "&Confirmar" takes the
    // next free one.
    bool ProximoCodigo(QString *codigo, QString *erro);

    enum class Resultado {
        Inserido,
        Alterado, // the name of the code's type
        CodigoInvalido, // empty, not a whole number, or below 1 (kMsgCodigoTipoInvalido); a name past its column (named)
        JaCadastrado, // typed by hand and stored meanwhile by another terminal (erro says so)
        Falhou, // erro holds the database's text
    };
    // "&Confirmar": a code the list holds renames that type; a new one is
    // inserted with the next value of TIPBAIXA as its ID. campos gets what
    // was stored; the list is read again and stands on it.
    Resultado Confirma(Campos *campos, QString *erro);

    // "&Excluir": the list's current row alone; the list is read again.
    bool Exclui(QString *erro);

private:
    db::Connection &m_c;
    db::Query m_lista;
    int m_proposto = 0;
};
