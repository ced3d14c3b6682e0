#include "core/nucleo/AtualizaBanco.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QMap>
#include <QSet>

#include <memory>

using namespace db;

namespace {

// Tables the start-up upgrade creates when they are missing.
const QStringList kTabelasNovas = {"ESTFIC2", "DELIITEM", "DELIVERE", "ENTREGA", "DELICAD", "CAIXA", "CENTROCUSTO",
                                   "CRECEBER", "CONTA", "DESPESA", "CHEQUES", "EXCLUIDOS", "VALES"};

// Columns it adds to tables of the base schema (DELIITEM.OBS comes with its table).
const char *const kColunasNovas[][2] = {
    {"PRODUTOS", "BALANCA"},     {"EMPRESA", "SANGRIA"},      {"PRODUTOS", "CAIXA"},      {"FATURA", "HORA"},
    {"RECARQ", "HORA"},          {"ESTFIC", "HORA"},          {"EMPRESA", "TELEFONE"},    {"ESTFIC", "GCOL"},
    {"ESTFIC", "GROW"},          {"PRODUTOS", "GRADE"},       {"ORCAPED", "PRAZO"},       {"ORCAITEM", "GCOL"},
    {"PRODUTOS", "GRADECOL"},    {"PRODUTOS", "GRADEROW"},    {"ORCAITEM", "GROW"},       {"CLIENTES", "CADASTRO"},
    {"ORCAITEM", "GRADE"},       {"ORCAITEM", "GRADEROW"},    {"EMPRESA", "CONFIGBALANCA"},
    {"EMPRESA", "USARBALANCA"},  {"ORCAPED", "OBSERVACAO"},   {"ORCAPED", "DESCONTO"},    {"DESPLOJA", "CCUSTO"},
    {"ORCAPED", "PARCELA"},      {"ORCAPED", "TABELA"},       {"ORCAPED", "FORMA"},       {"ORCAPED", "NPARCELA"},
    {"ORCAPED", "FATURADO"},     {"ORCAPED", "VALOR"},        {"ORCAPED", "INTERVALO"},   {"ESTFIC", "CUSTO"},
    {"ESTFIC", "TABELA"},        {"RECARQ", "TABELA"},        {"FATURA", "TABELA"},       {"PRODUTOS", "VLRPROM"},
    {"PRODUTOS", "ATIVAPROM"},   {"PRODUTOS", "QUANTPROM"},   {"PRODUTOS", "CODBARRA"},   {"RECARQ", "FPAGTO"},
    {"EMPRESA", "JUNTAR"},       {"FATURA", "FRETE"},         {"CLIENTES", "PONTOS"},     {"EMPRESA", "PONTOS"},
    {"FATURA", "DELYENTREGA"},   {"FATURA", "DELYTAXA"},      {"CLIENTES", "REF"},        {"FORMAPAGA", "DAV"},
    {"FATURA", "DESCONTOS"},     {"FATURA", "ACRESCIMO"},     {"PRODUTOS", "ETIQUETA"},
};

const QStringList kColunasLocais = {"OPERADOR", "MENSAGEM1", "MENSAGEM2"};

// Products of an older database, titles kept in the BLOB columns.
struct Produto {
    int id;
    const char *codigo;
    const char *gradeCol; // nullptr: NULL
    const char *gradeRow;
};
const Produto kProdutos[] = {
    {1, "P1", "P;M;G;GG", "AZUL;BRANCO;PRETO"},
    {2, "P2", "37;38;39;40", "CAFÉ;AÇAÍ;LIMÃO"},
    {3, "P3", nullptr, nullptr},
};

QString erroDe(Connection &c, const QString &sql)
{
    return c.ExecuteDirect(sql) ? QString() : sql + ": " + c.LastError();
}

qint64 escalar(Connection &c, const QString &sql)
{
    Query q(&c);
    q.SQL().Add(sql);
    if (!q.Open()) {
        qWarning() << sql << q.LastError();
        return -1;
    }
    return q.Fields(0).Value().toLongLong();
}

bool temColuna(Connection &c, const QString &tabela, const QString &coluna)
{
    return escalar(c, QString("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = '%1' "
                              "AND RDB$FIELD_NAME = '%2'")
                          .arg(tabela, coluna))
           == 1;
}

bool temTabela(Connection &c, const QString &tabela)
{
    return escalar(c, QString("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = '%1'").arg(tabela)) == 1;
}

// The metadata that matters to the program, one entry per column, generator,
// trigger and primary key: COL T.C, GEN G, TRG N, PK T. ORD T lists the
// columns of the tables in `ordem` by position; FMT T (with `formatos`) the
// table's format number, which any ALTER TABLE raises.
using Layout = QMap<QString, QString>;

Layout layoutDe(Connection &c, const QStringList &ordem = kTabelasNovas, bool formatos = false)
{
    Layout out;
    Query q(&c);
    q.SQL().Add("SELECT TRIM(rf.RDB$RELATION_NAME) AS T, TRIM(rf.RDB$FIELD_NAME) AS C, f.RDB$FIELD_TYPE AS TIPO, "
                "f.RDB$FIELD_SUB_TYPE AS SUB, f.RDB$FIELD_LENGTH AS TAM, f.RDB$CHARACTER_LENGTH AS CHARS, "
                "f.RDB$FIELD_SCALE AS ESCALA, f.RDB$FIELD_PRECISION AS PREC, f.RDB$CHARACTER_SET_ID AS CS, "
                "COALESCE(rf.RDB$NULL_FLAG, f.RDB$NULL_FLAG, 0) AS NN, r.RDB$FORMAT AS FMT "
                "FROM RDB$RELATION_FIELDS rf "
                "JOIN RDB$RELATIONS r ON r.RDB$RELATION_NAME = rf.RDB$RELATION_NAME "
                "JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                "WHERE COALESCE(r.RDB$SYSTEM_FLAG, 0) = 0 ORDER BY rf.RDB$RELATION_NAME, rf.RDB$FIELD_POSITION");
    if (!q.Open()) {
        qWarning() << q.LastError();
        return out;
    }
    for (q.First(); !q.Eof(); q.Next()) {
        const QString t = q.FieldByName("T").AsString(), col = q.FieldByName("C").AsString();
        QStringList v;
        for (const char *f : {"TIPO", "SUB", "TAM", "CHARS", "ESCALA", "PREC", "CS", "NN"})
            v << q.FieldByName(f).AsString();
        out["COL " + t + "." + col] = v.join('/');
        if (ordem.contains(t))
            out["ORD " + t] += col + " ";
        if (formatos)
            out["FMT " + t] = q.FieldByName("FMT").AsString();
    }
    q.Close();
    q.SQL().Clear();
    q.SQL().Add("SELECT TRIM(RDB$GENERATOR_NAME) AS G FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0");
    if (q.Open())
        for (q.First(); !q.Eof(); q.Next())
            out["GEN " + q.FieldByName("G").AsString()] = "";
    q.Close();
    q.SQL().Clear();
    q.SQL().Add("SELECT TRIM(RDB$TRIGGER_NAME) AS N, TRIM(RDB$RELATION_NAME) AS T, RDB$TRIGGER_TYPE AS TIPO, "
                "RDB$TRIGGER_SEQUENCE AS SEQ, COALESCE(RDB$TRIGGER_INACTIVE, 0) AS INATIVO, RDB$TRIGGER_SOURCE AS SRC "
                "FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0");
    if (q.Open())
        for (q.First(); !q.Eof(); q.Next()) {
            // Layout of the body aside, the same text.
            QString corpo = q.FieldByName("SRC").AsString().toUpper();
            corpo.remove(QRegularExpression("\\s"));
            out["TRG " + q.FieldByName("N").AsString()] = QStringList{q.FieldByName("T").AsString(),
                                                                      q.FieldByName("TIPO").AsString(),
                                                                      q.FieldByName("SEQ").AsString(),
                                                                      q.FieldByName("INATIVO").AsString(), corpo}
                                                              .join('|');
        }
    q.Close();
    q.SQL().Clear();
    q.SQL().Add("SELECT TRIM(rc.RDB$RELATION_NAME) AS T, TRIM(s.RDB$FIELD_NAME) AS C FROM RDB$RELATION_CONSTRAINTS rc "
                "JOIN RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = rc.RDB$INDEX_NAME "
                "WHERE rc.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'");
    if (q.Open())
        for (q.First(); !q.Eof(); q.Next())
            out["PK " + q.FieldByName("T").AsString()] += q.FieldByName("C").AsString();
    return out;
}

// Keys whose value differs or that only one side has, each with both values.
QStringList diferencas(const Layout &a, const Layout &b)
{
    QSet<QString> chaves;
    for (auto it = a.begin(); it != a.end(); ++it)
        chaves << it.key();
    for (auto it = b.begin(); it != b.end(); ++it)
        chaves << it.key();
    QStringList out;
    for (const QString &k : chaves)
        if (a.value(k, "<nada>") != b.value(k, "<nada>"))
            out << k;
    out.sort();
    return out;
}

QString descreve(const QStringList &chaves, const Layout &a, const Layout &b)
{
    QStringList linhas;
    for (const QString &k : chaves)
        linhas << k + ": " + a.value(k, "<nada>") + " -> " + b.value(k, "<nada>");
    return linhas.join("\n");
}

// The keys of `l` that belong to table `t`.
QStringList chavesDa(const Layout &l, const QString &t)
{
    QStringList out;
    for (auto it = l.begin(); it != l.end(); ++it)
        if (it.key().startsWith("COL " + t + ".") || it.key() == "GEN " + t || it.key() == "PK " + t
            || it.key() == "ORD " + t)
            out << it.key();
    return out;
}

// A main and a local database in a data root of their own, created by the
// setup script (the current layout).
struct Par {
    testsupport::TempRoot root;
    Connection principal, local;
    QString erro;

    explicit Par(bool demo = false)
    {
        const QString p = root.file("c/kestrum/tamsa/dovrakestrum22.fdb");
        const QString l = root.file("c/kestrum/tamsa/dovralocal22.fdb");
        erro = testsupport::createDatabases(p, l, demo);
        if (!erro.isEmpty())
            return;
        principal.setDatabase(p);
        local.setDatabase(l);
        if (!principal.Connect())
            erro = principal.LastError();
        else if (!local.Connect())
            erro = local.LastError();
    }

    // Takes the pair back to an older layout: without the upgrade's tables and
    // columns, PRODUTOS.GRADECOL/GRADEROW as BLOBs holding titles (or absent),
    // and, when `bloqueio` names one, a procedure of that name, which makes
    // Firebird refuse to create a table so called.
    // Drops tables of the main database with their generators, columns
    // ("TABLE.COLUMN") of the main one with the indices on them, and columns
    // of the local CONTDATA.
    QString tira(const QStringList &tabelas, const QStringList &colunas, const QStringList &locais)
    {
        QStringList sql;
        for (const QString &t : tabelas)
            sql << "DROP TABLE " + t << "DROP GENERATOR " + t;
        for (const QString &tc : colunas) {
            const QString t = tc.section('.', 0, 0), c = tc.section('.', 1);
            // A column cannot go while an index uses it.
            Query q(&principal);
            q.SQL().Add(QString("SELECT TRIM(s.RDB$INDEX_NAME) AS I FROM RDB$INDEX_SEGMENTS s JOIN RDB$INDICES i "
                                "ON i.RDB$INDEX_NAME = s.RDB$INDEX_NAME WHERE i.RDB$RELATION_NAME = '%1' "
                                "AND s.RDB$FIELD_NAME = '%2'")
                            .arg(t, c));
            if (!q.Open())
                return q.LastError();
            for (q.First(); !q.Eof(); q.Next())
                sql << "DROP INDEX " + q.FieldByName("I").AsString();
            sql << QString("ALTER TABLE %1 DROP %2").arg(t, c);
        }
        for (const QString &s : sql)
            if (const QString e = erroDe(principal, s); !e.isEmpty())
                return e;
        for (const QString &c : locais)
            if (const QString e = erroDe(local, "ALTER TABLE CONTDATA DROP " + c); !e.isEmpty())
                return e;
        return QString();
    }

    QString envelhece(bool gradeBlob, const QString &bloqueio = QString())
    {
        QStringList colunas;
        for (const auto &c : kColunasNovas)
            colunas << QString("%1.%2").arg(c[0], c[1]);
        if (const QString e = tira(kTabelasNovas, colunas, kColunasLocais); !e.isEmpty())
            return e;
        QStringList sql;
        if (gradeBlob)
            sql << "ALTER TABLE PRODUTOS ADD GRADECOL BLOB SUB_TYPE TEXT" << "ALTER TABLE PRODUTOS ADD GRADEROW BLOB";
        if (!bloqueio.isEmpty())
            sql << "CREATE PROCEDURE " + bloqueio + " RETURNS (X INTEGER) AS BEGIN X = 1; SUSPEND; END";
        for (const QString &s : sql)
            if (const QString e = erroDe(principal, s); !e.isEmpty())
                return e;
        if (gradeBlob)
            for (const Produto &p : kProdutos) {
                const auto lit = [](const char *s) { return s ? "'" + QString::fromUtf8(s) + "'" : QString("NULL"); };
                const QString e = erroDe(principal, QString("INSERT INTO PRODUTOS (ID, CODIGO, NOME, GRADECOL, GRADEROW) "
                                                            "VALUES (%1, '%2', 'PRODUTO', %3, %4)")
                                                        .arg(p.id)
                                                        .arg(p.codigo, lit(p.gradeCol), lit(p.gradeRow)));
                if (!e.isEmpty())
                    return e;
            }
        return QString();
    }
};

} // namespace

// The start-up schema upgrade, run on databases built here: current ones,
// older ones taken back from the current layout, and ones where Firebird
// refuses a statement.
class TestAtualiza : public QObject {
    Q_OBJECT

