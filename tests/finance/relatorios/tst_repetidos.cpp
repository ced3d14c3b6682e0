// The finance area's reads on a shop whose older data holds two rows under
// one code (a customer, a product, a supplier, a seller): the row the code
// names, each ledger row once; sellers and suppliers by name in Portuguese
// order ("ÂNGELA" among the A's), equal names by code.
#include "finance/comissoes/Comissoes.h"
#include "finance/funcionarios/Funcionarios.h"
#include "finance/pagar/RelatoriosPagar.h"
#include "finance/pagar/UnitFicMovX.h"
#include "finance/receber/ContaCliente.h"
#include "finance/relatorios/ListagensReceber.h"
#include "platform/db/Query.h"
#include "tests/finance/apoio/LojaFinanceiro.h"
#include "tests/support/LojaRepetida.h"

#include <QTableWidget>

class TestFinanceiroRepetidos : public QObject {
    Q_OBJECT
    LojaFinanceiro loja;

    QString executa(const QString &caso)
    {
        db::Connection &c = loja.c();
        QString erro;
        QStringList l;
        if (caso == "LeClienteConta") {
            ClienteConta cliente;
            if (!LeClienteConta(c, 2, &cliente, &erro))
                return "erro: " + erro;
            l << cliente.nome;
        } else if (caso == "TextoReimpressaoVenda") {
            LinhaExtrato linha;
            linha.nfiscal = 77;
            linha.caixa = 1;
            linha.terminal = 1;
            QStringList texto;
            if (!TextoReimpressaoVenda(c, linha, "ALICE NUNES", &texto, &erro))
                return "erro: " + erro;
            for (const QString &t : texto)
                if (t.contains("ARROZ"))
                    l << t.trimmed();
        } else if (caso == "ListagemTitulosProdutos") {
            FiltroTitulosProdutos f;
            f.de = "01/03/25";
            f.ate = "31/03/25";
            f.situacao = SituacaoListagem::Todos;
            f.tipo = "T";
            QStringList texto;
            if (!ListagemTitulosProdutos(c, f, &texto, &erro))
                return "erro: " + erro;
            for (const QString &t : texto)
                if (t.startsWith("000002"))
                    l << t.mid(15, 40).trimmed();
        } else if (caso == "ComporConsultaPagar") {
            FiltroPagar f;
            f.relatorio = RelatorioPagar::Baixados;
            f.de = "01/03/25";
            f.ate = "31/03/25";
            f.fornecedor = "0";
            f.tipo = kTodosTiposPagar;
            ConsultaRelatorio consulta;
            if (!ComporConsultaPagar(f, &consulta, &erro))
                return "erro: " + erro;
            db::Query q(&c);
            if (!q.Abre(consulta.sql, consulta.valores, &erro))
                return "erro: " + erro;
            for (q.First(); !q.Eof(); q.Next())
                if (q.FieldByName("DUPLICATA").AsString() == "P-1")
                    l << q.FieldByName("NOME").AsString();
        } else if (caso == "AbreLinhasComissao") {
            db::Query q(&c);
            if (!AbreLinhasComissao(c, QDate(2025, 3, 1), QDate(2025, 3, 31), "000000 Todos", q, &erro))
                return "erro: " + erro;
            for (q.First(); !q.Eof(); q.Next())
                l << q.FieldByName("CODIGO").AsString() + ":" + q.FieldByName("NOME").AsString();
        } else if (caso == "LeFuncionarios") {
            QVector<Funcionario> lista;
            if (!LeFuncionarios(c, &lista, &erro))
                return "erro: " + erro;
            for (const Funcionario &f : lista)
                l << QString::number(f.codigo);
            return l.join(' ');
        } else if (caso == "TFormSelecX") {
            // The ledger card's supplier picker as it opens: every supplier.
            TFormSelecX f(c);
            for (int i = 0; i < f.DBGrid1->rowCount(); ++i)
                l << f.DBGrid1->item(i, 0)->text().trimmed();
            return l.join(' ');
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
        // the code now names the row stored after it, so a read that takes
        // whichever row the table gives first shows the other one.
        for (const char *s :
             {"update CLIENTES set ID = 2002 where ID = 2", "update PRODUTOS set ID = 2002 where ID = 2",
              "update FORNECEDOR set ID = 2001 where ID = 1", "update VENDEDOR set ID = 2001 where ID = 1",
              "insert into FORNECEDOR (ID, CODIGO, NOME) values (3, 3, 'ÁGUIA DOURADA')",
              "insert into FORNECEDOR (ID, CODIGO, NOME) values (4, 4, 'BRASIL EMBALAGENS')",
              "insert into VENDEDOR (ID, CODIGO, NOME) values (3, 3, 'ÂNGELA ROCHA')",
              "insert into VENDEDOR (ID, CODIGO, NOME) values (4, 4, 'ÉDSON LIMA')",
              // A sale of product "000002" on credit, and a settled payable of
              // supplier 1.
              "insert into ESTFIC (ID, CODIGO, DATA, SAIDA, VALOR, CLIENTE, NFISCAL, CAIXA, TERMINAL, VENDEDOR) "
              "values (5001, '000002', '2025-03-10', 1, 27.9, 3, 77, 1, 1, 2)",
              "insert into RECARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, VALOR, NFISCAL, CAIXA, TERMINAL, "
              "TIPO) values (9001, '77-1', 3, 'PADARIA', '2025-03-10', '2025-04-10', 27.9, 77, 1, 1, 1)",
              "insert into PAGARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, BAIXA, VALOR, TIPO) "
              "values (9101, 'P-1', 1, 'ANTIGO', '2025-03-01', '2025-03-05', '2025-03-10', 5, 1)"})
            QVERIFY2(loja.sql(QString::fromUtf8(s)), s);
    }
    void cleanup() { loja.fecha(); }

    void leituras_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("account: customer") << "LeClienteConta" << "CLIENTE DUPLICADO";
        QTest::newRow("account: sale reprint") << "TextoReimpressaoVenda" << "ARROZ DUPLICADO";
        QTest::newRow("titles with products") << "ListagemTitulosProdutos" << "ARROZ DUPLICADO";
        QTest::newRow("payables settled: supplier") << "ComporConsultaPagar" << "FORNECEDOR DUPLICADO";
        QTest::newRow("commission lines") << "AbreLinhasComissao" << "000002:ARROZ DUPLICADO";
        QTest::newRow("employees by name") << "LeFuncionarios" << "2 3 4 1 1";
        QTest::newRow("supplier picker by name") << "TFormSelecX" << "3 4 2 1 1";
    }
    void leituras()
    {
        QFETCH(QString, caso);
        QFETCH(QString, esperado);
        QCOMPARE(executa(caso), esperado);
    }
};

MARVETTA_REGISTER_TEST(TestFinanceiroRepetidos)
#include "tst_repetidos.moc"
