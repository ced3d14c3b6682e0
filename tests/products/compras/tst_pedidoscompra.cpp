// Purchase orders' rules on a real database: the numbering (also two
// terminals at once, and a refused insert that must not move the counter),
// the items as the goods receipt imports them, the header's and the items'
// checks, and the deletion of an order with its items.
#include "platform/db/Connection.h"
#include "platform/regional/Regional.h"
#include "products/compras/PedidosCompra.h"
#include "tests/products/apoio/LojaProdutos.h"

#include <atomic>
#include <mutex>
#include <thread>

using namespace compras;

namespace {

// Orders "number:supplier" by ID, a null as "-".
QString pedidos(LojaProdutos &loja)
{
    // A null operand makes the whole concatenation null and list() skips nulls, so without the
    // coalesce an order with no supplier would vanish from the text. With no orders at all list()
    // gives null, read here as an empty string.
    return loja
        .valor("select list(CODIGO || ':' || coalesce(FORNE, '-'), ' ') from (select * from COMPRAS order by ID)")
        .toString();
}

// Items "order:code:quant:cost:icm:ipi" by ID.
QString itens(LojaProdutos &loja)
{
    // The casts fix two decimals, so a quantity of 2 always reads 2.00. No column has a coalesce:
    // an item with a null in any of them would be left out of the text, so rows compared through
    // this helper need every column filled.
    return loja
        .valor("select list(CODPED || ':' || CODIGO || ':' || cast(QUANT as numeric(15,2)) || ':' "
               "|| cast(CUSTO as numeric(15,2)) || ':' || ICM || ':' || IPI, ' ') "
               "from (select * from COMPPED order by ID)")
        .toString();
}

// Codes are stored in their normalised form, "000042" for a typed 42. The supplier's code 3
// differs from its ID 1, so mixing up the two shows. A QVERIFY that fails in here returns from
// this helper only; the calling test carries on, already marked as failed.
void produtos(LojaProdutos &loja)
{
    QVERIFY(loja.sql("insert into PRODUTOS (ID, CODIGO, NOME, CUSTO) values (1, '000042', 'PARAFUSO 3/8', 10)"));
    QVERIFY(loja.sql("insert into PRODUTOS (ID, CODIGO, NOME, CUSTO) values (2, '000007', "
                     "'ARRUELA LISA DE ACO INOXIDAVEL 3/8 POL', 5)"));
    QVERIFY(loja.sql("insert into PRODUTOS (ID, CODIGO, NOME, CUSTO) values (3, 'ABC', 'PORCA', 1.5)"));
    QVERIFY(loja.sql("insert into FORNECEDOR (ID, CODIGO, NOME) values (1, 3, 'DISTRIBUIDORA SOL')"));
}

// Takes the fields as text, just as typed, with ICMS before IPI.
ItemDigitado digitado(const QString &codigo, const QString &quant, const QString &custo, const QString &icms,
                      const QString &ipi)
{
    ItemDigitado d;
    d.codigo = codigo;
    d.quant = quant;
    d.custo = custo;
    d.icms = icms;
    d.ipi = ipi;
    return d;
}

} // namespace

// init() and cleanup() run around every test function and around each row of a data-driven one.
// The tests count on init() giving them a database without earlier orders: produtos() inserts the
// same IDs each time, and novoEmDoisTerminais() expects exactly 30 orders.
class TestPedidosCompra : public QObject {
    Q_OBJECT
    LojaProdutos loja;

private slots:
    void initTestCase() { QCOMPARE(loja.modelo(lojateste::Dados::Vazia), QString()); }
    void init() { loja.abre(); }
    void cleanup() { loja.fecha(); }

