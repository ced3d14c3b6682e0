// The customer area's reads on a shop whose older data holds two rows under
// one code (a customer, a product): every read by code and every list that
// joins on a code meets the row the code names, once; every list by name
// goes in Portuguese order ("ÁLVARO" among the A's), equal names by code.
#include "customers/cadastro/CadastroCliente.h"
#include "customers/busca/BuscaClientes.h"
#include "customers/delivery/Delivery.h"
#include "customers/fidelidade/Fidelidade.h"
#include "customers/orcamento/ImpressaoOrcamento.h"
#include "customers/orcamento/ItensOrcamento.h"
#include "customers/orcamento/PedidosAbertos.h"
#include "customers/pedidos/EdicaoOrcamento.h"
#include "customers/pedidos/ListaOrcamentos.h"
#include "customers/relatorios/RelatoriosClientes.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "tests/customers/apoio/LojaClientes.h"
#include "tests/support/LojaRepetida.h"

// Runs the customer area's reads and lists against a demo shop into which duplicate codes,
// accented names and equal names have been written. A table row names a case, executa turns that
// name into a call and flattens the answer to text, and the slot compares the text with what the
// row expects. The case names are therefore a contract between the tables and executa's chain of
// comparisons. Qt Test calls init before each data row and cleanup after it, so the shop is
// opened, altered and closed around every single read.
class TestClientesRepetidos : public QObject {
    Q_OBJECT
    LojaClientes loja;

    // The codes (or "code:name") of a query's rows, in order.
    static QString codigos(db::Query &q, bool comNome = false)
    {
        // Codes are trimmed before they are joined with blanks, so padding in the column cannot be
        // mistaken for a separator. A row met twice shows up as a repeated entry.
        QStringList l;
        for (q.First(); !q.Eof(); q.Next())
            l << q.FieldByName("CODIGO").AsString().trimmed()
                     + (comNome ? ":" + q.FieldByName("NOME").AsString() : QString());
        return l.join(' ');
    }

