#include "tests/sale/apoio/BaseVenda.h"
#include "tests/sale/apoio/ApoioVenda.h"

#include "core/dispositivos/ConfigBalanca.h"
#include "core/dispositivos/UnitConBala.h"
#include "platform/db/MemTable.h"
#include "platform/devices/Balanca.h"
#include "platform/files/LinesFile.h"
#include "platform/files/Paths.h"
#include "sale/entrada/BalancaVenda.h"
#include "sale/entrada/ConsultaPrecos.h"
#include "sale/entrada/UnitFatura.h"
#include "sale/fechamento/UnitVendaRapida.h"
#include "tests/support/SimuladorBalanca.h"
#include "ui_UnitConBala.h"
#include "ui_UnitFatura.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

using devices::LeituraBalanca;

Q_DECLARE_METATYPE(LeituraBalanca::Estado)

// The sale screen open on the demo shop, with the scale's settings and a
// weighed product at hand. The scale plays on a pseudo-terminal, so the
// screen reads a real serial line.
class PaineisVenda : protected TelaVenda {
protected:
    BaseVenda v;

    // Balanca.INI as the settings screen writes it: that model on "COM2",
    // which leads to the simulator.
    static void balancaEm(const QString &porta, int modelo, const QString &nomePorta = "COM2")
    {
        files::setPortOverride("COM2", porta);
        ConfigBalanca c;
        c.modelo = modelo;
        c.portaTexto = nomePorta;
        c.porta = nomePorta == "COM2" ? 1 : -1;
        QString erro;
        QVERIFY2(c.Grava(&erro), qPrintable(erro));
    }

    // Waits until the scale has answered n more times than `desde`.
    bool esperaLeituras(quint64 desde, int n, int limiteMs = 8000)
    {
        return QTest::qWaitFor([&] { return m_f->ACBrBAL1->Leituras() >= desde + quint64(n); }, limiteMs);
    }

    // A product sold by weight (QUEIJO MINAS KG, 9,12 a kilo) on the quantity field.
    void queijo()
    {
        digita(ui()->Edit1, "001230");
        QCOMPARE(foco(), static_cast<QWidget *>(ui()->Edit2));
        QVERIFY(ui()->CheckBox3->isChecked());
        QCOMPARE(ui()->Edit2->text(), QString("0"));
    }
    // Enter on the quantity (a weighed product goes on to its price), Enter on the price.
    void confirma()
    {
        QTest::keyClick(ui()->Edit2, Qt::Key_Return);
        QCOMPARE(foco(), static_cast<QWidget *>(ui()->Edit3));
        QTest::keyClick(ui()->Edit3, Qt::Key_Return);
        QCOMPARE(foco(), static_cast<QWidget *>(ui()->Edit1));
    }
};

// The sale screen's price lookup and its rights timer.
class TestPaineis : public QObject, PaineisVenda {
    Q_OBJECT
private slots:
    void initTestCase() { QCOMPARE(v.criaModelo(), QString()); }
    void init() { v.prepara(); }
    void cleanup()
    {
        m_f.reset();
        files::clearPortOverrides();
        v.encerra();
    }

    // --- Price lookup ---------------------------------------------------------------