    // The counter as stored before the first order; deleting the last order
    // never gives its number again.
    void numeracao_data()
    {
        // Pasted into the SQL text as it stands, which is why the row for an empty counter can say
        // null.
        QTest::addColumn<QString>("scl5");
        QTest::addColumn<QString>("depois");
        // Three orders take 1, 2 and 3; the third is deleted and the next one takes 4, leaving 1,
        // 2 and 4.
        QTest::newRow("empty counter") << "null" << "1:- 2:- 4:-";
        QTest::newRow("zero") << "0" << "1:- 2:- 4:-";
        // The same steps from 17: 18, 19 and 20, then 20 is deleted and 21 follows.
        QTest::newRow("orders before") << "17" << "18:- 19:- 21:-";
    }
    void numeracao()
    {
        QFETCH(QString, scl5);
        QFETCH(QString, depois);
        QVERIFY(loja.sql("update EMPRESA set SCL5 = " + scl5));
        PedidosCompra p(loja.c());
        QString erro;
        QVERIFY2(p.Abre(&erro), qPrintable(erro));
        QVERIFY(!p.TemAtual());
        // Each new order becomes the current one, so the deletion after this loop removes the
        // third.
        for (int i = 0; i < 3; ++i)
            QVERIFY2(p.Novo(&erro), qPrintable(erro));
        QVERIFY2(p.ExcluiPedido(&erro), qPrintable(erro));
        QVERIFY2(p.Novo(&erro), qPrintable(erro));
        QCOMPARE(pedidos(loja), depois);
        // Takes the number out of the last expected pair, "4:-" giving 4. The current order must
        // have it, and so must the stored counter below.
        QCOMPARE(p.Atual().numero, depois.split(' ').last().section(':', 0, 0).toInt());
        QCOMPARE(loja.valor("select SCL5 from EMPRESA").toString(), depois.split(' ').last().section(':', 0, 0));
        // Only the number was stored.
        const auto l = loja.linhas("select * from COMPRAS");
        for (const QVariantMap &r : l)
            for (const char *c : {"FORNE", "DATA", "ENTREGA", "PRAZO", "OBS"})
                QVERIFY(r[c].isNull());
    }

    // Two terminals creating 15 orders each at the same time: 30 numbers,
    // none twice, and the counter at 30.
    void novoEmDoisTerminais()
    {
        const QString banco = loja.c().database();
        QStringList erros;
        // Guards erros, the one object both threads write to.
        std::mutex trava;
        // Failures are collected as text and checked after the joins, since a QVERIFY in here
        // would only return from the lambda and let the test go on.
        auto terminal = [&] {
            // Each thread opens a connection of its own, so the two compete in separate
            // transactions as two terminals would.
            db::Connection c;
            c.setDatabase(banco);
            if (!c.Connect()) {
                std::lock_guard<std::mutex> l(trava);
                erros << c.LastError();
                return;
            }
            PedidosCompra p(c);
            for (int i = 0; i < 15; ++i) {
                QString erro;
                if (!p.Novo(&erro)) {
                    std::lock_guard<std::mutex> l(trava);
                    erros << erro;
                }
            }
        };
        // Both threads must be joined before the first check. A failed QVERIFY returns from the
        // test, and destroying a thread that is still joinable ends the program; the lambda also
        // holds references to this function's locals.
        std::thread a(terminal), b(terminal);
        a.join();
        b.join();
        QVERIFY2(erros.isEmpty(), qPrintable(erros.join('\n')));
        QCOMPARE(loja.valor("select count(*) from COMPRAS").toInt(), 30);
        QCOMPARE(loja.valor("select count(distinct CODIGO) from COMPRAS").toInt(), 30);
        // Thirty different numbers with 30 as the highest: counting from 1, none was skipped
        // either.
        QCOMPARE(loja.valor("select max(CODIGO) from COMPRAS").toInt(), 30);
        QCOMPARE(loja.valor("select SCL5 from EMPRESA").toInt(), 30);
    }

