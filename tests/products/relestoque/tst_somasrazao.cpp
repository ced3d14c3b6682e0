// The ledger sums and the figures of each stock report on one hand-made
// ledger, each total checked against a sum the test asks the database for.
#include "core/nucleo/Interacao.h"
#include "platform/db/Transacao.h"
#include "platform/regional/Regional.h"
#include "products/relestoque/RelatoriosEstoque.h"
#include "products/relestoque/SomasRazao.h"
#include "tests/products/apoio/LojaProdutos.h"
#include "tests/products/relestoque/RazaoTeste.h"

#include <thread>

using namespace relestoque;
using namespace razaoteste;

namespace {

// Answers the questions with what the test set, and keeps them.
class Respostas : public Interacao {
public:
    bool resposta = true;
    QStringList perguntas, avisos;
    void Avisa(const QString &texto, bool) override { avisos << texto; }
    bool Confirma(const QString &texto) override
    {
        perguntas << texto;
        return resposta;
    }
    bool AssinaturaSupervisor() override { return false; }
};

double somaSql(LojaTela &loja, const QString &sql)
{
    return loja.valor(sql).toDouble();
}

} // namespace

class TestSomasRazao : public QObject {
    Q_OBJECT
    LojaProdutos loja;

private slots:
    void initTestCase()
    {
        QCOMPARE(loja.modelo(lojateste::Dados::Vazia), QString());
        regional::Clock::setFixed(QDateTime(kHoje, QTime(10, 0)));
    }
    void cleanupTestCase() { regional::Clock::reset(); }
    void init()
    {
        loja.abre();
        QVERIFY(Preenche(loja));
    }
    void cleanup() { loja.fecha(); }

    // Whole ledger and up to a date: codes as stored, rows of 2000 only in
    // the whole ledger, the day itself counted and the day after not.
    void somasPorCodigo()
    {
        QVector<SomaRazao> todo, ate;
        QString erro;
        QVERIFY2(SomasRazaoTodo(loja.c(), &todo, &erro), qPrintable(erro));
        QVERIFY2(SomasRazaoAte(loja.c(), kFim, &ate, &erro), qPrintable(erro));
        QHash<QString, double> t, a;
        for (const SomaRazao &s : todo)
            t[s.codigo] = s.saldo();
        for (const SomaRazao &s : ate)
            a[s.codigo] = s.saldo();
        QCOMPARE(todo.size(), 8);
        QCOMPARE(t.value("000123"), 80.0);
        QCOMPARE(t.value("123"), 4.0);
        QCOMPARE(t.value("000200"), -4.0);
        QCOMPARE(a.value("000123"), 13.0); // 20 - 5 - 2: no 2000 row, no April
        QCOMPARE(a.value("000400"), 5.1);
        // Every code against the database's own sums.
        for (const SomaRazao &s : todo)
            QCOMPARE(s.saldo(), somaSql(loja, "select sum(entrada) - sum(saida) from estfic where codigo = '" + s.codigo + "'"));
        double total = 0;
        for (const SomaRazao &s : ate)
            total += s.saldo();
        QCOMPARE(total, somaSql(loja, "select sum(entrada) - sum(saida) from estfic where data between '2001-01-01' and '2024-03-31'"));
        // Before the ledger's first day: nothing.
        QVERIFY(SomasRazaoAte(loja.c(), QDate(2000, 12, 31), &ate, &erro));
        QVERIFY(ate.isEmpty());
    }