    void priceLookupSearch_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("codigos");
        // Codes first, then names, then barcodes.
        QTest::newRow("in a code") << "7891" << QStringList{"2123400567891"};
        QTest::newRow("in a name") << "ARROZ" << QStringList{"000002"};
        QTest::newRow("in a barcode") << "1000000" << QStringList{"000123"};
        QTest::newRow("by name") << "PÃO" << QStringList{"000012", "000011"};
        QTest::newRow("by name, without accents") << "pao" << QStringList{"000012", "000011"};
        QTest::newRow("by name, accented where it is not") << "ÁRROZ" << QStringList{"000002"};
        QTest::newRow("nothing") << "XYZ" << QStringList{};
        QTest::newRow("a quote") << "D'AGUA" << QStringList{};
    }
    void priceLookupSearch()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, codigos);
        db::MemTable busca;
        for (const char *f : {"CODIGO", "NOME"})
            busca.addField(f, QMetaType::QString);
        busca.addField("VALOR", QMetaType::Double);
        busca.Open();
        QVERIFY(ConsultaPrecos(&v.logon->Conecta, texto, busca));
        QStringList achados;
        for (busca.First(); !busca.Eof(); busca.Next())
            achados << busca.FieldByName("CODIGO").AsString();
        QCOMPARE(achados, codigos);
    }

    void priceLookupFiftyByName()
    {
        // Sixty products put in backwards: the first fifty by name come back.
        for (int i = 60; i >= 1; --i)
            QVERIFY(v.principal(QString("insert into PRODUTOS (ID, CODIGO, NOME, VALOR) values (%1, 'L%2', 'LOTE %2', 1)")
                                    .arg(1000 + i)
                                    .arg(i, 2, 10, QChar('0'))));
        db::MemTable busca;
        for (const char *f : {"CODIGO", "NOME"})
            busca.addField(f, QMetaType::QString);
        busca.addField("VALOR", QMetaType::Double);
        busca.Open();
        QVERIFY(ConsultaPrecos(&v.logon->Conecta, "  LOTE ", busca));
        QCOMPARE(busca.RecordCount(), 50);
        busca.First();
        QCOMPARE(busca.FieldByName("NOME").AsString(), QString("LOTE 01"));
        busca.Last();
        QCOMPARE(busca.FieldByName("NOME").AsString(), QString("LOTE 50"));
        // The text is bound, without its blanks; the statement is the same
        // for every text.
        const QVector<db::Comando> comandos = SqlConsultaPrecos(" LOTE ");
        QCOMPARE(comandos.size(), 3);
        QCOMPARE(comandos.at(1).valores, QVariantList{"LOTE"});
        QCOMPARE(comandos.at(1).sql, SqlConsultaPrecos("ARROZ").at(1).sql);
    }

    void priceLookupPanel()
    {
        abre();
        ui()->SpeedButton13->click();
        QVERIFY(ui()->Panel6->isVisible());
        QCOMPARE(foco(), static_cast<QWidget *>(ui()->Edit7));
        QCOMPARE(ui()->Edit7->text(), QString());
        // Typed in small letters, looked up in capitals.
        QAbstractItemModel *grade = ui()->DBGrid3->model();
        QTest::keyClicks(ui()->Edit7, "arroz");
        QCOMPARE(ui()->Edit7->text(), QString("ARROZ"));
        // Searched once the typing pauses.
        QTRY_COMPARE(grade->rowCount(), 1);
        QCOMPARE(grade->index(0, 1).data().toString(), QString("ARROZ TIPO 1 5KG"));
        QCOMPARE(grade->index(0, 2).data().toString(), QString("27,90"));
        // Enter goes to "Fechar"; Enter there closes the panel.
        QTest::keyClick(ui()->Edit7, Qt::Key_Return);
        QCOMPARE(foco(), static_cast<QWidget *>(ui()->BitBtn6));
        QTest::keyClick(ui()->BitBtn6, Qt::Key_Return);
        QVERIFY(!ui()->Panel6->isVisible());
        QCOMPARE(foco(), static_cast<QWidget *>(ui()->Edit1));
        // Opened again it starts from an empty search, which lists every
        // product (30 here), and its close box closes it too.
        ui()->SpeedButton13->click();
        QCOMPARE(ui()->Edit7->text(), QString());
        QTRY_COMPARE(grade->rowCount(), 30);
        // A barcode scanned and confirmed at once is searched before the cursor moves on.
        QTest::keyClicks(ui()->Edit7, "7899999000077");
        QTest::keyClick(ui()->Edit7, Qt::Key_Return);
        QCOMPARE(grade->rowCount(), 1);
        QCOMPARE(grade->index(0, 1).data().toString(), QString("LEITE INTEGRAL 1L"));
        QCOMPARE(foco(), static_cast<QWidget *>(ui()->BitBtn6));
        ui()->SpeedButton12->click();
        QVERIFY(!ui()->Panel6->isVisible());
        // Nothing of it reached the sale.
        QCOMPARE(LinhasNaVenda(), 0);
        QVERIFY(BaseVenda::mensagens().isEmpty());
    }

    // The price prompt of a product without a price: leaving it for another
    // field brings the cursor back to the line's quantity, the prompt stays
    // until a price is given.
    void pricePromptHoldsTheLine()
    {
        abre();
        ui::queueClick("BitBtn1");
        digita(ui()->Edit1, "000125");
        ativa();
        QTest::keyClick(ui()->Edit2, Qt::Key_Return);
        QVERIFY(ui()->Panel38->isVisible());
        QCOMPARE(foco(), static_cast<QWidget *>(ui()->Edit9));
        ui()->Cliente->setFocus();
        QCOMPARE(foco(), static_cast<QWidget *>(ui()->Edit2));
        QVERIFY(ui()->Panel38->isVisible());
        QCOMPARE(LinhasNaVenda(), 0);
        // Enter asks again; a price given there adds the line.
        QTest::keyClick(ui()->Edit2, Qt::Key_Return);
        QCOMPARE(foco(), static_cast<QWidget *>(ui()->Edit9));
        QTest::keyClicks(ui()->Edit9, "12,5");
        QTest::keyClick(ui()->BitBtn5, Qt::Key_Space);
        QVERIFY(!ui()->Panel38->isVisible());
        QCOMPARE(LinhasNaVenda(), 1);
        QCOMPARE(m_f->TotalLiquido(), QString("12,50"));
        QCOMPARE(foco(), static_cast<QWidget *>(ui()->Edit1));
    }

    // --- Rights ---------------------------------------------------------------------

    // A cashier whose own mask locks the price: a supervisor signing for one
    // item cancel, or a signature given up, leaves the lock in place, also
    // while the rights timer runs under the signature dialog.
    void priceLockHoldsThroughSignatures_data()
    {
        QTest::addColumn<int>("caixa");
        QTest::addColumn<QString>("assinante");
        QTest::newRow("session closed, approved") << 0 << "MASTER";
        QTest::newRow("session closed, cancelled") << 0 << "-";
        QTest::newRow("session open, approved") << 1 << "MASTER";
        QTest::newRow("session open, cancelled") << 1 << "-";
    }
    void priceLockHoldsThroughSignatures()
    {
        QFETCH(int, caixa);
        QFETCH(QString, assinante);
        const int caixaComTrava = 3839 | 256;
        QVERIFY(v.logon->ConLocal.ExecuteDirect(QString("update CONTCAIXA set CAIXA = %1").arg(caixa)));
        MascaraAcesso = caixaComTrava;
        abre();
        QVERIFY(!ui()->Edit3->isEnabled());
        QVERIFY(!ui()->SpeedButton59->isEnabled());
        // With a session open the timer did its one tick at the start.
        QCOMPARE(m_f->Timer2->isActive(), caixa == 0);
        bool travadoNoDialogo = false;
        ui::queueHandler([&, assinante](QDialog *d) {
            // The dialog stays up while the timer ticks (the mask is 0 meanwhile).
            QTest::qWait(1300);
            travadoNoDialogo = !ui()->Edit3->isEnabled() && !ui()->SpeedButton59->isEnabled();
            auto *a = qobject_cast<TFormAcessos *>(d);
            QVERIFY(a);
            if (assinante == "-") {
                a->ui->BitBtn2->click();
                return;
            }
            a->ui->Edit1->setText(assinante);
            a->ui->Edit2->setText("1234");
            a->ui->BitBtn1->click();
        });
        if (assinante == "-")
            ui::queueClick("BitBtn1");
        QTest::keyClick(ui()->Edit1, Qt::Key_F5);
        ativa();
        QVERIFY(travadoNoDialogo);
        QCOMPARE(MascaraAcesso, caixaComTrava);
        QCOMPARE(ui()->Panel4->isVisible(), assinante != "-");
        QCOMPARE(BaseVenda::mensagens(), assinante == "-" ? QStringList{"Não autorizado"} : QStringList{});
        QTest::qWait(1100);
        QVERIFY(!ui()->Edit3->isEnabled());
        if (assinante != "-")
            ui()->BitBtn8->click();
        QVERIFY(!ui()->Edit3->isEnabled());
        QVERIFY(!ui()->SpeedButton59->isEnabled());
        QTest::keyClick(ui()->Edit1, Qt::Key_F10);
        QVERIFY(!ui()->Panel36->isVisible());
    }

    // Closing a sale makes the fields ready for the next one; the price of a
    // cashier whose rights lock it stays locked.
    void priceLockHoldsAfterClosingASale()
    {
        MascaraAcesso = 3839 | 256;
        abre();
        digita(ui()->Edit1, "000001");
        QTest::keyClick(ui()->Edit2, Qt::Key_Return);
        QCOMPARE(LinhasNaVenda(), 1);
        bool pagamento = false;
        ui::queueHandler([&](QDialog *d) {
            auto *tela = qobject_cast<TFormVenRapida *>(d);
            QVERIFY(tela);
            pagamento = true;
            tela->SpeedButton4Click(); // left without a sale
        });
        QTest::keyClick(ui()->Edit1, Qt::Key_F3);
        ativa();
        QVERIFY(pagamento);
        QVERIFY(ui()->Edit1->isEnabled());
        QVERIFY(ui()->Edit2->isEnabled());
        QVERIFY(!ui()->Edit3->isEnabled());
        QVERIFY(!ui()->SpeedButton59->isEnabled());
    }

    void rightsTimerWhileTheSessionIsClosed()
    {
        QVERIFY(v.logon->ConLocal.ExecuteDirect("update CONTCAIXA set CAIXA = 0"));
        abre();
        QVERIFY(ui()->Edit3->isEnabled());
        ui()->Cliente->setFocus();
        // The rights are applied again every second...
        MascaraAcesso = 3839 | 256;
        QTRY_VERIFY_WITH_TIMEOUT(!ui()->Edit3->isEnabled(), 2500);
        QVERIFY(!ui()->SpeedButton59->isEnabled());
        MascaraAcesso = 3839;
        QTRY_VERIFY_WITH_TIMEOUT(ui()->Edit3->isEnabled(), 2500);
        QCOMPARE(foco(), static_cast<QWidget *>(ui()->Cliente));
        // ...until a session is opened from the screen: within a second the
        // cursor is in the code field and the timer stops.
        Logon->Valores.caixa = 7;
        QTRY_COMPARE_WITH_TIMEOUT(foco(), static_cast<QWidget *>(ui()->Edit1), 2500);
        QVERIFY(!m_f->Timer2->isActive());
        MascaraAcesso = 3839 | 256;
        QTest::qWait(1100);
        QVERIFY(ui()->Edit3->isEnabled());
    }
};

