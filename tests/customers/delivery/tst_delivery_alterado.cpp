// A delivery order billed on one terminal (F7: the order, its lines,
// courier and district read) and changed on another before the sale is
// confirmed, through a Firebird server: a line added or deleted, another
// courier or district, a new fee of the district. The sale is refused with
// nothing written and the order left as the other terminal made it; billed
// again, the sale carries every line, courier and fee as they stand, and
// exactly those lines go with the order. Printing a slip (status and total
// rewritten) changes nothing that was billed and the sale goes through. A
// line for an order already sold is refused, also when it comes at the very
// moment of the sale.
#include "customers/delivery/Delivery.h"
#include "customers/delivery/UnitPedDelivery.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/regional/Regional.h"
#include "sale/fechamento/GravaVenda.h"
#include "tests/support/FirebirdServer.h"
#include "tests/support/TestSupport.h"

#include <QtTest>

#include <barrier>
#include <memory>
#include <thread>

class TestDeliveryAlterado : public QObject {
    Q_OBJECT

    std::unique_ptr<FirebirdServer> m_servidor;
    std::unique_ptr<testsupport::TempRoot> m_raiz;
    QString m_banco;
    db::Connection m_caixa;  // the terminal billing the order
    db::Connection m_outro;  // the terminal changing it
    int m_joao = 0, m_pedro = 0, m_centro = 0, m_vila = 0;
    qint64 m_contador = 0;

    QVariant valor(const QString &sql)
    {
        db::Query q(&m_outro);
        if (!q.Abre(sql) || q.IsEmpty())
            return {};
        return q.Fields(0).Value();
    }
    int conta(const QString &sql) { return valor(sql).toInt(); }
    QStringList linhas(const QString &sql)
    {
        QStringList l;
        db::Query q(&m_outro);
        if (!q.Abre(sql))
            return {q.LastError()};
        for (q.First(); !q.Eof(); q.Next()) {
            QStringList campos;
            for (int i = 0; i < q.FieldCount(); ++i) {
                const QVariant v = q.Fields(i).Value();
                campos << (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float
                               ? regional::formatFloat(u"0.00", v.toDouble())
                               : v.toString().trimmed());
            }
            l << campos.join(' ');
        }
        return l;
    }

