#include "core/admin/UnitRelFidalidade.h"

#include "core/nucleo/Login.h"
#include "core/nucleo/uMensagem.h"

TFormRelFidalidade::TFormRelFidalidade(QObject *parent)
    : QObject(parent), QuickRep1(QStringLiteral(":/relatorios/UnitRelFidalidade.json"))
{
}

bool RelatorioFidelidade()
{
    auto *form = new TFormRelFidalidade;
    bool ok = ExecutaSQL(QStringLiteral("pesquisa"), QStringLiteral("select * from empresa"), QStringLiteral("open"));
    if (ok) {
        form->QuickRep1.setTexto(QStringLiteral("QRLabel5"),
                                 Logon->Pesquisa.FieldByName(QStringLiteral("EMPRESA")).AsString());
        ok = ExecutaSQL(QStringLiteral("clientes"),
                        QStringLiteral("select * from clientes  where pontos > '0'  order by pontos desc"),
                        QStringLiteral("open"));
    }
    if (!ok) {
        // The query that failed keeps the database's text.
        const QString erro = Logon->Clientes.LastError().isEmpty() ? Logon->Pesquisa.LastError() : Logon->Clientes.LastError();
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("1"));
    } else {
        form->QuickRep1.setDados(&Logon->Clientes);
        form->QuickRep1.visualiza();
    }
    delete form;
    return ok;
}
