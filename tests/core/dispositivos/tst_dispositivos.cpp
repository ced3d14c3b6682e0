/*
 * Checks the scale, scale-label and cash-drawer screens by operating their controls and comparing
 * what they store: balanca.ini and gaveta.ini byte for byte, and columns of the EMPRESA table. The
 * root folder and the database connection are built once and shared by all the tests, while init
 * deletes the two files before each row. Tests that need certain database values therefore set
 * them first. Drawer tests redirect a port name to a pseudo-terminal and read back the bytes sent,
 * or to a path with no device to provoke a failure. Message boxes are answered by clicks queued
 * beforehand.
 */
#include "core/dispositivos/ConfigBalanca.h"
#include "core/dispositivos/GAVTeste1.h"
#include "core/nucleo/Login.h"
#include "core/dispositivos/UnitConBala.h"
#include "core/dispositivos/UnitConfBalanca.h"
#include "core/dispositivos/UnitSConfBal.h"
#include "platform/devices/Gaveta.h"
#include "platform/files/Paths.h"
#include "platform/ui/Modal.h"
#include "tests/support/SimuladorBalanca.h"
#include "tests/support/TestSupport.h"
#include "ui_GAVTeste1.h"
#include "ui_UnitConBala.h"
#include "ui_UnitConfBalanca.h"
#include "ui_UnitSConfBal.h"

#include <QFile>

namespace {

// Builds a file as the screens write it: one value per line, Latin-1, with CR LF after the last
// line too. An empty entry still takes up a line, which matters because values are found by their
// line number.
QByteArray crlf(const QStringList &linhas)
{
    QByteArray b;
    for (const QString &l : linhas)
        b += l.toLatin1() + "\r\n";
    return b;
}

QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    // The marker keeps an absent file from passing for an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

// The scale settings, the scale-label settings, the label help screen and
// the cash-drawer screen with its automatic opening.
class TestDispositivos : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TempRoot> m_root;
    // Declared after m_root, so it would also be destroyed first: the connection must end before
    // the folder holding its databases goes.
    std::unique_ptr<TLogon> m_logon;

    QString balancaIni() const { return m_root->file("c/kestrum/balanca.ini"); }
    QString gavetaIni() const { return m_root->file("c/kestrum/gaveta.ini"); }

    void escreveGaveta(const QByteArray &b) { m_root->write("c/kestrum/gaveta.ini", b); }

    // Reads the column straight from the table, past the screens, so a test sees what was really
    // stored and not what a form remembers.
    QVariant empresa(const QString &coluna)
    {
        db::Query q(&m_logon->Conecta);
        q.SQL().Add("select " + coluna + " from EMPRESA");
        return q.Open() ? q.Fields(0).Value() : QVariant("<erro>");
    }

private slots:
    void initTestCase()
    {
        // Order matters: the root has to exist before the databases are created in it, and those
        // before the data module connects. This runs once, so the tests share one connection.
        m_root = std::make_unique<testsupport::TempRoot>();
        QCOMPARE(testsupport::createShopDatabases(*m_root),
                 QString());
        m_logon = std::make_unique<TLogon>();
        m_logon->ServidorCliente = [] { return QStringLiteral("nil"); };
        QVERIFY(m_logon->DataModuleCreate());
    }

    void cleanupTestCase()
    {
        m_logon.reset();
        m_root.reset();
    }

    void init()
    {
        ui::clearHandlers();
        ui::clearShownLog();
        // Removes files only. A test that puts a folder at one of these paths has to remove it
        // itself, as scaleSettingsUnwritable does.
        QFile::remove(balancaIni());
        QFile::remove(gavetaIni());
    }

    void cleanup()
    {
        // Cleared before the check, because a failing QCOMPARE returns at once and a port
        // redirected by one test would then leak into the next.
        files::clearPortOverrides();
        QCOMPARE(ui::pendingHandlers(), 0);
    }

    // --- Scale settings ----------------------------------------------------