    // The reference: what the setup script creates today.
    std::unique_ptr<Par> m_atual;
    Layout m_layoutAtual;
    // An older pair with the titles in BLOBs, upgraded once in initTestCase.
    std::unique_ptr<Par> m_antigo;
    bool m_resultado = false;
    QString m_erro;
    QStringList m_alteracoes;

private slots:
    void initTestCase()
    {
        m_atual = std::make_unique<Par>();
        QVERIFY2(m_atual->erro.isEmpty(), qPrintable(m_atual->erro));
        m_layoutAtual = layoutDe(m_atual->principal);
        QVERIFY(m_layoutAtual.contains("COL VALES.CREDITO"));

        m_antigo = std::make_unique<Par>();
        QVERIFY2(m_antigo->erro.isEmpty(), qPrintable(m_antigo->erro));
        const QString e = m_antigo->envelhece(true);
        QVERIFY2(e.isEmpty(), qPrintable(e));
        QVERIFY(!temTabela(m_antigo->principal, "DELIVERE"));
        QVERIFY(!temColuna(m_antigo->principal, "FATURA", "HORA"));

        AtualizaBanco atu(m_antigo->principal, m_antigo->local);
        m_resultado = atu.Executa();
        m_erro = atu.Erro();
        m_alteracoes = atu.Alteracoes();
    }

