// The products' reports and pickers on a shop whose older data holds a code
// twice (tests/support/LojaRepetida.h): each ledger row counts once, under
// the product the code names (the lowest ID); names print in Portuguese
// order ("AÇÚCAR" before "ARROZ", "ÁGUA" among the A's, "ÓLEO" among the
// O's); a 13-digit code fits the code column of the listings.
#include "core/nucleo/UnitPrincipal.h"
#include "platform/db/Field.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/regional/Regional.h"
#include "platform/report/Visualizador.h"
#include "products/analises/AnalisesVendas.h"
#include "products/busca/BuscaProdutos.h"
#include "products/cadastro/CadastroProduto.h"
#include "products/cadastro/ListaProdutos.h"
#include "products/compras/PedidosCompra.h"
#include "products/estoque/MovimentoEstoque.h"
#include "products/etiquetas/CurvaAbc.h"
#include "products/etiquetas/Etiquetas.h"
#include "products/fornecedores/Fornecedores.h"
#include "products/grade/GradeProduto.h"
#include "products/kits/Kits.h"
#include "products/listagens/Listagens.h"
#include "products/listagens/TextosCaixa.h"
#include "products/listagens/UnitListGeral.h"
#include "products/listagens/UnitVenda.h"
#include "products/precos/Promocoes.h"
#include "products/recebimento/EntradaNota.h"
#include "products/relestoque/RelatoriosEstoque.h"
#include "tests/products/apoio/LojaProdutos.h"
#include "tests/support/Leitores.h"
#include "tests/support/LojaRepetida.h"
#include "ui_UnitListGeral.h"
#include "ui_UnitVenda.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <functional>

namespace {

using namespace relestoque;

// First and last day handed to the period reports. The sale of 10/03 and the return of 11/03 that
// lancaMovimento writes both fall inside, and so does the clock fixed by initTestCase.
const QDate kDe(2025, 3, 1), kAte(2025, 3, 31);

// QString::number ignores the locale, so the decimal mark is a point and both places are kept:
// 83.7 becomes "83.70". The expected texts of codigoRepetido_data are written that way.
QString numero(double v)
{
    return QString::number(v, 'f', 2);
}

// The first words of `nomes` that `palavras` holds, in order, each run of
// one word once (a picker lists both rows of the repeated code).
QStringList ordem(const QStringList &nomes, const QStringList &palavras)
{
    QStringList r;
    for (const QString &n : nomes) {
        // The first word stands for the whole name: "ARROZ TIPO 1 5KG" counts as "ARROZ".
        const QString w = n.trimmed().section(QLatin1Char(' '), 0, 0);
        // The comparison is with the last word kept, not with all of them, so a word that comes
        // back later is kept again. ARROZ, ARROZ, ÓLEO, ARROZ gives ARROZ, ÓLEO, ARROZ, which
        // shows a row out of order instead of hiding it.
        if (palavras.contains(w) && (r.isEmpty() || r.last() != w))
            r << w;
    }
    return r;
}

// Rewinds the query before reading and leaves it at its end, so a caller that wants a row
// afterwards has to move it again. An empty result gives an empty list.
QStringList coluna(db::Query &q, const char *campo)
{
    QStringList r;
    for (q.First(); !q.Eof(); q.Next())
        r << q.FieldByName(QLatin1String(campo)).AsString();
    return r;
}

} // namespace

// Three of the tests use the tag of a data row as a key: codigoRepetido hands it to repetido() and
// nomesEmOrdem to nomes(), which run the matching product call and turn the outcome into plain
// text. Qt Test calls init and cleanup around every data row, so what one case inserts is written
// to a shop opened for that case.
class TestLojaRepetida : public QObject {
    Q_OBJECT
    LojaProdutos loja;

    // Asks loja at each use instead of keeping a reference, because the shop is opened and closed
    // again around every data row.
    db::Connection &c() { return loja.c(); }

