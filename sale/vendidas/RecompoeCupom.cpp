/*
 * Rebuilds a sale's receipt as a list of text lines, reading the stored rows again instead of
 * keeping a copy of what was printed. DaLinha turns a FATURA row into the header, and
 * RecompoeCupom uses its terminal, session and number to fetch first the items and then the
 * payments, appending lines in printing order. Any refused read ends the work with false and the
 * database's text.
 */
#include "sale/vendidas/RecompoeCupom.h"

#include "core/impressao/ConfigCupom.h"
#include "core/nucleo/Dinheiro.h"
#include "core/nucleo/Entidades.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "core/impressao/ConfigCupom.h"
#include "platform/db/Query.h"
#include "platform/regional/Regional.h"
#include "sale/modelo/VendaGravada.h"

// Reads the row the dataset stands on and does not move it, so the caller must have it open and
// positioned.
CabecalhoVenda CabecalhoVenda::DaLinha(db::DataSet &fatura)
{
    CabecalhoVenda c;
    c.terminal = fatura.FieldByName(QStringLiteral("TERMINAL")).AsInteger();
    c.caixa = fatura.FieldByName(QStringLiteral("CAIXA")).AsInteger();
    c.nota = fatura.FieldByName(QStringLiteral("NOTA")).AsInteger();
    c.data = fatura.FieldByName(QStringLiteral("DATA")).AsDate();
    c.cliente = fatura.FieldByName(QStringLiteral("CLIENTE")).AsString();
    c.descontos = fatura.FieldByName(QStringLiteral("DESCONTOS")).AsFloat();
    c.acrescimo = fatura.FieldByName(QStringLiteral("ACRESCIMO")).AsFloat();
    return c;
}

namespace {

const QString kIgual = QString(39, u'=');
const QString kTraco = QString(39, u'-');

// The widths add up to 38 columns: 21 for the title, 5 blanks and 12 for the amount. The item
// lines also come to 38 (6 + 8 + 2 + 8 + 2 + 12), so the amounts end in the same column.
QString linhaValor(const QString &titulo, double valor)
{
    return AjustaTexto(titulo, 21) + QStringLiteral("     ") + FormataValor(QStringLiteral("###0.00"), 12, valor);
}

// The payment type's name for the code a payment row's number starts with;
// "Outros" when no type has it (a code that is not a number has none).
bool nomeForma(db::Connection &c, const QString &duplicata, QString *nome, QString *erro)
{
    // Only the first two characters are the payment code: a number starting with "03" looks up
    // type "03", whatever follows.
    const QString cd = duplicata.left(2);
    *nome = QStringLiteral("Outros");
    bool numero = false;
    regional::toInt(cd, &numero);
    if (!numero)
        return true;
    db::Query forma(&c);
    forma.SQL().Add(QStringLiteral("select * from formapaga where cd = ?"));
    forma.SQL().Valores({cd});
    if (!forma.Open()) {
        *erro = forma.LastError();
        return false;
    }
    // A code without a row keeps "Outros" and still counts as success; false is kept for a refused
    // read.
    if (!forma.IsEmpty())
        *nome = forma.FieldByName(QStringLiteral("NOME")).AsString();
    return true;
}

} // namespace