    void scaleSettingsDefaults()
    {
        // No file exists here, so the values checked below are the screen's own defaults.
        TFormConBala f;
        QCOMPARE(f.ui->ComboBox1->currentIndex(), -1);
        QCOMPARE(f.ui->ComboBox2->currentText(), QString("COM1"));
        QCOMPARE(f.ui->ComboBox3->currentText(), QString("9600"));
        QCOMPARE(f.ui->ComboBox4->currentText(), QString("8"));
        QCOMPARE(f.ui->ComboBox5->currentText(), QString("none"));
        QCOMPARE(f.ui->ComboBox6->currentText(), QString("s1"));
        QCOMPARE(f.ui->ComboBox7->currentText(), QString("Nenhum"));
        // isHidden reads the label's own setting. isVisible would be no use here, as it is false
        // for each child of a window that was never shown.
        QVERIFY(f.ui->LabelAviso->isHidden());
        f.ui->Button1->click();
        QCOMPARE(f.result(), int(QDialog::Accepted));
        // No model chosen: an empty model text and -1.
        QCOMPARE(conteudo(balancaIni()), crlf({"", "9600", "8", "none", "s1", "Nenhum", "-1", "6", "3", "0", "0", "0",
                                               "COM1", "0"}));
    }

    void scaleSettingsLoad_data()
    {
        QTest::addColumn<QByteArray>("arquivo");
        QTest::addColumn<QStringList>("mostrado"); // model, port, baud, bits, parity, stop, handshake
        QTest::addColumn<QByteArray>("gravado");
        const QByteArray toledo = crlf({"Toledo", "4800", "7", "even", "s2", "RTS/CTS", "2", "5", "2", "2", "2", "2",
                                        "COM3", "2"});
        QTest::newRow("every line") << toledo << QStringList{"Toledo", "COM3", "4800", "7", "even", "s2", "RTS/CTS"}
                                    << toledo;
        // Position 3 in the stop-bits list is an entry with empty text, so an empty value is a
        // legal choice and must survive saving. LF line ends are read as well, and CR LF is
        // written back.
        QTest::newRow("LF only, stop bits empty")
            << QByteArray("Magellan\n19200\n8\nnone\n\nNenhum\n8\n8\n3\n0\n3\n0\nCOM2\n1\n")
            << QStringList{"Magellan", "COM2", "19200", "8", "none", "", "Nenhum"}
            << crlf({"Magellan", "19200", "8", "none", "", "Nenhum", "8", "8", "3", "0", "3", "0", "COM2", "1"});
        // The positions decide, not the texts, so the "x" lines are ignored. "abc", "99", "-1",
        // "2,0" and an empty line fall back to the defaults, while " 1" is still read as 1 and
        // gives 6 data bits. Saving then writes texts that match.
        QTest::newRow("lines that are no position")
            << crlf({"x", "x", "x", "x", "x", "x", "abc", "99", " 1", "-1", "2,0", "", "COM5", "4"})
            << QStringList{"", "COM5", "9600", "6", "none", "s1", "Nenhum"}
            << crlf({"", "9600", "6", "none", "s1", "Nenhum", "-1", "6", "1", "0", "0", "0", "COM5", "4"});
        // A port outside the list has position -1, so here the text line is what restores it.
        QTest::newRow("typed port") << crlf({"Filizola", "9600", "8", "none", "s1", "Nenhum", "1", "6", "3", "0", "0",
                                             "0", "/dev/ttyACM0", "-1"})
                                    << QStringList{"Filizola", "/dev/ttyACM0", "9600", "8", "none", "s1", "Nenhum"}
                                    << crlf({"Filizola", "9600", "8", "none", "s1", "Nenhum", "1", "6", "3", "0", "0",
                                             "0", "/dev/ttyACM0", "-1"});
        // The length is passed because the data begins with a zero byte, which would otherwise end
        // the string at once and leave an empty file.
        QTest::newRow("binary garbage") << QByteArray("\x00\xff\x01\r\n\x80\x81", 7)
                                        << QStringList{"", "COM1", "9600", "8", "none", "s1", "Nenhum"}
                                        << crlf({"", "9600", "8", "none", "s1", "Nenhum", "-1", "6", "3", "0", "0",
                                                 "0", "COM1", "0"});
        QTest::newRow("empty file") << QByteArray() << QStringList{"", "COM1", "9600", "8", "none", "s1", "Nenhum"}
                                    << crlf({"", "9600", "8", "none", "s1", "Nenhum", "-1", "6", "3", "0", "0", "0",
                                             "COM1", "0"});
    }
    void scaleSettingsLoad()
    {
        QFETCH(QByteArray, arquivo);
        QFETCH(QStringList, mostrado);
        QFETCH(QByteArray, gravado);
        m_root->write("c/kestrum/balanca.ini", arquivo);
        TFormConBala f;
        // Same order as the "mostrado" column: the port stands second here, although it comes near
        // the end in the file.
        const QStringList tela{f.ui->ComboBox1->currentText(), f.ui->ComboBox2->currentText(),
                               f.ui->ComboBox3->currentText(), f.ui->ComboBox4->currentText(),
                               f.ui->ComboBox5->currentText(), f.ui->ComboBox6->currentText(),
                               f.ui->ComboBox7->currentText()};
        QCOMPARE(tela, mostrado);
        // Saving without a change shows how odd input is put right: the file must now hold the
        // values on screen.
        f.ui->Button1->click();
        QCOMPARE(conteudo(balancaIni()), gravado);
    }

