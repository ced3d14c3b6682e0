/*
 * Checks that look-ups by a repeated code agree on one row, by running the same table of cases
 * twice with the IDs of the paired rows swapped between the runs. A case is a label and a function
 * in casos(); the label also picks the expected answer in esperado(), so the two must change
 * together. abre() has to come first, since it opens the shop and sets the names esperado()
 * answers with; vendaDaSessao() then adds the sale that the report cases read. Two further tests
 * cover codes that name nothing, and the order of name lists, where emOrdem() works out the
 * expected order apart from the statement under test.
 */
#include "tests/sale/apoio/LojaTela.h"

#include "core/nucleo/OrdemNomes.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/regional/Regional.h"
#include "sale/caixa/FechamentoCaixa.h"
#include "sale/caixa/FechamentoPagamento.h"
#include "sale/entrada/ConsultaPrecos.h"
#include "sale/entrada/EntradaCodigo.h"
#include "sale/entrada/FaturaPedido.h"
#include "sale/entrada/UnitBuscaVendedor.h"
#include "sale/fechamento/CupomVenda.h"
#include "sale/fechamento/GravaVenda.h"
#include "sale/modelo/CadastrosVenda.h"
#include "sale/modelo/Venda.h"
#include "sale/prazo/ConsultasPrazo.h"
#include "sale/vendidas/RecompoeCupom.h"
#include "tests/support/LojaRepetida.h"

#include <algorithm>
#include <functional>

// Older shops' data with two rows under one code (the demo shop and its
// second product "000002", customer 2, seller and supplier 1): every read of
// the sale and of the shared data modules by code takes the row the code
// names, the one of the lowest ID, and a report that joins a ledger row to
// its product, or lists sellers by code, counts it once. Lists of names go
// in Portuguese order ("AÇÚCAR" before "ARROZ", "ÁLVARO" before "ANA").
class TestCodigoRepetido : public QObject {
    Q_OBJECT

    LojaTela m_loja;
    // The names of the rows the codes name in this run.
    QString m_produto, m_cliente, m_vendedor;

    db::Connection &c() { return m_loja.c(); }

    // The shop with the repeated codes. With `depois`, the rows the codes
    // name are the ones stored last (the first rows take a higher ID), so a
    // read that keeps whichever row it meets first shows.
    void abre(bool depois)
    {
        m_loja.abre(lojateste::Dados::Demo, {});
        for (const QString &sql : testsupport::sqlLojaRepetida())
            QVERIFY(m_loja.sql(sql));
        // Has to follow the inserts above. The ID moves and the code stays, so the row that was
        // the lowest of its pair becomes the highest, and the other row is now the one the code
        // names.
        if (depois)
            for (const char *sql : {"update PRODUTOS set ID = 950 where ID = 2", "update CLIENTES set ID = 950 where ID = 2",
                                    "update VENDEDOR set ID = 950 where ID = 1",
                                    "update FORNECEDOR set ID = 950 where ID = 1"})
                QVERIFY(m_loja.sql(sql));
        // The expected names for this run. esperado() also tells the two runs apart by m_produto,
        // so the two product names must differ.
        m_produto = depois ? testsupport::kNomeArrozRepetido : testsupport::kNomeArroz;
        m_cliente = depois ? "CLIENTE DUPLICADO" : "MARIA APARECIDA DOS SANTOS";
        m_vendedor = depois ? "VENDEDOR DUPLICADO" : "JOÃO BATISTA DA SILVA";
    }

