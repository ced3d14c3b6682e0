/*
 * Prints the session rows of an open query with their opening amounts and the total. The
 * constructor reads the shop's name and registers callbacks; each detail line then formats its
 * amount and adds it to Soma, which the summary prints and then clears. The query belongs to the
 * launcher and must outlive the report, because the callbacks read its current row.
 */
#include "sale/vendidas/UnitListAberQui.h"

#include "platform/db/Query.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/regional/Regional.h"
#include "platform/regional/ValorDigitado.h"

TFormListAberQui::TFormListAberQui(db::Connection &con, db::Query *aberturas, QObject *parent)
    : QObject(parent), QuickRep1(QStringLiteral(":/relatorios/UnitListAberQui.json"))
{
    db::Query empresa(&con);
    empresa.SQL().Add(QStringLiteral("Select * from empresa"));
    if (empresa.Open())
        QuickRep1.setTexto(QStringLiteral("QRDBText1"), empresa.FieldByName(QStringLiteral("EMPRESA")).AsString());
    db::Query &c = *aberturas;
    QuickRep1.setDados(&c);
    QuickRep1.antesDeImprimir(QStringLiteral("detalhe"), [this, &c] {
        const db::Field &abertura = c.FieldByName(QStringLiteral("ABERTURA"));
        // A session with no opening amount prints as zero instead of blank.
        const QString texto =
            abertura.IsNull() ? QStringLiteral("0,00") : FormataValor(QStringLiteral("0.00"), 0, abertura.AsFloat());
        QuickRep1.setTexto(QStringLiteral("QRLabel9"), texto);
        // The sum is taken from the printed text, so the total matches the lines: two amounts of
        // 10.004 print as 10.00 each and total 20.00, where the raw values would give 20.01.
        Soma += quantia::NumeroOu(texto, 0);
        return true;
    });
    QuickRep1.antesDeImprimir(QStringLiteral("sumario"), [this] {
        QuickRep1.setTexto(QStringLiteral("QRLabel10"), FormataValor(QStringLiteral("0.00"), 0, Soma));
        return true;
    });
    // Cleared only after the summary has printed, so that another pass starts its total from zero.
    QuickRep1.depoisDeImprimir(QStringLiteral("sumario"), [this] { Soma = 0; });
}

TFormListAberQui::~TFormListAberQui() = default;