    void cleanupTestCase()
    {
        m_antigo.reset();
        m_atual.reset();
    }

    // Everything the program expects is there, typed as in a new database
    // (PARCELA 264 wide, room for twelve instalments). What stays different:
    // the old BLOB columns are never altered (their VARCHAR twins sit beside
    // them).
    void antigoFicaComLayoutAtual()
    {
        QVERIFY2(m_resultado, qPrintable(m_erro));
        QVERIFY(m_erro.isEmpty());
        const Layout depois = layoutDe(m_antigo->principal);
        const QStringList dif = diferencas(m_layoutAtual, depois);
        const QStringList esperado = {"COL PRODUTOS.GRADECOL", "COL PRODUTOS.GRADECOL2", "COL PRODUTOS.GRADEROW",
                                      "COL PRODUTOS.GRADEROW2"};
        QVERIFY2(dif == esperado, qPrintable(descreve(dif, m_layoutAtual, depois)));
        QVERIFY(depois.value("COL ORCAPED.PARCELA").contains("/264/"));
        QCOMPARE(depois.value("COL PRODUTOS.GRADECOL2"), m_layoutAtual.value("COL PRODUTOS.GRADECOL"));

        const QStringList dl = diferencas(layoutDe(m_atual->local), layoutDe(m_antigo->local));
        QVERIFY2(dl.isEmpty(), qPrintable(dl.join(", ")));

        // Every column the other parts of the program read in the new tables.
        QFile lista(testsupport::sourceDir() + "/tests/db/schema_columns.txt");
        QVERIFY(lista.open(QIODevice::ReadOnly));
        QStringList faltam;
        int vistas = 0;
        for (const QByteArray &raw : lista.readAll().split('\n')) {
            const QStringList p = QString::fromUtf8(raw).simplified().split(' ');
            if (p.size() != 3 || !kTabelasNovas.contains(p[0]))
                continue;
            ++vistas;
            if (!depois.contains("COL " + p[0] + "." + p[1]))
                faltam << p[0] + "." + p[1];
        }
        QVERIFY(vistas > 100);
        QVERIFY2(faltam.isEmpty(), qPrintable(faltam.join(", ")));
    }