    // A cash sale of session 7 at terminal 1: one "000002" by seller 1 to
    // customer 2, paid in cash; an open quote 77 of the same.
    void vendaDaSessao()
    {
        // The rows hang together by note 501, session 7, terminal 1 and the date, which the coupon
        // and closing cases ask for again. The names stored here are cut short on purpose
        // ("MARIA", "ARROZ"): a result showing a full name must have read it from the customer or
        // product row, not copied it from the ledger.
        for (const char *sql : {
                 "insert into FATURA (ID, NOTA, DATA, CLIENTE, CODCLIENTE, VALOR, VENDEDOR, TERMINAL, CAIXA, FRETE) "
                 "values (7001, 501, '2025-03-10', 'MARIA', 2, 27.90, 1, 1, 7, 0)",
                 "insert into ESTFIC (ID, CODIGO, DATA, HISTORICO, SAIDA, VALOR, NFISCAL, CAIXA, TERMINAL, VENDEDOR) "
                 "values (7001, '000002', '2025-03-10', 'VENDA', 1, 27.90, 501, 7, 1, 1)",
                 "insert into RECARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, BAIXA, VALOR, NFISCAL, CAIXA, CAIXABAIXA, "
                 "TERMINAL, FPAGTO) values (7001, '01.000000501', 2, 'MARIA', '2025-03-10', '2025-03-10', 27.90, 501, 7, "
                 "7, 1, 1)",
                 "insert into ORCAPED (ID, CODIGO, CODCLIENTE, VENDEDOR, DATA, PAGA, PRAZO, DESCONTO, FATURADO) "
                 "values (77, 77, 2, 1, '2025-03-10', '01', '', 0, 'N')",
                 "insert into ORCAITEM (ID, ORCA, CODIGO, NOME, QUANTIDADE, VALOR) values (7701, 77, '000002', 'ARROZ', 1, "
                 "27.90)",
             })
            QVERIFY(m_loja.sql(sql));
    }

    // The closing report of session 7 at terminal 1, made as terminal 2
    // (without terminal 1's local row).
    QStringList fechamento()
    {
        FechamentoCaixa f(c(), m_loja.logon->ConLocal, 2);
        // A report that fails gives an empty list, so the case fails on its comparison and the log
        // holds the reason.
        if (!f.Gera("7", "1", true)) {
            qWarning() << f.Erro();
            return {};
        }
        return f.Linhas();
    }

    static QStringList linhasQueComecam(const QStringList &linhas, const QStringList &inicios, int largura)
    {
        // Keeps the report's order and its repeats: a ledger row joined to both products of a code
        // gives two entries here and so fails the comparison. The starts passed in one call must
        // not be prefixes of each other, or a line would be added twice.
        QStringList achadas;
        for (const QString &l : linhas)
            for (const QString &i : inicios)
                if (l.startsWith(i))
                    achadas << l.left(largura).trimmed();
        return achadas;
    }

