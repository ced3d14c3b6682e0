// The sellers' registry typed into its screen on a real database.
#include "finance/cadastros/NovosCodigos.h"
#include "finance/cadastros/UnitVendedor.h"
#include "tests/finance/apoio/LojaFinanceiro.h"
#include "ui_UnitVendedor.h"

#include <QPushButton>

// Drives the sellers' form through keys and clicks on a database opened for the running case, then
// reads the table and the log of message boxes to see what was really stored and asked. A case
// runs its steps inside naTela, which hands over a live form from loja. The screen is condensed to
// one string by tela and the table to another by vendedores, so a comparison covers several fields
// at once. Answers to a box are queued before the key or click that raises it, because control
// comes back from that action after the box has closed.
class TestVendedor : public QObject {
    Q_OBJECT
    LojaFinanceiro loja;
    // Compared character for character with the message log, so the space before the question mark
    // counts.
    const QString kPergunta = "Deseja cadastrar este Vendedor ?";
    const QString kInvalido = "|          Codigo não Valido         |";

    // QCOMPARE and QVERIFY leave the function they stand in, here the lambda. After a failed step
    // the checks that follow naTela in the case still run.
    void naTela(const std::function<void(TFormVendedor *)> &passos)
    {
        loja.naTela<TFormVendedor>("TFormVendedor", passos);
    }
    // Qt gives null here while no window of the program is active, which is why cases call
    // setActiveWindow after a box before they look at the focus.
    static QWidget *foco() { return QApplication::focusWidget(); }
    // Field number order, as abre expects the values. It is not the order Enter follows: that goes
    // from DBEdit5 to 7 and 8, and comes to the phone in DBEdit6 last.
    static QList<QLineEdit *> dados(TFormVendedor *f)
    {
        return {f->ui->DBEdit1, f->ui->DBEdit2, f->ui->DBEdit3, f->ui->DBEdit4,
                f->ui->DBEdit5, f->ui->DBEdit6, f->ui->DBEdit7, f->ui->DBEdit8};
    }
    // Code field, then name, city and the lock of the data fields.
    static QString tela(TFormVendedor *f)
    {
        // DBEdit1 alone stands for the lock. With no seller the two blank fields leave three bars
        // in a row, as in "00|||travado".
        return QStringList{f->ui->Edit1->text(), f->ui->DBEdit1->text(), f->ui->DBEdit3->text(),
                           f->ui->DBEdit1->isReadOnly() ? "travado" : "livre"}
            .join('|');
    }
    QString vendedores()
    {
        // The inner select sorts the rows before list joins them. Without coalesce a seller with a
        // null name would make the whole item null and drop out of the list; with it the item
        // reads "4=", as outroTerminal expects.
        return loja
            .valor(
                "select list(CODIGO || '=' || coalesce(NOME, ''), ';') from (select * from VENDEDOR order by CODIGO)")
            .toString();
    }
    // Types a code and leaves it with Enter.
    static void sai(TFormVendedor *f, const QString &codigo)
    {
        // A widget takes the keyboard focus when its window is active, so this comes before
        // setFocus.
        QApplication::setActiveWindow(f);
        f->ui->Edit1->setFocus();
        LojaFinanceiro::digita(f->ui->Edit1, codigo);
        // Enter runs the code's check, and any question that follows, inside this call. A caller
        // that expects a box must have queued its answer already.
        QTest::keyClick(f->ui->Edit1, Qt::Key_Return);
    }

private slots:
    // An empty string means the model is ready. Any other text fails here, and Qt then runs none
    // of the cases.
    void initTestCase() { QCOMPARE(loja.modelo(lojateste::Dados::Demo), QString()); }
    // Runs again for every row of a data-driven case, so one that empties VENDEDOR does not
    // disturb the next, which counts on the two demo sellers.
    void init() { loja.abre(lojateste::Dados::Demo); }
    void cleanup() { loja.fecha(); }