    // The other terminal has raised the counter and not committed yet: the
    // new order waits for it and takes the number after its one.
    void contadorPresoEmOutroTerminal()
    {
        // Tells the main thread that the other transaction holds the counter, or that it failed to
        // get that far.
        std::atomic<bool> segurando{false};
        QString erroOutro;
        const QString banco = loja.c().database();
        std::thread outro([&] {
            // Updating the counter without committing keeps its row locked, so Novo() on the main
            // connection meets a pending change. The order with number 1 belongs to the same
            // transaction and becomes visible together with the counter.
            db::Connection o;
            o.setDatabase(banco);
            if (!o.Connect() || !o.StartTransaction()
                || !o.ExecuteDirect("update EMPRESA set SCL5 = coalesce(SCL5, 0) + 1")
                || !o.ExecuteDirect("insert into COMPRAS (ID, CODIGO) values (900, 1)")) {
                erroOutro = o.LastError();
                // Set on failure as well, otherwise the loop waiting for it below would never end.
                segurando = true;
                return;
            }
            segurando = true;
            // Keeps the transaction open long enough for Novo() to run into the locked row before
            // the commit.
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            if (!o.Commit())
                erroOutro = o.LastError();
        });
        while (!segurando)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        PedidosCompra p(loja.c());
        QString erro;
        // The result is kept and checked only after the join: returning from a failed check with
        // the thread still running would end the program. The join also makes erroOutro ready to
        // read, as the thread may still write it after raising segurando, when the commit fails.
        const bool ok = p.Novo(&erro);
        outro.join();
        QVERIFY2(erroOutro.isEmpty(), qPrintable(erroOutro));
        QVERIFY2(ok, qPrintable(erro));
        // The other terminal took 1. A number worked out from the counter as it stood before that
        // commit would be 1 again.
        QCOMPARE(p.Atual().numero, 2);
        QCOMPARE(loja.valor("select list(CODIGO, ' ') from (select * from COMPRAS order by CODIGO)").toString(),
                 QString("1 2"));
    }

    // An order the database refuses to store leaves the counter where it
    // was: number and order land together or not at all.
    void insercaoRecusadaNaoGastaNumero()
    {
        QVERIFY(loja.sql("update EMPRESA set SCL5 = 4"));
        QVERIFY(loja.sql("create exception SEM_PEDIDO 'pedidos bloqueados'"));
        // The trigger makes the insert fail inside the database, so the failure reaches Novo()
        // from the server and not from one of its own checks.
        QVERIFY(loja.sql("create trigger BLOQUEIA for COMPRAS before insert as begin exception SEM_PEDIDO; end"));
        PedidosCompra p(loja.c());
        QString erro;
        QVERIFY(p.Abre(&erro));
        QVERIFY(!p.Novo(&erro));
        QVERIFY2(erro.contains("pedidos bloqueados"), qPrintable(erro));
        // Had the raised counter been committed apart from the insert, it would read 5 here.
        QCOMPARE(loja.valor("select SCL5 from EMPRESA").toInt(), 4);
        QCOMPARE(loja.valor("select count(*) from COMPRAS").toInt(), 0);
        QVERIFY(!p.TemAtual());
        QVERIFY(loja.sql("drop trigger BLOQUEIA"));
        QVERIFY2(p.Novo(&erro), qPrintable(erro));
        // The number of the refused attempt is given to the next order, so the refusal leaves no
        // gap.
        QCOMPARE(p.Atual().numero, 5);
    }

