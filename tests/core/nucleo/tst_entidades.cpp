// Which row a code names, read the one way every screen and report reads it,
// on a shop whose data repeats codes; and names in Portuguese order, the same
// in the database and in memory.
#include "core/nucleo/Entidades.h"
#include "core/nucleo/OrdemNomes.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "tests/support/LojaRepetida.h"
#include "tests/support/TestSupport.h"

#include <QtTest>

#include <algorithm>

class TestEntidades : public QObject {
    Q_OBJECT

    testsupport::TempRoot m_raiz;
    db::Connection m_c;

private slots:
    void initTestCase()
    {
        QCOMPARE(testsupport::createDatabases(m_raiz.file("principal.fdb"), m_raiz.file("local.fdb"), true), QString());
        m_c.setDatabase(m_raiz.file("principal.fdb"));
        QVERIFY2(m_c.Connect(), qPrintable(m_c.LastError()));
        for (const QString &s : testsupport::sqlLojaRepetida())
            QVERIFY2(m_c.ExecuteDirect(s), qPrintable(m_c.LastError()));
    }

    // Each read: the key, the ID of the row it names (0: none), its name.
    void leituras_data()
    {
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("nome");
        QTest::newRow("produto repetido") << "produto" << "000002" << 2 << testsupport::kNomeArroz;
        QTest::newRow("produto por barras repetidas") << "barras" << "7899999000022" << 2 << testsupport::kNomeArroz;
        QTest::newRow("produto pela linha repetida") << "id" << "900" << 900 << testsupport::kNomeArrozRepetido;
        QTest::newRow("produto de 13 dígitos") << "produto" << testsupport::kCodigoEan << 901 << "BISCOITO ÁGUA E SAL 200G";
        QTest::newRow("código sem zeros") << "produto" << "2" << 0 << "";
        QTest::newRow("código com aspas") << "produto" << "00'0002" << 0 << "";
        QTest::newRow("código de 40.000 caracteres") << "produto" << QString(40000, '7') << 0 << "";
        QTest::newRow("barras de 40.000 caracteres") << "barras" << QString(40000, '7') << 0 << "";
        QTest::newRow("código vazio") << "produto" << "" << 0 << "";
        QTest::newRow("cliente repetido") << "cliente" << " 2 " << 2 << "MARIA APARECIDA DOS SANTOS";
        QTest::newRow("cliente sem número") << "cliente" << "2'; --" << 0 << "";
        QTest::newRow("cliente zero") << "cliente" << "0" << 0 << "";
        QTest::newRow("cliente acima de 32 bits") << "cliente" << "99999999999" << 0 << "";
        QTest::newRow("fornecedor repetido") << "fornecedor" << "1" << 1 << "DISTRIBUIDORA SOL NASCENTE LTDA";
        QTest::newRow("vendedor repetido") << "vendedor" << "1" << 1 << "JOÃO BATISTA DA SILVA";
        QTest::newRow("vendedor que não há") << "vendedor" << "77" << 0 << "";
    }
    void leituras()
    {
        QFETCH(QString, entidade);
        QFETCH(QString, chave);
        QFETCH(int, id);
        QFETCH(QString, nome);
        QString erro = "não limpo";
        int lido = 0;
        QString nomeLido;
        const auto guarda = [&](const auto &linha) {
            if (linha) {
                lido = linha->id;
                nomeLido = linha->nome;
            }
        };
        if (entidade == "produto")
            guarda(ProdutoPorCodigo(m_c, chave, &erro));
        else if (entidade == "barras")
            guarda(ProdutoPorBarra(m_c, chave, &erro));
        else if (entidade == "id")
            guarda(ProdutoPorId(m_c, chave.toInt(), &erro));
        else if (entidade == "cliente")
            guarda(ClientePorCodigo(m_c, chave, &erro));
        else if (entidade == "fornecedor")
            guarda(FornecedorPorCodigo(m_c, chave, &erro));
        else
            guarda(VendedorPorCodigo(m_c, chave, &erro));
        QCOMPARE(erro, QString());
        QCOMPARE(lido, id);
        QCOMPARE(nomeLido, nome);
    }

