#pragma once
#include <QString>

namespace db {
class Connection;
class Query;
} // namespace db

// The product record (PRODUTOS) as every screen uses it: one product read by
// its code or barcode, the code the registry proposes, the margin it shows,
// and deleting a product with its ledger. Codes are compared as text; a
// typed code goes through NormalizaCodigo (core/nucleo/Produto.h) first.
class CadastroProduto {
public:
    explicit CadastroProduto(db::Connection &c) : m_c(c) {}

    // Opens `destino` on the product with that code ("select * from produtos
    // where codigo = ?", the value bound). True when a row was found; false
    // also when the read failed (destino.LastError() then holds the text).
    static bool PorCodigo(db::Query &destino, const QString &codigo);
    static bool PorCodigoDeBarras(db::Query &destino, const QString &barras);

    // "Num Auto": one above the greatest code in text order, with six
    // digits ("000001" on an empty table), stepping on past codes already
    // used (text order puts 999999 above 1000000). False with a message in
    // *erro when the greatest code is not a whole number (letters, or too
    // large for 32 bits) or the read failed.
    bool ProximoCodigo(QString *codigo, QString *erro) const;
    bool CodigoExiste(const QString &codigo, bool *existe, QString *erro) const;

    // Deletes the product's ledger rows, then the product's row, in one
    // transaction: nothing of it stays when either fails.
    bool Exclui(int id, const QString &codigo, QString *erro) const;

    // What the registry leaves behind when it closes: rows with an empty
    // name or an empty code.
    bool LimpaIncompletos(QString *erro) const;

private:
    db::Connection &m_c;
};

// The margin of table A over cost the registry shows: (price / cost - 1) x
// 100 with two decimals and "%", "50,00%" for 15 over 10; empty unless both
// are above 0.
QString TextoMargem(double valor, double custo);

inline const QString kMsgCodigoManual =
    QStringLiteral("O maior código cadastrado não é numérico. Informe o código do produto manualmente.");
