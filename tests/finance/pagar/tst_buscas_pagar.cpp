// The payable title searches over a small file: the picker's filters (a
// table of cases: number, supplier code and name, each open, paid or all;
// wildcards typed taken literally), the picker's hand-back, and the
// observation search.
#include "core/nucleo/Sessao.h"
#include "finance/pagar/TitulosPagar.h"
#include "finance/pagar/UnitBusDupX.h"
#include "finance/pagar/UnitFicMovX.h"
#include "finance/pagar/UnitLocObsPag.h"
#include "platform/db/Query.h"
#include "tests/finance/pagar/LojaPagar.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

// Makes the enums usable as QVariant values, which is how the columns of filtros_data reach
// QFETCH.
Q_DECLARE_METATYPE(FiltroBusca)
Q_DECLARE_METATYPE(SituacaoBusca)

class TestBuscasPagar : public QObject {
    Q_OBJECT
    LojaPagar loja;

    // Runs a built query and returns the title numbers in the order the database gave them, so
    // comparisons check sorting as well as filtering.
    QStringList numeros(const ConsultaPagar &q)
    {
        db::Query query(&loja.logon->Conecta);
        QString erro;
        // The database's error becomes the only element, so a refused query fails the comparison
        // with its text visible and cannot pass as an empty result.
        if (!query.Abre(q.sql, q.valores, &erro))
            return {erro};
        QStringList l;
        for (query.First(); !query.Eof(); query.Next())
            l << query.FieldByName("DUPLICATA").AsString();
        return l;
    }

private slots:
    void initTestCase() { QCOMPARE(loja.modelo(lojateste::Dados::Demo), QString()); }
    void init()
    {
        // Qt Test calls init before each data row too, so every case starts from these same five
        // titles.
        loja.abreLoja();
        loja.titulo(1, "NF100/1", 12, "ATACADO CENTRAL", "2026-03-05", "2026-04-05", 10, "", 0, 0, "BOLETO ITAU");
        loja.titulo(2, "NF100/2", 12, "ATACADO CENTRAL", "2026-03-05", "2026-05-05", 10, "2026-05-06");
        // This number and observation hold the two SQL wildcards. X19 below is the decoy: it would
        // match "X_" if the underscore stood for any character.
        loja.titulo(3, "X_9", 3, "PADARIA CENTRO SUL", "2026-03-01", "2026-03-30", 5, "", 0, 0, "PAGO EM 50%");
        loja.titulo(4, "X19", 120, "CENTRAL DE GAS", "2026-03-02", "2026-03-31", 7, "2026-03-31");
        // Stored in lower case and issued earliest although inserted last, which separates issue
        // order from ID order and exercises matching in any case.
        loja.titulo(5, "NF200", 1, "sol minusculo", "2026-02-28", "2026-03-28", 1, "", 0, 0, "boleto");
    }
    void cleanup() { loja.fecha(); }

    void filtros_data()
    {
        QTest::addColumn<FiltroBusca>("filtro");
        QTest::addColumn<SituacaoBusca>("situacao");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("esperado");
        using F = FiltroBusca;
        using S = SituacaoBusca;
        // By issue date, then number.
        QTest::newRow("tudo") << F::Duplicata << S::Todos << "" << QStringList{"NF200", "X_9", "X19", "NF100/1", "NF100/2"};
        // Open means no settlement date: titles 2 and 4 have one and drop out.
        QTest::newRow("abertos") << F::Duplicata << S::Abertos << "" << QStringList{"NF200", "X_9", "NF100/1"};
        QTest::newRow("pagos") << F::Duplicata << S::Pagos << "" << QStringList{"X19", "NF100/2"};
        QTest::newRow("numero contem") << F::Duplicata << S::Todos << "100" << QStringList{"NF100/1", "NF100/2"};
        QTest::newRow("_ literal") << F::Duplicata << S::Todos << "X_" << QStringList{"X_9"};
        // The spaces around the code are ignored and the code is matched whole: supplier 120 of
        // title 4 is not found by 12.
        QTest::newRow("fornecedor 12") << F::Fornecedor << S::Todos << " 12 " << QStringList{"NF100/1", "NF100/2"};
        QTest::newRow("fornecedor 12 abertos") << F::Fornecedor << S::Abertos << "12" << QStringList{"NF100/1"};
        // A valid code without titles gives an empty list, unlike the text "12a" in
        // codigoInvalido, which is an error.
        QTest::newRow("fornecedor sem titulos") << F::Fornecedor << S::Todos << "2" << QStringList{};
        // Matches anywhere in the name: twice in ATACADO CENTRAL and once in CENTRAL DE GAS, but
        // not in PADARIA CENTRO SUL.
        QTest::newRow("nome contem") << F::Nome << S::Todos << "CENTRAL" << QStringList{"X19", "NF100/1", "NF100/2"};
        QTest::newRow("nome pagos") << F::Nome << S::Pagos << "CENTRAL" << QStringList{"X19", "NF100/2"};
        // Letters compared with or without accents, in any case.
        QTest::newRow("nome em qualquer caixa") << F::Nome << S::Todos << "SOL" << QStringList{"NF200"};
        QTest::newRow("nome com acento") << F::Nome << S::Todos << "cêntral" << QStringList{"X19", "NF100/1", "NF100/2"};
        QTest::newRow("numero minusculo") << F::Duplicata << S::Todos << "nf1" << QStringList{"NF100/1", "NF100/2"};
        // No title can hold them: nothing found, never the engine's refusal.
        QTest::newRow("numero mais longo que a coluna") << F::Duplicata << S::Todos << "NF100/1" + QString(9, 'X')
                                                        << QStringList{};
        QTest::newRow("emoji") << F::Nome << S::Todos << "SOL😀" << QStringList{};
        QTest::newRow("cirilico") << F::Nome << S::Todos << "Жук" << QStringList{};
    }
    void filtros()
    {
        QFETCH(FiltroBusca, filtro);
        QFETCH(SituacaoBusca, situacao);
        QFETCH(QString, texto);
        QFETCH(QStringList, esperado);
        ConsultaPagar q;
        QString erro;
        QVERIFY2(ConsultaBuscaPagar(filtro, situacao, texto, &q, &erro), qPrintable(erro));
        QCOMPARE(numeros(q), esperado);
    }

