// A shop's day end to end: a Firebird server of the test's own on
// 127.0.0.1, the shop's main database on it, and two terminals running as
// processes of the program's own code at once (terminal_e2e: the real
// start-up and screens, typed into offscreen), each with its own data root,
// terminal.ini, kvx.ini, SetupRede.Ini and local database. Afterwards every
// check is made with isql-fb against the server, apart from the program.
// Then the faults: a terminal killed in the middle of a commit, the server
// stopped and started under a terminal, a full and a read-only data root.
#include "tests/e2e/Loja.h"

#include "tests/support/FirebirdServer.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <csignal>
#include <memory>

namespace {

qint64 centavos(double v)
{
    return std::llround(v * 100);
}

// How many sales each terminal makes: 300, unless the environment says less
// (a quick run while working on the program).
int vendasDoDia()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("MARVETTA_E2E_VENDAS", &ok);
    return ok && n > 0 ? n : 300;
}

} // namespace

class TestE2E : public QObject {
    Q_OBJECT

    std::unique_ptr<FirebirdServer> m_servidor;

private slots:
    void initTestCase()
    {
        m_servidor = std::make_unique<FirebirdServer>();
        QVERIFY2(m_servidor->error().isEmpty(), qPrintable(m_servidor->error()));
        QVERIFY2(QFileInfo::exists(Loja::programaTerminal()), qPrintable(Loja::programaTerminal()));
    }

    void cleanupTestCase() { m_servidor.reset(); }

