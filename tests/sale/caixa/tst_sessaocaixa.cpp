#include "core/nucleo/Sessao.h"
#include "core/nucleo/Telas.h"
#include "core/nucleo/UnitAcessos.h"
#include "core/nucleo/UnitPrincipal.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Modal.h"
#include "sale/caixa/BotoesCaixa.h"
#include "sale/caixa/EscolheCaixa.h"
#include "platform/regional/ValorDigitado.h"
#include "sale/modelo/SessaoCaixa.h"
#include "sale/TelasVenda.h"
#include "sale/caixa/UnitAbrFec.h"
#include "sale/caixa/UnitVerCaixa.h"
#include "tests/sale/apoio/CaixaFixture.h"
#include "ui_UnitAbrFec.h"
#include "ui_UnitAcessos.h"
#include "ui_UnitVerCaixa.h"

// The terminal's cash session: opening, closing and reopening on the local
// database, the screen that does it, and the session picker's hand-back.
class TestSessaoCaixa : public QObject {
    Q_OBJECT

    std::unique_ptr<CaixaFixture> m_f;

    int contcaixa(const char *coluna)
    {
        return m_f->valorLocal(QStringLiteral("select %1 from CONTCAIXA").arg(QLatin1String(coluna))).toInt();
    }
    int sessoes() { return m_f->valorLocal("select count(*) from CONTDATA").toInt(); }
    QString ultimaMensagem() const { return ui::shownLog().isEmpty() ? QString() : ui::shownLog().last().text; }

    // Answers the next restricted-operation dialog with a name and password.
    static void assina(const QString &nome, const QString &senha)
    {
        ui::queueHandler([nome, senha](QDialog *d) {
            auto *f = qobject_cast<TFormAcessos *>(d);
            QVERIFY(f);
            f->ui->Edit1->setText(nome);
            f->ui->Edit2->setText(senha);
            f->ui->BitBtn1->click();
        });
    }

    // Opens a session through the screen as the cashier would.
    void abrePelaTela(const QString &valor, const QString &data = QString())
    {
        TFormAbrFec f(SessaoDoPrograma());
        f.BitBtn1Click();
        if (!data.isNull())
            f.ui->MaskEdit1->setText(data);
        f.ui->Edit1->setText(valor);
        ui::queueClick("BitBtn1");
        f.BitBtn4Click();
    }

private slots:
    void init()
    {
        m_f = std::make_unique<CaixaFixture>();
        QVERIFY(m_f->main("insert into KESTRUM (ID, NOME, SENHA, MASTER, CODVEND) values (1, 'GERENTE', '1234', 'S', 3839)"));
        QVERIFY(m_f->main("insert into KESTRUM (ID, NOME, SENHA, MASTER, CODVEND) values (2, 'CAIXA', '1111', 'N', 6147)"));
    }
    void cleanup()
    {
        LimpaTelas();
        m_f.reset();
    }