    void scaleSettingsTypedPortAndCloseBox()
    {
        {
            TFormConBala f;
            f.ui->ComboBox1->setCurrentIndex(2);
            f.ui->ComboBox2->setEditText("/dev/ttyUSB3");
            f.ui->SpeedButton1->click(); // closes without saving
            QCOMPARE(f.result(), int(QDialog::Rejected));
            // No file existed before, so its absence shows that the close box wrote nothing,
            // although both fields had been changed.
            QVERIFY(!QFile::exists(balancaIni()));
        }
        TFormConBala f;
        f.ui->ComboBox1->setCurrentIndex(2);
        f.ui->ComboBox2->setEditText("/dev/ttyUSB3");
        f.ui->Button1->click();
        const QByteArray gravado = conteudo(balancaIni());
        // The combo started on COM1, position 0. The typed text is in no list entry, so the
        // position has to be written as -1 and not as the old 0.
        QVERIFY(gravado.endsWith("\r\n/dev/ttyUSB3\r\n-1\r\n"));
        QVERIFY(gravado.startsWith("Toledo\r\n"));
        // What the sale screen's scale is given from it.
        const ConfigBalanca c = ConfigBalanca::Carrega();
        // Turns the stored texts into serial settings: "9600" and "8" come out as the numbers
        // checked below, and the port is the typed path.
        const devices::ConfigSerial s = c.SerialDaBalanca();
        QCOMPARE(c.modelo, 2);
        QCOMPARE(s.porta, QString("/dev/ttyUSB3"));
        QCOMPARE(s.baud, 9600);
        QCOMPARE(s.dataBits, 8);
        QVERIFY(ConfigBalanca().SerialDaBalanca().porta.isEmpty()); // no file, no port
    }

    void scaleModelWithoutProtocolSaysSo()
    {
        TFormConBala f;
        f.ui->ComboBox1->setCurrentIndex(4); // Urano
        QVERIFY(!f.ui->LabelAviso->isHidden());
        QVERIFY(f.ui->LabelAviso->text().contains("Urano"));
        QVERIFY(f.ui->LabelAviso->text().contains("não será lido"));
        // Switching to a model that can be read has to clear the warning again, and "Nenhuma"
        // needs none, since no scale is expected.
        f.ui->ComboBox1->setCurrentIndex(8); // Magellan
        QVERIFY(f.ui->LabelAviso->isHidden());
        f.ui->ComboBox1->setCurrentIndex(0); // Nenhuma
        QVERIFY(f.ui->LabelAviso->isHidden());
    }

    void scaleSettingsUnwritable()
    {
        // A folder where the file should be: the screen says why and stays.
        QDir().mkpath(balancaIni());
        TFormConBala f;
        // Queued before the click, since the failed save opens a message box that waits for an
        // answer.
        ui::queueClick("BitBtn1");
        f.ui->Button1->click();
        QVERIFY(f.result() != QDialog::Accepted);
        QVERIFY(ui::shownLog().last().text.contains("Balanca.INI"));
        QDir(balancaIni()).removeRecursively();
    }

