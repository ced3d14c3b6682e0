#pragma once
#include "platform/db/Comando.h"

#include <QString>
#include <QVector>

namespace db {
class Connection;
class MemTable;
} // namespace db

// The price lookup of the sale screen ("Consulta de preços").

// The statements tried in turn for a search text (blanks around it left
// out): products whose code, else whose name, else whose barcode contains
// it, every character as typed; at most 50, by name. A column that cannot
// hold the text (too long for it, a character the database cannot keep)
// has no statement.
QVector<db::Comando> SqlConsultaPrecos(const QString &texto);

// Runs them until one returns rows and leaves those rows (CODIGO, NOME,
// VALOR) in `busca`, which must have those fields and be open; when none
// does, `busca` ends empty. False on a database error, with the database's
// text in *erro and `busca` empty: never the rows of an earlier text.
bool ConsultaPrecos(db::Connection *conexao, const QString &texto, db::MemTable &busca, QString *erro = nullptr);