// The sale screen's scale.
class TestBalancaTela : public QObject, PaineisVenda {
    Q_OBJECT
private slots:
    void initTestCase() { QCOMPARE(v.criaModelo(), QString()); }
    void init() { v.prepara(); }
    void cleanup()
    {
        m_f.reset();
        files::clearPortOverrides();
        v.encerra();
    }

    // --- The scale ------------------------------------------------------------------

    void weightIntoQuantity_data()
    {
        QTest::addColumn<LeituraBalanca::Estado>("estado");
        QTest::addColumn<double>("peso");
        QTest::addColumn<QString>("quantidade"); // empty: the field is left as it is
        using E = LeituraBalanca;
        QTest::newRow("1,25 kg") << E::Peso << 1.25 << "1,25";
        QTest::newRow("2 kg") << E::Peso << 2.0 << "2";
        QTest::newRow("0,305 kg") << E::Peso << 0.305 << "0,305";
        QTest::newRow("heavy") << E::Peso << 1234.5678 << "1234,568";
        QTest::newRow("zero") << E::Peso << 0.0 << "";
        QTest::newRow("below a gram") << E::Peso << 0.0004 << "";
        QTest::newRow("negative") << E::Negativo << 0.0 << "0";
        QTest::newRow("unstable") << E::Instavel << 0.0 << "0";
        QTest::newRow("overload") << E::Sobrecarga << 0.0 << "0";
        QTest::newRow("no reading") << E::SemLeitura << 0.0 << "";
    }
    void weightIntoQuantity()
    {
        QFETCH(LeituraBalanca::Estado, estado);
        QFETCH(double, peso);
        QFETCH(QString, quantidade);
        LeituraBalanca l;
        l.estado = estado;
        l.peso = peso;
        QString q = "antes";
        QCOMPARE(QuantidadeDaLeitura(l, &q), !quantidade.isEmpty());
        QCOMPARE(q, quantidade.isEmpty() ? QString("antes") : quantidade);
    }

