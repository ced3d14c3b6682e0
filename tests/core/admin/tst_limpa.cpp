/*
 * Tests the clean-up at two levels: the list of SQL statements built from the ticked options, and
 * the form run against a newly created shop database. The form tests tick boxes, queue the click
 * that will answer the closing message, call the button's slot directly and then count rows or
 * read that message. Before each test, init plants non-zero CAIXA values in ESTFIC and RECARQ, so
 * a table that was reset can be told from one left alone.
 */
#include "core/nucleo/Login.h"
#include "core/admin/UnitLimpa.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Modal.h"
#include "tests/support/TestSupport.h"
#include "ui_UnitLimpa.h"

#include <cmath>

// The data clean-up on a real database.
class TestLimpa : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TempRoot> m_root;
    // Must go before m_root, whose databases it has open; the declaration order ensures this even
    // when cleanup has not run.
    std::unique_ptr<TLogon> m_logon;

    // Gives the first column of the first row. A query that does not open gives -1, so a mistaken
    // statement cannot pass for a count of zero.
    int conta(const QString &sql)
    {
        db::Query q(&m_logon->Conecta);
        q.SQL().Add(sql);
        return q.Open() ? q.Fields(0).AsInteger() : -1;
    }

private slots:
    void init()
    {
        ui::clearHandlers();
        ui::clearShownLog();
        m_logon.reset();
        m_root = std::make_unique<testsupport::TempRoot>();
        QCOMPARE(testsupport::createShopDatabases(*m_root),
                 QString());
        m_logon = std::make_unique<TLogon>();
        m_logon->ServidorCliente = [] { return QStringLiteral("nil"); };
        QVERIFY(m_logon->DataModuleCreate());
        // Every ledger row gets a non-zero value; the tests that expect zeros afterwards would
        // prove nothing without it.
        QVERIFY(m_logon->Conecta.ExecuteDirect("update ESTFIC set CAIXA = 7"));
        QVERIFY(m_logon->Conecta.ExecuteDirect(
            "insert into RECARQ (ID, DUPLICATA, CAIXA, CAIXABAIXA, VALOR) values (GEN_ID(RECARQ,1), '01.000000001', 7, 7, 10)"));
    }

    void cleanup()
    {
        m_logon.reset();
        m_root.reset();
    }

    void commands_data()
    {
        QTest::addColumn<int>("opcoes"); // bits: 1 receber, 2 estoque, 4 produtos, 8 zera total, 16 zera minimo
        QTest::addColumn<QStringList>("comandos");
        // Even with no option set two updates remain, one for each table that is not being
        // deleted.
        QTest::newRow("nothing ticked") << 0
                                        << QStringList{"update recarq set CaixaBaixa = '0',Caixa = '0'",
                                                       "update estfic set caixa = '0'"};
        QTest::newRow("ledger deleted zeroes stock") << 2
                                                     << QStringList{"update recarq set CaixaBaixa = '0',Caixa = '0'",
                                                                    "delete from estfic",
                                                                    "update produtos set estgeral = '0'"};
        // 31 sets all five bits. The estgeral update appears twice because two options ask for it:
        // zeroing the totals, and deleting the ledger, as the row above shows on its own.
        QTest::newRow("everything") << 31
                                    << QStringList{"delete from produtos",
                                                   "update produtos set estgeral = '0',minimo = '0'",
                                                   "update produtos set estgeral = '0'", "delete from recarq",
                                                   "delete from estfic", "update produtos set estgeral = '0'",
                                                   "delete from memoria"};
        // Products deleted take their ledger and snapshots with them: a
        // product registered later under one of their codes starts afresh.
        QTest::newRow("products deleted, ledger not ticked")
            << 4
            << QStringList{"delete from produtos", "update recarq set CaixaBaixa = '0',Caixa = '0'",
                           "delete from estfic", "delete from memoria"};
    }
    void commands()
    {
        QFETCH(int, opcoes);
        QFETCH(QStringList, comandos);
        // Each bit becomes one option, so 4 ticks only the products. The list comparison that
        // follows checks the order of the statements as well as their text.
        OpcoesLimpeza o;
        o.excluiReceber = opcoes & 1;
        o.excluiEstoque = opcoes & 2;
        o.excluiProdutos = opcoes & 4;
        o.zeraEstoque = opcoes & 8;
        o.zeraMinimo = opcoes & 16;
        QCOMPARE(ComandosLimpeza(o), comandos);
    }

    void detachesSessionsWithoutTicks()
    {
        // Counted beforehand, since this run must leave the products untouched.
        const int produtos = conta("select count(*) from PRODUTOS");
        TFormLimpa f(SessaoDe(*m_logon));
        // Queued before the slot is called, because the closing message is modal and would wait
        // for an answer.
        ui::queueClick("BitBtn1");
        f.SpeedButton3Click();
        QCOMPARE(ui::shownLog().last().text, QString(" Final do Processo....  "));
        QCOMPARE(conta("select count(*) from ESTFIC where CAIXA <> 0"), 0);
        QCOMPARE(conta("select count(*) from RECARQ where CAIXA <> 0 or CAIXABAIXA <> 0"), 0);
        QCOMPARE(conta("select count(*) from PRODUTOS"), produtos);
        // The form is never shown here, so isVisible would be false for each label; isVisibleTo
        // tells whether it would appear once the form did.
        QVERIFY(f.ui->Label7->isVisibleTo(&f) && f.ui->Label8->isVisibleTo(&f));
        QVERIFY(!f.ui->Label6->isVisibleTo(&f));
    }

    // Products deleted alone: a product registered again under an old code
    // does not start with the stock the ledger kept for the one deleted.
    void productsDeletedTakeTheirLedger()
    {
        // The ledger must hold rows beforehand, or the zero count at the end would say nothing
        // about the deletion.
        QVERIFY(conta("select count(*) from ESTFIC") > 0);
        // Plants a snapshot row, so that emptying MEMORIA can be observed too.
        QVERIFY(m_logon->Conecta.ExecuteDirect(
            "insert into MEMORIA (ID, CODIGO, MES, ESTOQUE) values (GEN_ID(MEMORIA,1), '000001', '202604', 5)"));
        TFormLimpa f(SessaoDe(*m_logon));
        f.ui->CheckBox3->setChecked(true);
        ui::queueClick("BitBtn1");
        f.SpeedButton3Click();
        QCOMPARE(conta("select count(*) from PRODUTOS"), 0);
        QCOMPARE(conta("select count(*) from ESTFIC"), 0);
        QCOMPARE(conta("select count(*) from MEMORIA"), 0);
    }

    // The ticked files go at once, as the supervisor who opened the screen
    // asked; the end message is the only box.
    void deletesWhatIsTicked()
    {
        TFormLimpa f(SessaoDe(*m_logon));
        f.ui->CheckBox2->setChecked(true);
        f.ui->CheckBox3->setChecked(true);
        ui::queueClick("BitBtn1");
        f.SpeedButton3Click();
        QCOMPARE(ui::shownLog().size(), 1);
        QCOMPARE(ui::shownLog().last().text, QString(" Final do Processo....  "));
        QCOMPARE(conta("select count(*) from PRODUTOS"), 0);
        QCOMPARE(conta("select count(*) from ESTFIC"), 0);
        // Receivables were not ticked: their rows stay and only the CAIXA and CAIXABAIXA columns
        // are zeroed.
        QVERIFY(conta("select count(*) from RECARQ") > 0);
        QCOMPARE(conta("select count(*) from RECARQ where CAIXA <> 0 or CAIXABAIXA <> 0"), 0);
        QCOMPARE(f.result(), int(QDialog::Accepted));
    }

    // The clean-up leaves the tables with other rows than their indexes'
    // figures were computed on: they are computed again, and the day's step
    // knows it.
    void recomputesIndexStatistics()
    {
        regional::Clock::setFixed(QDateTime(QDate(2026, 5, 4), QTime(10, 0)));
        // Adds 200 customers with distinct names, ids 100 to 299. Firebird does not refresh an
        // index's stored statistics on insert, so the figure is now out of date.
        QVERIFY(m_logon->Conecta.ExecuteDirect(
            "EXECUTE BLOCK AS DECLARE i INTEGER = 100; BEGIN WHILE (i < 300) DO BEGIN "
            "INSERT INTO CLIENTES (ID, CODIGO, NOME) VALUES (:i, :i, 'CLIENTE ' || :i); i = i + 1; END END"));
        // Reads the stored selectivity of the name index, which for Firebird is one divided by the
        // number of distinct keys: 200 names would give 0.005. A failed query gives -1, which is
        // far from any real figure.
        const auto selectividade = [&] {
            db::Query q(&m_logon->Conecta);
            q.SQL().Add("select RDB$STATISTICS from RDB$INDICES where RDB$INDEX_NAME = 'IX_CLIENTES_NOME'");
            return q.Open() ? q.Fields(0).AsFloat() : -1.0;
        };
        const int nomes = conta("select count(distinct NOME) from CLIENTES");
        // Confirms the figure is stale before the clean-up; otherwise the match afterwards could
        // have been there from the start.
        QVERIFY(std::abs(selectividade() - 1.0 / nomes) > 1e-6);
        TFormLimpa f(SessaoDe(*m_logon));
        ui::queueClick("BitBtn1");
        f.SpeedButton3Click();
        // Reset ahead of the checks below, because a failing one returns from the test at once and
        // would leave the clock fixed.
        regional::Clock::reset();
        QCOMPARE(ui::shownLog().last().text, QString(" Final do Processo....  "));
        QVERIFY2(std::abs(selectividade() - 1.0 / nomes) < 1e-6, qPrintable(QString::number(selectividade())));
        // GEN_ID with a step of 0 reads the generator without moving it. It holds the day of the
        // run as a number, 4 May 2026 being 20260504.
        QCOMPARE(conta("select GEN_ID(ESTATISTICAS, 0) from RDB$DATABASE"), 20260504);
    }

    // Makes the second of the two unticked statements fail, to show that the first keeps its
    // effect and the form is not accepted.
    void failureStopsTheRest()
    {
        QVERIFY(m_logon->Conecta.ExecuteDirect("create exception BLOQUEIO 'bloqueado'"));
        // The trigger is created after init has set CAIXA, as it rejects any update that touches a
        // row of ESTFIC. RECARQ has no such trigger, so its update passes.
        QVERIFY(m_logon->Conecta.ExecuteDirect(
            "create trigger ESTFIC_BLOQUEIO for ESTFIC before update as begin exception BLOQUEIO; end"));
        TFormLimpa f(SessaoDe(*m_logon));
        ui::queueClick("BitBtn1");
        f.SpeedButton3Click();
        QCOMPARE(ui::shownLog().last().text, QString("  Erro ao conectar arquivo..."));
        // The receivables step ran before the failing one and stays done.
        QCOMPARE(conta("select count(*) from RECARQ where CAIXA <> 0"), 0);
        // The rejected update left the ledger with the values planted by init.
        QVERIFY(conta("select count(*) from ESTFIC where CAIXA <> 0") > 0);
        QVERIFY(f.result() != QDialog::Accepted);
    }
};

MARVETTA_REGISTER_TEST(TestLimpa)

#include "tst_limpa.moc"
