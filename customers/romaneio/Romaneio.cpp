/*
 * Turns typed order numbers into the text lines of a packing list, in three steps the caller runs
 * in turn. BuscaPedidoRomaneio finds an order and its quote row, LeItensRomaneio reads the lines
 * of those rows and merges them by product code, and ComponhaRomaneio lays the merged products out
 * as text with totals. Results are built in locals and copied to the caller's object on success,
 * so a failure leaves that object untouched.
 */
#include "customers/romaneio/Romaneio.h"

#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/regional/Regional.h"

InclusaoRomaneio BuscaPedidoRomaneio(db::Connection &c, const QString &digitado, const QList<PedidoRomaneio> &lista,
                                     PedidoRomaneio *pedido, QString *mensagem)
{
    const QString texto = AparaTexto(digitado);
    if (texto.isEmpty())
        return InclusaoRomaneio::Vazio;
    bool ok = false;
    const int numero = regional::toInt(texto, &ok);
    if (!ok) {
        if (mensagem)
            *mensagem = QStringLiteral("'%1' não é um valor inteiro válido").arg(texto);
        return InclusaoRomaneio::NaoNumero;
    }
    for (const PedidoRomaneio &p : lista)
        if (p.pedido == numero) {
            if (mensagem)
                *mensagem = kPedidoJaIncluido;
            return InclusaoRomaneio::JaIncluido;
        }

    db::Query q(&c);
    // The left join keeps an order whose customer is not registered, with an empty name. If a
    // number occurs more than once, the row with the lowest id is taken.
    q.SQL().Add(QStringLiteral("select first 1 orcaped.id, orcaped.codigo, clientes.nome from Orcaped "
                               "left join clientes on orcaped.codcliente = clientes.codigo "
                               "where orcaped.codigo = ? order by orcaped.id, clientes.id"));
    q.SQL().Valores({numero});
    if (!q.Open()) {
        if (mensagem)
            *mensagem = q.LastError();
        return InclusaoRomaneio::Erro;
    }
    if (q.IsEmpty())
        return InclusaoRomaneio::NaoLocalizado;
    PedidoRomaneio p;
    p.id = q.Fields(0).AsInteger();
    p.pedido = q.Fields(1).AsInteger();
    p.cliente = q.Fields(2).AsString().left(30);
    *pedido = p;
    return InclusaoRomaneio::Incluido;
}

bool LeItensRomaneio(db::Connection &c, const QList<PedidoRomaneio> &pedidos, QList<ItemRomaneio> *itens,
                     QString *erro)
{
    QList<ItemRomaneio> r;
    for (const PedidoRomaneio &p : pedidos) {
        db::Query q(&c);
        q.SQL().Add(QStringLiteral("select ORCA, CODIGO, NOME, QUANTIDADE, VALOR, GRADE from ORCAITEM "
                                   "where ORCA = ? order by ID"));
        q.SQL().Valores({p.id});
        if (!q.Open()) {
            if (erro)
                *erro = q.LastError();
            return false;
        }
        for (q.First(); !q.Eof(); q.Next()) {
            const QString codigo = q.FieldByName(QStringLiteral("CODIGO")).AsString();
            const double quantidade = q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
            const QString grade = q.FieldByName(QStringLiteral("GRADE")).AsString();
            // achado points into r and is used up before r grows, since adding an element could
            // move the others. Codes are compared trimmed: quantities 2 and 3 of one product from
            // two orders give one item of 5, with the name and price of the first.
            ItemRomaneio *achado = nullptr;
            for (ItemRomaneio &i : r)
                if (AparaTexto(i.codigo) == AparaTexto(codigo)) {
                    achado = &i;
                    break;
                }
            if (achado) {
                achado->quantidade += quantidade;
                // Every entry ends with ":"; a text that lost its last one
                // must not run into the next order's first entry.
                if (!achado->grade.isEmpty() && !achado->grade.endsWith(u':') && !grade.isEmpty())
                    achado->grade += QLatin1Char(':');
                achado->grade += grade;
                continue;
            }
            ItemRomaneio i;
            i.orca = q.FieldByName(QStringLiteral("ORCA")).AsInteger();
            i.codigo = codigo;
            i.nome = q.FieldByName(QStringLiteral("NOME")).AsString();
            i.quantidade = quantidade;
            i.valor = q.FieldByName(QStringLiteral("VALOR")).AsFloat();
            i.grade = grade;
            r << i;
        }
    }
    *itens = r;
    return true;
}

bool ComponhaRomaneio(const QList<ItemRomaneio> &itens, const QList<PedidoRomaneio> &pedidos,
                      const TitulosProdutoFn &titulos, PaginaRomaneio *pagina, QString *erro)
{
    PaginaRomaneio p;
    QStringList linhas;
    // 102 characters long, like regua; the cut to kLarguraRomaneio at the end leaves 40 pairs of
    // it.
    const QString separador = QStringLiteral(" -").repeated(51);
    for (const ItemRomaneio &i : itens) {
        // The widths asked for are 47 + 15 + 8 = 70, which leaves the quantity inside the 80
        // columns.
        linhas << AjustaTexto(AparaTexto(i.codigo + QLatin1Char(' ') + i.nome).left(46), 47) + QString(15, u' ') +
                      FormataValor(QStringLiteral("####0.##"), 8, i.quantidade);
        // A product without grid text gets no table, and its titles are not looked up.
        if (!AparaTexto(i.grade).isEmpty()) {
            QString colunas, titulosLinhas, e;
            if (!titulos(i.codigo, &colunas, &titulosLinhas, &e)) {
                if (erro)
                    *erro = e;
                return false;
            }
            OpcoesTabelaGrade opcoes;
            opcoes.compacta = false;
            // The joined text of several orders can name one cell more than once; those quantities
            // have to add up.
            opcoes.somaRepetidas = true;
            linhas << TabelaGrade(i.grade, colunas, titulosLinhas, opcoes);
        }
        linhas << separador;
        p.quantidade += i.quantidade;
        // Uses the first line's price for the whole merged quantity, as ItemRomaneio keeps one
        // price per product.
        p.valor += i.quantidade * i.valor;
    }
    const QString regua = QLatin1Char(' ') + QString(101, u'=');
    linhas << regua;
    for (const PedidoRomaneio &o : pedidos)
        linhas << regional::formatFloat(QStringLiteral("00000"), o.pedido) + QStringLiteral("  ") + o.cliente;
    linhas << regua;
    for (const QString &l : std::as_const(linhas))
        p.linhas << l.left(kLarguraRomaneio);
    *pagina = p;
    return true;
}
