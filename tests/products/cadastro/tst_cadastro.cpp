// The product record, the ledger's sums and rows, and the titles dialog, on
// a real database.
#include "core/nucleo/Produto.h"
#include "core/nucleo/Sessao.h"
#include "platform/regional/ValorDigitado.h"
#include "core/nucleo/Empresa.h"
#include "products/cadastro/CadastroProduto.h"
#include "products/cadastro/UnitTitTab.h"
#include "platform/db/Query.h"
#include "tests/products/apoio/LojaProdutos.h"
#include "ui_UnitTitTab.h"

#include <QPushButton>

// Checks the product record, the stock ledger and the price-title dialog by running them on a real
// database and reading the tables back. The schema is built once, then every test and every data
// row opens the shop in init() and closes it in cleanup(). A test plants rows with plain SQL,
// calls the code on the same connection, and compares both the returned values and what the tables
// then hold. The dialog tests queue their handler before the screen is opened, because the handler
// works the dialog while AbreTela() is still running.
class TestCadastroProduto : public QObject {
    Q_OBJECT
    LojaProdutos loja;

    // Plants one product per code, with IDs counting up from 500 in list order. The code is pasted
    // into the statement as it stands, so it must hold no quote. A failed QVERIFY leaves only this
    // helper: the failure is recorded, but the calling test goes on.
    void produtos(const QStringList &codigos)
    {
        int id = 500;
        for (const QString &codigo : codigos)
            QVERIFY(loja.sql(QString("insert into PRODUTOS (ID, CODIGO, NOME, VALOR) values (%1, '%2', 'P %2', 1)")
                                 .arg(id++)
                                 .arg(codigo)));
    }

private slots:
    // An empty string means the schema was made. The tests count on PRODUTOS holding only their
    // own rows: proximoCodigo expects 000001 from an empty table, and exclui expects exactly one
    // product left.
    void initTestCase() { QCOMPARE(loja.modelo(lojateste::Dados::Vazia), QString()); }
    // Qt Test calls this before each data row as well as each test, which is why the rows can
    // plant the same codes and fixed IDs again.
    void init() { loja.abre(); }
    void cleanup() { loja.fecha(); }

    void proximoCodigo_data()
    {
        QTest::addColumn<QStringList>("existentes");
        QTest::addColumn<QString>("proximo"); // empty: refused
        QTest::newRow("empty table") << QStringList{} << "000001";
        // Codes are compared as text, so "10" is the greatest because '1' sorts after '0'. One
        // more is 11, padded to six digits.
        QTest::newRow("10 sorts above 000009") << QStringList{"000009", "10"} << "000011";
        QTest::newRow("six digits") << QStringList{"000001", "000041"} << "000042";
        // As text "999999" is greater than "1000000", so the first candidate is 999999 + 1 =
        // 1000000. That one is taken, and the next free code is 1000001.
        QTest::newRow("text order skips a used code") << QStringList{"999999", "1000000"} << "1000001";
        // The candidate 1000000 is taken, and so are 1000001 and 1000002, so the search must keep
        // stepping until 1000003.
        QTest::newRow("and several") << QStringList{"999999", "1000000", "1000001", "1000002"} << "1000003";
        // Letters sort after digits, so "ABC" is the greatest and has no number to add to. The
        // answer is a refusal, not a fall back to 000010.
        QTest::newRow("greatest has letters") << QStringList{"000010", "ABC"} << "";
        QTest::newRow("greatest beyond 32 bits") << QStringList{"000010", "7891000000123"} << "";
        // 2147483647 still fits in 32 bits, but the code after it does not, so this is refused
        // like the larger barcode-like code above.
        QTest::newRow("greatest is the largest 32-bit") << QStringList{"2147483647"} << "";
    }
    void proximoCodigo()
    {
        QFETCH(QStringList, existentes);
        QFETCH(QString, proximo);
        produtos(existentes);
        QString codigo, erro;
        const bool ok = CadastroProduto(loja.c()).ProximoCodigo(&codigo, &erro);
        // Settles first whether a refusal was due, so the branch below checks the right output:
        // the code on success, the ask-for-a-manual-code message on refusal.
        QCOMPARE(ok, !proximo.isEmpty());
        if (ok)
            QCOMPARE(codigo, proximo);
        else
            QCOMPARE(erro, kMsgCodigoManual);
    }

