// The start-up upgrade on the databases a shop brings from the previous
// release (made by that release's own scripts, tests/support/banco-anterior)
// and on databases missing one thing each: what it creates, widens and
// recomputes, what it leaves alone, what the start-up shows meanwhile.
#include "core/nucleo/AtualizaBanco.h"
#include "core/nucleo/Inicio.h"
#include "core/nucleo/JanelaAtualizacao.h"
#include "core/nucleo/Login.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Modal.h"
#include "tests/support/FirebirdServer.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTimer>

#include <barrier>
#include <cmath>
#include <memory>
#include <thread>

namespace {

QString textoDoValor(const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("<null>");
    switch (v.typeId()) {
    case QMetaType::QByteArray:
        return QString::fromLatin1(v.toByteArray().toHex());
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(v.toDouble(), 'g', 17);
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        return v.toDateTime().toString(Qt::ISODateWithMs);
    default:
        return v.toString();
    }
}

// Every row a SELECT returns, each as "COLUMN=value" pairs.
QStringList linhasDoSelect(db::Connection &c, const QString &sql)
{
    db::Query q(&c);
    q.SQL().Add(sql);
    if (!q.Open()) {
        qWarning().noquote() << sql << q.LastError();
        return {QStringLiteral("<erro>")};
    }
    QStringList out;
    for (q.First(); !q.Eof(); q.Next()) {
        QStringList campos;
        for (int i = 0; i < q.FieldCount(); ++i)
            campos << q.Fields(i).FieldName() + QLatin1Char('=') + textoDoValor(q.Fields(i).Value());
        out << campos.join(QLatin1Char('|'));
    }
    return out;
}

QVariant valorDe(db::Connection &c, const QString &sql)
{
    db::Query q(&c);
    q.SQL().Add(sql);
    if (!q.Open()) {
        qWarning().noquote() << sql << q.LastError();
        return QVariant();
    }
    return q.Fields(0).Value();
}

// What the program relies on in a database, one entry per object: "COL T.C"
// (type, sub-type, length, characters, scale, precision, character set, not
// null), "IDX name" (table, unique, direction, inactive, columns in order;
// indexes the engine named after their constraint by table and columns),
// "TRG name" (table, kind, position, inactive, body), "GEN name".
QMap<QString, QString> estruturaDe(db::Connection &c)
{
    QMap<QString, QString> out;
    const auto le = [&](const QString &sql, const std::function<void(const QStringList &)> &linha) {
        db::Query q(&c);
        q.SQL().Add(sql);
        if (!q.Open()) {
            out.insert(QStringLiteral("<erro>"), q.LastError());
            return;
        }
        for (q.First(); !q.Eof(); q.Next()) {
            QStringList v;
            for (int i = 0; i < q.FieldCount(); ++i)
                v << q.Fields(i).AsString().trimmed();
            linha(v);
        }
    };
    le(QStringLiteral("SELECT TRIM(rf.RDB$RELATION_NAME), TRIM(rf.RDB$FIELD_NAME), f.RDB$FIELD_TYPE, "
                      "f.RDB$FIELD_SUB_TYPE, f.RDB$FIELD_LENGTH, f.RDB$CHARACTER_LENGTH, f.RDB$FIELD_SCALE, "
                      "f.RDB$FIELD_PRECISION, f.RDB$CHARACTER_SET_ID, COALESCE(rf.RDB$NULL_FLAG, f.RDB$NULL_FLAG, 0) "
                      "FROM RDB$RELATION_FIELDS rf JOIN RDB$RELATIONS r ON r.RDB$RELATION_NAME = rf.RDB$RELATION_NAME "
                      "JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE WHERE COALESCE(r.RDB$SYSTEM_FLAG, 0) = 0"),
       [&](const QStringList &v) { out.insert("COL " + v[0] + "." + v[1], v.mid(2).join('/')); });
    QMap<QString, QStringList> colunas;
    le(QStringLiteral("SELECT TRIM(RDB$INDEX_NAME), TRIM(RDB$FIELD_NAME) FROM RDB$INDEX_SEGMENTS "
                      "ORDER BY RDB$INDEX_NAME, RDB$FIELD_POSITION"),
       [&](const QStringList &v) { colunas[v[0]] << v[1]; });
    le(QStringLiteral("SELECT TRIM(i.RDB$INDEX_NAME), TRIM(i.RDB$RELATION_NAME), COALESCE(i.RDB$UNIQUE_FLAG, 0), "
                      "COALESCE(i.RDB$INDEX_TYPE, 0), COALESCE(i.RDB$INDEX_INACTIVE, 0) FROM RDB$INDICES i "
                      "JOIN RDB$RELATIONS r ON r.RDB$RELATION_NAME = i.RDB$RELATION_NAME "
                      "WHERE COALESCE(r.RDB$SYSTEM_FLAG, 0) = 0"),
       [&](const QStringList &v) {
           const QString cols = colunas.value(v[0]).join(',');
           const QString nome = v[0].startsWith("RDB$") ? "RDB$ " + v[1] + "(" + cols + ")" : v[0];
           out.insert("IDX " + nome, QStringList{v[1], v[2], v[3], v[4], cols}.join('|'));
       });
    le(QStringLiteral("SELECT TRIM(RDB$TRIGGER_NAME), TRIM(RDB$RELATION_NAME), RDB$TRIGGER_TYPE, "
                      "RDB$TRIGGER_SEQUENCE, COALESCE(RDB$TRIGGER_INACTIVE, 0), RDB$TRIGGER_SOURCE FROM RDB$TRIGGERS "
                      "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"),
       [&](QStringList v) {
           // The body's layout aside, the same text.
           v[5] = v[5].toUpper().remove(QRegularExpression("\\s"));
           out.insert("TRG " + v[0], v.mid(1).join('|'));
       });
    le(QStringLiteral("SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"),
       [&](const QStringList &v) { out.insert("GEN " + v[0], QString()); });
    return out;
}

// Every row of every table, as text, sorted: what must come through the
// upgrade unchanged.
QMap<QString, QStringList> linhasDe(db::Connection &c)
{
    QMap<QString, QStringList> out;
    db::Query q(&c);
    q.SQL().Add("SELECT TRIM(RDB$RELATION_NAME) AS T FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                "AND RDB$VIEW_BLR IS NULL");
    if (!q.Open())
        return {{"<erro>", {q.LastError()}}};
    for (q.First(); !q.Eof(); q.Next()) {
        const QString t = q.FieldByName("T").AsString();
        QStringList linhas = linhasDoSelect(c, "SELECT * FROM " + t);
        // Columns in name order: a column moved by the upgrade is the same.
        for (QString &l : linhas) {
            QStringList campos = l.split('|');
            campos.sort();
            l = campos.join('|');
        }
        linhas.sort();
        out.insert(t, linhas);
    }
    return out;
}

QString diferencaDe(const QMap<QString, QString> &esperado, const QMap<QString, QString> &lido)
{
    QStringList out;
    QStringList chaves = esperado.keys() + lido.keys();
    chaves.removeDuplicates();
    chaves.sort();
    for (const QString &k : chaves)
        if (esperado.value(k, "<nada>") != lido.value(k, "<nada>"))
            out << k + ": " + esperado.value(k, "<nada>") + " -> " + lido.value(k, "<nada>");
    return out.join('\n');
}

// A shop's pair of databases under a data root of its own, at the shop's
// places, made by the previous release's scripts or today's.
struct LojaBanco {
    enum Origem { Anterior, Atual };
    testsupport::TempRoot root;
    db::Connection principal, local;
    QString erro;

    QString caminhoPrincipal() const { return root.file("c/kestrum/tamsa/dovrakestrum22.fdb"); }
    QString caminhoLocal() const { return root.file("c/kestrum/tamsa/dovralocal22.fdb"); }

    explicit LojaBanco(Origem origem, bool demo = true)
    {
        erro = origem == Anterior ? testsupport::createPreviousDatabases(caminhoPrincipal(), caminhoLocal(), demo)
                                  : testsupport::createDatabases(caminhoPrincipal(), caminhoLocal(), demo);
        if (erro.isEmpty())
            erro = conecta();
    }
    QString conecta()
    {
        principal.setDatabase(kBancoPrincipal);
        local.setDatabase(kBancoLocal);
        if (!principal.Connect())
            return principal.LastError();
        if (!local.Connect())
            return local.LastError();
        return QString();
    }
    void desconecta()
    {
        principal.Disconnect();
        local.Disconnect();
    }
    bool sql(const QString &s, db::Connection *c = nullptr)
    {
        db::Connection &con = c ? *c : principal;
        if (con.ExecuteDirect(s))
            return true;
        qWarning().noquote() << s << con.LastError();
        return false;
    }
    QVariant valor(const QString &s) { return valorDe(principal, s); }
    double selectividade(const QString &indice)
    {
        return valor("SELECT RDB$STATISTICS FROM RDB$INDICES WHERE RDB$INDEX_NAME = '" + indice + "'").toDouble();
    }
};

// What a start-up showed of the progress window while it ran.
struct Observador {
    QTimer timer;
    bool vista = false;
    QString titulo, etapa;
    int maximo = 0;
    Observador()
    {
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *j = qobject_cast<JanelaAtualizacao *>(w); j && j->isVisible() && !vista) {
                    vista = true;
                    titulo = j->windowTitle();
                    etapa = j->Etapa()->text();
                    maximo = j->Barra()->maximum();
                }
        });
        timer.start();
    }
    static bool algumaVisivel()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<JanelaAtualizacao *>(w) && w->isVisible())
                return true;
        return false;
    }
};

