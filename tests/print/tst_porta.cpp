#include "platform/files/Paths.h"
#include "platform/print/Impressoras.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/file.h>
#include <unistd.h>

using namespace print;

namespace {

// A serial port: the program writes to the slave side, the test reads what
// reaches the "device" on the master side. The slave keeps the line
// discipline a real serial port starts with.
class PortaSerial {
public:
    PortaSerial()
    {
        char nome[256] = {};
        if (::openpty(&m_mestre, &m_escravo, nome, nullptr, nullptr) == 0)
            m_caminho = QString::fromLocal8Bit(nome);
    }
    ~PortaSerial()
    {
        if (m_mestre >= 0)
            ::close(m_mestre);
        if (m_escravo >= 0)
            ::close(m_escravo);
    }
    bool valida() const { return !m_caminho.isEmpty(); }
    QString caminho() const { return m_caminho; }

    // Everything that arrived until nothing more comes for a moment.
    QByteArray le()
    {
        QByteArray dados;
        pollfd p{m_mestre, POLLIN, 0};
        while (::poll(&p, 1, 300) > 0 && (p.revents & POLLIN)) {
            char b[4096];
            const ssize_t n = ::read(m_mestre, b, sizeof b);
            if (n <= 0)
                break;
            dados.append(b, n);
        }
        return dados;
    }

private:
    int m_mestre = -1;
    int m_escravo = -1;
    QString m_caminho;
};

QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void grava(const QString &caminho, const QByteArray &dados)
{
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(dados);
}

const QByteArray kGaveta("\x1b\x76\x8c\r\n", 5);

} // namespace

