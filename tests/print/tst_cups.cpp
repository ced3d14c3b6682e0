#include "platform/print/Impressoras.h"
#include "tests/support/CupsLocal.h"
#include "tests/support/TestSupport.h"

#include <QElapsedTimer>
#include <QRegularExpression>

#include <cups/cups.h>

#include <memory>

using namespace print;

namespace {

enum Via { Bytes, Compartilhada, AbrePortaCompartilhada, Desenhado };

const QByteArray kLinha("\x0f" "A\xc7\xda" "CAR 1,99\r\n");

int ativos()
{
    cups_job_t *trabalhos = nullptr;
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &trabalhos, nullptr, 0, CUPS_WHICHJOBS_ACTIVE);
    cupsFreeJobs(n, trabalhos);
    return n;
}

int paginas(const QByteArray &pdf)
{
    static const QRegularExpression pagina(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    return int(QString::fromLatin1(pdf).count(pagina));
}

} // namespace

// The printers of a shop as CUPS shows them: a raw queue for the network
// receipt printer, a queue with a driver for an office printer, and queues
// that cannot print. The devices behind them are listeners of the test.
class TestCups : public QObject {
    Q_OBJECT

    std::unique_ptr<CupsLocal> m_cups;
    std::unique_ptr<Receptor> m_recibo;
    std::unique_ptr<Receptor> m_laser;
    QString m_semLaser; // why there is no queue with a driver

    void criaFila(const QString &nome, const QString &uri, const QString &modelo, const QStringList &mais = {})
    {
        const QString erro = m_cups->admin("lpadmin", QStringList{"-p", nome, "-v", uri, "-m", modelo, "-E"} + mais);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
    }
    QString raw(quint16 porta, const QString &opcoes = {}) const
    {
        return QStringLiteral("socket://127.0.0.1:%1/%2").arg(porta).arg(opcoes);
    }

private slots:
    void initTestCase()
    {
        m_cups = std::make_unique<CupsLocal>();
        if (!m_cups->inicia()) {
            if (::geteuid() != 0)
                QSKIP(qPrintable("no CUPS scheduler of our own as an ordinary user: " + m_cups->erro()));
            QFAIL(qPrintable(m_cups->erro()));
        }
        // Only our scheduler: no client.conf, lpoptions or environment
        // default from the machine.
        qputenv("CUPS_SERVER", m_cups->socket().toLocal8Bit());
        qputenv("CUPS_SERVERROOT", (m_cups->pasta() + "/root").toLocal8Bit());
        qunsetenv("PRINTER");
        qunsetenv("LPDEST");
        cupsSetServer(m_cups->socket().toLocal8Bit().constData());

        m_recibo = std::make_unique<Receptor>();
        m_laser = std::make_unique<Receptor>();
        criaFila("recibo", raw(m_recibo->porta()), "raw");
        // Pointed at the receipt printer: anything they let through would
        // show up there.
        criaFila("recusa", raw(m_recibo->porta()), "raw");
        QCOMPARE(m_cups->admin("cupsreject", {"-r", "Sem papel na bobina", "recusa"}), QString());
        criaFila("parada", raw(m_recibo->porta()), "raw");
        QCOMPARE(m_cups->admin("cupsdisable", {"-r", "Tampa aberta", "parada"}), QString());
        // Printers that do not answer: the backend gives up after a second
        // and a retry; one queue aborts the job then, the other stops.
        criaFila("desligada", raw(portaFechada(), "?contimeout=1"), "raw", {"-o", "printer-error-policy=abort-job"});
        criaFila("travada", raw(portaFechada(), "?contimeout=1"), "raw", {"-o", "printer-error-policy=stop-printer"});

        const QString erro = m_cups->admin(
            "lpadmin", {"-p", "laser", "-v", raw(m_laser->porta()), "-m",
                        "lsb/usr/cupsfilters/Generic-PDF_Printer-PDF.ppd", "-E"});
        if (!erro.isEmpty())
            m_semLaser = "no generic PDF driver (package cups-filters): " + erro;

        setEsperaTrabalho(15000);
    }

    void cleanupTestCase()
    {
        setEsperaTrabalho(5000);
        m_recibo.reset();
        m_laser.reset();
        m_cups.reset();
    }

    void lista()
    {
        const QStringList filas = Impressoras();
        for (const char *nome : {"recibo", "recusa", "parada", "desligada", "travada"})
            QVERIFY2(filas.contains(nome), qPrintable(filas.join(',')));
        QCOMPARE(filas.contains("laser"), m_semLaser.isEmpty());
    }

    // The default follows what CUPS says now, not the first queue or the
    // first answer.
    void padrao()
    {
        for (const char *nome : {"recusa", "recibo"}) {
            QCOMPARE(m_cups->admin("lpadmin", {"-d", nome}), QString());
            QCOMPARE(ImpressoraPadrao(), QString(nome));
        }
    }

    void filaCrua_data()
    {
        QTest::addColumn<QString>("fila");
        QTest::addColumn<bool>("crua");
        QTest::newRow("raw queue") << "recibo" << true;
        QTest::newRow("name in other case") << "RECIBO" << true;
        QTest::newRow("raw queue that refuses jobs") << "recusa" << true;
        QTest::newRow("queue with a driver") << "laser" << false;
        QTest::newRow("missing queue") << "naoexiste" << false;
        QTest::newRow("no name") << "" << false;
    }
    void filaCrua()
    {
        QFETCH(QString, fila);
        QFETCH(bool, crua);
        if (fila == "laser" && !m_semLaser.isEmpty())
            QSKIP(qPrintable(m_semLaser));
        QCOMPARE(FilaCrua(fila), crua);
    }

