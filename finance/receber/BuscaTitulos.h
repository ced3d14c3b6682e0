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

// At most this many titles a search lists (the file holds a million). A
// search that matches more keeps those most likely wanted: of the open
// titles the oldest by due date (the first to collect), of the settled or
// all titles the newest by issue date; the screen says the list was cut,
// and a number typed, or a narrower search, reaches the others.
inline constexpr int kLimiteBuscaTitulos = 500;
inline const QString kMsgReceberAbertosCortada =
    QStringLiteral("Lista limitada aos %1 títulos em aberto de vencimento mais antigo: filtre para ver os demais.")
        .arg(kLimiteBuscaTitulos);
inline const QString kMsgReceberCortada =
    QStringLiteral("Lista limitada aos %1 títulos mais recentes: filtre para ver os demais.").arg(kLimiteBuscaTitulos);

struct ComandoBuscaTitulos {
    // "select ... from (select first N ... from recarq where <condition>
    // order by <the titles kept first>) order by DUPLICATA, ID"
    QString sql;
    QVariantList valores; // bound to its '?' mark
    // Whether more than N titles match: "select first 1 skip N ID ...".
    QString sqlMais;
    QString aviso;        // what the screen says when the list was cut
    QString erro;         // why the text cannot be searched (a code that is not a number)
    bool valido() const { return erro.isEmpty(); }
};

// The statement for a filter and a status: the trimmed text as a whole
// number for the customer code; for the number and the name, the titles
// whose column holds the trimmed text as the shop means it (ContemTexto,
// core/nucleo/OrdemNomes.h: with or without accents, in any case).
ComandoBuscaTitulos ComandoDaBuscaTitulos(FiltroTitulos filtro, SituacaoTitulos situacao, const QString &texto);

// Declares the list's columns (ID, DUPLICATA, CODIGO, NOME, EMISSAO,
// VENCIMENTO, BAIXA, VALOR, JUROS) on a closed table and opens it.
void PreparaListaTitulos(db::MemTable &lista);

// Runs the search into the list (emptied first); *cortada tells whether
// more titles matched than the list holds. False with the reason; the list
// is then empty.
bool ExecutaBuscaTitulos(db::Connection &c, const ComandoBuscaTitulos &comando, db::MemTable &lista, QString *erro,
                         bool *cortada = nullptr);