    void abre()
    {
        naTela([](TFormVendedor *f) {
            QCOMPARE(f->windowTitle(), QString(".:  Cadastro de Funcionario / Vendedores :."));
            QCOMPARE(f->ui->Label10->text(), QString("Cadastro de Vendedores"));
            QStringList botoes;
            for (QPushButton *b : {f->ui->BitBtn1, f->ui->BitBtn2, f->ui->BitBtn3, f->ui->BitBtn4, f->ui->BitBtn5})
                botoes << b->text();
            QCOMPARE(botoes,
                     QStringList({"&Novo", "&Alterar", "&Excluir", "&Retornar", "&Confirmar\nCadastro\nAlteração"}));
            QStringList rotulos;
            for (QLabel *l : {f->ui->Label1, f->ui->Label2, f->ui->Label3, f->ui->Label4, f->ui->Label5, f->ui->Label6,
                              f->ui->Label7, f->ui->Label8, f->ui->Label9})
                rotulos << l->text();
            QCOMPARE(rotulos, QStringList({"Codigo", "Vendedor", "Endereço", "Cidade", "Estado", "CEP", "Telefone",
                                           "CPF", "RG"}));
            QAbstractItemModel *m = f->ui->DBGrid1->model();
            QStringList titulos;
            // Walks as many columns as the model has, so an added or moved column fails the
            // comparison as well as a renamed one.
            for (int c = 0; c < m->columnCount(); ++c)
                titulos << m->headerData(c, Qt::Horizontal).toString();
            QCOMPARE(titulos, QStringList({"CODIGO", "NOME", "CIDADE", "ESTADO"}));
            QCOMPARE(m->rowCount(), 2);
            // The code is stored as 1 and shown as "01" when it comes from the list; a code that
            // was typed or proposed stays unpadded.
            QCOMPARE(tela(f), QString("01|JOÃO BATISTA DA SILVA|SÃO PAULO|livre"));
            QStringList valores;
            for (QLineEdit *e : dados(f))
                valores << e->text();
            QCOMPARE(valores, QStringList({"JOÃO BATISTA DA SILVA", "RUA DOS IPÊS, 17", "SÃO PAULO", "SP",
                                           "04120-010", "(11)97654-3210", "987.654.321-00", "23.456.789-1"}));
            QCOMPARE(foco(), static_cast<QWidget *>(f->ui->Edit1));
            // The grid's row comes into the code field as "00".
            QTest::keyClick(f->ui->DBGrid1, Qt::Key_Down);
            QCOMPARE(tela(f), QString("02|ANA PAULA FERREIRA|SÃO PAULO|livre"));
            // "&Alterar" goes to the name.
            f->ui->BitBtn2->click();
            QCOMPARE(foco(), static_cast<QWidget *>(f->ui->DBEdit1));
        });
        // Opening the form, moving through the list and going to the name must raise no box.
        QVERIFY(ui::shownLog().isEmpty());
    }