    // Opening and period: the start day in the period, the end day in it,
    // the day after out; opening -3, entries 1, exits 2 kept.
    void periodo_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<double>("anterior");
        QTest::addColumn<double>("entrada");
        QTest::addColumn<double>("saida");
        QTest::newRow("000123 bounds") << "000123" << 20.0 << 0.0 << 7.0;
        QTest::newRow("123 period only") << "123" << 0.0 << 4.0 << 0.0;
        QTest::newRow("000200 adds up to 0") << "000200" << -3.0 << 1.0 << 2.0;
        QTest::newRow("000300") << "000300" << 12.0 << 0.0 << 2.5;
        QTest::newRow("000400 grid") << "000400" << 7.1 << 0.0 << 2.0;
        QTest::newRow("000700 opening only") << "000700" << 3.0 << 0.0 << 0.0;
    }
    void periodo()
    {
        QFETCH(QString, codigo);
        QFETCH(double, anterior);
        QFETCH(double, entrada);
        QFETCH(double, saida);
        QVector<SomaPeriodo> somas;
        QString erro;
        QVERIFY2(SomasRazaoPeriodo(loja.c(), kInicio, kFim, &somas, &erro), qPrintable(erro));
        const auto s = std::find_if(somas.begin(), somas.end(), [&](const SomaPeriodo &x) { return x.codigo == codigo; });
        QVERIFY(s != somas.end());
        QCOMPARE(s->anterior, anterior);
        QCOMPARE(s->entrada, entrada);
        QCOMPARE(s->saida, saida);
    }

    // A start after the end: openings only, up to the day before the start.
    void inicioDepoisDoFim()
    {
        QVector<SomaPeriodo> somas;
        QVERIFY(SomasRazaoPeriodo(loja.c(), QDate(2024, 4, 2), kInicio, &somas));
        for (const SomaPeriodo &s : somas) {
            QCOMPARE(s.entrada, 0.0);
            QCOMPARE(s.saida, 0.0);
        }
        const auto s = std::find_if(somas.begin(), somas.end(), [](const SomaPeriodo &x) { return x.codigo == "000123"; });
        QCOMPARE(s->anterior, 20.0 - 5 - 2 + 7);
    }

    // The balance of products: codes without product left out, a code on
    // two products once (the first stored), a supplier filter.
    void balanco()
    {
        QVector<LinhaBalanco> linhas;
        QString erro;
        QVERIFY2(BalancoPeriodo(loja.c(), kInicio, kFim, {}, &linhas, &erro), qPrintable(erro));
        QStringList codigos;
        for (const LinhaBalanco &l : linhas)
            codigos << l.produto.codigo;
        QCOMPARE(codigos, QStringList({"000123", "000200", "000300", "000400", "000600", "000700"}));
        QCOMPARE(linhas[5].produto.nome, QString("VASSOURA"));
        QCOMPARE(linhas[1].soma.atual(), -4.0);
        QCOMPARE(linhas[0].produto.medio, 0.9);
        FiltroBalanco f;
        f.fornecedor = 9;
        QVERIFY(BalancoPeriodo(loja.c(), kInicio, kFim, f, &linhas, &erro));
        codigos.clear();
        for (const LinhaBalanco &l : linhas)
            codigos << l.produto.codigo;
        QCOMPARE(codigos, QStringList({"000300", "000400", "000700"}));
    }
};

class TestPosicaoEstoque : public QObject {
    Q_OBJECT
    LojaProdutos loja;

private slots:
    void initTestCase()
    {
        QCOMPARE(loja.modelo(lojateste::Dados::Vazia), QString());
        regional::Clock::setFixed(QDateTime(kHoje, QTime(10, 0)));
    }
    void cleanupTestCase() { regional::Clock::reset(); }
    void init()
    {
        loja.abre();
        QVERIFY(Preenche(loja));
    }
    void cleanup() { loja.fecha(); }

    // The whole text at sale price: groups, product lines, the grid's cell
    // table (0,04 hidden, 0,06 shown, empty sizes and colours dropped),
    // negative stock lowering the totals.
    void texto()
    {
        QVector<ProdutoPosicao> produtos;
        QHash<int, QString> grupos;
        QString erro;
        QVERIFY2(LePosicaoEstoque(loja.c(), 0, false, &produtos, &erro), qPrintable(erro));
        QVERIFY(LeNomesGrupos(loja.c(), &grupos, &erro));
        const QStringList linhas = TextoPosicao(produtos, grupos);
        QCOMPARE(linhas, PosicaoVenda());
        // The totals against the database: the listed products' stock.
        QCOMPARE(93.6, somaSql(loja, "select sum(entrada) - sum(saida) from estfic where codigo in"
                                     " ('000123', '000200', '000300', '000400', '000700')"));
    }

