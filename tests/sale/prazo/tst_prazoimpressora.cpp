/*
 * Runs a one-item term sale through the real screens and checks the bytes that reach the printer.
 * The setup starts a private CUPS scheduler and a listener that plays the printer, then joins them
 * with a queue. The test names that queue in the receipt settings, closes the sale with F11 and
 * reads the job back from the listener. The scheduler must be up before the queue is made.
 */
#include "core/nucleo/Sessao.h"
#include "platform/files/Cp1252.h"
#include "platform/print/Impressoras.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Modal.h"
#include "sale/prazo/UnitFecVenPraz.h"
#include "tests/sale/apoio/ApoioVenda.h"
#include "tests/support/CupsLocal.h"
#include "ui_UnitFecVenPraz.h"

#include <QApplication>

#include <cups/cups.h>
#include <unistd.h>

// The term-sale receipt on a receipt printer set up in CUPS as a raw queue:
// the pitch code line, the receipt, and the drawer kick ESC "v" "d" as the
// job's last line.
class TestPrazoImpressora : public QObject {
    Q_OBJECT

    std::unique_ptr<CupsLocal> m_cups;
    std::unique_ptr<Receptor> m_recibo;

private slots:
    void initTestCase()
    {
        m_cups = std::make_unique<CupsLocal>();
        if (!m_cups->inicia()) {
            // Only an ordinary user gets a skip; as root, a scheduler that will not start is a
            // failure.
            if (::geteuid() != 0)
                QSKIP(qPrintable("no CUPS scheduler of our own as an ordinary user: " + m_cups->erro()));
            QFAIL(qPrintable(m_cups->erro()));
        }
        qputenv("CUPS_SERVER", m_cups->socket().toLocal8Bit());
        qputenv("CUPS_SERVERROOT", (m_cups->pasta() + "/root").toLocal8Bit());
        // CUPS keeps this setting per thread, while the environment variables above also reach
        // child processes.
        cupsSetServer(m_cups->socket().toLocal8Bit().constData());
        m_recibo = std::make_unique<Receptor>();
        // A raw queue passes the bytes on unfiltered; -E after -p enables it and lets it accept
        // jobs.
        const QString erro = m_cups->admin(
            "lpadmin", {"-p", "recibo", "-v", QString("socket://127.0.0.1:%1").arg(m_recibo->porta()), "-m", "raw", "-E"});
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        print::setEsperaTrabalho(15000);
    }

    // Qt Test calls this even when initTestCase skipped or failed, so either pointer may still be
    // null.
    void cleanupTestCase()
    {
        print::setEsperaTrabalho(5000);
        m_recibo.reset();
        m_cups.reset();
        qunsetenv("CUPS_SERVER");
        qunsetenv("CUPS_SERVERROOT");
        cupsSetServer(nullptr);
    }

    void cupomNaImpressoraCrua()
    {
        AmbienteVenda a;
        regional::Clock::setFixed(QDateTime(QDate(2025, 3, 14), QTime(10, 30, 15)));
        QVERIFY(a.abreCaixa(3));
        // "recibo" must match the queue name given to lpadmin.
        a.cupom({"S", "S", "M", "V", "N", "15", "N", "N", "1", "recibo", "8", "", "", "", "", "0"});
        TFormFatura *f = a.abreFatura();
        AmbienteVenda::linha(VendaAberta(), {1, "000002", "ARROZ TIPO 1 5KG", 1, 27.90, 27.90});
        f->setCliente("3");
        f->AtualizaTotais();
        // Queued before F11 because the dialog is modal: keyClick returns only once it has closed.
        ui::queueHandler([&](QDialog *d) {
            auto *v = qobject_cast<TFormFecVenPraz *>(d);
            QVERIFY(v);
            v->ui->ComboBox3->setCurrentIndex(2); // a card: settled at once, one copy
            v->ui->ComboBox1->setCurrentText("01");
            v->ui->BitBtn3->click();
            // The answer to the receipt question has to be waiting before BitBtn6 raises it.
            ui::queueClick("BitBtn1");
            v->ui->BitBtn6->click();
            QVERIFY(!v->isVisible());
        });
        QTest::keyClick(f, Qt::Key_F11);
        const QByteArray trabalho = m_recibo->proximo();
        QVERIFY2(!trabalho.isEmpty(), qPrintable(m_cups->log()));
        // The pitch code of line 8 ("1": chr 15) first, the kick last.
        QVERIFY(trabalho.startsWith("\x0f\r\n"));
        QVERIFY(trabalho.endsWith("---------------------------------------\r\n\x1bvd\r\n"));
        const QStringList linhas = files::fromCp1252(trabalho).split("\r\n");
        QVERIFY(linhas.contains("Cliente:PADARIA ESTRELA DO SUL LTDA"));
        // Each copy ends with its own kick, so one kick means one copy.
        QCOMPARE(linhas.count(QString("\x1bvd")), 1);
        QCOMPARE(mensagensMostradas(), QStringList{"Deseja Imprimir cupom?"});
    }
};

MARVETTA_REGISTER_TEST(TestPrazoImpressora)
#include "tst_prazoimpressora.moc"
