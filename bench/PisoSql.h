#pragma once
#include <QList>
#include <QString>
#include <QVariantList>

namespace db {
class Connection;
}

namespace bench {

// One statement of a report with its values.
struct ComandoSql {
    QString sql;
    QVariantList valores;
};

// A report's SQL floor: its statements run through the Firebird client
// library on the connection's attachment, in one read-only snapshot
// transaction, every row fetched and every column added up (numbers summed,
// texts' bytes counted), nothing else: what the database and its client
// library need, with no dataset, field or text made. Milliseconds; -1 (and
// the database's text printed) when a statement fails. *soma gets the sum,
// so the fetching cannot be left out.
double PisoSql(db::Connection &c, const QList<ComandoSql> &comandos, double *soma = nullptr);

// "name: figure (median) X ms, floor (median) Y ms, ratio Zx (target at most Tx)".
// True when the ratio is within the target.
bool ImprimeRazao(const char *nome, double figura, double piso, double alvo);

} // namespace bench