    void settingsTheTimersTake()
    {
        // The activation timer: texts of lines 1 and 2, model of line 6, port
        // of line 12; a line that is no number keeps what the scale had.
        AjusteBalanca atual;
        atual.modelo = devices::balFilizola;
        atual.serial.baud = 4800;
        atual.serial.dataBits = 7;
        v.root->write("c/kestrum/balanca.ini", "Toledo\r\n19200\r\n8\r\nnone\r\ns1\r\nNenhum\r\n2\r\n8\r\n3\r\n0\r\n0\r\n0\r\nCOM3\r\n2\r\n");
        AjusteBalanca a = AjusteDoArquivo(files::LinesFile::open(kBalancaIni), atual);
        QCOMPARE(a.modelo, int(devices::balToledo));
        QCOMPARE(a.serial.baud, 19200);
        QCOMPARE(a.serial.dataBits, 8);
        QCOMPARE(a.serial.porta, QString("COM3"));
        v.root->write("c/kestrum/balanca.ini", "Toledo\r\nrapido\r\n\r\nnone\r\ns1\r\nNenhum\r\nx\r\n");
        a = AjusteDoArquivo(files::LinesFile::open(kBalancaIni), atual);
        QCOMPARE(a.modelo, int(devices::balFilizola));
        QCOMPARE(a.serial.baud, 4800);
        QCOMPARE(a.serial.dataBits, 7);
        QCOMPARE(a.serial.porta, QString());
        // The configuration: the positions over the lists as they are.
        ConfigBalanca listas;
        listas.baud = 9; // 38400
        listas = ConfigBalanca::Carrega(listas);
        QVERIFY(listas.existe);
        QCOMPARE(listas.baud, 9);
        QCOMPARE(listas.modelo, -1);
        v.root->write("c/kestrum/balanca.ini", "Toledo\r\n19200\r\n7\r\nnone\r\ns1\r\nNenhum\r\n2\r\n8\r\n2\r\n0\r\n0\r\n0\r\nCOM3\r\n2\r\n");
        a = AjusteDasListas(ConfigBalanca::Carrega(listas));
        QCOMPARE(a.modelo, int(devices::balToledo));
        QCOMPARE(a.serial.baud, 19200);
        QCOMPARE(a.serial.dataBits, 7);
        QCOMPARE(a.serial.porta, QString("COM3"));
        QVERIFY(QFile::remove(v.root->file("c/kestrum/balanca.ini")));
        const ConfigBalanca semArquivo = ConfigBalanca::Carrega(listas);
        QVERIFY(!semArquivo.existe);
        QCOMPARE(semArquivo.baud, 9);
        QCOMPARE(AjusteDasListas(semArquivo).serial.porta, QString());
    }