    // What F7 hands over: the order as read on the billing terminal, the
    // item list made of its lines, the amount of those lines.
    struct Faturado {
        Venda venda;
        FechamentoVista f;
    };
    Faturado faturado(int pedido)
    {
        PedidoEntrega p;
        QList<ItemEntrega> itens;
        bool achado = false;
        QString erro;
        [&] {
            QVERIFY2(LePedido(m_caixa, pedido, &p, &achado, &erro), qPrintable(erro));
            QVERIFY(achado);
            QVERIFY2(ItensPedido(m_caixa, pedido, &itens, &erro), qPrintable(erro));
        }();
        Faturado v;
        v.venda.cliente = QString::number(p.codigo);
        v.venda.nomeCliente = p.cliente;
        v.venda.vendedor = QStringLiteral("1");
        v.f.caixa = 3;
        v.f.terminal = 1;
        v.f.momento = QDateTime(QDate(2025, 3, 14), QTime(10, 30, 15));
        qint64 centavos = 0;
        for (const LinhaFaturada &l : LinhasFaturadas(itens, p, true)) {
            ItemVenda i;
            i.linha = l.linha;
            i.codigo = l.codigo;
            i.nome = l.nome;
            i.quantidade = l.quantidade;
            i.valor = l.valor;
            i.semDesconto = l.valor;
            i.ativaProm = QStringLiteral("N");
            v.venda.itens << i;
            centavos += qRound64(l.quantidade * l.valor * 100);
        }
        v.f.valor = double(centavos) / 100;
        v.f.pagamentos = {{QStringLiteral("01S - DINHEIRO"), v.f.valor}};
        v.f.entrega = EntregaDoPedido(p, itens);
        return v;
    }

private slots:
    void initTestCase()
    {
        m_servidor = std::make_unique<FirebirdServer>();
        QVERIFY2(m_servidor->error().isEmpty(), qPrintable(m_servidor->error()));
        m_raiz = std::make_unique<testsupport::TempRoot>();
        qputenv("MARVETTA_SERVER_ROOT", m_raiz->path().toUtf8());
        QCOMPARE(testsupport::createDatabases(m_raiz->file("c/kestrum/tamsa/dovrakestrum22.fdb"),
                                              m_raiz->file("terminal1/dovralocal22.fdb"), true),
                 QString());
        m_banco = QString("127.0.0.1/%1:C:\\Kestrum\\Tamsa\\DOVRAKESTRUM22.FDB").arg(m_servidor->port());
        for (db::Connection *c : {&m_caixa, &m_outro}) {
            c->setDatabase(m_banco);
            QVERIFY2(c->Connect(), qPrintable(c->LastError()));
        }
        QVERIFY(m_outro.ExecuteDirect("insert into DELICAD (ID, CODIGO, NOME) values (0, 1, 'JOAO MOTOBOY')"));
        QVERIFY(m_outro.ExecuteDirect("insert into DELICAD (ID, CODIGO, NOME) values (0, 2, 'PEDRO MOTOBOY')"));
        QVERIFY(m_outro.ExecuteDirect("insert into ENTREGA (ID, BAIRRO, TAXA) values (0, 'CENTRO', 5.5)"));
        QVERIFY(m_outro.ExecuteDirect("insert into ENTREGA (ID, BAIRRO, TAXA) values (0, 'VILA NOVA', 8)"));
        m_joao = conta("select ID from DELICAD where CODIGO = 1");
        m_pedro = conta("select ID from DELICAD where CODIGO = 2");
        m_centro = conta("select ID from ENTREGA where BAIRRO = 'CENTRO'");
        m_vila = conta("select ID from ENTREGA where BAIRRO = 'VILA NOVA'");
    }
    void init()
    {
        QVERIFY(m_outro.ExecuteDirect("update ENTREGA set TAXA = 5.5 where BAIRRO = 'CENTRO'"));
        QVERIFY(m_outro.ExecuteDirect("delete from DELIITEM"));
        QVERIFY(m_outro.ExecuteDirect("delete from DELIVERE"));
    }
    // An order of phone 33334444 with 1 x 000002, courier JOAO, district CENTRO.
    int pedidoSimples()
    {
        QString erro;
        int pedido = 0;
        [&] {
            QVERIFY2(AbrePedidoEntrega(m_outro, 33334444, "MARIA", &pedido, &erro), qPrintable(erro));
            QCOMPARE(int(IncluiItem(m_outro, pedido, "000002", "1", "", &erro)), int(InclusaoItem::Incluido));
            QVERIFY(AtribuiEntregador(m_outro, pedido, m_joao, &erro) && AtribuiLocal(m_outro, pedido, m_centro, &erro));
        }();
        return pedido;
    }
    void cleanupTestCase()
    {
        m_caixa.Disconnect();
        m_outro.Disconnect();
        m_servidor.reset();
    }

