/*
 * Tests how the receipt settings travel from the setup screen through text files on disk to the
 * code that reads them, and where a printed text ends up. A setting is known by its zero-based
 * line number in the file, so the tests write and check lines by position. Output goes to a
 * preview, to nothing, or to a port redirected to a terminal pair or a plain file, and a failed
 * port falls back to the preview. Where files matter, a TempRoot is created first, because the
 * screens read their settings while they are being built.
 */
#include "core/impressao/ConfigCupom.h"
#include "core/impressao/Impressao.h"
#include "core/impressao/UnitSetCup.h"
#include "core/impressao/UnitVisao.h"
#include "platform/files/LinesFile.h"
#include "platform/files/Paths.h"
#include "platform/ui/Arquivos.h"
#include "platform/ui/Modal.h"
#include "tests/support/TestSupport.h"
#include "ui_UnitSetCup.h"
#include "ui_UnitVisao.h"

#include <QFile>
#include <QSocketNotifier>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

// Receipt settings, the preview and the output of a text by its destination.
class TestImpressao : public QObject {
    Q_OBJECT

    static QStringList cupom()
    {
        // Reads from disk again on each call, so the checks see what was saved and not what a
        // screen still holds.
        return files::LinesFile::open(kCupomIni).lines();
    }

    // Captures the next preview's text and closes it.
    static void capturaPreview(QString *texto)
    {
        // The preview is modal, so this must be queued before the call that opens it. The text is
        // copied only once the preview is up, so texto has to stay alive until then.
        ui::queueHandler([texto](QDialog *d) {
            auto *v = qobject_cast<TFormVisao *>(d);
            QVERIFY(v);
            *texto = v->ui->imptarvo->toPlainText();
            v->reject();
        });
    }

private slots:
    // Handlers, message log and port overrides outlive a single test; a leftover override would
    // redirect the output of a later one.
    void init()
    {
        ui::clearHandlers();
        ui::clearShownLog();
        files::clearPortOverrides();
    }

    void setupWithoutFileWritesDefaults()
    {
        testsupport::TempRoot root;
        TFormSetCup f;
        f.BitBtn1Click();
        QStringList esperado = {"S", "S", "M", "V", "N", "15", "N", "N", "1", DestinosCupom().first(), "3",
                                "EDIT6", "Nao", "S", "LPT1", "0", "1", "6", "S"};
        QCOMPARE(cupom(), esperado);
        QCOMPARE(files::LinesFile::open("C:\\kestrum\\tamsa\\Tecprima.ini").lines(), QStringList({"COM1", "G"}));
        QCOMPARE(files::LinesFile::open("C:\\kestrum\\tamsa\\ar5461.INI").lines(), QStringList({"00"}));
        // And the readers see what was written.
        const ConfigCupom c = ConfigCupom::Le();
        QCOMPARE(c.FonteCupom, 3);
        QCOMPARE(c.AvancoPapel, 0);
        QCOMPARE(c.ViasCupom, 1);
        QCOMPARE(c.FonteTelaVenda, 6);
    }

