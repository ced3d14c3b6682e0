#include "core/admin/UnitRelFidalidade.h"

#include "core/nucleo/Empresa.h"
#include "core/nucleo/Login.h"
#include "core/nucleo/uMensagem.h"

TFormRelFidalidade::TFormRelFidalidade(QObject *parent)
    : QObject(parent), QuickRep1(QStringLiteral(":/relatorios/UnitRelFidalidade.json"))
{
}

bool RelatorioFidelidade()
{
    auto *form = new TFormRelFidalidade;
    DadosEmpresa empresa;
    QString erro;
    bool ok = LeEmpresa(Logon->Conecta, &empresa, &erro);
    if (ok) {
        form->QuickRep1.setTexto(QStringLiteral("QRLabel5"), empresa.nome);
        ok = ExecutaSQL(QStringLiteral("clientes"),
                        QStringLiteral("select * from clientes  where pontos > '0'  order by pontos desc"),
                        QStringLiteral("open"));
        if (!ok)
            erro = Logon->Clientes.LastError();
    }
    if (!ok) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("1"));
    } else {
        form->QuickRep1.setDados(&Logon->Clientes);
        form->QuickRep1.visualiza();
    }
    delete form;
    return ok;
}
