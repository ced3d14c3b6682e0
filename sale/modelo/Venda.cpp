/*
 * Prices the lines of a sale, keeps their list in order and reads from the database what a
 * service-order line bills. Amounts go through Centavos, so each figure is rounded to the cent
 * before it is added or subtracted. The methods that change the list update itens, seqItem,
 * alteracoes and ultimaNoFim together but leave totais alone, so the totals must be worked out
 * again afterwards.
 */
#include "sale/modelo/Venda.h"

#include "core/nucleo/Dinheiro.h"
#include "core/nucleo/Entidades.h"

#include "core/nucleo/Login.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Query.h"
#include "platform/regional/Regional.h"

#include <algorithm>

QString NomeDoProduto(db::Connection &c, const QString &codigo)
{
    const std::optional<ProdutoLido> produto = ProdutoPorCodigo(c, codigo.trimmed());
    return produto ? produto->nome : QString();
}

QString TextoCredito(const std::optional<double> &credito)
{
    return credito ? regional::formatFloat(u"0.00", *credito) : QStringLiteral("0");
}

QString NotaDeCredito(const std::optional<double> &credito)
{
    return QStringLiteral("  (L R$ ") + TextoCredito(credito) + QStringLiteral(" )");
}

bool ItemVenda::EmPromocao() const
{
    // With limite at 0, an "S" line is in promotion at a quantity of 0 or more.
    return ativaProm.trimmed() == QLatin1String("S") && quantidade >= limite;
}

double ItemVenda::DescontoPromocao() const
{
    // The line at its list price less the line at the promotion's price, each
    // rounded as the line is: what the line charges is then the quantity at
    // the promotion's price, the figure the stock ledger keeps.
    return EmPromocao() ? (Centavos::DaLinha(quantidade, valor) - Centavos::DaLinha(quantidade, promocao)).Reais() : 0;
}

double ItemVenda::Total() const
{
    // 3 at 10,00 with a promotion price of 8,00 and limite 3: 30,00 less a discount of 6,00
    // charges 24,00.
    return (Centavos::DaLinha(quantidade, valor) - Centavos::De(DescontoPromocao())).Reais();
}

int NumeroOrdemServico(const QString &codigo)
{
    if (!codigo.startsWith(QLatin1Char('\\')))
        return -1;
    bool ok = false;
    const int numero = regional::toInt(codigo.mid(1).trimmed(), &ok);
    return ok && numero >= 0 ? numero : -1;
}

qsizetype LinhasDaOrdem(const QList<ItemVenda> &itens, int numero)
{
    // Lines that bill no order answer -1, so without the test on numero a search for -1 would
    // count them all.
    return std::count_if(itens.begin(), itens.end(),
                         [numero](const ItemVenda &i) { return numero >= 0 && i.NumeroOrdem() == numero; });
}

double ItemVenda::Bruto() const
{
    return Centavos::DaLinha(quantidade, semDesconto > 0 ? semDesconto : valor).Reais();
}

double ItemVenda::Desconto() const
{
    // 2 sold at 9,00 from a table price of 10,00: 20,00 less 18,00 gives 2,00. A price typed above
    // the table gives a negative discount.
    return (Centavos::De(Bruto()) - Centavos::De(Total())).Reais();
}

QString ItemVenda::ProdutoDevolvido() const
{
    // The first four characters are cut unchecked, so this makes sense only on a line where
    // Devolucao() holds. "DEV#45" gives "000045".
    const QString resto = codigo.mid(4, 14);
    bool inteiro = false;
    const int n = regional::toInt(resto.trimmed(), &inteiro);
    if (inteiro)
        return FormataValor(QStringLiteral("000000"), 14, n).trimmed();
    return resto.trimmed();
}

const ItemVenda &Venda::AdicionaLinha(ItemVenda item)
{
    item.linha = ++seqItem;
    itens.append(item);
    ++alteracoes;
    ultimaNoFim = true;
    return itens.last();
}

void Venda::AcrescentaLinha(const ItemVenda &item)
{
    // In line order: after every line of the same number or lower.
    qsizetype onde = itens.size();
    // Searches from the end: 3 put into 1, 2, 4 stops after 2.
    while (onde > 0 && itens.at(onde - 1).linha > item.linha)
        --onde;
    // Must be worked out before the insert, which makes the list longer.
    ultimaNoFim = onde == itens.size();
    itens.insert(onde, item);
    seqItem = qMax(seqItem, item.linha);
    ++alteracoes;
}

bool Venda::CancelaLinha(int linha)
{
    for (qsizetype i = 0; i < itens.size(); ++i)
        if (itens.at(i).linha == linha) {
            // Removing shifts the later positions, so the loop ends here. The other lines keep
            // their numbers.
            itens.removeAt(i);
            ++alteracoes;
            ultimaNoFim = false;
            return true;
        }
    return false;
}

void Venda::LimpaItens()
{
    itens.clear();
    seqItem = 0;
    // The count goes on rising here, so a screen comparing it with the value it last saw notices
    // the emptied list.
    ++alteracoes;
    ultimaNoFim = false;
}

int Venda::UltimaLinha() const
{
    int maior = 0;
    for (const ItemVenda &i : itens)
        maior = qMax(maior, i.linha);
    // Can be below seqItem: once the last of three lines is cancelled this gives 2, while seqItem
    // stays 3.
    return maior;
}

const ItemVenda *Venda::Linha(int linha) const
{
    for (const ItemVenda &i : itens)
        if (i.linha == linha)
            return &i;
    return nullptr;
}

double TotalDaLinha(db::Connection &c, const ItemVenda &i)
{
    return TotalLinhaOrdem(c, i.codigo, i.quantidade, i.valor);
}

// Reads the parts, then the services, with one query object. When the second read fails, ordem
// still holds the parts, so its contents count only when the result is true.
bool LeItensOrdem(db::Connection &c, const QString &codigoLinha, ItensOrdem &ordem, QString *erro)
{
    ordem = {};
    db::Query q(&c);
    const db::Comando pecas = SqlPecasOrdem(codigoLinha);
    q.SQL().Add(pecas.sql);
    q.SQL().Valores(pecas.valores);
    if (!q.Open()) {
        if (erro)
            *erro = q.LastError();
        return false;
    }
    for (q.First(); !q.Eof(); q.Next()) {
        LinhaOrdem p;
        p.produto = q.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed();
        p.quant = q.FieldByName(QStringLiteral("QUANT")).AsFloat();
        p.valor = q.FieldByName(QStringLiteral("VALOR")).AsFloat();
        // The part's name lives in PRODUTOS.
        p.nome = NomeDoProduto(c, p.produto);
        ordem.pecas << p;
    }
    const db::Comando servicos = SqlServicosOrdem(codigoLinha);
    // No SQL text means there are no services to read: the order is complete with its parts.
    if (servicos.sql.isEmpty())
        return true;
    q.Close();
    // The parts' text has to go before the services' text is added.
    q.SQL().Clear();
    q.SQL().Add(servicos.sql);
    q.SQL().Valores(servicos.valores);
    if (!q.Open()) {
        if (erro)
            *erro = q.LastError();
        return false;
    }
    for (q.First(); !q.Eof(); q.Next()) {
        LinhaOrdem s;
        s.nome = q.FieldByName(QStringLiteral("NOME")).AsString();
        s.quant = q.FieldByName(QStringLiteral("QUANT")).AsFloat();
        s.valor = q.FieldByName(QStringLiteral("VALOR")).AsFloat();
        ordem.servicos << s;
    }
    return true;
}
