#include "tests/sale/apoio/BaseVenda.h"

#include "customers/busca/BuscaClientes.h"
#include "platform/db/MemTable.h"
#include "products/busca/BuscaProdutos.h"
#include "sale/entrada/ConsultaPrecos.h"
#include "sale/entrada/EntradaCodigo.h"
#include "sale/modelo/CadastrosVenda.h"

// Every search that takes a typed text, over one table of texts: what is
// typed is bound, never written into the statement, so "%" and "_" are
// letters, a quote is a quote, and a text no row can hold (an emoji,
// Cyrillic, longer than the column) finds nothing instead of the engine's
// refusal, and never leaves an earlier text's rows in a list.
class TestBuscasDigitadas : public QObject {
    Q_OBJECT
    BaseVenda v;

    static QStringList codigos(db::DataSet &d)
    {
        QStringList l;
        if (d.Active())
            for (d.First(); !d.Eof(); d.Next())
                l << d.FieldByName("CODIGO").AsString().trimmed();
        return l;
    }
    static void listaDePrecos(db::MemTable &t)
    {
        for (const char *f : {"CODIGO", "NOME"})
            t.addField(f, QMetaType::QString);
        t.addField("VALOR", QMetaType::Double);
        t.Open();
    }

private slots:
    void initTestCase() { QCOMPARE(v.criaModelo(), QString()); }
    void init()
    {
        v.prepara();
        // Names holding LIKE's wildcards and a quote as letters.
        for (const char *sql : {
                 "insert into PRODUTOS (ID, CODIGO, NOME, UNIDADE, VALOR) values (901, '000901', 'CAFE 100% ARABICA', 'UN', 1)",
                 "insert into PRODUTOS (ID, CODIGO, NOME, UNIDADE, VALOR) values (902, '000902', 'CHA_VERDE', 'UN', 1)",
                 "insert into PRODUTOS (ID, CODIGO, NOME, UNIDADE, VALOR) values (903, '000903', 'PINGO D''AGUA', 'UN', 1)",
                 "insert into VENDEDOR (ID, CODIGO, NOME) values (901, 901, 'META 100% ATINGIDA')",
                 "insert into VENDEDOR (ID, CODIGO, NOME) values (902, 902, 'JOAO_VENDAS')",
                 "insert into CLIENTES (ID, CODIGO, NOME) values (901, 901, 'LOJA 100% LTDA')",
                 "insert into CLIENTES (ID, CODIGO, NOME) values (902, 902, 'ANA_VIEIRA')",
                 "insert into CLIENTES (ID, CODIGO, NOME) values (903, 903, 'BAR D''AGUA')",
             })
            QVERIFY(v.principal(sql));
    }
    void cleanup() { v.encerra(); }