    void normalisedOnLoad_data()
    {
        // Zero-based line of the settings file. Each row puts valor there and expects gravado in
        // the same place after a save.
        QTest::addColumn<int>("linha");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("gravado");
        QTest::newRow("3 copies") << 16 << "3" << "1";
        QTest::newRow("2 copies") << 16 << "2" << "2";
        QTest::newRow("mode 3") << 8 << "3" << "1";
        QTest::newRow("mode 2") << 8 << "2" << "2";
        // D and O both come back as T, while F is a value of its own and stays.
        QTest::newRow("type D") << 2 << "D" << "T";
        QTest::newRow("type O") << 2 << "O" << "T";
        QTest::newRow("type F stays") << 2 << "F" << "F";
        QTest::newRow("feed 9 is not offered") << 15 << "9" << "0";
        QTest::newRow("feed garbage") << 15 << "x" << "0";
        QTest::newRow("feed 7") << 15 << "7" << "7";
        QTest::newRow("compact Sim") << 12 << "Sim" << "Sim";
        QTest::newRow("compact other") << 12 << "S" << "Nao";
        // Blanks around a flag are stripped before it is judged, so this N is kept, and written
        // back without them.
        QTest::newRow("skip line N") << 13 << " N " << "N";
        QTest::newRow("logo N") << 18 << "N" << "N";
        QTest::newRow("stock S") << 4 << " S" << "S";
        QTest::newRow("customer garbage") << 7 << "talvez" << "N";
        // Destination and font take typed text, so these values are kept as they are instead of
        // being replaced by a default.
        QTest::newRow("typed destination kept") << 9 << "EPSON TM-T20 LOJA" << "EPSON TM-T20 LOJA";
        QTest::newRow("typed font kept") << 10 << "15" << "15";
        QTest::newRow("port") << 14 << "COM2" << "COM2";
    }
    void normalisedOnLoad()
    {
        QFETCH(int, linha);
        QFETCH(QString, valor);
        QFETCH(QString, gravado);
        testsupport::TempRoot root;
        // A full set of 19 lines to start from, so that the outcome depends on the one line
        // replaced below.
        QStringList linhas = {"S", "S", "M", "V", "N", "15", "N", "N", "1", "Visualizar", "8", "EDIT6", "Nao", "S",
                              "LPT1", "3", "1", "10", "S"};
        linhas[linha] = valor;
        files::LinesFile f = files::LinesFile::open(kCupomIni);
        f.setLines(linhas);
        QVERIFY(f.save());
        TFormSetCup s;
        // Saving without touching the screen writes back what it loaded, which is how the
        // corrections made on loading become visible in the file.
        s.BitBtn1Click();
        QCOMPARE(cupom().value(linha), gravado);
        QCOMPARE(cupom().size(), 19);
    }

    void everyChoiceRoundTrips()
    {
        testsupport::TempRoot root;
        struct Escolha {
            // A pointer to the member rather than to a widget, since the same combo is looked up
            // in three separate screens: the probe, the one that saves and the one that reloads.
            QComboBox *Ui::TFormSetCup::*combo;
            int linha;
        };
        const Escolha escolhas[] = {{&Ui::TFormSetCup::ComboBox2, 4}, {&Ui::TFormSetCup::ComboBox3, 7},
                                    {&Ui::TFormSetCup::ComboBox4, 8}, {&Ui::TFormSetCup::ComboBox5, 10},
                                    {&Ui::TFormSetCup::ComboBox6, 13}, {&Ui::TFormSetCup::ComboBox7, 15},
                                    {&Ui::TFormSetCup::ComboBox1, 9}};
        for (const Escolha &e : escolhas) {
            TFormSetCup probe;
            const int n = (probe.ui->*e.combo)->count();
            // The folder is not reset between rounds, so each new screen starts from the choices
            // the one before it saved.
            for (int i = 0; i < n; ++i) {
                TFormSetCup f;
                QComboBox *combo = f.ui->*e.combo;
                combo->setCurrentIndex(i);
                f.ui->Edit1->setText("\\\\CAIXA\\EPSON");
                f.BitBtn1Click();
                const ValoresSetCup antes = f.Valores();
                // A new screen reads back what the last one wrote.
                TFormSetCup g;
                QCOMPARE((g.ui->*e.combo)->currentText(), combo->currentText());
                // Comparing the full set of lines as well catches a choice that reloads properly
                // but disturbs another setting.
                QCOMPARE(g.Valores().LinhasCupom(), antes.LinhasCupom());
                QCOMPARE(g.ui->Edit1->text(), QString("\\\\CAIXA\\EPSON"));
            }
        }
    }

