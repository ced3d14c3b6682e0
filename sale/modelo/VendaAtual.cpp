/*
 * Keeps the table of screens that open over a sale, adds up the totals of its lines, and supplies
 * the parts of VendaAtual that need no widget. Those parts rest on Totais() and Dados(), which the
 * implementing screen provides.
 */
#include "sale/modelo/VendaAtual.h"

#include <QHash>

#include "core/nucleo/Dinheiro.h"
#include "core/nucleo/UnitBiblioteca.h"

namespace {
QHash<QString, AbreNaVendaFn> &telasNaVenda()
{
    // Built on the first call, so a registration made during program start-up finds it ready.
    static QHash<QString, AbreNaVendaFn> telas;
    return telas;
}
} // namespace

void RegistraTelaNaVenda(const QString &classe, AbreNaVendaFn abre)
{
    // A second registration under the same name replaces the first; an empty function removes it.
    if (abre)
        telasNaVenda().insert(classe, std::move(abre));
    else
        telasNaVenda().remove(classe);
}

bool AbreTelaNaVenda(const QString &classe, VendaAtual &venda)
{
    // Works on a copy, so the function stays valid even if the table changes while the screen is
    // open.
    const AbreNaVendaFn abre = telasNaVenda().value(classe);
    if (!abre)
        return false;
    abre(venda);
    return true;
}

TotaisVenda CalculaTotais(const QList<ItemVenda> &itens, db::Connection *ordens)
{
    Centavos liquido, descontos;
    for (const ItemVenda &i : itens) {
        if (i.OrdemServico()) {
            liquido += ordens ? Centavos::De(TotalDaLinha(*ordens, i)) : Centavos::DaLinha(i.quantidade, i.valor);
            // An order line has no discount and so weighs the same in net and gross. Net 18,00
            // with 2,00 off plus an order of 50,00: net 68,00, gross 70,00.
            continue;
        }
        liquido += Centavos::De(i.Total());
        descontos += Centavos::De(i.Desconto());
    }
    TotaisVenda t;
    t.liquido = liquido.Reais();
    t.descontos = descontos.Reais();
    t.bruto = (liquido + descontos).Reais();
    return t;
}

TotaisVenda SomaTotais(const TotaisVenda &a, const TotaisVenda &b)
{
    TotaisVenda t;
    t.bruto = (Centavos::De(a.bruto) + Centavos::De(b.bruto)).Reais();
    t.descontos = (Centavos::De(a.descontos) + Centavos::De(b.descontos)).Reais();
    t.liquido = (Centavos::De(a.liquido) + Centavos::De(b.liquido)).Reais();
    return t;
}

namespace {
QString duasCasas(double valor)
{
    return FormataValor(QStringLiteral("0.00"), 1, valor);
}
} // namespace

QString VendaAtual::TotalBruto() const
{
    return duasCasas(Totais().bruto);
}

QString VendaAtual::Descontos() const
{
    return duasCasas(Totais().descontos);
}

QString VendaAtual::TotalLiquido() const
{
    return duasCasas(Totais().liquido);
}

Venda VendaAtual::Modelo()
{
    // A copy: later changes to the sale do not reach it.
    Venda v = Dados();
    v.totais = Totais();
    return v;
}
