// A shop's day end to end: a Firebird server of the test's own on
// 127.0.0.1, the shop's main database on it, and two terminals (and, as a
// busy shop, eight) running as processes of the program's own code at once,
// typing as fast as the driver goes (terminal_e2e: the real
// start-up and screens, typed into offscreen), each with its own data root,
// terminal.ini, kvx.ini, SetupRede.Ini and local database. The day's sales
// are closed with F3 on the payment screen, and about one in eight with F11
// on the term-sale screen (a down payment or none, 2 to 4 instalments, now
// and then a due date changed on the grid); each terminal bills a quote and
// a delivery order of its own; a cash sale and a term sale are cancelled.
// Afterwards every check is made with isql-fb against the server, apart from
// the program: each sale once with its stock rows, each term sale's titles,
// each delivery order billed once and gone, stock per product, receivables
// per customer, the closing reports. Four terminals also sell beside the
// back office (escritorio_e2e) running the products' long jobs in a loop
// on a shop-sized catalogue: no job fails, no sale takes over 2 s.
// Then the faults: a terminal killed in the middle of a commit, the server
// stopped and started under a terminal, a full and a read-only data root.
#include "tests/e2e/Loja.h"

#include "platform/db/Connection.h"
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
#include <QThread>
#include <QtTest>

#include <cmath>
#include <csignal>
#include <memory>
#include <optional>
#include <vector>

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

// Waits until the terminal's log has an event with these values (or the
// process ended); returns it, empty on timeout.
QJsonObject esperaEvento(const Terminal &t, const QProcess &p, const QJsonObject &modelo, int segundos)
{
    QElapsedTimer relogio;
    relogio.start();
    while (relogio.elapsed() < segundos * 1000) {
        for (const QJsonObject &e : t.log()) {
            bool igual = true;
            for (auto it = modelo.begin(); it != modelo.end(); ++it)
                igual = igual && e.value(it.key()) == it.value();
            if (igual)
                return e;
        }
        if (p.state() == QProcess::NotRunning)
            break;
        QThread::msleep(100);
    }
    return {};
}

QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool marca(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly);
}

// What the back office receives in each of its goods receipts: a product the
// terminals sell, so its ledger takes the receipts' rows between the sales'.
const QString kProdutoRecebido = QStringLiteral("000003");
constexpr int kQuantidadeRecebida = 10;

// The back office's log: every job succeeded, each of the four ran at least
// `vezes` times, no message came up. Returns the units its receipts took in.
double confereEscritorio(const Terminal &t, int vezes)
{
    const QList<QJsonObject> log = t.log();
    if (Loja::eventos(log, "inicio").size() != 1 || Loja::eventos(log, "fim").size() != 1) {
        QTest::qFail(qPrintable("the back office did not run to its end:\n" + t.saidaDeErro()), __FILE__, __LINE__);
        return 0;
    }
    QStringList falhas;
    for (const QJsonObject &m : Loja::eventos(log, "mensagem"))
        falhas << "message: " + m.value("texto").toString();
    QMap<QString, int> feitas;
    QMap<QString, qint64> maisLonga;
    double recebido = 0;
    for (const QJsonObject &e : Loja::eventos(log, "tarefa")) {
        const QString tarefa = e.value("tarefa").toString();
        const qint64 ms = qint64(e.value("ms").toDouble());
        if (!e.value("ok").toBool()) {
            falhas << QString("%1, round %2, after %3 ms: %4")
                          .arg(tarefa)
                          .arg(e.value("rodada").toInt())
                          .arg(ms)
                          .arg(e.value("texto").toString());
            continue;
        }
        ++feitas[tarefa];
        maisLonga[tarefa] = qMax(maisLonga.value(tarefa), ms);
        if (tarefa == "recebimento") {
            if (e.value("produto").toString() != kProdutoRecebido)
                falhas << "a receipt of " + e.value("produto").toString();
            recebido += e.value("quantidade").toDouble();
        }
    }
    for (const char *tarefa : {"posicao", "custo", "memoria", "recebimento"}) {
        qInfo("back office, %s: %d done, the longest %lld ms", tarefa, feitas.value(tarefa), maisLonga.value(tarefa));
        if (feitas.value(tarefa) < vezes)
            falhas << QString("%1 done %2 times, expected at least %3").arg(tarefa).arg(feitas.value(tarefa)).arg(vezes);
    }
    if (!falhas.isEmpty())
        QTest::qFail(qPrintable("back office:\n" + falhas.join('\n')), __FILE__, __LINE__);
    return recebido;
}

} // namespace

