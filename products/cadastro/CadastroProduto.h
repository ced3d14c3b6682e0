#pragma once
#include "platform/regional/ValorDigitado.h"
#include "products/grade/GradeProduto.h"

#include <QPair>
#include <QString>
#include <QVariantMap>
#include <QVector>

namespace db {
class Connection;
class Query;
} // namespace db

// The product record (PRODUTOS) as every screen uses it: one product read by
// its code or barcode, the code the registry proposes, the margin it shows,
// and deleting a product no record still uses. Codes are compared as text; a
// typed code goes through NormalizaCodigo (core/nucleo/Produto.h) first.
class CadastroProduto {
public:
    explicit CadastroProduto(db::Connection &c) : m_c(c) {}

    // Opens `destino` on the product with that code ("select * from produtos
    // where codigo = ?", the value bound). True when a row was found; false
    // also when the read failed (destino.LastError() then holds the text).
    static bool PorCodigo(db::Query &destino, const QString &codigo);
    static bool PorCodigoDeBarras(db::Query &destino, const QString &barras);
    // The product with that ID (the registry's own row after a save).
    static bool PorId(db::Query &destino, int id);

    // "Num Auto": one above the greatest code in text order, with six
    // digits ("000001" on an empty table), stepping on past codes already
    // used (text order puts 999999 above 1000000). False with a message in
    // *erro when the greatest code is not a whole number (letters, or too
    // large for 32 bits) or the read failed.
    bool ProximoCodigo(QString *codigo, QString *erro) const;
    bool CodigoExiste(const QString &codigo, bool *existe, QString *erro) const;

    // Deletes the product with that ID and its month's snapshots (MEMORIA),
    // in one transaction, under the code the product is stored with, read
    // inside the transaction (never a code typed on the screen and not
    // saved); that code comes back in *codigo (empty when no product has the
    // ID any more: nothing is deleted then). A product whose code is used
    // (MotivoParaManter) is kept: false with the reason in *erro, nothing
    // written. So a code never hands a deleted product's history, nor what
    // would still be written under it, to a product registered later with it.
    bool Exclui(int id, QString *erro, QString *codigo = nullptr) const;
    // Why the product with that code must stay, in *motivo (empty when it
    // may go): a kit names it (MensagemProdutoEmKit), it has rows in the
    // stock ledger (kMsgProdutoComMovimento), or a quote, a delivery order
    // or a service order lists it. False with the database's words.
    bool MotivoParaManter(const QString &codigo, QString *motivo, QString *erro) const;

    // What the registry leaves behind when it closes: rows with an empty
    // name or an empty code.
    bool LimpaIncompletos(QString *erro) const;

    // --- The registry's save ---------------------------------------------

    // The columns the registry edits, as its screen fills them.
    static const QStringList &CamposEditaveis();
    enum class Gravacao { Gravado, CodigoEmUso, Recusado, Falhou };
    // Stores the product whose ID is *id (0: a new one, which gets its ID
    // from the generator PRODUTO and leaves it in *id). CodigoEmUso, writing
    // nothing, when the code names another product: a new product's code
    // must be free (also of a product another terminal stored meanwhile:
    // the saves of new products are ordered one after the other, each
    // looking the code up inside its own transaction), and a stored product
    // keeps its code (the code must still name it). Recusado, writing
    // nothing, with the message naming the field, for a value the columns
    // cannot keep as given: no code or name, a text longer than its column
    // or with a character outside the shop's set, a group or supplier that
    // is not a whole number from 0, a cost, price, quantity or commission
    // that is no number, below 0 or past its kind's range (quantia), a date
    // the database cannot hold. Falhou with the database's text in *erro.
    // The three sale prices (VALOR, VALOR1, VALOR2) are stored to the cent.
    Gravacao Grava(const QVariantMap &campos, int *id, QString *erro) const;
    // The sale prices of `campos` as Grava stores them: to the cent, halves
    // away from zero, as the counter charges them (an empty one stays
    // empty); the cost keeps its places.
    static void PrecosAoCentavo(QVariantMap *campos);
    // Whether the product has any ledger row yet.
    bool TemLancamentos(const QString &codigo, bool *tem, QString *erro) const;
    // The initial stock: one ledger entry "Estoque Inicial" dated today at
    // the product's cost (CUSTO, read when it is written), no cell, no cash
    // session, no terminal; for a grid product one per cell, all of them or
    // none. A quantity below 0, no number or past a quantity's 999.999 is
    // refused naming "Quantidade", nothing written.
    bool GravaEstoqueInicial(const QString &codigo, double quantidade, QString *erro) const;
    bool GravaEstoqueInicial(const QString &codigo, const QVector<CelulasGrade::Quantidade> &celulas,
                             QString *erro) const;