    // --- Scale labels --------------------------------------------------------

    void scaleLabelSettings()
    {
        // The table is shared between tests, so the row is set to known values first.
        QVERIFY(m_logon->Conecta.ExecuteDirect("update EMPRESA set CONFIGBALANCA = 0, USARBALANCA = 'N'"));
        {
            TFormSConfBal f(m_logon->Conecta);
            QCOMPARE(f.ui->ComboBox1->count(), 6);
            QCOMPARE(f.ui->ComboBox1->currentText(),
                     QString("ICCCCVVVVVVVD  (codigo 4 digiros e valor na etiqueta)"));
            QCOMPARE(f.ui->ComboBox2->currentText(), QString("Não"));
            // Both controls are changed before leaving, so the unchanged column checked afterwards
            // is down to the button and not to a lack of edits.
            f.ui->ComboBox1->setCurrentIndex(4);
            f.ui->ComboBox2->setCurrentIndex(0);
            f.ui->Button2->click(); // "Retornar" keeps the row
        }
        QCOMPARE(empresa("CONFIGBALANCA").toInt(), 0);
        {
            TFormSConfBal f(m_logon->Conecta);
            f.ui->ComboBox1->setCurrentIndex(4);
            f.ui->ComboBox2->setCurrentIndex(0);
            f.ui->Button1->click();
            QCOMPARE(f.result(), int(QDialog::Accepted));
        }
        // The layout is stored as its list position, and the "Sim" entry at index 0 is stored as
        // the letter S.
        QCOMPARE(empresa("CONFIGBALANCA").toInt(), 4);
        QCOMPARE(empresa("USARBALANCA").toString(), QString("S"));
        // A new form has to show the saved values, which proves the way back from the table as
        // well.
        TFormSConfBal f(m_logon->Conecta);
        QCOMPARE(f.ui->ComboBox1->currentIndex(), 4);
        QCOMPARE(f.ui->ComboBox2->currentText(), QString("Sim"));
        f.ui->SpeedButton1->click();
        QVERIFY(ui::shownLog().isEmpty());
    }

    void scaleLabelSettingsOddValues_data()
    {
        QTest::addColumn<QString>("update");
        QTest::addColumn<int>("mostrado");
        QTest::addColumn<int>("gravado");
        // Only a stored S shows as "Sim": NULL, empty and "x" all show as "Não", and saving turns
        // each of them into N.
        QTest::newRow("empty flag") << "CONFIGBALANCA = 2, USARBALANCA = NULL" << 2 << 2;
        QTest::newRow("no layout stored") << "CONFIGBALANCA = NULL, USARBALANCA = ''" << 0 << 0;
        // There are six layouts, positions 0 to 5, so 9 selects nothing. Saving with nothing
        // selected has to keep the 9 instead of overwriting it with -1.
        QTest::newRow("not a layout") << "CONFIGBALANCA = 9, USARBALANCA = 'x'" << -1 << 9;
    }
    void scaleLabelSettingsOddValues()
    {
        QFETCH(QString, update);
        QFETCH(int, mostrado);
        QFETCH(int, gravado);
        QVERIFY(m_logon->Conecta.ExecuteDirect("update EMPRESA set " + update));
        TFormSConfBal f(m_logon->Conecta);
        QCOMPARE(f.ui->ComboBox1->currentIndex(), mostrado);
        QCOMPARE(f.ui->ComboBox2->currentText(), QString("Não"));
        f.ui->Button1->click();
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QCOMPARE(empresa("USARBALANCA").toString(), QString("N"));
        QCOMPARE(empresa("CONFIGBALANCA").toInt(), gravado);
    }

    void labelHelpScreen()
    {
        TFormConfBalanca f;
        QCOMPARE(f.windowTitle(), QString(".: Configuração da Balança :."));
        // Joined, the four labels spell a code that fits the layout ICCCCVVVVVVVD: 2, 0011,
        // 0000174 and 6. The seven V digits are the price in cents, hence R$ 1,74.
        QCOMPARE(f.ui->Label5->text() + f.ui->Label6->text() + f.ui->Label7->text() + f.ui->Label8->text(),
                 QString("2001100001746"));
        QCOMPARE(f.ui->Label16->text(), QString("0000174  é o preço a pagar informado pela balança  R$ 1,74 "));
        f.ui->BitBtn1->click();
        QVERIFY(f.isHidden());
    }