class TestPorta : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        FechaPorta();
        files::clearPortOverrides();
    }

    // Bytes reach a serial device untouched: the text in Windows-1252, CR LF
    // not doubled by the tty's output processing, 8-bit bytes intact.
    void serial_data()
    {
        QTest::addColumn<QString>("porta");
        QTest::addColumn<QStringList>("linhas"); // through AbrePorta/EscrevePorta
        QTest::addColumn<QByteArray>("inteiro"); // through EscreveNaPorta
        QTest::addColumn<QByteArray>("esperado");
        QTest::newRow("lines with accents")
            << "COM1" << QStringList{"AÇÚCAR 1,99", "", "Total: R$ 3,50"} << QByteArray()
            << QByteArray("A\xc7\xda" "CAR 1,99\r\n\r\nTotal: R$ 3,50\r\n");
        QTest::newRow("port name with colon") << "com1:" << QStringList{"x"} << QByteArray() << QByteArray("x\r\n");
        QTest::newRow("drawer kick as one output") << "COM1" << QStringList() << kGaveta << kGaveta;
        QTest::newRow("receipt as one output")
            << "COM1:" << QStringList() << QByteArray("P\xc3O\r\n\r\n") << QByteArray("P\xc3O\r\n\r\n");
    }
    void serial()
    {
        QFETCH(QString, porta);
        QFETCH(QStringList, linhas);
        QFETCH(QByteArray, inteiro);
        QFETCH(QByteArray, esperado);
        PortaSerial serial;
        QVERIFY(serial.valida());
        files::setPortOverride("COM1", serial.caminho());
        if (!linhas.isEmpty()) {
            QVERIFY(AbrePorta(porta));
            for (const QString &l : linhas)
                EscrevePorta(l);
            FechaPorta();
        } else {
            const Resultado r = EscreveNaPorta(porta, inteiro);
            QVERIFY2(r.ok, qPrintable(r.erro));
        }
        QCOMPARE(serial.le(), esperado);
    }

    // Another writer holds the port: both ways of opening it say so.
    void busyPort()
    {
        PortaSerial serial;
        QVERIFY(serial.valida());
        files::setPortOverride("COM2", serial.caminho());
        const int outro = ::open(QFile::encodeName(serial.caminho()).constData(), O_WRONLY | O_NOCTTY);
        QVERIFY(outro >= 0);
        QCOMPARE(::flock(outro, LOCK_EX | LOCK_NB), 0);
        QVERIFY(!AbrePorta("COM2"));
        const Resultado r = EscreveNaPorta("COM2", kGaveta);
        QVERIFY(!r.ok);
        QVERIFY(!r.erro.isEmpty());
        ::close(outro);
        QVERIFY(AbrePorta("COM2")); // free again
    }

    // A device that is not there fails and is not created as a file.
    void missingDevice()
    {
        QTemporaryDir dir;
        const QString caminho = dir.filePath("ttyUSB9");
        files::setPortOverride("COM9", caminho);
        QVERIFY(!AbrePorta("COM9"));
        const Resultado r = EscreveNaPorta("COM9", kGaveta);
        QVERIFY(!r.ok);
        QVERIFY(r.erro.contains("COM9"));
        QVERIFY(!QFile::exists(caminho));
    }

    // Lines written while no port is open go nowhere: never opened, or the
    // last AbrePorta failed (it replaces the kept handle).
    void writeWithoutOpenPort()
    {
        PortaSerial serial;
        QVERIFY(serial.valida());
        files::setPortOverride("COM1", serial.caminho());
        QTemporaryDir dir;
        files::setPortOverride("COM3", dir.filePath("nada"));

        EscrevePorta("before any open");
        QVERIFY(AbrePorta("COM1"));
        EscrevePorta("um");
        QVERIFY(!AbrePorta("COM3"));
        EscrevePorta("after a failed open");
        FechaPorta();
        EscrevePorta("after close");
        FechaPorta();
        QCOMPARE(serial.le(), QByteArray("um\r\n"));
    }

    // A second AbrePorta moves the kept handle to the new port.
    void secondOpenReplaces()
    {
        PortaSerial a, b;
        QVERIFY(a.valida() && b.valida());
        files::setPortOverride("COM1", a.caminho());
        files::setPortOverride("COM2", b.caminho());
        QVERIFY(AbrePorta("COM1"));
        EscrevePorta("1");
        QVERIFY(AbrePorta("COM2"));
        EscrevePorta("2");
        FechaPorta();
        QCOMPARE(a.le(), QByteArray("1\r\n"));
        QCOMPARE(b.le(), QByteArray("2\r\n"));
    }

    // A file path as the port: AbrePorta takes only an existing file and
    // replaces its contents; EscreveNaPorta creates or replaces the file.
    void filePort()
    {
        QTemporaryDir dir;
        const QString existente = dir.filePath("saida.txt");
        grava(existente, "old contents, longer than the new ones\r\n");
        QVERIFY(AbrePorta(existente));
        EscrevePorta("NOVO");
        FechaPorta();
        QCOMPARE(conteudo(existente), QByteArray("NOVO\r\n"));

        const QString novo = dir.filePath("novo.txt");
        QVERIFY(!AbrePorta(novo));
        QVERIFY(!QFile::exists(novo));

        Resultado r = EscreveNaPorta(novo, "RECIBO\r\n");
        QVERIFY2(r.ok, qPrintable(r.erro));
        r = EscreveNaPorta(novo, kGaveta);
        QVERIFY2(r.ok, qPrintable(r.erro));
        QCOMPARE(conteudo(novo), kGaveta);

        r = EscreveNaPorta(dir.filePath("no/such/folder.txt"), "x");
        QVERIFY(!r.ok);
        QVERIFY(!r.erro.isEmpty());
    }

    // A Windows file name maps under the data root like every path.
    void windowsFileName()
    {
        testsupport::TempRoot root;
        root.write("c/cupom/saida.txt", "old");
        QVERIFY(AbrePorta("C:\\Cupom\\Saida.TXT"));
        EscrevePorta("Ç");
        FechaPorta();
        QCOMPARE(conteudo(root.file("c/cupom/saida.txt")), QByteArray("\xc7\r\n"));
    }

    // A file standing in for a printer port keeps every output in order,
    // as the printer's paper would: the receipt, then the drawer kick.
    void fileStandingInForPort()
    {
        QTemporaryDir dir;
        const QString papel = dir.filePath("lpt1");
        grava(papel, "");
        files::setPortOverride("LPT1", papel);
        QVERIFY(EscreveNaPorta("LPT1", "RECIBO\r\n").ok);
        QVERIFY(EscreveNaPorta("LPT1", kGaveta).ok);
        QVERIFY(AbrePorta("LPT1"));
        EscrevePorta("FIM");
        FechaPorta();
        QCOMPARE(conteudo(papel), QByteArray("RECIBO\r\n") + kGaveta + "FIM\r\n");
    }
};

MARVETTA_REGISTER_TEST(TestPorta)

#include "tst_porta.moc"
