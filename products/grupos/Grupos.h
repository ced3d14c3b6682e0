#pragma once
#include "platform/db/Query.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace db {
class Connection;
}

// Product groups (TIPOS: an integer code the products keep in CLASSE, and a
// name of 20 characters). The registry screen's list and its three actions.
// The registry's fields, as the screen labels them.
inline const QString kCampoCodigoGrupo = QStringLiteral("Codigo");
inline const QString kCampoNomeGrupo = QStringLiteral("Nome do Grupo/Familia");

class CadastroGrupos {
public:
    explicit CadastroGrupos(db::Connection &c);

    // Every group in code order.
    db::Query &Lista() { return m_lista; }
    bool Recarrega(QString *erro);

    // "Novo": the highest code plus one, "1" when there is no group. The
    // code is only proposed: "Confirme" draws it again when it stores it.
    bool ProximoCodigo(QString *codigo, QString *erro);

    enum class Resultado { Inserido, Renomeado, Nada, JaCadastrado, Recusado, Falhou };
    // "Confirme": a code that is not a whole number from 1 up, or a name the
    // column cannot hold whole (longer, a character outside the shop's set),
    // is refused (Recusado) naming its field, nothing written and *codigo as
    // typed. A code of the list shown
    // renames that group; another code inserts a group, in one transaction
    // that first takes the shop's code lock (the one GERAID row), so two
    // terminals storing at once take turns and each looks the code up after
    // the other's commit. Taken meanwhile by another terminal, the code
    // "Novo" proposed gives way to the next free one (back in *codigo); one
    // typed by hand is refused (JaCadastrado, its message in *erro), nothing
    // written, and the list reloaded shows the other terminal's group, which
    // a second "Confirme" renames knowingly. The list is reloaded and stands
    // on the code's row (on the first one when the code has none).
    Resultado Confirma(QString *codigo, const QString &nome, QString *erro);

    // "Excluir": the group with that code; products keep the code they had.
    // A code that is not a whole number is refused naming "Codigo".
    bool Exclui(const QString &codigo, QString *erro);

private:
    db::Connection &m_c;
    db::Query m_lista;
    int m_proposto = 0; // the code "Novo" proposed, 0 when none
};

// What "Confirme" tells when a code typed by hand was stored meanwhile by
// another terminal.
QString MensagemGrupoJaCadastrado(int codigo);

// The name as stored: trimmed (whole: Confirma refuses one its column cannot hold).
QString NomeGrupoParaGravar(const QString &nome);

// The group choice list other screens filter by: "0000 - Todos", then one
// item per group in code order, the code with four digits (more when it has
// more), " - " and the name.
inline const QString kGrupoTodos = QStringLiteral("0000 - Todos");
bool ItensEscolhaGrupo(db::Connection &c, QStringList *itens, QString *erro = nullptr);
// A group list as a screen words it: `todos` first, then every group in code
// order, its code by `mascara` (as many digits as the mask, more when it has
// more), `separador` and its name. False with the database's text (the list
// then holds `todos` alone).
bool ItensGrupos(db::Connection &c, const QString &mascara, const QString &separador, const QString &todos,
                 QStringList *itens, QString *erro = nullptr);
// The group an item (or a typed text) names: the number before " - " (the
// whole text when there is none); 0 means every group. Nothing when that is
// not a whole number.
std::optional<int> GrupoDaEscolha(const QString &item);