QStringList mensagensMostradas()
{
    QStringList out;
    for (const ui::Shown &s : ui::shownLog())
        if (s.kind == QLatin1String("TFormMensagem"))
            out << s.text;
    return out;
}

} // namespace

// A database of the previous release brought forward at start-up: compared
// with one today's scripts make, row by row with what it held, and upgraded
// again.
class TestBancoAnterior : public QObject {
    Q_OBJECT
    QMap<QString, QString> m_principalNovo, m_localNovo;

private slots:
    void initTestCase()
    {
        LojaBanco novo(LojaBanco::Atual, false);
        QVERIFY2(novo.erro.isEmpty(), qPrintable(novo.erro));
        m_principalNovo = estruturaDe(novo.principal);
        m_localNovo = estruturaDe(novo.local);
        QVERIFY(m_principalNovo.contains("IDX IX_CLIENTES_ENDERECO"));
    }

    void init()
    {
        ui::clearHandlers();
        ui::clearShownLog();
        regional::Clock::setFixed(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
    }
    void cleanup() { regional::Clock::reset(); }

    // As the previous release left it, and as the releases before left it:
    // PARCELA added 255 wide (a quote's plan stored in it) and a ledger
    // without its ID trigger, whose rows got IDs past the generator.
    void ficaComoUmBancoNovo_data()
    {
        QTest::addColumn<bool>("maisAntigo");
        QTest::newRow("da versão anterior") << false;
        QTest::newRow("de versões ainda mais antigas") << true;
    }
    void ficaComoUmBancoNovo()
    {
        QFETCH(bool, maisAntigo);
        LojaBanco loja(LojaBanco::Anterior);
        QVERIFY2(loja.erro.isEmpty(), qPrintable(loja.erro));
        // Customers come in after the indexes were made: the engine's
        // figures for them are those of the demo's three.
        QVERIFY(loja.sql("EXECUTE BLOCK AS DECLARE i INTEGER = 10; BEGIN WHILE (i < 210) DO BEGIN "
                         "INSERT INTO CLIENTES (ID, CODIGO, NOME, ENDERECO, FONE) VALUES (:i, :i, 'CLIENTE ' || :i, "
                         "'RUA ' || :i, '1' || :i); i = i + 1; END END"));
        if (maisAntigo) {
            const QString plano = "10/04/26      10,00    20/04/26      10,00    ";
            for (const QString &s : {QString("ALTER TABLE ORCAPED DROP PARCELA"),
                                     QString("ALTER TABLE ORCAPED ADD PARCELA VARCHAR(255)"),
                                     QString("ALTER TABLE ORCAPED ALTER PARCELA POSITION 10"),
                                     "UPDATE ORCAPED SET PARCELA = '" + plano + "' WHERE ID = 1",
                                     QString("DROP TRIGGER ESTFIC"),
                                     QString("INSERT INTO ESTFIC (ID, CODIGO, DATA, HISTORICO, ENTRADA) VALUES "
                                             "(1000, '000001', '2025-01-02', 'AJUSTE', 1)"),
                                     QString("INSERT INTO ESTFIC (ID, CODIGO, DATA, HISTORICO, SAIDA) VALUES "
                                             "(1001, '000002', '2025-01-03', 'AJUSTE', 2)")})
                QVERIFY(loja.sql(s));
        }
        const QMap<QString, QString> antes = estruturaDe(loja.principal);
        for (const char *i : {"IX_ESTFIC_CLIENTE", "IX_RECARQ_BAIXA", "IX_CLIENTES_ENDERECO", "IX_CLIENTES_FONE",
                              "IX_CLIENTES_CODIGO_DESC"})
            QVERIFY2(!antes.contains(QString("IDX ") + i), i);
        const QMap<QString, QStringList> linhasPrincipal = linhasDe(loja.principal);
        const QMap<QString, QStringList> linhasLocal = linhasDe(loja.local);
        QVERIFY(linhasPrincipal.value("CLIENTES").size() > 200);

        AtualizaBanco atu(loja.principal, loja.local);
        QVERIFY2(atu.Executa(), qPrintable(atu.Erro()));
        QVERIFY2(atu.Recusas().isEmpty(), qPrintable(atu.Recusas().join('\n')));

        // The same tables, columns, indexes, triggers and generators as a
        // new shop's.
        QString dif = diferencaDe(m_principalNovo, estruturaDe(loja.principal));
        QVERIFY2(dif.isEmpty(), qPrintable(dif));
        dif = diferencaDe(m_localNovo, estruturaDe(loja.local));
        QVERIFY2(dif.isEmpty(), qPrintable(dif));

        // Every row as it was.
        const QMap<QString, QStringList> depois = linhasDe(loja.principal);
        for (auto it = linhasPrincipal.begin(); it != linhasPrincipal.end(); ++it)
            QVERIFY2(depois.value(it.key()) == it.value(), qPrintable(it.key()));
        const QMap<QString, QStringList> depoisLocal = linhasDe(loja.local);
        for (auto it = linhasLocal.begin(); it != linhasLocal.end(); ++it)
            QVERIFY2(depoisLocal.value(it.key()) == it.value(), qPrintable(it.key()));

        // Statistics recomputed, but for the indexes just made on the rows
        // they hold.
        QVERIFY(atu.Estatisticas().contains("IX_CLIENTES_NOME"));
        QVERIFY(!atu.Estatisticas().contains("IX_CLIENTES_ENDERECO"));

        // The engine's figures are the rows' own: 203 names, one each.
        const int nomes = loja.valor("SELECT COUNT(DISTINCT NOME) FROM CLIENTES").toInt();
        QCOMPARE(nomes, 203);
        QVERIFY2(std::abs(loja.selectividade("IX_CLIENTES_NOME") - 1.0 / nomes) < 1e-6,
                 qPrintable(QString::number(loja.selectividade("IX_CLIENTES_NOME"))));
        // The day's step has nothing left to do today.
        QCOMPARE(loja.valor("SELECT GEN_ID(ESTATISTICAS, 0) FROM RDB$DATABASE").toLongLong(), 20260310LL);

        // A second start finds nothing to do: one read of each database.
        AtualizaBanco outra(loja.principal, loja.local);
        const qint64 principal = loja.principal.Comandos(), local = loja.local.Comandos();
        QVERIFY2(outra.Executa(), qPrintable(outra.Erro()));
        QCOMPARE(outra.Alteracoes(), QStringList());
        QCOMPARE(outra.Estatisticas(), QStringList());
        QCOMPARE(loja.principal.Comandos() - principal, 1);
        QCOMPARE(loja.local.Comandos() - local, 1);

        if (maisAntigo) {
            // The plan kept, and room for twelve instalments.
            QCOMPARE(loja.valor("SELECT PARCELA FROM ORCAPED WHERE ID = 1").toString(),
                     QString("10/04/26      10,00    20/04/26      10,00    "));
            QVERIFY(loja.sql("UPDATE ORCAPED SET PARCELA = '" + QString(264, 'X') + "' WHERE ID = 1"));
            // The ledger's rows get their IDs from the trigger again, past
            // the rows stored without it.
            for (int id : {1002, 1003}) {
                QVERIFY(loja.sql("INSERT INTO ESTFIC (ID, CODIGO, DATA, HISTORICO, ENTRADA) VALUES "
                                 "(1, '000003', '2025-01-04', 'ESTOQUE INICIAL', 5)"));
                QCOMPARE(loja.valor("SELECT MAX(ID) FROM ESTFIC").toInt(), id);
            }
        }
    }

    // Two terminals started at the same moment on the shop's older database,
    // through a server, each with its own local one: both start, the main
    // database ends as a new shop's with every row as it was, and the next
    // start of either reads only the marks.
    void doisTerminaisAoMesmoTempo()
    {
        FirebirdServer servidor;
        QVERIFY2(servidor.error().isEmpty(), qPrintable(servidor.error()));
        testsupport::TempRoot raiz;
        qputenv("MARVETTA_SERVER_ROOT", raiz.path().toUtf8());
        const QString locais[] = {raiz.file("terminal1/dovralocal22.fdb"), raiz.file("terminal2/dovralocal22.fdb")};
        QCOMPARE(testsupport::createPreviousDatabases(raiz.file("c/kestrum/tamsa/dovrakestrum22.fdb"), locais[0]),
                 QString());
        QDir().mkpath(raiz.file("terminal2"));
        QVERIFY(QFile::copy(locais[0], locais[1]));
        const QString banco = QString("127.0.0.1/%1:C:\\Kestrum\\Tamsa\\DOVRAKESTRUM22.FDB").arg(servidor.port());

        db::Connection olhar;
        olhar.setDatabase(banco);
        QVERIFY2(olhar.Connect(), qPrintable(olhar.LastError()));
        const QMap<QString, QStringList> linhas = linhasDe(olhar);
        QVERIFY(linhas.value("PRODUTOS").size() > 0);
        olhar.Disconnect();

        struct Terminal {
            QString erro;
            QStringList recusas, alteracoes;
        } terminais[2];
        std::barrier juntos(2);
        const auto parte = [&](int n) {
            Terminal &t = terminais[n];
            // A connection lives on the thread that opened it.
            db::Connection principal, local;
            principal.setDatabase(banco);
            local.setDatabase(locais[n]);
            if (!principal.Connect() || !local.Connect())
                t.erro = principal.LastError() + local.LastError();
            juntos.arrive_and_wait();
            if (!t.erro.isEmpty())
                return;
            AtualizaBanco atu(principal, local);
            if (!atu.Executa())
                t.erro = atu.Erro();
            t.recusas = atu.Recusas();
            t.alteracoes = atu.Alteracoes();
        };
        {
            std::jthread um(parte, 0), dois(parte, 1);
        }
        for (const Terminal &t : terminais) {
            QVERIFY2(t.erro.isEmpty(), qPrintable(t.erro));
            QVERIFY2(t.recusas.isEmpty(), qPrintable(t.recusas.join('\n')));
        }
        // What one made first and the other tried too is no refusal.
        const QStringList feitas = terminais[0].alteracoes + terminais[1].alteracoes;
        QVERIFY(feitas.contains("CREATE INDEX IX_CLIENTES_ENDERECO ON CLIENTES (ENDERECO)"));

        olhar.setDatabase(banco);
        QVERIFY2(olhar.Connect(), qPrintable(olhar.LastError()));
        const QString dif = diferencaDe(m_principalNovo, estruturaDe(olhar));
        QVERIFY2(dif.isEmpty(), qPrintable(dif));
        const QMap<QString, QStringList> depois = linhasDe(olhar);
        for (auto it = linhas.begin(); it != linhas.end(); ++it)
            QVERIFY2(depois.value(it.key()) == it.value(), qPrintable(it.key()));

        for (const QString &l : locais) {
            db::Connection local;
            local.setDatabase(l);
            QVERIFY2(local.Connect(), qPrintable(local.LastError()));
            AtualizaBanco outra(olhar, local);
            const qint64 antes = olhar.Comandos() + local.Comandos();
            QVERIFY2(outra.Executa(), qPrintable(outra.Erro()));
            QCOMPARE(olhar.Comandos() + local.Comandos() - antes, 2);
        }
    }

    // The first start after the install shows the window while it works and
    // takes it away before the login; the next start shows nothing.
    void partidaMostraJanela()
    {
        testsupport::TempRoot root;
        QCOMPARE(testsupport::createPreviousDatabases(root.file("c/kestrum/tamsa/dovrakestrum22.fdb"),
                                                      root.file("c/kestrum/tamsa/dovralocal22.fdb")),
                 QString());
        {
            TLogon logon;
            DialogosLogon(logon);
            logon.ServidorCliente = [] { return QStringLiteral("nil"); };
            Observador olho;
            QVERIFY(logon.DataModuleCreate());
            QVERIFY(olho.vista);
            QCOMPARE(olho.titulo, QString("Atualizando banco de dados..."));
            QVERIFY2(olho.etapa.startsWith("Criando o índice ") || olho.etapa.startsWith("Criando o gerador "),
                     qPrintable(olho.etapa));
            QVERIFY(olho.maximo > 5);
            QVERIFY(!Observador::algumaVisivel());
            QCOMPARE(ui::shownLog().size(), 1);
            QCOMPARE(ui::shownLog().first().kind, QString("JanelaAtualizacao"));
            QCOMPARE(ui::shownLog().first().title, QString("Atualizando banco de dados..."));
            // The day's step follows the upgrade at the program's start:
            // the upgrade recomputed them already.
            const qint64 antes = logon.Conecta.Comandos();
            logon.EstatisticasDoDia();
            QCOMPARE(logon.Conecta.Comandos() - antes, 1);
        }
        ui::clearShownLog();
        TLogon logon;
        DialogosLogon(logon);
        logon.ServidorCliente = [] { return QStringLiteral("nil"); };
        Observador olho;
        QVERIFY(logon.DataModuleCreate());
        logon.EstatisticasDoDia();
        QVERIFY(!olho.vista);
        QVERIFY(ui::shownLog().isEmpty());
    }

    // At the shop's first start of a day the statistics are recomputed (with
    // the window while they are), on every other start of that day only the
    // day is read.
    void estatisticasDoDia()
    {
        LojaBanco loja(LojaBanco::Atual, false);
        QVERIFY2(loja.erro.isEmpty(), qPrintable(loja.erro));
        loja.desconecta();
        const auto insere = [&](TLogon &logon, int de, int ate) {
            return logon.Conecta.ExecuteDirect(
                QString("EXECUTE BLOCK AS DECLARE i INTEGER = %1; BEGIN WHILE (i < %2) DO BEGIN "
                        "INSERT INTO CLIENTES (ID, CODIGO, NOME) VALUES (:i, :i, 'CLIENTE ' || :i); i = i + 1; END END")
                    .arg(de)
                    .arg(ate));
        };
        const auto selectividade = [](TLogon &logon) {
            return valorDe(logon.Conecta, "SELECT RDB$STATISTICS FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_CLIENTES_NOME'")
                .toDouble();
        };
        TLogon logon;
        DialogosLogon(logon);
        logon.ServidorCliente = [] { return QStringLiteral("nil"); };
        QVERIFY(logon.DataModuleCreate());
        QVERIFY(insere(logon, 1, 101));
        const double vazia = selectividade(logon);
        QVERIFY(std::abs(vazia - 0.01) > 1e-6);

        logon.EstatisticasDoDia();
        QVERIFY(std::abs(selectividade(logon) - 0.01) < 1e-6);
        QCOMPARE(valorDe(logon.Conecta, "SELECT GEN_ID(ESTATISTICAS, 0) FROM RDB$DATABASE").toLongLong(), 20260310LL);
        QCOMPARE(ui::shownLog().size(), 1);
        QCOMPARE(ui::shownLog().first().title, QString("Atualizando banco de dados..."));
        QVERIFY(ui::shownLog().first().text.startsWith("Atualizando as estatísticas do índice "));

        // Later that day: the day read, nothing else.
        QVERIFY(insere(logon, 101, 201));
        const qint64 antes = logon.Conecta.Comandos();
        logon.EstatisticasDoDia();
        QCOMPARE(logon.Conecta.Comandos() - antes, 1);
        QVERIFY(std::abs(selectividade(logon) - 0.01) < 1e-6);

        // The next day's first start; the transaction runner's marks of
        // more than a week before go with it.
        for (const char *marca : {"INSERT INTO GRAVACOES (MARCA, QUANDO) VALUES ('velha', '2026-03-03 23:59:00')",
                                  "INSERT INTO GRAVACOES (MARCA, QUANDO) VALUES ('recente', '2026-03-04 00:00:00')"})
            QVERIFY2(logon.Conecta.ExecuteDirect(marca), qPrintable(logon.Conecta.LastError()));
        regional::Clock::setFixed(QDateTime(QDate(2026, 3, 11), QTime(8, 0)));
        logon.EstatisticasDoDia();
        QVERIFY(std::abs(selectividade(logon) - 0.005) < 1e-6);
        QCOMPARE(valorDe(logon.Conecta, "SELECT GEN_ID(ESTATISTICAS, 0) FROM RDB$DATABASE").toLongLong(), 20260311LL);
        QCOMPARE(valorDe(logon.Conecta, "SELECT LIST(MARCA) FROM GRAVACOES").toString(), QString("recente"));
    }
};

// Databases missing one thing each, and databases that are not the
// program's.
class TestAtualizaEsquema : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        ui::clearHandlers();
        ui::clearShownLog();
    }

    // An index the scripts make is not made again when one on the same
    // columns, in the same order and direction, is there under another name.
    void indiceEquivalente_data()
    {
        QTest::addColumn<QString>("indice");     // taken out of a new database
        QTest::addColumn<QString>("substituto"); // what the shop has instead
        QTest::addColumn<bool>("cria");
        QTest::newRow("outro nome") << "IX_CLIENTES_FONE" << "CREATE INDEX CLIENTES_POR_FONE ON CLIENTES (FONE)" << false;
        QTest::newRow("único serve") << "IX_CLIENTES_FONE" << "CREATE UNIQUE INDEX CLIENTES_POR_FONE ON CLIENTES (FONE)"
                                     << false;
        QTest::newRow("descendente não serve")
            << "IX_CLIENTES_FONE" << "CREATE DESCENDING INDEX CLIENTES_POR_FONE ON CLIENTES (FONE)" << true;
        QTest::newRow("ascendente não serve ao descendente")
            << "IX_CLIENTES_CODIGO_DESC" << "CREATE INDEX CLIENTES_CODIGO2 ON CLIENTES (CODIGO)" << true;
        QTest::newRow("outra ordem") << "IX_ESTFIC_CLIENTE" << "CREATE INDEX ESTFIC_DATA_CLIENTE ON ESTFIC (DATA, CLIENTE)"
                                     << true;
        QTest::newRow("só a primeira coluna") << "IX_ESTFIC_CLIENTE" << "CREATE INDEX ESTFIC_CLI ON ESTFIC (CLIENTE)"
                                              << true;
        QTest::newRow("comum não serve ao único")
            << "IX_MEMORIA_MES_CODIGO" << "CREATE INDEX MEMORIA_MES ON MEMORIA (MES, CODIGO)" << true;
        QTest::newRow("nenhum") << "IX_RECARQ_BAIXA" << "" << true;
    }
    void indiceEquivalente()
    {
        QFETCH(QString, indice);
        QFETCH(QString, substituto);
        QFETCH(bool, cria);
        LojaBanco loja(LojaBanco::Atual, false);
        QVERIFY2(loja.erro.isEmpty(), qPrintable(loja.erro));
        QVERIFY(loja.sql("DROP INDEX " + indice));
        if (!substituto.isEmpty())
            QVERIFY(loja.sql(substituto));
        AtualizaBanco atu(loja.principal, loja.local);
        QVERIFY2(atu.Executa(), qPrintable(atu.Erro()));
        QVERIFY2(atu.Recusas().isEmpty(), qPrintable(atu.Recusas().join('\n')));
        QStringList criados;
        for (const QString &a : atu.Alteracoes())
            if (a.startsWith("CREATE"))
                criados << a;
        if (cria) {
            QCOMPARE(criados.size(), 1);
            QVERIFY2(criados.first().contains(" INDEX " + indice + " ON "), qPrintable(criados.first()));
            QVERIFY(!loja.valor("SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = '" + indice + "'").isNull());
        } else {
            QCOMPARE(atu.Alteracoes(), QStringList());
            QVERIFY(loja.valor("SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = '" + indice + "'").isNull());
            // Its figures are recomputed under the shop's name.
            atu.RecalculaEstatisticas();
            QVERIFY(atu.Estatisticas().contains("CLIENTES_POR_FONE"));
            QVERIFY(!atu.Estatisticas().contains(indice));
        }
    }

    // A statement the database refuses is written to the start-up log; the
    // rest is done and the program starts without a message. Here the month
    // memory holds a product twice in a month, so its unique index cannot be
    // made.
    void recusaRegistradaSegue()
    {
        testsupport::TempRoot root;
        QCOMPARE(testsupport::createShopDatabases(root, false), QString());
        {
            db::Connection c;
            c.setDatabase(kBancoPrincipal);
            QVERIFY(c.Connect());
            for (const char *s : {"DROP INDEX IX_MEMORIA_MES_CODIGO", "DROP INDEX IX_CLIENTES_ENDERECO",
                                  "INSERT INTO MEMORIA (ID, CODIGO, MES, ESTOQUE) VALUES (1, '000001', '032026', 5)",
                                  "INSERT INTO MEMORIA (ID, CODIGO, MES, ESTOQUE) VALUES (2, '000001', '032026', 7)"})
                QVERIFY2(c.ExecuteDirect(s), qPrintable(c.LastError()));
        }
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^Atualização do banco de dados: recusado CREATE UNIQUE INDEX "
                                                "IX_MEMORIA_MES_CODIGO ON MEMORIA \\(MES, CODIGO\\): .*"));
        TLogon logon;
        DialogosLogon(logon);
        logon.ServidorCliente = [] { return QStringLiteral("nil"); };
        QVERIFY(logon.DataModuleCreate());
        QCOMPARE(mensagensMostradas(), QStringList());
        const auto existe = [&](const QString &i) {
            return !valorDe(logon.Conecta, "SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = '" + i + "'").isNull();
        };
        QVERIFY(existe("IX_CLIENTES_ENDERECO"));
        QVERIFY(!existe("IX_MEMORIA_MES_CODIGO"));
        QCOMPARE(valorDe(logon.Conecta, "SELECT SUM(ESTOQUE) FROM MEMORIA").toInt(), 12);

        // The upgrade's own account of it.
        QVERIFY(logon.Conecta.ExecuteDirect("DROP INDEX IX_CLIENTES_ENDERECO"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Atualização do banco de dados: recusado .*"));
        AtualizaBanco atu(logon.Conecta, logon.ConLocal);
        QVERIFY2(atu.Executa(), qPrintable(atu.Erro()));
        QCOMPARE(atu.Recusas().size(), 1);
        QVERIFY2(atu.Recusas().first().startsWith("CREATE UNIQUE INDEX IX_MEMORIA_MES_CODIGO"),
                 qPrintable(atu.Recusas().first()));
        QVERIFY2(atu.Recusas().first().contains("IX_MEMORIA_MES_CODIGO") && atu.Recusas().first().contains("ATTEMPT TO STORE DUPLICATE", Qt::CaseInsensitive),
                 qPrintable(atu.Recusas().first()));
        QVERIFY(existe("IX_CLIENTES_ENDERECO"));
    }

    // A database of another program, a damaged one: the message the start
    // shows for it, and nothing changed in it.
    void bancoQueNaoEDoPrograma_data()
    {
        QTest::addColumn<bool>("principal"); // which database is the other program's
        QTest::newRow("principal") << true;
        QTest::newRow("local") << false;
    }
    void bancoQueNaoEDoPrograma()
    {
        QFETCH(bool, principal);
        testsupport::TempRoot root;
        const QString caminhoPrincipal = root.file("c/kestrum/tamsa/dovrakestrum22.fdb");
        const QString caminhoLocal = root.file("c/kestrum/tamsa/dovralocal22.fdb");
        const QString alheio = principal ? caminhoPrincipal : caminhoLocal;
        QCOMPARE(testsupport::createEmptyDatabase(alheio), QString());
        if (principal) {
            QCOMPARE(testsupport::createDatabases(root.file("outro/m.fdb"), caminhoLocal, false), QString());
        } else {
            QCOMPARE(testsupport::createDatabases(caminhoPrincipal, root.file("outro/l.fdb"), false), QString());
        }
        QMap<QString, QString> antesAlheio, antesNosso;
        {
            db::Connection a, n;
            a.setDatabase(principal ? kBancoPrincipal : kBancoLocal);
            n.setDatabase(principal ? kBancoLocal : kBancoPrincipal);
            QVERIFY(a.Connect() && n.Connect());
            QVERIFY(a.ExecuteDirect("CREATE TABLE PEDIDOS_WEB (ID INTEGER, PRODUTO VARCHAR(20))"));
            QVERIFY(a.ExecuteDirect("INSERT INTO PEDIDOS_WEB VALUES (1, 'CAMISA')"));
            antesAlheio = estruturaDe(a);
            antesNosso = estruturaDe(n);
        }
        TLogon logon;
        DialogosLogon(logon);
        logon.ServidorCliente = [] { return QStringLiteral("nil"); };
        QVERIFY(logon.DataModuleCreate());
        db::Connection &a = principal ? logon.Conecta : logon.ConLocal;
        db::Connection &n = principal ? logon.ConLocal : logon.Conecta;
        QString dif = diferencaDe(antesAlheio, estruturaDe(a));
        QVERIFY2(dif.isEmpty(), qPrintable(dif));
        dif = diferencaDe(antesNosso, estruturaDe(n));
        QVERIFY2(dif.isEmpty(), qPrintable(dif));
        QCOMPARE(linhasDoSelect(a, "SELECT * FROM PEDIDOS_WEB"), QStringList{"ID=1|PRODUTO=CAMISA"});
        const QStringList mensagens = mensagensMostradas();
        QCOMPARE(mensagens.size(), 1);
        QVERIFY2(mensagens.first().contains(principal ? kBancoPrincipal : kBancoLocal)
                     && mensagens.first().contains("não é deste programa ou está danificado")
                     && mensagens.first().contains(principal ? "PRODUTOS" : "CONTDATA")
                     && mensagens.first().contains("Nada foi alterado nele."),
                 qPrintable(mensagens.first()));
    }

    // A file that is no database: the start says it is damaged, naming it,
    // and leaves the file as it was.
    void bancoDanificado()
    {
        testsupport::TempRoot root;
        testsupport::prepareFirebirdEnvironment();
        QCOMPARE(testsupport::createDatabases(root.file("outro/m.fdb"), root.file("c/kestrum/tamsa/dovralocal22.fdb"),
                                              false),
                 QString());
        QByteArray lixo(64 * 1024, '\0');
        for (int i = 0; i < lixo.size(); ++i)
            lixo[i] = char((i * 7919) % 251);
        root.write("c/kestrum/tamsa/dovrakestrum22.fdb", lixo);
        TLogon logon;
        DialogosLogon(logon);
        logon.ServidorCliente = [] { return QStringLiteral("nil"); };
        QVERIFY(!logon.DataModuleCreate());
        const QStringList mensagens = mensagensMostradas();
        QCOMPARE(mensagens.size(), 1);
        QVERIFY2(mensagens.first().startsWith("O arquivo do banco de dados da loja está danificado"),
                 qPrintable(mensagens.first()));
        QFile f(root.file("c/kestrum/tamsa/dovrakestrum22.fdb"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), lixo);
    }
};

MARVETTA_REGISTER_TEST(TestBancoAnterior)
MARVETTA_REGISTER_TEST(TestAtualizaEsquema)

#include "tst_banco_anterior.moc"
