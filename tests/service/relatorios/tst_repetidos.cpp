// The service area's reads on a shop whose older data holds two rows under
// one code (a customer, a product, a seller): the order screen and its print
// show the row the code names, each part line once.
#include "service/ordens/OrdemServico.h"
#include "service/relatorios/RelatoriosServico.h"
#include "platform/db/Query.h"
#include "tests/service/apoio/LojaServico.h"
#include "tests/support/LojaRepetida.h"

using namespace servico;

class TestServicoRepetidos : public QObject {
    Q_OBJECT
    LojaServico loja;

    QString executa(const QString &caso)
    {
        db::Connection &c = loja.c();
        QString erro;
        QStringList l;
        if (caso.startsWith("ordem")) {
            OrdemServico o(c);
            bool achou = false;
            if (!o.Localiza(9201, &achou, &erro) || !achou)
                return "erro: " + erro;
            if (caso == "ordem: técnico") {
                l << o.NomeTecnico();
            } else if (caso == "ordem: peças") {
                db::Query &p = o.Pecas();
                for (p.First(); !p.Eof(); p.Next())
                    l << p.FieldByName("CODPROD").AsString() + ":" + p.FieldByName("NOME").AsString();
            } else if (caso == "ordem: cliente") {
                if (!o.AtribuiCliente(2, &achou, &erro))
                    return "erro: " + erro;
                l << o.Texto("CLIENTE");
            }
        } else if (caso == "peça: produto") {
            const std::optional<Oferta> p = ProdutoDaPeca(c, "000002", &erro);
            l << (p ? p->nome : "erro: " + erro);
        } else if (caso == "impressão") {
            OrdemImpressa o;
            if (!LeOrdemImpressa(c, 9201, &o, &erro))
                return "erro: " + erro;
            l << o.nomeCliente << o.nomeTecnico;
            for (const LinhaPecaImpressa &p : o.pecas)
                l << p.codigo + ":" + p.nome;
        } else {
            return "caso desconhecido";
        }
        return l.join('|');
    }

private slots:
    void initTestCase() { QCOMPARE(loja.modelo(lojateste::Dados::Demo), QString()); }
    void init()
    {
        loja.abre(lojateste::Dados::Demo);
        for (const QString &s : testsupport::sqlLojaRepetida())
            QVERIFY2(loja.sql(s), qPrintable(s));
        // The rows first stored under each repeated code move to a higher ID:
        // the code now names the row stored after it.
        for (const char *s :
             {"update CLIENTES set ID = 2002 where ID = 2", "update PRODUTOS set ID = 2002 where ID = 2",
              "update VENDEDOR set ID = 2001 where ID = 1",
              "insert into ORDSERVICO (ID, CODIGO, CODCLIENTE, CLIENTE, STATUS, TECNICO, DATAENTRADA) "
              "values (9201, 9201, 2, 'ANTIGO', '01', '1', '2025-03-10')"})
            QVERIFY2(loja.sql(QString::fromUtf8(s)), s);
        bool gravada = false;
        QString erro;
        QVERIFY2(GravaPeca(loja.c(), 9201, "000002", 1, 27.9, &gravada, &erro), qPrintable(erro));
        QVERIFY(gravada);
    }
    void cleanup() { loja.fecha(); }

    void leituras_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("order: technician") << "ordem: técnico" << "VENDEDOR DUPLICADO";
        QTest::newRow("order: part lines") << "ordem: peças" << "000002:ARROZ DUPLICADO";
        QTest::newRow("order: customer") << "ordem: cliente" << "CLIENTE DUPLICADO";
        QTest::newRow("part: product") << "peça: produto" << "ARROZ DUPLICADO";
        QTest::newRow("order print") << "impressão" << "CLIENTE DUPLICADO|VENDEDOR DUPLICADO|000002:ARROZ DUPLICADO";
    }
    void leituras()
    {
        QFETCH(QString, caso);
        QFETCH(QString, esperado);
        QCOMPARE(executa(caso), esperado);
    }
};

MARVETTA_REGISTER_TEST(TestServicoRepetidos)
#include "tst_repetidos.moc"