    // A sale of 3 of "000002" at 27,90 in session 1 of terminal 1 on
    // 10/03/25, and a return of 1 on 11/03/25.
    void lancaMovimento()
    {
        // VALOR and CUSTO are per unit. The reports by group are expected to give 3 x 27.90 =
        // 83.70, and at cost 3 x 21.40 = 64.20; counting the row under both products of the code
        // would double them.
        QVERIFY(loja.sql("insert into ESTFIC (CODIGO, DATA, HISTORICO, SAIDA, VALOR, CUSTO, NFISCAL, TERMINAL, CAIXA, "
                         "TABELA) values ('000002', '2025-03-10', 'VENDA A VISTA', 3, 27.90, 21.40, 7, 1, 1, 1)"));
        // The return is an ENTRADA, goods coming back, and carries the same NFISCAL 7 as the sale.
        // If the insert above fails, its QVERIFY leaves this helper and the return is not written.
        QVERIFY(loja.sql("insert into ESTFIC (CODIGO, DATA, HISTORICO, ENTRADA, VALOR, NFISCAL, TERMINAL, CAIXA) "
                         "values ('000002', '2025-03-11', 'DEV#7', 1, 27.90, 7, 1, 1)"));
    }

    // What a report or picker shows of the repeated code, as one text.
    QString repetido(const QString &caso)
    {
        // Returned in place of the figures when a call fails, so the comparison in codigoRepetido
        // prints the message beside the expected text.
        QString erro;
        if (caso.startsWith("saidas por grupo")) {
            FiltroSaidas f;
            f.primeiro = f.ultimo = 1;
            // The two tags of this branch differ just here: the same sale is valued at its cost
            // for "a custo" and at its selling price otherwise.
            f.aCusto = caso.endsWith("a custo");
            QVector<SaidaGrupo> linhas;
            if (!SaidasPorGrupo(c(), f, &linhas, &erro))
                return erro;
            // One name is gathered per matching line, so a code split over two lines shows up as
            // two names even when the sums happen to be right.
            QStringList nomes;
            double saida = 0, total = 0;
            for (const SaidaGrupo &l : std::as_const(linhas))
                if (l.codigo.trimmed() == "000002") {
                    nomes << l.nome;
                    saida += l.saida;
                    total += l.Total().Reais();
                }
            // One line of 3 units at 27.90 reads "3 83.70 ARROZ TIPO 1 5KG". A doubled row would
            // change the quantity, the total or the list of names.
            return QString::number(saida) + " " + numero(total) + " " + nomes.join(",");
        }
        if (caso == "saidas" || caso == "entradas" || caso == "devolucoes") {
            FiltroMovimento f{kDe, kAte, {}, {}};
            db::Query q;
            // The last arm takes whatever is neither "saidas" nor "entradas", which the condition
            // above limits to "devolucoes".
            const bool ok = caso == "saidas"     ? AbreSaidas(c(), q, f, &erro)
                            : caso == "entradas" ? AbreEntradas(c(), q, f, &erro)
                                                 : AbreDevolucoes(c(), q, f, &erro);
            if (!ok)
                return erro;
            // Returns are summed from ENTRADA, like purchases, because that is the column a return
            // fills in the ledger.
            const char *campo = caso == "saidas" ? "SAIDA" : "ENTRADA";
            QStringList nomes;
            double soma = 0;
            for (q.First(); !q.Eof(); q.Next())
                if (q.FieldByName("CODIGO").AsString().trimmed() == "000002") {
                    soma += q.FieldByName(QLatin1String(campo)).AsFloat();
                    nomes << q.FieldByName("NOME").AsString();
                }
            // Ledger rows are not merged here: two rows of the code give its name twice, as the
            // expected text of "entradas" shows.
            return QString::number(soma) + " " + nomes.join(",");
        }
        if (caso == "curva abc") {
            QVector<curvaabc::LinhaAbc> linhas;
            if (!curvaabc::Curva(c(), kDe, kAte, 100, &linhas, &erro))
                return erro;
            // Figures are left out on purpose of this text; what counts is that the code comes on
            // one line with one name.
            QStringList nomes;
            for (const auto &l : std::as_const(linhas))
                if (l.codigo.trimmed() == "000002")
                    nomes << l.nome;
            return nomes.join(",");
        }
        if (caso == "etiqueta de gondola de um codigo") {
            // The code is typed short: "2" has to find the product stored as "000002".
            const etiquetas::Resultado r = etiquetas::MontaGondola(c(), "2", "00000 - Todos", 1);
            QStringList nomes;
            for (const auto &l : r.linhas)
                nomes << l.nome;
            // With no error the first part is empty and the names stand alone; otherwise the
            // message makes the comparison fail visibly.
            return r.erro + nomes.join(",");
        }
        if (caso == "etiquetas de gondola de todos") {
            // 2,001 product rows; in code order the 2,000th and the 2,001st
            // share the last code of the first page.
            if (!loja.sql("execute block as declare i integer = 1; begin while (i <= 1976) do begin "
                          "insert into PRODUTOS (ID, CODIGO, NOME, CLASSE, VALOR) values (1000 + :i, "
                          "'1' || lpad(:i, 5, '0'), 'PRODUTO ' || :i, 1, 1); i = i + 1; end end")
                || !loja.sql("insert into PRODUTOS (ID, CODIGO, NOME, CLASSE, VALOR) values "
                             "(902, '7891234567895', 'BISCOITO DUPLICADO', 1, 4.6)"))
                return "fixture";
            // The loop adds 1,976 rows (IDs 1001 to 2976, codes '100001' to '101976') and the
            // single insert one more, so the expected 2,001 leave 24 rows from the shop as init
            // prepared it. Counting the table ties the result to what is really stored.
            const int produtos = loja.valor("select count(*) from PRODUTOS").toInt();
            const etiquetas::Resultado r = etiquetas::MontaGondola(c(), "", "00000 - Todos", 1);
            // Both numbers have to agree. A row lost where one page ends and the next begins would
            // read "2000 de 2001", and a row read twice "2002 de 2001".
            return r.erro + QString::number(r.linhas.size()) + " de " + QString::number(produtos);
        }
        // The screens' reads of one product by its code or barcode.
        if (caso == "cadastro por codigo" || caso == "cadastro por barras") {
            db::Query q(&c());
            // The barcode is taken from the row with ID 2, the one the repeated code is expected
            // to name, so the search by barcode must come back to that same row.
            const QString barras = loja.valor("select CODBARRA from PRODUTOS where ID = 2").toString();
            const bool achou = caso == "cadastro por codigo" ? CadastroProduto::PorCodigo(q, "000002")
                                                             : CadastroProduto::PorCodigoDeBarras(q, barras);
            // The record count is part of the text because a read that returned both rows of the
            // code could still show the right name first; it would then begin with "2".
            return achou ? QString::number(q.RecordCount()) + " " + q.FieldByName("NOME").AsString() : "nenhum";
        }
        if (caso == "grade") {
            ProdutoGrade p;
            return LeProdutoGrade(c(), "000002", &p, &erro) ? p.nome : erro;
        }
        if (caso == "pedido de compra") {
            compras::ProdutoPedido p;
            // Here too the code is typed without its zeros, and the cost is added so that the
            // figures are checked to come from the same row as the name.
            return compras::LeProduto(c(), "2", &p, &erro) ? p.nome + " " + numero(p.custo) : erro;
        }
        if (caso == "entrada de nota") {
            ProdutoRecebido p;
            bool achou = false;
            // The ID tells the two rows of the code apart even if their names were alike. achou is
            // not looked at: a product not found could not give the expected name and ID.
            return LeProdutoEntrada(c(), "000002", &p, &achou, &erro) ? p.nome + " " + QString::number(p.id) : erro;
        }
        if (caso == "promocao") {
            std::optional<ProdutoPromocao> p;
            // The read can succeed and still leave p empty, so p is tested before it is
            // dereferenced.
            return LeProdutoPromocao(c(), "000002", &p, &erro) && p ? p->nome + " " + numero(p->valor) : erro;
        }
        if (caso == "componente de kit") {
            bool achou = false;
            QString nome;
            return LocalizaProduto(c(), "000002", &achou, &nome, &erro) ? nome : erro;
        }
        if (caso == "nome do fornecedor") {
            bool achou = false;
            QString nome;
            return LeNomeFornecedor(c(), 1, &achou, &nome, &erro) ? nome : erro;
        }
        // Choice lists by code: each code once, under the name it names.
        if (caso == "fornecedores do estoque por fornecedor") {
            QStringList itens;
            if (!ItensFornecedores(c(), &itens, &erro))
                return erro;
            // The pattern takes code 1 with whatever zeros lead it: "00001 - " matches, "00010 - "
            // and "00011 - " do not. A code listed twice would leave two entries joined by a
            // comma.
            return itens.filter(QRegularExpression("^0*1 - ")).join(",");
        }
        if (caso == "vendedores do atendimento") {
            QVector<VendedorAtendimento> vendedores;
            if (!LeVendedores(c(), &vendedores, &erro))
                return erro;
            QStringList nomes;
            // Goes through the whole list instead of stopping at the first match, so that a second
            // entry for code 1 would appear in the result.
            for (const auto &v : std::as_const(vendedores))
                if (v.codigo == 1)
                    nomes << v.nome;
            return nomes.join(",");
        }
        // No expected text equals this one, so a tag misspelt in codigoRepetido_data fails instead
        // of passing unnoticed.
        return "caso desconhecido";
    }