    // One group at cost: one header, one total; a product of another
    // group sharing a code is not brought in.
    void grupoACusto()
    {
        QVector<ProdutoPosicao> produtos;
        QHash<int, QString> grupos;
        QVERIFY(LePosicaoEstoque(loja.c(), 1, true, &produtos));
        QVERIFY(LeNomesGrupos(loja.c(), &grupos));
        const QStringList linhas = TextoPosicao(produtos, grupos);
        QCOMPARE(linhas.size(), 2 + 2 + 3 + 2);
        QCOMPARE(linhas[2], QString("000123 AGUA MINERAL 500ML                                1,00       80         80,00"));
        QCOMPARE(linhas[3], QString("000200 REFRIGERANTE COLA 2L                              4,00       -4        -16,00"));
        QCOMPARE(linhas.last(), QString("                                        Total Geral                 76         64,00"));
    }

    // Nothing to list: the dash line and a total of 0.
    void vazio()
    {
        const QStringList linhas = TextoPosicao({}, {});
        QCOMPARE(linhas, QStringList({QString(90, '-'), "                                        Total Geral                  0          0,00"}));
    }

    // The cell tables: all cells at 0 give the closing line alone; a
    // table wider than the page's line comes in blocks with the row titles;
    // sizes past 30 are shown (without a title, no title row); GCOL or GROW
    // 0 is no cell.
    void tabelas_data()
    {
        QTest::addColumn<QVector<CelulaPosicao>>("celulas");
        QTest::addColumn<QStringList>("esperado");
        QTest::newRow("zero") << QVector<CelulaPosicao>{{1, 1, 0.0}, {2, 1, 0.04}} << QStringList{"-", " "};
        QTest::newRow("0 outside") << QVector<CelulaPosicao>{{0, 1, 3.0}, {1, 0, 3.0}} << QStringList{"-", " "};
        QVector<CelulaPosicao> largas;
        for (int c = 1; c <= 12; ++c)
            largas << CelulaPosicao{c, 1, double(c)};
        QStringList blocos;
        QString titulos = "|  COR/TAM |", valores = "|   AZUL   |";
        for (int c = 1; c <= 7; ++c) {
            titulos += QString("    T%1   |").arg(c, 2, 10, QChar('0'));
            valores += QString("     %1    |").arg(c);
        }
        const QString traco(1 + 9 * 8, '-');
        blocos << traco << titulos << traco << valores << traco;
        const QString traco2(1 + 9 * 6, '-');
        blocos << traco2 << "|  COR/TAM |    T08   |    T09   |    T10   |    T11   |    T12   |" << traco2
               << "|   AZUL   |     8    |     9    |    10    |    11    |    12    |" << traco2 << " ";
        QTest::newRow("blocks") << largas << blocos;
        QTest::newRow("past 30") << QVector<CelulaPosicao>{{31, 1, 1.5}}
                                 << QStringList{"-------------------", "|   AZUL   |    1,5   |",
                                                "-------------------", " "};
    }
    void tabelas()
    {
        QFETCH(QVector<CelulaPosicao>, celulas);
        QFETCH(QStringList, esperado);
        ProdutoPosicao p;
        p.grade = true;
        p.gradeCol = "13@T01@T02@T03@T04@T05@T06@T07@T08@T09@T10@T11@T12@";
        p.gradeRow = "2@AZUL@";
        p.celulas = celulas;
        const QStringList linhas = TabelaCelulas(p);
        QCOMPARE(linhas, esperado);
        for (const QString &l : linhas)
            QVERIFY(l.size() <= kLarguraTabela);
    }