    void porCodigoEBarras()
    {
        QVERIFY(loja.sql("insert into PRODUTOS (ID, CODIGO, NOME, CODBARRA) values (1, '000015', 'ARROZ', '7891000000015')"));
        db::Query q(&loja.c());
        // PorCodigo matches the code exactly as stored, so a short typed code has to pass through
        // NormalizaCodigo first: "15" becomes "000015". The bare "15" further down finds nothing.
        QVERIFY(CadastroProduto::PorCodigo(q, NormalizaCodigo("15")));
        QCOMPARE(q.FieldByName("NOME").AsString(), QString("ARROZ"));
        QVERIFY(CadastroProduto::PorCodigoDeBarras(q, "7891000000015"));
        QCOMPARE(q.FieldByName("CODIGO").AsString(), QString("000015"));
        QVERIFY(!CadastroProduto::PorCodigo(q, "15"));
        // The quote has to reach the database as part of the value. Were it pasted into the
        // statement, the condition would hold for every row and ARROZ would be found.
        QVERIFY(!CadastroProduto::PorCodigo(q, "X' or '1'='1"));
        // A false return alone could be a refused statement. The empty error shows that the search
        // ran and simply matched no row.
        QVERIFY(q.LastError().isEmpty());
    }

    // The ledger's sums as every screen reads them.
    void estoque_data()
    {
        QTest::addColumn<QStringList>("movimentos"); // ENTRADA, SAIDA, GCOL, GROW of each row
        QTest::addColumn<double>("estoque");
        QTest::addColumn<QString>("celulas"); // "col,row=saldo;..." in the order read
        QTest::newRow("no rows") << QStringList{} << 0.0 << "";
        // Null column and row count as cell 0,0. The balance is -2 - 1.5 = -3.5, so stock may go
        // below zero.
        QTest::newRow("only exits") << QStringList{"null, 2, null, null", "0, 1.5, null, null"} << -3.5 << "0,0=-3.5";
        QTest::newRow("empty entry counts 0") << QStringList{"10, null, null, null", "null, 2, null, null"} << 8.0
                                              << "0,0=8";
        QTest::newRow("entries and exits") << QStringList{"10, 0, null, null", "0, 2.5, null, null"} << 7.5 << "0,0=7.5";
        // Cell 1,1 holds 5 - 1 = 4 and cell 2,1 holds 3. The row with null cells and the row with
        // 0,0 fall together as 4 + 1 = 5. The product's whole stock is 5 + 4 + 3 = 12.
        QTest::newRow("cells and cell-less rows")
            << QStringList{"5, 0, 1, 1", "3, 0, 2, 1", "0, 1, 1, 1", "4, 0, null, null", "1, 0, 0, 0"} << 12.0
            << "0,0=5;1,1=4;2,1=3";
    }
    void estoque()
    {
        QFETCH(QStringList, movimentos);
        QFETCH(double, estoque);
        QFETCH(QString, celulas);
        // Every row supplies ID 0, which works because the table gives each row an ID of its own,
        // as lancamento checks.
        for (const QString &m : movimentos)
            QVERIFY(loja.sql("insert into ESTFIC (ID, CODIGO, ENTRADA, SAIDA, GCOL, GROW) values (0, '000123', " + m + ")"));
        // Another product's rows never count.
        QVERIFY(loja.sql("insert into ESTFIC (ID, CODIGO, ENTRADA) values (0, '000124', 99)"));
        // Starts false so that the check below proves the read happened. A balance of 0 by itself
        // would not tell an empty ledger from a failed read.
        bool lido = false;
        QCOMPARE(EstoqueProduto(loja.c(), "000123", &lido), estoque);
        QVERIFY(lido);
        QVector<EstoqueCelula> lidas;
        QString erro;
        QVERIFY2(EstoquePorCelula(loja.c(), "000123", &lidas, &erro), qPrintable(erro));
        // Sorted by column, then row, so the comparison does not hang on the order in which the
        // cells come back.
        std::sort(lidas.begin(), lidas.end(), [](const EstoqueCelula &a, const EstoqueCelula &b) {
            return std::pair(a.coluna, a.linha) < std::pair(b.coluna, b.linha);
        });
        QStringList texto;
        for (const EstoqueCelula &e : lidas)
            texto << QString("%1,%2=%3").arg(e.coluna).arg(e.linha).arg(e.saldo);
        QCOMPARE(texto.join(';'), celulas);
    }

