// The listings' rules that need no database: the CSV values and lines, the
// export's progress, the exits' product code, the movement filter, the
// returns' text, and the attendance and freight listings against text
// written out by hand.
#include "products/listagens/ExportaCsv.h"
#include "products/listagens/Listagens.h"
#include "products/listagens/TextosCaixa.h"
#include "tests/support/TestSupport.h"

#include <QDate>
#include <QTest>

// Calls the rule functions directly, with no shop or window, so a QCoreApplication is enough. Each
// function ending in _data fills the table for the test of the same name, which Qt runs once per
// row.
class TestListagensRegras : public QObject {
    Q_OBJECT

private slots:
    // Values as the files write them, the mended quoting among them.
    void valorCsv_data()
    {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("texto");
        QTest::newRow("nulo") << QVariant() << "";
        QTest::newRow("inteiro") << QVariant(1234) << "1234";
        QTest::newRow("inteiro negativo") << QVariant(-7) << "-7";
        // Decimals use a comma and drop trailing zeros: 10.5 gives "10,5", 10.0 gives "10", and
        // 1234567.25 gets no thousands separator.
        QTest::newRow("dez e meio") << QVariant(10.5) << "10,5";
        QTest::newRow("dez") << QVariant(10.0) << "10";
        QTest::newRow("tres casas") << QVariant(0.125) << "0,125";
        QTest::newRow("grande sem separador") << QVariant(1234567.25) << "1234567,25";
        QTest::newRow("zero") << QVariant(0.0) << "0";
        // Widened to double, 10.1f is about 10.10000038. The expected "10,1" holds only if the
        // value is formatted with single precision in mind.
        QTest::newRow("float de precisao simples") << QVariant(10.1f) << "10,1";
        QTest::newRow("data") << QVariant(QDate(1980, 3, 5)) << "05/03/80";
        // Spaces at the ends and doubled spaces are data and must survive; a value is not trimmed.
        QTest::newRow("texto com espacos") << QVariant(" ARROZ  5KG ") << " ARROZ  5KG ";
        // A quote in the middle of a value does not by itself call for quoting, so an inch mark
        // stays as typed. Quoting starts with a ";" or a CR or LF anywhere, or a quote as the
        // first character.
        QTest::newRow("polegada no meio") << QVariant("CANO 3/4\" PVC") << "CANO 3/4\" PVC";
        QTest::newRow("ponto e virgula") << QVariant("ARROZ; FEIJAO") << "\"ARROZ; FEIJAO\"";
        QTest::newRow("quebra LF") << QVariant("LINHA1\nLINHA2") << "\"LINHA1\nLINHA2\"";
        QTest::newRow("quebra CR") << QVariant("A\rB") << "\"A\rB\"";
        // The leading quote would be read as the start of a quoted field, so the value is enclosed
        // and its own quotes doubled. The three quotes at the start are the enclosing one and the
        // doubled first one.
        QTest::newRow("aspas no inicio") << QVariant("\"TOP\" LINHA") << "\"\"\"TOP\"\" LINHA\"";
        // Here the ";" forces the quoting, and then the inch marks are doubled too: the three
        // closing quotes are the doubled last mark and the enclosing one.
        QTest::newRow("aspas e separador") << QVariant("3/4\"; 1/2\"") << "\"3/4\"\"; 1/2\"\"\"";
    }
    void valorCsv()
    {
        QFETCH(QVariant, valor);
        QFETCH(QString, texto);
        QCOMPARE(ValorCsv(valor), texto);
    }

    // A ";" follows every value, the last included, so two names give two separators and an empty
    // list gives an empty text. The line break is not part of the result.
    void linhaCsv()
    {
        QCOMPARE(LinhaCsv({"CODIGO", "NOME"}), QString("CODIGO;NOME;"));
        QCOMPARE(LinhaCsv({"000001", "", "10,5", ""}), QString("000001;;10,5;;"));
        QCOMPARE(LinhaCsv({}), QString());
    }

