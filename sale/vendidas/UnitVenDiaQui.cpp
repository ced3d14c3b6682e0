#include "sale/vendidas/UnitVenDiaQui.h"

#include "core/nucleo/Login.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "core/nucleo/UnitTabela.h"

TFormVenDiaQui::TFormVenDiaQui(QObject *parent)
    : QObject(parent), QuickRep1(QStringLiteral(":/relatorios/UnitVenDiaQui.json"))
{
    if (Logon) {
        Logon->Empresa.Close();
        if (Logon->Empresa.Open())
            QuickRep1.setTexto(QStringLiteral("QRDBText1"),
                               Logon->Empresa.FieldByName(QStringLiteral("EMPRESA")).AsString());
    }
    if (!Tabela)
        return;
    db::Table &f = Tabela->TabFatura;
    QuickRep1.setDados(&f);
    QuickRep1.antesDeImprimir(QStringLiteral("detalhe"), [this, &f] {
        const QString hora = f.FieldByName(QStringLiteral("HORA")).AsString();
        QuickRep1.setTexto(QStringLiteral("QRDBText3"),
                           hora.trimmed().isEmpty() ? f.FieldByName(QStringLiteral("DATA")).AsString() : hora);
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
    QuickRep1.depoisDeImprimir(QStringLiteral("sumario"), [this] { Total = 0; });
}

TFormVenDiaQui::~TFormVenDiaQui()
{
    if (Logon)
        Logon->Empresa.Close();
}