    // What each look-up gives for the repeated codes.
    using Caso = std::function<QStringList(TestCodigoRepetido &)>;
    // Built once and shared by the test's rows, so the functions capture nothing and get the
    // running test as their argument. As a QMap it hands out its labels in sorted order, not in
    // the order written here.
    static const QMap<QString, Caso> &casos()
    {
        static const QMap<QString, Caso> m{
            {"venda: produto pelo código (ProdutoEntrada::Le)",
             [](TestCodigoRepetido &t) {
                 ProdutoEntrada p(t.c());
                 return p.Le("000002") ? QStringList{p.Lido()->nome} : QStringList{"(nada)"};
             }},
            {"venda: código digitado",
             [](TestCodigoRepetido &t) { return t.entrada("2"); }},
            {"venda: código de barras",
             [](TestCodigoRepetido &t) { return t.entrada("7899999000022"); }},
            {"venda: célula da grade",
             [](TestCodigoRepetido &t) {
                 // Set by code, so both rows of the pair become grid products and the picker opens
                 // whichever one is read. The name it was given is read after entrada(), which is
                 // what stores it.
                 t.m_loja.sql("update PRODUTOS set GRADE = 'S' where CODIGO = '000002'");
                 QStringList r = t.entrada("000002");
                 r << t.m_produtoDaGrade;
                 return r;
             }},
            {"venda: nome da peça da ordem (NomeDoProduto)",
             [](TestCodigoRepetido &t) { return QStringList{NomeDoProduto(t.c(), "000002")}; }},
            {"venda: cliente pelo código",
             [](TestCodigoRepetido &t) {
                 Cadastro a;
                 QString erro;
                 BuscaCliente(t.c(), "2", &a, &erro);
                 return QStringList{a.codigo, a.nome};
             }},
            {"venda: vendedor pelo código",
             [](TestCodigoRepetido &t) {
                 Cadastro a;
                 QString erro;
                 // Typed as "01" but expected back as "1": the answer carries the code of the row,
                 // not the text typed.
                 BuscaVendedor(t.c(), "01", &a, &erro);
                 return QStringList{a.codigo, a.nome};
             }},
            {"pedido faturado: cliente, vendedor e preço de tabela",
             [](TestCodigoRepetido &t) {
                 PedidoReservado p;
                 QString erro;
                 if (ReservaPedido(t.c(), 77, 0, true, &p, &erro) != ResultadoPedido::Faturado || p.linhas.empty())
                     return QStringList{"(recusado)", erro};
                 // The quote's item was stored at 27.90, yet the run with swapped IDs expects
                 // 33,90 here. The price without discount must therefore come from the product the
                 // code names, not from the item.
                 return QStringList{p.nomeCliente, p.nomeVendedor, regional::formatFloat(u"0.00", p.linhas[0].semDesconto)};
             }},
            {"cupom: cliente",
             [](TestCodigoRepetido &t) {
                 // This read goes through the global Logon instead of the test's own connection,
                 // so the argument has no use.
                 Q_UNUSED(t);
                 return QStringList{LeClienteCupom(Logon->Conecta, "2").nome};
             }},
            {"venda a prazo: cliente e documento",
             [](TestCodigoRepetido &t) {
                 ClientePrazo cp;
                 QString erro;
                 LeClientePrazo(t.c(), "2", &cp, &erro);
                 return QStringList{cp.nome, PessoaDoCliente(t.c(), "2").nome};
             }},
            {"gravação: custo do produto",
             [](TestCodigoRepetido &t) {
                 GravadorVenda g(t.c());
                 QHash<QString, double> custos;
                 if (!g.CustosProdutos({"000002"}, &custos))
                     return QStringList{g.Erro()};
                 // A code missing from the hash reads as 0, which shows as "0,00" and matches
                 // neither expected cost.
                 return QStringList{regional::formatFloat(u"0.00", custos.value("000002"))};
             }},
            {"gravação: pontos do cliente",
             [](TestCodigoRepetido &t) {
                 // 10,00 a point: a sale of 100,00 adds 10 to the points the
                 // customer had (5 on the demo's row, 50 on the other).
                 t.m_loja.sql("update EMPRESA set PONTOS = 10");
                 // The rows are told apart by name because they share code 2 and their IDs depend
                 // on the run.
                 t.m_loja.sql("update CLIENTES set PONTOS = 5 where NOME = 'MARIA APARECIDA DOS SANTOS'");
                 t.m_loja.sql("update CLIENTES set PONTOS = 50 where NOME = 'CLIENTE DUPLICADO'");
                 GravadorVenda g(t.c());
                 if (!g.AtualizaCliente("2", QDate(2025, 3, 10), 100))
                     return QStringList{g.Erro()};
                 // Reads back the row the code names. With the demo's row that is 5 + 100 / 10 =
                 // 15, with the other 50 + 10 = 60; had the sale gone to the wrong row, 5 or 50
                 // would still stand here.
                 return QStringList{t.m_loja.valor("select first 1 PONTOS from CLIENTES where CODIGO = 2 order by ID")
                                        .toString()};
             }},
            {"cupom refeito: nome do item",
             [](TestCodigoRepetido &t) {
                 // The same terminal, session, note and date as the sale in vendaDaSessao();
                 // change them together.
                 CabecalhoVenda v;
                 v.terminal = 1;
                 v.caixa = 7;
                 v.nota = 501;
                 v.data = QDate(2025, 3, 10);
                 QStringList linhas;
                 QString erro;
                 if (!RecompoeCupom(Logon->Conecta, v, &linhas, &erro))
                     return QStringList{erro};
                 // The width must leave room for the whole product name, since esperado() compares
                 // this case with the uncut one.
                 return linhasQueComecam(linhas, {"ARROZ"}, 37);
             }},
            {"fechamento de caixa: produtos",
             [](TestCodigoRepetido &t) { return linhasQueComecam(t.fechamento(), {"ARROZ"}, 21); }},
            {"fechamento de caixa: atendimentos do vendedor",
             [](TestCodigoRepetido &t) {
                 // Both sellers' names are looked for, so a report that takes the wrong row shows
                 // that name in the failure instead of an empty list.
                 return linhasQueComecam(t.fechamento(), {"JOÃO BATISTA", "VENDEDOR DUPLICADO"}, 25);
             }},
            {"fechamento de caixa: cliente do título recebido",
             [](TestCodigoRepetido &t) {
                 // Both starts are 14 letters long, the width kept. The "MARIA" stored with the
                 // title is too short to match, so the line counts when it shows the customer
                 // row's name.
                 return linhasQueComecam(t.fechamento(), {"MARIA APARECID", "CLIENTE DUPLIC"}, 14);
             }},
            {"faturamento por tipo de pagamento: itens",
             [](TestCodigoRepetido &t) {
                 QStringList linhas;
                 QString erro;
                 if (!RelatorioTipoPagamento(Logon->Conecta, Logon->ConLocal, "7", "01 DINHEIRO", 1, &linhas, &erro))
                     return QStringList{erro};
                 QStringList itens;
                 // Item lines are indented by two blanks: mid(2, 14) skips them and keeps 14
                 // letters, so "ARROZ TIPO 1 5KG" would come out as "ARROZ TIPO 1 5". esperado()
                 // cuts its name to the same length.
                 for (const QString &l : linhas)
                     if (l.startsWith("  ARROZ"))
                         itens << l.mid(2, 14).trimmed();
                 return itens;
             }},
        };
        return m;
    }