    // The bar never divides by zero and never leaves 0..100.
    void progresso_data()
    {
        QTest::addColumn<int>("linha");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("valor");
        // The rows fit linha * 100 / (total - 1), held at 100. One row in all would divide by
        // zero, so it counts as full.
        QTest::newRow("uma linha: cheia") << 1 << 1 << 100;
        QTest::newRow("primeira de tres") << 1 << 3 << 50;
        QTest::newRow("segunda de tres") << 2 << 3 << 100;
        // Without the limit this would be 3 * 100 / 2 = 150.
        QTest::newRow("ultima de tres") << 3 << 3 << 100;
        QTest::newRow("primeira de 101") << 1 << 101 << 1;
        // 100 * 100 / 200 = 50.
        QTest::newRow("metade de 201") << 100 << 201 << 50;
        // With no rows the divisor would be -1 and the result 0; the bar is expected full instead.
        QTest::newRow("sem linhas") << 0 << 0 << 100;
    }
    void progresso()
    {
        QFETCH(int, linha);
        QFETCH(int, total);
        QFETCH(int, valor);
        QCOMPARE(ProgressoExportacao(linha, total), valor);
    }

    // The SQL is compared as text, so a changed column, alias or order fails here. The alias grupo
    // matches the GRUPO heading in the file.
    void exportacoes()
    {
        const ExportacaoCsv p = DadosExportacao(ArquivoCsv::Produtos);
        QCOMPARE(p.sql, QString("select codigo,nome,valor,classe as grupo,unidade,custo,medio from produtos order by codigo"));
        QCOMPARE(p.arquivo, QString("c:\\kestrum\\listproduto.csv"));
        // Differs from arquivo in the capital P. On a case-sensitive file system the two name
        // different files, so one cannot stand in for the other.
        QCOMPARE(p.mensagem, QString("c:\\kestrum\\listProduto.csv"));
        QCOMPARE(DadosExportacao(ArquivoCsv::Fornecedores).mensagem, QString("c:\\kestrum\\listFornecedor.csv"));
        QCOMPARE(DadosExportacao(ArquivoCsv::Clientes).sql,
                 QString("select codigo,nome,cidade,estado,cep,fone,fax,vededor,nasc,estadual,cnpj from clientes "
                         "order by codigo"));
    }