    // Names of a list, in its order.
    QStringList nomes(const QString &lista)
    {
        QString erro;
        QStringList r;
        // erro is captured by reference, so the list holds the message as the failed call left it.
        // Its first word, "erro:", is in none of the expected lists; ordem drops it and the
        // comparison fails on an empty list.
        auto falha = [&] { return QStringList{"erro: " + erro}; };
        if (lista == "balancete") {
            QVector<LinhaBalanco> linhas;
            if (!LeBalancete(c(), kDe, kAte, 0, &linhas, &erro))
                return falha();
            for (const auto &l : std::as_const(linhas))
                r << l.produto.nome;
        } else if (lista == "inventario por nome") {
            QVector<ItemInventario> itens;
            if (!LeInventario(c(), kAte, 0, false, &itens, &erro))
                return falha();
            for (const auto &i : std::as_const(itens))
                r << i.nome;
        } else if (lista == "estoque por fornecedor") {
            QVector<EstoqueFornecedor> linhas;
            if (!EstoquePorFornecedor(c(), kDe, kAte, 1, &linhas, &erro))
                return falha();
            for (const auto &l : std::as_const(linhas))
                r << l.nome;
        } else if (lista == "tabela de venda" || lista == "tabela de venda sem divisao" || lista == "listagem geral") {
            db::Query q;
            // Decides which order is expected: with the division the groups come first (ÓLEO
            // before ÁGUA), without it the names run through the whole list (ÁGUA before ARROZ).
            const bool divisao = lista == "tabela de venda";
            const bool ok = lista == "listagem geral"
                                ? AbreListagemGeral(c(), q, 0, OrdemListagem::Alfabetica, &erro)
                                : AbreTabelaVenda(c(), q, 0, OrdemListagem::Alfabetica, divisao, &erro);
            if (!ok)
                return falha();
            r = coluna(q, "NOME");
        } else if (lista == "busca de produtos" || lista == "busca de produtos por texto") {
            // The typed "A" does not restrict the list to names that begin with it: both commands
            // are expected to bring the same words, CERVEJA and ÓLEO among them.
            const ComandoBusca cmd = lista == "busca de produtos" ? ComandoDoModo(ModoBusca::Nome)
                                                                  : ComandoDaBusca(ModoBusca::Nome, "A");
            db::MemTable t;
            // The table has to be prepared before ExecutaBusca, which fills it; the names are then
            // read from the table and not from a query.
            PreparaListaBusca(t);
            if (!ExecutaBusca(c(), cmd, t, &erro))
                return falha();
            for (t.First(); !t.Eof(); t.Next())
                r << t.FieldByName("NOME").AsString();
        } else if (lista == "busca rapida do cadastro") {
            QVector<CadastroProduto::Achado> achados;
            if (!CadastroProduto(c()).BuscaRapida(CadastroProduto::Busca::Nome, "A", &achados, &erro))
                return falha();
            for (const auto &a : std::as_const(achados))
                r << a.nome;
        } else if (lista == "lista do cadastro") {
            ListaProdutos l;
            if (!l.Carrega(c(), true, &erro))
                return falha();
            for (int i = 0; i < l.Quantidade(); ++i)
                r << l.At(i).nome;
        } else if (lista == "lista do cadastro com um produto novo") {
            ListaProdutos l;
            if (!l.Carrega(c(), true, &erro))
                return falha();
            // The new product is handed to a list already loaded, not to the database, so its
            // place depends on the list's own ordering: "AÇAÍ" goes before "AÇÚCAR", since A comes
            // before U once Ç counts as C.
            l.Atualiza(QString(), {"000099", "AÇAÍ EM PÓ", "UN", 1, 2});
            for (int i = 0; i < l.Quantidade(); ++i)
                r << l.At(i).nome;
        } else if (lista == "fornecedores do cadastro") {
            QVector<CadastroProduto::Opcao> opcoes;
            if (!CadastroProduto(c()).Fornecedores(&opcoes, &erro))
                return falha();
            for (const auto &o : std::as_const(opcoes))
                r << o.nome;
        } else if (lista == "busca de fornecedores") {
            BuscaFornecedores b(c());
            // No text is typed, and the search must still show all five supplier words that
            // nomesEmOrdem_data expects.
            if (!b.Procura(QString(), &erro))
                return falha();
            r = coluna(b.Lista(), "NOME");
        } else if (lista == "listagem de fornecedores") {
            db::Query q(&c());
            if (!AbreListagemFornecedores(q, OrdemFornecedores::Alfabetica, &erro))
                return falha();
            r = coluna(q, "NOME");
        } else {
            r << "lista desconhecida";
        }
        return r;
    }