    void codigoInvalido()
    {
        ConsultaPagar q;
        QString erro;
        // The code is checked while the query is being built, so the refusal arrives through the
        // return value and erro without touching the database.
        QVERIFY(!ConsultaBuscaPagar(FiltroBusca::Fornecedor, SituacaoBusca::Todos, "12a", &q, &erro));
        QCOMPARE(erro, QString("|     Informar um dado valido...      |"));
    }

    void observacao_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("esperado");
        QTest::newRow("contem") << "LETO IT" << QStringList{"NF100/1"};
        // This search lists by ID, not by issue date: NF200 has ID 5 and comes last, although it
        // was issued first.
        QTest::newRow("qualquer caixa") << "boleto" << QStringList{"NF100/1", "NF200"};
        QTest::newRow("com acento") << "itaú" << QStringList{"NF100/1"};
        QTest::newRow("% literal") << "50%" << QStringList{"X_9"};
        // An oversized text must give no rows; a database error would surface through numeros as
        // an element and fail the case.
        QTest::newRow("40.000 letras") << QString(40000, 'A') << QStringList{};
        // An empty text lists every title, including NF100/2 and X19, whose observations are
        // empty.
        QTest::newRow("vazio") << "" << QStringList{"NF100/1", "NF100/2", "X_9", "X19", "NF200"};
    }
    void observacao()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, esperado);
        QCOMPARE(numeros(ConsultaObsPagar(texto)), esperado);
    }

    // The ledger card's supplier picker lists the suppliers whose name starts
    // with the text, its letters with or without accents, in any case.
    void fornecedoresDaFicha_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("esperado");
        // Accented letters sort with their plain ones, so ÁGUA falls between ABACAXI and AZUL.
        QTest::newRow("A") << "A" << QStringList{"ABACAXI SA", "ÁGUA PURA", "AZUL TINTAS"};
        QTest::newRow("agua") << "agua" << QStringList{"ÁGUA PURA"};
        QTest::newRow("Ábaca: the plain one") << "Ábaca" << QStringList{"ABACAXI SA"};
        QTest::newRow("edson") << "edson" << QStringList{"ÉDSON BRAGA"};
        QTest::newRow("only at the start") << "PURA" << QStringList{};
    }
    void fornecedoresDaFicha()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, esperado);
        // The demo shop's own suppliers would otherwise join the exact lists expected here.
        QVERIFY(loja.sql("delete from FORNECEDOR"));
        int id = 1;
        // Inserted out of alphabetical order, so the expected order must come from the picker. The
        // single id++ fills both ID and CODIGO, since %1 appears twice.
        for (const char *nome : {"AZUL TINTAS", "ÉDSON BRAGA", "ÁGUA PURA", "ABACAXI SA", "BETA"})
            QVERIFY(loja.sql(QString("insert into FORNECEDOR (ID, CODIGO, NOME) values (%1, %1, '%2')").arg(id++).arg(nome)));
        TFormSelecX f(loja.logon->Conecta);
        // Setting the text is enough to fill the grid; no search button is pressed.
        f.Edit1->setText(texto);
        QStringList nomes;
        for (int r = 0; r < f.DBGrid1->rowCount(); ++r)
            nomes << f.DBGrid1->item(r, 1)->text();
        QCOMPARE(nomes, esperado);
    }

    // The picker: a code that is no number says so; closing with the close
    // button hands back the grid's current row; nothing listed, nothing.
    void seletor()
    {
        // Starts with values neither opening can return, so the later checks prove that escolha
        // was overwritten.
        TituloPagarEscolhido escolha{"ANTERIOR", -1};
        loja.naTela<TFormBusDupX>("TFormBusDupX", [&](TFormBusDupX *b) {
            // The picker opens on search by number and open titles only, with an empty grid until
            // a search is made.
            QVERIFY(b->RadioButton1->isChecked());
            QVERIFY(b->RadioButton4->isChecked());
            QCOMPARE(b->DBGrid1->rowCount(), 0);
            b->RadioButton2->setChecked(true);
            b->Edit1->setText("doze");
            // Queued before the search because the message box blocks inside that click. This
            // BitBtn1 is the box's button, while b->BitBtn1 is the picker's search.
            ui::queueClick("BitBtn1");
            b->BitBtn1->click();
            // Switches to search by name over all titles, which gives X19, NF100/1 and NF100/2 in
            // that order; row 1 is therefore title 1, with value 10.
            b->RadioButton3->setChecked(true);
            b->RadioButton6->setChecked(true);
            b->Edit1->setText("CENTRAL");
            b->BitBtn1->click();
            QCOMPARE(b->DBGrid1->rowCount(), 3);
            QCOMPARE(b->DBGrid1->item(1, 5)->text(), QString("10,00"));
            b->DBGrid1->setCurrentCell(1, 0);
            b->BotaoFechar->click();
            escolha = b->Escolha();
        });
        QCOMPARE(LojaFinanceiro::mensagens(), QStringList({"|     Informar um dado valido...      |"}));
        QCOMPARE(escolha.duplicata, QString("NF100/1"));
        QCOMPARE(escolha.id, 1);
        // A fresh picker closed without a search must hand back an empty number and ID 0,
        // replacing the NF100/1 still held in escolha.
        loja.naTela<TFormBusDupX>("TFormBusDupX", [&](TFormBusDupX *b) {
            b->BotaoFechar->click();
            escolha = b->Escolha();
        });
        QCOMPARE(escolha.duplicata, QString());
        QCOMPARE(escolha.id, 0);
    }

    // 600 open titles of one supplier: the picker keeps the 500 open ones
    // due first (all of them: the 500 newest issued), by issue date, and
    // says the list was cut; a number typed finds one the list left out.
    // The observation search keeps the newest written.
    void listaCortada_data()
    {
        QTest::addColumn<bool>("abertos");
        QTest::addColumn<QString>("aviso");
        QTest::addColumn<QList<int>>("mantidos"); // the titles' i, in the list's order
        QTest::addColumn<int>("fora");            // one left out
        // Title i: due on 01/01/26 + (600 - i) days, issued on 01/01/25 +
        // ((i + 300) mod 600) days.
        QList<int> vencimentoAntes, emissaoRecente;
        // A higher i is due sooner, so the 500 due first are i = 100 to 599. By issue date, i =
        // 300 to 599 fall on days 0 to 299 and i = 100 to 299 on days 400 to 599, hence the two
        // runs in this order.
        for (int i = 300; i < 600; ++i)
            vencimentoAntes << i;
        for (int i = 100; i < 300; ++i)
            vencimentoAntes << i;
        // The newest 500 issued are days 100 to 599: i = 400 to 599 give days 100 to 299, then i =
        // 0 to 299 give days 300 to 599. Left out are i = 300 to 399, such as 350 on day 50.
        for (int i = 400; i < 600; ++i)
            emissaoRecente << i;
        for (int i = 0; i < 300; ++i)
            emissaoRecente << i;
        QTest::newRow("em aberto: due first")
            << true << "Lista limitada aos 500 títulos em aberto de vencimento mais antigo: filtre para ver os demais."
            << vencimentoAntes << 50;
        QTest::newRow("todas: newest issued")
            << false << "Lista limitada aos 500 títulos mais recentes: filtre para ver os demais." << emissaoRecente << 350;
    }
    void listaCortada()
    {
        QFETCH(bool, abertos);
        QFETCH(QString, aviso);
        QFETCH(QList<int>, mantidos);
        QFETCH(int, fora);
        // No BAIXA is given, so all 600 are open. IDs from 1000 and supplier 77 keep them apart
        // from the five titles of init.
        QVERIFY(loja.sql("execute block as declare i integer = 0; begin while (i < 600) do begin "
                         "insert into PAGARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, VALOR, OBS) values "
                         "(1000 + :i, 'M' || lpad(:i, 4, '0'), 77, 'MUITOS', "
                         "dateadd(mod(:i + 300, 600) day to date '2025-01-01'), "
                         "dateadd(600 - :i day to date '2026-01-01'), 1, 'LOTE GRANDE'); i = i + 1; end end"));
        // Hides the member of the same name: this one reads column 0 of a grid on screen, not a
        // query.
        const auto numeros = [](QTableWidget *g) {
            QStringList l;
            for (int r = 0; r < g->rowCount(); ++r)
                l << g->item(r, 0)->text();
            return l;
        };
        QStringList esperados;
        // Pads to four digits as lpad does in the insert: i = 50 becomes M0050.
        for (int i : mantidos)
            esperados << QString("M%1").arg(i, 4, 10, QChar('0'));
        loja.naTela<TFormBusDupX>("TFormBusDupX", [&](TFormBusDupX *b) {
            // isHidden reports the label's own flag, whereas isVisible would also depend on its
            // parent being shown.
            QVERIFY(b->LabelLimite->isHidden());
            b->RadioButton2->setChecked(true);
            (abertos ? b->RadioButton4 : b->RadioButton6)->setChecked(true);
            b->Edit1->setText("77");
            b->BitBtn1->click();
            QCOMPARE(numeros(b->DBGrid1), esperados);
            QVERIFY(!b->LabelLimite->isHidden());
            QCOMPARE(b->LabelLimite->text(), aviso);
            const QString numero = QString("M%1").arg(fora, 4, 10, QChar('0'));
            QVERIFY(!numeros(b->DBGrid1).contains(numero));
            // Only the search field changes; the open or all choice stays. One match is under the
            // limit, so the notice must disappear again.
            b->RadioButton1->setChecked(true);
            b->Edit1->setText(numero);
            b->BitBtn1->click();
            QCOMPARE(numeros(b->DBGrid1), QStringList{numero});
            QVERIFY(b->LabelLimite->isHidden());
            b->BotaoFechar->click();
        });
        loja.naTela<TFormLocObsPag>("TFormLocObsPag", [&](TFormLocObsPag *f) {
            f->Edit1->setText("LOTE");
            f->BitBtn1->click();
            QStringList novos;
            // The 500 highest IDs are kept, i = 100 to 599, and listed in ascending ID order.
            for (int i = 100; i < 600; ++i)
                novos << QString("M%1").arg(i, 4, 10, QChar('0'));
            QCOMPARE(numeros(f->DBGrid1), novos);
            QVERIFY(!f->LabelLimite->isHidden());
            QCOMPARE(f->LabelLimite->text(), QString("Lista limitada aos 500 títulos mais recentes: filtre para ver os demais."));
            // A second cut search must keep the notice showing, and the single ITAU match after it
            // must take it away.
            f->Edit1->setText("GRANDE");
            f->BitBtn1->click();
            QVERIFY(!f->LabelLimite->isHidden());
            f->Edit1->setText("ITAU");
            f->BitBtn1->click();
            QVERIFY(f->LabelLimite->isHidden());
        });
    }

    void telaObservacao()
    {
        loja.naTela<TFormLocObsPag>("TFormLocObsPag", [](TFormLocObsPag *f) {
            QCOMPARE(f->windowTitle(), QString(".: Localiza Titulo pelo campo Observação :."));
            QCOMPARE(f->DBGrid1->rowCount(), 0);
            // Typed key by key in lower case, because the field itself turns the letters into
            // capitals.
            LojaFinanceiro::digita(f->Edit1, "itau");
            QCOMPARE(f->Edit1->text(), QString("ITAU"));
            f->BitBtn1->click();
            QCOMPARE(f->DBGrid1->rowCount(), 1);
            QCOMPARE(f->DBGrid1->item(0, 0)->text(), QString("NF100/1"));
            QCOMPARE(f->DBGrid1->item(0, 1)->text(), QString("BOLETO ITAU"));
            // The third column is the due date, 2026-04-05, not the issue date of 2026-03-05.
            QCOMPARE(f->DBGrid1->item(0, 2)->text(), QString("05/04/26"));
            QCOMPARE(f->DBGrid1->item(0, 3)->text(), QString("10,00"));
        });
    }
};

MARVETTA_REGISTER_TEST(TestBuscasPagar)
#include "tst_buscas_pagar.moc"