    // The zeroing of the working columns: every product at 0, a range of
    // IDs per commit, and a run over columns already at 0 writes nothing.
    void zeraColunas()
    {
        // Products spread past two ranges of IDs, beside the fixture's.
        QVERIFY(loja.sql(QString("EXECUTE BLOCK AS DECLARE i INTEGER = 1; BEGIN WHILE (i <= %1) DO BEGIN "
                                 "INSERT INTO PRODUTOS (ID, CODIGO, NOME) VALUES (50000 + :i, 'Z' || LPAD(:i, 5, '0'), "
                                 "'ZERADO ' || :i); i = i + 1; END END")
                             .arg(2 * kLoteZeraPosicao + 10)));
        QVERIFY(loja.sql("update produtos set estgeral = 7, estoque = 7, entrada = 7, saida = 7, controle = 7"));
        int confirmacoes = 0;
        db::AntesDeConfirmar([&confirmacoes] { ++confirmacoes; });
        QString erro;
        const bool ok = ZeraColunasPosicao(loja.c(), &erro);
        db::AntesDeConfirmar({});
        QVERIFY2(ok, qPrintable(erro));
        QCOMPARE(loja.valor("select count(*) from produtos where estgeral <> 0 or estoque <> 0 or entrada <> 0"
                            " or saida <> 0").toInt(),
                 0);
        QCOMPARE(loja.valor("select count(*) from produtos where controle = 7").toInt(),
                 2 * kLoteZeraPosicao + 10 + 8); // untouched
        const int produtos = loja.valor("select count(*) from produtos").toInt();
        const int faixas = (loja.valor("select max(id) - min(id) from produtos").toInt() + kLoteZeraPosicao)
                           / kLoteZeraPosicao;
        QVERIFY2(confirmacoes >= 3 && confirmacoes == faixas, qPrintable(QString::number(confirmacoes)));
        // Nothing left to zero: no row gets a new version (the number of
        // the transaction that wrote it stays).
        const qint64 antes = loja.valor("select sum(rdb$record_version) from produtos").toLongLong();
        QVERIFY2(ZeraColunasPosicao(loja.c(), &erro), qPrintable(erro));
        QCOMPARE(loja.valor("select sum(rdb$record_version) from produtos").toLongLong(), antes);
        QVERIFY(produtos > 2 * kLoteZeraPosicao);
    }
};

class TestRelatoriosEstoque : public QObject {
    Q_OBJECT
    LojaProdutos loja;

private slots:
    void initTestCase()
    {
        QCOMPARE(loja.modelo(lojateste::Dados::Vazia), QString());
        regional::Clock::setFixed(QDateTime(kHoje, QTime(10, 0)));
    }
    void cleanupTestCase() { regional::Clock::reset(); }
    void init()
    {
        loja.abre();
        QVERIFY(Preenche(loja));
    }
    void cleanup() { loja.fecha(); }

    // The balance: sorted by group then name, the product that adds up to
    // 0 kept with its -4, values at cost (not average).
    void balancete()
    {
        QVector<LinhaBalanco> linhas;
        QString erro;
        QVERIFY2(LeBalancete(loja.c(), kInicio, kFim, 0, &linhas, &erro), qPrintable(erro));
        QStringList nomes;
        double total = 0;
        for (const LinhaBalanco &l : linhas) {
            nomes << l.produto.nome.trimmed();
            total += l.soma.atual() * l.produto.custo;
        }
        QCOMPARE(nomes, QStringList({"AGUA MINERAL 500ML", "REFRIGERANTE COLA 2L", "", "CAMISETA BASICA",
                                     "DETERGENTE NEUTRO", "VASSOURA"}));
        // 13 x 1 - 4 x 4 + 1 x 1 + 5,1 x 12,5 + 9,5 x 2 + 3 x 6
        QCOMPARE(total, 13.0 - 16 + 1 + 63.75 + 19 + 18);
        QVERIFY(LeBalancete(loja.c(), kInicio, kFim, 1, &linhas, &erro));
        QCOMPARE(linhas.size(), 2);
    }

