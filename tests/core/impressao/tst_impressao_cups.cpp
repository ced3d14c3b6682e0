#include "core/impressao/Impressao.h"
#include "core/impressao/UnitVisao.h"
#include "platform/files/LinesFile.h"
#include "platform/print/Impressoras.h"
#include "platform/ui/Modal.h"
#include "tests/support/CupsLocal.h"
#include "tests/support/TestSupport.h"
#include "ui_UnitVisao.h"

#include <cups/cups.h>
#include <unistd.h>

#include <memory>

// A receipt through the program's own output routine to a real CUPS queue,
// as a shop's network receipt printer is reached.
class TestImpressaoCups : public QObject {
    Q_OBJECT

    std::unique_ptr<CupsLocal> m_cups;
    std::unique_ptr<Receptor> m_recibo;
    std::unique_ptr<testsupport::TempRoot> m_root;

    static QString socketUri(quint16 porta) { return QString("socket://127.0.0.1:%1").arg(porta); }

    void gravaCupom(const QString &destino, const QString &modo)
    {
        QStringList linhas = {"S", "S", "M", "V", "N", "15", "N", "N", modo, destino, "10", "EDIT6", "Nao", "S",
                              "LPT1", "0", "1", "6", "S"};
        files::LinesFile f = files::LinesFile::open("C:\\kestrum\\tamsa\\Cupom.INI");
        f.setLines(linhas);
        QVERIFY(f.save());
    }

private slots:
    void initTestCase()
    {
        m_cups = std::make_unique<CupsLocal>();
        if (!m_cups->inicia()) {
            if (::geteuid() != 0)
                QSKIP(qPrintable("no CUPS scheduler of our own here: " + m_cups->erro()));
            QFAIL(qPrintable(m_cups->erro()));
        }
        qputenv("CUPS_SERVER", m_cups->socket().toLocal8Bit());
        qputenv("CUPS_SERVERROOT", (m_cups->pasta() + "/root").toLocal8Bit());
        qunsetenv("PRINTER");
        qunsetenv("LPDEST");
        cupsSetServer(m_cups->socket().toLocal8Bit().constData());
        m_recibo = std::make_unique<Receptor>();
        QCOMPARE(m_cups->admin("lpadmin", {"-p", "Bematech_Caixa", "-v", socketUri(m_recibo->porta()), "-m", "raw", "-E"}),
                 QString());
        QCOMPARE(m_cups->admin("lpadmin", {"-d", "Bematech_Caixa"}), QString());
        QCOMPARE(m_cups->admin("lpadmin", {"-p", "recusa", "-v", socketUri(m_recibo->porta()), "-m", "raw", "-E"}),
                 QString());
        QCOMPARE(m_cups->admin("cupsreject", {"-r", "Sem papel", "recusa"}), QString());
        print::setEsperaTrabalho(15000);
        m_root = std::make_unique<testsupport::TempRoot>();
    }

    void cleanupTestCase()
    {
        m_root.reset();
        m_recibo.reset();
        m_cups.reset();
        qunsetenv("CUPS_SERVER");
        qunsetenv("CUPS_SERVERROOT");
        cupsSetServer(nullptr);
    }

    void init()
    {
        ui::clearHandlers();
        ui::clearShownLog();
    }

    void receiptBytesReachThePrinter_data()
    {
        QTest::addColumn<QString>("destino");
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QByteArray>("passo");
        QTest::newRow("exact name, 40 columns") << "Bematech_Caixa" << "1" << QByteArray("\x0f\r\n");
        QTest::newRow("other case, 80 columns") << "BEMATECH_CAIXA" << "2" << QByteArray("\x0e\r\n");
        QTest::newRow("not installed: default queue") << "EPSON DA LOJA" << "3" << QByteArray("\x12\r\n");
        QTest::newRow("empty: default queue, no pitch") << "" << "" << QByteArray();
    }
    void receiptBytesReachThePrinter()
    {
        QFETCH(QString, destino);
        QFETCH(QString, modo);
        QFETCH(QByteArray, passo);
        gravaCupom(destino, modo);
        const QStringList linhas = {"MERCADINHO BOA VISTA", "A\u00c7\u00daCAR CRISTAL 1KG   4,99", "TOTAL      4,99"};
        QCOMPARE(ImprimeTexto(linhas, QFont("Lucida Console", 10)), SaidaTexto::Impressora);
        QCOMPARE(m_recibo->proximo(), passo + QByteArray("MERCADINHO BOA VISTA\r\nA\xc7\xda" "CAR CRISTAL 1KG   4,99\r\n"
                                                        "TOTAL      4,99\r\n"));
        QVERIFY(ui::shownLog().isEmpty());
    }

    void refusedQueueGivesMessageAndPreview()
    {
        gravaCupom("recusa", "1");
        QString visto;
        ui::queueClick("BitBtn1");
        ui::queueHandler([&](QDialog *d) {
            visto = qobject_cast<TFormVisao *>(d)->ui->imptarvo->toPlainText();
            d->reject();
        });
        QCOMPARE(ImprimeTexto({"CUPOM 1", "CUPOM 2"}, QFont()), SaidaTexto::Falhou);
        QCOMPARE(ui::shownLog().first().text, QString(" Impressora nao localizada  "));
        QCOMPARE(visto, QString("CUPOM 1\nCUPOM 2"));
        QCOMPARE(m_recibo->pendentes(), 0);
    }

    void previewPreselectsAndPrints()
    {
        gravaCupom("recusa", "1");
        TFormVisao v;
        QCOMPARE(v.ui->ComboBox1->currentText(), QString("recusa"));
        v.ui->ComboBox1->setCurrentText("Bematech_Caixa");
        v.ui->imptarvo->setPlainText("LINHA 1\nLINHA 2");
        v.BitBtn1Click();
        // A raw queue gets the text as bytes, without a pitch code.
        QCOMPARE(m_recibo->proximo(), QByteArray("LINHA 1\r\nLINHA 2\r\n"));
        // A printer that refuses: its reason in the message box, the preview stays.
        v.ui->ComboBox1->setCurrentText("recusa");
        ui::queueClick("BitBtn1");
        v.BitBtn1Click();
        QVERIFY(ui::shownLog().last().text.contains("Sem papel"));
    }
};

MARVETTA_REGISTER_TEST(TestImpressaoCups)

#include "tst_impressao_cups.moc"