    // The typed row carries the stored values, an empty price as empty.
    void linhaTipada()
    {
        QVERIFY(m_c.ExecuteDirect("UPDATE PRODUTOS SET VALOR2 = NULL WHERE ID = 900"));
        const std::optional<ProdutoLido> p = ProdutoPorId(m_c, 900);
        QVERIFY(p);
        QCOMPARE(p->codigo, QString("000002"));
        QCOMPARE(p->valor.value_or(0), 33.90);
        QCOMPARE(p->custo.value_or(0), 25.0);
        QVERIFY(!p->valor2.has_value());
        QCOMPARE(p->locacao, QString("Z-999"));
        const std::optional<ClienteLido> c = ClientePorCodigo(m_c, "2");
        QVERIFY(c);
        QCOMPARE(c->codigo, 2);
        QCOMPARE(c->bairro, QString("VILA MARIANA"));
    }

    // A failed read says so, apart from "not found".
    void leituraQueFalha()
    {
        db::Connection fechada;
        fechada.setDatabase(m_raiz.file("principal.fdb"));
        QString erro;
        QVERIFY(!ProdutoPorCodigo(fechada, "000002", &erro));
        QVERIFY(!erro.isEmpty());
    }

    // A join through the rule meets one row per code.
    void juncaoPelaRegra()
    {
        db::Query q(&m_c);
        q.SQL().Add("select count(*) from ESTFIC e join PRODUTOS p on p.CODIGO = e.CODIGO and "
                    + CodigoUnicoSql("PRODUTOS", "p") + " where e.CODIGO = '000002'");
        QVERIFY2(q.Open(), qPrintable(q.LastError()));
        db::Query linhas(&m_c);
        linhas.SQL().Add("select count(*) from ESTFIC where CODIGO = '000002'");
        QVERIFY(linhas.Open());
        QVERIFY(linhas.Fields(0).AsInteger() > 0);
        QCOMPARE(q.Fields(0).AsInteger(), linhas.Fields(0).AsInteger());
    }

    // The database's order and the program's agree, accents and "Ç" among
    // their letters, equal names in code order.
    void nomesEmOrdem()
    {
        QVERIFY(m_c.ExecuteDirect("INSERT INTO PRODUTOS (ID, CODIGO, NOME) VALUES (950, '000950', 'agua mineral sem gas 500ml')"));
        db::Query q(&m_c);
        q.SQL().Add("select CODIGO, NOME from PRODUTOS order by " + NomeEmOrdem("NOME") + ", CODIGO, ID");
        QVERIFY2(q.Open(), qPrintable(q.LastError()));
        QStringList doBanco;
        QList<QPair<QString, QString>> linhas;
        for (q.First(); !q.Eof(); q.Next()) {
            doBanco << q.Fields(1).AsString();
            linhas << qMakePair(q.Fields(0).AsString(), q.Fields(1).AsString());
        }
        std::stable_sort(linhas.begin(), linhas.end(), [](const auto &a, const auto &b) {
            const int n = ComparaNomes(a.second, b.second);
            return n != 0 ? n < 0 : a.first < b.first;
        });
        QStringList naMemoria;
        for (const auto &l : linhas)
            naMemoria << l.second;
        QCOMPARE(naMemoria, doBanco);
        const auto antes = [&](const char *a, const char *b) { return doBanco.indexOf(a) < doBanco.indexOf(b); };
        QVERIFY(antes("AÇÚCAR CRISTAL 1KG", "ARROZ TIPO 1 5KG"));
        QVERIFY(antes("ÁGUA MINERAL SEM GÁS 500ML", "ARROZ TIPO 1 5KG"));
        QVERIFY(antes("ÁGUA MINERAL SEM GÁS 500ML", "agua mineral sem gas 500ml")); // 000008 before 000950
        QVERIFY(antes("MACARRÃO ESPAGUETE 500G", "ÓLEO DE SOJA 900ML"));
        QVERIFY(antes("ÓLEO DE SOJA 900ML", "PÃO DE QUEIJO KG"));
        QCOMPARE(ChaveDeNome("Açúcar"), QString("ACUCAR"));
    }
};

MARVETTA_REGISTER_TEST(TestEntidades)

#include "tst_entidades.moc"
