// The title file's rules without a screen: the complement's number, the date
// fields, the payment receipt line for line, and two terminals settling the
// same titles at once through a Firebird server: each title settled once,
// with one complement, the other terminal told it was settled.
#include "core/nucleo/Sessao.h"
#include "finance/receber/TitulosReceber.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/regional/Regional.h"
#include "tests/support/FirebirdServer.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>

#include <barrier>
#include <thread>

// Checks the functions behind the title file directly: the first slots compare pure text and date
// results with tables, and the last one runs two threads against a real server. There each thread
// plays a terminal with its own connection, and a barrier brings both to the same title before
// either confirms. The threads gather counts and error texts in a Terminal, and the main thread
// judges them after the joins, then checks the rows in the database.
class TestTitulosRegras : public QObject {
    Q_OBJECT

    struct Terminal {
        // Also fixes the terminal's session, 10 + numero, so the row shows who settled it: 11 or
        // 12.
        int numero = 0;
        // Paid on each title, and different for the two terminals, so that a settled row's value
        // names its winner.
        double pago = 0;
        // Failures are gathered as text because the test macros belong in the main thread, which
        // reads the list after the join.
        QStringList erros;
        // Titles this terminal settled, and titles it was refused because the other came first.
        // Together they must cover every round.
        int baixados = 0, jaBaixados = 0;
        QStringList complementos;
    };