    // --- Cash drawer ----------------------------------------------------------

    void drawerDefaultsAndReturnWrites()
    {
        TForm1 f;
        QCOMPARE(f.ui->cbxModelo->currentText(), QString("gavSerialGerbo"));
        QCOMPARE(f.ACBrGAV1->Modelo(), int(devices::gavSerialGerbo));
        // The component's own port until one is stored.
        QCOMPARE(f.ui->cbxPorta->currentText(), QString("LPT2"));
        QCOMPARE(f.ACBrGAV1->Porta(), QString("LPT2"));
        QVERIFY(f.ui->Edit1->isHidden());
        // On a screen opened by hand neither timer may run, so nothing opens the drawer or closes
        // the window by itself.
        QVERIFY(!f.Timer1->isActive() && !f.Timer2->isActive());
        f.show();
        f.ui->BitBtn1->click();
        QVERIFY(f.isHidden());
        // Layout of the file: model position, port position, model text, port text, command
        // position, command text. Merely returning writes it, even if nothing was changed.
        QCOMPARE(conteudo(gavetaIni()),
                 crlf({"2", "6", "gavSerialGerbo", "LPT2", "0", "#027,#112,#048,#050 | Zantus"}));
    }

    void drawerLoads_data()
    {
        QTest::addColumn<QByteArray>("arquivo");
        QTest::addColumn<int>("modelo");
        QTest::addColumn<QString>("porta");
        QTest::addColumn<QString>("comando");
        QTest::newRow("printer drawer") << crlf({"4", "5", "gavImpressoraComum", "LPT1", "3", "#027,v,#140 | Bematech"})
                                        << 4 << "LPT1" << "#027,v,#140 | Bematech";
        // Both -1 positions mean that the value is not in its list, so the port and the command
        // come from their text lines.
        QTest::newRow("typed port and command")
            << crlf({"1", "-1", "gavSerialMenno", "/dev/ttyUSB1", "-1", "#027,#112,#000,#025,#250"}) << 1
            << "/dev/ttyUSB1" << "#027,#112,#000,#025,#250";
        // No fiscal printer here: the component keeps the model it had.
        QTest::newRow("fiscal printer drawer") << crlf({"3", "0", "gavImpressoraECF", "COM1", "4", "#254 | Daruma"})
                                               << 4 << "COM1" << "#254 | Daruma";
        // A file too short to hold a port line leaves the port blank, unlike no file at all, which
        // gives LPT2. Model and command fall back to their defaults.
        QTest::newRow("garbage") << QByteArray("\xff\xfe\x00zz\r\n9\r\n", 9) << 2 << "" << "#027,#112,#048,#050 | Zantus";
    }
    void drawerLoads()
    {
        QFETCH(QByteArray, arquivo);
        QFETCH(int, modelo);
        QFETCH(QString, porta);
        QFETCH(QString, comando);
        escreveGaveta(arquivo);
        TForm1 f;
        QCOMPARE(f.ui->cbxModelo->currentIndex(), modelo);
        // Checked on the combo and on the component, because a screen showing one model while the
        // component uses another would send the pulse the wrong way.
        QCOMPARE(f.ACBrGAV1->Modelo(), modelo);
        QCOMPARE(f.ui->cbxPorta->currentText(), porta);
        QCOMPARE(f.ACBrGAV1->Porta(), porta);
        QCOMPARE(f.ui->cbxComando->currentText(), comando);
    }

