#include "sale/modelo/VendaAtual.h"

#include "core/nucleo/Login.h"
#include "platform/db/DataSet.h"

VendaAtual *FormFatura = nullptr;
int SeqItem = 0;

TotaisVenda CalculaTotais(db::DataSet &itens)
{
    TotaisVenda t;
    if (!itens.Active())
        return t;
    const int atual = itens.RecNo();
    for (itens.First(); !itens.Eof(); itens.Next()) {
        const QString codigo = itens.FieldByName(QStringLiteral("Codigo")).AsString().trimmed();
        const double q = itens.FieldByName(QStringLiteral("Quantidade")).AsFloat();
        const double valor = itens.FieldByName(QStringLiteral("Valor")).AsFloat();
        const double tabela = itens.FieldByName(QStringLiteral("SEMDESCONTO")).AsFloat();
        if (tabela > 0)
            t.descontos += q * tabela - q * valor;
        if (codigo.startsWith(QLatin1Char('\\'))) {
            t.liquido += Logon ? Logon->TotalLinha(codigo, q, valor) : q * valor;
            continue;
        }
        const bool promocao = itens.FieldByName(QStringLiteral("ATIVAPROM")).AsString().trimmed() == QLatin1String("S");
        if (promocao && q >= itens.FieldByName(QStringLiteral("LIMITE")).AsFloat())
            t.liquido += q * itens.FieldByName(QStringLiteral("PROMOCAO")).AsFloat();
        else
            t.liquido += q * valor;
    }
    if (atual > 0)
        itens.setRecNo(atual);
    t.bruto = t.liquido + t.descontos;
    return t;
}