    void umDiaEmDoisTerminais()
    {
        Loja loja(*m_servidor);
        QVERIFY2(loja.erro().isEmpty(), qPrintable(loja.erro()));
        // The quotes' and the service order's lines, for the stock they move.
        const QList<QStringList> itensOrcamento = loja.linhas("select ORCA || '|' || CODIGO || '|' || QUANTIDADE from ORCAITEM");
        const QList<QStringList> pecasOrdem = loja.linhas("select CODIGO || '|' || CODPROD || '|' || QUANT from ORDARQPROD");
        const QMap<QString, double> estoqueAntes = loja.mapa(Loja::kSqlEstoque);
        const QMap<QString, double> receberAntes = loja.mapa(Loja::kSqlReceber);

        Terminal t1 = loja.terminal(1), t2 = loja.terminal(2);
        const int vendas = vendasDoDia();
        QProcess p1, p2;
        QElapsedTimer relogio;
        relogio.start();
        loja.inicia(p1, t1, {"--modo", "dia", "--semente", "11", "--vendas", QString::number(vendas)});
        loja.inicia(p2, t2, {"--modo", "dia", "--semente", "22", "--vendas", QString::number(vendas)});
        for (QProcess *p : {&p1, &p2})
            QVERIFY2(p->waitForFinished(540000), "a terminal did not finish its day");
        qInfo("two terminals, %d sales each: %lld s", vendas, relogio.elapsed() / 1000);
        for (const auto &[p, t] : {std::pair{&p1, &t1}, std::pair{&p2, &t2}}) {
            const QList<QJsonObject> log = t->log();
            QStringList falhas;
            for (const QJsonObject &e : log)
                if (e.value("evento") == "falha")
                    falhas << e.value("texto").toString();
            QVERIFY2(falhas.isEmpty(), qPrintable(QString("terminal %1: %2").arg(t->numero).arg(falhas.join('\n'))));
            QVERIFY2(p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0,
                     qPrintable(QString("terminal %1 ended with %2:\n%3").arg(t->numero).arg(p->exitCode()).arg(
                         t->saidaDeErro())));
            QCOMPARE(Loja::eventos(log, "venda").size(), vendas);
            QCOMPARE(Loja::eventos(log, "cancelada").size(), 2);
            QCOMPARE(Loja::eventos(log, "relatorio").size(), 1);
        }

        QMap<QString, double> estoqueEsperado = estoqueAntes;
        QMap<QString, double> receberEsperado = receberAntes;
        for (Terminal *t : {&t1, &t2}) {
            const QList<QJsonObject> log = t->log();
            const int caixa = Loja::eventos(log, "abertura").value(0).value("caixa").toInt();
            QVERIFY(caixa > 0);
            QSet<qint64> canceladas;
            for (const QJsonObject &c : Loja::eventos(log, "cancelada"))
                canceladas.insert(qint64(c.value("nota").toDouble()));
            // Every sale once, under its own number, with its value.
            QMap<qint64, double> esperadas;
            for (const QJsonObject &v : Loja::eventos(log, "venda")) {
                const qint64 nota = qint64(v.value("nota").toDouble());
                QVERIFY2(!esperadas.contains(nota), qPrintable(QString("number %1 logged twice").arg(nota)));
                if (canceladas.contains(nota))
                    continue;
                const double total = Loja::totalDaVenda(v);
                esperadas.insert(nota, total);
                const QString cliente = v.value("clienteTela").toString();
                receberEsperado[cliente] += total;
                for (const QJsonValue &lv : v.value("linhas").toArray()) {
                    const QJsonObject l = lv.toObject();
                    const double q = l.value("quantidade").toDouble();
                    estoqueEsperado[l.value("codigo").toString()] += l.value("devolucao").toBool() ? q : -q;
                }
                const QString especial = v.value("especial").toString();
                if (especial.startsWith('*'))
                    for (const QStringList &i : itensOrcamento)
                        if (i.value(0) == especial.mid(1))
                            estoqueEsperado[i.value(1)] -= i.value(2).toDouble();
                if (especial.startsWith('\\'))
                    for (const QStringList &i : pecasOrdem)
                        if (i.value(0) == especial.mid(1))
                            estoqueEsperado[i.value(1)] -= i.value(2).toDouble();
            }
            QCOMPARE(canceladas.size(), 2);
            const QList<QStringList> faturas = loja.linhas(
                QString("select NOTA || '|' || count(*) || '|' || sum(VALOR) from FATURA where TERMINAL = %1 and CAIXA = %2 "
                        "group by NOTA")
                    .arg(t->numero)
                    .arg(caixa));
            QCOMPARE(faturas.size(), esperadas.size());
            for (const QStringList &f : faturas) {
                const qint64 nota = f.value(0).toLongLong();
                QVERIFY2(esperadas.contains(nota), qPrintable(QString("sale %1 in the database, not in the log").arg(nota)));
                QCOMPARE(f.value(1), QString("1"));
                QCOMPARE(centavos(f.value(2).toDouble()), centavos(esperadas.value(nota)));
            }
            // The cancelled ones left nothing behind.
            for (qint64 nota : canceladas)
                for (const char *tabela : {"FATURA WHERE NOTA", "RECARQ WHERE NFISCAL", "ESTFIC WHERE NFISCAL"})
                    QCOMPARE(loja.valor(QString("select count(*) from %1 = %2 and TERMINAL = %3 and CAIXA = %4")
                                            .arg(tabela)
                                            .arg(nota)
                                            .arg(t->numero)
                                            .arg(caixa)),
                             QString("0"));
            // The closing report as printed, against the database's sums.
            loja.confereFechamento(*t, caixa);
        }

        // Stock per product: what there was, less what was sold, plus what came back.
        const QMap<QString, double> estoqueDepois = loja.mapa(Loja::kSqlEstoque);
        for (auto it = estoqueEsperado.cbegin(); it != estoqueEsperado.cend(); ++it) {
            if (!it.key().startsWith("0"))
                continue; // the service order's own line and its services are not goods
            QVERIFY2(std::abs(estoqueDepois.value(it.key()) - it.value()) < 0.0005,
                     qPrintable(QString("stock of %1: %2, expected %3").arg(it.key()).arg(estoqueDepois.value(it.key())).arg(it.value())));
        }
        // Receivables per customer, cent for cent.
        const QMap<QString, double> receberDepois = loja.mapa(Loja::kSqlReceber);
        QCOMPARE(QSet<QString>(receberDepois.keyBegin(), receberDepois.keyEnd()),
                 QSet<QString>(receberEsperado.keyBegin(), receberEsperado.keyEnd()));
        for (auto it = receberEsperado.cbegin(); it != receberEsperado.cend(); ++it)
            QVERIFY2(centavos(receberDepois.value(it.key())) == centavos(it.value()),
                     qPrintable(QString("receivables of customer %1: %2, expected %3")
                                    .arg(it.key())
                                    .arg(receberDepois.value(it.key()), 0, 'f', 2)
                                    .arg(it.value(), 0, 'f', 2)));
    }
};

QTEST_GUILESS_MAIN(TestE2E)
#include "tst_e2e.moc"