    void drawerManualOpeningStaysOpen()
    {
        ParPty pty;
        QVERIFY(pty.valido());
        // Set before the form exists, so that "COM2" already leads to the pseudo-terminal whenever
        // the port is opened.
        files::setPortOverride("COM2", pty.escravo());
        TForm1 f;
        f.show();
        f.ui->cbxPorta->setCurrentIndex(1);
        f.cbxPortaChange();
        f.ui->cbxComando->setCurrentIndex(1);
        f.ui->btAbrir->click();
        // Each #nnn is a decimal byte and a bare letter is sent as it is: #027,p,#000,#050,#200
        // gives 1B 70 00 32 C8. The name after the bar is not sent. The length is given because of
        // the zero byte in the middle.
        QCOMPARE(pty.le(), QByteArray("\x1bp\x00\x32\xc8", 5));
        QVERIFY(f.isVisible());
        QVERIFY(f.ui->btAbrir->isEnabled());
        QVERIFY(ui::shownLog().isEmpty());
        f.close();
        // Closing the window stores the settings too, with port position 1 and command position 1
        // as chosen above.
        QCOMPARE(conteudo(gavetaIni()),
                 crlf({"2", "1", "gavSerialGerbo", "COM2", "1", "#027,p,#000,#050,#200 | Schalter"}));
        QVERIFY(!f.ACBrGAV1->Ativo());
    }

    void drawerFailureKeepsScreenUsable()
    {
        // Leads the port to a device path that does not exist, so opening it must fail.
        files::setPortOverride("COM2", "/dev/marvetta-sem-gaveta");
        TForm1 f;
        f.show();
        f.ui->cbxPorta->setCurrentIndex(1);
        f.cbxPortaChange();
        ui::queueClick("BitBtn1");
        f.ui->btAbrir->click();
        QVERIFY(ui::shownLog().last().text.contains("não existe"));
        QVERIFY(f.isVisible());
        // The button has to be usable again after the failure, so that the user can correct the
        // port and retry.
        QVERIFY(f.ui->btAbrir->isEnabled());
        f.close();
    }

    void automaticOpening_data()
    {
        QTest::addColumn<QString>("alvo"); // "" = the pty
        QTest::addColumn<bool>("mensagem");
        QTest::newRow("opens") << "" << false;
        QTest::newRow("port missing") << "/dev/marvetta-sem-lpt" << true;
    }
    void automaticOpening()
    {
        QFETCH(QString, alvo);
        QFETCH(bool, mensagem);
        ParPty pty;
        QVERIFY(pty.valido());
        files::setPortOverride("LPT1", alvo.isEmpty() ? pty.escravo() : alvo);
        escreveGaveta(crlf({"4", "5", "gavImpressoraComum", "LPT1", "3", "#027,v,#140 | Bematech"}));
        bool fechou = false;
        // Runs while AbreGavetaAutomatica is still busy with its screen. The wait keeps processing
        // events, so the screen's timers can fire, and gives up after five seconds. A failed
        // QVERIFY in here leaves only the lambda, and fechou then stays false for the check below.
        ui::queueHandler([&](QDialog *d) {
            QVERIFY(qobject_cast<TForm1 *>(d));
            // The screen opens the drawer by itself and closes.
            fechou = QTest::qWaitFor([d] { return !d->isVisible(); }, 5000);
        });
        // Queued second, because the message box opens on top of the screen, after the first
        // handler has already been taken.
        if (mensagem)
            ui::queueClick("BitBtn1");
        AbreGavetaAutomatica();
        // Holds for both rows: even when the port is absent, the screen closes by itself once the
        // message has been answered.
        QVERIFY(fechou);
        // #027,v,#140 becomes 1B 76 8C. In the failing row the pseudo-terminal is not the target
        // of LPT1, so nothing may arrive there.
        QCOMPARE(pty.le(), alvo.isEmpty() ? QByteArray("\x1bv\x8c") : QByteArray());
        QCOMPARE(ui::shownLog().size(), mensagem ? 1 : 0);
        if (mensagem)
            QVERIFY(ui::shownLog().last().text.contains("não pôde ser aberta"));
        // Rewritten on the way out, as at every close.
        QCOMPARE(conteudo(gavetaIni()), crlf({"4", "5", "gavImpressoraComum", "LPT1", "3", "#027,v,#140 | Bematech"}));
    }
};

// As in the other test class, the moc output has to be included after the class, because Q_OBJECT
// is used in a .cpp file.
MARVETTA_REGISTER_TEST(TestDispositivos)

#include "tst_dispositivos.moc"
