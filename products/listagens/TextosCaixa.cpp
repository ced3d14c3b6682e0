/*
 * Reads sales and freight by cash session and lays them out as fixed-width text. The Le functions
 * fill a vector and clear it only once their query has opened, so a failed read leaves the
 * caller's list as it was. The Texto functions work on those vectors without touching the
 * database. TextoAtendimento relies on the seller order that LeVendasAtendimento asks for.
 */
#include "products/listagens/TextosCaixa.h"

#include "core/nucleo/Entidades.h"
#include "core/nucleo/Dinheiro.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/regional/Regional.h"

namespace {

const QString kTraco38 = QString(38, u'-');
// 23 blanks and 15 dashes make the same 38 columns as kTraco38, with the dashes under the amounts.
const QString kFechaBloco = QString(23, u' ') + QString(15, u'-');

// The number is written to n even when the text is refused, so a caller must look at the result
// before using it, unless the text was checked earlier.
bool inteiro(const QString &texto, int *n = nullptr)
{
    bool ok = false;
    const int v = regional::toInt(texto.trimmed(), &ok);
    if (n)
        *n = v;
    return ok;
}

QString linhaSubtotal(Centavos subtotal)
{
    // Uses the 27 and 10 columns of the sale lines, so the subtotal falls right under their
    // amounts.
    return AjustaTexto(QStringLiteral("  "), 27) + FormataValor(QStringLiteral("0.00"), 10, subtotal.Reais());
}

// The seller of the chosen item: its first four characters; 0 for all.
int vendedorEscolhido(const QString &item)
{
    int v = 0;
    return inteiro(item.left(4), &v) ? v : 0;
}

} // namespace

QString ItemTodosVendedores()
{
    return regional::formatFloat(u"0000", 0) + QStringLiteral("  Todos");
}

QString ItemVendedorAtendimento(int codigo, const QString &nome)
{
    // The four digits in front are what vendedorEscolhido reads back from the chosen item, so the
    // two must change together.
    return regional::formatFloat(u"0000", codigo) + QStringLiteral("  ") + nome;
}

bool LeVendedores(db::Connection &c, QVector<VendedorAtendimento> *vendedores, QString *erro)
{
    db::Query q(&c);
    // Each code once, with the seller it names.
    if (!q.Abre(QStringLiteral("select v.CODIGO, v.NOME from VENDEDOR v where ")
                    + CodigoUnicoSql(QStringLiteral("VENDEDOR"), QStringLiteral("v"))
                    + QStringLiteral(" order by v.CODIGO, v.ID"),
                {}, erro))
        return false;
    vendedores->clear();
    for (q.First(); !q.Eof(); q.Next())
        vendedores->append({q.FieldByName(QStringLiteral("CODIGO")).AsInteger(),
                            q.FieldByName(QStringLiteral("NOME")).AsString()});
    return true;
}

bool UltimoCaixaVendas(db::Connection &c, int *caixa, QString *erro)
{
    // An aggregate without group by returns one row even from an empty table, so there is no Eof
    // test; the value is then null.
    db::Query q(&c);
    if (!q.Abre(QStringLiteral("select max(CAIXA) as CAIXA from FATURA"), {}, erro))
        return false;
    *caixa = q.FieldByName(QStringLiteral("CAIXA")).AsInteger();
    return true;
}

QString ConfereAtendimento(const FiltroAtendimento &f)
{
    if (!inteiro(f.terminal))
        return kMsgTerminalInvalido;
    if (!inteiro(f.caixaDe) || !inteiro(f.caixaAte))
        return kMsgCaixaInvalido;
    return QString();
}

bool LeVendasAtendimento(db::Connection &c, const FiltroAtendimento &f, QVector<VendaAtendimento> *vendas,
                         QString *erro)
{
    int terminal = 0, de = 0, ate = 0;
    // The results are ignored because ConfereAtendimento must already have accepted these three
    // texts.
    inteiro(f.terminal, &terminal);
    inteiro(f.caixaDe, &de);
    inteiro(f.caixaAte, &ate);
    QString sql = QStringLiteral("select NOTA, CLIENTE, VENDEDOR, VALOR, DESCONTOS from FATURA where TERMINAL = ?");
    QVariantList valores{terminal};
    // The seller condition sits between the terminal and the sessions, and its value must too:
    // terminal 1, seller 12 and sessions 100 to 105 bind as 1, 12, 100, 105.
    const int vendedor = vendedorEscolhido(f.vendedor);
    if (vendedor != 0) {
        sql += QStringLiteral(" and VENDEDOR = ?");
        valores << vendedor;
    }
    // VENDEDOR must stay first in the order: TextoAtendimento opens a new block whenever the
    // seller changes, so unsorted rows would split one seller into several blocks.
    sql += QStringLiteral(" and (CAIXA between ? and ?) order by VENDEDOR, NOTA, CAIXA, ID");
    valores << de << ate;
    db::Query q(&c);
    if (!q.Abre(sql, valores, erro))
        return false;
    vendas->clear();
    for (q.First(); !q.Eof(); q.Next()) {
        VendaAtendimento v;
        // The number and the seller are kept as raw values, so a null stays distinct from 0.
        v.nota = q.FieldByName(QStringLiteral("NOTA")).Value();
        v.cliente = q.FieldByName(QStringLiteral("CLIENTE")).AsString();
        v.vendedor = q.FieldByName(QStringLiteral("VENDEDOR")).Value();
        v.valor = q.FieldByName(QStringLiteral("VALOR")).AsFloat();
        v.descontos = q.FieldByName(QStringLiteral("DESCONTOS")).AsFloat();
        vendas->append(v);
    }
    return true;
}

