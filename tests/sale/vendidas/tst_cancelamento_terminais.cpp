// A sale cancelled on one terminal while another receives one of its
// instalments, on two attachments of one Firebird server: the settlement
// committed while the cancellation runs keeps the sale whole.
#include "finance/receber/TitulosReceber.h"
#include "platform/db/Connection.h"
#include "sale/modelo/VendaGravada.h"
#include "tests/sale/apoio/LojaTeste.h"
#include "tests/support/FirebirdServer.h"
#include "tests/support/TestSupport.h"

#include <QSemaphore>
#include <QThread>
#include <QTest>

#include <thread>

class TestCancelamentoTerminais : public QObject {
    Q_OBJECT

private slots:
    // Terminal 2 settles instalment 1 (18,00 and 1,81 of interest, in its
    // session 6) and holds the commit; terminal 1's cancellation starts
    // meanwhile, reads the instalment open, and meets the settlement when
    // it deletes the payment rows. Run again, it sees the receipt and
    // refuses: nothing of the sale goes and nothing is logged.
    void recebimentoDuranteOCancelamento()
    {
        FirebirdServer servidor;
        QVERIFY2(servidor.error().isEmpty(), qPrintable(servidor.error()));
        testsupport::TempRoot raiz;
        qputenv("MARVETTA_SERVER_ROOT", raiz.path().toUtf8());
        QCOMPARE(testsupport::createDatabases(raiz.file("c/kestrum/tamsa/dovrakestrum22.fdb"),
                                              raiz.file("terminal1/dovralocal22.fdb"), false),
                 QString());
        const QString banco = QString("127.0.0.1/%1:C:\\Kestrum\\Tamsa\\DOVRAKESTRUM22.FDB").arg(servidor.port());
        db::Connection a;
        a.setDatabase(banco);
        QVERIFY(a.Connect());
        // Session 5 of terminal 1: a term sale of 54,00 in three instalments of 18,00.
        QVERIFY(lojateste::Executa(a, "insert into FATURA (ID, NOTA, DATA, CLIENTE, VALOR, TERMINAL, CAIXA) values "
                                      "(GEN_ID(FATURA, 1), 50001, '03/14/2025', 'JOSE DA SILVA', 54, 1, 5)"));
        QVERIFY(lojateste::Executa(a, "insert into ESTFIC (ID, DATA, CODIGO, SAIDA, VALOR, CLIENTE, CAIXA, TERMINAL, "
                                      "NFISCAL) values (GEN_ID(ESTFIC, 1), '03/14/2025', '000001', 3, 18, 5, 5, 1, "
                                      "50001)"));
        for (int i = 1; i <= 3; ++i)
            QVERIFY(lojateste::Executa(a, QString("insert into RECARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, "
                                                  "VENCIMENTO, VALOR, TERMINAL, CAIXA, NFISCAL) values (%1, "
                                                  "'06.00000000%1', 5, 'JOSE DA SILVA', '03/14/2025', '0%1/14/2025', "
                                                  "18, 1, 5, 50001)")
                                              .arg(i + 3)));
        const auto linhas = [&a] {
            QStringList l;
            for (const char *tabela : {"FATURA", "ESTFIC", "RECARQ", "EXCLUIDOS"})
                l << QString("%1 %2").arg(tabela).arg(lojateste::Valor(a, QString("select count(*) from %1").arg(tabela)).toInt());
            return l;
        };
        QCOMPARE(linhas(), (QStringList{"FATURA 1", "ESTFIC 1", "RECARQ 3", "EXCLUIDOS 0"}));

        QSemaphore quitado, pronto;
        bool baixou = false, confirmou = false;
        QString erroOutro;
        std::thread outro([&] {
            db::Connection b;
            b.setDatabase(banco);
            baixou = b.Connect() && b.StartTransaction()
                     && QuitaTitulo(b, 4, QDate(2025, 3, 20),
                                    {{"CAIXABAIXA", 6}, {"TERMINAL", 2}, {"VALOR", 18}, {"VALOR3", 18},
                                     {"VALOR1", 18}, {"JUROS", 1.81}},
                                    &erroOutro)
                            == Quitacao::Feita;
            quitado.release();
            if (baixou) {
                QThread::msleep(500);
                confirmou = b.Commit();
                if (!confirmou)
                    erroOutro = b.LastError();
            }
            pronto.release();
        });
        quitado.acquire();
        const RespostaCancelamento r = CancelaVenda(a, {"5", "50001", "1", "14/03/25", "GERENTE"});
        pronto.acquire();
        outro.join();
        QVERIFY2(baixou && confirmou, qPrintable(erroOutro));
        QCOMPARE(int(r.resultado), int(ResultadoCancelamento::ParcelaRecebida));
        QCOMPARE(r.erro, QString("Venda com parcela já recebida no caixa 6: estorne o recebimento antes de cancelar"));
        QCOMPARE(linhas(), (QStringList{"FATURA 1", "ESTFIC 1", "RECARQ 3", "EXCLUIDOS 0"}));
        QCOMPARE(lojateste::Valor(a, "select sum(VALOR3 + JUROS) from RECARQ where CAIXABAIXA = 6").toDouble(), 19.81);
        a.Disconnect();
        qunsetenv("MARVETTA_SERVER_ROOT");
    }
};

MARVETTA_REGISTER_TEST(TestCancelamentoTerminais)
#include "tst_cancelamento_terminais.moc"