    // The stock card: whole days, both bounds, history cut to 30, an empty
    // invoice as 0, the stock of today without rows after today or of 2000.
    void ficha()
    {
        QVector<MovimentoFicha> movs;
        double hoje = -1;
        QString erro;
        QVERIFY2(LeFicha(loja.c(), "000123", QDate(2024, 2, 15), kFim, kHoje, &movs, &hoje, &erro), qPrintable(erro));
        QCOMPARE(movs.size(), 3);
        QCOMPARE(movs[0].data, QDate(2024, 2, 15));
        QCOMPARE(movs[0].historico, QString("COMPRA NF 881 DISTRIBUIDORA AG"));
        QCOMPARE(movs[2].data, kFim);
        QCOMPARE(hoje, 20.0 - 5 - 2 + 7);
        QCOMPARE(hoje, somaSql(loja, "select sum(entrada) - sum(saida) from estfic where codigo = '000123'"
                                     " and data between '2001-01-01' and '2024-04-15'"));
        QVERIFY(LeFicha(loja.c(), "123", kInicio, kFim, kHoje, &movs, &hoje, &erro));
        QCOMPARE(movs.size(), 1);
        QCOMPARE(movs[0].nfiscal, QString("0"));
        QVERIFY(!NomeProduto(loja.c(), "123").has_value());
        QCOMPARE(NomeProduto(loja.c(), "000123").value_or(""), QString("AGUA MINERAL 500ML"));
        QVERIFY(!NomeProduto(loja.c(), "O'BRIEN").has_value());
    }

    // Inventory at a date: the day counts, the day after not; stock 0 left
    // out, negative kept; by name or code inside each group.
    void inventario_data()
    {
        QTest::addColumn<QDate>("data");
        QTest::addColumn<int>("grupo");
        QTest::addColumn<bool>("porCodigo");
        QTest::addColumn<QStringList>("codigos");
        QTest::addColumn<double>("total");
        QTest::newRow("31/03 by name") << kFim << 0 << false
                                       << QStringList{"000123", "000200", "000600", "000400", "000300", "000700"}
                                       << 13.0 - 16 + 1 + 63.75 + 19 + 18;
        QTest::newRow("31/03 by code") << kFim << 0 << true
                                       << QStringList{"000123", "000200", "000300", "000400", "000600", "000700"}
                                       << 13.0 - 16 + 1 + 63.75 + 19 + 18;
        QTest::newRow("01/04 group 1") << QDate(2024, 4, 1) << 1 << false << QStringList{"000123", "000200"}
                                       << 20.0 - 16;
        QTest::newRow("29/02") << QDate(2024, 2, 29) << 2 << true << QStringList{"000300", "000400", "000700"}
                               << 24.0 + 7.1 * 12.5 + 18;
    }
    void inventario()
    {
        QFETCH(QDate, data);
        QFETCH(int, grupo);
        QFETCH(bool, porCodigo);
        QFETCH(QStringList, codigos);
        QFETCH(double, total);
        QVector<ItemInventario> itens;
        QString erro;
        QVERIFY2(LeInventario(loja.c(), data, grupo, porCodigo, &itens, &erro), qPrintable(erro));
        QStringList lidos;
        double soma = 0;
        for (const ItemInventario &i : itens) {
            lidos << i.codigo;
            soma += i.estoque * i.custo;
        }
        QCOMPARE(lidos, codigos);
        QCOMPARE(soma, total);
    }