    // Rows appended by the ledger's one writer: every value bound, the
    // history whole (one past the column refused, nothing written), a fresh
    // ID whatever the insert says.
    void lancamento()
    {
        LancamentoEstoque m;
        m.codigo = "000123";
        m.data = QDate(2026, 12, 1);
        // The prefix is 11 characters, so this makes 71 against the column's limit of 50.
        m.historico = "NF:123 OBS:" + QString(60, 'X');
        m.entrada = 5.25;
        m.valor = 12.5;
        m.custo = 7.0;
        QString erro;
        QVERIFY(!GravaLancamento(loja.c(), m, &erro));
        QCOMPARE(erro, quantia::MsgTextoLongo("Historico", m.historico, 50));
        QCOMPARE(loja.valor("select count(*) from ESTFIC").toInt(), 0);
        // 11 + 39 = 50 characters, the longest history that fits. The same record is used again,
        // so its other values carry over from the refused attempt.
        m.historico = "NF:123 OBS:" + QString(39, 'X');
        QVERIFY2(GravaLancamento(loja.c(), m, &erro), qPrintable(erro));
        m.historico = "D'AGUA ' or 1=1 --";
        // An empty QVariant clears the entry left from the previous write, so the second row is an
        // exit only.
        m.entrada = QVariant();
        m.saida = 1;
        QVERIFY2(GravaLancamento(loja.c(), m, &erro), qPrintable(erro));
        // Ordering by ID relies on later rows getting greater IDs: l[0] is the 50-character row
        // and l[1] the quoted one.
        const QList<QVariantMap> l = loja.linhas("select * from ESTFIC order by ID");
        QCOMPARE(l.size(), 2);
        QCOMPARE(l[0]["HISTORICO"].toString(), "NF:123 OBS:" + QString(39, 'X'));
        QCOMPARE(l[0]["ENTRADA"].toDouble(), 5.25);
        // The exit was never set on the first write, and it is stored as null, not as 0.
        QVERIFY(l[0]["SAIDA"].isNull());
        QCOMPARE(l[0]["DATA"].toDate(), QDate(2026, 12, 1));
        QCOMPARE(l[1]["HISTORICO"].toString(), QString("D'AGUA ' or 1=1 --"));
        QVERIFY(l[0]["ID"].toInt() != l[1]["ID"].toInt());
        // 5.25 in less 1 out. The null exit of the first row and the null entry of the second
        // count as 0.
        QCOMPARE(EstoqueProduto(loja.c(), "000123"), 4.25);
        // An ID supplied twice still gives two rows with IDs of their own.
        QVERIFY(loja.sql("insert into ESTFIC (ID, CODIGO, HISTORICO, ENTRADA) values (1, '000200', 'Estoque Inicial', 1)"));
        QVERIFY(loja.sql("insert into ESTFIC (ID, CODIGO, HISTORICO, ENTRADA) values (1, '000200', 'Estoque Inicial', 1)"));
        const QList<QVariantMap> inicial = loja.linhas("select ID from ESTFIC where CODIGO = '000200'");
        QCOMPARE(inicial.size(), 2);
        QVERIFY(inicial[0]["ID"].toInt() != inicial[1]["ID"].toInt());
    }

