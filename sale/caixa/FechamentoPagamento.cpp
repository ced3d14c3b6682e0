/*
 * Composes a plain-text listing of one cash session's sales for one payment type, and tells where
 * and in what font size to print it. The chosen list item ties the two halves together:
 * ItensFormaPagamento writes code and name at fixed columns, and RelatorioTipoPagamento cuts them
 * out again by position. The report loads the session's payment rows into memory, picks the sales
 * from them, and then queries the items sale by sale. Lines are appended to the caller's list
 * along the way, so when an item query fails the lines added so far stay there.
 */
#include "sale/caixa/FechamentoPagamento.h"

#include "core/impressao/ConfigCupom.h"
#include "core/nucleo/Dinheiro.h"
#include "core/nucleo/Entidades.h"
#include "core/nucleo/Login.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/Query.h"
#include "platform/files/LinesFile.h"
#include "platform/regional/Regional.h"
#include "sale/caixa/FechamentoCaixa.h"

#include <algorithm>

QStringList ItensFormaPagamento(db::Connection &c)
{
    QStringList itens;
    db::Query q(&c);
    q.SQL().Add(QStringLiteral("select * from FormaPaga order by cd"));
    // A refused query gives the same empty list as a table without rows; no error text leaves
    // here.
    if (!q.Open())
        return itens;
    // Code 3 named DINHEIRO becomes "03 DINHEIRO". The padding keeps the code in columns 0-1 and
    // the name from column 3, where the report looks for them.
    for (q.First(); !q.Eof(); q.Next())
        itens << regional::formatFloat(u"00", q.FieldByName(QStringLiteral("CD")).AsFloat()) + u' ' +
                     q.FieldByName(QStringLiteral("NOME")).AsString();
    return itens;
}

