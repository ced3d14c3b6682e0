#pragma once
#include <QString>
#include <QStringList>

namespace db {
class Connection;
class MemTable;
} // namespace db

// The price lookup of the sale screen ("Consulta de preços").

// The three statements tried in turn for a search text: products whose code,
// else whose name, else whose barcode contains it; at most 50, by name.
QStringList SqlConsultaPrecos(const QString &texto);

// Runs them until one returns rows and leaves those rows (CODIGO, NOME,
// VALOR) in `busca`, which must have those fields and be open; when none
// does, `busca` ends empty. False on a database error, with `busca` as it
// was.
bool ConsultaPrecos(db::Connection *conexao, const QString &texto, db::MemTable &busca);
