// The quote's pieces that need no database and no screen: the instalment
// plan and its stored text, the header statements, the lines' grid text and
// insert, the quantity rule, the totals with the percentage and the
// promotions.
#include "customers/orcamento/ItensOrcamento.h"
#include "customers/orcamento/Orcamentos.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QDate>
#include <QtTest>

namespace {

// Amounts are typed in reais and compared in cents: the plan test counts on reais(0.05).valor()
// being 5.
Centavos reais(double v)
{
    return Centavos::De(v);
}

// A line with just the two fields the totals tests need; whatever else LinhaOrcamento holds keeps
// its default.
LinhaOrcamento linha(double quantidade, double valor)
{
    LinhaOrcamento l;
    l.quantidade = quantidade;
    l.valor = valor;
    return l;
}

} // namespace

// Lets a list of lines travel as a data column, which totaisEmCentavos needs. The macro
// specialises a Qt template, so it has to stay at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<LinhaOrcamento>)

class TestOrcamentoRegras : public QObject {
    Q_OBJECT

private slots:
    // Each plan: the amounts in cents, the days after today each falls due,
    // and the stored text.
    void plano_data()
    {
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("nparcela");
        QTest::addColumn<QString>("intervalo");
        QTest::addColumn<QList<qint64>>("valores");
        QTest::addColumn<QList<int>>("dias");
        QTest::addColumn<QString>("texto");

        // Each part is the total divided and rounded to the cent, and the first instalment takes
        // what is left: 10000 / 3 gives 3333, and 10000 - 2 x 3333 = 3334. In the text each
        // instalment is 22 characters: the date in 8, the amount right-aligned in 10, then 4
        // blanks.
        QTest::newRow("100,00 em 3: a primeira leva a diferença")
            << 100.0 << "03" << "30" << QList<qint64>{3334, 3333, 3333} << QList<int>{30, 60, 90}
            << "09/04/25     33,34    09/05/25     33,33    08/06/25     33,33    ";
        QTest::newRow("300,00 em 3 a 30 dias") << 300.0 << "03" << "30" << QList<qint64>{10000, 10000, 10000}
                                               << QList<int>{30, 60, 90}
                                               << "09/04/25    100,00    09/05/25    100,00    08/06/25    100,00    ";
        QTest::newRow("01: uma parcela depois do intervalo")
            << 80.0 << "01" << "15" << QList<qint64>{8000} << QList<int>{15} << "25/03/25     80,00    ";
        // Cash still yields one instalment, due on the day itself, so the interval of 30 has no
        // effect. The stored text is empty although the list is not.
        QTest::newRow("AV: hoje, o total, sem texto") << 80.0 << "AV" << "30" << QList<qint64>{8000} << QList<int>{0}
                                                      << "";
        // Here the remainder goes the other way: 5 cents / 2 is 2,5, rounded up to 3, so the first
        // instalment gets 5 - 3 = 2 and is the smaller one.
        QTest::newRow("arredondamento para cima na parte")
            << 0.05 << "02" << "30" << QList<qint64>{2, 3} << QList<int>{30, 60} << "09/04/25      0,02    09/05/25      0,03    ";
        QTest::newRow("contagem que não é número: nada") << 100.0 << "X" << "30" << QList<qint64>{} << QList<int>{} << "";
        // The interval ends in the letter O, not a zero. It is refused as a whole rather than read
        // as 3.
        QTest::newRow("intervalo que não é número: nada")
            << 100.0 << "03" << "3O" << QList<qint64>{} << QList<int>{} << "";
    }
    void plano()
    {
        QFETCH(double, total);
        QFETCH(QString, nparcela);
        QFETCH(QString, intervalo);
        QFETCH(QList<qint64>, valores);
        QFETCH(QList<int>, dias);
        QFETCH(QString, texto);
        // A fixed day, because the texts in the table spell out dates counted from 10/03/25.
        const QDate hoje(2025, 3, 10);
        const PlanoOrcamento p = CalculaPlano(reais(total), nparcela, intervalo, hoje);
        // The sizes are compared first: a failed QCOMPARE leaves the function, so the at(i) calls
        // below cannot run past the end of the list.
        QCOMPARE(p.parcelas.size(), valores.size());
        qint64 soma = 0;
        for (int i = 0; i < valores.size(); ++i) {
            QCOMPARE(p.parcelas.at(i).valor.valor(), valores.at(i));
            QCOMPARE(p.parcelas.at(i).vencimento, hoje.addDays(dias.at(i)));
            soma += p.parcelas.at(i).valor.valor();
        }
        // A refused plan has no instalments, so its sum of 0 must not be held against the total.
        if (!valores.isEmpty())
            QCOMPARE(soma, reais(total).valor());
        QCOMPARE(p.texto, texto);
        // The cash plan is the exception: one instalment but no text. A refused plan fits the
        // general rule, as 0 pieces make a length of 0.
        QCOMPARE(p.texto.size(), nparcela == "AV" ? 0 : int(valores.size()) * kTamanhoParcela);
    }