    // The words of the first page of the previewed document (as PDF) of a
    // ribbon item, with their left and right edges (pdftotext -bbox).
    struct Palavra {
        QString texto;
        // Both are measured in points from the left edge of the page, so a larger number is
        // further right.
        double esquerda = 0, direita = 0;
    };
    template <class Tela>
    QVector<Palavra> palavras(const QString &item, const std::function<void(Tela *)> &prepara)
    {
        // Must be the same name that previa writes to, because the file is read again below after
        // previa returns.
        const QString pdf = loja.root->file("listagem.pdf");
        // previa has to run first: it creates the PDF. An empty text means there is nothing to
        // measure, and the empty list makes codigoLongo fail with "0 palavras".
        if (previa<Tela>(item, prepara).isEmpty())
            return {};
        QProcess p;
        p.start("pdftotext", {"-bbox", "-f", "1", "-l", "1", pdf, "-"});
        // Also false when pdftotext could not be started, so a machine without the tool ends here
        // with an empty list.
        if (!p.waitForFinished(30000))
            return {};
        // Capture 1 is the left edge, 2 the right edge and 3 the text; the heights are matched but
        // not kept. The text stays as the XML has it, entities included.
        static const QRegularExpression re(
            "<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)</word>");
        QVector<Palavra> r;
        for (auto it = re.globalMatch(QString::fromUtf8(p.readAllStandardOutput())); it.hasNext();) {
            const auto m = it.next();
            r << Palavra{m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()};
        }
        return r;
    }