    // The printer gets exactly the bytes, and the call returns as soon as
    // the job is done rather than after the whole wait (a long one here).
    void enviaBytes()
    {
        const QByteArray dados = kLinha + QByteArray("\x1b\x76\x8c\r\n\x00\xff", 7);
        constexpr int espera = 120000;
        setEsperaTrabalho(espera);
        QElapsedTimer relogio;
        relogio.start();
        const Resultado r = EnviaBytes("recibo", dados);
        const qint64 ms = relogio.elapsed();
        setEsperaTrabalho(15000);
        QVERIFY2(r.ok, qPrintable(r.erro + "\n" + m_cups->log()));
        QVERIFY2(ms < espera, qPrintable(QString::number(ms)));
        QCOMPARE(m_recibo->proximo(), dados);
    }

    // Lines of one document go as one job; lines for a printer without an
    // open document are lost.
    void spooler()
    {
        ImprimeLinha("nothing open", "recibo");
        AbreImpressao("recibo");
        ImprimeLinha("AÇÚCAR 1,99", "recibo");
        ImprimeLinha("", "recibo");
        ImprimeLinha("other printer", "laser");
        FechaImpressao("recibo");
        QCOMPARE(m_recibo->proximo(), kLinha + "\x0f\r\n");
    }

    // A printer share "\\host\name" is the CUPS queue "name".
    void printerShare()
    {
        const Resultado r = EscreveNaPorta("\\\\CAIXA01\\recibo", kLinha);
        QVERIFY2(r.ok, qPrintable(r.erro));
        QCOMPARE(m_recibo->proximo(), kLinha);

        QVERIFY(AbrePorta("\\\\caixa01\\recibo"));
        EscrevePorta("AÇÚCAR 1,99");
        EscrevePorta("FIM");
        FechaPorta();
        QCOMPARE(m_recibo->proximo(), QByteArray("A\xc7\xda" "CAR 1,99\r\nFIM\r\n"));
    }

    // Drawn text reaches a printer with a driver as a document of several
    // pages when the lines do not fit on one.
    void textoDesenhado()
    {
        if (!m_semLaser.isEmpty())
            QSKIP(qPrintable(m_semLaser));
        QStringList linhas;
        for (int i = 1; i <= 150; ++i)
            linhas << QStringLiteral("%1 AÇÚCAR CRISTAL 1KG        1,99").arg(i, 3);
        const Resultado r = ImprimeTextoDesenhado("laser", linhas, QFont("Liberation Mono", 10));
        QVERIFY2(r.ok, qPrintable(r.erro + "\n" + m_cups->log()));
        const QByteArray documento = m_laser->proximo();
        QVERIFY2(documento.contains("%PDF-"), documento.left(200).constData());
        // 150 lines of 10 points: three pages of A4 or Letter.
        const int n = paginas(documento);
        QVERIFY2(n >= 2 && n <= 4, qPrintable(QString::number(n)));
    }

    void falhas_data()
    {
        QTest::addColumn<QString>("fila");
        QTest::addColumn<int>("via");
        QTest::addColumn<QString>("motivo"); // part of the message, when CUPS gives one
        const struct {
            const char *caso, *fila, *motivo;
        } filas[] = {{"missing queue", "naoexiste", "naoexiste"},
                     {"refuses jobs", "recusa", "Sem papel na bobina"},
                     {"disabled", "parada", "Tampa aberta"}};
        const struct {
            const char *nome;
            Via via;
        } vias[] = {{"bytes", Bytes}, {"share", Compartilhada}, {"open share", AbrePortaCompartilhada},
                    {"drawn text", Desenhado}};
        for (const auto &f : filas)
            for (const auto &v : vias)
                QTest::addRow("%s, %s", f.caso, v.nome) << f.fila << int(v.via) << f.motivo;
        QTest::newRow("no name") << "" << int(Bytes) << "";
        QTest::newRow("printer does not answer, job aborted") << "desligada" << int(Bytes) << "";
        QTest::newRow("printer does not answer, printer stops") << "travada" << int(Bytes) << "";
    }
    void falhas()
    {
        QFETCH(QString, fila);
        QFETCH(int, via);
        QFETCH(QString, motivo);
        Resultado r;
        switch (via) {
        case Bytes:
            r = EnviaBytes(fila, kLinha);
            break;
        case Compartilhada:
            r = EscreveNaPorta("\\\\caixa\\" + fila, kLinha);
            break;
        case AbrePortaCompartilhada:
            // Only true or false here.
            r.ok = AbrePorta("\\\\caixa\\" + fila);
            r.erro = motivo.isEmpty() ? "-" : motivo;
            FechaPorta();
            break;
        case Desenhado:
            r = ImprimeTextoDesenhado(fila, {"AÇÚCAR"}, QFont("Liberation Mono", 10));
            break;
        }
        QVERIFY(!r.ok);
        QVERIFY(!r.erro.isEmpty());
        QVERIFY2(r.erro.contains(motivo), qPrintable(r.erro));
        // Nothing left waiting on a queue to come out later (earlier tests'
        // jobs may take a moment to be marked done).
        QTRY_COMPARE_WITH_TIMEOUT(ativos(), 0, 30000);
        QCOMPARE(m_recibo->pendentes(), 0);
    }
};

MARVETTA_REGISTER_TEST(TestCups)

#include "tst_cups.moc"
