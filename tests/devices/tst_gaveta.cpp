#include "platform/devices/Gaveta.h"
#include "platform/files/Paths.h"
#include "tests/support/SimuladorBalanca.h"
#include "tests/support/TestSupport.h"

#include <QFile>

using namespace devices;

// The cash drawer: its command notation, and the kick arriving byte for byte
// on a serial line or a printer port.
class TestGaveta : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::TempRoot> m_root;

private slots:
    void init() { m_root = std::make_unique<testsupport::TempRoot>(); }
    void cleanup()
    {
        files::clearPortOverrides();
        m_root.reset();
    }

    void commandNotation_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("Zantus") << "#027,#112,#048,#050 | Zantus" << true << QByteArray("\x1b\x70\x30\x32");
        QTest::newRow("Schalter") << "#027,p,#000,#050,#200 | Schalter" << true << QByteArray("\x1bp\x00\x32\xc8", 5);
        QTest::newRow("Mecaf") << "#027,p,0,#050,#200 | Mecaf" << true << QByteArray("\x1bp0\x32\xc8");
        QTest::newRow("Bematech") << "#027,v,#140 | Bematech" << true << QByteArray("\x1bv\x8c");
        QTest::newRow("Daruma") << "#254 | Daruma" << true << QByteArray("\xfe");
        QTest::newRow("typed, no maker") << " #27 , v ,#140" << true << QByteArray("\x1bv\x8c");
        QTest::newRow("text item") << "#027,AB,#013" << true << QByteArray("\x1b" "AB\r");
        QTest::newRow("accented text") << "Ç" << true << QByteArray("\xc7");
        QTest::newRow("empty") << "" << true << QByteArray();
        QTest::newRow("only the maker") << " | Bematech" << true << QByteArray();
        QTest::newRow("above a byte") << "#027,#256" << false << QByteArray();
        QTest::newRow("not a number") << "#027,#1a" << false << QByteArray();
        QTest::newRow("sign") << "#-1" << false << QByteArray();
    }
    void commandNotation()
    {
        QFETCH(QString, texto);
        QFETCH(bool, ok);
        QFETCH(QByteArray, bytes);
        QByteArray saida("antes");
        QString erro;
        QCOMPARE(ComandoGavetaBytes(texto, &saida, &erro), ok);
        if (ok)
            QCOMPARE(saida, bytes);
        else
            QVERIFY(erro.startsWith("Comando de abertura inválido"));
    }

    void kickArrivesByteExact_data()
    {
        QTest::addColumn<int>("modelo");
        QTest::addColumn<QString>("porta");
        QTest::newRow("serial Menno") << int(gavSerialMenno) << "COM1";
        QTest::newRow("serial Gerbo") << int(gavSerialGerbo) << "COM4";
        QTest::newRow("printer port") << int(gavImpressoraComum) << "LPT1";
    }
    void kickArrivesByteExact()
    {
        QFETCH(int, modelo);
        QFETCH(QString, porta);
        ParPty pty;
        QVERIFY(pty.valido());
        files::setPortOverride(porta, pty.escravo());
        TACBrGAV g;
        QVERIFY(g.setModelo(modelo));
        g.setPorta(porta);
        g.setStrComando("#027,p,#000,#050,#200 | Schalter");
        QString erro;
        QVERIFY2(g.AbreGaveta(&erro), qPrintable(erro));
        QVERIFY(g.Ativo());
        QCOMPARE(pty.le(), QByteArray("\x1bp\x00\x32\xc8", 5));
        // Twice in a row, as a cashier pressing again would.
        g.setStrComando("#027,v,#140 | Bematech");
        QVERIFY2(g.AbreGaveta(&erro), qPrintable(erro));
        QCOMPARE(pty.le(), QByteArray("\x1bv\x8c"));
        g.Desativar();
        QVERIFY(!g.Ativo());
    }

    void printerPortThatIsAFile()
    {
        // A port typed as a path: the kick is what the file holds afterwards.
        TACBrGAV g;
        g.setPorta(m_root->file("gaveta.bin"));
        g.setStrComando("#254 | Daruma");
        QString erro;
        QVERIFY2(g.AbreGaveta(&erro), qPrintable(erro));
        QFile f(m_root->file("gaveta.bin"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("\xfe"));
    }

    void refusals_data()
    {
        QTest::addColumn<int>("modelo");
        QTest::addColumn<QString>("porta");
        QTest::addColumn<QString>("comando");
        QTest::addColumn<QString>("erro");
        QTest::newRow("no model") << int(gavNenhuma) << "COM1" << "#254" << "Nenhum modelo de gaveta escolhido.";
        QTest::newRow("no command") << int(gavSerialGerbo) << "COM1" << " | Bematech"
                                    << "Nenhum comando de abertura informado para a gaveta.";
        QTest::newRow("bad command") << int(gavSerialGerbo) << "COM1" << "#999" << "Comando de abertura inválido";
        QTest::newRow("no port") << int(gavSerialGerbo) << "  " << "#254" << "Nenhuma porta informada para a gaveta.";
        QTest::newRow("serial port missing") << int(gavSerialMenno) << "/dev/marvetta-sem-porta" << "#254" << "não existe";
        QTest::newRow("printer port missing") << int(gavImpressoraComum) << "LPT3" << "#254"
                                              << "não pôde ser aberta";
    }
    void refusals()
    {
        QFETCH(int, modelo);
        QFETCH(QString, porta);
        QFETCH(QString, comando);
        QFETCH(QString, erro);
        ParPty pty;
        files::setPortOverride("COM1", pty.escravo());
        files::setPortOverride("LPT3", "/dev/marvetta-sem-lpt");
        TACBrGAV g;
        QVERIFY(g.setModelo(modelo));
        g.setPorta(porta);
        g.setStrComando(comando);
        QString motivo;
        QVERIFY(!g.AbreGaveta(&motivo));
        QVERIFY2(motivo.contains(erro), qPrintable(motivo));
        QCOMPARE(pty.le(100), QByteArray());
    }

    void modelChanges()
    {
        TACBrGAV g;
        // As the component starts, before a screen applies its settings.
        QCOMPARE(g.Modelo(), int(gavImpressoraComum));
        QCOMPARE(g.Porta(), QString("LPT2"));
        QString erro;
        QVERIFY(!g.setModelo(gavImpressoraECF, &erro));
        QCOMPARE(g.Modelo(), int(gavImpressoraComum));
        QVERIFY(!g.setModelo(5) && !g.setModelo(-1));
        ParPty pty;
        files::setPortOverride("COM2", pty.escravo());
        QVERIFY(g.setModelo(gavSerialGerbo));
        g.setPorta("COM2");
        QVERIFY(g.Ativar());
        QVERIFY(!g.setModelo(gavSerialMenno, &erro));
        QCOMPARE(g.Modelo(), int(gavSerialGerbo));
        g.Desativar();
        QVERIFY(g.setModelo(gavSerialMenno));
        QCOMPARE(NomeModeloGaveta(gavSerialMenno), QString("gavSerialMenno"));
    }
};

MARVETTA_REGISTER_TEST(TestGaveta)
#include "tst_gaveta.moc"