    // The text of the previewed document (as PDF) of a ribbon item.
    template <class Tela>
    QString previa(const QString &item, const std::function<void(Tela *)> &prepara)
    {
        const QString pdf = loja.root->file("listagem.pdf");
        // Without this, a run that fails to export would read the pages left by an earlier one and
        // could pass on them.
        QFile::remove(pdf);
        // Queued before the click because the dialogs hold the program while they are open:
        // ClicaItem returns once they are closed. This handler gets the dialog of the ribbon item,
        // the inner one the preview.
        ui::queueHandler([&](QDialog *d) {
            auto *f = qobject_cast<Tela *>(d);
            QVERIFY(f);
            prepara(f);
            // The handler of the preview is queued before BitBtn1 is clicked, since the click is
            // what opens it.
            ui::queueHandler([&](QDialog *v) {
                auto *vis = qobject_cast<report::Visualizador *>(v);
                QVERIFY(vis);
                const report::Resultado r = report::exportaPdf(vis->documento(), pdf);
                QVERIFY2(r.ok, qPrintable(r.erro));
                // Closing the preview lets the click on BitBtn1 return, after the PDF has been
                // written.
                v->accept();
            });
            f->ui->BitBtn1->click();
        });
        TFormPrincipal w(SessaoDoPrograma());
        // QVERIFY leaves its function with a plain return, which does not compile in one that
        // returns a QString, hence the void lambda. A failure is recorded, but previa goes on to
        // read the PDF.
        [&] { QVERIFY(w.ClicaItem(item)); }();
        QString erro;
        const QStringList paginas = testsupport::paginasPdf(pdf, &erro);
        if (!erro.isEmpty())
            qWarning() << erro;
        return paginas.join("\f");
    }

private slots:
    void initTestCase()
    {
        // The model of the shop is made once for the whole class; init then opens it for each
        // case. An empty string means no error.
        QCOMPARE(loja.modelo(lojateste::Dados::Demo), QString());
        regional::Clock::setFixed(QDateTime(QDate(2025, 3, 14), QTime(10, 20, 30)));
    }
    void cleanupTestCase() { regional::Clock::reset(); }
    void init()
    {
        loja.abre(lojateste::Dados::Demo);
        for (const QString &s : testsupport::sqlLojaRepetida())
            QVERIFY2(loja.sql(s), qPrintable(s));
        // "ÁGUIA" belongs before "ALFA", as G comes before L. An order by character codes would
        // put it after every unaccented name, so this pair tells the two orders apart.
        QVERIFY(loja.sql("insert into FORNECEDOR (ID, CODIGO, NOME) values (3, 3, 'ÁGUIA TRANSPORTES')"));
        QVERIFY(loja.sql("insert into FORNECEDOR (ID, CODIGO, NOME) values (4, 4, 'ALFA EMBALAGENS')"));
        lancaMovimento();
    }
    void cleanup() { loja.fecha(); }