bool RelatorioTipoPagamento(db::Connection &c, db::Connection &local, const QString &caixaTexto, const QString &item, int terminal, QStringList *linhas,
                            QString *erro, const std::function<void(int, int)> &passo)
{
    int caixa = 0;
    try {
        // The conversion throws on text that is not a whole number; catching it here turns it into
        // erro and a false return before any query runs.
        caixa = regional::strToInt(caixaTexto);
    } catch (const regional::ConversionError &e) {
        *erro = e.message();
        return false;
    }

    // The session's payment rows, in the order they were written: the first
    // one of a sale tells its payment type.
    struct Pagamento {
        int nfiscal;
        QString duplicata;
        double valor;
    };
    QVector<Pagamento> pagamentos;
    db::Query q(&c);
    const db::Comando pagamentosDaSessao = SqlPagamentosDaSessao(caixa, terminal);
    q.SQL().Add(pagamentosDaSessao.sql);
    q.SQL().Valores(pagamentosDaSessao.valores);
    if (!q.Open()) {
        *erro = q.LastError();
        return false;
    }
    for (q.First(); !q.Eof(); q.Next())
        pagamentos.push_back({q.FieldByName(QStringLiteral("NFISCAL")).AsInteger(),
                              q.FieldByName(QStringLiteral("DUPLICATA")).AsString(),
                              q.FieldByName(QStringLiteral("VALORVENDA")).AsFloat()});

    db::Query contdata(&local);
    contdata.SQL().Add(QStringLiteral("select * from CONTDATA where caixa = ?"));
    contdata.SQL().Valores({caixa});
    if (!contdata.Open()) {
        *erro = contdata.LastError();
        return false;
    }
    const QString dataCaixa = contdata.FieldByName(QStringLiteral("DATA")).AsString();

    struct Venda {
        int nfiscal;
        double valor;
    };
    QVector<Venda> vendas; // the work table, by sale number
    QVector<int> numeros;
    for (const Pagamento &p : pagamentos)
        if (!numeros.contains(p.nfiscal))
            numeros << p.nfiscal;
    // Sales are listed by number, not in the order they were paid; pagamentos itself keeps its ID
    // order, which the search below relies on.
    std::sort(numeros.begin(), numeros.end());
    const QString tipo = item.left(2);
    for (int nfiscal : numeros) {
        // Finds the sale's earliest payment row, whose DUPLICATA starts with the two-digit type
        // code. That row alone decides: a sale paid 30.00 under "01" and then 20.00 under "02" is
        // listed for "01" and not for "02".
        const auto primeiro = std::find_if(pagamentos.cbegin(), pagamentos.cend(),
                                           [nfiscal](const Pagamento &p) { return p.nfiscal == nfiscal; });
        if (primeiro->duplicata.trimmed().left(2) != tipo)
            continue;
        // Adds up the sale's rows of whatever type, 50.00 in that example. The total settles
        // whether the sale is listed and whether it counts as change; it is printed only when
        // negative.
        double soma = 0;
        for (const Pagamento &p : pagamentos)
            if (p.nfiscal == nfiscal)
                soma += p.valor;
        // A sale whose rows cancel out, such as 50.00 and -50.00, is left out.
        if (soma != 0)
            vendas.push_back({nfiscal, soma});
    }

    QStringList &l = *linhas;
    const QString igual = Replica(QStringLiteral("="), 38);
    l << QStringLiteral("FATURAMENTO POR PERIODO") << NomeEmpresa << EnderecoEmpresa
      << CidadeEmpresa + QStringLiteral("  -  ") + EstadoEmpresa << QStringLiteral("Caixas de :") + caixaTexto.trimmed()
      << igual << QStringLiteral("Caixa  Data  ") + AjustaTexto(item.mid(3, 14), 10) + QStringLiteral("   Total ")
      << igual;
    int feitas = 0;
    for (const Venda &v : vendas) {
        const QString numero = QString::number(v.nfiscal);
        // Only a negative total shows its amount on the heading line, marked TROCO. Other sales
        // show the session's date there, and their amount comes from the items below.
        if (v.valor < 0)
            l << AjustaTexto(numero, 8) + u' ' + AjustaTexto(QStringLiteral("TROCO"), 12) + QStringLiteral("  ") +
                     FormataValor(QStringLiteral("0.00"), 12, v.valor);
        else
            l << AjustaTexto(numero, 8) + u' ' + AjustaTexto(dataCaixa, 12);
        l << Replica(QStringLiteral("-"), 38);
        // The sale's items: its number repeats in other sessions and terminals.
        q.Close();
        q.SQL().Clear();
        // The left join keeps an item whose product is no longer found; it prints with a blank
        // name but still counts in the sum.
        q.SQL().Add(QStringLiteral("select estfic.nfiscal,estfic.saida,estfic.valor,produtos.nome from estfic left join "
                                   "produtos on estfic.codigo = produtos.codigo and ") +
                    CodigoUnicoSql(QStringLiteral("PRODUTOS"), QStringLiteral("produtos")) +
                    QStringLiteral(" where estfic.nfiscal = ? and estfic.caixa = ? and estfic.terminal = ? "
                                   "order by estfic.id"));
        q.SQL().Valores({v.nfiscal, caixa, terminal});
        if (!q.Open()) {
            *erro = q.LastError();
            return false;
        }
        // What the sale's receipt charged: each line to the cent, added up.
        Centavos soma;
        for (q.First(); !q.Eof(); q.Next()) {
            const double saida = q.FieldByName(QStringLiteral("SAIDA")).AsFloat();
            const double valor = q.FieldByName(QStringLiteral("VALOR")).AsFloat();
            l << QStringLiteral("  ") + AjustaTexto(q.FieldByName(QStringLiteral("NOME")).AsString(), 14) + u' ' +
                     FormataValor(QStringLiteral("0.#"), 8, saida) + QStringLiteral("  ") +
                     FormataValor(QStringLiteral("0.00"), 8, valor);
            soma += Centavos::DaLinha(saida, valor);
        }
        l << Replica(QStringLiteral(" "), 28) + Replica(QStringLiteral("-"), 10)
          << Replica(QStringLiteral(" "), 26) + u' ' + FormataValor(QStringLiteral("0.00"), 8, soma.Reais()) << QString()
          << QString();
        // An empty std::function throws when called, hence the test. With three listed sales it
        // receives (1, 3), (2, 3) and (3, 3), each after that sale's lines are in.
        if (passo)
            passo(++feitas, int(vendas.size()));
    }
    l << igual;
    for (int i = 0; i < 8; ++i)
        l << QString();
    return true;
}

DestinoTexto DestinoListagemPagamento()
{
    const QString codigo = CodigoImpressora(files::LinesFile::readLine(kLumboSetup, 15));
    DestinoTexto d;
    d.gaveta = false;
    if (codigo.startsWith(QLatin1Char('J'))) {
        d.destino.clear(); // the default printer
    } else if (codigo.startsWith(QLatin1Char('S'))) {
        // "SM" has to be told apart from plain "S", since both start with S: "SM1" gives LPT1 and
        // "S2" gives COM2. Any code starting with neither J nor S, an empty one included, falls to
        // the preview.
        d.destino = QStringLiteral("Informa porta");
        d.porta = codigo.startsWith(QLatin1String("SM")) ? QStringLiteral("LPT") + codigo.mid(2)
                                                         : QStringLiteral("COM") + codigo.mid(1);
    } else {
        d.destino = QStringLiteral("Visualizar");
    }
    return d;
}

int FonteListagemPagamento()
{
    return NumeroDaLinha(files::LinesFile::readLine(kLumboFonte, 0), 7);
}