    void optionFilesKept_data()
    {
        QTest::addColumn<QString>("porta");
        QTest::addColumn<QString>("gravada");
        QTest::newRow("USB") << "USB" << "USB";
        QTest::newRow("LPT4") << "LPT4" << "LPT4";
        // An unknown port goes back to COM1, the same value a first save writes.
        QTest::newRow("unknown") << "COM9" << "COM1";
    }
    void optionFilesKept()
    {
        QFETCH(QString, porta);
        QFETCH(QString, gravada);
        testsupport::TempRoot root;
        // The files are created in lower case and opened below as Tecprima.ini and ar5461.INI, so
        // the lookup has to ignore case.
        root.write("c/kestrum/tamsa/tecprima.ini", (porta + "\r\nG\r\n").toLatin1());
        root.write("c/kestrum/tamsa/imprede.ini", "\\\\192.168.0.5\\laser\r\n");
        root.write("c/kestrum/tamsa/ar5461.ini", "42\r\n");
        TFormSetCup f;
        f.BitBtn1Click();
        QCOMPARE(files::LinesFile::open("C:\\kestrum\\tamsa\\Tecprima.ini").line(0), gravada);
        QCOMPARE(files::LinesFile::open("C:\\kestrum\\tamsa\\imprede.ini").line(0), QString("\\\\192.168.0.5\\laser"));
        QCOMPARE(files::LinesFile::open("C:\\kestrum\\tamsa\\ar5461.INI").line(0), QString("42"));
    }

    void portFieldFollowsDestination()
    {
        testsupport::TempRoot root;
        TFormSetCup f;
        f.ui->ComboBox1->setCurrentText("Informa porta");
        // Called by hand instead of waiting a second for the timer, whose handler switches the
        // port field on and off.
        f.Timer1Timer();
        QVERIFY(f.ui->Edit1->isEnabled());
        f.ui->Edit1->setText("COM3");
        f.ui->ComboBox1->setCurrentText("Visualizar");
        f.Timer1Timer();
        QVERIFY(!f.ui->Edit1->isEnabled());
        QCOMPARE(f.Timer1->interval(), 1000);
        f.BitBtn1Click();
        QCOMPARE(cupom().value(14), QString("COM3"));
    }

    void unwritableSettingsKeepScreenOpen()
    {
        testsupport::TempRoot root;
        // With a plain file where the tamsa folder belongs, nothing can be created inside it and
        // the save fails.
        root.write("c/kestrum/tamsa", "um arquivo onde deveria haver uma pasta");
        TFormSetCup f;
        ui::queueClick("BitBtn1");
        f.BitBtn1Click();
        QVERIFY(ui::shownLog().last().text.contains("imprede.ini"));
        // A failed save must not accept the dialog, or the operator's entries would be gone along
        // with the screen.
        QVERIFY(f.result() != QDialog::Accepted);
    }

    void garbageCupomIsRead()
    {
        testsupport::TempRoot root;
        // Just three lines, while the mode, destination, font, feed and copies sit further down,
        // so Le() has to supply defaults. They are not those of the setup screen: a missing feed
        // reads as 5 here, whereas the screen turns an unusable one into 0.
        root.write("c/kestrum/tamsa/cupom.ini", "lixo\nmais lixo\n\x01\x02\n");
        const ConfigCupom c = ConfigCupom::Le();
        QCOMPARE(c.ModoCupom, QString("1"));
        QCOMPARE(c.FonteCupom, 7);
        QCOMPARE(c.AvancoPapel, 5);
        QCOMPARE(c.ViasCupom, 1);
        QCOMPARE(c.DestinoCupom, QString());
        QCOMPARE(c.Linha0, QString("lixo"));
    }

