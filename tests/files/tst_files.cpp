/*
 * Checks how Windows paths, printer ports and small line-based settings files are carried over to
 * a POSIX file system. The first class maps path and port names to text and looks at the result;
 * the second goes through real files, opened by their Windows names and compared byte by byte or
 * line by line. Tests that touch the disk create a TempRoot first, because the expected locations
 * lie under its path. Nothing here needs a window, so the main at the end runs on a
 * QCoreApplication.
 */
#include "platform/files/Cp1252.h"
#include "platform/files/LinesFile.h"
#include "platform/files/Paths.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QFile>

using namespace files;

class TestPaths : public QObject {
    Q_OBJECT
private slots:
    void mapsWindowsPaths_data()
    {
        QTest::addColumn<QString>("windows");
        QTest::addColumn<QString>("relative");
        // The drive letter becomes the first folder and the whole path is lower-cased, so this row
        // and the next, which differ only in case, must land on the same file.
        QTest::newRow("upper case") << "C:\\Kestrum\\Tamsa\\Cupom.INI" << "c/kestrum/tamsa/cupom.ini";
        QTest::newRow("lower case same file") << "c:\\kestrum\\tamsa\\cupom.ini" << "c/kestrum/tamsa/cupom.ini";
        QTest::newRow("folder with trailing slash") << "c:\\kestrum\\" << "c/kestrum";
        QTest::newRow("forward slashes") << "D:/Fotos/Prod.JPG" << "d/fotos/prod.jpg";
        QTest::newRow("doubled separators") << "C:\\\\Kestrum\\\\X.ini" << "c/kestrum/x.ini";
        QTest::newRow("no drive is the program folder") << "Logo.JPG" << "programa/logo.jpg";
        // Each ".." is dropped instead of being resolved, so the result stays below the drive's
        // folder: C:\..\..\etc\passwd gives c/etc/passwd.
        QTest::newRow("parent folder cannot climb out") << "C:\\..\\..\\etc\\passwd" << "c/etc/passwd";
        QTest::newRow("spaces kept") << "C:\\Program Files (x86)\\A B\\C.FDB" << "c/program files (x86)/a b/c.fdb";
    }
    void mapsWindowsPaths()
    {
        QFETCH(QString, windows);
        QFETCH(QString, relative);
        testsupport::TempRoot root;
        QCOMPARE(mapPath(windows), root.path() + "/" + relative);
    }

    void posixPathUnchanged()
    {
        QCOMPARE(mapPath("/tmp/x/Y.txt"), QString("/tmp/x/Y.txt"));
    }

    void defaultRootIsUnderHome()
    {
        // The variable is put back before the check, since a failing QVERIFY returns from the
        // function at once and would skip any line after it.
        const QByteArray saved = qgetenv("MARVETTA_HOME");
        qunsetenv("MARVETTA_HOME");
        const QString root = dataRoot();
        qputenv("MARVETTA_HOME", saved);
        QVERIFY(root.endsWith("/.local/share/marvetta"));
    }

    void ports_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("targetPrefix");
        QTest::newRow("LPT1") << "LPT1" << int(PortTarget::Device) << "/dev/";
        QTest::newRow("lpt2 with colon") << "lpt2:" << int(PortTarget::Device) << "/dev/";
        QTest::newRow("COM1") << "COM1" << int(PortTarget::Device) << "/dev/tty";
        QTest::newRow("share") << "\\\\CAIXA01\\EPSON" << int(PortTarget::CupsQueue) << "EPSON";
        QTest::newRow("file") << "C:\\Saida.TXT" << int(PortTarget::Path) << "";
    }
    void ports()
    {
        QFETCH(QString, port);
        QFETCH(int, kind);
        QFETCH(QString, targetPrefix);
        testsupport::TempRoot root;
        const PortTarget t = mapPort(port);
        QCOMPARE(int(t.kind), kind);
        // A file name given as a port goes through the same mapping as other paths, so its full
        // target depends on the temporary root and can't be a fixed prefix in the table.
        if (kind == PortTarget::Path)
            QCOMPARE(t.target, root.path() + "/c/saida.txt");
        else
            QVERIFY2(t.target.startsWith(targetPrefix), qPrintable(t.target));
    }

    void portNumbersCountFromZero()
    {
        // Windows numbers ports from one and the devices count from zero, so LPT3 is lp2 and COM2
        // is ttyUSB1 or ttyS1. Two names are accepted for each because either kind of device may
        // be chosen.
        const QString lpt = mapPort("LPT3").target;
        QVERIFY(lpt == "/dev/usb/lp2" || lpt == "/dev/lp2");
        const QString com = mapPort("COM2").target;
        QVERIFY(com == "/dev/ttyUSB1" || com == "/dev/ttyS1");
    }

    void portOverride()
    {
        // The override is set as "com3:" and looked up as "COM3", so case and the trailing colon
        // must not matter to the match.
        setPortOverride("com3:", "/dev/pts/9");
        QCOMPARE(mapPort("COM3").target, QString("/dev/pts/9"));
        clearPortOverrides();
        QVERIFY(mapPort("COM3").target != "/dev/pts/9");
    }
};