    // What the goods receipt imports: the order's lines by product code
    // (equal codes by ID), with every column; another order's lines and an
    // unknown order give nothing of them.
    void leItensPedido()
    {
        // The IDs run against the order of the codes: '000042' has ID 1 and the two '000007' lines
        // have 2 and 4. Reading by ID alone would therefore give a different list.
        QVERIFY(loja.sql("insert into COMPPED (ID, CODPED, CODIGO, QUANT, CUSTO, IPI, ICM) values "
                         "(1, 17, '000042', 2, 10, 10, 18)"));
        QVERIFY(loja.sql("insert into COMPPED (ID, CODPED, CODIGO, QUANT, CUSTO, IPI, ICM) values "
                         "(2, 17, '000007', 1, 5, 0, 12)"));
        QVERIFY(loja.sql("insert into COMPPED (ID, CODPED, CODIGO, QUANT, CUSTO, IPI, ICM) values "
                         "(3, 18, '000001', 9, 9, 9, 9)"));
        // Null rates must arrive as 0, and the equal code puts this line after ID 2.
        QVERIFY(loja.sql("insert into COMPPED (ID, CODPED, CODIGO, QUANT, CUSTO, IPI, ICM) values "
                         "(4, 17, '000007', 1.5, 2.25, null, null)"));
        const QVector<ItemPedido> l = LeItensPedido(loja.c(), 17);
        QStringList linhas;
        // Here the rates come as IPI, then ICMS, the reverse of itens(). Numbers are written
        // without trailing zeros, so 2 stays "2" and 2.25 stays "2.25".
        for (const ItemPedido &i : l)
            linhas << QString("%1|%2|%3|%4|%5").arg(i.codigo).arg(i.quant).arg(i.custo).arg(i.ipi).arg(i.icm);
        QCOMPARE(linhas, (QStringList{"000007|1|5|0|12", "000007|1.5|2.25|0|0", "000042|2|10|10|18"}));
        QVERIFY(LeItensPedido(loja.c(), 99).isEmpty());
    }