    // From an empty table to a whole seller, by the keyboard.
    void primeiroVendedor()
    {
        QVERIFY(loja.sql("delete from VENDEDOR"));
        // Read before the form opens: the stored ID must be this value plus one, so creating the
        // seller may draw one number from the generator and no more.
        const qint64 id = loja.gerador("VENDEDOR");
        naTela([&](TFormVendedor *f) {
            QCOMPARE(tela(f), QString("00|||travado"));
            f->ui->BitBtn1->click();
            // "&Novo" proposes a code but leaves the data fields locked. They open once the
            // question raised by Enter is answered with yes.
            QCOMPARE(tela(f), QString("1|||travado"));
            QCOMPARE(foco(), static_cast<QWidget *>(f->ui->Edit1));
            ui::queueClick("BitBtn1"); // "Deseja cadastrar este Vendedor ?" - Sim
            QTest::keyClick(f->ui->Edit1, Qt::Key_Return);
            QApplication::setActiveWindow(f); // back from the box
            QCOMPARE(tela(f), QString("1|||livre"));
            QCOMPARE(f->ui->DBGrid1->model()->rowCount(), 1);
            // Enter walks name, address, city, state, postal code, CPF, RG and
            // the phone, which confirms.
            const QList<QPair<QLineEdit *, QString>> passos
                = {{f->ui->DBEdit1, "Carlos d'Ávila"}, {f->ui->DBEdit2, "Rua A, 1"},
                   {f->ui->DBEdit3, "Campinas"},       {f->ui->DBEdit4, "SPX"},
                   {f->ui->DBEdit5, "13000-000"},      {f->ui->DBEdit7, "123.456.789-09"},
                   {f->ui->DBEdit8, "12.345.678-9"},   {f->ui->DBEdit6, "(19)3333-4444"}};
            for (const auto &[campo, texto] : passos) {
                // keyClicks sends to campo whether or not it has the focus, so this check is what
                // proves that the previous Enter moved on to the right field.
                QCOMPARE(foco(), static_cast<QWidget *>(campo));
                QTest::keyClicks(campo, texto);
                QTest::keyClick(campo, Qt::Key_Return);
            }
            QCOMPARE(foco(), static_cast<QWidget *>(f->ui->Edit1));
            QCOMPARE(tela(f), QString("1|CARLOS D'ÁVILA|CAMPINAS|livre"));
        });
        const QList<QVariantMap> r = loja.linhas("select * from VENDEDOR");
        QCOMPARE(r.size(), 1);
        // Typed in small letters and stored in capitals. VALOR has no field among those typed into
        // and must stay null.
        const QVariantMap esperado{{"ID", id + 1},
                                   {"CODIGO", 1},
                                   {"NOME", "CARLOS D'ÁVILA"},
                                   {"ENDERECO", "RUA A, 1"},
                                   {"CIDADE", "CAMPINAS"},
                                   {"ESTADO", "SP"}, // two characters fit
                                   {"CEP", "13000-000"},
                                   {"FONE", "(19)3333-4444"},
                                   {"CNPJ", "123.456.789-09"},
                                   {"ESTADUAL", "12.345.678-9"},
                                   {"VALOR", QVariant()}};
        // The row was read with "select *", so comparing the keys first catches a column missing
        // from the expected map, which the loop below would pass over.
        QCOMPARE(r[0].keys(), esperado.keys());
        // Compared as text, so the integer type the driver returns does not matter. A null and an
        // empty string look the same this way.
        for (auto it = esperado.begin(); it != esperado.end(); ++it)
            QCOMPARE(r[0][it.key()].toString(), it.value().toString());
        QCOMPARE(LojaFinanceiro::mensagens(), QStringList{kPergunta});
    }

    void novo_data()
    {
        QTest::addColumn<QString>("codigos");
        QTest::addColumn<QString>("proposto");
        QTest::newRow("empty table") << "" << "1";
        // The proposal is the highest code plus one: 7 gives 8, although 3 is free.
        QTest::newRow("gaps are not filled, no padding") << "1,2,7" << "8";
        QTest::newRow("ten and more") << "1,12" << "13";
    }
    void novo()
    {
        QFETCH(QString, codigos);
        QFETCH(QString, proposto);
        QVERIFY(loja.sql("delete from VENDEDOR"));
        // Without SkipEmptyParts the empty row would yield one blank code and a broken insert.
        for (const QString &c : codigos.split(',', Qt::SkipEmptyParts))
            QVERIFY(loja.sql("insert into VENDEDOR (ID, CODIGO, NOME) values (gen_id(VENDEDOR, 1), " + c + ", 'V" + c
                             + "')"));
        naTela([&](TFormVendedor *f) {
            f->ui->BitBtn1->click();
            QCOMPARE(tela(f), proposto + "|||travado");
            // The list is blank even in the rows where VENDEDOR holds sellers: "&Novo" empties the
            // view, not the table.
            QCOMPARE(f->ui->DBGrid1->model()->rowCount(), 0);
        });
    }

    // A code that exists is not created again; the list (blank after
    // "&Novo") is opened again on it.
    void codigoExistente()
    {
        naTela([&](TFormVendedor *f) {
            f->ui->BitBtn1->click();
            QCOMPARE(f->ui->DBGrid1->model()->rowCount(), 0);
            // No answer is queued: an existing code must lead straight to the name field, and the
            // empty log at the end confirms that nothing was asked.
            sai(f, "2");
            QCOMPARE(foco(), static_cast<QWidget *>(f->ui->DBEdit1));
            QCOMPARE(f->ui->DBGrid1->model()->rowCount(), 2);
            QCOMPARE(f->ui->DBGrid1->currentIndex().row(), 1);
            QCOMPARE(tela(f), QString("2|ANA PAULA FERREIRA|SÃO PAULO|livre"));
            // The fields now write to that seller.
            LojaFinanceiro::digita(f->ui->DBEdit3, "Santos");
            f->ui->BitBtn5->click();
            // Blanks around the code are dropped, so " 1 " finds seller 1 and the field then shows
            // "1".
            sai(f, " 1 ");
            QCOMPARE(tela(f), QString("1|JOÃO BATISTA DA SILVA|SÃO PAULO|livre"));
        });
        QCOMPARE(vendedores(), QString("1=JOÃO BATISTA DA SILVA;2=ANA PAULA FERREIRA"));
        QCOMPARE(loja.valor("select CIDADE from VENDEDOR where CODIGO = 2").toString(), QString("SANTOS"));
        QVERIFY(ui::shownLog().isEmpty());
    }

