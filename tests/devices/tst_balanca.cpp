#include "platform/devices/Balanca.h"
#include "platform/files/Paths.h"
#include "tests/support/SimuladorBalanca.h"
#include "tests/support/TestSupport.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTimer>

using namespace devices;

Q_DECLARE_METATYPE(LeituraBalanca::Estado)

namespace {

SimuladorBalanca::Familia familiaDe(int modelo)
{
    return modelo == balMagellan ? SimuladorBalanca::Magellan : SimuladorBalanca::Enq;
}

// The scale of the sale screen, pointed at a simulator through "COM2".
std::unique_ptr<TACBrBAL> balancaEm(const SimuladorBalanca &sim, int modelo)
{
    files::setPortOverride(QStringLiteral("COM2"), sim.porta());
    auto b = std::make_unique<TACBrBAL>();
    b->setModelo(modelo);
    b->Serial().porta = QStringLiteral("COM2");
    return b;
}

// Waits for the one answer of a request. A scale that answers is read as
// soon as it does: the request's limit only needs room for a loaded machine.
LeituraBalanca responde(TACBrBAL &b, int limiteMs = 5000)
{
    QSignalSpy spy(&b, &TACBrBAL::LePeso);
    if (!b.SolicitarPeso(limiteMs))
        return {};
    if (!spy.wait(limiteMs + 30000))
        return {};
    return spy.takeFirst().at(0).value<LeituraBalanca>();
}

} // namespace

// The scale layer: each model's reply parser, and reading over a real
// serial line (a pty) from a scale simulator.
class TestBalanca : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::TempRoot> m_root;