    // The repeated code "000002" in each report: its ledger rows once, with
    // the name of the row of the lowest ID ("ARROZ TIPO 1 5KG").
    void codigoRepetido_data()
    {
        QTest::addColumn<QString>("esperado");
        QTest::newRow("saidas por grupo") << "3 83.70 ARROZ TIPO 1 5KG";
        QTest::newRow("saidas por grupo a custo") << "3 64.20 ARROZ TIPO 1 5KG";
        QTest::newRow("saidas") << "3 ARROZ TIPO 1 5KG";
        QTest::newRow("entradas") << "61 ARROZ TIPO 1 5KG,ARROZ TIPO 1 5KG";
        QTest::newRow("devolucoes") << "1 ARROZ TIPO 1 5KG";
        QTest::newRow("curva abc") << "ARROZ TIPO 1 5KG";
        QTest::newRow("etiqueta de gondola de um codigo") << "ARROZ TIPO 1 5KG";
        // See repetido(): the first number is the labels made, the second the product rows stored.
        QTest::newRow("etiquetas de gondola de todos") << "2001 de 2001";
        QTest::newRow("cadastro por codigo") << "1 ARROZ TIPO 1 5KG";
        QTest::newRow("cadastro por barras") << "1 ARROZ TIPO 1 5KG";
        QTest::newRow("grade") << "ARROZ TIPO 1 5KG";
        QTest::newRow("pedido de compra") << "ARROZ TIPO 1 5KG 21.40";
        QTest::newRow("entrada de nota") << "ARROZ TIPO 1 5KG 2";
        QTest::newRow("promocao") << "ARROZ TIPO 1 5KG 27.90";
        QTest::newRow("componente de kit") << "ARROZ TIPO 1 5KG";
        QTest::newRow("nome do fornecedor") << "DISTRIBUIDORA SOL NASCENTE LTDA";
        QTest::newRow("fornecedores do estoque por fornecedor") << "00001 - DISTRIBUIDORA SOL NASCENTE LTDA";
        QTest::newRow("vendedores do atendimento") << "JOÃO BATISTA DA SILVA";
    }
    void codigoRepetido()
    {
        QFETCH(QString, esperado);
        // Adding a case takes both a row above and a branch in repetido() under exactly the same
        // tag.
        QCOMPARE(repetido(QTest::currentDataTag()), esperado);
    }

