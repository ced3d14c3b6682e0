/*
 * Prints the rows of a data set the caller has opened, adding them up on the way. The detail hook
 * works out each net value and feeds Total, which the summary hook prints. The caller still owns
 * the data set, which must outlive this form.
 */
#include "sale/vendidas/UnitVenDiaQui.h"

#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/Query.h"

TFormVenDiaQui::TFormVenDiaQui(db::Connection &c, db::DataSet *vendas, QObject *parent)
    : QObject(parent), QuickRep1(QStringLiteral(":/relatorios/UnitVenDiaQui.json"))
{
    db::Query empresa(&c);
    empresa.SQL().Add(QStringLiteral("Select * from empresa"));
    if (empresa.Open())
        QuickRep1.setTexto(QStringLiteral("QRDBText1"), empresa.FieldByName(QStringLiteral("EMPRESA")).AsString());
    db::DataSet &f = *vendas;
    QuickRep1.setDados(&f);
    QuickRep1.antesDeImprimir(QStringLiteral("detalhe"), [this, &f] {
        // A sale with a blank time shows its date there instead.
        const QString hora = f.FieldByName(QStringLiteral("HORA")).AsString();
        QuickRep1.setTexto(QStringLiteral("QRDBText3"),
                           hora.trimmed().isEmpty() ? f.FieldByName(QStringLiteral("DATA")).AsString() : hora);
        // A value of 100.00 with 7.50 of discounts prints 92.50 and adds 92.50 to Total.
        const double liquido =
            f.FieldByName(QStringLiteral("VALOR")).AsFloat() - f.FieldByName(QStringLiteral("DESCONTOS")).AsFloat();
        QuickRep1.setTexto(QStringLiteral("QRDBText5"), FormataValor(QStringLiteral("0.00"), 10, liquido));
        Total += liquido;
        return true;
    });
    QuickRep1.antesDeImprimir(QStringLiteral("sumario"), [this] {
        QuickRep1.setTexto(QStringLiteral("QRLabel11"), FormataValor(QStringLiteral("0.00"), 10, Total));
        return true;
    });
    // Without this, running the report again would print double the sum.
    QuickRep1.depoisDeImprimir(QStringLiteral("sumario"), [this] { Total = 0; });
}

TFormVenDiaQui::~TFormVenDiaQui() = default;