private slots:
    void init() { m_root = std::make_unique<testsupport::TempRoot>(); }
    void cleanup()
    {
        files::clearPortOverrides();
        m_root.reset();
    }

    void parser_data()
    {
        QTest::addColumn<int>("modelo");
        QTest::addColumn<QByteArray>("chegou");
        QTest::addColumn<bool>("achou");
        QTest::addColumn<LeituraBalanca::Estado>("estado");
        QTest::addColumn<double>("peso");
        QTest::addColumn<QByteArray>("sobra");
        using E = LeituraBalanca;
        QTest::newRow("toledo weight") << int(balToledo) << QByteArray("\x02" "01250" "\x03") << true << E::Peso << 1.25 << QByteArray();
        QTest::newRow("filizola zero") << int(balFilizola) << QByteArray("\x02" "00000" "\x03") << true << E::Peso << 0.0 << QByteArray();
        QTest::newRow("largest weight") << int(balToledo) << QByteArray("\x02" "99995" "\x03") << true << E::Peso << 99.995 << QByteArray();
        QTest::newRow("unstable") << int(balToledo) << QByteArray("\x02IIIII\x03") << true << E::Instavel << 0.0 << QByteArray();
        QTest::newRow("negative") << int(balFilizola) << QByteArray("\x02NNNNN\x03") << true << E::Negativo << 0.0 << QByteArray();
        QTest::newRow("overload") << int(balFilizola) << QByteArray("\x02SSSSS\x03") << true << E::Sobrecarga << 0.0 << QByteArray();
        QTest::newRow("noise before") << int(balToledo) << QByteArray("\xff\x13zz\x03" "12\x02" "02000" "\x03") << true << E::Peso << 2.0 << QByteArray();
        QTest::newRow("half then whole") << int(balToledo) << QByteArray("\x02" "01" "\x02" "00500" "\x03") << true << E::Peso << 0.5 << QByteArray();
        QTest::newRow("next reply kept") << int(balToledo) << QByteArray("\x02" "00500" "\x03\x02" "01") << true << E::Peso << 0.5 << QByteArray("\x02" "01");
        QTest::newRow("half only") << int(balToledo) << QByteArray("junk\x02" "012") << false << E::SemLeitura << 0.0 << QByteArray("\x02" "012");
        QTest::newRow("only noise") << int(balFilizola) << QByteArray("abc") << false << E::SemLeitura << 0.0 << QByteArray();
        QTest::newRow("letters in weight") << int(balToledo) << QByteArray("\x02" "12a45" "\x03") << true << E::SemLeitura << 0.0 << QByteArray();
        QTest::newRow("short weight") << int(balToledo) << QByteArray("\x02" "1234" "\x03") << true << E::SemLeitura << 0.0 << QByteArray();
        QTest::newRow("mixed states") << int(balToledo) << QByteArray("\x02IINNS\x03") << true << E::SemLeitura << 0.0 << QByteArray();
        QTest::newRow("endless start") << int(balToledo) << (QByteArray("\x02") + QByteArray(40, '1')) << false << E::SemLeitura << 0.0 << QByteArray();

        QTest::newRow("magellan weight") << int(balMagellan) << QByteArray("S14400750\r") << true << E::Peso << 0.75 << QByteArray();
        QTest::newRow("magellan zero") << int(balMagellan) << QByteArray("S143\r") << true << E::Peso << 0.0 << QByteArray();
        QTest::newRow("magellan unstable") << int(balMagellan) << QByteArray("S141\r") << true << E::Instavel << 0.0 << QByteArray();
        QTest::newRow("magellan over") << int(balMagellan) << QByteArray("S142\r") << true << E::Sobrecarga << 0.0 << QByteArray();
        QTest::newRow("magellan under zero") << int(balMagellan) << QByteArray("S145\r") << true << E::Negativo << 0.0 << QByteArray();
        QTest::newRow("magellan no zero") << int(balMagellan) << QByteArray("S140\r") << true << E::SemLeitura << 0.0 << QByteArray();
        QTest::newRow("magellan noise") << int(balMagellan) << QByteArray("x\rS1S14401000\r") << true << E::Peso << 1.0 << QByteArray();
        QTest::newRow("magellan half") << int(balMagellan) << QByteArray("S14401") << false << E::SemLeitura << 0.0 << QByteArray("S14401");
        QTest::newRow("magellan pounds") << int(balMagellan) << QByteArray("S1440150\r") << true << E::SemLeitura << 0.0 << QByteArray();
        QTest::newRow("magellan garbage") << int(balMagellan) << QByteArray("S14x\r") << true << E::SemLeitura << 0.0 << QByteArray();
    }
    void parser()
    {
        QFETCH(int, modelo);
        QFETCH(QByteArray, chegou);
        QFETCH(bool, achou);
        QFETCH(LeituraBalanca::Estado, estado);
        QFETCH(double, peso);
        QFETCH(QByteArray, sobra);
        auto p = ProtocoloBalanca::Cria(modelo);
        QVERIFY(p);
        LeituraBalanca l;
        QCOMPARE(p->Interpreta(chegou, l), achou);
        QCOMPARE(chegou, sobra);
        if (!achou)
            return;
        QCOMPARE(l.estado, estado);
        QCOMPARE(l.peso, peso);
        QCOMPARE(l.motivo.isEmpty(), estado == LeituraBalanca::Peso);
    }

    void modelsWithoutAKnownProtocol()
    {
        for (int m = balNenhum; m < kQuantidadeModelosBalanca; ++m) {
            const bool conhecido = m == balFilizola || m == balToledo || m == balMagellan;
            QCOMPARE(ModeloBalancaSuportado(m), conhecido);
            QCOMPARE(bool(ProtocoloBalanca::Cria(m)), conhecido);
            QCOMPARE(AvisoModeloBalanca(m).isEmpty(), conhecido || m == balNenhum);
        }
        QVERIFY(AvisoModeloBalanca(balUrano).contains("Urano"));
        QCOMPARE(NomeModeloBalanca(balToledo2180), QString("Toledo2180"));
        QCOMPARE(NomeModeloBalanca(-1), QString());
    }

    void readsEachFamily_data()
    {
        QTest::addColumn<int>("modelo");
        QTest::addColumn<double>("kg");
        QTest::addColumn<QByteArray>("pedido");
        QTest::newRow("filizola") << int(balFilizola) << 1.25 << QByteArray("\x05");
        QTest::newRow("toledo") << int(balToledo) << 0.305 << QByteArray("\x05");
        QTest::newRow("toledo heavy") << int(balToledo) << 14.999 << QByteArray("\x05");
        QTest::newRow("magellan") << int(balMagellan) << 2.0 << QByteArray("S14\r");
    }
    void readsEachFamily()
    {
        QFETCH(int, modelo);
        QFETCH(double, kg);
        QFETCH(QByteArray, pedido);
        SimuladorBalanca sim(familiaDe(modelo));
        QVERIFY(sim.valido());
        sim.setPeso(kg);
        auto b = balancaEm(sim, modelo);
        QString erro;
        QVERIFY2(b->Ativar(&erro), qPrintable(erro));
        const LeituraBalanca l = responde(*b);
        QCOMPARE(l.estado, LeituraBalanca::Peso);
        QCOMPARE(l.peso, kg);
        QCOMPARE(sim.recebido(), pedido);
        QCOMPARE(b->UltimaLeitura().peso, kg);
        QCOMPARE(b->Leituras(), quint64(1));
    }

    void silentScaleNeverBlocks()
    {
        SimuladorBalanca sim(SimuladorBalanca::Enq);
        sim.setSilencio();
        auto b = balancaEm(sim, balToledo);
        QVERIFY(b->Ativar());
        // The screen's own timers keep running while the scale says nothing.
        int tiques = 0; // while the request waits
        QTimer tela;
        connect(&tela, &QTimer::timeout, [&] { tiques += b->Aguardando(); });
        tela.start(20);
        QSignalSpy spy(b.get(), &TACBrBAL::LePeso);
        QElapsedTimer relogio;
        relogio.start();
        QVERIFY(b->SolicitarPeso(400));
        // Back at once: waiting, its answer still to come.
        QVERIFY(b->Aguardando());
        QCOMPARE(spy.count(), 0);
        QVERIFY(!b->SolicitarPeso(400)); // one request at a time
        QVERIFY(spy.wait(30000));
        QVERIFY(relogio.elapsed() >= 380);
        QVERIFY(tiques > 0);
        const auto l = spy.takeFirst().at(0).value<LeituraBalanca>();
        QCOMPARE(l.estado, LeituraBalanca::SemLeitura);
        QCOMPARE(l.motivo, QString("A balança não respondeu."));
        QVERIFY(!b->Aguardando());
        QCOMPARE(b->UltimaLeitura().estado, LeituraBalanca::SemLeitura);
        QCOMPARE(b->Leituras(), quint64(1));
        QCOMPARE(sim.pedidos(), 1);
    }

    void halfReplyNoiseAndGarbage_data()
    {
        QTest::addColumn<QByteArray>("resposta");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("half reply") << QByteArray("\x02" "01") << QString("A balança não completou a resposta.");
        QTest::newRow("noise only") << QByteArray("\x7f\x80\xfe") << QString("A balança não completou a resposta.");
        QTest::newRow("garbage frame") << QByteArray("\x02?x#!!\x03") << QString("Resposta inválida da balança.");
    }
    void halfReplyNoiseAndGarbage()
    {
        QFETCH(QByteArray, resposta);
        QFETCH(QString, motivo);
        SimuladorBalanca sim(SimuladorBalanca::Enq);
        sim.setResposta(resposta);
        auto b = balancaEm(sim, balFilizola);
        QVERIFY(b->Ativar());
        LeituraBalanca l = responde(*b, 300);
        QCOMPARE(l.estado, LeituraBalanca::SemLeitura);
        QCOMPARE(l.motivo, motivo);
        // What the faulty answer left behind does not spoil the next one.
        sim.setResposta("\x11\x02" "03210" "\x03");
        l = responde(*b);
        QCOMPARE(l.estado, LeituraBalanca::Peso);
        QCOMPARE(l.peso, 3.21);
    }

    void statesReachTheScreen()
    {
        SimuladorBalanca sim(SimuladorBalanca::Magellan);
        auto b = balancaEm(sim, balMagellan);
        QVERIFY(b->Ativar());
        sim.setResposta("S141\r");
        QCOMPARE(responde(*b).estado, LeituraBalanca::Instavel);
        sim.setResposta("S145\r");
        QCOMPARE(responde(*b).estado, LeituraBalanca::Negativo);
        sim.setPeso(0.5);
        QCOMPARE(responde(*b).peso, 0.5);
    }

    void monitoringKeepsAsking()
    {
        SimuladorBalanca sim(SimuladorBalanca::Enq);
        sim.setPeso(1.0);
        auto b = balancaEm(sim, balToledo);
        b->setIntervaloMonitoracao(20);
        QVERIFY(b->Ativar());
        QSignalSpy spy(b.get(), &TACBrBAL::LePeso);
        b->setMonitorarBalanca(true);
        QVERIFY(b->SolicitarPeso(500));
        QTRY_VERIFY_WITH_TIMEOUT(spy.count() >= 3, 30000);
        sim.setPeso(2.5);
        QTRY_COMPARE_WITH_TIMEOUT(b->UltimaLeitura().peso, 2.5, 30000);
        b->setMonitorarBalanca(false);
        QTest::qWait(100);
        const int pedidos = sim.pedidos();
        QTest::qWait(200);
        QCOMPARE(sim.pedidos(), pedidos);
    }

    void activationFailures_data()
    {
        QTest::addColumn<int>("modelo");
        QTest::addColumn<QString>("porta");
        QTest::addColumn<QString>("erro");
        QTest::newRow("no model") << int(balNenhum) << QString("COM2") << QString("Nenhum modelo de balança escolhido.");
        QTest::newRow("no model chosen") << -1 << QString("COM2") << QString("Nenhum modelo de balança escolhido.");
        QTest::newRow("unknown protocol") << int(balUrano) << QString("COM2") << QString("não suportado");
        QTest::newRow("missing port") << int(balToledo) << QString("/dev/marvetta-nao-existe") << QString("não existe");
        QTest::newRow("empty port") << int(balToledo) << QString("") << QString("Nenhuma porta serial informada.");
        QTest::newRow("a plain file") << int(balToledo) << QString("balanca.txt") << QString("balanca.txt");
        QTest::newRow("a printer share") << int(balToledo) << QString("\\\\caixa\\epson") << QString("não uma porta serial");
    }
    void activationFailures()
    {
        QFETCH(int, modelo);
        QFETCH(QString, porta);
        QFETCH(QString, erro);
        SimuladorBalanca sim(SimuladorBalanca::Enq);
        auto b = balancaEm(sim, modelo);
        m_root->write("programa/balanca.txt", "x");
        b->Serial().porta = porta;
        QString motivo;
        QVERIFY(!b->Ativar(&motivo));
        QVERIFY2(motivo.contains(erro), qPrintable(motivo));
        QVERIFY(!b->Ativo());
        QSignalSpy spy(b.get(), &TACBrBAL::LePeso);
        QVERIFY(!b->SolicitarPeso(100));
        QTest::qWait(150);
        QCOMPARE(spy.count(), 0);
    }

    void cablePulledWhileWaiting()
    {
        auto sim = std::make_unique<SimuladorBalanca>(SimuladorBalanca::Enq);
        sim->setSilencio();
        auto b = balancaEm(*sim, balToledo);
        QVERIFY(b->Ativar());
        QSignalSpy spy(b.get(), &TACBrBAL::LePeso);
        QVERIFY(b->SolicitarPeso(800));
        sim.reset();
        QVERIFY(spy.wait(30000));
        QCOMPARE(spy.takeFirst().at(0).value<LeituraBalanca>().estado, LeituraBalanca::SemLeitura);
        QTRY_VERIFY(!b->Ativo());
        QVERIFY(!b->SolicitarPeso(100));
    }

    void deactivationDropsTheRequest()
    {
        SimuladorBalanca sim(SimuladorBalanca::Enq);
        sim.setPeso(1.0);
        sim.setAtraso(150);
        auto b = balancaEm(sim, balToledo);
        QVERIFY(b->Ativar());
        QSignalSpy spy(b.get(), &TACBrBAL::LePeso);
        QVERIFY(b->SolicitarPeso(300));
        b->Desativar();
        QVERIFY(!b->Aguardando());
        QTest::qWait(500);
        QCOMPARE(spy.count(), 0);
        // Active again, the late answer of the dropped request is not taken.
        QVERIFY(b->Ativar());
        sim.setAtraso(0);
        sim.setPeso(2.0);
        QCOMPARE(responde(*b).peso, 2.0);
    }

    void reactivatesWithNewSettings()
    {
        SimuladorBalanca toledo(SimuladorBalanca::Enq), magellan(SimuladorBalanca::Magellan);
        toledo.setPeso(1.5);
        magellan.setPeso(0.25);
        auto b = balancaEm(toledo, balToledo);
        QVERIFY(b->Ativar());
        QCOMPARE(responde(*b).peso, 1.5);
        files::setPortOverride("COM3", magellan.porta());
        b->setModelo(balMagellan);
        b->Serial().porta = "COM3";
        QVERIFY(b->Ativar());
        QCOMPARE(responde(*b).peso, 0.25);
        QCOMPARE(toledo.pedidos(), 1);
    }
};

MARVETTA_REGISTER_TEST(TestBalanca)
#include "tst_balanca.moc"