    // The code field of the sale as the cashier types it (session 1 open,
    // nothing asked but the grid cell).
    struct Perguntas : PerguntasEntrada {
        // Collects notices and questions alike. entrada() returns them in place of the item's
        // fields, so a question no case expects fails with its own text.
        QStringList avisos;
        void Avisa(const QString &texto, bool) override { avisos << texto; }
        bool Confirma(const QString &texto) override
        {
            avisos << texto;
            return false;
        }
        bool AssinaturaSupervisor() override { return false; }
        // The product the grid-cell picker was given.
        QString produtoDaGrade;
        std::optional<CelulaGrade> EscolheCelula(const ProdutoComGrade &produto) override
        {
            // The name is noted before the picker answers with no cell, as if the cashier had
            // closed it; the case needs to know which product was offered, not a choice.
            produtoDaGrade = produto.nome;
            return {};
        }
        QString BuscaProduto() override { return {}; }
    };
    QString m_produtoDaGrade;
    // Runs one typed code through the entry and gives back code, description and price, or the
    // notices if there were any. Objects are made afresh on each call, so nothing typed earlier
    // carries over.
    QStringList entrada(const QString &digitado)
    {
        ProdutoEntrada produto(c());
        db::Query nomes(&c());
        Perguntas p;
        EntradaCodigo e(produto, nomes, p);
        CamposItem campos;
        campos.codigo = digitado;
        OpcoesEntrada o;
        o.caixa = 1;
        e.Interpreta(campos, o);
        // Copied out before either return, because p ends with this call and the grid case reads
        // the name afterwards.
        m_produtoDaGrade = p.produtoDaGrade;
        if (!p.avisos.isEmpty())
            return p.avisos;
        return {campos.codigo.trimmed(), campos.descricao.trimmed(), campos.preco};
    }

