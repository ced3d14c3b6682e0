// Which row a code names, read the one way every screen and report reads it,
// on a shop whose data repeats codes; and names in Portuguese order, the same
// in the database and in memory.
#include "core/nucleo/Entidades.h"
#include "core/nucleo/OrdemNomes.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/files/Cp1252.h"
#include "tests/support/LojaRepetida.h"
#include "tests/support/TestSupport.h"

#include <QSet>
#include <QtTest>

#include <algorithm>

namespace {
// A name as wide as FORNECEDOR.NOME.
const QString kLargo = QString("ÁGUA PURA ").repeated(3) + "ÁGUA LIMPA";
} // namespace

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
        // The sale's one read: barcode, else code ("barras|código").
        QTest::newRow("barras antes do código") << "barras ou código" << "7899999000022|999999" << 2
                                                << testsupport::kNomeArroz;
        QTest::newRow("código sem barras") << "barras ou código" << "7899999999999|000002" << 2
                                           << testsupport::kNomeArroz;
        QTest::newRow("nem barras nem código") << "barras ou código" << "7899999999999|999999" << 0 << "";
        QTest::newRow("barras longas: o código") << "barras ou código" << QString(40000, '7') + "|000002" << 2
                                                 << testsupport::kNomeArroz;
        QTest::newRow("código longo: as barras") << "barras ou código" << "7899999000022|" + QString(40000, '7')
                                                 << 2 << testsupport::kNomeArroz;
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
        else if (entidade == "barras ou código")
            guarda(ProdutoPorBarraOuCodigo(m_c, chave.section('|', 0, 0), chave.section('|', 1), &erro));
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

    // A customer's name alone: the name of the row the whole read names.
    void nomeDoCliente()
    {
        for (const QString chave : {" 2 ", "1", "2'; --", "0", "99999999999", "77"}) {
            QString erro = "não limpo";
            const std::optional<QString> nome = NomeClientePorCodigo(m_c, chave, &erro);
            const std::optional<ClienteLido> linha = ClientePorCodigo(m_c, chave);
            QCOMPARE(erro, QString());
            QCOMPARE(nome.has_value(), linha.has_value());
            if (linha)
                QCOMPARE(*nome, linha->nome);
        }
        QCOMPARE(NomeClientePorCodigo(m_c, "2").value_or(QString()), QString("MARIA APARECIDA DOS SANTOS"));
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

    // Every pair of characters the databases hold: one key in memory exactly
    // when WIN_PTBR takes them as equal, so what a list filters or sorts in
    // memory agrees with what the database finds.
    void mesmasLetrasNoBancoENaMemoria()
    {
        QVERIFY2(m_c.ExecuteDirect("create table CARACTERES (N integer, C varchar(1))"), qPrintable(m_c.LastError()));
        QStringList caracteres;
        for (int n = 32; n < 256; ++n) {
            const QString c = files::fromCp1252(QByteArray(1, char(n)));
            if (c.size() != 1 || (c.at(0).unicode() >= 0x80 && c.at(0).unicode() < 0xA0))
                continue; // a byte the character set leaves without a character
            caracteres << c;
            QVERIFY2(m_c.Execute("insert into CARACTERES (N, C) values (?, ?)", {n, c}), qPrintable(m_c.LastError()));
        }
        db::Query q(&m_c);
        q.SQL().Add("select a.C, b.C from CARACTERES a join CARACTERES b on " + NomeEmOrdem("a.C") + " = "
                    + NomeEmOrdem("b.C") + " and a.N < b.N");
        QVERIFY2(q.Open(), qPrintable(q.LastError()));
        QSet<QString> doBanco;
        for (q.First(); !q.Eof(); q.Next())
            doBanco.insert(q.Fields(0).AsString() + q.Fields(1).AsString());
        QSet<QString> naMemoria;
        for (int i = 0; i < caracteres.size(); ++i)
            for (int j = i + 1; j < caracteres.size(); ++j)
                if (ChaveDeNome(caracteres.at(i)) == ChaveDeNome(caracteres.at(j)))
                    naMemoria.insert(caracteres.at(i) + caracteres.at(j));
        QVERIFY(doBanco.contains("AÁ"));
        QCOMPARE(naMemoria - doBanco, QSet<QString>());
        QCOMPARE(doBanco - naMemoria, QSet<QString>());
    }

    // A typed text against names, in the database and in memory: with or
    // without accents, in any case, "%" and "_" as letters; a text longer
    // than the column, or with a character the database cannot keep, finds
    // nothing, and the statement run all the same refuses nothing.
    void textoBuscado_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("contem");
        QTest::addColumn<QStringList>("comeca");
        QTest::newRow("sem acento") << "ACACIAS" << QStringList{"RUA DAS ACÁCIAS", "JOSE DAS ACÁCIAS"} << QStringList{};
        QTest::newRow("minúsculas") << "alvaro" << QStringList{"ÁLVARO COSTA"} << QStringList{"ÁLVARO COSTA"};
        QTest::newRow("com acento acha o sem") << "ÉDSON" << QStringList{"EDSON BRAGA"} << QStringList{"EDSON BRAGA"};
        QTest::newRow("cedilha") << "acucar" << QStringList{"PÃO DE AÇÚCAR"} << QStringList{};
        QTest::newRow("uma letra") << "A"
                                   << QStringList{"RUA DAS ACÁCIAS", "JOSE DAS ACÁCIAS", "ÁLVARO COSTA", "EDSON BRAGA",
                                                  "PÃO DE AÇÚCAR", "ABACAXI SA", "ÁGUA PURA", "AZUL TINTAS",
                                                  "50% OFF A_B", kLargo}
                                   << QStringList{"ÁLVARO COSTA", "ABACAXI SA", "ÁGUA PURA", "AZUL TINTAS", kLargo};
        // "%" and "_" stand for themselves, never for other letters.
        QTest::newRow("por cento") << "50%F_" << QStringList{} << QStringList{};
        QTest::newRow("por cento no começo") << "50% O" << QStringList{"50% OFF A_B"} << QStringList{"50% OFF A_B"};
        QTest::newRow("sublinhado") << "A_U" << QStringList{} << QStringList{};
        QTest::newRow("sublinhado no nome") << "a_b" << QStringList{"50% OFF A_B"} << QStringList{};
        QTest::newRow("só por cento") << "%" << QStringList{"50% OFF A_B"} << QStringList{};
        QTest::newRow("emoji") << "A😀" << QStringList{} << QStringList{};
        QTest::newRow("cirílico") << "Жук" << QStringList{} << QStringList{};
        QTest::newRow("a coluna inteira") << QString(kLargo).toLower().replace("á", "a") << QStringList{kLargo}
                                          << QStringList{kLargo};
        QTest::newRow("mais largo que a coluna") << kLargo + "A" << QStringList{} << QStringList{};
    }
    void textoBuscado()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, contem);
        QFETCH(QStringList, comeca);
        const QStringList nomes{"RUA DAS ACÁCIAS", "JOSE DAS ACÁCIAS", "ÁLVARO COSTA", "EDSON BRAGA", "PÃO DE AÇÚCAR",
                                "ABACAXI SA", "ÁGUA PURA", "AZUL TINTAS", "50% OFF A_B", kLargo};
        QVERIFY(m_c.ExecuteDirect("delete from FORNECEDOR"));
        for (int i = 0; i < nomes.size(); ++i)
            QVERIFY2(m_c.Execute("insert into FORNECEDOR (ID, CODIGO, NOME) values (?, ?, ?)", {i + 1, i + 1, nomes.at(i)}),
                     qPrintable(m_c.LastError()));
        const auto doBanco = [&](const TextoBuscado &t) {
            QStringList achados;
            db::Query q(&m_c);
            q.SQL().Add("select NOME from FORNECEDOR where " + t.condicao + " order by ID");
            q.SQL().Valores(t.valores);
            if (!q.Open())
                return QStringList{q.LastError()};
            for (q.First(); !q.Eof(); q.Next())
                achados << q.Fields(0).AsString();
            return achados;
        };
        QStringList contemNaMemoria, comecaNaMemoria;
        for (const QString &n : nomes) {
            if (ContemNoTexto(n, texto))
                contemNaMemoria << n;
            if (ComecaComNoTexto(n, texto))
                comecaNaMemoria << n;
        }
        QCOMPARE(doBanco(ContemTexto("NOME", 40, texto)), contem);
        QCOMPARE(doBanco(ComecaComTexto("NOME", 40, texto)), comeca);
        const bool nenhum = texto.size() > 40 || !files::cabeEmCp1252(texto);
        if (!nenhum) {
            QCOMPARE(contemNaMemoria, contem);
            QCOMPARE(comecaNaMemoria, comeca);
        }
        QCOMPARE(ContemTexto("NOME", 40, texto).nenhum, nenhum);
        QCOMPARE(ComecaComTexto("NOME", 40, texto).nenhum, nenhum);
        // One statement for every text.
        QCOMPARE(ContemTexto("NOME", 40, texto).condicao, ContemTexto("NOME", 40, "X").condicao);
    }
};

MARVETTA_REGISTER_TEST(TestEntidades)

#include "tst_entidades.moc"