    // A code no product has, with a quote, or far wider than the column:
    // the label screen's own message, nothing printed.
    void codigoSemProduto_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::newRow("sem produto") << "999999";
        // Pasted into a quoted SQL text this would change the condition and match rows; taken as a
        // value it is just a code that no product has.
        QTest::newRow("com aspas") << "2' or '1'='1";
        QTest::newRow("40000 caracteres") << QString(40000, QLatin1Char('7'));
    }
    void codigoSemProduto()
    {
        QFETCH(QString, codigo);
        const etiquetas::ResultadoProduto r = etiquetas::MontaProduto(c(), codigo, 3, false);
        // Just the beginning of the message is compared, and a failure prints at most 200
        // characters of it, in case it repeats the 40,000-digit code.
        QVERIFY2(r.erro.startsWith(etiquetas::kProdutoNaoLocalizado), qPrintable(r.erro.left(200)));
        QVERIFY(!r.produto);
        QVERIFY(r.linhas.isEmpty());
        const etiquetas::Resultado g = etiquetas::MontaGondola(c(), codigo, "00000 - Todos", 1);
        // The shelf labels answer differently from MontaProduto: an unknown code is no error
        // there, just an empty list.
        QCOMPARE(g.erro, QString());
        QVERIFY(g.linhas.isEmpty());
    }

    // Alphabetical lists: accents and "Ç" sort as their letters; grouped
    // lists by group first (MERCEARIA, then BEBIDAS).
    void nomesEmOrdem_data()
    {
        QTest::addColumn<QStringList>("palavras");
        const QStringList porGrupo{"AÇÚCAR", "ARROZ", "MACARRÃO", "ÓLEO", "ÁGUA", "CERVEJA"};
        // By character codes "ARROZ" would come before "AÇÚCAR", and "ÁGUA" and "ÓLEO" after all
        // the others, so this list fails under such an order.
        const QStringList todos{"AÇÚCAR", "ÁGUA", "ARROZ", "CERVEJA", "MACARRÃO", "ÓLEO"};
        const QStringList fornecedores{"ÁGUIA", "ALFA", "CONFECÇÕES", "DISTRIBUIDORA", "FORNECEDOR"};
        for (const char *l : {"balancete", "inventario por nome", "tabela de venda", "listagem geral"})
            QTest::newRow(l) << porGrupo;
        for (const char *l : {"tabela de venda sem divisao", "estoque por fornecedor", "busca de produtos",
                              "busca de produtos por texto", "busca rapida do cadastro", "lista do cadastro"})
            QTest::newRow(l) << todos;
        QTest::newRow("lista do cadastro com um produto novo")
            << QStringList{"AÇAÍ", "AÇÚCAR", "ÁGUA", "ARROZ", "CERVEJA", "MACARRÃO", "ÓLEO"};
        for (const char *l : {"fornecedores do cadastro", "busca de fornecedores", "listagem de fornecedores"})
            QTest::newRow(l) << fornecedores;
    }
    void nomesEmOrdem()
    {
        QFETCH(QStringList, palavras);
        const QStringList lidos = nomes(QTest::currentDataTag());
        // Names outside the expected words are ignored, so other products in the shop do not
        // disturb the test; a word missing or out of place does.
        QCOMPARE(ordem(lidos, palavras), palavras);
    }

    // A 13-digit code prints whole in the code column: from the column's
    // left edge (where the group's caption starts) to its right edge (where
    // the six-digit codes end), clear of the name beside it.
    void codigoLongo_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("tabela de venda") << "Tabela de venda";
        QTest::newRow("listagem geral") << "Listagem dos Produtos";
    }
    void codigoLongo()
    {
        QFETCH(QString, item);
        // The template argument is the class of the dialog that the item opens, which previa
        // checks with a cast. The empty lambdas leave the dialog's fields as they come up.
        const QVector<Palavra> ps = item == "Tabela de venda"
                                        ? palavras<TFormVenda>(item, [](TFormVenda *) {})
                                        : palavras<TFormListGeral>(item, [](TFormListGeral *) {});
        auto acha = [&](const QString &texto) {
            for (const Palavra &p : ps)
                if (p.texto == texto)
                    return p;
            // A word not on the page comes back with an empty text and both edges at 0.
            return Palavra{};
        };
        const Palavra ean = acha(testsupport::kCodigoEan), curto = acha("000002"), grupo = acha("CENTRO"),
                      nome = acha("BISCOITO");
        // Needed before the edges are compared: a missing "CENTRO" would count as edge 0, and the
        // check of the left side would then pass for a code at any position.
        QVERIFY2(!ean.texto.isEmpty() && !curto.texto.isEmpty() && !grupo.texto.isEmpty() && !nome.texto.isEmpty(),
                 qPrintable(QString::number(ps.size()) + " palavras"));
        // Half a point of tolerance absorbs rounding in the coordinates without letting a digit
        // hang out of the column.
        QVERIFY2(ean.esquerda >= grupo.esquerda - 0.5,
                 qPrintable(QString("código de %1 a %2, coluna a partir de %3").arg(ean.esquerda).arg(ean.direita)
                                .arg(grupo.esquerda)));
        // Equal right edges show that the long code is aligned with the short ones and grows to
        // the left.
        QVERIFY(qAbs(ean.direita - curto.direita) < 0.5);
        QVERIFY2(ean.direita < nome.esquerda, qPrintable(QString("%1 >= %2").arg(ean.direita).arg(nome.esquerda)));
    }
};

MARVETTA_REGISTER_TEST(TestLojaRepetida)
#include "tst_lojarepetida.moc"