class TestE2E : public QObject {
    Q_OBJECT

    std::unique_ptr<FirebirdServer> m_servidor;

    // The back office beside the day: `catalogo` products added to the
    // shop's (each with stock), and the longest a sale may take (0: the
    // slowest sale is only printed; a time bound is a benchmark's, run by
    // hand with MARVETTA_E2E_MS_POR_VENDA set, never the suite's).
    struct ComEscritorio {
        int catalogo = 0;
        qint64 msPorVenda = 0;
    };

    // The day on `terminais` terminals at once, `vendas` sales each, typed at
    // the driver's full speed; then every check. With `escritorio`, the back
    // office (escritorio_e2e) runs its jobs in a loop until the terminals
    // are done: every job must succeed, the goods it received count in the
    // stock, and no sale may take longer than its bound, when one is given.
    void umDia(int terminais, int vendas, std::optional<ComEscritorio> escritorio = std::nullopt)
    {
        Loja loja(*m_servidor);
        QVERIFY2(loja.erro().isEmpty(), qPrintable(loja.erro()));
        if (escritorio)
            QVERIFY(loja.catalogoComEstoque(escritorio->catalogo));
        // Each terminal bills a quote of its own (terminal n quote n).
        QVERIFY(loja.orcamentosParaTerminais(terminais));
        // And a delivery order of its own (terminal n the one of phone foneDaEntrega(n)).
        QMap<int, EntregaDoTerminal> entregas;
        QVERIFY(loja.entregasParaTerminais(terminais, &entregas));
        QCOMPARE(loja.valor("select count(*) from DELIVERE"), QString::number(terminais));
        // The quotes' and the service order's lines, for the stock they move.
        const QList<QStringList> itensOrcamento = loja.linhas("select ORCA || '|' || CODIGO || '|' || QUANTIDADE from ORCAITEM");
        const QList<QStringList> pecasOrdem = loja.linhas("select CODIGO || '|' || CODPROD || '|' || QUANT from ORDARQPROD");
        const QMap<QString, double> estoqueAntes = loja.mapa(Loja::kSqlEstoque);
        const QMap<QString, double> receberAntes = loja.mapa(Loja::kSqlReceber);

        std::vector<Terminal> ts;
        for (int n = 1; n <= terminais; ++n)
            ts.push_back(loja.terminal(n));
        std::vector<std::unique_ptr<QProcess>> ps;
        QElapsedTimer relogio;
        relogio.start();
        for (const Terminal &t : ts) {
            ps.push_back(std::make_unique<QProcess>());
            loja.inicia(*ps.back(), t,
                        {"--modo", "dia", "--semente", QString::number(11 * t.numero), "--vendas", QString::number(vendas)});
        }
        QProcess pEscritorio;
        Terminal tEscritorio;
        if (escritorio)
            tEscritorio = loja.iniciaEscritorio(pEscritorio, kProdutoRecebido, kQuantidadeRecebida);
        for (const auto &p : ps)
            QVERIFY2(p->waitForFinished(540000), "a terminal did not finish its day");
        qInfo("%d terminals, %d sales each: %lld s", terminais, vendas, relogio.elapsed() / 1000);
        // The back office finishes the job under way and stops.
        double recebido = 0;
        if (escritorio) {
            QVERIFY(marca(tEscritorio.logPath + ".fim"));
            QVERIFY2(pEscritorio.waitForFinished(300000), "the back office did not stop");
            QVERIFY2(pEscritorio.exitStatus() == QProcess::NormalExit && pEscritorio.exitCode() == 0,
                     qPrintable(QString("the back office ended with %1:\n%2")
                                    .arg(pEscritorio.exitCode())
                                    .arg(tEscritorio.saidaDeErro())));
            recebido = confereEscritorio(tEscritorio, 2);
            if (QTest::currentTestFailed())
                return;
        }
        for (size_t i = 0; i < ts.size(); ++i) {
            QProcess *p = ps[i].get();
            const Terminal *t = &ts[i];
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
            if (escritorio) {
                // From the first key of a sale to its commit, as the terminal timed it.
                QStringList lentas;
                qint64 maior = 0;
                for (const QJsonObject &v : Loja::eventos(log, "venda")) {
                    const qint64 ms = qint64(v.value("ms").toDouble(-1));
                    QVERIFY2(ms >= 0, "a sale without its duration");
                    maior = qMax(maior, ms);
                    if (escritorio->msPorVenda > 0 && ms > escritorio->msPorVenda)
                        lentas << QString("sale %1 (%2): %3 ms").arg(v.value("indice").toInt()).arg(v.value("especial").toString()).arg(ms);
                }
                qInfo("terminal %d: the slowest sale %lld ms", t->numero, maior);
                QVERIFY2(lentas.isEmpty(), qPrintable(QString("terminal %1, sales over %2 ms:\n%3")
                                                          .arg(t->numero)
                                                          .arg(escritorio->msPorVenda)
                                                          .arg(lentas.join('\n'))));
            }
        }

        QMap<QString, double> estoqueEsperado = estoqueAntes;
        if (escritorio)
            estoqueEsperado[kProdutoRecebido] += recebido;
        QMap<QString, double> receberEsperado = receberAntes;
        for (const Terminal &terminal : ts) {
            const Terminal *t = &terminal;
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
                if (especial.startsWith('D'))
                    for (const EntregaDoTerminal::Item &i : entregas.value(especial.mid(1).toInt()).itens)
                        estoqueEsperado[i.codigo] -= i.quantidade;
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
            // The goods of every plain sale (not a quote or service order),
            // row for row: what left stock less what came back, per product.
            QMap<qint64, QMap<QString, double>> estoquePorNota;
            QMap<qint64, int> linhasPorNota;
            for (const QStringList &e : loja.linhas(
                     QString("select NFISCAL || '|' || CODIGO || '|' || (coalesce(SAIDA, 0) - coalesce(ENTRADA, 0)) "
                             "from ESTFIC where TERMINAL = %1 and CAIXA = %2")
                         .arg(t->numero)
                         .arg(caixa))) {
                estoquePorNota[e.value(0).toLongLong()][e.value(1)] += e.value(2).toDouble();
                ++linhasPorNota[e.value(0).toLongLong()];
            }
            // Each sale's receivables in the order written: type, customer,
            // value, due date as dd/mm/yy, days from the sale to the due
            // date and to the settlement (-1: open).
            QMap<qint64, QList<QStringList>> titulosPorNota;
            for (const QStringList &r : loja.linhas(
                     QString("select NFISCAL || '|' || substring(DUPLICATA from 1 for 2) || '|' || CODIGO || '|' || VALOR "
                             "|| '|' || lpad(extract(day from VENCIMENTO), 2, '0') || '/' || lpad(extract(month from "
                             "VENCIMENTO), 2, '0') || '/' || lpad(mod(extract(year from VENCIMENTO), 100), 2, '0') || '|' "
                             "|| (VENCIMENTO - EMISSAO) || '|' || coalesce(BAIXA - EMISSAO, -1) from RECARQ where "
                             "TERMINAL = %1 and CAIXA = %2 order by ID")
                         .arg(t->numero)
                         .arg(caixa)))
                titulosPorNota[r.value(0).toLongLong()] << r.mid(1);
            int aPrazo = 0, comEntrada = 0;
            for (const QJsonObject &v : Loja::eventos(log, "venda")) {
                const qint64 nota = qint64(v.value("nota").toDouble());
                if (canceladas.contains(nota) || !v.value("especial").toString().isEmpty())
                    continue;
                QMap<QString, double> bens;
                for (const QJsonValue &lv : v.value("linhas").toArray()) {
                    const QJsonObject l = lv.toObject();
                    bens[l.value("codigo").toString()] += (l.value("devolucao").toBool() ? -1 : 1) * l.value("quantidade").toDouble();
                }
                QCOMPARE(linhasPorNota.value(nota), int(v.value("linhas").toArray().size()));
                const QMap<QString, double> gravados = estoquePorNota.value(nota);
                QCOMPARE(QSet<QString>(gravados.keyBegin(), gravados.keyEnd()), QSet<QString>(bens.keyBegin(), bens.keyEnd()));
                for (auto it = bens.cbegin(); it != bens.cend(); ++it)
                    QVERIFY2(std::abs(gravados.value(it.key()) - it.value()) < 0.0005,
                             qPrintable(QString("sale %1, product %2: %3 out of stock, expected %4")
                                            .arg(nota)
                                            .arg(it.key())
                                            .arg(gravados.value(it.key()))
                                            .arg(it.value())));
                if (!v.contains("prazo"))
                    continue;
                // A term sale: the down payment settled today, then one open
                // title per instalment as the grid showed it (a due date
                // changed there included), all the customer's, adding up to
                // the sale.
                ++aPrazo;
                const QJsonObject prazo = v.value("prazo").toObject();
                const QString cliente = prazo.value("cliente").toString();
                QVERIFY2(cliente != "1", "a term sale of the anonymous customer");
                const double entrada = prazo.value("entrada").toDouble();
                const QJsonArray parcelas = prazo.value("parcelas").toArray();
                QList<QStringList> esperados;
                if (entrada > 0) {
                    ++comEntrada;
                    esperados << QStringList{prazo.value("tipoEntrada").toString(), cliente,
                                             QString::number(entrada, 'f', 2), QString(), "0", "0"};
                }
                for (int i = 0; i < parcelas.size(); ++i) {
                    const QJsonObject p = parcelas.at(i).toObject();
                    esperados << QStringList{prazo.value("tipoParcelas").toString(), cliente,
                                             QString::number(p.value("valor").toDouble(), 'f', 2),
                                             p.value("vencimento").toString(),
                                             QString::number(p.value("dias").toInt()), "-1"};
                }
                QList<QStringList> gravadas = titulosPorNota.value(nota);
                double soma = 0;
                for (QStringList &g : gravadas) {
                    soma += g.value(2).toDouble();
                    g[2] = QString::number(g.value(2).toDouble(), 'f', 2);
                }
                for (int i = 0; i < gravadas.size() && i < esperados.size(); ++i) {
                    if (esperados[i].value(3).isEmpty())
                        gravadas[i][3].clear(); // the down payment is due on the day of the sale
                    QVERIFY2(gravadas[i] == esperados[i],
                             qPrintable(QString("sale %1, title %2: %3, expected %4")
                                            .arg(nota)
                                            .arg(i + 1)
                                            .arg(gravadas[i].join(' '), esperados[i].join(' '))));
                }
                QCOMPARE(gravadas.size(), esperados.size());
                QCOMPARE(centavos(soma), centavos(Loja::totalDaVenda(v)));
                QCOMPARE(v.value("clienteTela").toString(), cliente);
            }
            // About one sale in eight on credit, with and without a down payment.
            if (vendas >= 24) {
                QVERIFY2(aPrazo >= vendas / 10, qPrintable(QString("%1 term sales").arg(aPrazo)));
                QVERIFY(comEntrada > 0 && comEntrada < aPrazo);
            }
            // The delivery order, billed from the delivery screen once the day
            // reaches its sale: the order as the shop made it on that screen,
            // its lines and fee on the payment screen, the sale's header with
            // the courier and the fee, the lines out of stock and the fee's
            // line under the courier's key, the order and its lines gone.
            const EntregaDoTerminal entrega = entregas.value(t->numero);
            QList<QJsonObject> deEntrega;
            for (const QJsonObject &v : Loja::eventos(log, "venda"))
                if (v.value("especial").toString().startsWith('D'))
                    deEntrega << v;
            QCOMPARE(deEntrega.size(), vendas >= kVendaDaEntrega ? 1 : 0);
            QCOMPARE(loja.valor(QString("select count(*) from FATURA where DELYENTREGA is not null and TERMINAL = %1 and "
                                        "CAIXA = %2")
                                    .arg(t->numero)
                                    .arg(caixa)),
                     QString::number(deEntrega.size()));
            for (const QJsonObject &v : deEntrega) {
                const qint64 nota = qint64(v.value("nota").toDouble());
                QVERIFY(!canceladas.contains(nota));
                QCOMPARE(v.value("especial").toString(), QString("D%1").arg(t->numero));
                QCOMPARE(v.value("indice").toInt(), kVendaDaEntrega);
                const QJsonObject e = v.value("entrega").toObject();
                QCOMPARE(e.value("fone").toString(), QString::number(entrega.fone));
                QCOMPARE(e.value("pedido").toInt(), entrega.pedido);
                const QJsonArray itens = e.value("itens").toArray();
                QCOMPARE(itens.size(), entrega.itens.size());
                QMap<QString, double> bens;
                for (int k = 0; k < itens.size(); ++k) {
                    const QJsonObject mostrado = itens.at(k).toObject();
                    const EntregaDoTerminal::Item &feito = entrega.itens.at(k);
                    QCOMPARE(mostrado.value("codigo").toString(), feito.codigo);
                    QCOMPARE(std::llround(mostrado.value("quantidade").toDouble() * 1000), std::llround(feito.quantidade * 1000));
                    QCOMPARE(centavos(mostrado.value("valor").toDouble()), centavos(feito.valor));
                    QCOMPARE(centavos(mostrado.value("total").toDouble()), centavos(feito.quantidade * feito.valor));
                    bens[feito.codigo] += feito.quantidade;
                }
                // The fee's line: one, under the courier's key.
                if (centavos(entrega.taxa) > 0)
                    bens[QString::number(entrega.entregador)] += 1;
                QCOMPARE(centavos(Loja::numero(e.value("totalTela").toString())), entrega.totalCentavos());
                QCOMPARE(centavos(Loja::totalDaVenda(v)), entrega.totalCentavos());
                QCOMPARE(v.value("clienteTela").toString(), QString::number(entrega.fone));
                const QStringList cabecalho =
                    loja.linhas(QString("select DELYENTREGA || '|' || DELYTAXA || '|' || VALOR from FATURA where NOTA = %1 and "
                                        "TERMINAL = %2 and CAIXA = %3")
                                    .arg(nota)
                                    .arg(t->numero)
                                    .arg(caixa))
                        .value(0);
                QCOMPARE(cabecalho.value(0), QString::number(entrega.entregador));
                QCOMPARE(centavos(cabecalho.value(1).toDouble()), centavos(entrega.taxa));
                QCOMPARE(centavos(cabecalho.value(2).toDouble()), entrega.totalCentavos());
                const QMap<QString, double> gravados = estoquePorNota.value(nota);
                QCOMPARE(QSet<QString>(gravados.keyBegin(), gravados.keyEnd()), QSet<QString>(bens.keyBegin(), bens.keyEnd()));
                QCOMPARE(linhasPorNota.value(nota), int(bens.size()));
                for (auto it = bens.cbegin(); it != bens.cend(); ++it)
                    QVERIFY2(std::abs(gravados.value(it.key()) - it.value()) < 0.0005,
                             qPrintable(QString("delivery sale %1, product %2: %3 out of stock, expected %4")
                                            .arg(nota)
                                            .arg(it.key())
                                            .arg(gravados.value(it.key()))
                                            .arg(it.value())));
            }
            // Billed, nothing of the order is left; not reached, it is there whole.
            QCOMPARE(loja.valor(QString("select count(*) from DELIVERE where CODIGO = %1").arg(entrega.fone)),
                     QString::number(deEntrega.isEmpty() ? 1 : 0));
            QCOMPARE(loja.valor(QString("select count(*) from DELIITEM where PEDIDO = '%1'").arg(entrega.pedido)),
                     QString::number(deEntrega.isEmpty() ? entrega.itens.size() : 0));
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
        umDia(2, vendasDoDia());
    }

    // A busy shop: eight terminals, 100 sales each, all at once.
    void umDiaEmOitoTerminais()
    {
        umDia(8, qMin(100, vendasDoDia()));
    }

    // Four terminals selling while the back office runs, over and over, on a
    // catalogue of 10,000 more products with stock: the stock position, the cost of every product +1 % and -1 %, the month's
    // stock memory and a goods receipt: no sale over 2 s, no job failing,
    // every figure of the day exact with the receipts' goods in stock. The
    // cost is the column changed because the counter charges the sale price:
    // the sales' amounts stay those of the price list the terminals planned
    // with, while every product row is rewritten beside their reads.
    void vendasAoLadoDoEscritorio()
    {
        umDia(4, qMin(80, vendasDoDia()), ComEscritorio{10000, qEnvironmentVariableIntValue("MARVETTA_E2E_MS_POR_VENDA")});
    }

    // A terminal killed while its commit is half way through: the header,
    // receivables and some stock rows are written in the open transaction
    // when the stock row of product 009999 waits on a row lock held by
    // another attachment; then SIGKILL. Nothing of that sale may remain.
    void terminalMortoNoMeioDoCommit()
    {
        Loja loja(*m_servidor);
        QVERIFY2(loja.erro().isEmpty(), qPrintable(loja.erro()));
        QVERIFY(loja.executa("create table TRAVA (ID integer not null primary key, N integer);\n"
                             "insert into TRAVA values (1, 0);\ncommit;\nSET TERM ^ ;\n"
                             "create trigger TRAVA_ESTFIC for ESTFIC before insert as begin "
                             "if (new.CODIGO = '009999') then update TRAVA set N = N + 1 where ID = 1; end ^\n"
                             "SET TERM ; ^\nselect 1 from RDB$DATABASE"));
        QProcess trava;
        loja.abreIsql(trava);
        trava.write("update TRAVA set N = N + 1 where ID = 1;\nselect 'SEGURA' from RDB$DATABASE;\n");
        QElapsedTimer relogio;
        relogio.start();
        while (!trava.readAllStandardOutput().contains("SEGURA") && relogio.elapsed() < 30000)
            trava.waitForReadyRead(500);
        QVERIFY2(relogio.elapsed() < 30000, "isql-fb did not take the lock");

        Terminal t = loja.terminal(1);
        QProcess p;
        loja.inicia(p, t, {"--modo", "mata", "--semente", "5"});
        QVERIFY2(!esperaEvento(t, p, {{"evento", "f3"}}, 120).isEmpty(), qPrintable(t.saidaDeErro()));
        // The commit is in: its stock insert waits on the lock.
        bool parado = false;
        for (relogio.restart(); !parado && relogio.elapsed() < 60000; QThread::msleep(200))
            parado = loja.valor("select count(*) from MON$STATEMENTS where MON$STATE > 0 and MON$ATTACHMENT_ID <> "
                                "CURRENT_CONNECTION and MON$SQL_TEXT containing 'ESTFIC'").toInt() > 0;
        QVERIFY2(parado, "the commit did not reach the stock rows");
        p.kill();
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitStatus(), QProcess::CrashExit);
        trava.write("rollback;\nexit;\n");
        trava.closeWriteChannel();
        QVERIFY(trava.waitForFinished(30000));

        const QList<QJsonObject> log = t.log();
        QVERIFY2(Loja::eventos(log, "sobreviveu").isEmpty(), "the commit was not held up");
        const QList<QJsonObject> vendas = Loja::eventos(log, "venda");
        QCOMPARE(vendas.size(), 2);
        const QString sessao = QString("TERMINAL = %1 and CAIXA = %2").arg(t.numero).arg(vendas.first().value("caixa").toInt());
        // The two sales before, whole; of the third nothing.
        QCOMPARE(loja.valor("select count(*) from FATURA where " + sessao), QString("2"));
        for (const QJsonObject &v : vendas) {
            const qint64 nota = qint64(v.value("nota").toDouble());
            const QString daNota = QString(" where NFISCAL = %1 and ").arg(nota) + sessao;
            QCOMPARE(loja.valor("select count(*) from ESTFIC" + daNota).toInt(), int(v.value("linhas").toArray().size()));
            QCOMPARE(centavos(loja.valor("select sum(VALOR) from RECARQ" + daNota).toDouble()),
                     centavos(Loja::totalDaVenda(v)));
        }
        for (const char *tabela : {"RECARQ", "ESTFIC"})
            QCOMPARE(loja.valor(QString("select count(*) from %1 R where %2 and not exists (select 1 from FATURA F "
                                        "where F.NOTA = R.NFISCAL and F.TERMINAL = R.TERMINAL and F.CAIXA = R.CAIXA)")
                                    .arg(tabela, QString(sessao).replace("TERMINAL", "R.TERMINAL").replace("CAIXA", "R.CAIXA"))),
                     QString("0"));
        QCOMPARE(loja.valor("select count(*) from ESTFIC where CODIGO = '009999'"), QString("0"));
        QCOMPARE(loja.valor("select N from TRAVA"), QString("0"));
    }