    // What one read or list gives on the shop, as text.
    QString executa(const QString &caso)
    {
        // The branches share r and erro. A failed read returns at once with "erro: " in front of
        // its message, which matches no expected text and puts the cause in the test's output.
        db::Connection &c = loja.c();
        QString erro;
        QString r;
        if (caso == "NomeDoCliente") {
            if (!NomeDoCliente(c, 2, &r, &erro))
                return "erro: " + erro;
        } else if (caso == "LeClientePontos") {
            ClientePontos p;
            if (!LeClientePontos(c, 2, &p, &erro))
                return "erro: " + erro;
            r = p.nome;
        } else if (caso == "LeDebitoCliente") {
            // The call needs somewhere to put the balance, but only the name is compared, since
            // the name tells which of the two rows was read.
            double saldo = 0;
            if (!LeDebitoCliente(c, 2, &r, &saldo, &erro))
                return "erro: " + erro;
        } else if (caso == "LeClienteImpressao") {
            ClienteImpresso ci;
            if (!LeClienteImpressao(c, "2", &ci, &erro))
                return "erro: " + erro;
            r = ci.nome;
        } else if (caso == "LeClienteEntrega") {
            ClienteEntrega ce;
            // The flag is not looked at: the expected name can only come out if the row was found.
            bool achado = false;
            if (!LeClienteEntrega(c, 2, &ce, &achado, &erro))
                return "erro: " + erro;
            r = ce.nome;
        } else if (caso == "IdDoCodigo") {
            qint64 id = 0;
            // Here the row's ID is the answer, so the two rows of code 2 are told apart directly.
            if (!CadastroCliente(c).IdDoCodigo(2, &id, &erro))
                return "erro: " + erro;
            r = QString::number(id);
        } else if (caso == "LeProdutoEntrega") {
            double valor = 0;
            bool achado = false;
            // Product codes are text with leading zeros, unlike the customer codes, which most of
            // these calls take as numbers.
            if (!LeProdutoEntrega(c, "000002", &r, &valor, &achado, &erro))
                return "erro: " + erro;
        } else if (caso == "LeProdutoOrcamento") {
            ProdutoOrcamento p;
            if (!LeProdutoOrcamento(c, "000002", &p, &erro))
                return "erro: " + erro;
            r = p.nome;
        } else if (caso == "TitulosDoBanco") {
            QString colunas, linhas;
            // TitulosDoBanco gives back a function bound to the connection, which is then called
            // with the product code. Only the column titles are compared, because init gives the
            // two rows of the product different GRADECOL texts.
            if (!TitulosDoBanco(c)("000002", &colunas, &linhas, &erro))
                return "erro: " + erro;
            r = colunas;
        } else if (caso == "AbreProdutosCliente") {
            db::Query q(&c);
            // Customer 12 and the year 2025 take in the ESTFIC row that init writes for 10 March.
            // That row holds only the product's code, so the name has to come from the join.
            if (!AbreProdutosCliente(q, 12, QDate(2025, 1, 1), QDate(2025, 12, 31), &erro))
                return "erro: " + erro;
            r = codigos(q, true);
        } else if (caso == "ItensPedido") {
            QList<ItemEntrega> itens;
            if (!ItensPedido(c, 555, &itens, &erro))
                return "erro: " + erro;
            QStringList l;
            for (const ItemEntrega &i : itens)
                l << i.codigo + ":" + i.nomeProduto;
            r = l.join(' ');
        } else if (caso == "SqlListaOrcamentos" || caso == "ComandoPedidosAbertos") {
            db::Query q(&c);
            // Both commands return ID and CLIENTE, so one branch reads either.
            if (!q.Abre(caso == "SqlListaOrcamentos" ? SqlListaOrcamentos() : ComandoPedidosAbertos(), {}, &erro))
                return "erro: " + erro;
            QStringList l;
            // Only quote 8001, written by init, is of interest; other quotes are passed over. If
            // the join met both rows of customer 2, the quote would come twice and the text would
            // hold two names with a bar between them.
            for (q.First(); !q.Eof(); q.Next())
                if (q.FieldByName("ID").AsInteger() == 8001)
                    l << q.FieldByName("CLIENTE").AsString();
            r = l.join('|');
        } else if (caso == "LeListaEdicao") {
            QList<ItemListaEdicao> lista;
            if (!LeListaEdicao(c, FiltroEdicao::Todos, &lista, &erro))
                return "erro: " + erro;
            QStringList l;
            // As with the quote lists above, a second entry for 8001 would mean the join doubled
            // the row.
            for (const ItemListaEdicao &i : lista)
                if (i.id == 8001)
                    l << i.cliente;
            r = l.join('|');
        } else if (caso == "LeEtiquetas codigo 2" || caso == "LeEtiquetas todos") {
            QVector<Etiqueta> etiquetas;
            if (!LeEtiquetas(c, caso.endsWith("2") ? FiltroEtiqueta::Codigo : FiltroEtiqueta::Todos,
                             caso.endsWith("2") ? 2 : 0, &etiquetas, {}, &erro))
                return "erro: " + erro;
            QStringList l;
            for (const Etiqueta &e : etiquetas)
                l << e.nome;
            r = l.join('|');
        } else if (caso == "AbreListagemClientes") {
            db::Query q(&c);
            if (!AbreListagemClientes(q, OrdemClientes::Alfabetica, &erro))
                return "erro: " + erro;
            r = codigos(q);
        } else if (caso == "SaldosContaCorrente") {
            QVector<SaldoConta> saldos;
            if (!SaldosContaCorrente(c, &saldos, &erro))
                return "erro: " + erro;
            QStringList l;
            // Code and name are joined so that the order and the row chosen for code 2 are checked
            // in one comparison.
            for (const SaldoConta &s : saldos)
                l << QString::number(s.codigo) + ":" + s.cliente;
            r = l.join('|');
        } else if (caso == "ListaEntregadores") {
            QList<Entregador> lista;
            if (!ListaEntregadores(c, true, &lista, &erro))
                return "erro: " + erro;
            QStringList l;
            for (const Entregador &e : lista)
                l << QString::number(e.codigo);
            r = l.join(' ');
        } else if (caso.startsWith("busca")) {
            // "busca <texto> <varredura>", "busca inicial"
            const QStringList p = caso.split(' ');
            // The case name is split at blanks, so the text searched for cannot hold one. The word
            // "inicial" selects the opening list and is not itself searched for.
            const ComandoBuscaCliente comando = p.at(1) == "inicial"
                                                    ? ComandoInicialClientes()
                                                    : ComandoDaBuscaCliente(TipoBuscaCliente::Nome, p.at(1));
            db::MemTable lista;
            // A third word replaces kVarreduraBusca. The rows labelled "by the index" pass 0 there
            // and the "walked" ones leave it out, so the same search is made both ways and must
            // give the same list.
            if (!ExecutaBuscaClientes(c, comando, lista, &erro, p.size() > 2 ? p.at(2).toInt() : kVarreduraBusca))
                return "erro: " + erro;
            QStringList l;
            for (lista.First(); !lista.Eof(); lista.Next())
                l << lista.FieldByName("CODIGO").AsString();
            r = l.join(' ');
        } else {
            // A misspelt case name ends here and fails the comparison instead of passing
            // unnoticed.
            return "caso desconhecido";
        }
        return r;
    }

private slots:
    // An empty text from modelo means success; any other text appears in the failure as the actual
    // value.
    void initTestCase() { QCOMPARE(loja.modelo(lojateste::Dados::Demo), QString()); }
    void init()
    {
        // The statements below insert fixed IDs, so they count on the shop being opened with the
        // demo data again for each row.
        loja.abre(lojateste::Dados::Demo);
        // The duplicates must go in first: the updates below change product row 900, and the
        // registry case expects customer row 900.
        for (const QString &s : testsupport::sqlLojaRepetida())
            QVERIFY2(loja.sql(s), qPrintable(s));
        // The rows first stored under customer 2 and product "000002" move to
        // a higher ID: the code now names the row stored after it, so a read
        // that takes whichever row the table gives first shows the other one.
        QVERIFY(loja.sql("update CLIENTES set ID = 2002 where ID = 2"));
        // The grid titles case reads GRADECOL and not the name, so each row of the product gets a
        // text of its own: C-ANTIGO on 2002, C-900 on 900.
        QVERIFY(loja.sql("update PRODUTOS set ID = 2002, GRADECOL = 'C-ANTIGO' where ID = 2"));
        QVERIFY(loja.sql("update PRODUTOS set GRADECOL = 'C-900' where ID = 900"));
        // Names with accents, and two equal names whose codes run against
        // their IDs.
        for (const char *s : {"insert into CLIENTES (ID, CODIGO, NOME) values (10, 10, 'ZÉLIA MOURA')",
                              "insert into CLIENTES (ID, CODIGO, NOME) values (11, 11, 'ÁLVARO DIAS')",
                              "insert into CLIENTES (ID, CODIGO, NOME) values (12, 12, 'ALICE NUNES')",
                              "insert into CLIENTES (ID, CODIGO, NOME) values (13, 13, 'ÉRICO VAZ')",
                              "insert into CLIENTES (ID, CODIGO, NOME) values (14, 15, 'ANA LUZ')",
                              "insert into CLIENTES (ID, CODIGO, NOME) values (15, 14, 'ANA LUZ')",
                              // The ledger rows the lists read.
                              "delete from CRECEBER",
                              "insert into CRECEBER (ID, CODIGO, DC, VALOR, EMISSAO) values (1, 2, 'D', 10, '2025-03-01')",
                              "insert into CRECEBER (ID, CODIGO, DC, VALOR, EMISSAO) values (2, 11, 'D', 5, '2025-03-01')",
                              "insert into CRECEBER (ID, CODIGO, DC, VALOR, EMISSAO) values (3, 12, 'D', 7, '2025-03-01')",
                              "insert into CRECEBER (ID, CODIGO, DC, VALOR, EMISSAO) values (4, 10, 'C', 3, '2025-03-01')",
                              "insert into CRECEBER (ID, CODIGO, DC, VALOR, EMISSAO) values (5, 13, 'D', 1, '2025-03-01')",
                              "insert into ESTFIC (ID, CODIGO, DATA, SAIDA, VALOR, CLIENTE, NFISCAL, CAIXA, TERMINAL) "
                              "values (5001, '000002', '2025-03-10', 1, 27.9, 12, 77, 1, 1)",
                              "insert into DELIITEM (ID, PEDIDO, CODIGO, QUANT, VALOR) values (7001, '555', '000002', 1, 27.9)",
                              "insert into ORCAPED (ID, CODIGO, CODCLIENTE, VENDEDOR, DATA, FATURADO, VALOR) "
                              "values (8001, 8001, 2, 1, '2025-03-10', 'N', 10)",
                              "delete from DELICAD",
                              "insert into DELICAD (ID, CODIGO, NOME) values (1, 1, 'ÚRSULA')",
                              "insert into DELICAD (ID, CODIGO, NOME) values (2, 2, 'ÍCARO')",
                              "insert into DELICAD (ID, CODIGO, NOME) values (3, 3, 'IVO')",
                              "insert into DELICAD (ID, CODIGO, NOME) values (4, 4, 'UBALDO')"})
            QVERIFY2(loja.sql(QString::fromUtf8(s)), s);
    }
    void cleanup() { loja.fecha(); }