    void naoCadastra()
    {
        naTela([&](TFormVendedor *f) {
            // This is the box's own BitBtn2. The form has a button of the same name, which is
            // "&Alterar".
            ui::queueClick("BitBtn2"); // Não
            sai(f, "5");
            QApplication::setActiveWindow(f);
            QCOMPARE(foco(), static_cast<QWidget *>(f->ui->Edit1));
            QCOMPARE(f->ui->Edit1->text(), QString("5"));
        });
        QCOMPARE(vendedores(), QString("1=JOÃO BATISTA DA SILVA;2=ANA PAULA FERREIRA"));
        QCOMPARE(LojaFinanceiro::mensagens(), QStringList{kPergunta});
    }

    void codigoInvalido_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::newRow("letters") << "abc";
        QTest::newRow("empty") << "";
        // 12345678901 is beyond 2147483647, the largest 32-bit integer, though it is made of
        // digits alone.
        QTest::newRow("11 digits") << "12345678901";
        QTest::newRow("decimal") << "1,5";
        // An apostrophe would end an SQL string literal; it must bring the same message as
        // letters, not a database error.
        QTest::newRow("apostrophe") << "3'";
    }
    void codigoInvalido()
    {
        QFETCH(QString, codigo);
        naTela([&](TFormVendedor *f) {
            ui::queueClick("BitBtn1");
            sai(f, codigo);
            QApplication::setActiveWindow(f);
            QCOMPARE(foco(), static_cast<QWidget *>(f->ui->Edit1));
        });
        QCOMPARE(vendedores(), QString("1=JOÃO BATISTA DA SILVA;2=ANA PAULA FERREIRA"));
        // One message and no question: the code is refused before the form offers to create a
        // seller.
        QCOMPARE(LojaFinanceiro::mensagens(), QStringList{kInvalido});
    }

    void exclui()
    {
        // A sale made by seller 2, to show that it does not stop the deletion.
        QVERIFY(loja.sql("insert into FATURA (ID, NOTA, VENDEDOR, VALOR) values (gen_id(FATURA, 1), 1, 2, 10)"));
        naTela([&](TFormVendedor *f) {
            QTest::keyClick(f->ui->DBGrid1, Qt::Key_Down);
            QCOMPARE(f->ui->Edit1->text(), QString("02"));
            ui::queueClick("BitBtn2"); // Não: the list opened again, on its first seller
            f->ui->BitBtn3->click();
            QCOMPARE(tela(f), QString("01|JOÃO BATISTA DA SILVA|SÃO PAULO|livre"));
            // The list stands on seller 1 while the field says "02", and it is seller 2 that goes:
            // the code field picks the one to delete.
            LojaFinanceiro::digita(f->ui->Edit1, "02");
            ui::queueClick("BitBtn1");
            f->ui->BitBtn3->click();
            QCOMPARE(tela(f), QString("01|JOÃO BATISTA DA SILVA|SÃO PAULO|livre"));
            QCOMPARE(f->ui->DBGrid1->model()->rowCount(), 1);
        });
        QCOMPARE(vendedores(), QString("1=JOÃO BATISTA DA SILVA"));
        // The sale keeps the code of the seller that went.
        QCOMPARE(loja.valor("select VENDEDOR from FATURA").toInt(), 2);
        QCOMPARE(LojaFinanceiro::mensagens(),
                 QStringList({"Deseja Excluir Este Cliente ?", "Deseja Excluir Este Cliente ?"}));
    }

    // The database's refusals are told; nothing is half written and the
    // fields keep what was typed.
    void errosMostrados()
    {
        QVERIFY(loja.sql("create exception SEM_VENDEDOR 'vendedores bloqueados'"));
        // The trigger refuses writes but not reads, so the form still opens and lists both
        // sellers.
        QVERIFY(loja.sql("create trigger BLOQUEIA for VENDEDOR before insert or update or delete as "
                         "begin exception SEM_VENDEDOR; end"));
        naTela([&](TFormVendedor *f) {
            // Creating.
            ui::queueClick("BitBtn1");
            ui::queueClick("BitBtn1");
            sai(f, "9");
            QApplication::setActiveWindow(f);
            QCOMPARE(foco(), static_cast<QWidget *>(f->ui->Edit1));
            // Confirming.
            LojaFinanceiro::digita(f->ui->DBEdit1, "NOVO NOME");
            ui::queueClick("BitBtn1");
            f->ui->BitBtn5->click();
            QCOMPARE(f->ui->DBEdit1->text(), QString("NOVO NOME"));
            // Deleting.
            LojaFinanceiro::digita(f->ui->Edit1, "01");
            ui::queueClick("BitBtn1");
            ui::queueClick("BitBtn1");
            f->ui->BitBtn3->click();
            QCOMPARE(f->ui->DBGrid1->model()->rowCount(), 2);
        });
        QCOMPARE(vendedores(), QString("1=JOÃO BATISTA DA SILVA;2=ANA PAULA FERREIRA"));
        const QStringList m = LojaFinanceiro::mensagens();
        // Question and refusal for creating, refusal for confirming, question and refusal for
        // deleting.
        QCOMPARE(m.size(), 5);
        QCOMPARE(m[0], kPergunta);
        QVERIFY2(m[1].contains("vendedores bloqueados"), qPrintable(m[1]));
        QVERIFY2(m[2].contains("vendedores bloqueados"), qPrintable(m[2]));
        QCOMPARE(m[3], QString("Deseja Excluir Este Cliente ?"));
        QVERIFY2(m[4].contains("vendedores bloqueados"), qPrintable(m[4]));
    }

    // Another terminal stores a seller while this one is about to.
    void outroTerminal()
    {
        db::Connection &outro = loja.outroTerminal();
        naTela([&](TFormVendedor *f) {
            f->ui->BitBtn1->click();
            // The demo sellers hold 1 and 2, so 3 is proposed; the other connection then takes it
            // before Enter is pressed.
            QCOMPARE(f->ui->Edit1->text(), QString("3"));
            QVERIFY(outro.ExecuteDirect(
                "insert into VENDEDOR (ID, CODIGO, NOME) values (gen_id(VENDEDOR, 1), 3, 'DO OUTRO')"));
            // "&Novo"'s number had gone: the new seller takes the next one.
            ui::queueClick("BitBtn1");
            QTest::keyClick(f->ui->Edit1, Qt::Key_Return);
            QCOMPARE(tela(f), QString("4|||livre"));
            // Typed by hand, and taken while the question was up.
            ui::queueHandler([&](QDialog *d) {
                QVERIFY(outro.ExecuteDirect(
                    "insert into VENDEDOR (ID, CODIGO, NOME) values (gen_id(VENDEDOR, 1), 9, 'NOVE DO OUTRO')"));
                d->findChild<QPushButton *>("BitBtn1")->click();
            });
            // Closes the notice that 9 is already registered. It has to be queued after the
            // handler, which answers the question before it.
            ui::queueClick("BitBtn1");
            sai(f, "9");
            // A code typed by hand is not changed for the next free one, unlike the number from
            // "&Novo": the form shows the seller who now holds it.
            QCOMPARE(tela(f), QString("9|NOVE DO OUTRO||livre"));
        });
        QCOMPARE(vendedores(), QString("1=JOÃO BATISTA DA SILVA;2=ANA PAULA FERREIRA;3=DO OUTRO;4=;9=NOVE DO OUTRO"));
        QCOMPARE(LojaFinanceiro::mensagens(), QStringList({kPergunta, kPergunta, MensagemCodigoJaCadastrado(9)}));
    }
};

// The class has Q_OBJECT inside a .cpp, so the .moc include below has to stay; without it the
// program does not link.
MARVETTA_REGISTER_TEST(TestVendedor)

#include "tst_vendedor.moc"