    // A product nothing names goes with its month's snapshots; one that a
    // kit, the ledger, a quote, a delivery order or a service order names
    // stays, with the reason, and nothing is written. Rows under another
    // code never count.
    void exclui_data()
    {
        // Zero or more statements separated by semicolons, run before the deletion.
        QTest::addColumn<QString>("uso");
        // Empty when the deletion must succeed, otherwise the exact message expected.
        QTest::addColumn<QString>("motivo");
        QTest::newRow("nothing names it") << "" << "";
        QTest::newRow("another product's rows")
            << "insert into ESTFIC (ID, CODIGO, ENTRADA) values (0, '000124', 1);"
               "insert into KITPROD (ID, CODIGO, CODPROD, QUANT) values (1, 'CAFE01', '000124', 1)"
            << "";
        // In KITPROD, CODIGO is the kit and CODPROD the product inside it, so the message names
        // CAFE01. ORDARQPROD below is laid out the same way, with the order in CODIGO.
        QTest::newRow("a kit") << "insert into KITPROD (ID, CODIGO, CODPROD, QUANT) values (1, 'CAFE01', '000123', 2)"
                               << MensagemProdutoEmKit("CAFE01");
        // A single exit leaves a balance of -3. Having ledger rows is what blocks the deletion,
        // whatever their sum.
        QTest::newRow("sold: stock -3") << "insert into ESTFIC (ID, CODIGO, SAIDA) values (0, '000123', 3)"
                                        << kMsgProdutoComMovimento;
        QTest::newRow("a quote") << "insert into ORCAITEM (ID, ORCA, CODIGO, QUANTIDADE) values (1, 45, '000123', 1)"
                                 << MensagemProdutoEmOrcamento("45");
        QTest::newRow("a delivery order")
            << "insert into DELIITEM (ID, PEDIDO, CODIGO, QUANT) values (1, '8', '000123', 1)" << MensagemProdutoEmEntrega("8");
        QTest::newRow("a service order's part")
            << "insert into ORDARQPROD (ID, CODIGO, CODPROD, QUANT) values (1, '12', '000123', 1)"
            << MensagemProdutoEmOrdem("12");
    }
    void exclui()
    {
        QFETCH(QString, uso);
        QFETCH(QString, motivo);
        produtos({"000123", "000124"});
        // A month's snapshot is planted in every case. It does not block the deletion by itself,
        // and it must go or stay together with the product.
        QVERIFY(loja.sql("insert into MEMORIA (ID, CODIGO, MES, ESTOQUE) values (1, '000123', '202502', 0)"));
        for (const QString &sql : uso.split(';', Qt::SkipEmptyParts))
            QVERIFY(loja.sql(sql));
        // Row counts of the tables involved, each as "TABLE n". Taken before and after a refusal,
        // the two lists must match.
        const auto linhas = [this] {
            QStringList l;
            for (const char *t : {"PRODUTOS", "ESTFIC", "KITPROD", "MEMORIA", "ORCAITEM", "DELIITEM", "ORDARQPROD"})
                l << QString("%1 %2").arg(t).arg(loja.valor(QString("select count(*) from %1").arg(t)).toInt());
            return l;
        };
        const QStringList antes = linhas();
        const int id = loja.valor("select ID from PRODUTOS where CODIGO = '000123'").toInt();
        QString erro, codigo;
        QCOMPARE(CadastroProduto(loja.c()).Exclui(id, &erro, &codigo), motivo.isEmpty());
        QCOMPARE(erro, motivo);
        if (!motivo.isEmpty()) {
            QCOMPARE(linhas(), antes);
            // What follows holds only for a product that was really deleted.
            return;
        }
        QCOMPARE(codigo, QString("000123"));
        QCOMPARE(loja.valor("select count(*) from PRODUTOS where CODIGO = '000123'").toInt(), 0);
        QCOMPARE(loja.valor("select count(*) from MEMORIA where CODIGO = '000123'").toInt(), 0);
        QCOMPARE(loja.valor("select count(*) from PRODUTOS").toInt(), 1);
        // Of the cases that get this far, only "another product's rows" has statements, and its
        // ledger row for 000124 must survive.
        QCOMPARE(loja.valor("select count(*) from ESTFIC where CODIGO = '000124'").toInt(), uso.isEmpty() ? 0 : 1);
        // A product registered later under the code starts with nothing.
        QVERIFY(loja.sql("insert into PRODUTOS (ID, CODIGO, NOME) values (9, '000123', 'NOVO')"));
        QCOMPARE(EstoqueProduto(loja.c(), "000123"), 0.0);
    }