    // Twelve instalments make 264 characters, each piece in its place.
    void planoDeDozeParcelas()
    {
        // 1234,60 / 12 is 102,88 to the cent; eleven of those make 1131,68, which leaves 102,92
        // for the first. The interval is counted in days, not months: 30 days after 31/01/25 is
        // 02/03/25.
        const PlanoOrcamento p = CalculaPlano(reais(1234.60), "12", "30", QDate(2025, 1, 31));
        QCOMPARE(p.parcelas.size(), 12);
        QCOMPARE(p.texto.size(), 264);
        QCOMPARE(p.texto.mid(0, 22), QString("02/03/25    102,92    "));
        // The twelfth piece starts at character 242 and falls due 12 x 30 = 360 days after the
        // start, on 26/01/26.
        QCOMPARE(p.texto.mid(11 * 22, 22), QString("26/01/26    102,88    "));
        qint64 soma = 0;
        for (const Parcela &x : p.parcelas)
            soma += x.valor.valor();
        QCOMPARE(soma, qint64(123460));
    }

    // Two instalments a row: five make A-B, C-D and E alone.
    void linhasDoPlano()
    {
        const PlanoOrcamento p = CalculaPlano(reais(50), "05", "10", QDate(2025, 3, 10));
        const QVector<LinhaParcelas> l = LinhasDoPlano(p);
        QCOMPARE(l.size(), 3);
        QCOMPARE(l.at(0).data, QDate(2025, 3, 20));
        QCOMPARE(l.at(0).data1, QDate(2025, 3, 30));
        QCOMPARE(l.at(1).data, QDate(2025, 4, 9));
        // The fifth instalment, 50 days after 10/03/25. It opens the third row, whose second half
        // has no instalment to show.
        QCOMPARE(l.at(2).data, QDate(2025, 4, 29));
        // An empty second half is told by its invalid date; its amount is zero as well.
        QVERIFY(!l.at(2).data1.isValid());
        QCOMPARE(l.at(2).valor1.valor(), qint64(0));
    }