    // Minimum stock: "123" and "000123" on one line with the whole stock;
    // strictly below the minimum; groups compared as text.
    void minimo_data()
    {
        QTest::addColumn<int>("grupo");
        QTest::addColumn<bool>("inferior");
        QTest::addColumn<QStringList>("linhas");
        QTest::newRow("all") << 0 << false
                             << QStringList{"000123 84", "000200 -4", "000300 9.5", "000400 5.1", "000600 1", "000700 3"};
        QTest::newRow("below") << 0 << true << QStringList{"000123 84", "000200 -4", "000400 5.1"};
        QTest::newRow("group 2 below") << 2 << true << QStringList{"000400 5.1"};
    }
    void minimo()
    {
        QFETCH(int, grupo);
        QFETCH(bool, inferior);
        QFETCH(QStringList, linhas);
        QVector<ItemMinimo> itens;
        QString erro;
        QVERIFY2(LeEstoqueMinimo(loja.c(), grupo, inferior, &itens, &erro), qPrintable(erro));
        QStringList lidas;
        for (const ItemMinimo &i : itens)
            lidas << i.codigo + " " + QString::number(i.estoque);
        QCOMPARE(lidas, linhas);
    }
    void minimoGruposComoTexto()
    {
        QVERIFY(loja.sql("insert into tipos (id, codigo, nome) values (10, 10, 'DEZ')"));
        QVERIFY(loja.sql("update produtos set classe = 10 where codigo = '000700'"));
        QVector<ItemMinimo> itens;
        QVERIFY(LeEstoqueMinimo(loja.c(), 0, false, &itens));
        QStringList classes;
        for (const ItemMinimo &i : itens)
            classes << i.classe;
        QCOMPARE(classes, QStringList({"1", "1", "10", "2", "2", "2"}));
        QCOMPARE(itens[2].nomeGrupo, QString("DEZ"));
    }

    // Expiry: on the date listed, the day after not, before 2001 not;
    // stock from the whole ledger; by group then expiry.
    void validades()
    {
        QVector<ItemValidade> itens;
        QString erro;
        QVERIFY2(LeValidades(loja.c(), kFim, &itens, &erro), qPrintable(erro));
        QStringList lidos;
        for (const ItemValidade &i : itens)
            lidos << i.codigo + " " + QString::number(i.estoque());
        QCOMPARE(lidos, QStringList({"000123 80", "000400 5.1"}));
        QVERIFY(LeValidades(loja.c(), QDate(2024, 4, 1), &itens, &erro));
        QCOMPARE(itens.size(), 3);
        QCOMPARE(itens[1].codigo, QString("000400")); // 10/02 before 01/04
        QCOMPARE(itens[2].estoque(), 9.5);
    }
};

class TestMemoriaEstoque : public QObject {
    Q_OBJECT
    LojaProdutos loja;

    QList<QVariantMap> memoria(const QString &mes)
    {
        return loja.linhas("select codigo, mes, estoque, entrada, saida, valor, custo, medio from memoria where mes = '"
                           + mes + "' order by codigo");
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(loja.modelo(lojateste::Dados::Vazia), QString());
        regional::Clock::setFixed(QDateTime(kHoje, QTime(10, 0)));
    }
    void cleanupTestCase() { regional::Clock::reset(); }
    void init()
    {
        loja.abre();
        QVERIFY(Preenche(loja));
    }
    void cleanup() { loja.fecha(); }

    void mes()
    {
        QCOMPARE(MesMemoria(QDate(2024, 3, 5)), QString("202403"));
        QCOMPARE(MesMemoria(QDate(2025, 12, 31)), QString("202512"));
    }