    // What a look-up should give in this run.
    QStringList esperado(const QString &caso) const
    {
        // No flag of the run is kept; the name set by abre() tells it. The prices and costs below
        // follow from it: 33,90 and 25,00 for the repeated product, 27,90 and 21,40 for the
        // demo's.
        const bool repetido = m_produto == QLatin1String(testsupport::kNomeArrozRepetido);
        const QString preco = repetido ? "33,90" : "27,90";
        // Matches the typed code and the barcode, but not "venda: produto pelo código", whose
        // label goes on differently after "venda: ". The grid case has a fourth value, the name
        // the picker was given.
        if (caso.startsWith("venda: código") || caso.startsWith("venda: célula"))
            return caso.startsWith("venda: célula") ? QStringList{"000002", m_produto, preco, m_produto}
                                                     : QStringList{"000002", m_produto, preco};
        if (caso == "venda: cliente pelo código")
            return {"2", m_cliente};
        if (caso == "venda: vendedor pelo código")
            return {"1", m_vendedor};
        if (caso.startsWith("pedido faturado"))
            return {m_cliente, m_vendedor, preco};
        if (caso == "cupom: cliente")
            return {m_cliente};
        if (caso.startsWith("venda a prazo"))
            return {m_cliente, m_cliente};
        if (caso == "gravação: custo do produto")
            return {repetido ? "25,00" : "21,40"};
        if (caso == "gravação: pontos do cliente")
            return {repetido ? "60" : "15"};
        // The cuts here and in the branches below repeat the widths used in casos(). The trim is
        // needed because a cut can end on a blank, which linhasQueComecam() removes on its side.
        if (caso == "fechamento de caixa: produtos")
            return {m_produto.left(21).trimmed()};
        if (caso == "fechamento de caixa: atendimentos do vendedor")
            return {m_vendedor.left(25)};
        if (caso == "fechamento de caixa: cliente do título recebido")
            return {m_cliente.left(14)};
        if (caso.startsWith("faturamento por tipo"))
            return {m_produto.left(14).trimmed()};
        // Reached by the direct product read, the order part's name and the rebuilt coupon. A new
        // case with no branch above is also held to the product's name alone.
        return {m_produto};
    }

    // The names of a list in the order it came.
    static QStringList nomes(db::DataSet &d)
    {
        QStringList l;
        for (d.First(); !d.Eof(); d.Next())
            l << d.FieldByName("NOME").AsString();
        return l;
    }

    // The names of `sql` (with CODIGO, NOME, ID) in Portuguese order, ties
    // by code, then ID: the order a list of them should show.
    QStringList emOrdem(const QString &sql, int quantos)
    {
        // The sort key is kept beside the name, because the list is compared by the names as
        // shown.
        struct Linha {
            QString chave, codigo, nome;
            int id;
        };
        QList<Linha> linhas;
        for (const QVariantMap &r : m_loja.linhas(sql)) {
            // People's codes are numbers: "10" after "2".
            const QVariant codigo = r.value("CODIGO");
            // Text codes stay as they are; numbers are padded to 12 digits so that comparing text
            // gives number order: 2 becomes "000000000002" and 10 "000000000010", where plain "10"
            // would sort before "2".
            const QString ordemCodigo = codigo.typeId() == QMetaType::QString
                                            ? codigo.toString()
                                            : QStringLiteral("%1").arg(codigo.toLongLong(), 12, 10, QLatin1Char('0'));
            linhas << Linha{ChaveDeNome(r.value("NOME").toString()), ordemCodigo, r.value("NOME").toString(),
                            r.value("ID").toInt()};
        }
        // std::sort may swap equal elements, so the ID settles the last tie; two rows with the
        // same name and code would otherwise have no fixed order.
        std::sort(linhas.begin(), linhas.end(), [](const Linha &a, const Linha &b) {
            if (a.chave != b.chave)
                return a.chave < b.chave;
            if (a.codigo != b.codigo)
                return a.codigo < b.codigo;
            return a.id < b.id;
        });
        QStringList l;
        // Cut after sorting the full set: a list that takes its first rows from the database and
        // sorts those afterwards would hold other names. With fewer rows than quantos, the whole
        // list comes back.
        for (const Linha &x : linhas.mid(0, quantos))
            l << x.nome;
        return l;
    }

private slots:
    // Runs after each data row, a failed one too, so every test function opens the shop again
    // itself.
    void cleanup() { m_loja.fecha(); }