    // A product whose row cannot go stays whole.
    void excluiTudoOuNada()
    {
        produtos({"000123"});
        QVERIFY(loja.sql("insert into MEMORIA (ID, CODIGO, MES, ESTOQUE) values (1, '000123', '202502', 0)"));
        QVERIFY(loja.sql("create exception NAO_APAGA 'produto protegido'"));
        // Makes the database itself refuse the product's deletion. Nothing here drops the trigger,
        // and limpaIncompletos later deletes products, so the tests count on init() starting each
        // one without it.
        QVERIFY(loja.sql("create trigger PROTEGE for PRODUTOS before delete as begin exception NAO_APAGA; end"));
        const int id = loja.valor("select ID from PRODUTOS where CODIGO = '000123'").toInt();
        QString erro;
        QVERIFY(!CadastroProduto(loja.c()).Exclui(id, &erro));
        // The database's own text must reach the caller.
        QVERIFY2(erro.contains("produto protegido"), qPrintable(erro));
        // The snapshot still being there shows that its removal and the product's stand or fall
        // together.
        QCOMPARE(loja.valor("select count(*) from MEMORIA").toInt(), 1);
        QCOMPARE(loja.valor("select count(*) from PRODUTOS").toInt(), 1);
    }

    // An empty code or an empty name is enough for a product to be removed. Null is not the same
    // as empty here: row 4, with both null, stays beside the complete row 3.
    void limpaIncompletos()
    {
        QVERIFY(loja.sql("insert into PRODUTOS (ID, CODIGO, NOME) values (1, '', 'SEM CODIGO')"));
        QVERIFY(loja.sql("insert into PRODUTOS (ID, CODIGO, NOME) values (2, '000002', '')"));
        QVERIFY(loja.sql("insert into PRODUTOS (ID, CODIGO, NOME) values (3, '000003', 'COMPLETO')"));
        QVERIFY(loja.sql("insert into PRODUTOS (ID, CODIGO, NOME) values (4, null, null)"));
        QString erro;
        QVERIFY2(CadastroProduto(loja.c()).LimpaIncompletos(&erro), qPrintable(erro));
        QCOMPARE(loja.valor("select list(ID) from PRODUTOS").toString(), QString("3,4"));
    }

