#pragma once
#include "customers/romaneio/Romaneio.h"
#include "platform/db/MemTable.h"
#include "platform/report/Relatorio.h"

#include <QObject>

class QWidget;

namespace db {
class Connection;
}

// The A4 page "ROMANEIO DE PRODUÇÃO" (layout UnitImpRomaneio.json) over the
// in-memory table of the packing list's lines, "orca" (linha, TEXTO 80):
// lines that begin with "#" (size/colour tables) print small on short
// bands. No value is shown: the price and total titles and the value total
// are blanked; the quantity total stands under "Total".
class TFormImpRomaneio : public QObject {
    Q_OBJECT
public:
    explicit TFormImpRomaneio(QObject *parent = nullptr);

    // Fills the line table and the captions (the company name read from
    // EMPRESA). False with erro when something cannot be read.
    bool prepara(db::Connection &c, const PaginaRomaneio &pagina, QString *erro);

    db::MemTable orca; // linha integer, TEXTO 80; indexed on linha
    report::Relatorio QuickRep1;
};