    // The first column is the name executa looks for, the second the whole text it must return.
    // The label in newRow is only for the test's output.
    void leituras_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("esperado");
        // Customer 2 is "CLIENTE DUPLICADO" (the lowest ID), product "000002"
        // is "ARROZ DUPLICADO".
        QTest::newRow("debts: customer's name") << "NomeDoCliente" << "CLIENTE DUPLICADO";
        QTest::newRow("loyalty: redemption") << "LeClientePontos" << "CLIENTE DUPLICADO";
        QTest::newRow("loyalty: debit view") << "LeDebitoCliente" << "CLIENTE DUPLICADO";
        QTest::newRow("quote print: customer") << "LeClienteImpressao" << "CLIENTE DUPLICADO";
        QTest::newRow("delivery: customer") << "LeClienteEntrega" << "CLIENTE DUPLICADO";
        // Code 2 is held by rows 900 and 2002, and the lower ID wins.
        QTest::newRow("registry: row of a code") << "IdDoCodigo" << "900";
        QTest::newRow("delivery: product") << "LeProdutoEntrega" << "ARROZ DUPLICADO";
        QTest::newRow("quote: product") << "LeProdutoOrcamento" << "ARROZ DUPLICADO";
        QTest::newRow("quote print: grid titles") << "TitulosDoBanco" << "C-900";
        // Lists joining a code: each row once, with the named row.
        QTest::newRow("products by customer") << "AbreProdutosCliente" << "000002:ARROZ DUPLICADO";
        QTest::newRow("delivery: order lines") << "ItensPedido" << "000002:ARROZ DUPLICADO";
        QTest::newRow("quotes list") << "SqlListaOrcamentos" << "CLIENTE DUPLICADO";
        QTest::newRow("open quotes") << "ComandoPedidosAbertos" << "CLIENTE DUPLICADO";
        QTest::newRow("quote editing list") << "LeListaEdicao" << "CLIENTE DUPLICADO";
        // Asked for by code, customer 2 gives a single label although two rows carry the code.
        QTest::newRow("labels of one code") << "LeEtiquetas codigo 2" << "CLIENTE DUPLICADO";
        // Names in Portuguese order, equal names by code.
        QTest::newRow("customer listing by name") << "AbreListagemClientes" << "12 11 14 15 2 1 13 2 3 10";
        // Read beside the customer listing above, the fifth and eighth names both have code 2: a
        // list of the customers themselves keeps both rows, and only reads by code and joins
        // settle on one. ÁLVARO stands between ALICE and ANA, where an order by character value
        // would put it after the Z. The two ANA LUZ come as 14 and 15 in the listing, by code,
        // although code 14 has the higher ID.
        QTest::newRow("labels by name")
            << "LeEtiquetas todos"
            << QString::fromUtf8("ALICE NUNES|ÁLVARO DIAS|ANA LUZ|ANA LUZ|CLIENTE DUPLICADO|CONSUMIDOR|ÉRICO VAZ|"
                                 "MARIA APARECIDA DOS SANTOS|PADARIA ESTRELA DO SUL LTDA|ZÉLIA MOURA");
        // Each customer with a CRECEBER row is expected, including 10, whose only movement is a
        // credit. Customer 2 appears once, with the name of row 900.
        QTest::newRow("customers in debt")
            << "SaldosContaCorrente"
            << QString::fromUtf8("12:ALICE NUNES|11:ÁLVARO DIAS|2:CLIENTE DUPLICADO|13:ÉRICO VAZ|10:ZÉLIA MOURA");
        // ÍCARO, IVO, UBALDO, ÚRSULA. Sorted by character value, the accented names would fall to
        // the end and give 3 4 2 1.
        QTest::newRow("couriers by name") << "ListaEntregadores" << "2 3 4 1";
        QTest::newRow("picker: opening list") << "busca inicial" << "12 11 14 15 2 1 13 2 3 10";
        // The text is matched anywhere in the name, so the list is the opening one less code 1:
        // CONSUMIDOR has no A.
        QTest::newRow("picker: A, walked") << "busca A" << "12 11 14 15 2 13 2 3 10";
        QTest::newRow("picker: A, by the index") << "busca A 0" << "12 11 14 15 2 13 2 3 10";
        // LUZ is the second word of both names, so a search by first letters alone would find
        // nothing.
        QTest::newRow("picker: LUZ, walked") << "busca LUZ" << "14 15";
        QTest::newRow("picker: LUZ, by the index") << "busca LUZ 0" << "14 15";
    }
    void leituras()
    {
        QFETCH(QString, caso);
        QFETCH(QString, esperado);
        QCOMPARE(executa(caso), esperado);
    }

    // A name more customers hold than the picker's page shows: the page has
    // the lowest codes of that name, in code order, however the rows were
    // stored (here in the reverse of their codes), and however the list is
    // found: the index's walk or the pass in storage order.
    void nomeAlemDaPagina_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("by the index") << "busca BETO 0";
        QTest::newRow("walked") << "busca BETO";
    }
    void nomeAlemDaPagina()
    {
        QFETCH(QString, caso);
        // The loop runs inside the database as one statement. It stores ID 101 with code 999 and
        // goes on to ID 200 with code 900, so the lowest codes are the last ones written.
        QVERIFY(loja.sql("EXECUTE BLOCK AS DECLARE i INTEGER = 1; BEGIN WHILE (i <= 100) DO BEGIN "
                         "INSERT INTO CLIENTES (ID, CODIGO, NOME) VALUES (100 + :i, 1000 - :i, 'BETO'); "
                         "i = i + 1; END END"));
        QStringList esperado;
        // Codes 900 to 977 make a page of 78 rows, leaving out the 22 highest. A page filled in
        // storage order would start at 999.
        for (int codigo = 900; codigo < 978; ++codigo)
            esperado << QString::number(codigo);
        QCOMPARE(executa(caso), esperado.join(' '));
    }
};

MARVETTA_REGISTER_TEST(TestClientesRepetidos)
#include "tst_repetidos.moc"