    void pitchCodes_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QString>("codigo");
        QTest::newRow("1") << "1" << QString(QChar(15));
        QTest::newRow("2") << "2" << QString(QChar(14));
        QTest::newRow("3") << "3" << QString(QChar(18));
        // A mode outside 1 to 3 gives empty text rather than falling back to the code of mode 1.
        QTest::newRow("other") << "4" << QString();
        QTest::newRow("empty") << "" << QString();
    }
    void pitchCodes()
    {
        QFETCH(QString, modo);
        QFETCH(QString, codigo);
        QCOMPARE(CodigoPasso(modo), codigo);
    }

    void destinationsWithoutPrinter()
    {
        testsupport::TempRoot root;
        const QStringList linhas = {"MERCADINHO BOA VISTA", "AÇÚCAR CRISTAL 1KG      4,99"};
        QString visto;
        capturaPreview(&visto);
        // Blanks around the destination are ignored, so this still counts as Visualizar.
        QCOMPARE(ImprimeTexto(linhas, QFont(), {"  Visualizar ", "", "1"}), SaidaTexto::Visualizado);
        QCOMPARE(visto, linhas.join('\n'));
        QCOMPARE(ImprimeTexto(linhas, QFont(), {"Nao Imprimir", "", "1"}), SaidaTexto::NaoImpresso);
        // The preview is not a message and leaves no entry in the log, so an empty log means that
        // neither call had anything to report.
        QVERIFY(ui::shownLog().isEmpty());
    }

    void portReceivesTextThenDrawerKick()
    {
        int mestre = -1, escravo = -1;
        char nome[256];
        // A pseudo-terminal plays the printer: the output code opens the slave side by name as
        // LPT1, and the test reads what arrives on the master side.
        QVERIFY(openpty(&mestre, &escravo, nome, nullptr, nullptr) == 0);
        // Raw bytes, no line translation on the terminal side.
        struct termios t;
        tcgetattr(escravo, &t);
        cfmakeraw(&t);
        tcsetattr(escravo, TCSANOW, &t);
        files::setPortOverride("LPT1", QString::fromLocal8Bit(nome));
        const QStringList linhas = {"CUPOM", "PÃO DE QUEIJO KG  12,50"};
        QCOMPARE(ImprimeTexto(linhas, QFont(), {"Informa porta", "LPT1", "1"}), SaidaTexto::Porta);
        QByteArray recebido;
        char buf[512];
        // Without O_NONBLOCK a read with nothing waiting would hang the test. The loop retries up
        // to 50 times with pauses of 10 ms instead, about half a second in all.
        fcntl(mestre, F_SETFL, O_NONBLOCK);
        for (int i = 0; i < 50; ++i) {
            const ssize_t n = read(mestre, buf, sizeof buf);
            if (n > 0)
                recebido.append(buf, int(n));
            else
                QTest::qWait(10);
            // The bytes may arrive in several pieces, so the loop ends on the closing sequence and
            // not after the first successful read.
            if (recebido.endsWith("\x1b\x76\x8c\r\n"))
                break;
        }
        // Lines end in CR LF, and Ã is sent as the single Latin-1 byte C3. The drawer sequence
        // comes last, as a line of its own.
        QCOMPARE(recebido, QByteArray("CUPOM\r\nP\xc3O DE QUEIJO KG  12,50\r\n\x1b\x76\x8c\r\n"));
        ::close(mestre);
        ::close(escravo);
    }

    void portFailureShowsMessageAndPreview()
    {
        testsupport::TempRoot root;
        files::setPortOverride("LPT3", "/dev/nao-existe-lp9");
        QString visto;
        // Order matters: the error message appears first and takes the click, then the preview
        // takes the capture.
        ui::queueClick("BitBtn1");
        capturaPreview(&visto);
        QCOMPARE(ImprimeTexto({"linha"}, QFont(), {"Informa porta", "LPT3", "1"}), SaidaTexto::Falhou);
        QCOMPARE(ui::shownLog().first().text, QString(" Impressora nao localizada  "));
        QCOMPARE(visto, QString("linha"));
    }

    // A control line that ends the text goes to a device after the text and
    // never into the preview (the term-sale receipt's drawer kick).
    void finalLineOnDevicesOnly()
    {
        testsupport::TempRoot root;
        const QString arquivo = root.file("porta.txt");
        root.write("porta.txt", QByteArray()); // a device is there to be opened
        files::setPortOverride("LPT2", arquivo);
        DestinoTexto d{"Informa porta", "LPT2", "1"};
        // The drawer sequence is sent unless switched off, as portReceivesTextThenDrawerKick
        // shows. With it off, linhaFinal is the one thing that follows the text.
        d.gaveta = false;
        d.linhaFinal = QStringLiteral("\x1bvd");
        QCOMPARE(ImprimeTexto({"CUPOM", "PÃO"}, QFont(), d), SaidaTexto::Porta);
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("CUPOM\r\nP\xc3O\r\n\x1bvd\r\n"));
        QString visto;
        capturaPreview(&visto);
        // linhaFinal is still set in the same struct, so its absence from the preview comes from
        // the destination alone.
        d.destino = "Visualizar";
        QCOMPARE(ImprimeTexto({"CUPOM", "PÃO"}, QFont(), d), SaidaTexto::Visualizado);
        QCOMPARE(visto, QString("CUPOM\nPÃO"));
        // The preview shown after a failed port is a separate path and must leave the line out as
        // well.
        files::setPortOverride("LPT3", "/dev/nao-existe-lp9");
        d.destino = "Informa porta";
        d.porta = "LPT3";
        ui::queueClick("BitBtn1");
        capturaPreview(&visto);
        QCOMPARE(ImprimeTexto({"CUPOM"}, QFont(), d), SaidaTexto::Falhou);
        QCOMPARE(visto, QString("CUPOM"));
    }

    void previewFontAndKeys()
    {
        testsupport::TempRoot root;
        root.write("c/kestrum/tamsa/cupom.ini", QByteArray("\r\n").repeated(10) + "9\r\n");
        QCOMPARE(FontePreview(), 9);
        // The whole line has to be a number: 9 pontos is not cut down to 9 but replaced by the
        // default 7.
        root.write("c/kestrum/tamsa/cupom.ini", QByteArray("\r\n").repeated(10) + "9 pontos\r\n");
        QCOMPARE(FontePreview(), 7);
        // cupom.ini still holds its unusable value, so the 12 comes from fonte.ini, read at the
        // same line position.
        root.write("c/kestrum/tamsa/fonte.ini", QByteArray("\r\n").repeated(10) + "12\r\n");
        QCOMPARE(FontePreview(), 12);
        TFormVisao v;
        QCOMPARE(v.ui->imptarvo->font().pointSize(), 12);
        v.show();
        QTest::keyClick(v.ui->imptarvo, Qt::Key_F3);
        QVERIFY(v.isVisible());
        QTest::keyClick(v.ui->imptarvo, Qt::Key_Escape);
        QVERIFY(!v.isVisible());
    }

    void previewSavesRtf()
    {
        testsupport::TempRoot root;
        TFormVisao v;
        v.ui->imptarvo->setPlainText("TOTAL  R$ 10,00\n{chave} \\ AÇÃO");
        // Takes the place of the file dialog's answer. The extension is added even though the name
        // already has it, hence recibo.doc.doc below.
        ui::queueArquivo(root.file("recibo.doc"));
        v.BitBtn2Click();
        QFile f(root.file("recibo.doc.doc"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray rtf = f.readAll();
        QVERIFY(rtf.startsWith("{\\rtf1\\ansi"));
        QVERIFY(rtf.contains("TOTAL  R$ 10,00\\par"));
        // Braces and backslashes are RTF syntax and need a backslash before them. Ç and Ã are
        // written as the hex codes c7 and c3, which keeps the file plain ASCII at those places.
        QVERIFY(rtf.contains("\\{chave\\} \\\\ A\\'c7\\'c3O"));
        // Cancelled: nothing written.
        ui::queueArquivo(QString());
        v.BitBtn2Click();
    }
};

MARVETTA_REGISTER_TEST(TestImpressao)

#include "tst_impressao.moc"