    // "Total Itens : ": how many products there are.
    bool Total(int *total, QString *erro) const;
    // The registry's list order, kept for the shop (EMPRESA.CANHOTO "1": by
    // name; anything else: by code).
    bool OrdemPorNome(bool *porNome, QString *erro) const;
    bool GravaOrdem(bool porNome, QString *erro) const;

    // The choices of the group and supplier lists: code and name, in name order.
    struct Opcao {
        int codigo = 0;
        QString nome;
    };
    bool Grupos(QVector<Opcao> *grupos, QString *erro) const;
    bool Fornecedores(QVector<Opcao> *fornecedores, QString *erro) const;

    // The quick search: the first 78 products whose name (code, barcode)
    // holds the text as the shop means it (ContemTexto: with or without
    // accents, in any case), in name (code) order: code, name and the column
    // searched. As the picker does, the text is looked for first among the
    // first 5,000 products in that order (a short walk of the column's
    // index), and only when those do not fill the list in one pass over the
    // whole table.
    enum class Busca { Nome, Codigo, Barras };
    static constexpr int kLinhasBusca = 78;
    struct Achado {
        QString codigo, nome;
        QString valor; // the column searched, as stored
    };
    bool BuscaRapida(Busca modo, const QString &texto, QVector<Achado> *achados, QString *erro) const;
    // The list for `texto` worked out from the one read for `anterior`,
    // without reading the table again: possible when that list held every
    // match (fewer than 78) and the new text holds the earlier one, compared
    // as the search compares. False when it must be read.
    static bool RefinaBusca(const QString &anterior, const QVector<Achado> &achados, const QString &texto,
                            QVector<Achado> *saida);

private:
    bool gravaEstoqueInicial(const QString &codigo, const QVector<CelulasGrade::Quantidade> &celulas, bool grade,
                             QString *erro) const;
    db::Connection &m_c;
};

// What a number field of the registry (cost, the three prices, the minimum
// stock, the quantity per box, the commission) may hold: blank (no value,
// read as 0) or a figure of its kind as quantia::LeTipo reads it, not below
// 0 (with `casas` decimals where the column keeps finer ones than the
// kind's: the cost's third place). False with the message naming the field
// (`rotulo`, its caption) otherwise; *valor, when given, the figure read.
bool ConfereNumeroProduto(const QString &rotulo, const QString &texto, QString *erro,
                          quantia::Tipo tipo = quantia::Tipo::Dinheiro, double *valor = nullptr, int casas = -1);

// The margin of table A over cost the registry shows: (price / cost - 1) x
// 100 with two decimals and "%", "50,00%" for 15 over 10; empty unless both
// are above 0.
QString TextoMargem(double valor, double custo);

inline const QString kMsgCodigoManual = QStringLiteral(
    " Ultimo codigo não é numerico,\r\nimpossivel gerar codigo automatico \r\nuse a Opção \"ADCIONAR\" um codigo manual ");
inline const QString kMsgCodigoEmUso = QStringLiteral("Codigo já Utilizado em outro Produto ");
// Why a product is not deleted.
inline const QString kMsgProdutoComMovimento =
    QStringLiteral("Produto com movimentação no estoque, não pode ser excluido ");
QString MensagemProdutoEmKit(const QString &kit);
QString MensagemProdutoEmOrcamento(const QString &orcamento);
QString MensagemProdutoEmEntrega(const QString &pedido);
QString MensagemProdutoEmOrdem(const QString &ordem);