    void codigoSaidas_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("codigo");
        // Digits are padded with zeros to six places after the blanks around them are removed; a
        // longer code is kept whole, not cut. Anything that is not a whole number gives an empty
        // code.
        QTest::newRow("12") << "12" << "000012";
        QTest::newRow("com brancos") << "  45 " << "000045";
        QTest::newRow("sete digitos") << "1234567" << "1234567";
        QTest::newRow("letras") << "12AB" << "";
        QTest::newRow("vazio") << "" << "";
        QTest::newRow("decimal") << "1,5" << "";
    }
    void codigoSaidas()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, codigo);
        QCOMPARE(CodigoSaidas(digitado), codigo);
    }

    void confereFiltro_data()
    {
        QTest::addColumn<QDate>("de");
        QTest::addColumn<QDate>("ate");
        QTest::addColumn<QString>("nota");
        QTest::addColumn<QString>("mensagem");
        const QDate d(2025, 3, 10);
        // An empty message means the filter is accepted.
        QTest::newRow("tudo certo") << d << d.addDays(5) << "" << "";
        // The same day at both ends is a valid period; only a start after the end is refused.
        QTest::newRow("um dia") << d << d << "123" << "";
        QTest::newRow("nota com brancos") << d << d << " 123 " << "";
        QTest::newRow("datas invertidas") << d.addDays(1) << d << "" << kMsgErroRelatorioDatas;
        QTest::newRow("nota com letras") << d << d << "12A" << kMsgNotaFiscalInvalida;
        QTest::newRow("nota decimal") << d << d << "12,5" << kMsgNotaFiscalInvalida;
        // Blanks alone count as no invoice number, not as an invalid one.
        QTest::newRow("nota so de brancos") << d << d << "   " << "";
    }
    void confereFiltro()
    {
        QFETCH(QDate, de);
        QFETCH(QDate, ate);
        QFETCH(QString, nota);
        QFETCH(QString, mensagem);
        FiltroMovimento f;
        f.de = de;
        f.ate = ate;
        f.notaFiscal = nota;
        QCOMPARE(ConfereFiltroMovimento(f), mensagem);
    }

    void textoDevolucao()
    {
        QCOMPARE(TextoDevolucao(QString("DEV#Cli:2 Devolucao"), 30045, 12.5),
                 QString("DEV#Cli:2 Devolucao NF:30045 / VLR: R$12,50"));
        // No invoice: " NF:" runs into " / VLR: ".
        QCOMPARE(TextoDevolucao(QString("DEV#X"), QVariant(), 3.0), QString("DEV#X NF: / VLR: R$3,00"));
        // With everything null the fixed parts still appear, and the amount falls back to 0,00.
        QCOMPARE(TextoDevolucao(QVariant(), QVariant(), QVariant()), QString(" NF: / VLR: R$0,00"));
        // Quantities have one decimal, rounded, and a dot for thousands: 1234.56 becomes
        // "1.234,6".
        QCOMPARE(QuantidadeDevolvida(2.0), QString("2,0"));
        QCOMPARE(QuantidadeDevolvida(1234.56), QString("1.234,6"));
        QCOMPARE(QuantidadeDevolvida(QVariant()), QString("0,0"));
    }

    // Two sellers, a discount, a sale without seller first.
    void atendimento()
    {
        // In order: the terminal, the first and last caixa, and the seller's item. The heading
        // expected below shows only the first caixa, padded to seven digits.
        FiltroAtendimento f{"1", "3", "4", "0000  Todos"};
        // Each sale has its number, customer, seller, value and discount, and the list comes
        // already grouped by seller. The null seller gets a group with no "Operador" line.
        const QVector<VendaAtendimento> vendas{
            {30009, "BALCAO", QVariant(), 5, 0},
            {30001, "MARIA DA SILVA SOUZA", 1, 100, 10},
            {30002, "JOSE", 1, 25.5, 0},
            {40003, "CONSUMIDOR", 2, 12.3, 0},
        };
        const QHash<int, QString> nomes{{1, "JOAO"}, {2, "ANA"}};
        // Amounts are net of discount: 100 - 10 = 90, and 90 + 25.50 = 115.50 for seller 1. The
        // total is 5 + 115.50 + 12.30 = 132.80 over 4 sales. The longest customer name is cut to
        // ten characters, "MARIA DA S".
        const QStringList esperado{
            "Relatorio de Atendimento",
            "========================",
            "Emp: LOJA TESTE",
            "Cx.:0000003 Terminal :1",
            "--------------------------------------",
            "Cupom  Cliente       Desc      Valor",
            "--------------------------------------",
            "30009 BALCAO                     5,00",
            "                       ---------------",
            "                                 5,00",
            " ",
            "Operador: 1/JOAO",
            "30001 MARIA DA S -10,00         90,00",
            "30002 JOSE                      25,50",
            "                       ---------------",
            "                               115,50",
            " ",
            "Operador: 2/ANA",
            "40003 CONSUMIDOR                12,30",
            "                       ---------------",
            "                                12,30",
            "--------------------------------------",
            "Total  Ated.4                  132,80",
        };
        QCOMPARE(TextoAtendimento("LOJA TESTE", f, vendas, nomes), esperado);
    }

    // With no sales one subtotal of 0,00 is still printed, with no operator heading before it, and
    // the count is 0.
    void atendimentoVazio()
    {
        FiltroAtendimento f{"2", "7", "7", "0000  Todos"};
        const QStringList esperado{
            "Relatorio de Atendimento",
            "========================",
            "Emp: LOJA",
            "Cx.:0000007 Terminal :2",
            "--------------------------------------",
            "Cupom  Cliente       Desc      Valor",
            "--------------------------------------",
            "                       ---------------",
            "                                 0,00",
            "--------------------------------------",
            "Total  Ated.0                    0,00",
        };
        QCOMPARE(TextoAtendimento("LOJA", f, {}, {}), esperado);
    }

    // A seller no longer registered keeps its code with an empty name.
    void atendimentoVendedorSemCadastro()
    {
        // Seller 9 has a sale but no entry in the empty name table.
        const QStringList l = TextoAtendimento("L", {"1", "1", "1", "0009  X"}, {{10001, "ANA", 9, 1, 0}}, {});
        QVERIFY(l.contains("Operador: 9/"));
    }

    void confereAtendimento_data()
    {
        QTest::addColumn<QString>("terminal");
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("ate");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("certo") << "1" << "3" << "5" << "";
        QTest::newRow("caixa inicial com letras") << "1" << "3A" << "5" << kMsgCaixaInvalido;
        // An empty caixa is refused just like one with letters; it does not mean "no limit".
        QTest::newRow("caixa final vazio") << "1" << "3" << "" << kMsgCaixaInvalido;
        QTest::newRow("terminal com letras") << "T1" << "3" << "5" << kMsgTerminalInvalido;
    }
    void confereAtendimento()
    {
        QFETCH(QString, terminal);
        QFETCH(QString, de);
        QFETCH(QString, ate);
        QFETCH(QString, mensagem);
        QCOMPARE(ConfereAtendimento({terminal, de, ate, "0000  Todos"}), mensagem);
    }

    // The code takes four digits and two spaces come before the name. Code 0000 stands for all
    // sellers, and its item is the text the attendance filters above carry.
    void itensVendedores()
    {
        QCOMPARE(ItemTodosVendedores(), QString("0000  Todos"));
        QCOMPARE(ItemVendedorAtendimento(12, "JOAO"), QString("0012  JOAO"));
    }

    // Caixa 13 is inside the range but has no entry, so it gets no line, while 14 with a value of
    // 0 does. The total is 7.50 + 0 + 1234.56 = 1242.06, written without a thousands separator.
    void frete()
    {
        const QStringList esperado{
            "     RELATORIO DE FRETE",
            "================================",
            "Emp: LOJA TESTE",
            "End: RUA A, 1",
            "Cid: SANTOS Estado.:SP",
            "Caixas de     012 a     015",
            "--------------------------------------",
            " Caixa            Valor",
            "--------------------------------------",
            "00012               7,50",
            "00014               0,00",
            "00015            1234,56",
            "--------------------------------------",
            "                 1242,06",
            ".",
            ".",
            ".",
            ".",
            ".",
        };
        QCOMPARE(TextoFrete({"LOJA TESTE", "RUA A, 1", "SANTOS", "SP"}, 12, 15, {{12, 7.5}, {14, 0}, {15, 1234.56}}),
                 esperado);
    }

    void freteVazio()
    {
        const QStringList l = TextoFrete({"L", "", "", ""}, 0, 0, {});
        // Nine heading lines, a rule, the total and five lines with a dot make 16. The rule at
        // index 9 comes straight after the heading because there are no rows between them.
        QCOMPARE(l.size(), 16);
        QCOMPARE(l[5], QString("Caixas de     000 a     000"));
        QCOMPARE(l[9], QString(38, '-'));
        QCOMPARE(l[10], QString("                    0,00"));
        QCOMPARE(l.mid(11), QStringList(5, "."));
    }

    // Text that is not a number, the empty one included, becomes "0" without any message, unlike
    // in ConfereAtendimento, which refuses it.
    void caixaDoCampo()
    {
        QCOMPARE(CaixaDoCampo("12"), QString("12"));
        QCOMPARE(CaixaDoCampo("1A"), QString("0"));
        QCOMPARE(CaixaDoCampo(""), QString("0"));
    }
};

MARVETTA_REGISTER_TEST(TestListagensRegras)
MARVETTA_TEST_MAIN_REGISTERED(QCoreApplication)
#include "tst_listagens_regras.moc"