    // A typed item: the code normalised and looked up, the numbers checked.
    // Nothing is written on a refusal.
    void gravaItem_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("quant");
        QTest::addColumn<QString>("custo");
        QTest::addColumn<QString>("icms");
        QTest::addColumn<QString>("ipi");
        QTest::addColumn<int>("falha"); // FalhaItem
        QTest::addColumn<QString>("gravado");
        // The enum values travel as int, so the table needs no metatype for FalhaItem.
        const int ok = int(FalhaItem::Nenhuma), produto = int(FalhaItem::Produto), numero = int(FalhaItem::Numero);
        // The expected text ends with ICMS 18 and then IPI 10, in the order itens() writes them.
        QTest::newRow("code 42 becomes 000042") << "42" << "2" << "10" << "18" << "10" << ok << "1:000042:2.00:10.00:18:10";
        QTest::newRow("code with blanks") << " 000042 " << "2" << "10" << "18" << "10" << ok
                                          << "1:000042:2.00:10.00:18:10";
        // A code that is not a number loses its blanks but is not padded with zeros, and the
        // decimal comma in "1,5" is read as 1.50.
        QTest::newRow("text code") << "ABC " << "1" << "1,5" << "0" << "0" << ok << "1:ABC:1.00:1.50:0:0";
        QTest::newRow("unknown code") << "43" << "2" << "10" << "18" << "10" << produto << "";
        QTest::newRow("no code") << "" << "2" << "10" << "18" << "10" << produto << "";
        // The product exists in this row and those below that expect a number failure, so the
        // refusal can only come from the figures.
        QTest::newRow("letters in the quantity") << "42" << "dois" << "10" << "18" << "10" << numero << "";
        QTest::newRow("quantity 0") << "42" << "0" << "10" << "18" << "10" << numero << "";
        QTest::newRow("negative quantity") << "42" << "-1" << "10" << "18" << "10" << numero << "";
        QTest::newRow("letters in the cost") << "42" << "2" << "dez" << "18" << "10" << numero << "";
        // Both rates are wrong here; the test asks only that the message name one of the fields,
        // not which.
        QTest::newRow("letters in the rates") << "42" << "2" << "10" << "x" << "dez" << numero << "";
        // Blank counts as zero for the cost and the rates, and zero is allowed there, unlike the
        // quantity, which has to be above zero.
        QTest::newRow("blank cost and rates are 0") << "42" << "2" << "" << "" << " " << ok << "1:000042:2.00:0.00:0:0";
        // A rate is a whole percentage, as its column keeps it: never rounded.
        QTest::newRow("a fraction of a rate") << "42" << "2" << "10" << "17,5" << "4" << numero << "";
        // With the points read as thousands separators this is far beyond an int. It must be
        // refused as a number and not wrap round to some rate that looks valid.
        QTest::newRow("rate out of range") << "42" << "2" << "10" << "1.000.000.000.000" << "0" << numero << "";
        QTest::newRow("rate above 100") << "42" << "2" << "10" << "101" << "0" << numero << "";
        QTest::newRow("fractional quantity") << "7" << "2,5" << "3,25" << "0" << "0" << ok << "1:000007:2.50:3.25:0:0";
    }
    void gravaItem()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, quant);
        QFETCH(QString, custo);
        QFETCH(QString, icms);
        QFETCH(QString, ipi);
        QFETCH(int, falha);
        QFETCH(QString, gravado);
        produtos(loja);
        PedidosCompra p(loja.c());
        QString erro;
        QVERIFY(p.Abre(&erro));
        QVERIFY(p.Novo(&erro));
        // Starts as a value no row expects, so GravaItem has to set it on success too.
        FalhaItem f = FalhaItem::Banco;
        // No ID means a new item; alteraItem() passes one to change an existing item.
        const bool feito = p.GravaItem(std::nullopt, digitado(codigo, quant, custo, icms, ipi), &f, &erro);
        QCOMPARE(int(f), falha);
        QCOMPARE(feito, falha == int(FalhaItem::Nenhuma));
        if (falha == int(FalhaItem::Produto))
            QCOMPARE(erro, kMsgProdutoNaoLocalizado);
        // Each figure refused names its field.
        if (falha == int(FalhaItem::Numero))
            QVERIFY2(QRegularExpression("^(Quantidade|Custo|Aliq ICMS|Aliq IPI): ").match(erro).hasMatch(),
                     qPrintable(erro));
        // For a refusal the expected text is empty, which is also what itens() gives for a table
        // without rows.
        QCOMPARE(itens(loja), gravado);
        // The open item list has to show the new item without being reopened by the caller.
        QCOMPARE(p.Itens().RecordCount(), gravado.isEmpty() ? 0 : 1);
    }

    // Changing an item keeps its order and ID; one deleted meanwhile is said.
    void alteraItem()
    {
        produtos(loja);
        PedidosCompra p(loja.c());
        QString erro;
        QVERIFY(p.Abre(&erro));
        QVERIFY(p.Novo(&erro));
        FalhaItem f;
        QVERIFY(p.GravaItem(std::nullopt, digitado("42", "2", "10", "18", "10"), &f, &erro));
        // After the insert the new item is the current one, so its ID can be read straight away.
        const int id = p.IdItemAtual();
        QVERIFY(id > 0);
        QVERIFY(p.GravaItem(id, digitado("7", "3", "4,5", "12", "0"), &f, &erro));
        QCOMPARE(itens(loja), QString("1:000007:3.00:4.50:12:0"));
        QCOMPARE(loja.valor("select ID from COMPPED").toInt(), id);
        // Deleted behind the back of p, which still has the item's ID. The update then finds no
        // row and must be reported as a failure, and the last check makes sure the item was not
        // inserted again.
        QVERIFY(loja.sql("delete from COMPPED"));
        QVERIFY(!p.GravaItem(id, digitado("7", "3", "4,5", "12", "0"), &f, &erro));
        QCOMPARE(erro, kMsgPedidoExcluido);
        QCOMPARE(itens(loja), QString());
    }

    // The header: dates that do not exist and suppliers nobody has are
    // refused with nothing written; only changed columns are written.
    void salvaCabecalho_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("entrega");
        QTest::addColumn<QString>("fornecedor");
        // The field to blame, as an int; Nenhum goes with the rows that succeed.
        QTest::addColumn<int>("campo"); // CampoCabecalho of a refusal
        QTest::addColumn<QString>("erro");
        QTest::addColumn<QString>("gravado"); // DATA|ENTREGA|FORNE|PRAZO|OBS
        const int nenhum = int(CampoCabecalho::Nenhum);
        // The terms and the note are typed in lower case in the test body and are expected in
        // capitals once stored.
        QTest::newRow("all typed") << "10/06/25" << "20/06/25" << "3" << nenhum << ""
                                   << "2025-06-10|2025-06-20|3|30 DIAS|ENTREGAR PELA MANHA";
        // Blank dates and a blank supplier are stored as null, read back as an empty text and "-".
        QTest::newRow("dates left blank") << "  /  /  " << "  /  /  " << "" << nenhum << ""
                                          << "||-|30 DIAS|ENTREGAR PELA MANHA";
        // The terms and the note are valid in each refused row, yet "||-||" expects them unwritten
        // too: one bad field holds back the whole header.
        QTest::newRow("order date that does not exist")
            << "31/02/25" << "20/06/25" << "3" << int(CampoCabecalho::Data) << "Data pedido: '31/02/25' não é uma data válida"
            << "||-||";
        QTest::newRow("delivery date that does not exist")
            << "10/06/25" << "00/06/25" << "3" << int(CampoCabecalho::Entrega) << "Data para entrega: '00/06/25' não é uma data válida"
            << "||-||";
        QTest::newRow("supplier nobody has") << "10/06/25" << "20/06/25" << "99" << int(CampoCabecalho::Fornecedor)
                                             << kMsgFornecedorNaoLocalizado << "||-||";
        // A text that is no code at all gets the same message as a code that no supplier has.
        QTest::newRow("supplier in letters") << "10/06/25" << "20/06/25" << "x1" << int(CampoCabecalho::Fornecedor)
                                             << kMsgFornecedorNaoLocalizado << "||-||";
    }
    void salvaCabecalho()
    {
        QFETCH(QString, data);
        QFETCH(QString, entrega);
        QFETCH(QString, fornecedor);
        QFETCH(int, campo);
        QFETCH(QString, erro);
        QFETCH(QString, gravado);
        regional::Clock::setFixed(QDateTime(QDate(2025, 6, 1), QTime(8, 0)));
        produtos(loja);
        PedidosCompra p(loja.c());
        QString e;
        QVERIFY(p.Abre(&e));
        QVERIFY(p.Novo(&e));
        CabecalhoDigitado d;
        d.data = data;
        d.entrega = entrega;
        d.fornecedor = fornecedor;
        d.prazo = "30 dias";
        d.obs = "entregar pela manha";
        // True even in the row with blank dates and supplier, because the terms and the note
        // differ from the new order's empty ones.
        QVERIFY(p.CabecalhoMudou(d));
        // Starts at a field, so the successful rows pass only if SalvaCabecalho sets it to Nenhum.
        CampoCabecalho c = CampoCabecalho::Data;
        const bool feito = p.SalvaCabecalho(d, &c, &e);
        // Put back before the comparisons, since a failed one returns at once and would leave the
        // clock fixed for the next row.
        regional::Clock::reset();
        QCOMPARE(feito, erro.isEmpty());
        QCOMPARE(int(c), campo);
        if (!feito)
            QCOMPARE(e, erro);
        const auto l = loja.linhas("select * from COMPRAS");
        QCOMPARE(l.size(), 1);
        const QString lido = QStringList{l[0]["DATA"].toDate().toString(Qt::ISODate),
                                         l[0]["ENTREGA"].toDate().toString(Qt::ISODate),
                                         l[0]["FORNE"].isNull() ? "-" : l[0]["FORNE"].toString(),
                                         l[0]["PRAZO"].toString(), l[0]["OBS"].toString()}
                                 .join('|');
        QCOMPARE(lido, gravado);
        // After a save the object compares against what it stored, so the same typed header, lower
        // case included, no longer counts as a change.
        if (feito)
            QVERIFY(!p.CabecalhoMudou(d));
    }

    // Only the columns typed are written: what another terminal wrote in the
    // others stays; nothing changed, nothing sent.
    void cabecalhoSoOQueMudou()
    {
        produtos(loja);
        PedidosCompra p(loja.c());
        QString e;
        QVERIFY(p.Abre(&e));
        QVERIFY(p.Novo(&e));
        // Written after p loaded the order, so p still holds an empty note. The header typed below
        // has an empty note as well, which counts as unchanged and must not be sent over this one.
        QVERIFY(loja.sql("update COMPRAS set OBS = 'DO OUTRO TERMINAL'"));
        CabecalhoDigitado d;
        d.prazo = "28 DDL";
        CampoCabecalho c;
        QVERIFY2(p.SalvaCabecalho(d, &c, &e), qPrintable(e));
        QCOMPARE(loja.valor("select PRAZO || '|' || OBS from COMPRAS").toString(), QString("28 DDL|DO OUTRO TERMINAL"));
        // This matches the note only if the save above also brought the other terminal's text into
        // p.
        d.obs = "DO OUTRO TERMINAL";
        // The connection's command counter shows that a save without changes sends no command,
        // which comparing the stored row could not prove.
        const qint64 antes = loja.c().Comandos();
        QVERIFY(!p.CabecalhoMudou(d));
        QVERIFY(p.SalvaCabecalho(d, &c, &e));
        QCOMPARE(loja.c().Comandos(), antes);
    }

    // "Excluir Pedido": items and header together; the next order by number
    // becomes current, or the last one. A refusal keeps both.
    void excluiPedido()
    {
        produtos(loja);
        PedidosCompra p(loja.c());
        QString e;
        FalhaItem f;
        QVERIFY(p.Abre(&e));
        // Quantities 1, 2 and 3 tell the orders' items apart in the texts compared below.
        for (int i = 0; i < 3; ++i) {
            QVERIFY(p.Novo(&e));
            QVERIFY(p.GravaItem(std::nullopt, digitado("42", QString::number(i + 1), "10", "0", "0"), &f, &e));
        }
        // VaiPara takes the order's ID, not its number, so the ID is looked up first. The middle
        // order is chosen so that there is one on each side.
        QVERIFY(p.VaiPara(loja.valor("select ID from COMPRAS where CODIGO = 2").toInt(), &e));
        QVERIFY(loja.sql("create exception SEM_EXCLUSAO 'pedido em uso'"));
        // Blocks only the header's deletion. If the items were deleted in a transaction of their
        // own, order 2's item would be missing from the list checked next.
        QVERIFY(loja.sql("create trigger BLOQUEIA for COMPRAS before delete as begin exception SEM_EXCLUSAO; end"));
        QVERIFY(!p.ExcluiPedido(&e));
        QVERIFY2(e.contains("pedido em uso"), qPrintable(e));
        QCOMPARE(itens(loja), QString("1:000042:1.00:10.00:0:0 2:000042:2.00:10.00:0:0 3:000042:3.00:10.00:0:0"));
        QVERIFY(loja.sql("drop trigger BLOQUEIA"));
        // Order 2 is still the current one after the refusal, so this second attempt deletes it
        // and 3 follows. Deleting 3 leaves nothing after it, so 1 becomes current; deleting 1
        // leaves no current order and an empty item list.
        QVERIFY2(p.ExcluiPedido(&e), qPrintable(e));
        QCOMPARE(p.Atual().numero, 3);
        QCOMPARE(itens(loja), QString("1:000042:1.00:10.00:0:0 3:000042:3.00:10.00:0:0"));
        QVERIFY(p.ExcluiPedido(&e));
        QCOMPARE(p.Atual().numero, 1);
        QCOMPARE(p.Itens().RecordCount(), 1);
        QVERIFY(p.ExcluiPedido(&e));
        QVERIFY(!p.TemAtual());
        QCOMPARE(p.Itens().RecordCount(), 0);
        QCOMPARE(pedidos(loja), QString());
        QCOMPARE(itens(loja), QString());
    }

    // The list of pending orders by number with the supplier's name (30
    // characters) and the printed order's data.
    void listaEImpressao()
    {
        produtos(loja);
        // The name has 40 characters, so the list's cut at 30 can be told from the printed order,
        // which keeps it whole.
        QVERIFY(loja.sql("insert into FORNECEDOR (ID, CODIGO, NOME, ENDERECO, CIDADE, ESTADO, CNPJ, ESTADUAL) values "
                         "(2, 8, 'COMERCIAL ATACADISTA DE FERRAGENS E PREG', 'RUA A, 1', 'SANTOS', 'SP', "
                         "'12.345.678/0001-90', '111.222')"));
        // ID 5 has number 9 and ID 6 has number 4, so a list sorted by ID would start with the
        // wrong order.
        QVERIFY(loja.sql("insert into COMPRAS (ID, CODIGO, FORNE, DATA, OBS) values (5, 9, 8, '2025-06-10', 'URGENTE')"));
        // No supplier has code 77; the order must still be listed, with a null name, where an
        // inner join would drop it.
        QVERIFY(loja.sql("insert into COMPRAS (ID, CODIGO, FORNE) values (6, 4, 77)"));
        db::Query q(&loja.c());
        QString e;
        QVERIFY2(AbreListaPedidos(q, &e), qPrintable(e));
        QCOMPARE(q.RecordCount(), 2);
        QCOMPARE(q.FieldByName("CODIGO").AsInteger(), 4);
        QVERIFY(q.FieldByName("NOMEFORNE").IsNull());
        q.Next();
        QCOMPARE(q.FieldByName("NOMEFORNE").AsString(), QString("COMERCIAL ATACADISTA DE FERRAG"));
        QCOMPARE(q.FieldByName("OBS").AsString(), QString("URGENTE"));

        PedidosCompra p(loja.c());
        // Goes straight to the order by its ID, without a call to Abre() first.
        QVERIFY(p.VaiPara(5, &e));
        FalhaItem f;
        QVERIFY(p.GravaItem(std::nullopt, digitado("7", "1", "5", "12", "0"), &f, &e));
        PedidoImpresso imp;
        QVERIFY2(p.Impressao(&imp, &e), qPrintable(e));
        QCOMPARE(imp.numero, 9);
        QCOMPARE(imp.fornecedor, QString("COMERCIAL ATACADISTA DE FERRAGENS E PREG"));
        QCOMPARE(imp.cnpjFornecedor, QString("12.345.678/0001-90"));
        QCOMPARE(imp.inscricaoFornecedor, QString("111.222"));
        QCOMPARE(imp.data, QString("10/06/25"));
        // The delivery date was never filled in, so it prints as nothing rather than as the mask's
        // blanks.
        QCOMPARE(imp.entrega, QString());
        QCOMPARE(imp.linhas.size(), 1);
        // The product's name is cut to 30 characters on the printed line, which drops " 3/8 POL".
        QCOMPARE(imp.linhas[0].nome, QString("ARRUELA LISA DE ACO INOXIDAVEL"));
        // One item of 5,00 with ICMS at 12% gives 0,60, shown but not added; with IPI at 0 the
        // total equals the subtotal.
        QCOMPARE(imp.subtotal + "|" + imp.ipi + "|" + imp.icms + "|" + imp.total, QString("5,00|0,00|0,60|5,00"));
    }
};

MARVETTA_REGISTER_TEST(TestPedidosCompra)
#include "tst_pedidoscompra.moc"