    // Column by column after storing; the working columns hold the month.
    void grava()
    {
        Respostas r;
        QString erro;
        int gravados = 0;
        QCOMPARE(GravaMemoria(loja.c(), QDate(2024, 2, 25), QDate(2024, 3, 5), r, &erro, &gravados),
                 ResultadoMemoria::Gravado);
        QVERIFY(r.perguntas.isEmpty());
        // Period 25/02-05/03 under 202403.
        const QList<QVariantMap> rows = memoria("202403");
        QCOMPARE(gravados, rows.size());
        QStringList lidas;
        for (const QVariantMap &m : rows)
            lidas << QStringList{m["CODIGO"].toString(), m["MES"].toString(), QString::number(m["ESTOQUE"].toDouble()),
                                 QString::number(m["ENTRADA"].toDouble()), QString::number(m["SAIDA"].toDouble()),
                                 QString::number(m["VALOR"].toDouble()), QString::number(m["CUSTO"].toDouble()),
                                 QString::number(m["MEDIO"].toDouble())}
                         .join(' ');
        QCOMPARE(lidas, QStringList({
                            "000123 202403 20 0 5 2.5 1 0.9",
                            "000200 202403 -3 1 0 6 4 5",
                            "000300 202403 12 0 0 3 2 2",
                            "000400 202403 7.1 0 2 30 12.5 0",
                            "000700 202403 3 0 0 10 6 0",
                        }));
        // Working columns: the month's figures, 0 for the others.
        const QVariantMap p = loja.linhas("select estoque, entrada, saida, controle from produtos"
                                          " where codigo = '000200'")
                                  .value(0);
        QCOMPARE(p["ESTOQUE"].toDouble(), -3.0);
        QCOMPARE(p["ENTRADA"].toDouble(), 1.0);
        QCOMPARE(p["SAIDA"].toDouble(), 0.0);
        QCOMPARE(p["CONTROLE"].toDouble(), -2.0);
        QCOMPARE(loja.valor("select count(*) from produtos where codigo in ('000500', '000600')"
                            " and estoque = 0 and entrada = 0 and saida = 0 and controle = 0")
                     .toInt(),
                 2);
    }

    // Replacing: "Não" changes nothing, not even the working columns; "Sim"
    // drops the month's old rows first.
    void substitui()
    {
        Respostas r;
        QString erro;
        QCOMPARE(GravaMemoria(loja.c(), kInicio, kFim, r, &erro), ResultadoMemoria::Gravado);
        QVERIFY(loja.sql("insert into memoria (codigo, mes, estoque) values ('000500', '202403', 99)"));
        QVERIFY(loja.sql("update produtos set controle = 42"));
        r.resposta = false;
        QCOMPARE(GravaMemoria(loja.c(), QDate(2024, 3, 20), kFim, r, &erro), ResultadoMemoria::Desistiu);
        QCOMPARE(r.perguntas, QStringList{"Mes ja em memoria, Deseja substituir ?"});
        QCOMPARE(loja.valor("select count(*) from produtos where controle <> 42").toInt(), 0);
        QCOMPARE(memoria("202403").size(), 7);
        r.resposta = true;
        QCOMPARE(GravaMemoria(loja.c(), QDate(2024, 3, 20), kFim, r, &erro), ResultadoMemoria::Gravado);
        const QList<QVariantMap> rows = memoria("202403");
        QStringList codigos;
        for (const QVariantMap &m : rows)
            codigos << m["CODIGO"].toString();
        QCOMPARE(codigos, QStringList({"000123", "000200", "000300", "000400", "000600", "000700"}));
        QCOMPARE(rows[1]["ESTOQUE"].toDouble(), -2.0); // -3 + 1 before 20/03
    }

    // A failure mid-way (a row the database refuses) leaves the month and
    // the working columns as they were, with the database's text.
    void falhaNoMeio()
    {
        Respostas r;
        QString erro;
        QCOMPARE(GravaMemoria(loja.c(), kInicio, kFim, r, &erro), ResultadoMemoria::Gravado);
        const QList<QVariantMap> antes = memoria("202403");
        const QVariant colunas = loja.valor("select list(estoque || '/' || controle) from produtos");
        QVERIFY(loja.sql("create exception recusa 'linha recusada'"));
        QVERIFY(loja.sql("create trigger recusa_memoria for memoria before insert as begin"
                         " if (new.codigo = '000700') then exception recusa; end"));
        QCOMPARE(GravaMemoria(loja.c(), QDate(2024, 3, 10), kFim, r, &erro), ResultadoMemoria::Falhou);
        QVERIFY2(erro.contains("linha recusada"), qPrintable(erro));
        QCOMPARE(memoria("202403"), antes);
        QCOMPARE(loja.valor("select list(estoque || '/' || controle) from produtos"), colunas);
    }

