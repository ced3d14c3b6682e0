// The demo's data root as run.sh prepares it: the demo databases and
// receipts shown on the screen, with nothing of a shop's own touched.
#include "core/impressao/ConfigCupom.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QtTest>

class TestRaizDemo : public QObject {
    Q_OBJECT

    static QString prepara(const QString &raiz)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start("bash", {testsupport::sourceDir() + "/scripts/demo-root.sh", raiz});
        if (!p.waitForFinished(120000) || p.exitCode() != 0)
            return QString::fromUtf8(p.readAll()) + QString(" (exit %1)").arg(p.exitCode());
        return QString();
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
};

MARVETTA_REGISTER_TEST(TestRaizDemo)
#include "tst_raizdemo.moc"