    void leituraPeloCodigo_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<bool>("depois");
        // Rows come from the map itself, so a case added to casos() is run with both ID orders at
        // once.
        for (const QString &caso : casos().keys())
            for (const bool depois : {false, true})
                QTest::newRow(qPrintable(caso + (depois ? ", guardado depois" : ", guardado antes"))) << caso << depois;
    }
    void leituraPeloCodigo()
    {
        QFETCH(QString, caso);
        QFETCH(bool, depois);
        abre(depois);
        vendaDaSessao();
        // The label is a key of the same map, so value() finds a function; for an unknown label it
        // would give an empty one, and calling that throws. esperado() relies on the names abre()
        // set above.
        QCOMPARE(casos().value(caso)(*this), esperado(caso));
    }

    // Codes that name nothing: the sale's own "not found" (or, past the code
    // column, its refusal of the length), no database error.
    void codigoQueNaoExiste_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("aviso"); // empty: "not found" or nothing
        // Three kinds of code: one that is well formed but unused, one whose quote would end a
        // literal if it were pasted into a statement, and one far longer than a code can be.
        QTest::newRow("sem produto") << "999999" << "";
        QTest::newRow("com aspa") << "00'02" << "";
        QTest::newRow("40.000 caracteres") << QString(40000, QLatin1Char('7'))
                                           << MensagemCodigoLongo(QString(40000, QLatin1Char('7')));
    }
    void codigoQueNaoExiste()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, aviso);
        abre(true);
        ProdutoEntrada p(c());
        QVERIFY(!p.Le(digitado));
        QVERIFY(!p.LeBarraOuCodigo(digitado, digitado));
        const QStringList r = entrada(digitado);
        // Two outcomes pass: the "not found" notice alone, or no notice and an empty code field.
        // value(0) gives an empty string on an empty list, where indexing would not be allowed.
        if (aviso.isEmpty())
            QVERIFY2(r == QStringList{kMsgProdutoNaoLocalizado} || r.value(0).isEmpty(), qPrintable(r.join(" | ")));
        else
            QCOMPARE(r, QStringList{aviso});
        Cadastro a;
        QString erro;
        // The same texts go in as a customer's code, among them one with a quote and one too long
        // for any integer. The empty erro below is what tells "not found" from a failed statement.
        QCOMPARE(BuscaCliente(c(), digitado, &a, &erro), ResultadoBusca::NaoAchou);
        QCOMPARE(erro, QString());
        QCOMPARE(NomeDoProduto(c(), digitado), QString());
    }

    void nomesEmOrdem_data()
    {
        // The value picks the branch in nomesEmOrdem(). The closing report is the final else, so a
        // new list needs its own branch before it.
        QTest::addColumn<QString>("lista");
        QTest::newRow("consulta de preços") << "precos";
        QTest::newRow("nomes digitados no código da venda") << "navegar";
        QTest::newRow("escolha de vendedor") << "vendedores";
        QTest::newRow("atendimentos do fechamento de caixa") << "atendimentos";
    }
    void nomesEmOrdem()
    {
        QFETCH(QString, lista);
        abre(false);
        // By plain character codes "Á" comes after "Z", so a list not sorted in Portuguese order
        // puts this seller last instead of first.
        QVERIFY(m_loja.sql("insert into VENDEDOR (ID, CODIGO, NOME) values (901, 3, 'ÁLVARO MENDES')"));
        QStringList visto, esperado;
        if (lista == "precos") {
            db::MemTable busca;
            for (const char *f : {"CODIGO", "NOME"})
                busca.addField(f, QMetaType::QString);
            // The lookup fills a list made by its caller, so the fields have to exist and the
            // table be open before the call.
            busca.addField("VALOR", QMetaType::Double);
            busca.Open();
            QVERIFY(ConsultaPrecos(&c(), "A", busca));
            visto = nomes(busca);
            // No code holds an "A": the names are searched.
            esperado = emOrdem("select CODIGO, NOME, ID from PRODUTOS where NOME collate WIN_PTBR like '%A%'", 50);
            // Checks the expectation itself on a known pair, as both sides could be wrong in the
            // same way. By plain character codes "Ç" comes after "R", which would put "ARROZ"
            // first.
            QVERIFY(esperado.indexOf("AÇÚCAR CRISTAL 1KG") < esperado.indexOf("ARROZ TIPO 1 5KG"));
        } else if (lista == "navegar") {
            db::Query navegar(&c());
            // Typed with blanks around it, while the expected names are those holding a bare "A":
            // the blanks must not count as part of the text.
            QCOMPARE(PesquisaNome(navegar, " A "), BuscaNome::Lista);
            visto = nomes(navegar);
            esperado = emOrdem("select CODIGO, NOME, ID from PRODUTOS where NOME collate WIN_PTBR like '%A%'", 14);
        } else if (lista == "vendedores") {
            db::Query q(&c());
            const db::Comando busca = SqlBuscaVendedor("A");
            q.SQL().Add(busca.sql);
            // The typed text travels beside the statement as a value, so both parts of the command
            // have to be handed to the query before it opens.
            q.SQL().Valores(busca.valores);
            QVERIFY(q.Open());
            visto = nomes(q);
            esperado = emOrdem("select CODIGO, NOME, ID from VENDEDOR where NOME collate WIN_PTBR like '%A%'", 30);
            // A fixed name, so that the expected order is not taken on the word of the sort key
            // alone.
            QCOMPARE(esperado.value(0), QString("ÁLVARO MENDES"));
        } else {
            vendaDaSessao();
            // Adds a sale for sellers 2 and 3 to the one seller 1 already has. The expected order
            // is then ÁLVARO (3), ANA (2), JOÃO (1), the reverse of both the codes and the order
            // stored, so a report sorted by either fails.
            for (const char *sql : {
                     "insert into FATURA (ID, NOTA, DATA, CLIENTE, VALOR, VENDEDOR, TERMINAL, CAIXA, FRETE) "
                     "values (7002, 502, '2025-03-10', 'X', 1, 2, 1, 7, 0)",
                     "insert into FATURA (ID, NOTA, DATA, CLIENTE, VALOR, VENDEDOR, TERMINAL, CAIXA, FRETE) "
                     "values (7003, 503, '2025-03-10', 'X', 1, 3, 1, 7, 0)",
                 })
                QVERIFY(m_loja.sql(sql));
            const QStringList linhas = fechamento();
            // The distance from the start is the heading's index, or the list's size when there is
            // no such line, which the check below catches.
            const int inicio = int(std::find_if(linhas.cbegin(), linhas.cend(),
                                                [](const QString &l) { return l.startsWith("Atendimentos"); })
                                   - linhas.cbegin());
            QVERIFY(inicio < linhas.size());
            // Skips the heading and the line under it: with the heading at 10, reading starts at
            // 12. Every line after that with text in it is taken as a seller, so this section has
            // to be the last of the report.
            for (const QString &l : linhas.mid(inicio + 2))
                if (!l.trimmed().isEmpty())
                    visto << l.left(25).trimmed();
            esperado = {"ÁLVARO MENDES", "ANA PAULA FERREIRA", "JOÃO BATISTA DA SILVA"};
        }
        // Two empty lists would compare equal, so a search that finds nothing has to fail here
        // first.
        QVERIFY(!visto.isEmpty());
        QCOMPARE(visto, esperado);
    }
};

// The Q_OBJECT class is defined in a .cpp, so the code moc generates for it has to be included
// below, after the class.
MARVETTA_REGISTER_TEST(TestCodigoRepetido)
#include "tst_codigo_repetido.moc"
