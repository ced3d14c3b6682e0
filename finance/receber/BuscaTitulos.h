#pragma once
#include <QString>
#include <QVariantList>

namespace db {
class Connection;
class MemTable;
} // namespace db

// The receivable title search: titles whose number or customer name holds
// the typed text, or of one customer code, open, settled or all.
enum class FiltroTitulos { Duplicata = 0, CodigoCliente = 1, NomeCliente = 2 };
enum class SituacaoTitulos { EmAberto = 0, Pagas = 1, Todas = 2 };

// At most this many titles a search lists (the file holds a million).
inline constexpr int kLimiteBuscaTitulos = 500;

struct ComandoBuscaTitulos {
    QString sql;          // "select first N ... from recarq where <condition> order by DUPLICATA, ID"
    QVariantList valores; // bound to its '?' mark
    QString erro;         // why the text cannot be searched (a code that is not a number)
    bool valido() const { return erro.isEmpty(); }
};

// The statement for a filter and a status: the trimmed text as a whole
// number for the customer code, '%' + trimmed text + '%' for the number and
// the name (compared as typed, so a name matches in the letters stored).
ComandoBuscaTitulos ComandoDaBuscaTitulos(FiltroTitulos filtro, SituacaoTitulos situacao, const QString &texto);

// Declares the list's columns (ID, DUPLICATA, CODIGO, NOME, EMISSAO,
// VENCIMENTO, BAIXA, VALOR, JUROS) on a closed table and opens it.
void PreparaListaTitulos(db::MemTable &lista);

// Runs the search into the list (emptied first). False with the reason; the
// list is then empty.
bool ExecutaBuscaTitulos(db::Connection &c, const ComandoBuscaTitulos &comando, db::MemTable &lista, QString *erro);
