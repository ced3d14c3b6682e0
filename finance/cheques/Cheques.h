#pragma once
// The register of received cheques (CHEQUES): the list's statement per
// filter, a new empty cheque, the deletions. No widgets.
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace db {
class Connection;
}

inline const QString kMsgInformarFiltro = QStringLiteral("  Informar filtro ");
inline const QString kPerguntaExcluiCheque = QStringLiteral("Deseja Excluir Este Registro ?");
inline const QString kPerguntaExcluiBaixados = QStringLiteral("Deseja Excluir os cheques baixados ?");

enum class FiltroCheque { Cliente, Banco, Cheque, Baixadas, Abertas, Nenhum };

// The filter box's items, in this order.
QStringList ItensFiltroCheque();

// The list's statement for a filter, the search text bound to its mark as
// a number. False for a search text the numeric column cannot be compared
// with (the screen says kMsgInformarFiltro).
bool SqlCheques(FiltroCheque filtro, const QString &busca, QString *sql, QVariantList *valores);

// "Novo": a cheque with its ID alone, from the generator CHEQUES.
bool NovoCheque(db::Connection &c, int *id, QString *erro);
bool ExcluiCheque(db::Connection &c, int id, QString *erro);
// Every cheque with a settlement date, in one statement.
bool ExcluiBaixados(db::Connection &c, int *excluidos, QString *erro);