    // The titles dialog on the shop's row.
    void titulos_data()
    {
        // Pasted into the update as an SQL literal, so text values carry their own quotes.
        QTest::addColumn<QString>("chave");   // CHAVE before (null: SQL null)
        QTest::addColumn<QStringList>("mostra");
        QTest::addColumn<QStringList>("digita"); // empty: confirmed as shown
        QTest::addColumn<QString>("gravada");
        // With no titles stored, the boxes show the default names. Confirming writes them, each
        // padded with spaces to 13 characters: VAREJO takes 7, ATACADO 6 and PROMOCAO 5.
        QTest::newRow("fresh row confirmed unchanged")
            << "null" << QStringList{"VAREJO", "ATACADO", "PROMOCAO"} << QStringList{}
            << "VAREJO       ATACADO      PROMOCAO     ";
        // Past the slot's 13 characters: said, nothing stored, the titles
        // left as typed (never another name at the counter).
        QTest::newRow("20 characters refused")
            << "'Varejo       Atacado      Promocao     '" << QStringList{"VAREJO", "ATACADO", "PROMOCAO"}
            << QStringList{"TABELA DO ATACADAO 1", "ATACADO", "PROMOCAO"} << "Varejo       Atacado      Promocao     ";
        // A title is found by its position, so the blank one is stored as 13 spaces. Without them
        // PRAZO would slide from the third slot into the second.
        QTest::newRow("blank second box")
            << "'BALCAO       CARTAO       PRAZO        '" << QStringList{"BALCAO", "CARTAO", "PRAZO"}
            << QStringList{"BALCAO", "", "PRAZO"} << "BALCAO       " + QString(13, ' ') + "PRAZO        ";
        QTest::newRow("quote typed") << "null" << QStringList{"VAREJO", "ATACADO", "PROMOCAO"}
                                     << QStringList{"D'AGUA", "ATACADO", "PROMOCAO"} << "D'AGUA       ATACADO      PROMOCAO     ";
    }
    // The handler fills the boxes and confirms, and the stored titles are read once the dialog has
    // closed. A failed check inside the handler leaves only the handler, not the test.
    void titulos()
    {
        QFETCH(QString, chave);
        QFETCH(QStringList, mostra);
        QFETCH(QStringList, digita);
        QFETCH(QString, gravada);
        QVERIFY(loja.sql("update EMPRESA set CHAVE = " + chave));
        ui::queueHandler([&](QDialog *d) {
            auto *f = qobject_cast<TFormTitTab *>(d);
            QVERIFY(f);
            QLineEdit *campos[] = {f->ui->Edit1, f->ui->Edit2, f->ui->Edit3};
            for (int i = 0; i < 3; ++i) {
                QCOMPARE(campos[i]->text().trimmed(), mostra.at(i));
                if (!digita.isEmpty()) {
                    campos[i]->clear();
                    // Typed in lower case while capitals are expected in the table, so this also
                    // checks that the boxes turn the text to upper case.
                    QTest::keyClicks(campos[i], digita.at(i).toLower());
                }
            }
            // Only the first box is ever given too long a title: 20 characters against 13. With
            // nothing to type, value(0) is an empty string and no refusal is expected.
            const bool recusa = digita.value(0).size() > kTamanhoTituloTabela;
            // The answer to the message has to be queued before the confirming click, because that
            // click is what brings the message up.
            if (recusa)
                ui::queueClick("BitBtn1");
            f->ui->BitBtn1->click();
            if (recusa) {
                // Said by its field; the dialog keeps what was typed.
                QCOMPARE(ui::shownLog().constLast().text,
                         quantia::MsgTextoLongo(CampoTituloTabela(0), f->ui->Edit1->text(), kTamanhoTituloTabela));
                QCOMPARE(f->ui->Edit1->text(), digita.at(0));
                // A refusal leaves the dialog open, so it has to be closed here for AbreTela() to
                // return.
                f->reject();
            }
        });
        QVERIFY(AbreTela("TFormTitTab"));
        QCOMPARE(loja.valor("select CHAVE from EMPRESA").toString(), gravada);
    }

    // Closed without confirming: nothing changes.
    void titulosSemConfirmar()
    {
        // Three slots of 13 characters, a letter and 12 spaces each, so that any rewriting of the
        // row would show in the comparison at the end.
        QVERIFY(loja.sql("update EMPRESA set CHAVE = 'A            B            C            '"));
        ui::queueHandler([](QDialog *d) {
            auto *f = qobject_cast<TFormTitTab *>(d);
            f->ui->Edit1->setText("OUTRO");
            // Esc is sent with the changed title still in the box, so the edit exists but is never
            // confirmed.
            QTest::keyClick(f->ui->Edit1, Qt::Key_Escape);
        });
        QVERIFY(AbreTela("TFormTitTab"));
        QCOMPARE(loja.valor("select CHAVE from EMPRESA").toString(), QString("A            B            C            "));
    }
};

MARVETTA_REGISTER_TEST(TestCadastroProduto)

#include "tst_cadastro.moc"
