// The demo's data root as run.sh prepares it: the demo databases and
// receipts shown on the screen, with nothing of a shop's own touched.
#include "core/impressao/ConfigCupom.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QtTest>

class TestRaizDemo : public QObject {
    Q_OBJECT

    static QString roda(const QString &script, const QStringList &args)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start("bash", QStringList{testsupport::sourceDir() + "/scripts/" + script} + args);
        if (!p.waitForFinished(120000) || p.exitCode() != 0)
            return QString::fromUtf8(p.readAll()) + QString(" (exit %1)").arg(p.exitCode());
        return QString();
    }
    static QString prepara(const QString &raiz) { return roda("demo-root.sh", {raiz}); }

    // Every row of a few tables of both databases, as text.
    static QStringList linhas(const QString &banco, const QStringList &consultas)
    {
        QStringList l;
        db::Connection c;
        c.setDatabase(banco);
        if (!c.Connect())
            return {c.LastError()};
        for (const QString &sql : consultas) {
            db::Query q(&c);
            q.SQL().Add(sql);
            if (!q.Open())
                return {q.LastError()};
            for (q.First(); !q.Eof(); q.Next()) {
                QStringList campos;
                for (int i = 0; i < q.FieldCount(); ++i)
                    campos << q.Fields(i).AsString();
                l << campos.join('|');
            }
        }
        c.Disconnect();
        return l;
    }

private slots:
    void initTestCase() { testsupport::prepareFirebirdEnvironment(); }

    void recibosNaTelaEmUmaRaizNova()
    {
        testsupport::TempRoot root;
        QCOMPARE(prepara(root.path()), QString());
        QVERIFY(QFile::exists(root.file("c/kestrum/tamsa/dovrakestrum22.fdb")));
        QVERIFY(QFile::exists(root.file("c/kestrum/tamsa/dovralocal22.fdb")));
        const ConfigCupom c = ConfigCupom::Le();
        QCOMPARE(c.DestinoCupom, QString("Visualizar"));
        QCOMPARE(c.TipoImpressora, QString("M"));
    }

    void nadaDaLojaEMudado()
    {
        testsupport::TempRoot root;
        QCOMPARE(prepara(root.path()), QString());
        // The shop set its printer up; databases and settings stay as they are.
        const QByteArray daLoja = "S\r\nS\r\nM\r\nV\r\nN\r\n15\r\nN\r\nN\r\n1\r\nCAIXA\r\n";
        root.write("c/kestrum/tamsa/cupom.ini", daLoja);
        QFile banco(root.file("c/kestrum/tamsa/dovrakestrum22.fdb"));
        const qint64 tamanho = banco.size();
        QCOMPARE(prepara(root.path()), QString());
        QFile ini(root.file("c/kestrum/tamsa/cupom.ini"));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QCOMPARE(ini.readAll(), daLoja);
        QCOMPARE(QFile(root.file("c/kestrum/tamsa/dovrakestrum22.fdb")).size(), tamanho);
    }

    // The README's backup and restore: what was saved comes back, row for
    // row, over whatever changed since.
    void copiaDeSegurancaERestauracao()
    {
        testsupport::TempRoot root;
        QCOMPARE(prepara(root.path()), QString());
        const QString principal = "C:\\Kestrum\\Tamsa\\DOVRAKESTRUM22.FDB";
        const QString local = "C:\\Kestrum\\Tamsa\\DovraLocal22.FDB";
        const QStringList doPrincipal{"select CODIGO, NOME, VALOR from PRODUTOS order by ID",
                                      "select CODIGO, NOME, LIMITE from CLIENTES order by ID",
                                      "select CODIGO, ENTRADA, SAIDA from ESTFIC order by ID"};
        const QStringList doLocal{"select CAIXA, NUMEDADOR from CONTCAIXA"};
        const QStringList antes = linhas(principal, doPrincipal) + linhas(local, doLocal);
        QVERIFY(antes.size() > 20);
        QCOMPARE(roda("copia-seguranca.sh", {root.path(), root.file("copia")}), QString());
        {
            db::Connection c;
            c.setDatabase(principal);
            QVERIFY(c.Connect());
            QVERIFY(c.ExecuteDirect("delete from CLIENTES where CODIGO > 1"));
            QVERIFY(c.ExecuteDirect("update PRODUTOS set VALOR = 0"));
            db::Connection l;
            l.setDatabase(local);
            QVERIFY(l.Connect());
            QVERIFY(l.ExecuteDirect("update CONTCAIXA set CAIXA = 99"));
        }
        QVERIFY(linhas(principal, doPrincipal) + linhas(local, doLocal) != antes);
        QCOMPARE(roda("restaura-copia.sh", {root.path(), root.file("copia")}), QString());
        QCOMPARE(linhas(principal, doPrincipal) + linhas(local, doLocal), antes);
    }
};

MARVETTA_REGISTER_TEST(TestRaizDemo)
#include "tst_raizdemo.moc"