    void openCloseReopenCycle()
    {
        QCOMPARE(LeEstadoCaixa(Logon->ConLocal).caixa, 0);
        // The first session of a new local database is 1; the typed date
        // only has to be a date, the row gets today's.
        abrePelaTela("150,5", "01/01/24");
        QCOMPARE(ultimaMensagem(), MsgCaixa::Aberto);
        QCOMPARE(contcaixa("CAIXA"), 1);
        QCOMPARE(contcaixa("NUMEDADOR"), 1);
        QCOMPARE(m_f->valorLocal("select DATA from CONTDATA where CAIXA = 1").toDate(), QDate(2025, 3, 10));
        QCOMPARE(m_f->valorLocal("select ABERTURA from CONTDATA where CAIXA = 1").toDouble(), 150.5);
        QCOMPARE(m_f->valorLocal("select OPERADOR from CONTDATA where CAIXA = 1").toString(), QString("CAIXA"));
        QCOMPARE(LeCaixaDaSessao(SessaoDoPrograma()), 1);
        QCOMPARE(Logon->Valores.caixa, 1);

        {
            TFormAbrFec f(SessaoDoPrograma());
            QCOMPARE(f.ui->Label3->text(), QString("Caixa Aberto"));
            QCOMPARE(f.ui->Label5->text(), QString("0000001"));
            QCOMPARE(f.ui->Edit2->text(), QString("CAIXA"));
            // Opening again is refused and changes nothing.
            f.BitBtn1Click();
            ui::queueClick("BitBtn1");
            f.BitBtn4Click();
            QCOMPARE(ultimaMensagem(), MsgCaixa::JaAberto);
            QCOMPARE(sessoes(), 1);
            // So is reopening.
            f.BitBtn3Click();
            f.ui->Edit3->setText("7");
            ui::queueClick("BitBtn1");
            f.Edit3Exit();
            QCOMPARE(ultimaMensagem(), MsgCaixa::JaAberto);
            QCOMPARE(contcaixa("CAIXA"), 1);
            QVERIFY(!f.ui->Edit3->isEnabled());
            // Closing stores the two lines.
            f.BitBtn2Click();
            QVERIFY(f.ui->Panel2->isVisibleTo(&f));
            f.ui->Edit4->setText("TUDO CERTO");
            ui::queueClick("BitBtn1");
            f.BitBtn7Click();
            QCOMPARE(ultimaMensagem(), MsgCaixa::Fechado);
            QCOMPARE(f.result(), int(QDialog::Accepted));
        }
        QCOMPARE(contcaixa("CAIXA"), 0);
        QCOMPARE(m_f->valorLocal("select MENSAGEM1 from CONTDATA where CAIXA = 1").toString(), QString("TUDO CERTO"));
        QCOMPARE(m_f->valorLocal("select MENSAGEM2 from CONTDATA where CAIXA = 1").toString(), QString(""));

        {
            TFormAbrFec f(SessaoDoPrograma());
            QCOMPARE(f.ui->Label3->text(), QString("Caixa Fechado"));
            QCOMPARE(f.ui->Label5->text(), QString());
            // Closing what is closed.
            f.BitBtn2Click();
            ui::queueClick("BitBtn1");
            f.BitBtn7Click();
            QCOMPARE(ultimaMensagem(), MsgCaixa::JaFechado);
            // Reopening any number makes it the open session, without a new row.
            f.BitBtn3Click();
            f.ui->Edit3->setText("7");
            f.Edit3Exit();
            QCOMPARE(f.ui->Label5->text(), QString("0000007"));
        }
        QCOMPARE(contcaixa("CAIXA"), 7);
        QCOMPARE(contcaixa("NUMEDADOR"), 1);
        QCOMPARE(sessoes(), 1);
        QVERIFY(FechaCaixa(Logon->ConLocal, LeEstadoCaixa(Logon->ConLocal), QString(), QString()).resultado == ResultadoSessao::Feito);
        // The next new session follows the counter, not the reopened number.
        abrePelaTela("0");
        QCOMPARE(contcaixa("CAIXA"), 2);
        QCOMPARE(m_f->valorLocal("select ABERTURA from CONTDATA where CAIXA = 2").toDouble(), 0.0);
    }

