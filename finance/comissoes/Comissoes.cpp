/*
 * Works out seller commissions in two halves that a caller joins: AbreLinhasComissao opens a query
 * over the sale lines of a period, and FigurasDaLinha turns the figures of one such row into its
 * value and commission. The line's own discount is parsed from its history text by FracaoDesconto,
 * while the sale's discount comes from the joined FATURA row. ItensVendedores builds the picker
 * items whose first six characters AbreLinhasComissao later reads back as the seller code, so the
 * two formats must change together.
 */
#include "finance/comissoes/Comissoes.h"

#include "core/nucleo/Entidades.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/regional/Regional.h"

double FracaoDesconto(const QString &historico)
{
    if (!historico.startsWith(QLatin1String("DSC")))
        return 0;
    return NumeroComissao(historico.mid(4, 6));
}

double NumeroComissao(const QString &texto)
{
    QString t = texto.trimmed();
    bool ok = false;
    double v = regional::toDouble(t, &ok);
    if (ok)
        return v;
    // The term-sale closing of some versions wrote the fraction with ".".
    if (t.count(QLatin1Char('.')) == 1 && !t.contains(QLatin1Char(','))) {
        v = regional::toDouble(t.replace(QLatin1Char('.'), QLatin1Char(',')), &ok);
        if (ok)
            return v;
    }
    return 0;
}

FigurasLinha FigurasDaLinha(double saida, double preco, const QString &historico, double descontos,
                            double valorVenda, double percentual)
{
    FigurasLinha f;
    const double bruto = saida * preco;
    const double r = FracaoDesconto(historico);
    f.valorLinha = r == 0 ? bruto : bruto - r * bruto;
    // The sale's discount is spread over its lines in proportion to value: 2 x 50 with "DSC:0,100"
    // gives valorLinha 90, and a discount of 10 on a sale of 200 leaves 85.5. At 5 percent the
    // commission is still 4.5, since it is taken on the 90.
    f.valor = descontos > 0 && valorVenda != 0 ? f.valorLinha * (1 - descontos / valorVenda) : f.valorLinha;
    f.comissao = ArredondaCentavos(f.valorLinha * percentual / 100);
    return f;
}

bool ItensVendedores(db::Connection &c, QStringList *itens, QHash<int, QString> *nomes, QString *erro)
{
    db::Query q(&c);
    if (!q.Abre(QStringLiteral("select CODIGO, NOME from VENDEDOR order by CODIGO, ID"), {}, erro))
        return false;
    itens->clear();
    *itens << kTodosVendedores;
    for (q.First(); !q.Eof(); q.Next()) {
        const int codigo = q.FieldByName(QStringLiteral("CODIGO")).AsInteger();
        const QString nome = q.FieldByName(QStringLiteral("NOME")).AsString();
        *itens << QStringLiteral("%1 %2").arg(codigo, 6, 10, QLatin1Char('0')).arg(nome);
        // Rows come in ID order within a code, so a repeated code keeps the name of its lowest ID.
        if (nomes && !nomes->contains(codigo))
            nomes->insert(codigo, nome);
    }
    return true;
}

bool AbreLinhasComissao(db::Connection &c, const QDate &de, const QDate &ate, const QString &itemVendedor,
                        db::Query &linhas, QString *erro)
{
    // Each line meets the product its code names (the lowest ID), once.
    QString sql = QStringLiteral(
                      "select e.ID, e.CODIGO, e.DATA, e.HISTORICO, e.SAIDA, e.VALOR, e.NFISCAL, e.VENDEDOR, e.CAIXA, "
                      "p.NOME, p.COMISSAO, f.DESCONTOS, f.VALOR as VALORVENDA "
                      "from ESTFIC e "
                      "left join PRODUTOS p on p.CODIGO = e.CODIGO and ")
                  + CodigoUnicoSql(QStringLiteral("PRODUTOS"), QStringLiteral("p"))
                  + QStringLiteral(" left join FATURA f on f.ID = (select first 1 f2.ID from FATURA f2 where f2.NOTA = "
                                   "e.NFISCAL and f2.CAIXA = e.CAIXA and f2.TERMINAL = e.TERMINAL) "
                                   "where e.DATA between ? and ? and e.NFISCAL > 0");
    QVariantList valores{de, ate};
    const QString codigo = itemVendedor.left(6);
    if (codigo != QLatin1String("000000")) {
        bool ok = false;
        const int n = regional::toInt(codigo, &ok);
        sql += QStringLiteral(" and e.VENDEDOR = ?");
        // A code that does not read as a number becomes -1, keeping the seller filter instead of
        // opening the lines of everyone.
        valores << (ok ? n : -1);
    }
    sql += QStringLiteral(" order by e.VENDEDOR, e.DATA, e.ID");
    linhas.Close();
    return linhas.Abre(sql, valores, erro);
}