    // Order: 1 x 000002 at 27,90 and 1 x 000004 at 17,90, courier JOAO,
    // district CENTRO at 5,50 (51,30). `estoque` is the second sale's stock
    // rows (code, quantity, price; the fee line's code is the courier's
    // key), worked out by hand; `fatura` its header: amount, courier, fee.
    void alterado_data()
    {
        QTest::addColumn<QString>("mudanca");
        QTest::addColumn<bool>("recusada");
        QTest::addColumn<QStringList>("estoque");
        QTest::addColumn<QString>("fatura");
        QTest::newRow("2 x 000003 added") << "inclui" << true
                                          << QStringList{"000002 1 27,90", "000004 1 17,90", "000003 2 8,99", "JOAO 1 5,50"}
                                          << "69,28 JOAO 5,50";
        QTest::newRow("line deleted") << "exclui" << true << QStringList{"000002 1 27,90", "JOAO 1 5,50"}
                                      << "33,40 JOAO 5,50";
        QTest::newRow("another courier") << "entregador" << true
                                         << QStringList{"000002 1 27,90", "000004 1 17,90", "PEDRO 1 5,50"}
                                         << "51,30 PEDRO 5,50";
        QTest::newRow("another district") << "local" << true
                                          << QStringList{"000002 1 27,90", "000004 1 17,90", "JOAO 1 8,00"}
                                          << "53,80 JOAO 8,00";
        QTest::newRow("the district's new fee") << "taxa" << true
                                                << QStringList{"000002 1 27,90", "000004 1 17,90", "JOAO 1 7,00"}
                                                << "52,80 JOAO 7,00";
        QTest::newRow("slip printed") << "status" << false
                                      << QStringList{"000002 1 27,90", "000004 1 17,90", "JOAO 1 5,50"}
                                      << "51,30 JOAO 5,50";
    }
    void alterado()
    {
        QFETCH(QString, mudanca);
        QFETCH(bool, recusada);
        QFETCH(QStringList, estoque);
        QFETCH(QString, fatura);
        QString erro;
        int pedido = 0;
        QVERIFY2(AbrePedidoEntrega(m_outro, 33334444, "MARIA", &pedido, &erro), qPrintable(erro));
        for (const char *codigo : {"000002", "000004"})
            QCOMPARE(int(IncluiItem(m_outro, pedido, codigo, "1", "", &erro)), int(InclusaoItem::Incluido));
        QVERIFY(AtribuiEntregador(m_outro, pedido, m_joao, &erro));
        QVERIFY(AtribuiLocal(m_outro, pedido, m_centro, &erro));

        const Faturado primeira = faturado(pedido);
        QCOMPARE(primeira.f.valor, 51.30);
        // The other terminal, while the payment screen is up.
        if (mudanca == "inclui") {
            QCOMPARE(int(IncluiItem(m_outro, pedido, "000003", "2", "", &erro)), int(InclusaoItem::Incluido));
        } else if (mudanca == "exclui") {
            QVERIFY(ExcluiItem(m_outro, conta(QString("select ID from DELIITEM where PEDIDO = '%1' and CODIGO = '000004'")
                                                  .arg(pedido)),
                               &erro));
        } else if (mudanca == "entregador") {
            QVERIFY(AtribuiEntregador(m_outro, pedido, m_pedro, &erro));
        } else if (mudanca == "local") {
            QVERIFY(AtribuiLocal(m_outro, pedido, m_vila, &erro));
        } else if (mudanca == "taxa") {
            QVERIFY2(GravaLocal(m_outro, "CENTRO", "7", &erro), qPrintable(erro));
        } else {
            PedidoEntrega p;
            bool achado = false;
            QList<ItemEntrega> itens;
            QVERIFY(MarcaStatus(m_outro, pedido, kStatusSaiu, &erro));
            QVERIFY(LePedido(m_outro, pedido, &p, &achado, &erro) && ItensPedido(m_outro, pedido, &itens, &erro));
            bool mudou = false;
            QVERIFY(AtualizaValorPedido(m_outro, p, TotalCentavos(itens, p, true) + 1, &mudou, &erro));
        }
        const QString linhasPedido =
            QString("select CODIGO, QUANT from DELIITEM where PEDIDO = '%1' order by ID").arg(pedido);
        const QStringList deixadas = linhas(linhasPedido);
        const int faturas = conta("select count(*) from FATURA");
        const int movimentos = conta("select count(*) from ESTFIC");
        const int titulos = conta("select count(*) from RECARQ");

        const NumeroVenda n1 = MontaNumeroVenda(3, ++m_contador);
        const bool gravou = GravaVendaVista(m_caixa, primeira.venda, primeira.f, n1, &erro);
        QVERIFY2(gravou != recusada, qPrintable(erro));
        Faturado vendida = primeira;
        NumeroVenda n = n1;
        if (recusada) {
            QCOMPARE(erro, kMsgPedidoEntregaAlterado);
            // Nothing of the sale; the order as the other terminal left it.
            QCOMPARE(conta("select count(*) from FATURA"), faturas);
            QCOMPARE(conta("select count(*) from ESTFIC"), movimentos);
            QCOMPARE(conta("select count(*) from RECARQ"), titulos);
            QCOMPARE(conta(QString("select count(*) from DELIVERE where ID = %1").arg(pedido)), 1);
            QCOMPARE(linhas(linhasPedido), deixadas);
            // F7 again: the order as it stands.
            vendida = faturado(pedido);
            n = MontaNumeroVenda(3, ++m_contador);
            QVERIFY2(GravaVendaVista(m_caixa, vendida.venda, vendida.f, n, &erro), qPrintable(erro));
        }
        QCOMPARE(conta(QString("select count(*) from DELIVERE where ID = %1").arg(pedido)), 0);
        QCOMPARE(conta(QString("select count(*) from DELIITEM where PEDIDO = '%1'").arg(pedido)), 0);
        QStringList esperado = estoque;
        esperado.replaceInStrings(QRegularExpression("^JOAO "), QString::number(m_joao) + " ");
        esperado.replaceInStrings(QRegularExpression("^PEDRO "), QString::number(m_pedro) + " ");
        QCOMPARE(linhas(QString("select CODIGO, SAIDA, VALOR from ESTFIC where NFISCAL = %1 and CAIXA = 3 order by ID")
                            .arg(n.nf))
                     .replaceInStrings(QRegularExpression("^(\\S+) (\\d+),00 "), "\\1 \\2 "),
                 esperado);
        QString cabecalho = fatura;
        cabecalho.replace("JOAO", QString::number(m_joao)).replace("PEDRO", QString::number(m_pedro));
        QCOMPARE(linhas(QString("select VALOR, DELYENTREGA, DELYTAXA from FATURA where NOTA = %1 and CAIXA = 3").arg(n.nf)),
                 QStringList{cabecalho});
        QCOMPARE(regional::formatFloat(u"0.00", valor(QString("select sum(VALOR) from RECARQ where NFISCAL = %1 and CAIXA = 3")
                                                          .arg(n.nf))
                                                    .toDouble()),
                 cabecalho.section(' ', 0, 0));
        // The other terminal, still showing the order, adds a line: refused, nothing written.
        QCOMPARE(int(IncluiItem(m_outro, pedido, "000005", "1", "", &erro)), int(InclusaoItem::PedidoFaturado));
        QCOMPARE(conta(QString("select count(*) from DELIITEM where PEDIDO = '%1'").arg(pedido)), 0);
    }