    void reopenTakesOnlySessionNumbers_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<int>("aberto"); // -1: refused naming the field, nothing written
        QTest::newRow("number") << "12" << 12;
        QTest::newRow("letters") << "abc" << -1;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("decimals") << "3,5" << -1;
        QTest::newRow("negative") << "-4" << -1;
        QTest::newRow("zero") << "0" << 0;
    }
    void reopenTakesOnlySessionNumbers()
    {
        QFETCH(QString, digitado);
        QFETCH(int, aberto);
        const RespostaSessao r = ReabreCaixa(Logon->ConLocal, LeEstadoCaixa(Logon->ConLocal), digitado);
        if (aberto < 0) {
            QVERIFY(r.resultado == ResultadoSessao::Erro);
            QCOMPARE(r.erro, quantia::MsgNaoCodigo(kCampoReabreCaixa, digitado));
            QCOMPARE(contcaixa("CAIXA"), 0);
            return;
        }
        QVERIFY(r.resultado == ResultadoSessao::Feito);
        QCOMPARE(r.caixa, aberto);
        QCOMPARE(contcaixa("CAIXA"), aberto);
    }

    void badOpeningInputWritesNothing_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("data");
        QTest::newRow("empty amount") << "" << "10/03/25";
        QTest::newRow("no date") << "10" << "";
        QTest::newRow("impossible date") << "10" << "31/02/25";
    }
    void badOpeningInputWritesNothing()
    {
        QFETCH(QString, valor);
        QFETCH(QString, data);
        TFormAbrFec f(SessaoDoPrograma());
        f.BitBtn1Click();
        f.ui->MaskEdit1->setText(data);
        f.ui->Edit1->setText(valor);
        ui::queueClick("BitBtn1");
        f.BitBtn4Click();
        QCOMPARE(ultimaMensagem(), MsgCaixa::PreenchaDataValor);
        QCOMPARE(f.result(), 0);
        QCOMPARE(contcaixa("CAIXA"), 0);
        QCOMPARE(contcaixa("NUMEDADOR"), 0);
        QCOMPARE(sessoes(), 0);
    }

    void negativeOpeningAmountIsKeptAsTyped()
    {
        abrePelaTela("-5");
        QCOMPARE(ultimaMensagem(), MsgCaixa::Aberto);
        QCOMPARE(m_f->valorLocal("select ABERTURA from CONTDATA where CAIXA = 1").toDouble(), -5.0);
    }

    // The opening amount as typed key by key: a "." stays (the thousands
    // separator), and "&Confirme" reads it; a text it refuses is said by the
    // field's name, kept, and opens nothing.
    void openingAmountAsTyped_data()
    {
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<double>("aberto"); // -1: nothing opened
        QTest::addColumn<QString>("mensagem");
        const QString nn = "Valor abertura do caixa: '%1' não é um valor de ponto flutuante válido";
        QTest::newRow("a thousand") << "1.000" << 1000.0 << QString(MsgCaixa::Aberto);
        QTest::newRow("thousands and cents") << "1.000,50" << 1000.5 << QString(MsgCaixa::Aberto);
        QTest::newRow("a point as decimal") << "12.5" << -1.0 << nn.arg("12.5");
        QTest::newRow("letters") << "a7" << -1.0 << nn.arg("a7");
        QTest::newRow("a third decimal")
            << "10,005" << -1.0 << "Valor abertura do caixa: '10,005' passa das casas decimais aceitas (2)";
    }
    void openingAmountAsTyped()
    {
        QFETCH(QString, teclas);
        QFETCH(double, aberto);
        QFETCH(QString, mensagem);
        TFormAbrFec f(SessaoDoPrograma());
        f.BitBtn1Click();
        f.ui->Edit1->clear();
        QTest::keyClicks(f.ui->Edit1, teclas);
        QCOMPARE(f.ui->Edit1->text(), teclas);
        ui::queueClick("BitBtn1");
        f.BitBtn4Click();
        QCOMPARE(ultimaMensagem(), mensagem);
        if (aberto < 0) {
            QCOMPARE(sessoes(), 0);
            QCOMPARE(f.ui->Edit1->text(), teclas);
        } else {
            QCOMPARE(m_f->valorLocal("select ABERTURA from CONTDATA where CAIXA = 1").toDouble(), aberto);
        }
    }

    // A terminal whose clock is off the server's date is told so as it
    // opens a session, before it sells, and the session still opens; one on
    // the server's date is told nothing.
    void dataDoTerminalNaAbertura()
    {
        db::Query q(&Logon->Conecta);
        QVERIFY(q.Abre("select current_date as HOJE from rdb$database"));
        const QDate servidor = q.FieldByName("HOJE").AsDate();
        const QDate terminal = regional::Clock::today();
        QVERIFY(terminal != servidor); // the fixture's fixed day
        ui::queueClick("BitBtn1");
        abrePelaTela("10");
        QCOMPARE(ui::shownLog().size(), 2);
        QCOMPARE(ui::shownLog().first().text, QString("A data deste terminal (%1) difere da do servidor (%2)")
                                                  .arg(terminal.toString("dd/MM/yyyy"), servidor.toString("dd/MM/yyyy")));
        QCOMPARE(ultimaMensagem(), MsgCaixa::Aberto);
        QCOMPARE(contcaixa("CAIXA"), 1);
        QVERIFY(FechaCaixa(Logon->ConLocal, LeEstadoCaixa(Logon->ConLocal), QString(), QString()).resultado == ResultadoSessao::Feito);
        ui::clearShownLog();
        regional::Clock::setFixed(QDateTime(servidor, QTime(9, 0)));
        abrePelaTela("10");
        QCOMPARE(ui::shownLog().size(), 1);
        QCOMPARE(ultimaMensagem(), MsgCaixa::Aberto);
    }

    void missingSessionRow()
    {
        QVERIFY(m_f->local("delete from CONTCAIXA"));
        const EstadoCaixa e = LeEstadoCaixa(Logon->ConLocal);
        QVERIFY(!e.lido);
        QCOMPARE(LeCaixaDaSessao(SessaoDoPrograma()), 0);
        {
            TFormAbrFec f(SessaoDoPrograma());
            QCOMPARE(f.ui->Label3->text(), QString("Caixa Fechado"));
        }
        // Opening cannot record the session: said so, nothing written.
        abrePelaTela("100");
        QCOMPARE(ultimaMensagem(), MsgCaixa::SemRegistro);
        QCOMPARE(sessoes(), 0);
        QCOMPARE(m_f->valorLocal("select count(*) from CONTCAIXA").toInt(), 0);
        // Reopening neither.
        QVERIFY(ReabreCaixa(Logon->ConLocal, e, "5").resultado == ResultadoSessao::SemRegistro);
        // Money moves are refused as for a closed session.
        assina("GERENTE", "1234");
        ui::queueClick("BitBtn1");
        BotaoSangria(SessaoDoPrograma());
        QCOMPARE(ultimaMensagem(), MsgCaixa::FechadoAbrirPrimeiro);
        QCOMPARE(m_f->valorMain("select count(*) from SANGRIA").toInt(), 0);
    }

    void failedWriteLeavesNothing()
    {
        // An operator name the column cannot hold: the insert fails, and the
        // session counter written just before it is undone.
        const RespostaSessao r = AbreNovoCaixa(Logon->ConLocal, LeEstadoCaixa(Logon->ConLocal), 10, QString(30, u'X'));
        QVERIFY(r.resultado == ResultadoSessao::Erro);
        QVERIFY(!r.erro.isEmpty());
        QCOMPARE(contcaixa("CAIXA"), 0);
        QCOMPARE(contcaixa("NUMEDADOR"), 0);
        QCOMPARE(sessoes(), 0);
        // Closing with a line longer than its column keeps the session open.
        QVERIFY(AbreNovoCaixa(Logon->ConLocal, LeEstadoCaixa(Logon->ConLocal), 10, "ANA").resultado == ResultadoSessao::Feito);
        QVERIFY(FechaCaixa(Logon->ConLocal, LeEstadoCaixa(Logon->ConLocal), QString(25, u'M'), "").resultado == ResultadoSessao::Erro);
        QCOMPARE(contcaixa("CAIXA"), 1);
    }

    // Another copy of the program on this PC changes the session between
    // the screen's reading and the step: the step goes by the row as it is
    // when it writes, not by the screen's old reading.
    void sessionChangedMeanwhile_data()
    {
        QTest::addColumn<QString>("passo");
        QTest::addColumn<int>("caixaLido");  // CONTCAIXA when the screen read it
        QTest::addColumn<QStringList>("outro"); // what the other copy did since
        QTest::addColumn<int>("resultado");
        QTest::addColumn<int>("caixa");     // CONTCAIXA.CAIXA afterwards
        QTest::addColumn<int>("numedador"); // CONTCAIXA.NUMEDADOR afterwards
        const QString abriu1 = "insert into ContData (id,caixa,data,abertura,operador) values "
                               "(Gen_ID(CONTDATA,1),'1','03/10/2025','10','OUTRO')";
        const QString abre1 = "update ContCaixa set Numedador = '1', Caixa = '1'";
        QTest::newRow("opened there") << "abre" << 0 << QStringList{abre1, abriu1} << int(ResultadoSessao::JaAberto)
                                      << 1 << 1;
        QTest::newRow("opened and closed there")
            << "abre" << 0 << QStringList{"update ContCaixa set Numedador = '1', Caixa = '0'", abriu1}
            << int(ResultadoSessao::Feito) << 2 << 2;
        QTest::newRow("closed there") << "fecha" << 1 << QStringList{"update ContCaixa set Caixa = '0'"}
                                      << int(ResultadoSessao::JaFechado) << 0 << 1;
        QTest::newRow("closed and the next opened there")
            << "fecha" << 1 << QStringList{"update ContCaixa set Numedador = '2', Caixa = '2'"}
            << int(ResultadoSessao::JaFechado) << 2 << 2;
        QTest::newRow("opened there, then reopening") << "reabre" << 0 << QStringList{abre1, abriu1}
                                                      << int(ResultadoSessao::JaAberto) << 1 << 1;
    }
    void sessionChangedMeanwhile()
    {
        QFETCH(QString, passo);
        QFETCH(int, caixaLido);
        QFETCH(QStringList, outro);
        QFETCH(int, resultado);
        QFETCH(int, caixa);
        QFETCH(int, numedador);
        QVERIFY(m_f->local(QStringLiteral("update ContCaixa set Numedador = '%1', Caixa = '%1'").arg(caixaLido)));
        const int antes = caixaLido ? 1 : 0;
        if (caixaLido)
            QVERIFY(m_f->local("insert into ContData (id,caixa,data,abertura,operador) values "
                               "(Gen_ID(CONTDATA,1),'1','03/10/2025','10','CAIXA')"));
        const EstadoCaixa lido = LeEstadoCaixa(Logon->ConLocal);
        QCOMPARE(lido.caixa, caixaLido);
        {
            db::Connection outraCopia;
            outraCopia.setDatabase(m_f->logon->ConLocal.database());
            QVERIFY2(outraCopia.Connect(), qPrintable(outraCopia.LastError()));
            for (const QString &sql : outro)
                QVERIFY2(outraCopia.ExecuteDirect(sql), qPrintable(outraCopia.LastError()));
        }
        const RespostaSessao r = passo == "abre"     ? AbreNovoCaixa(Logon->ConLocal, lido, 20, "CAIXA")
                                 : passo == "fecha" ? FechaCaixa(Logon->ConLocal, lido, "TUDO CERTO", "")
                                                    : ReabreCaixa(Logon->ConLocal, lido, "7");
        QCOMPARE(int(r.resultado), resultado);
        QVERIFY2(r.erro.isEmpty(), qPrintable(r.erro));
        QCOMPARE(contcaixa("CAIXA"), caixa);
        QCOMPARE(contcaixa("NUMEDADOR"), numedador);
        // One row per session number: none opened twice.
        QCOMPARE(m_f->valorLocal("select count(*) from CONTDATA group by CAIXA having count(*) > 1").toInt(), 0);
        const bool abriu = passo == "abre" && r.resultado == ResultadoSessao::Feito;
        QCOMPARE(sessoes(), antes + (outro.size() > 1 ? 1 : 0) + (abriu ? 1 : 0));
        if (abriu)
            QCOMPARE(r.caixa, caixa);
        // The lines typed for a session that was no longer open went nowhere.
        QCOMPARE(m_f->valorLocal("select count(*) from CONTDATA where MENSAGEM1 = 'TUDO CERTO'").toInt(), 0);
    }

    void pickerHandsBackFiveCharacters_data()
    {
        QTest::addColumn<QString>("legenda");
        QTest::addColumn<QString>("caixa");
        QTest::newRow("chosen") << "12" << "12";
        QTest::newRow("six digits") << "123456" << "12345";
        QTest::newRow("nothing chosen") << "Label9" << "0";
        QTest::newRow("empty list") << "" << "0";
    }
    void pickerHandsBackFiveCharacters()
    {
        QFETCH(QString, legenda);
        QFETCH(QString, caixa);
        QCOMPARE(CaixaDevolvido(legenda), caixa);
    }

    void pickerListsThisTerminalsSessions()
    {
        QVERIFY(m_f->sessoesDeDoisTerminais());
        {
            TFormVerCaixa f(SessaoDoPrograma());
            QCOMPARE(f.Query1.RecordCount(), 2); // sessions 4 (11/03) and 3 (10/03)
            f.Query1.First();
            QCOMPARE(f.Query1.FieldByName("CAIXA").AsInteger(), 4);
            // Another terminal's list, all of it.
            f.ui->Edit1->setText("2");
            f.ui->RadioButton2->setChecked(true);
            f.RadioGroup1Click();
            QCOMPARE(f.Query1.RecordCount(), 1);
            QCOMPARE(f.Query1.FieldByName("CAIXA").AsInteger(), 3);
            // A terminal text that is not a number becomes 1.
            f.ui->Edit1->setText("x");
            f.SpeedButton1Click();
            QCOMPARE(f.ui->Edit1->text(), QString("1"));
            QCOMPARE(f.Query1.RecordCount(), 2);
        }
        // A double click on the second row hands back its session.
        ui::queueHandler([](QDialog *d) {
            auto *f = qobject_cast<TFormVerCaixa *>(d);
            QVERIFY(f);
            f->ui->DBGrid1->setCurrentIndex(f->ui->DBGrid1->model()->index(1, 0));
            f->DBGrid1DblClick();
        });
        QCOMPARE(EscolheCaixa(SessaoDoPrograma()), QString("3"));
        // Closed without a choice, or on an empty list: nothing.
        ui::queueClick("BitBtn1");
        QCOMPARE(EscolheCaixa(SessaoDoPrograma()), QString());
        Logon->Valores.terminal = 5;
        ui::queueHandler([](QDialog *d) {
            auto *f = qobject_cast<TFormVerCaixa *>(d);
            QCOMPARE(f->Query1.RecordCount(), 0);
            f->DBGrid1DblClick();
        });
        QCOMPARE(EscolheCaixa(SessaoDoPrograma()), QString());
    }

    void ribbonAndButtonAskForTheRightSignature()
    {
        LimpaTelas();
        RegistraTelasVenda();
        TFormPrincipal w(SessaoDoPrograma());
        for (const char *item : {"Abrir Mov Caixa", "Imp Mov Caixa", "Fechamento do Caixa"})
            QVERIFY2(w.Itens().contains(QString::fromUtf8(item)), item);
        MascaraAcesso = 6147;
        // The ribbon opens the real screen for a signer with bit 1.
        QString aberta;
        assina("CAIXA", "1111");
        ui::queueHandler([&aberta](QDialog *d) {
            aberta = QString::fromLatin1(d->metaObject()->className());
            d->reject();
        });
        QVERIFY(w.ClicaItem("Abrir Mov Caixa"));
        QCOMPARE(aberta, QString("TFormAbrFec"));
        // The sale screen's button: the screen, then the state read again.
        assina("GERENTE", "1234");
        ui::queueHandler([](QDialog *d) {
            auto *f = qobject_cast<TFormAbrFec *>(d);
            QVERIFY(f);
            f->BitBtn1Click();
            f->ui->Edit1->setText("20");
            ui::queueClick("BitBtn1");
            f->BitBtn4Click();
        });
        QCOMPARE(BotaoAbreFechaCaixa(SessaoDoPrograma()), 1);
        QCOMPARE(Logon->Valores.caixa, 1);
        QCOMPARE(MascaraAcesso, 6147);
        // A signer without the withdrawal bit is refused.
        assina("CAIXA", "1111");
        ui::queueClick("BitBtn1");
        BotaoSangria(SessaoDoPrograma());
        QCOMPARE(ultimaMensagem(), QString("Usuario não autorizado"));
    }
};

MARVETTA_REGISTER_TEST(TestSessaoCaixa)
#include "tst_sessaocaixa.moc"