    // A weighed product on the quantity field is read from the scale; the
    // weight is sold, and the next product, not sold by weight, keeps its
    // own quantity with the cheese still on the scale.
    void weightReadIntoTheLine()
    {
        SimuladorBalanca sim(SimuladorBalanca::Enq);
        QVERIFY(sim.valido());
        sim.setPeso(1.25);
        balancaEm(sim.porta(), devices::balToledo);
        abre();
        QVERIFY(m_f->ACBrBAL1->Ativo()); // started when the screen was shown
        QCOMPARE(sim.pedidos(), 0);      // but nothing is asked for yet
        queijo();
        QTRY_COMPARE_WITH_TIMEOUT(ui()->Edit2->text(), QString("1,25"), 5000);
        QCOMPARE(ui()->RotuloQuantidade->text(), QString("Quantidade"));
        confirma();
        const QList<ItemVenda> &itens = VendaAberta().itens;
        QCOMPARE(itens.size(), 1);
        QCOMPARE(itens[0].codigo, QString("001230"));
        QCOMPARE(itens[0].quantidade, 1.25);
        QCOMPARE(m_f->TotalLiquido(), QString("11,40"));
        // The next product is not sold by weight: no request, its quantity
        // stays, and the scale is closed at the next tick.
        digita(ui()->Edit1, "000123");
        QCOMPARE(foco(), static_cast<QWidget *>(ui()->Edit2));
        QVERIFY(!ui()->CheckBox3->isChecked());
        const int pedidos = sim.pedidos();
        QTRY_VERIFY_WITH_TIMEOUT(!m_f->ACBrBAL1->Ativo(), 2500);
        QTest::qWait(300);
        QCOMPARE(sim.pedidos(), pedidos);
        QCOMPARE(ui()->Edit2->text(), QString("1"));
        QTest::keyClick(ui()->Edit2, Qt::Key_Return);
        QCOMPARE(itens.size(), 2);
        QCOMPARE(itens.last().quantidade, 1.0);
        // A weighed product again: the scale is opened again and read.
        sim.setPeso(0.5);
        queijo();
        QTRY_COMPARE_WITH_TIMEOUT(ui()->Edit2->text(), QString("0,5"), 5000);
        QVERIFY(m_f->ACBrBAL1->Ativo());
        // Leaving the field stops the reading: a new weight is not taken.
        QTest::keyClick(ui()->Edit2, Qt::Key_Return);
        QCOMPARE(foco(), static_cast<QWidget *>(ui()->Edit3));
        sim.setPeso(3);
        const quint64 lidas = m_f->ACBrBAL1->Leituras();
        QTest::qWait(1500);
        QVERIFY(m_f->ACBrBAL1->Leituras() <= lidas + 1); // at most the answer already on its way
        QCOMPARE(ui()->Edit2->text(), QString("0,5"));
        QTest::keyClick(ui()->Edit3, Qt::Key_Return);
        QCOMPARE(itens.size(), 3);
        QCOMPARE(itens.last().quantidade, 0.5);
        QVERIFY(BaseVenda::mensagens().isEmpty());
    }