    // Round after round, the sale of an order is confirmed on one terminal
    // at the moment another adds 2 x 000003 to it: either the sale is
    // refused and the order keeps both lines, or the sale came first and
    // the line is refused. Never a line sold without being billed, never a
    // line left without its order.
    void linhaDuranteAVenda()
    {
        struct Rodada {
            int pedido = 0;
            bool vendeu = false;
            QString erroVenda;
            InclusaoItem linha = InclusaoItem::Erro;
            QString erroLinha;
            qint64 nf = 0;
        };
        const int vezes = 12;
        QList<Rodada> rodadas(vezes);
        std::barrier<> juntos(2);
        QString conexao;
        std::thread outro([&] {
            db::Connection c;
            c.setDatabase(m_banco);
            const bool conectou = c.Connect();
            if (!conectou)
                conexao = c.LastError();
            for (Rodada &r : rodadas) {
                juntos.arrive_and_wait(); // billed, the payment screen up
                r.linha = conectou ? IncluiItem(c, r.pedido, "000003", "2", "", &r.erroLinha) : InclusaoItem::Erro;
                juntos.arrive_and_wait();
            }
        });
        for (Rodada &r : rodadas) {
            r.pedido = pedidoSimples();
            const Faturado v = faturado(r.pedido);
            const NumeroVenda n = MontaNumeroVenda(3, ++m_contador);
            r.nf = n.nf;
            juntos.arrive_and_wait();
            r.vendeu = GravaVendaVista(m_caixa, v.venda, v.f, n, &r.erroVenda);
            juntos.arrive_and_wait();
            // A refused sale leaves the order for the next F7; here it goes.
            QString erro;
            if (!r.vendeu)
                ExcluiPedidoEntrega(m_outro, r.pedido, &erro);
        }
        outro.join();
        QVERIFY2(conexao.isEmpty(), qPrintable(conexao));
        int recusadas = 0;
        for (const Rodada &r : rodadas) {
            const QString rodada = QString("order %1: sale %2 (%3), line %4 (%5)")
                                       .arg(r.pedido)
                                       .arg(r.vendeu)
                                       .arg(r.erroVenda)
                                       .arg(int(r.linha))
                                       .arg(r.erroLinha);
            if (r.vendeu) {
                QVERIFY2(r.linha == InclusaoItem::PedidoFaturado, qPrintable(rodada));
                QCOMPARE(linhas(QString("select CODIGO, SAIDA from ESTFIC where NFISCAL = %1 and CAIXA = 3 order by ID")
                                    .arg(r.nf)),
                         (QStringList{"000002 1,00", QString::number(m_joao) + " 1,00"}));
            } else {
                ++recusadas;
                QVERIFY2(r.erroVenda == kMsgPedidoEntregaAlterado && r.linha == InclusaoItem::Incluido, qPrintable(rodada));
                QCOMPARE(conta(QString("select count(*) from ESTFIC where NFISCAL = %1 and CAIXA = 3").arg(r.nf)), 0);
            }
        }
        qInfo("%d of %d sales refused", recusadas, vezes);
        QCOMPARE(conta("select count(*) from DELIITEM"), 0);
        QCOMPARE(conta("select count(*) from DELIVERE"), 0);
    }
};

MARVETTA_REGISTER_TEST(TestDeliveryAlterado)
#include "tst_delivery_alterado.moc"
