#pragma once
#include "platform/db/Connection.h"
#include "platform/db/Transacao.h"
#include "sale/fechamento/GravaVenda.h"

#include <QStringList>

// Hands a closed sale over, as a pre-sale document (DAV), to the outside
// point-of-sale program that some shops also run: its own Firebird database
// "CLIPP.FDB", reached through the Firebird server of this PC. The document
// (header, customer, items, total) is written in one transaction there,
// left open (db::TransacaoPendente) until the shop's own sale is committed:
// Confirma commits it once the sale has landed, Desfaz undoes it when the
// sale failed, so a sale that is not recorded leaves no document behind.
class ExportaPreVenda {
public:
    enum class Resultado {
        SemBanco,     // neither database file exists: nothing to do
        Exportado,    // the document is written, waiting for Confirma/Desfaz
        ItemRecusado, // an item could not be written ("  produto não cadastro no DAV...   ")
        Erro,         // the outside database refused (Erro() has its text)
    };

    // The server the outside database is reached through: "127.0.0.1"
    // (tests use a server of their own: "127.0.0.1/port").
    static QString Servidor;
    // Where the outside program keeps its database, in the order tried.
    static const QStringList &Arquivos();
    // The first of those files that exists on this PC; empty when none.
    static QString ArquivoExistente();

    // Whether the sale is exported: a payment line whose type has DAV "S"
    // carries an amount (two decimals, not 0,00). Types are read from the
    // shop's database. False with *erro set when that read fails.
    static bool Necessaria(db::Connection &principal, const QList<PagamentoVenda> &pagamentos, bool *necessaria,
                           QString *erro);

    // Writes the document for the item list; on Exportado the transaction
    // stays open.
    Resultado Exporta(const QList<ItemVenda> &itens);
    bool Confirma();
    void Desfaz();

    qint64 Documento() const { return m_documento; }
    const QString &Erro() const { return m_erro; }
    // "  DAV N." + the document's number with four digits.
    QString Mensagem() const;

    db::Connection LoginGdoor;

private:
    // After LoginGdoor: it goes first, undoing a document still open.
    db::TransacaoPendente m_documentoAberto{LoginGdoor};
    bool executa(const QString &sql, const QVariantList &valores = {});
    bool gerador(const QString &nome, qint64 *valor);
    qint64 m_documento = 0;
    bool m_recusado = false; // an item could not be written
    QString m_erro;
};