QStringList TextoAtendimento(const QString &empresa, const FiltroAtendimento &f,
                             const QVector<VendaAtendimento> &vendas, const QHash<int, QString> &nomesVendedores)
{
    int de = 0;
    inteiro(f.caixaDe, &de);
    QStringList l;
    l << QStringLiteral("Relatorio de Atendimento") << QStringLiteral("========================")
      << QStringLiteral("Emp: ") + empresa
      << QStringLiteral("Cx.:") + FormataValor(QStringLiteral("0000000"), 7, de) + QStringLiteral(" Terminal :") +
             f.terminal
      << kTraco38 << QStringLiteral("Cupom  Cliente       Desc      Valor") << kTraco38;

    Centavos subtotal, total;
    QString anterior;
    for (int i = 0; i < vendas.size(); ++i) {
        const VendaAtendimento &v = vendas[i];
        const QString vendedor = db::Field::toText(v.vendedor);
        // A change of seller closes the block before it and opens the next. The first sale has no
        // block to close, hence the test on i. The subtotal restarts here while the total runs on.
        if (vendedor != anterior) {
            if (i > 0)
                l << kFechaBloco << linhaSubtotal(subtotal);
            // A null seller is not looked up, since toInt would turn it into code 0. A code
            // missing from the table gives an empty name.
            const QString nome = v.vendedor.isNull() ? QString() : nomesVendedores.value(v.vendedor.toInt());
            l << QStringLiteral(" ") << QStringLiteral("Operador: ") + vendedor + u'/' + nome;
            subtotal = Centavos();
            anterior = vendedor;
        }
        // Cutting the client to ten characters leaves room for the discount: a four-digit number,
        // a space and the name take 15 of the 27 columns.
        QString texto = db::Field::toText(v.nota) + u' ' + v.cliente.left(10);
        if (v.descontos > 0)
            texto += QStringLiteral(" -") + regional::formatFloat(u"0.00", v.descontos);
        // A sale of 50 with a discount of 5.50 prints both the discount and the net 44.50, and it
        // is the net that enters the subtotal and the total.
        const double liquido = v.valor - v.descontos;
        l << AjustaTexto(texto, 27) + FormataValor(QStringLiteral("0.00"), 10, liquido);
        subtotal += Centavos::De(liquido);
        total += Centavos::De(liquido);
    }
    // The loop closes a block only when another seller follows, so the last one is closed here.
    // With no sales this still prints a zero subtotal, a count of 0 and a zero total.
    l << kFechaBloco << linhaSubtotal(subtotal) << kTraco38
      << AjustaTexto(QStringLiteral("Total  Ated.") + regional::formatFloat(u"0", vendas.size()), 27) +
             FormataValor(QStringLiteral("0.00"), 10, total.Reais());
    return l;
}

QString CaixaDoCampo(const QString &texto)
{
    // Blanks around the number are ignored by the test but kept in the returned text.
    return inteiro(texto) ? texto : QStringLiteral("0");
}

bool LeFretes(db::Connection &c, int terminal, int de, int ate, QVector<FreteCaixa> *fretes, QString *erro)
{
    db::Query q(&c);
    // The values follow the placeholders, sessions first and terminal last, not the order of the
    // function's parameters. A reversed range matches no rows.
    if (!q.Abre(QStringLiteral("select CAIXA, sum(FRETE) as TOTAL from FATURA where (CAIXA between ? and ?) "
                               "and TERMINAL = ? group by CAIXA order by CAIXA"),
                {de, ate, terminal}, erro))
        return false;
    fretes->clear();
    for (q.First(); !q.Eof(); q.Next())
        fretes->append({q.FieldByName(QStringLiteral("CAIXA")).AsInteger(),
                        q.FieldByName(QStringLiteral("TOTAL")).AsFloat()});
    return true;
}

QStringList TextoFrete(const EmpresaFrete &empresa, int de, int ate, const QVector<FreteCaixa> &fretes)
{
    QStringList l;
    l << QStringLiteral("     RELATORIO DE FRETE") << QString(32, u'=') << QStringLiteral("Emp: ") + empresa.nome
      << QStringLiteral("End: ") + empresa.endereco
      << QStringLiteral("Cid: ") + empresa.cidade + QStringLiteral(" Estado.:") + empresa.estado
      << QStringLiteral("Caixas de ") + FormataValor(QStringLiteral("000"), 7, de) + QStringLiteral(" a ") +
             FormataValor(QStringLiteral("000"), 7, ate)
      << kTraco38 << QStringLiteral(" Caixa            Valor") << kTraco38;
    Centavos total;
    for (const FreteCaixa &f : fretes) {
        // Five digits, four blanks and 15 columns of amount make 24, the same as the 9 blanks and
        // 15 columns of the total line, so the figures line up.
        l << regional::formatFloat(u"00000", f.caixa) + QStringLiteral("    ") +
                 FormataValor(QStringLiteral("0.00"), 15, f.total);
        total += Centavos::De(f.total);
    }
    l << kTraco38 << QString(9, u' ') + FormataValor(QStringLiteral("0.00"), 15, total.Reais());
    for (int i = 0; i < 5; ++i)
        l << QStringLiteral(".");
    return l;
}
