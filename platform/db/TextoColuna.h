#pragma once
// A text written to a column of the database, checked before it is written:
// whole, never cut, and in the column's set. The sizes come from the
// database's own declaration of its columns, so a column the schema upgrade
// widens takes the wider text at the next start.
#include <QString>

namespace db {

class Connection;

// A text column as the database declares it.
struct ColunaTexto {
    bool existe = false; // a text column of that name (CHAR, VARCHAR or a text blob)
    int tamanho = 0;     // characters it holds; 0 for a text blob (no limit)
    bool win1252 = false; // its set is Windows-1252, the shop's
};

// The column `coluna` of `tabela` (names as the database stores them, any
// case given). Read from the system tables once per database and table in a
// run, and again when a column asked for was not among those read (a column
// the upgrade added meanwhile). False with the database's text when the read
// fails; *col->existe false when there is no such text column.
bool LeColunaTexto(Connection &c, const QString &tabela, const QString &coluna, ColunaTexto *col,
                   QString *erro = nullptr);

// Whether `texto` may be written to `tabela`.`coluna` as it is: not longer
// than the column holds, and only characters its set keeps (a column in
// Windows-1252 takes no emoji, no Cyrillic). False with the message naming
// the field `campo` (quantia::MsgTextoLongo, quantia::MsgCaractereRecusado),
// or with the database's text when the column could not be read. A column the
// database does not declare as text is left to the database.
bool TextoCabe(Connection &c, const QString &campo, const QString &texto, const QString &tabela,
               const QString &coluna, QString *erro);

// The same against a column already read.
bool TextoCabe(const ColunaTexto &coluna, const QString &campo, const QString &texto, QString *erro);

} // namespace db
