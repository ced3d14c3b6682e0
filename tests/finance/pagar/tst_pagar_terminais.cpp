// Two terminals settling the same payable titles at the same moment through a
// Firebird server: each title is settled once, with one "C" history row, and
// the terminal that came second is told the title was settled, with nothing
// of its own written.
#include "finance/pagar/TitulosPagar.h"
#include "finance/receber/TitulosReceber.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "tests/support/FirebirdServer.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>

#include <barrier>
#include <thread>

class TestPagarTerminais : public QObject {
    Q_OBJECT

    static constexpr int kRodadas = 12;

    struct Terminal {
        int numero = 0;
        QStringList erros;
        QList<int> baixas;  // rounds whose settlement landed
        int jaBaixados = 0; // rounds refused because the other terminal settled first
    };

    static QString banco(int porta)
    {
        return QString("127.0.0.1/%1:C:\\Kestrum\\Tamsa\\DOVRAKESTRUM22.FDB").arg(porta);
    }

    // Each round both terminals show title P-<round> open, wait for each
    // other and press F7 in the settlement mode, each with its own date and
    // interest, so the rows tell which one landed.
    static void baixa(Terminal &t, const QString &banco, std::barrier<> &juntos)
    {
        db::Connection c;
        c.setDatabase(banco);
        const bool conectou = c.Connect();
        if (!conectou)
            t.erros << c.LastError();
        for (int r = 1; r <= kRodadas; ++r) {
            CamposPagar f;
            f.numero = QString("P-%1").arg(r);
            f.codigo = "1";
            f.nome = "SOL NASCENTE";
            f.emissao = "01/12/26";
            f.vencimento = "10/12/26";
            f.baixa = QString("%1/12/26").arg(10 + t.numero);
            f.valor = "100";
            f.juros = QString::number(t.numero);
            f.idMostrado = r;
            f.baixa_ = true;
            juntos.arrive_and_wait();
            if (!conectou)
                continue;
            const ResultadoPagar res = ConfirmaTituloPagar(c, f);
            if (res.resultado == ConfirmacaoPagar::Baixado)
                t.baixas << r;
            else if (res.resultado == ConfirmacaoPagar::JaBaixado && res.erro == kMsgTituloJaBaixado)
                ++t.jaBaixados;
            else
                t.erros << QString("rodada %1: %2 %3").arg(r).arg(int(res.resultado)).arg(res.erro);
        }
        c.Disconnect();
    }

private slots:
    void doisTerminaisBaixamOMesmoTitulo()
    {
        FirebirdServer servidor;
        QVERIFY2(servidor.error().isEmpty(), qPrintable(servidor.error()));
        testsupport::TempRoot raiz;
        qputenv("MARVETTA_SERVER_ROOT", raiz.path().toUtf8());
        QCOMPARE(testsupport::createDatabases(raiz.file("c/kestrum/tamsa/dovrakestrum22.fdb"),
                                              raiz.file("terminal1/dovralocal22.fdb"), false),
                 QString());
        db::Connection c;
        c.setDatabase(banco(servidor.port()));
        QVERIFY2(c.Connect(), qPrintable(c.LastError()));
        QVERIFY2(c.Execute("delete from PAGFIC", {}), qPrintable(c.LastError()));
        QVERIFY2(c.Execute("delete from PAGARQ", {}), qPrintable(c.LastError()));
        for (int id = 1; id <= kRodadas; ++id)
            QVERIFY2(c.Execute("insert into PAGARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, VALOR) "
                               "values (?, ?, 1, 'SOL NASCENTE', '2026-12-01', '2026-12-10', 100)",
                               {id, QString("P-%1").arg(id)}),
                     qPrintable(c.LastError()));

        Terminal a, b;
        a.numero = 1;
        b.numero = 2;
        std::barrier<> juntos(2);
        std::thread ta([&] { baixa(a, banco(servidor.port()), juntos); });
        std::thread tb([&] { baixa(b, banco(servidor.port()), juntos); });
        ta.join();
        tb.join();
        QVERIFY2(a.erros.isEmpty(), qPrintable(a.erros.join('\n')));
        QVERIFY2(b.erros.isEmpty(), qPrintable(b.erros.join('\n')));
        // One settlement of each title landed; the other was refused.
        QCOMPARE(a.baixas.size() + b.baixas.size(), kRodadas);
        QCOMPARE(a.jaBaixados + b.jaBaixados, kRodadas);

        // Each title carries the winner's date and interest, and has exactly
        // one "C" row, the winner's.
        QStringList titulos, fichas, esperadosTitulos, esperadasFichas;
        db::Query q(&c);
        QVERIFY(q.Abre("select ID, BAIXA, JUROS from PAGARQ order by ID"));
        for (q.First(); !q.Eof(); q.Next())
            titulos << QString("%1|%2|%3")
                           .arg(q.FieldByName("ID").AsInteger())
                           .arg(q.FieldByName("BAIXA").AsDateTime().date().toString("dd/MM"),
                                q.FieldByName("JUROS").AsString());
        QVERIFY(q.Abre("select DUPLICATA, DATA, JUROS, DC from PAGFIC order by ID"));
        for (q.First(); !q.Eof(); q.Next())
            fichas << QString("%1|%2|%3|%4")
                          .arg(q.FieldByName("DUPLICATA").AsString(),
                               q.FieldByName("DATA").AsDateTime().date().toString("dd/MM"),
                               q.FieldByName("JUROS").AsString(), q.FieldByName("DC").AsString());
        for (int r = 1; r <= kRodadas; ++r) {
            const int vencedor = a.baixas.contains(r) ? 1 : 2;
            esperadosTitulos << QString("%1|%2/12|%3").arg(r).arg(10 + vencedor).arg(vencedor);
            esperadasFichas << QString("P-%1|%2/12|%3|C").arg(r).arg(10 + vencedor).arg(vencedor);
        }
        fichas.sort();
        esperadasFichas.sort();
        QCOMPARE(titulos, esperadosTitulos);
        QCOMPARE(fichas, esperadasFichas);
        qunsetenv("MARVETTA_SERVER_ROOT");
    }
};

MARVETTA_REGISTER_TEST(TestPagarTerminais)

MARVETTA_TEST_MAIN_REGISTERED(QCoreApplication)

#include "tst_pagar_terminais.moc"