    // What the scale answers, and what ends up sold: only a weight the scale
    // stands by, or a quantity the cashier typed, makes a line.
    void scaleAnswers_data()
    {
        QTest::addColumn<QByteArray>("resposta");
        QTest::addColumn<QString>("digitado"); // typed by the cashier after the first reading
        QTest::addColumn<QString>("quantidade");
        QTest::addColumn<bool>("semLeitura"); // the caption says the scale gives no reading
        QTest::addColumn<double>("vendido");  // 0: nothing added
        const QByteArray peso2 = SimuladorBalanca::respostaPeso(SimuladorBalanca::Enq, 2);
        const QByteArray zero = SimuladorBalanca::respostaPeso(SimuladorBalanca::Enq, 0);
        QTest::newRow("2 kg") << peso2 << "" << "2" << false << 2.0;
        QTest::newRow("a weight replaces what was typed") << peso2 << "3" << "2" << false << 2.0;
        QTest::newRow("zero keeps what was typed") << zero << "3" << "3" << false << 3.0;
        QTest::newRow("zero: nothing sold") << zero << "" << "0" << false << 0.0;
        QTest::newRow("negative") << QByteArray("\x02NNNNN\x03") << "3" << "0" << false << 0.0;
        QTest::newRow("unstable") << QByteArray("\x02IIIII\x03") << "3" << "0" << false << 0.0;
        QTest::newRow("noise") << QByteArray("\x7f\x80\xfe\x13") << "" << "0" << true << 0.0;
        QTest::newRow("noise keeps what was typed") << QByteArray("\x02?x#!!\x03") << "1,5" << "1,5" << true << 1.5;
    }
    void scaleAnswers()
    {
        QFETCH(QByteArray, resposta);
        QFETCH(QString, digitado);
        QFETCH(QString, quantidade);
        QFETCH(bool, semLeitura);
        QFETCH(double, vendido);
        SimuladorBalanca sim(SimuladorBalanca::Enq);
        sim.setResposta(resposta);
        balancaEm(sim.porta(), devices::balToledo);
        abre();
        queijo();
        QVERIFY(esperaLeituras(0, 1));
        if (!digitado.isEmpty()) {
            digita(ui()->Edit2, digitado, false);
            QCOMPARE(ui()->Edit2->text(), digitado);
        }
        // Two whole requests after the typing.
        QVERIFY(esperaLeituras(m_f->ACBrBAL1->Leituras(), 2));
        QCOMPARE(ui()->Edit2->text(), quantidade);
        QCOMPARE(ui()->RotuloQuantidade->text(), semLeitura ? QString("Balança sem leitura") : QString("Quantidade"));
        QCOMPARE(ui()->RotuloQuantidade->toolTip().isEmpty(), !semLeitura);
        confirma();
        QCOMPARE(ui()->RotuloQuantidade->text(), QString("Quantidade"));
        QCOMPARE(LinhasNaVenda(), vendido > 0 ? 1 : 0);
        if (vendido > 0) {
            QCOMPARE(VendaAberta().itens.first().quantidade, vendido);
        }
        QVERIFY(BaseVenda::mensagens().isEmpty());
    }