bool RecompoeCupom(db::Connection &c, const CabecalhoVenda &venda, QStringList *linhas, QString *erro)
{
    // Lines are appended as the reads go on, so after a false return the list may hold the first
    // part of a receipt; use it only on true.
    linhas->clear();
    const QString terminal = QString::number(venda.terminal);
    const QString nota = QString::number(venda.nota);
    db::Query ficha(&c);
    ficha.SQL().Add(QStringLiteral("select  * from estfic where terminal = ? and Caixa = ? and nFiscal = ? order by id"));
    ficha.SQL().Valores({venda.terminal, venda.caixa, venda.nota});
    if (!ficha.Open()) {
        *erro = ficha.LastError();
        return false;
    }
    const ConfigCupom cupom = ConfigCupom::Le();

    QStringList &l = *linhas;
    // The shop's lines come from the running session, not from the stored sale, so a reprint
    // carries the shop's present name and address.
    l << NomeEmpresa.trimmed().left(38) << EnderecoEmpresa.trimmed()
      << (CidadeEmpresa + QStringLiteral("  -  ") + EstadoEmpresa).trimmed() << QStringLiteral("CNPJ ") + CnpjEmpresa
      << venda.cliente.left(36) << QStringLiteral("Term:") + terminal + u' ' + nota
      << regional::dateToStr(venda.data) << kIgual << QStringLiteral("Descricao")
      << QStringLiteral("       Qtdes      Valor      Total") << kIgual;

    // The lines as the receipt charged them, each to the cent; the total
    // is their sum.
    Centavos total;
    for (ficha.First(); !ficha.Eof(); ficha.Next()) {
        QString falha;
        const std::optional<ProdutoLido> prod =
            ProdutoPorCodigo(c, ficha.FieldByName(QStringLiteral("CODIGO")).AsString(), &falha);
        // An empty prod alone is no failure: falha tells a refused read from a code that has no
        // product. In the second case the name line is blank, but the quantity and value are still
        // printed and summed.
        if (!falha.isEmpty()) {
            *erro = falha;
            return false;
        }
        l << (prod ? prod->nome.left(37) : QString());
        const double quantidade = ficha.FieldByName(QStringLiteral("SAIDA")).AsFloat();
        const double valor = ficha.FieldByName(QStringLiteral("VALOR")).AsFloat();
        l << QStringLiteral("      ") + FormataValor(QStringLiteral("####0.000"), 8, quantidade) + QStringLiteral("x ") +
                 FormataValor(QStringLiteral("0.00"), 8, valor) + QStringLiteral("= ") +
                 FormataValor(QStringLiteral("####0.00"), 12, quantidade * valor);
        // Rounding each line before adding matters: three lines of 0.333 x 1.00 give 0.33 each and
        // a total of 0.99, while the raw sum 0.999 would print as 1.00.
        total += Centavos::DaLinha(quantidade, valor);
    }
    // This is the sum of the items before freight and discount, which follow as lines of their
    // own. Items of 100.00 with freight 5.00 and discount 10.00 print these three amounts; the net
    // 95.00 is not printed.
    l << kTraco << linhaValor(QStringLiteral("Total"), total.Reais());
    if (venda.acrescimo > 0)
        l << linhaValor(QStringLiteral("Frete/Outros"), venda.acrescimo);
    if (venda.descontos > 0)
        l << linhaValor(QStringLiteral("Descontos"), venda.descontos);

    // The sale's own payment rows: its number alone would also bring those
    // of another session's or terminal's sale with the same number.
    db::Query pagamentos(&c);
    const db::Comando daVenda = SqlPagamentosDaVenda(venda.nota, venda.caixa, venda.terminal);
    pagamentos.SQL().Add(daVenda.sql);
    pagamentos.SQL().Valores(daVenda.valores);
    if (!pagamentos.Open()) {
        *erro = pagamentos.LastError();
        return false;
    }
    for (pagamentos.First(); !pagamentos.Eof(); pagamentos.Next()) {
        QString nome;
        // nomeForma has already put the database's text in erro, so it is passed on as it is.
        if (!nomeForma(c, pagamentos.FieldByName(QStringLiteral("DUPLICATA")).AsString(), &nome, erro))
            return false;
        l << linhaValor(nome, pagamentos.FieldByName(QStringLiteral("VALOR")).AsFloat());
    }

    l << kTraco << QString();
    l << RodapeCupom(false);
    l << QString() << kTraco;
    if (cupom.ImprimeCliente == QLatin1String("S"))
        l << QString() << QString() << kTraco << QStringLiteral("Cliente:") + venda.cliente;
    for (int i = 0; i < 8; ++i)
        l << QString();
    return true;
}