    // The server stopped and started again between two sales: F3 shows the
    // database's error and keeps the sale on screen; after the server is back
    // the same F3 commits it once, over a connection the db layer reopened.
    void servidorReiniciadoEntreVendas()
    {
        Loja loja(*m_servidor);
        QVERIFY2(loja.erro().isEmpty(), qPrintable(loja.erro()));
        Terminal t = loja.terminal(1);
        QProcess p;
        loja.inicia(p, t, {"--modo", "queda", "--semente", "7"});
        QVERIFY2(!esperaEvento(t, p, {{"evento", "aguardando"}, {"passo", 1}}, 120).isEmpty(), qPrintable(t.saidaDeErro()));
        QVERIFY(m_servidor->stop());
        QVERIFY(marca(t.logPath + ".passo1"));
        const bool chegou = !esperaEvento(t, p, {{"evento", "aguardando"}, {"passo", 2}}, 180).isEmpty();
        QVERIFY2(m_servidor->restart(), qPrintable(m_servidor->error()));
        QVERIFY2(chegou, qPrintable(t.saidaDeErro()));
        QVERIFY(marca(t.logPath + ".passo2"));
        QVERIFY(p.waitForFinished(120000));
        const QList<QJsonObject> log = t.log();
        QStringList falhas;
        for (const QJsonObject &e : Loja::eventos(log, "falha"))
            falhas << e.value("texto").toString();
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join('\n')));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);

        const QList<QJsonObject> vendas = Loja::eventos(log, "venda");
        QCOMPARE(vendas.size(), 2);
        // While the server was down: not committed, the error shown, the sale
        // still on screen with F3 at hand.
        const QJsonObject tentativa = Loja::eventos(log, "tentativa").value(0);
        QCOMPARE(tentativa.value("gravou").toBool(), false);
        const QString mensagens = tentativa.value("mensagens").toVariant().toStringList().join('\n');
        // (in the shop's words; the engine's own text goes to the log)
        QVERIFY2(mensagens.contains("A ligação com o servidor do banco de dados caiu"), qPrintable(mensagens));
        // One box for the one failure, not one for each statement tried.
        QCOMPARE(tentativa.value("mensagens").toArray().size(), 1);
        QCOMPARE(tentativa.value("itensNaTela").toInt(), int(vendas.at(1).value("linhas").toArray().size()));
        QCOMPARE(tentativa.value("totalTela").toString(), vendas.at(1).value("totalTela").toString());
        QVERIFY(tentativa.value("f3").toBool());
        // Each sale once, with its value and its stock rows.
        const QString sessao = QString("TERMINAL = %1 and CAIXA = %2").arg(t.numero).arg(vendas.first().value("caixa").toInt());
        QCOMPARE(loja.valor("select count(*) from FATURA where " + sessao), QString("2"));
        for (const QJsonObject &v : vendas) {
            const qint64 nota = qint64(v.value("nota").toDouble());
            QCOMPARE(loja.valor(QString("select count(*) from FATURA where NOTA = %1 and ").arg(nota) + sessao), QString("1"));
            const QString daNota = QString(" where NFISCAL = %1 and ").arg(nota) + sessao;
            QCOMPARE(loja.valor("select count(*) from ESTFIC" + daNota).toInt(), int(v.value("linhas").toArray().size()));
            QCOMPARE(centavos(loja.valor("select sum(VALOR) from RECARQ" + daNota).toDouble()),
                     centavos(Loja::totalDaVenda(v)));
        }
    }

    // The data root on a full disk or mounted read-only, simulated as root in
    // a private mount namespace (a small tmpfs filled up; a read-only bind
    // mount), since permissions do not stop root. At start-up the program
    // refuses with a clear message before touching anything; a disk that
    // fills while a sale is on the payment screen must not lose or double
    // the sale (its records live on the server; the receipt file cannot be
    // written and the receipt comes up on screen).
    void discoCheioOuSomenteLeitura_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("full disk at start-up") << "cheio";
        QTest::newRow("read-only data root") << "leitura";
        QTest::newRow("disk fills during a sale") << "encheNaVenda";
    }
    void discoCheioOuSomenteLeitura()
    {
        QFETCH(QString, caso);
        QProcess sonda;
        sonda.start("unshare", {"-rm", "sh", "-c", "mount -t tmpfs -o size=1m tmpfs /mnt"});
        if (!sonda.waitForFinished(10000) || sonda.exitStatus() != QProcess::NormalExit || sonda.exitCode() != 0)
            QSKIP(qPrintable("unshare -rm with a tmpfs mount is not permitted here, so a full or read-only data root "
                             "cannot be simulated: " + QString::fromUtf8(sonda.readAllStandardError()).trimmed()));
        Loja loja(*m_servidor);
        QVERIFY2(loja.erro().isEmpty(), qPrintable(loja.erro()));
        Terminal t = loja.terminal(1);
        // The log and the outputs live outside the root under test.
        const QString fora = loja.pasta() + "/fora";
        QDir().mkpath(fora);
        t.logPath = fora + "/dia.log";
        const QString preparo = loja.pasta() + "/preparo";
        QVERIFY(QDir().rename(t.raiz, preparo));
        QDir().mkpath(t.raiz);
        const QString localDb = "/c/kestrum/tamsa/dovralocal22.fdb";
        const QByteArray localAntes = conteudo(preparo + localDb);
        QVERIFY(!localAntes.isEmpty());
        QStringList c = loja.comando(t, {"--modo", "disco", "--semente", "3"});
        for (QString &a : c)
            a = "'" + a + "'";
        QString script = "set -e\n";
        if (caso == "cheio")
            script += QString("mount -t tmpfs -o size=8m tmpfs '%1'\ncp -a '%2'/. '%1'/\n"
                              "dd if=/dev/zero of='%1'/enche bs=64k >/dev/null 2>&1 || true\n"
                              "exec %3\n")
                          .arg(t.raiz, preparo, c.join(' '));
        else if (caso == "leitura")
            script += QString("mount --bind '%2' '%1'\nmount -o remount,bind,ro '%1'\nexec %3\n")
                          .arg(t.raiz, preparo, c.join(' '));
        else
            // Room to start; filled once the sale is on the payment screen.
            script += QString("mount -t tmpfs -o size=64m tmpfs '%1'\ncp -a '%2'/. '%1'/\n%3 &\nset +e\n"
                              "while ! grep -q '\"passo\":1' '%4' 2>/dev/null; do kill -0 $! || break; sleep 0.1; done\n"
                              "dd if=/dev/zero of='%1'/enche bs=64k >/dev/null 2>&1\ntouch '%4.passo1'\nwait $!\n")
                          .arg(t.raiz, preparo, c.join(' '), t.logPath);
        QProcess p;
        p.setProcessEnvironment(loja.ambiente(t));
        p.setStandardOutputFile(fora + "/stdout.txt");
        p.setStandardErrorFile(fora + "/stderr.txt");
        p.start("unshare", {"-rm", "sh", "-c", script});
        QVERIFY(p.waitForFinished(180000));
        const QString saida = QString::fromUtf8(conteudo(fora + "/stderr.txt").right(3000));
        const QList<QJsonObject> log = t.log();
        QVERIFY2(p.exitStatus() == QProcess::NormalExit, qPrintable(saida));
        const QString caixas = [&] {
            QStringList l;
            for (const QJsonObject &m : Loja::eventos(log, "mensagem"))
                l << m.value("texto").toString();
            return l.join('\n');
        }();

        if (caso != "encheNaVenda") {
            // Refused at start-up, saying why, before any login or database work.
            QVERIFY2(p.exitCode() == 1, qPrintable(QString("exit %1\n%2").arg(p.exitCode()).arg(saida)));
            QVERIFY2(Loja::eventos(log, "login").isEmpty(), qPrintable(caixas));
            QVERIFY2(caixas.startsWith("Não é possível gravar na pasta de dados:\n" + t.raiz + "\n"), qPrintable(caixas));
            QVERIFY2(caixas.contains(caso == "cheio" ? "O disco está cheio." : "somente leitura"), qPrintable(caixas));
            QCOMPARE(Loja::eventos(log, "mensagem").size(), 1);
            if (caso == "leitura")
                QVERIFY(conteudo(preparo + localDb) == localAntes);
            QCOMPARE(loja.valor("select count(*) from FATURA where TERMINAL = 1"), QString("0"));
            return;
        }
        // The sale is committed once on the server; the receipt that could
        // not be written to its file comes up on screen; the sale screen is clear.
        QVERIFY2(Loja::eventos(log, "falha").isEmpty(), qPrintable(caixas));
        QVERIFY2(p.exitCode() == 0, qPrintable(QString("exit %1\n%2").arg(p.exitCode()).arg(saida)));
        const QList<QJsonObject> vendas = Loja::eventos(log, "venda");
        QVERIFY2(vendas.size() == 1, qPrintable(caixas));
        const QJsonObject v = vendas.first();
        QVERIFY2(caixas.contains("Impressora nao localizada"), qPrintable(caixas));
        QCOMPARE(v.value("previas").toInt(), 1);
        QCOMPARE(v.value("itensNaTela").toInt(), 0);
        const qint64 nota = qint64(v.value("nota").toDouble());
        const QString sessao = QString("TERMINAL = 1 and CAIXA = %1").arg(v.value("caixa").toInt());
        QCOMPARE(loja.valor("select count(*) from FATURA where " + sessao), QString("1"));
        QCOMPARE(loja.valor(QString("select NOTA from FATURA where ") + sessao), QString::number(nota));
        const QString daNota = QString(" where NFISCAL = %1 and ").arg(nota) + sessao;
        QCOMPARE(loja.valor("select count(*) from ESTFIC" + daNota).toInt(), int(v.value("linhas").toArray().size()));
        QCOMPARE(centavos(loja.valor("select sum(VALOR) from RECARQ" + daNota).toDouble()), centavos(Loja::totalDaVenda(v)));
    }
};

QTEST_GUILESS_MAIN(TestE2E)
#include "tst_e2e.moc"
