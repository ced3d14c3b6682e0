/*
 * Runs the company read and the customer query in turn under one flag, so the first failure skips
 * the rest and ends in a single message.
 */
#include "core/admin/UnitRelFidalidade.h"

#include "core/nucleo/Empresa.h"
#include "platform/db/Query.h"
#include "core/nucleo/uMensagem.h"

TFormRelFidalidade::TFormRelFidalidade(QObject *parent)
    : QObject(parent), QuickRep1(QStringLiteral(":/relatorios/UnitRelFidalidade.json"))
{
}

bool RelatorioFidelidade(db::Connection &c)
{
    auto *form = new TFormRelFidalidade;
    DadosEmpresa empresa;
    QString erro;
    db::Query clientes(&c);
    bool ok = LeEmpresa(c, &empresa, &erro);
    if (ok) {
        form->QuickRep1.setTexto(QStringLiteral("QRLabel5"), empresa.nome);
        clientes.SQL().Add(QStringLiteral("select * from clientes  where pontos > '0'  order by pontos desc"));
        ok = clientes.Open();
        if (!ok)
            erro = clientes.LastError();
    }
    if (!ok) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("1"));
    } else {
        // The report gets a pointer to the local query, so the query has to stay open until the
        // preview returns and the form is deleted.
        form->QuickRep1.setDados(&clientes);
        form->QuickRep1.visualiza();
    }
    delete form;
    return ok;
}
