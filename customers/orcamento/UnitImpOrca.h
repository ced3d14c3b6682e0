#pragma once
#include "customers/orcamento/ImpressaoOrcamento.h"
#include "platform/db/MemTable.h"
#include "platform/report/Relatorio.h"

#include <QObject>

class QWidget;

namespace db {
class Connection;
}

// The A4 page "PEDIDO DE VENDA" of a quote (layout UnitImpOrca.json) over
// the in-memory table of its lines, "orca" (linha, TEXTO): lines that begin
// with "#" (size/colour tables) print small on short bands, the others at
// 8 pt. A production order blanks every price, total and the instalments.
class TFormImpOrca : public QObject {
    Q_OBJECT
public:
    explicit TFormImpOrca(QObject *parent = nullptr);

    // Fills the line table and the captions from the quote: the customer
    // block read by the quote's customer code, grid titles from PRODUTOS.
    // False with erro when something cannot be read or composed.
    bool prepara(db::Connection &c, const OrcamentoImpresso &o, QString *erro);

    db::MemTable orca; // linha integer, TEXTO 255; indexed on linha
    report::Relatorio QuickRep1;
    PaginaPedido pagina;

protected:
    // The page's lines (the editing screen's page composes them its way).
    virtual bool componha(db::Connection &c, const OrcamentoImpresso &o, PaginaPedido *p, QString *erro);
};

// The entry screen's two print formats. Each composes and shows its
// printout (the text preview; the report preview, read on `con`); on any
// failure it shows " Erro ao gerar relatorio " under "ATENÇÃO" and returns
// false, erro holding the cause.
bool ImprimeOrcamentoTexto(const OrcamentoImpresso &o, QString *erro = nullptr);
bool ImprimeOrcamentoA4(db::Connection &con, const OrcamentoImpresso &o, QString *erro = nullptr,
                        QWidget *parent = nullptr);
