#include "platform/system/SingleInstance.h"
#include "platform/ui/Modal.h"
#include "tests/support/TestSupport.h"

#include <QProcess>

#include <csignal>

// The program's start as a whole, its own binary run.
class TestInicio : public QObject {
    Q_OBJECT

    testsupport::TempRoot *m_root = nullptr;

private slots:
    void initTestCase()
    {
        m_root = new testsupport::TempRoot;
        QCOMPARE(testsupport::createShopDatabases(*m_root), QString());
    }

    void cleanupTestCase() { delete m_root; }

    // The program itself: a second copy shows one box and ends; a copy that
    // dies does not leave the guard held.
    void secondCopy()
    {
        sys::SingleInstance primeira("InstanciaIniciadadovra25");
        QVERIFY(primeira.acquire()); // this process plays the first copy

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("MARVETTA_HOME", m_root->path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        QProcess segunda;
        segunda.setProcessEnvironment(env);
        segunda.setProcessChannelMode(QProcess::MergedChannels);
        segunda.start(QStringLiteral(MARVETTA_BINARY), {});
        QVERIFY(segunda.waitForFinished(30000));
        const QString out = QString::fromUtf8(segunda.readAll());
        QCOMPARE(out.count("[TForm"), 1); // no login, nothing else
        QVERIFY2(out.contains(QString::fromUtf8("Você não pode executar outra cópia do aplicativo.")), qPrintable(out));
        QCOMPARE(segunda.exitCode(), 0);
    }

    void crashedCopyReleasesGuard()
    {
        const QString arquivo = sys::SingleInstance("InstanciaIniciadadovra25").lockPath();
        QProcess dono;
        dono.start("flock", {"--no-fork", arquivo, "sleep", "60"});
        QVERIFY(dono.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(!sys::SingleInstance("InstanciaIniciadadovra25").acquire(), 10000);
        ::kill(pid_t(dono.processId()), SIGKILL);
        QVERIFY(dono.waitForFinished(10000));
        QTRY_VERIFY_WITH_TIMEOUT(sys::SingleInstance("InstanciaIniciadadovra25").acquire(), 10000);
    }
};

MARVETTA_REGISTER_TEST(TestInicio)

#include "tst_inicio.moc"