    void titulosCopiados()
    {
        Query q(&m_antigo->principal);
        q.SQL().Add("SELECT ID, GRADECOL, GRADEROW, GRADECOL2, GRADEROW2 FROM PRODUTOS ORDER BY ID");
        QVERIFY2(q.Open(), qPrintable(q.LastError()));
        QCOMPARE(q.RecordCount(), int(std::size(kProdutos)));
        for (const Produto &p : kProdutos) {
            QVERIFY(q.Locate("ID", p.id));
            QCOMPARE(q.FieldByName("GRADECOL2").AsString(), QString::fromUtf8(p.gradeCol));
            QCOMPARE(q.FieldByName("GRADEROW2").AsString(), QString::fromUtf8(p.gradeRow));
            QCOMPARE(q.FieldByName("GRADECOL2").IsNull(), p.gradeCol == nullptr);
            // The source stays as it was.
            QCOMPARE(q.FieldByName("GRADECOL").AsString(), QString::fromUtf8(p.gradeCol));
        }
    }

    // A row inserted without ID gets the next value of its table's generator.
    void gatilhoDaId_data()
    {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("gerador");
        QTest::addColumn<QString>("insert");
        QTest::newRow("DELIITEM") << "DELIITEM" << "DELIITEM" << "INSERT INTO DELIITEM (PEDIDO) VALUES ('1')";
        QTest::newRow("DELIVERE") << "DELIVERE" << "DELIVERE" << "INSERT INTO DELIVERE (CODIGO) VALUES (5)";
        QTest::newRow("ENTREGA") << "ENTREGA" << "ENTREGA" << "INSERT INTO ENTREGA (BAIRRO) VALUES ('CENTRO')";
        QTest::newRow("DELICAD") << "DELICAD" << "DELICAD" << "INSERT INTO DELICAD (NOME) VALUES ('JOSÉ')";
        QTest::newRow("VALES") << "VALES" << "VALES" << "INSERT INTO VALES (CODIGO) VALUES (3)";
    }
    void gatilhoDaId()
    {
        QFETCH(QString, tabela);
        QFETCH(QString, gerador);
        QFETCH(QString, insert);
        Connection &c = m_antigo->principal;
        QVERIFY2(c.ExecuteDirect(insert), qPrintable(c.LastError()));
        QVERIFY2(c.ExecuteDirect(insert), qPrintable(c.LastError()));
        const int gen = escalar(c, QString("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(gerador));
        QVERIFY(gen >= 2);
        QCOMPARE(escalar(c, "SELECT MAX(ID) FROM " + tabela), gen);
        QCOMPARE(escalar(c, "SELECT COUNT(DISTINCT ID) FROM " + tabela), 2);
    }

    // The next start finds the twin columns (their ALTERs are refused and
    // ignored) and, the old column still being a BLOB, copies again.
    void novaPartidaCopiaDeNovo()
    {
        Connection &c = m_antigo->principal;
        QVERIFY(c.ExecuteDirect("UPDATE PRODUTOS SET GRADECOL = 'U;P;G' WHERE ID = 1"));
        const Layout antes = layoutDe(c, kTabelasNovas, true);

        AtualizaBanco atu(c, m_antigo->local);
        QVERIFY2(atu.Executa(), qPrintable(atu.Erro()));
        QCOMPARE(atu.Alteracoes(), QStringList({"ALTER TABLE PRODUTOS ADD GRADECOL2 VARCHAR(2000) ",
                                                "ALTER TABLE PRODUTOS ADD GRADEROW2 VARCHAR(2000) "}));
        const QStringList dif = diferencas(antes, layoutDe(c, kTabelasNovas, true));
        QVERIFY2(dif.isEmpty(), qPrintable(dif.join(", ")));

        Query q(&c);
        q.SQL().Add("SELECT GRADECOL2, GRADEROW2 FROM PRODUTOS WHERE ID = 1");
        QVERIFY(q.Open());
        QCOMPARE(q.FieldByName("GRADECOL2").AsString(), QString("U;P;G"));
        QCOMPARE(q.FieldByName("GRADEROW2").AsString(), QString("AZUL;BRANCO;PRETO"));
    }

    // On a current pair the upgrade reads each database's mark and system
    // tables, changes nothing and marks it; from then on a start reads only
    // the mark. No table's format moves.
    void bancoAtualSoTesta()
    {
        Par par(true);
        QVERIFY2(par.erro.isEmpty(), qPrintable(par.erro));
        const Layout antes = layoutDe(par.principal, kTabelasNovas, true);
        const Layout antesLocal = layoutDe(par.local, {}, true);

        for (const int vez : {1, 2}) {
            AtualizaBanco atu(par.principal, par.local);
            const qint64 comandosPrincipal = par.principal.Comandos(), comandosLocal = par.local.Comandos();
            QVERIFY2(atu.Executa(), qPrintable(atu.Erro()));
            QVERIFY2(atu.Alteracoes().isEmpty(), qPrintable(atu.Alteracoes().join("\n")));
            QCOMPARE(atu.Testes(), vez == 1 ? 2 : 0);
            // The mark, the system tables, the mark set; then the mark.
            QCOMPARE(par.principal.Comandos() - comandosPrincipal, vez == 1 ? 3 : 1);
            QCOMPARE(par.local.Comandos() - comandosLocal, vez == 1 ? 3 : 1);
            QCOMPARE(escalar(par.principal, "SELECT GEN_ID(ESQUEMA, 0) FROM RDB$DATABASE"), AtualizaBanco::Marca());
        }

        QStringList dif = diferencas(antes, layoutDe(par.principal, kTabelasNovas, true));
        dif += diferencas(antesLocal, layoutDe(par.local, {}, true));
        QVERIFY2(dif.isEmpty(), qPrintable(dif.join(", ")));
    }

    // A pair missing a few tables and columns gets exactly those, in the
    // upgrade's order, after one read of each database: a table created in
    // the run counts as there with its columns (DELIITEM brings OBS), and a
    // column added counts as there. The indexes a new database has on those
    // tables follow, then the statistics of the other indexes and the day
    // they were recomputed.
    void faltantesCriados_data()
    {
        QTest::addColumn<QStringList>("tabelas");
        QTest::addColumn<QStringList>("colunas");
        QTest::addColumn<QStringList>("locais");
        QTest::addColumn<QStringList>("esperado"); // each statement's first line, main database then local
        QTest::newRow("uma tabela e uma coluna")
            << QStringList{"DELICAD"} << QStringList{"FATURA.HORA"} << QStringList{}
            << QStringList{"CREATE TABLE DELICAD (", "ALTER TABLE DELICAD ADD PRIMARY KEY (ID)",
                           "CREATE GENERATOR DELICAD", "CREATE TRIGGER DELICAD FOR DELICAD",
                           "ALTER TABLE FATURA ADD HORA VARCHAR(20)", "CREATE INDEX IX_DELICAD_CODIGO ON DELICAD (CODIGO)"};
        QTest::newRow("tabela com a coluna que viria depois, e uma coluna local")
            << QStringList{"DELIITEM"} << QStringList{} << QStringList{"MENSAGEM1"}
            << QStringList{"ALTER TABLE CONTDATA ADD MENSAGEM1 VARCHAR(20)", "CREATE TABLE DELIITEM (",
                           "ALTER TABLE DELIITEM ADD PRIMARY KEY (ID)", "CREATE GENERATOR DELIITEM",
                           "CREATE TRIGGER DELIITEM FOR DELIITEM", "CREATE INDEX IX_DELIITEM_PEDIDO ON DELIITEM (PEDIDO)"};
        QTest::newRow("VALES depois das colunas")
            << QStringList{"VALES", "CONTA"} << QStringList{"PRODUTOS.ETIQUETA", "EMPRESA.SANGRIA"} << QStringList{}
            << QStringList{"CREATE TABLE CONTA (", "CREATE GENERATOR CONTA",
                           "ALTER TABLE EMPRESA ADD SANGRIA DOUBLE PRECISION",
                           "ALTER TABLE PRODUTOS ADD ETIQUETA VARCHAR(1)", "CREATE TABLE VALES (",
                           " CREATE GENERATOR VALES  ", "CREATE trigger vales_bi0 for vales ",
                           "CREATE INDEX IX_VALES_CODIGO ON VALES (CODIGO)"};
    }
    void faltantesCriados()
    {
        QFETCH(QStringList, tabelas);
        QFETCH(QStringList, colunas);
        QFETCH(QStringList, locais);
        QFETCH(QStringList, esperado);
        Par par;
        QVERIFY2(par.erro.isEmpty(), qPrintable(par.erro));
        const Layout antes = layoutDe(par.principal), antesLocal = layoutDe(par.local);
        const QString e = par.tira(tabelas, colunas, locais);
        QVERIFY2(e.isEmpty(), qPrintable(e));
        for (const QString &t : tabelas)
            QVERIFY(!temTabela(par.principal, t));

        AtualizaBanco atu(par.principal, par.local);
        const qint64 comandosPrincipal = par.principal.Comandos(), comandosLocal = par.local.Comandos();
        QVERIFY2(atu.Executa(), qPrintable(atu.Erro()));
        const qint64 feitosPrincipal = par.principal.Comandos() - comandosPrincipal;
        QStringList feitos;
        for (const QString &s : atu.Alteracoes())
            feitos << s.section('\n', 0, 0);
        QCOMPARE(feitos, esperado);
        QVERIFY2(atu.Recusas().isEmpty(), qPrintable(atu.Recusas().join("\n")));
        // The mark, the system tables, the columns, the mark set.
        QCOMPARE(par.local.Comandos() - comandosLocal, 3 + locais.size());
        // Every index of a new database but the one just made, then the day.
        QCOMPARE(atu.Estatisticas().size(), escalar(par.principal, "SELECT COUNT(*) FROM RDB$INDICES WHERE "
                                                                   "RDB$INDEX_NAME STARTING WITH 'IX_'") - 1);
        QCOMPARE(feitosPrincipal, 2 + esperado.size() - locais.size() + atu.Estatisticas().size() + 2);

        // Back to the layout it had, triggers and keys included.
        const Layout depois = layoutDe(par.principal);
        QStringList dif = diferencas(antes, depois);
        QVERIFY2(dif.isEmpty(), qPrintable(descreve(dif, antes, depois)));
        dif = diferencas(antesLocal, layoutDe(par.local));
        QVERIFY2(dif.isEmpty(), qPrintable(dif.join(", ")));
    }

    void colunasLocais_data()
    {
        QTest::addColumn<QStringList>("faltam");
        QTest::newRow("as três") << kColunasLocais;
        QTest::newRow("só MENSAGEM2") << QStringList{"MENSAGEM2"};
        QTest::newRow("OPERADOR e MENSAGEM2") << QStringList{"OPERADOR", "MENSAGEM2"};
    }
    void colunasLocais()
    {
        QFETCH(QStringList, faltam);
        Par par;
        QVERIFY2(par.erro.isEmpty(), qPrintable(par.erro));
        QStringList esperado;
        const QMap<QString, QString> tipos = {
            {"OPERADOR", "VARCHAR(25)"}, {"MENSAGEM1", "VARCHAR(20)"}, {"MENSAGEM2", "VARCHAR(20)"}};
        for (const QString &c : faltam) {
            QVERIFY(par.local.ExecuteDirect("ALTER TABLE CONTDATA DROP " + c));
            esperado << "ALTER TABLE CONTDATA ADD " + c + " " + tipos[c];
        }
        AtualizaBanco atu(par.principal, par.local);
        QVERIFY2(atu.Executa(), qPrintable(atu.Erro()));
        QCOMPARE(atu.Alteracoes(), esperado);
        for (const QString &c : kColunasLocais)
            QVERIFY2(temColuna(par.local, "CONTDATA", c), qPrintable(c));
    }

    // CHEQUES and EXCLUIDOS are guarded: when Firebird refuses the table, that
    // table's remaining statements are skipped and the upgrade carries on.
    void tabelaProtegidaRecusada_data()
    {
        QTest::addColumn<QString>("tabela");
        QTest::newRow("CHEQUES") << "CHEQUES";
        QTest::newRow("EXCLUIDOS") << "EXCLUIDOS";
    }
    void tabelaProtegidaRecusada()
    {
        QFETCH(QString, tabela);
        Par par;
        QVERIFY2(par.erro.isEmpty(), qPrintable(par.erro));
        const QString e = par.envelhece(false, tabela);
        QVERIFY2(e.isEmpty(), qPrintable(e));

        AtualizaBanco atu(par.principal, par.local);
        QVERIFY2(atu.Executa(), qPrintable(atu.Erro()));
        QVERIFY(atu.Erro().isEmpty());
        QVERIFY(!temTabela(par.principal, tabela));
        const auto tentou = [&](const QString &inicio) {
            for (const QString &s : atu.Alteracoes())
                if (s.startsWith(inicio))
                    return true;
            return false;
        };
        QVERIFY(tentou("CREATE TABLE " + tabela + " ("));
        QVERIFY(!tentou("CREATE GENERATOR " + tabela));

        // All the rest is in place: the other tables, the columns, VALES.
        const Layout depois = layoutDe(par.principal);
        QStringList esperado = chavesDa(m_layoutAtual, tabela);
        esperado.sort();
        const QStringList dif = diferencas(m_layoutAtual, depois);
        QVERIFY2(dif == esperado, qPrintable(descreve(dif, m_layoutAtual, depois)));
    }

    // Any other refusal ends the upgrade with Firebird's text; what ran stays
    // and the next start does the rest.
    void recusaInterrompeEProximaPartidaCompleta()
    {
        Par par;
        QVERIFY2(par.erro.isEmpty(), qPrintable(par.erro));
        const QString e = par.envelhece(false, "ENTREGA");
        QVERIFY2(e.isEmpty(), qPrintable(e));

        AtualizaBanco atu(par.principal, par.local);
        QVERIFY(!atu.Executa());
        QVERIFY2(atu.Erro().contains("ENTREGA"), qPrintable(atu.Erro()));
        QVERIFY(atu.Alteracoes().last().startsWith("CREATE TABLE ENTREGA ("));
        // Before the refusal: committed, trigger included.
        QVERIFY(temTabela(par.principal, "DELIVERE"));
        QVERIFY(par.principal.ExecuteDirect("INSERT INTO DELIVERE (CODIGO) VALUES (1)"));
        QCOMPARE(escalar(par.principal, "SELECT ID FROM DELIVERE"), 1);
        QVERIFY(temColuna(par.local, "CONTDATA", "MENSAGEM2"));
        // After it: nothing.
        QVERIFY(!temTabela(par.principal, "DELICAD"));
        QVERIFY(!temTabela(par.principal, "VALES"));
        QVERIFY(!temColuna(par.principal, "PRODUTOS", "BALANCA"));

        QVERIFY(par.principal.ExecuteDirect("DROP PROCEDURE ENTREGA"));
        AtualizaBanco proxima(par.principal, par.local);
        QVERIFY2(proxima.Executa(), qPrintable(proxima.Erro()));
        const Layout depois = layoutDe(par.principal);
        const QStringList dif = diferencas(m_layoutAtual, depois);
        QVERIFY2(dif.isEmpty(), qPrintable(descreve(dif, m_layoutAtual, depois)));
    }

    // A read on a closed connection is a failure like any other: the upgrade
    // stops there. Both databases are read before either is changed, so
    // with either closed the other is left alone too.
    void conexaoFechada_data()
    {
        QTest::addColumn<bool>("fechaLocal");
        QTest::newRow("local") << true;
        QTest::newRow("principal") << false;
    }
    void conexaoFechada()
    {
        QFETCH(bool, fechaLocal);
        Par par;
        QVERIFY2(par.erro.isEmpty(), qPrintable(par.erro));
        const QString e = par.envelhece(true);
        QVERIFY2(e.isEmpty(), qPrintable(e));
        const Layout antes = layoutDe(par.principal, kTabelasNovas, true);

        (fechaLocal ? par.local : par.principal).Disconnect();
        AtualizaBanco atu(par.principal, par.local);
        QVERIFY(!atu.Executa());
        QVERIFY(!atu.Erro().isEmpty());
        QCOMPARE(atu.Alteracoes(), QStringList());

        QVERIFY((fechaLocal ? par.local : par.principal).Connect());
        const QStringList dif = diferencas(antes, layoutDe(par.principal, kTabelasNovas, true));
        QVERIFY2(dif.isEmpty(), qPrintable(dif.join(", ")));
        QVERIFY(!temColuna(par.local, "CONTDATA", "OPERADOR"));
    }
};

MARVETTA_REGISTER_TEST(TestAtualiza)

#include "tst_atualiza.moc"