    // Each round both terminals hold the same open title on screen, wait for
    // each other and confirm its settlement.
    static void baixa(Terminal &t, const QString &banco, int titulos, std::barrier<> &juntos)
    {
        db::Connection c;
        c.setDatabase(banco);
        // A failed connection is noted but doesn't end the function: the other thread would wait
        // at the barrier for an arrival that never comes. The loop therefore runs on and skips the
        // database work.
        const bool conectou = c.Connect();
        if (!conectou)
            t.erros << c.LastError();
        for (int i = 1; i <= titulos; ++i) {
            CamposTitulo f;
            f.numero = QString("DUP%1").arg(i);
            f.codigo = "2";
            f.nome = "MARIA";
            f.emissao = "01/12/26";
            f.vencimento = "10/12/26";
            f.baixa = "13/12/26";
            f.valor = regional::formatFloat(u"0.00", t.pago);
            f.juros = "0";
            // The title as the screen read it.
            bool achou = false;
            // Read before the barrier, so both terminals hold the title as still open when they
            // confirm. After it, the slower one could read a title already settled.
            if (conectou && (!LeTituloReceberPorId(c, i, &f.mostrado, &achou, nullptr) || !achou))
                t.erros << QString("DUP%1 não lido").arg(i);
            // First meeting of the round: neither goes on to confirm until both have read.
            juntos.arrive_and_wait();
            if (conectou) {
                const ResultadoConfirmacao r = ConfirmaTitulo(c, f, t.numero, [&t] { return 10 + t.numero; });
                if (r.resultado == Confirmacao::Baixado) {
                    ++t.baixados;
                    // Kept so that the main thread can check that no number was given twice.
                    t.complementos << r.complemento;
                } else if (r.resultado == Confirmacao::JaBaixado && r.erro == kMsgTituloJaBaixado) {
                    // Losing the race is an expected result, but it counts only with the exact
                    // message; anything else goes to the errors.
                    ++t.jaBaixados;
                } else {
                    t.erros << QString("%1: %2").arg(int(r.resultado)).arg(r.erro);
                }
            }
            // Second meeting: neither terminal moves on to the next title while the other is still
            // confirming this one.
            juntos.arrive_and_wait();
        }
    }

private slots:
    void complemento_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<qint64>("gerado");
        QTest::addColumn<QString>("esperado");
        // The number is the first two characters of the old one, a dash, and the generated value
        // padded to seven digits: 318 gives 05-0000318. A longer value isn't cut, as the next row
        // shows.
        QTest::newRow("da venda") << "05.000000317" << qint64(318) << "05-0000318";
        QTest::newRow("oito digitos") << "05.000000317" << qint64(12345678) << "05-12345678";
        // A complement can be split again. Its own prefix is kept and the old serial dropped, so
        // the number doesn't grow.
        QTest::newRow("de um complemento") << "05-0000318" << qint64(400) << "05-0000400";
        QTest::newRow("digitado") << "ABC" << qint64(1) << "AB-0000001";
    }
    void complemento()
    {
        QFETCH(QString, numero);
        QFETCH(qint64, gerado);
        QTEST(NumeroComplemento(numero, gerado), "esperado");
    }

    void datas_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QDate>("data");
        // An untouched date mask, with or without its spaces, is a valid empty date: the call
        // succeeds and gives a null QDate.
        QTest::newRow("vazia") << "  /  /  " << true << QDate();
        QTest::newRow("barras") << "//" << true << QDate();
        QTest::newRow("valida") << "15/01/26" << true << QDate(2026, 1, 15);
        QTest::newRow("31 de fevereiro") << "31/02/26" << false << QDate();
        QTest::newRow("mes 13") << "10/13/26" << false << QDate();
    }
    void datas()
    {
        QFETCH(QString, texto);
        QFETCH(bool, ok);
        QFETCH(QDate, data);
        regional::Clock::setFixed(QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
        QDate d;
        QString erro;
        QCOMPARE(DataDoCampo(texto, &d, &erro), ok);
        // Checked for refused texts too, where the date must stay null.
        QCOMPARE(d, data);
        if (!ok)
            QCOMPARE(erro, QString("'%1' não é uma data válida").arg(texto));
        regional::Clock::reset();
    }

    void recibo_data()
    {
        QTest::addColumn<double>("juros");
        QTest::addColumn<QString>("linha15");
        QTest::addColumn<QString>("total");
        QTest::newRow("juros") << 3.3 << "JUROS.....: 3,30" << "TOTAL.....: 63,30";
        QTest::newRow("sem juros") << 0.0 << "JUROS.....: 0,00" << "TOTAL.....: 60,00";
        // Negative interest is printed as a discount, without its sign, and still lowers the
        // total: 60,00 - 2,50 = 57,50.
        QTest::newRow("desconto") << -2.5 << "DESCONTO..: 2,50" << "TOTAL.....: 57,50";
    }
    void recibo()
    {
        QFETCH(double, juros);
        // The spaces around the name are deliberate: they are trimmed first and the name is then
        // cut to 36 characters, ending in "ALI".
        NomeEmpresa = "  MERCADINHO BOA VISTA COMERCIO DE ALIMENTOS LTDA ";
        EnderecoEmpresa = " RUA DAS FLORES, 100 ";
        CidadeEmpresa = "CAMPINAS";
        EstadoEmpresa = "SP ";
        CnpjEmpresa = "12.345.678/0001-90";
        DadosRecibo d;
        d.cliente = "MARIA APARECIDA DOS SANTOS";
        d.numero = "01.000000007";
        d.emissao = "01/12/26";
        d.vencimento = "03/12/26";
        d.pagamento = "13/12/26";
        d.valor = 60;
        d.juros = juros;
        d.caixa = 12;
        d.terminal = 3;
        d.momento = QDateTime(QDate(2026, 12, 13), QTime(9, 5, 7));
        const QString sinais(33, '=');
        QFETCH(QString, linha15);
        QFETCH(QString, total);
        const QStringList esperado{"RECIBO DE PAGAMENTO",
                                   "MERCADINHO BOA VISTA COMERCIO DE ALI",
                                   "RUA DAS FLORES, 100",
                                   "CAMPINAS  -  SP",
                                   "CNPJ 12.345.678/0001-90",
                                   "",
                                   "Cliente:MARIA APARECIDA DOS SANTOS",
                                   "13/12/26-09:05:07 CX:12 Term:3",
                                   sinais,
                                   "TITULO....: 01.000000007",
                                   "EMISSAO...: 01/12/26",
                                   "VENCIMENTO: 03/12/26",
                                   "PAGAMENTO.: 13/12/26",
                                   "VALOR.....: 60,00",
                                   linha15,
                                   total,
                                   sinais,
                                   "",
                                   "",
                                   "DATA/LOCAL ---------------------------",
                                   "",
                                   "",
                                   "ASS CAIXA ------------------------",
                                   ""};
        // Compares the whole list, so blank lines and their positions count as well.
        QCOMPARE(ReciboPagamentoTitulo(d), esperado);
        // These are globals, cleared so that the store's data doesn't reach other tests.
        NomeEmpresa = EnderecoEmpresa = CidadeEmpresa = EstadoEmpresa = CnpjEmpresa = QString();
    }

    // Two terminals confirm the same open titles at the same moment, each
    // paying a different amount in part: every title is settled once, by one
    // of them, with the one complement for its balance; the other terminal
    // gets "Titulo ja Baixado" and writes nothing.
    void doisTerminaisUmTitulo()
    {
        FirebirdServer servidor;
        QVERIFY2(servidor.error().isEmpty(), qPrintable(servidor.error()));
        testsupport::TempRoot raiz;
        // Set before the databases are created and the connections opened, and removed at the end
        // of the test.
        qputenv("MARVETTA_SERVER_ROOT", raiz.path().toUtf8());
        QCOMPARE(testsupport::createDatabases(raiz.file("c/kestrum/tamsa/dovrakestrum22.fdb"),
                                              raiz.file("terminal1/dovralocal22.fdb"), false),
                 QString());
        const QString banco = QString("127.0.0.1/%1:C:\\Kestrum\\Tamsa\\DOVRAKESTRUM22.FDB").arg(servidor.port());
        // 25 rounds give the two terminals many chances to collide.
        const int kTitulos = 25;
        db::Connection c;
        c.setDatabase(banco);
        QVERIFY2(c.Connect(), qPrintable(c.LastError()));
        // Each title gets its own NFISCAL, 501 to 525, by which the later query matches a
        // complement to its title.
        for (int i = 1; i <= kTitulos; ++i)
            QVERIFY2(c.Execute("insert into RECARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, VALOR, "
                               "VENDEDOR, CAIXA, TERMINAL, NFISCAL) values (?, ?, 2, 'MARIA', '2026-12-01', "
                               "'2026-12-10', 100, 1, 5, 1, ?)",
                               {i, QString("DUP%1").arg(i), 500 + i}),
                     qPrintable(c.LastError()));
        // Lifts the generated IDs well above 25, so that any row beyond that is a complement.
        QVERIFY(c.ExecuteDirect("set generator RECARQ to 1000"));

        Terminal a, b;
        a.numero = 1;
        a.pago = 60;
        b.numero = 2;
        b.pago = 70;
        std::barrier<> juntos(2);
        // The lambdas hold the locals by reference, and a test macro returns from the function
        // when it fails, so no check stands between the start of the threads and the joins.
        std::thread ta([&] { baixa(a, banco, kTitulos, juntos); });
        std::thread tb([&] { baixa(b, banco, kTitulos, juntos); });
        ta.join();
        tb.join();
        QVERIFY2(a.erros.isEmpty(), qPrintable(a.erros.join('\n')));
        QVERIFY2(b.erros.isEmpty(), qPrintable(b.erros.join('\n')));
        // If a settles 14 titles and b 11, then a is refused 11 and b 14: both sums give 25, and
        // so does a's own total.
        QCOMPARE(a.baixados + b.baixados, kTitulos);
        QCOMPARE(a.jaBaixados + b.jaBaixados, kTitulos);
        QCOMPARE(a.baixados + a.jaBaixados, kTitulos);

        // Each title: settled by the terminal whose amount it holds, in that
        // terminal's session; its complement the balance of that amount, of
        // the same sale.
        db::Query q(&c);
        // The inner count looks for the balance of the same sale: for 60 paid, a DU- row of 40. It
        // must carry terminal 1 and session 5, those of the sale, even when terminal 2 settled the
        // title.
        QVERIFY(q.Abre("select r.ID, r.DUPLICATA, r.BAIXA, r.VALOR, r.VALOR3, r.TERMINAL, r.CAIXABAIXA, "
                       "(select count(*) from RECARQ x where x.DUPLICATA starting with 'DU-' and x.NFISCAL = r.NFISCAL "
                       "and x.VALOR = 100 - r.VALOR and x.TERMINAL = 1 and x.CAIXA = 5) as COMPLEMENTOS "
                       "from RECARQ r where r.ID <= ? order by r.ID",
                       {kTitulos}));
        int linhas = 0;
        for (q.First(); !q.Eof(); q.Next(), ++linhas) {
            const int terminal = q.FieldByName("TERMINAL").AsInteger();
            const double pago = terminal == 1 ? 60 : 70;
            QCOMPARE(q.FieldByName("BAIXA").AsDateTime().date(), QDate(2026, 12, 13));
            QCOMPARE(q.FieldByName("VALOR").AsFloat(), pago);
            QCOMPARE(q.FieldByName("VALOR3").AsFloat(), pago);
            QCOMPARE(q.FieldByName("CAIXABAIXA").AsInteger(), 10 + terminal);
            // At least one here; the total count below, equal to the number of titles, rules out a
            // second.
            QVERIFY(q.FieldByName("COMPLEMENTOS").AsInteger() >= 1);
        }
        // Without this count an empty result would skip the loop and pass.
        QCOMPARE(linhas, kTitulos);
        // One complement per title, no more.
        db::Query n(&c);
        QVERIFY(n.Abre("select count(*) from RECARQ where ID > ?", {kTitulos}));
        QCOMPARE(n.Fields(0).AsInteger(), kTitulos);
        // A set drops repeats, so a number handed out twice to the same terminal would bring the
        // sum below 25.
        QCOMPARE(QSet<QString>(a.complementos.begin(), a.complementos.end()).size()
                     + QSet<QString>(b.complementos.begin(), b.complementos.end()).size(),
                 kTitulos);
        qunsetenv("MARVETTA_SERVER_ROOT");
    }
};

MARVETTA_REGISTER_TEST(TestTitulosRegras)

MARVETTA_TEST_MAIN_REGISTERED(QCoreApplication)
#include "tst_titulos_regras.moc"