    // A scale that never answers: the screen keeps working while each
    // request waits for its time limit, says that the scale gives no
    // reading, and the cashier types the weight.
    void silentScaleKeepsTheScreenResponsive()
    {
        SimuladorBalanca sim(SimuladorBalanca::Enq);
        sim.setSilencio();
        balancaEm(sim.porta(), devices::balToledo);
        abre();
        queijo();
        int tiques = 0;
        QTimer outro;
        connect(&outro, &QTimer::timeout, [&] { ++tiques; });
        outro.start(50);
        QElapsedTimer relogio;
        relogio.start();
        QTRY_VERIFY_WITH_TIMEOUT(m_f->ACBrBAL1->Aguardando(), 3000);
        // Typing while the request waits.
        digita(ui()->Edit2, "0,75", false);
        QCOMPARE(ui()->Edit2->text(), QString("0,75"));
        QTRY_COMPARE_WITH_TIMEOUT(ui()->RotuloQuantidade->text(), QString("Balança sem leitura"), 6000);
        QCOMPARE(ui()->RotuloQuantidade->toolTip(), QString("A balança não respondeu."));
        QCOMPARE(m_f->ACBrBAL1->UltimaLeitura().estado, LeituraBalanca::SemLeitura);
        // The screen's loop ran all along: a blocking read would have held it
        // for the whole two-second limit.
        QVERIFY2(tiques >= relogio.elapsed() / 100, qPrintable(QString("%1 ticks in %2 ms").arg(tiques).arg(relogio.elapsed())));
        QCOMPARE(ui()->Edit2->text(), QString("0,75"));
        confirma();
        QCOMPARE(LinhasNaVenda(), 1);
        QCOMPARE(VendaAberta().itens.first().quantidade, 0.75);
        QVERIFY(BaseVenda::mensagens().isEmpty());
    }