    void buscas_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("vendedores");
        QTest::addColumn<int>("buscaNome"); // the sale screen's name search, a BuscaNome
        QTest::addColumn<QStringList>("nomes");
        QTest::addColumn<QStringList>("precos");
        QTest::addColumn<int>("modoProduto"); // the product picker's ModoBusca
        QTest::addColumn<QStringList>("produtos");
        QTest::addColumn<QStringList>("clientes");
        const int lista = int(BuscaNome::Lista), nada = int(BuscaNome::SemResultado);
        const int porNome = int(ModoBusca::Nome), porBarras = int(ModoBusca::CodBarra);
        const QStringList nenhum;
        QTest::newRow("por cento") << "100%" << QStringList{"901"} << lista << QStringList{"000901"}
                                   << QStringList{"000901"} << porNome << QStringList{"000901"} << QStringList{"901"};
        QTest::newRow("só curingas") << "%%%" << nenhum << nada << nenhum << nenhum << porNome << nenhum << nenhum;
        QTest::newRow("sublinhados") << "___" << nenhum << nada << nenhum << nenhum << porNome << nenhum << nenhum;
        QTest::newRow("sublinhado no nome") << "A_V" << QStringList{} << lista << QStringList{"000902"}
                                            << QStringList{"000902"} << porNome << QStringList{"000902"}
                                            << QStringList{"902"};
        QTest::newRow("aspas") << "D'AGUA" << nenhum << lista << QStringList{"000903"} << QStringList{"000903"}
                               << porNome << QStringList{"000903"} << QStringList{"903"};
        QTest::newRow("emoji") << "CAFE 😀" << nenhum << nada << nenhum << nenhum << porNome << nenhum << nenhum;
        QTest::newRow("cirílico") << "Кофе" << nenhum << nada << nenhum << nenhum << porNome << nenhum << nenhum;
        QTest::newRow("40.000 letras") << QString(40000, 'A') << nenhum << nada << nenhum << nenhum << porNome << nenhum
                                       << nenhum;
        QTest::newRow("40.000 letras por código") << QString(40000, 'A') << nenhum << nada << nenhum << nenhum
                                                  << porBarras << nenhum << nenhum;
        // A barcode read with blanks around it: the product, where a search
        // takes barcodes; the sale's own search knows it as a code.
        QTest::newRow("código de barras com brancos")
            << " 7891000000123 " << nenhum << int(BuscaNome::CodigoConhecido) << nenhum << QStringList{"000123"}
            << porBarras << QStringList{"000123"} << nenhum;
    }
    void buscas()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, vendedores);
        QFETCH(int, buscaNome);
        QFETCH(QStringList, nomes);
        QFETCH(QStringList, precos);
        QFETCH(int, modoProduto);
        QFETCH(QStringList, produtos);
        QFETCH(QStringList, clientes);
        db::Connection &c = v.logon->Conecta;

        // The seller picker.
        const db::Comando vendedor = SqlBuscaVendedor(texto);
        db::Query q(&c);
        if (!vendedor.sql.isEmpty())
            QVERIFY2(q.Abre(vendedor.sql, vendedor.valores), qPrintable(q.LastError()));
        QCOMPARE(codigos(q), vendedores);

        // The sale screen's name search, its list holding an earlier text's
        // products first.
        QCOMPARE(PesquisaNome(*v.nomes, "ARROZ"), BuscaNome::Lista);
        QCOMPARE(int(PesquisaNome(*v.nomes, texto)), buscaNome);
        if (buscaNome != int(BuscaNome::CodigoConhecido))
            QCOMPARE(codigos(*v.nomes), nomes);

        // The price lookup, after a text that found rows.
        db::MemTable busca;
        listaDePrecos(busca);
        QVERIFY(ConsultaPrecos(&c, "ARROZ", busca));
        QVERIFY(!busca.IsEmpty());
        QString erro;
        QVERIFY2(ConsultaPrecos(&c, texto, busca, &erro), qPrintable(erro));
        QCOMPARE(codigos(busca), precos);

        // The product picker.
        db::MemTable lista;
        QVERIFY2(ExecutaBusca(c, ComandoDaBusca(ModoBusca(modoProduto), texto), lista, &erro), qPrintable(erro));
        QCOMPARE(codigos(lista), produtos);

        // The customer picker, by name.
        db::MemTable listaClientes;
        QVERIFY2(ExecutaBuscaClientes(c, ComandoDaBuscaCliente(TipoBuscaCliente::Nome, texto), listaClientes, &erro),
                 qPrintable(erro));
        QCOMPARE(codigos(listaClientes), clientes);
        QVERIFY(ui::shownLog().isEmpty());
    }

    // A search that fails leaves no rows of an earlier text in the list.
    void consultaQueFalhaEsvazia()
    {
        db::MemTable busca;
        listaDePrecos(busca);
        QVERIFY(ConsultaPrecos(&v.logon->Conecta, "ARROZ", busca));
        QVERIFY(!busca.IsEmpty());
        db::Connection semBanco;
        QString erro;
        QVERIFY(!ConsultaPrecos(&semBanco, "ARROZ", busca, &erro));
        QVERIFY(!erro.isEmpty());
        QVERIFY(busca.IsEmpty());
    }
};

MARVETTA_REGISTER_TEST(TestBuscasDigitadas)
#include "tst_buscas_digitadas.moc"