    // The seller's code is everything before the "-".
    void codigoDoVendedor_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("codigo");
        // The code comes back as a number would be written, so the leading zero of the list's item
        // is gone.
        QTest::newRow("dois dígitos") << "07-ANA" << "7";
        QTest::newRow("três dígitos") << "123-BRUNO" << "123";
        // The cut is at the first dash. Cutting at the last one would leave "05-ANA", which is no
        // number.
        QTest::newRow("nome com traço") << "05-ANA-MARIA" << "5";
        QTest::newRow("vazio") << "" << "0";
        // Text before the dash that is not a number gives the same "0" as an empty item.
        QTest::newRow("sem código") << "XX-ANA" << "0";
    }
    void codigoDoVendedor()
    {
        QFETCH(QString, item);
        QFETCH(QString, codigo);
        QCOMPARE(CodigoDoVendedor(item), codigo);
    }

    void listas()
    {
        // Codes are padded to two digits, not cut to two: 1 becomes "01", while 123 in the next
        // check keeps its three digits.
        QCOMPARE(ItemFormaPagamento(1, "DINHEIRO"), QString("01-DINHEIRO"));
        QCOMPARE(ItemVendedor(123, "BRUNO"), QString("123-BRUNO"));
        // The stored text holds the table names in pieces of 13 characters, blanks included. Each
        // item is a letter, a space and the whole piece, so the trailing blanks are part of the
        // item and count in comparisons.
        QCOMPARE(ItensTabelas("Varejo       Atacado      Promocao     "),
                 QStringList({"A Varejo       ", "B Atacado      ", "C Promocao     "}));
        QCOMPARE(ItensParcelas().size(), 13);
        QCOMPARE(ItensParcelas().at(12), QString("12"));
    }

    // The header statements: the columns each save writes, their values
    // bound (the statement's text holds marks only), the number last.
    void cabecalhos()
    {
        CabecalhoOrcamento h;
        h.prazo = "01-DINHEIRO";
        h.cliente = "7";
        h.data = "10/03/25";
        h.vendedor = "123";
        // The apostrophe would end a literal if the value were pasted into the statement; the
        // checks below expect it bound exactly as typed.
        h.observacao = "D'AGUA";
        h.desconto = "10";
        h.intervalo = "30";
        // The table and the instalment count are not written by the item save checked first; they
        // are filled here for the plan statement further down.
        h.tabela = "A Varejo";
        h.nparcela = "03";
        ComandoCabecalho cmd;
        QString erro;
        QVERIFY(SqlCabecalhoItem(42, h, &cmd, &erro));
        QCOMPARE(cmd.Sql(), QString("update ORCAPED set PRAZO = ?, FORMA = ?, CODCLIENTE = ?, DATA = ?, VENDEDOR = ?, "
                                    "OBSERVACAO = ?, DESCONTO = ?, INTERVALO = ? where ID = ?"));
        // PRAZO and FORMA both take the payment text. Codes and discount are bound as integers and
        // the date as a QDate, while the interval stays text.
        QCOMPARE(cmd.ValoresDoComando(), (QVariantList{"01-DINHEIRO", "01-DINHEIRO", 7, QDate(2025, 3, 10), 123,
                                                       "D'AGUA", 10, "30", 42}));
        // Blank codes and discount are 0.
        CabecalhoOrcamento branco = h;
        branco.cliente = "";
        branco.vendedor = " ";
        branco.desconto = "";
        QVERIFY(SqlCabecalhoItem(42, branco, &cmd, &erro));
        // Positions 2 to 6 are customer, date, seller, observation and discount.
        QCOMPARE(cmd.Valores().mid(2, 5), (QVariantList{0, QDate(2025, 3, 10), 0, "D'AGUA", 0}));

        QCOMPARE(SqlValorOrcamento(42, 45).Sql(), QString("update ORCAPED set VALOR = ? where ID = ?"));
        QCOMPARE(SqlValorOrcamento(42, 45).ValoresDoComando(), (QVariantList{45.0, 42}));
        // The plan's text comes in as its own argument, not from the header, and goes to PARCELA.
        const ComandoCabecalho plano = SqlPlanoOrcamento(42, h, "X");
        QCOMPARE(plano.Colunas(), (QStringList{"TABELA", "PARCELA", "NPARCELA", "PRAZO", "FORMA"}));
        QCOMPARE(plano.Valores(), (QVariantList{"A Varejo", "X", "03", "01-DINHEIRO", "01-DINHEIRO"}));

        // The save before printing has the item save's columns without INTERVALO.
        QVERIFY(SqlCabecalhoImpressao(42, h, &cmd, &erro));
        QCOMPARE(cmd.Colunas(), (QStringList{"PRAZO", "FORMA", "CODCLIENTE", "DATA", "VENDEDOR", "OBSERVACAO",
                                             "DESCONTO"}));
        CabecalhoOrcamento semObs = h;
        // A single blank counts as empty. An empty observation or discount drops its column here,
        // so the stored value stays; the item save above writes a blank discount as 0 instead.
        semObs.observacao = " ";
        semObs.desconto = "";
        QVERIFY(SqlCabecalhoImpressao(42, semObs, &cmd, &erro));
        QCOMPARE(cmd.Colunas(), (QStringList{"PRAZO", "FORMA", "CODCLIENTE", "DATA", "VENDEDOR"}));

        // Closing: what the screen holds as it opened.
        CabecalhoOrcamento aberto;
        aberto.prazo = "01-DINHEIRO";
        aberto.cliente = "1";
        aberto.data = "10/03/25";
        aberto.vendedor = "0";
        aberto.desconto = "0";
        aberto.intervalo = "30";
        aberto.tabela = "A Varejo       ";
        aberto.nparcela = "AV";
        QVERIFY(SqlFechamentoOrcamento(9, aberto, &cmd, &erro));
        // DATA is not among the columns closing writes. OBSERVACAO is missing because this header
        // has none.
        QCOMPARE(cmd.Colunas(), (QStringList{"TABELA", "VENDEDOR", "CODCLIENTE", "NPARCELA", "PRAZO", "FORMA",
                                             "INTERVALO", "DESCONTO"}));
        QCOMPARE(cmd.Valores(), (QVariantList{"A Varejo       ", 0, 1, "AV", "01-DINHEIRO", "01-DINHEIRO", "30", 0}));
        // On closing, a blank customer or discount leaves its column out, so the stored value is
        // kept rather than replaced by 0.
        aberto.cliente = "";
        aberto.desconto = "";
        aberto.observacao = "OBS";
        QVERIFY(SqlFechamentoOrcamento(9, aberto, &cmd, &erro));
        QCOMPARE(cmd.Colunas(), (QStringList{"TABELA", "VENDEDOR", "NPARCELA", "PRAZO", "FORMA", "OBSERVACAO",
                                             "INTERVALO"}));
        // The typed texts each save checks against its column, by the field's name.
        QCOMPARE(cmd.Textos().size(), 6);
        // The interval is the last of the six texts, just as INTERVALO is the last column.
        QCOMPARE(cmd.Textos().at(5).campo, QString("Intervalo"));
    }

    // What each save refuses of the fields it writes, composing nothing.
    void cabecalhoRecusado_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("recusa");
        QTest::newRow("customer of letters") << "cliente" << "abc" << "Cliente: 'abc' não é um código válido";
        // This one does read as an integer, so parsing alone is not enough: a code may not be
        // negative.
        QTest::newRow("customer -1") << "cliente" << "-1" << "Cliente: '-1' não é um código válido";
        QTest::newRow("seller of letters") << "vendedor" << "A" << "Vendedor: 'A' não é um código válido";
        QTest::newRow("discount 1e16") << "desconto" << "1e16" << kMsgDescontoInvalido;
        QTest::newRow("discount 150") << "desconto" << "150" << kMsgDescontoInvalido;
        QTest::newRow("a date that does not exist") << "data" << "31/02/25" << "Data: '31/02/25' não é uma data válida";
        // A blank date is refused by both saves tested with it, unlike a blank customer or seller,
        // which the item save turns into 0.
        QTest::newRow("no date") << "data" << "" << "Data: informe a data";
    }
    void cabecalhoRecusado()
    {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, recusa);
        // The header starts with valid codes and a valid date, so a refusal can come just from the
        // one field replaced below.
        CabecalhoOrcamento h;
        h.cliente = "1";
        h.vendedor = "0";
        h.data = "10/03/25";
        (campo == "cliente" ? h.cliente : campo == "vendedor" ? h.vendedor : campo == "desconto" ? h.desconto : h.data) =
            texto;
        ComandoCabecalho cmd;
        QString erro;
        QVERIFY(!SqlCabecalhoItem(42, h, &cmd, &erro));
        QCOMPARE(erro, recusa);
        // A refusal leaves the command empty, so there is no partly built statement to run.
        QVERIFY(cmd.Vazio());
        // Cleared so that the next comparison proves the second save wrote the message itself.
        erro.clear();
        QVERIFY(!SqlCabecalhoImpressao(42, h, &cmd, &erro));
        QCOMPARE(erro, recusa);
        // Closing does not write DATA, so the date rows do not apply to it.
        if (campo != "data") {
            erro.clear();
            QVERIFY(!SqlFechamentoOrcamento(42, h, &cmd, &erro));
            QCOMPARE(erro, recusa);
        }
    }

    void linhaInserida()
    {
        // Each triple is joined by commas and closed by a colon, the last one too.
        QCOMPARE(TextoGradeItem({{1, 2, 3}, {2, 2, 1}}), QString("1,2,3:2,2,1:"));
        QCOMPARE(TextoGradeItem({}), QString());
        // The text is the same for every line; the values go bound, a quote
        // in the name as typed.
        const db::Comando linha = SqlInsereItem(42, " 000123 ", "CAMISA D'ALVA", 1.5, 10, "1,2,3:");
        QCOMPARE(linha.sql, SqlInsereItem(7, "1", "X", 1, 1, "").sql);
        // The code is trimmed. Quantity and price are bound as text with a point and three
        // decimals, whatever the regional format.
        QCOMPARE(linha.valores, (QVariantList{42, "000123", "CAMISA D'ALVA", "1.500", "10.000", "1,2,3:"}));
    }

    // One rule: seven characters or more are refused.
    void quantidade_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("aceita");
        QTest::newRow("999999") << "999999" << true;
        // The limit counts characters, not size, and the comma is one of them: "10,500" has six
        // and passes, while "1,23456" below has seven and is refused, small as it is.
        QTest::newRow("10,500") << "10,500" << true;
        QTest::newRow("1000000") << "1000000" << false;
        QTest::newRow("com brancos") << "  12  " << true;
        QTest::newRow("1,23456") << "1,23456" << false;
    }
    void quantidade()
    {
        QFETCH(QString, texto);
        QFETCH(bool, aceita);
        QCOMPARE(QuantidadeAceita(texto), aceita);
    }

    // Shown totals and the stored amount: the promotion is only shown.
    void totais()
    {
        const QList<LinhaOrcamento> cinquenta{linha(5, 10)};
        QCOMPARE(TotaisDoPercentual(cinquenta, 10).total.valor(), qint64(4500));

        PromocaoOrcamento p;
        p.valor = 10;
        p.desconto = 8;
        p.limite = 3;
        p.quant = 4;
        // Four units reach the limit of 3, so the promotion gives (10 - 8) x 4 = 8,00. The copy
        // below has 2 units, under the limit, and gives nothing.
        QCOMPARE(p.Desconto().valor(), qint64(800));
        PromocaoOrcamento abaixo = p;
        abaixo.quant = 2;
        QCOMPARE(abaixo.Desconto().valor(), qint64(0));

        const QList<LinhaOrcamento> quarenta{linha(2, 10), linha(2, 10)};
        // 10 % of 40,00 is 4,00, and the promotions add 8,00 and 0,00, so 12,00 comes off and
        // 28,00 is left. The amount without the promotion, checked last, is 36,00.
        const TotaisOrcamento mostrado = TotaisComPromocao(quarenta, 10, DescontoPromocoes({p, abaixo}));
        QCOMPARE(mostrado.subTotal.valor(), qint64(4000));
        QCOMPARE(mostrado.desconto.valor(), qint64(1200));
        QCOMPARE(mostrado.total.valor(), qint64(2800));
        QCOMPARE(TotaisDoPercentual(quarenta, 10).total.valor(), qint64(3600));

        int pct = -1;
        QVERIFY(PercentualDesconto("15", &pct));
        QCOMPARE(pct, 15);
        QVERIFY(!PercentualDesconto("1,5", &pct));
        // Empty text is not a percentage here, although ValidaCabecalho accepts a blank discount;
        // a caller has to deal with the blank before asking for the number.
        QVERIFY(!PercentualDesconto("", &pct));
    }

    // The percentage comes off each line's price as the sale takes it, to
    // the cent, so the Total is what billing the quote charges (worked out
    // by hand; the percentage of the Sub-Total in brackets where it differs).
    void totaisEmCentavos_data()
    {
        QTest::addColumn<QList<LinhaOrcamento>>("linhas");
        QTest::addColumn<int>("percentual");
        QTest::addColumn<qint64>("subTotal");
        QTest::addColumn<qint64>("total");
        // 7,641 a unit charged 7,64: 45,84 (50,94 - 5,09 would be 45,85).
        QTest::newRow("6 x 8,49 at 10 %") << QList<LinhaOrcamento>{linha(6, 8.49)} << 10 << qint64(5094) << qint64(4584);
        // 45,84 + 3 x 4,94 = 60,66 (67,41 - 6,74 = 60,67).
        QTest::newRow("and 3 x 5,49") << QList<LinhaOrcamento>{linha(6, 8.49), linha(3, 5.49)} << 10 << qint64(6741)
                                      << qint64(6066);
        // 0,5 kg at 39,90 less 15 %: 33,915 a kilo charged 33,92, the line 16,96.
        QTest::newRow("a weighed line") << QList<LinhaOrcamento>{linha(0.5, 39.90)} << 15 << qint64(1995)
                                        << qint64(1696);
        // Without a discount the unit price is not rounded first: 3 x 2,555 = 7,665 becomes 7,67,
        // where 3 x 2,56 would give 7,68.
        QTest::newRow("no discount") << QList<LinhaOrcamento>{linha(3, 2.555)} << 0 << qint64(767) << qint64(767);
        QTest::newRow("all of it") << QList<LinhaOrcamento>{linha(2, 9.99)} << 100 << qint64(1998) << qint64(0);
    }
    void totaisEmCentavos()
    {
        QFETCH(QList<LinhaOrcamento>, linhas);
        QFETCH(int, percentual);
        QFETCH(qint64, subTotal);
        QFETCH(qint64, total);
        const TotaisOrcamento t = TotaisDoPercentual(linhas, percentual);
        QCOMPARE(t.subTotal.valor(), subTotal);
        QCOMPARE(t.total.valor(), total);
        // The discount shown is the difference of the two amounts, not a percentage worked out
        // apart, so the three figures agree: for 6 x 8,49 it is 50,94 - 45,84 = 5,10, not 5,09.
        QCOMPARE(t.desconto.valor(), subTotal - total);
    }

    // What the header's typed fields may hold before any save writes them.
    void camposDoCabecalho_data()
    {
        QTest::addColumn<QString>("desconto");
        QTest::addColumn<QString>("observacao");
        QTest::addColumn<QString>("intervalo");
        QTest::addColumn<QString>("recusa"); // the message, "" when accepted
        QTest::newRow("as typed") << "10" << "ENTREGAR" << "30" << "";
        // The largest values accepted: 100 %, 80 characters of observation and 3 of interval.
        QTest::newRow("the edges") << "100" << QString(80, 'X') << "999" << "";
        QTest::newRow("no discount typed") << " " << "" << "" << "";
        QTest::newRow("zero") << "0" << "" << "" << "";
        QTest::newRow("above 100") << "101" << "" << "30" << kMsgDescontoInvalido;
        QTest::newRow("negative") << "-20" << "" << "30" << kMsgDescontoInvalido;
        QTest::newRow("letters") << "ABC" << "" << "30" << kMsgDescontoInvalido;
        QTest::newRow("a fraction") << "1,5" << "" << "30" << kMsgDescontoInvalido;
        // Far more digits than an integer can hold; the overflow has to end in the ordinary
        // refusal.
        QTest::newRow("huge") << QString(40000, '9') << "" << "30" << kMsgDescontoInvalido;
        QTest::newRow("observation of 81") << "0" << QString(81, 'X') << "30" << kMsgObservacaoLonga;
        QTest::newRow("observation of 40,000") << "0" << QString(40000, 'X') << "30" << kMsgObservacaoLonga;
        QTest::newRow("interval of 4") << "0" << "" << "1000" << kMsgIntervaloLongo;
    }
    void camposDoCabecalho()
    {
        QFETCH(QString, desconto);
        QFETCH(QString, observacao);
        QFETCH(QString, intervalo);
        QFETCH(QString, recusa);
        // Customer, seller and date stay empty, and the accepted rows still pass, so this check
        // does not cover them.
        CabecalhoOrcamento h;
        h.desconto = desconto;
        h.observacao = observacao;
        h.intervalo = intervalo;
        QString erro;
        QCOMPARE(ValidaCabecalho(h, &erro), recusa.isEmpty());
        // For the accepted rows this also proves that the message is left empty.
        QCOMPARE(erro, recusa);
    }

    // What a line's quantity may be.
    void quantidadeValida_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("quantidade"); // 0: refused
        QTest::newRow("whole") << "3" << 3.0;
        // The comma is the decimal mark: "0,250" is read as 0.25.
        QTest::newRow("weighed") << "0,250" << 0.25;
        QTest::newRow("blanks around") << "  12  " << 12.0;
        QTest::newRow("six characters") << "999999" << 999999.0;
        QTest::newRow("seven characters") << "1000000" << 0.0;
        QTest::newRow("zero") << "0" << 0.0;
        QTest::newRow("negative") << "-2" << 0.0;
        QTest::newRow("letters") << "ABC" << 0.0;
        QTest::newRow("a letter after") << "2X" << 0.0;
        // Short enough for the length limit and a valid number in exponent form, so it needs a
        // refusal of its own.
        QTest::newRow("an exponent") << "9E99" << 0.0;
        QTest::newRow("two commas") << "1,2,3" << 0.0;
        QTest::newRow("blank") << "" << 0.0;
        QTest::newRow("40,000 characters") << QString(40000, '9') << 0.0;
    }
    void quantidadeValida()
    {
        QFETCH(QString, texto);
        QFETCH(double, quantidade);
        // Starts at a value no row expects, so an accepted row proves that the function filled it
        // in.
        double q = -1;
        // The expected answer comes from the column itself, where 0 stands for refused. What a
        // refusal leaves in q is not checked.
        QCOMPARE(QuantidadeValida(texto, &q), quantidade > 0);
        if (quantidade > 0)
            QCOMPARE(q, quantidade);
    }
};

MARVETTA_REGISTER_TEST(TestOrcamentoRegras)

MARVETTA_TEST_MAIN_REGISTERED(QCoreApplication)
#include "tst_orcamento_regras.moc"