    void scaleThatCannotOpenSaysSo()
    {
        // The port named in the file is not there: the screen opens silently,
        // and the quantity caption says why the weight does not come.
        balancaEm("/nao/existe/tty", devices::balToledo);
        abre();
        QVERIFY(!m_f->ACBrBAL1->Ativo());
        queijo();
        QTRY_COMPARE_WITH_TIMEOUT(ui()->RotuloQuantidade->text(), QString("Balança sem leitura"), 3000);
        QVERIFY(!ui()->RotuloQuantidade->toolTip().isEmpty());
        digita(ui()->Edit2, "2");
        QTest::keyClick(ui()->Edit3, Qt::Key_Return);
        QCOMPARE(LinhasNaVenda(), 1);
        QVERIFY(BaseVenda::mensagens().isEmpty());
    }

    // After the scale settings screen the scale is started again; one that
    // cannot be started is reported.
    void afterTheSettingsScreen_data()
    {
        QTest::addColumn<int>("modelo"); // -2: no settings file
        QTest::addColumn<QString>("porta");
        QTest::addColumn<bool>("inicia");
        QTest::newRow("no settings file") << -2 << "" << false;
        QTest::newRow("no model chosen") << -1 << "COM2" << false;
        QTest::newRow("model without a protocol") << int(devices::balUrano) << "COM2" << false;
        QTest::newRow("port that is not there") << int(devices::balToledo) << "/nao/existe/tty" << false;
        QTest::newRow("Toledo on the simulator") << int(devices::balToledo) << "COM2" << true;
        QTest::newRow("Magellan on the simulator") << int(devices::balMagellan) << "COM2" << true;
    }
    void afterTheSettingsScreen()
    {
        QFETCH(int, modelo);
        QFETCH(QString, porta);
        QFETCH(bool, inicia);
        SimuladorBalanca sim(modelo == devices::balMagellan ? SimuladorBalanca::Magellan : SimuladorBalanca::Enq);
        if (modelo != -2)
            balancaEm(sim.porta(), modelo, porta);
        abre();
        QCOMPARE(m_f->ACBrBAL1->Ativo(), inicia); // the same when shown, without a word
        QVERIFY(BaseVenda::mensagens().isEmpty());
        ui::queueHandler([](QDialog *d) {
            auto *c = qobject_cast<TFormConBala *>(d);
            QVERIFY(c);
            c->ui->SpeedButton1->click();
        });
        const bool avisa = !inicia && modelo != -1;
        if (avisa)
            ui::queueClick("BitBtn1");
        ui()->SpeedButton29->click();
        ativa();
        QCOMPARE(BaseVenda::mensagens(), avisa ? QStringList{"Erro, Balança não localizada"} : QStringList{});
        QCOMPARE(m_f->ACBrBAL1->Ativo(), inicia);
    }

    void timersStopWithTheScreen()
    {
        SimuladorBalanca sim(SimuladorBalanca::Enq);
        sim.setPeso(1);
        balancaEm(sim.porta(), devices::balToledo);
        abre();
        queijo();
        QTRY_COMPARE_WITH_TIMEOUT(ui()->Edit2->text(), QString("1"), 5000);
        QVERIFY(m_f->ACBrBAL1->MonitorarBalanca());
        m_f->FormClose();
        for (QTimer *t : {m_f->Timer1, m_f->Timer2, m_f->Timer3})
            QVERIFY(!t->isActive());
        QVERIFY(!m_f->ACBrBAL1->Ativo());
        const int pedidos = sim.pedidos();
        QTest::qWait(1200);
        QCOMPARE(sim.pedidos(), pedidos);
    }
};

MARVETTA_REGISTER_TEST(TestPaineis)
MARVETTA_REGISTER_TEST(TestBalancaTela)
#include "tst_paineis.moc"