    // Two terminals storing two months at once: each month its own sums.
    void doisTerminais()
    {
        Respostas r1, r2;
        QString e1, e2;
        ResultadoMemoria a = ResultadoMemoria::Falhou, b = ResultadoMemoria::Falhou;
        const QString banco = loja.c().database();
        std::thread t([&] {
            db::Connection outro;
            outro.setDatabase(banco);
            if (!outro.Connect()) {
                e2 = outro.LastError();
                return;
            }
            b = GravaMemoria(outro, QDate(2024, 2, 1), QDate(2024, 2, 29), r2, &e2);
            outro.Disconnect();
        });
        a = GravaMemoria(loja.c(), kInicio, kFim, r1, &e1);
        t.join();
        QCOMPARE(a, ResultadoMemoria::Gravado);
        QVERIFY2(b == ResultadoMemoria::Gravado, qPrintable(e2));
        for (const QString &mes : {QString("202402"), QString("202403")}) {
            const QDate ini = mes == "202402" ? QDate(2024, 2, 1) : kInicio;
            const QDate fim = mes == "202402" ? QDate(2024, 2, 29) : kFim;
            for (const QVariantMap &m : memoria(mes)) {
                const QString cod = m["CODIGO"].toString();
                const auto soma = [&](const QString &cond) {
                    return somaSql(loja, "select coalesce(sum(entrada), 0) - coalesce(sum(saida), 0) from estfic"
                                         " where codigo = '" + cod + "' and " + cond);
                };
                // MEMORIA keeps floating figures.
                QVERIFY(qAbs(m["ESTOQUE"].toDouble()
                             - soma("data between '2001-01-01' and '" + ini.addDays(-1).toString(Qt::ISODate) + "'"))
                        < 1e-4);
                QVERIFY(qAbs(m["ENTRADA"].toDouble() - m["SAIDA"].toDouble()
                             - soma("data between '" + ini.toString(Qt::ISODate) + "' and '" + fim.toString(Qt::ISODate) + "'"))
                        < 1e-4);
            }
        }
        QCOMPARE(memoria("202402").size(), 5);
        QCOMPARE(memoria("202403").size(), 6);
    }

    // Printing reads the month's rows: a month not stored is said; the
    // product that adds up to 0 is printed; today's cost; group filter;
    // the working columns written from the stored rows.
    void leitura()
    {
        Respostas r;
        QString erro;
        QVector<LinhaMemoria> linhas;
        QCOMPARE(LeMemoria(loja.c(), "202401", 0, &linhas, &erro), ResultadoLeitura::MesAusente);
        QCOMPARE(GravaMemoria(loja.c(), kInicio, kFim, r, &erro), ResultadoMemoria::Gravado);
        QVERIFY(loja.sql("update produtos set custo = 50, estoque = 9, controle = 9 where codigo = '000200'"));
        QCOMPARE(LeMemoria(loja.c(), "202403", 1, &linhas, &erro), ResultadoLeitura::Lido);
        QCOMPARE(linhas.size(), 2);
        QCOMPARE(linhas[1].codigo, QString("000200"));
        QCOMPARE(linhas[1].atual(), -4.0);
        QCOMPARE(linhas[1].custo, 50.0);
        // Opening, entries and exits added up, as the working column holds them.
        const QVariantMap p = loja.linhas("select estoque, controle from produtos where codigo = '000200'").value(0);
        QCOMPARE(p["ESTOQUE"].toDouble(), -3.0);
        QCOMPARE(p["CONTROLE"].toDouble(), 0.0);
        QVERIFY(loja.sql("delete from produtos where codigo = '000300'"));
        QCOMPARE(LeMemoria(loja.c(), "202403", 0, &linhas, &erro), ResultadoLeitura::Lido);
        QCOMPARE(linhas.size(), 5);
    }
};

MARVETTA_REGISTER_TEST(TestSomasRazao)
MARVETTA_REGISTER_TEST(TestPosicaoEstoque)
MARVETTA_REGISTER_TEST(TestRelatoriosEstoque)
MARVETTA_REGISTER_TEST(TestMemoriaEstoque)
#include "tst_somasrazao.moc"