class TestLinesFile : public QObject {
    Q_OBJECT
private slots:
    void readsCrLfAndLf_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("crlf") << QByteArray("192.168.0.20\r\n1\r\n") << QStringList{"192.168.0.20", "1"};
        QTest::newRow("lf only") << QByteArray("a\nb\n") << QStringList{"a", "b"};
        QTest::newRow("no final break") << QByteArray("a\r\nb") << QStringList{"a", "b"};
        QTest::newRow("empty lines kept") << QByteArray("a\r\n\r\nc\r\n") << QStringList{"a", "", "c"};
        // The literal is split before "CAR" because C and A are hex digits and would otherwise be
        // read as part of the \xda escape.
        QTest::newRow("cp1252 accents") << QByteArray("P\xe3o de Queijo\r\nA\xc7\xda" "CAR \x80\r\n")
                                        << QStringList{QString::fromUtf8("Pão de Queijo"),
                                                       QString::fromUtf8("AÇÚCAR €")};
        QTest::newRow("empty file") << QByteArray() << QStringList{};
    }
    void readsCrLfAndLf()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        testsupport::TempRoot root;
        root.write("c/kestrum/tamsa/cupom.ini", bytes);
        const LinesFile f = LinesFile::open("C:\\Kestrum\\Tamsa\\Cupom.INI");
        QVERIFY(f.exists());
        QCOMPARE(f.lines(), lines);
        // The index just past the last line reads as empty text, which for the empty file is
        // already index 0.
        QCOMPARE(f.line(lines.size()), QString());
    }

    void missingFileAndLinesAreEmpty()
    {
        testsupport::TempRoot root;
        const LinesFile f = LinesFile::open("C:\\nada\\naoexiste.ini");
        QVERIFY(!f.exists());
        QCOMPARE(f.line(0), QString());
        QCOMPARE(f.line(-1), QString());
        QCOMPARE(LinesFile::readLine("C:\\nada\\naoexiste.ini", 5), QString());
    }

    void unreadableFileIsEmpty()
    {
        testsupport::TempRoot root;
        // A folder where a file is expected cannot be read as one.
        QDir().mkpath(root.file("c/kestrum/pasta.ini"));
        QCOMPARE(LinesFile::readLine("C:\\Kestrum\\Pasta.ini", 0), QString());
        // A path that is there but can't be read leaves an error text, while a file that is simply
        // absent leaves none; both read as empty lines, so readError is what tells them apart.
        QVERIFY(!LinesFile::open("C:\\Kestrum\\Pasta.ini").readError().isEmpty());
        QVERIFY(LinesFile::open("C:\\Kestrum\\Nada.ini").readError().isEmpty());
    }

    void writesCp1252WithCrLfAndPads()
    {
        testsupport::TempRoot root;
        LinesFile f = LinesFile::open("C:\\Kestrum\\Novo\\Setup.INI");
        f.setLine(2, QString::fromUtf8("Ação"));
        f.setLine(0, "COM1");
        QString err;
        QVERIFY2(f.save(&err), qPrintable(err));
        QFile raw(root.file("c/kestrum/novo/setup.ini"));
        QVERIFY(raw.open(QIODevice::ReadOnly));
        QCOMPARE(raw.readAll(), QByteArray("COM1\r\n\r\nA\xe7\xe3o\r\n"));
        QCOMPARE(LinesFile::readLine("c:\\kestrum\\novo\\setup.ini", 2), QString::fromUtf8("Ação"));
    }

    void saveFailureIsReported()
    {
        testsupport::TempRoot root;
        root.write("c/bloqueio", "x"); // a file where a folder must go
        LinesFile f = LinesFile::open("C:\\Bloqueio\\A.ini");
        f.setLine(0, "x");
        QString err;
        QVERIFY(!f.save(&err));
        QVERIFY(!err.isEmpty());
    }

    void cp1252RoundTrip()
    {
        QString all;
        // Bytes 0x7F to 0x9F join the text only when they decode to something; the remaining
        // printable bytes are added without asking. The whole text must then survive encoding and
        // decoding.
        for (int b = 0x20; b < 0x100; ++b)
            if (b < 0x7F || b >= 0xA0 || !QString(files::fromCp1252(QByteArray(1, char(b)))).isEmpty())
                all += files::fromCp1252(QByteArray(1, char(b)));
        QCOMPARE(files::fromCp1252(files::toCp1252(all)), all);
        // A character that the code page lacks is written as a question mark, so the text keeps
        // its length but not its content.
        QCOMPARE(files::toCp1252(QString::fromUtf8("日")), QByteArray("?"));
    }
};

MARVETTA_REGISTER_TEST(TestPaths)
MARVETTA_REGISTER_TEST(TestLinesFile)

MARVETTA_TEST_MAIN_REGISTERED(QCoreApplication)
#include "tst_files.moc"
