// The customer picker on a real database: each search type, what is chosen
// and how it closes; and the sale screen's F6 reaching it.
#include "customers/busca/BuscaClientes.h"
#include "customers/busca/UnitBusca.h"
#include "platform/db/MemTable.h"
#include "tests/customers/apoio/LojaClientes.h"
#include "tests/sale/apoio/BaseVenda.h"
#include "tests/support/LeModelo.h"
#include "ui_UnitAcessos.h"
#include "ui_UnitBusca.h"
#include "ui_UnitFatura.h"

#include <QApplication>
#include <QRegularExpression>

namespace {

// Reads the codes from the grid's own model, so the tests check what the window lists and not just
// what a query returned.
QStringList codigosDaLista(TFormBusca &f) { return testsupport::ColunaDoModelo(f.ui->DBGrid1->model()); }
QStringList linhaDaLista(TFormBusca &f, int r) { return testsupport::LinhaDoModelo(f.ui->DBGrid1->model(), r); }
QStringList titulos(TFormBusca &f) { return testsupport::TitulosDoModelo(f.ui->DBGrid1->model()); }

// The index is the same number the data rows cast to TipoBuscaCliente: 0 by name, 1 by address, 2
// by phone. There is no range check, so a value outside 0 to 2 reads past the array.
QRadioButton *botaoDoTipo(TFormBusca &f, int tipo)
{
    QRadioButton *botoes[] = {f.ui->RadioButton1, f.ui->RadioButton2, f.ui->RadioButton3};
    return botoes[tipo];
}

} // namespace

// A hundred customers whose names, addresses and phones each sort in an
// order of their own (none the code's), and one O'HARA.
class TestBusca : public QObject {
    Q_OBJECT
    LojaClientes loja;

    // Runs a check query written by hand and keeps its row order, so that comparing with the grid
    // tests the order too. The query has to return a column called CODIGO; under another name the
    // list would fill with empty texts.
    QStringList codigos(const QString &sql)
    {
        QStringList l;
        for (const QVariantMap &linha : loja.linhas(sql))
            l << linha.value("CODIGO").toString();
        return l;
    }

private slots:
    // Runs once, ahead of the other tests. Any text returned here fails the comparison, and Qt
    // Test then runs none of the test functions.
    void initTestCase() { QCOMPARE(loja.modelo(lojateste::Dados::Vazia), QString()); }
    // Runs again for each data row, not just for each test. Tests below insert the same codes (300
    // on, 400 on) in row after row, and count on the customers of the row before being gone.
    void init()
    {
        loja.abre(lojateste::Dados::Vazia);
        // 101 is prime, so for i from 1 to 100 each product modulo 101 gives the numbers 1 to 100
        // once, shuffled: no two names, addresses or phones are equal. Customer 1 is CLIENTE 037,
        // RUA 053, (11) 90071; customer 2 is CLIENTE 074, RUA 005, (11) 90041. A list left in code
        // order therefore can't pass for one sorted by any of the three columns.
        QVERIFY(loja.sql("EXECUTE BLOCK AS DECLARE i INTEGER = 1; BEGIN WHILE (i <= 100) DO BEGIN "
                         "INSERT INTO CLIENTES (ID, CODIGO, NOME, ENDERECO, FONE, CNPJ) VALUES (:i, :i, "
                         "'CLIENTE ' || LPAD(MOD(:i * 37, 101), 3, '0'), "
                         "'RUA ' || LPAD(MOD(:i * 53, 101), 3, '0'), "
                         "'(11) 9' || LPAD(MOD(:i * 71, 101), 4, '0'), "
                         "'CNPJ ' || :i); i = i + 1; END END"));
        // The doubled quotes are SQL's way of writing one, so the stored name is ANNA O'HARA. The
        // same word stands in all three searched columns, which lets one typed text find this
        // customer by each type.
        QVERIFY(loja.sql("insert into CLIENTES (ID, CODIGO, NOME, ENDERECO, FONE) "
                         "values (200, 200, 'ANNA O''HARA', 'TRAVESSA O''HARA, 7', '(21) O''HARA')"));
        // A customer with nothing but a name is listed only by name.
        QVERIFY(loja.sql("insert into CLIENTES (ID, CODIGO, NOME) values (201, 201, 'SO NOME')"));
    }
    // Qt Test calls this after a failed row as well, so the next init() doesn't start on a shop
    // left open.
    void cleanup() { loja.fecha(); }

    // The statement of each type, the value bound (as typed, a quote kept;
    // the column is compared in any case), at most 78 rows in the searched
    // column's order.
    void tiposDeBusca_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("conferencia"); // the same list, written by hand
        QTest::addColumn<int>("linhas");
        const QString inicio = "SELECT first 78 CODIGO, NOME, ENDERECO, FONE, CNPJ, ID FROM CLIENTES ";
        // The text is typed in small letters and must reach the bound value unchanged, while the
        // stored name is in capitals: the match comes from CONTAINING, which ignores case, and not
        // from changing the value.
        QTest::newRow("Nome, O'HARA") << 0 << "o'hara" << inicio + "WHERE NOME COLLATE WIN_PTBR CONTAINING ? order by NOME COLLATE WIN_PTBR" << "o'hara"
                                      << "select CODIGO from CLIENTES where NOME like '%O''HARA%'" << 1;
        QTest::newRow("Endereço, O'HARA") << 1 << "o'hara" << inicio + "WHERE endereco COLLATE WIN_PTBR CONTAINING ? order by endereco"
                                          << "o'hara" << "select CODIGO from CLIENTES where ENDERECO like '%O''HARA%'"
                                          << 1;
        QTest::newRow("Telefone, O'HARA") << 2 << "o'hara" << inicio + "WHERE fone COLLATE WIN_PTBR CONTAINING ? order by fone" << "o'hara"
                                          << "select CODIGO from CLIENTES where FONE like '%O''HARA%'" << 1;
        // All hundred numbered customers hold the word, so the limit cuts the list at 78. The
        // check query sorts before it cuts as well, so a picker that took any 78 rows and sorted
        // them afterwards would fail.
        QTest::newRow("Nome, CLIENTE: 78 by name")
            << 0 << "cliente" << inicio + "WHERE NOME COLLATE WIN_PTBR CONTAINING ? order by NOME COLLATE WIN_PTBR" << "cliente"
            << "select first 78 CODIGO from CLIENTES where NOME like '%CLIENTE%' order by NOME COLLATE WIN_PTBR, CODIGO, ID" << 78;
        QTest::newRow("Endereço, RUA: 78 by address")
            << 1 << "rua" << inicio + "WHERE endereco COLLATE WIN_PTBR CONTAINING ? order by endereco" << "rua"
            << "select first 78 CODIGO from CLIENTES where ENDERECO like '%RUA%' order by ENDERECO" << 78;
        QTest::newRow("Telefone, 9: 78 by phone")
            << 2 << "9" << inicio + "WHERE fone COLLATE WIN_PTBR CONTAINING ? order by fone" << "9"
            << "select first 78 CODIGO from CLIENTES where FONE like '%9%' order by FONE" << 78;
        // The names run from 001 to 100. Those with 05 in them are 005 and the ten from 050 to
        // 059, hence eleven.
        QTest::newRow("Nome, 05: eleven") << 0 << "05" << inicio + "WHERE NOME COLLATE WIN_PTBR CONTAINING ? order by NOME COLLATE WIN_PTBR" << "05"
                                         << "select CODIGO from CLIENTES where NOME like '%05%' order by NOME COLLATE WIN_PTBR, CODIGO, ID" << 11;
        // An empty check query means that the expected list is empty; the test then runs no query
        // of its own.
        QTest::newRow("Endereço, nothing holds it") << 1 << "avenida" << inicio + "WHERE endereco COLLATE WIN_PTBR CONTAINING ? order by endereco"
                                                    << "avenida" << "" << 0;
        // "%" is a letter like any other: "SO NOME" does not hold "so%me".
        QTest::newRow("a wildcard is a letter") << 0 << "so%me" << inicio + "WHERE NOME COLLATE WIN_PTBR CONTAINING ? order by NOME COLLATE WIN_PTBR"
                                                << "so%me" << "" << 0;
    }
    void tiposDeBusca()
    {
        QFETCH(int, tipo);
        QFETCH(QString, texto);
        QFETCH(QString, sql);
        QFETCH(QString, valor);
        QFETCH(QString, conferencia);
        QFETCH(int, linhas);
        // The command is checked by itself first: its SQL to the letter, and the text as its one
        // bound value. The window is opened after that, so a failure here points at the statement
        // and not at the form.
        const ComandoBuscaCliente c = ComandoDaBuscaCliente(TipoBuscaCliente(tipo), texto);
        QCOMPARE(c.sql, sql);
        QCOMPARE(c.valores, QVariantList{valor});
        TFormBusca f(loja.c());
        f.show();
        botaoDoTipo(f, tipo)->click();
        // The keys arrive one at a time and the list follows the text, so shorter texts are
        // searched on the way. What is compared below is the list left by the last key.
        QTest::keyClicks(f.ui->Edit1, texto);
        // The field shows capitals although small letters were typed; the command above was built
        // from the text as typed. Both spellings have to find the same rows.
        QCOMPARE(f.ui->Edit1->text(), texto.toUpper());
        const QStringList lista = codigosDaLista(f);
        QCOMPARE(lista.size(), linhas);
        QCOMPARE(lista, conferencia.isEmpty() ? QStringList() : codigos(conferencia));
        QCOMPARE(loja.mensagens(), QStringList());
        // Typing chooses nothing.
        QCOMPARE(f.Escolha(), QString());
    }

    // Rows found by the walk in storage order and sorted here come out as the
    // database's own order gives them, whichever way a search goes: accents,
    // the characters of Windows-1252 outside Latin-1, trailing blanks.
    void varreduraEOrdem_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("texto");
        QTest::newRow("Nome, A") << 0 << "a";
        QTest::newRow("Nome, VIVA") << 0 << "viva";
        QTest::newRow("Nome, agua") << 0 << "agua";
        QTest::newRow("Nome, empty") << 0 << "";
        QTest::newRow("Nome, 1") << 0 << "1";
        QTest::newRow("Endereço, RUA 0") << 1 << "rua 0";
        QTest::newRow("Telefone, 9") << 2 << "9";
        QTest::newRow("nothing") << 0 << "nada disso";
    }
    // Runs one command with several limits on the walk and expects the same list from each. The
    // reference is the database's own ORDER BY, so the sorting done in the program is held to the
    // collation's rules.
    void varreduraEOrdem()
    {
        QFETCH(int, tipo);
        QFETCH(QString, texto);
        int id = 300;
        // The names come in near-equal groups: with and without an accent, with a trailing blank,
        // with a mark after the word. They take codes 300 to 310, so the order of two names that
        // the collation holds equal is settled by code.
        for (const char *nome : {"ÁGUA VIVA", "AGUA VIVA", "AGUA VIVA ", "AGUA VIVA!", "ÉDEN", "ZÉ", "ŠIMON", "OBRA €",
                                 "Œ VIVA", "ABC", "ABC  "})
            QVERIFY(loja.sql(QString("insert into CLIENTES (ID, CODIGO, NOME) values (%1, %1, '%2')").arg(id++).arg(nome)));
        const ComandoBuscaCliente comando = ComandoDaBuscaCliente(TipoBuscaCliente(tipo), texto);
        const QString coluna = comando.coluna;
        // The names (or addresses, phones) in the database's order: names in
        // Portuguese order, equal ones by code; equal addresses or phones may
        // come in either order.
        QStringList esperado;
        const QString ordem = coluna == "NOME" ? QString("NOME COLLATE WIN_PTBR, CODIGO, ID") : coluna;
        // In the pattern the first % is SQL's and %2 is the searched text, so viva gives '%viva%'
        // and an empty text gives '%%', which any name that is not null matches. This works
        // because no text in the data rows holds a wildcard or a quote. Trailing blanks are taken
        // off here and from the result below, so AGUA VIVA with and without one compare as the
        // same text.
        for (const QVariantMap &l :
             loja.linhas(QString("select first 78 %1 from CLIENTES where %1 collate WIN_PTBR like '%%2%' order by %3")
                             .arg(coluna, texto, ordem)))
            esperado << l.value(coluna).toString().remove(QRegularExpression(" +$"));
        // The test's setup puts in 113 customers: a limit of 3 falls far short of them, while 300
        // and 100000 go beyond. With 0, 3 or more than enough, the caller must not be able to tell
        // the difference.
        for (int varredura : {0, 3, 300, 100000}) {
            db::MemTable lista;
            QString erro;
            QVERIFY2(ExecutaBuscaClientes(loja.c(), comando, lista, &erro, varredura), qPrintable(erro));
            QStringList obtido;
            for (lista.First(); !lista.Eof(); lista.Next())
                obtido << lista.FieldByName(coluna).AsString().remove(QRegularExpression(" +$"));
            // Both lists go into the message, joined by bars, because with names this alike the
            // first differing entry alone would say little about what went wrong in the order.
            QVERIFY2(obtido == esperado, qPrintable(QString("walking %1 rows:\n%2\nexpected\n%3")
                                                         .arg(varredura)
                                                         .arg(obtido.join('|'), esperado.join('|'))));
        }
    }

    // Opening lists the first 78 by name, with nothing chosen, and waits in
    // the text; the list shows code, name, address and phone.
    void abertura()
    {
        TFormBusca f(loja.c());
        QCOMPARE(f.Escolha(), QString());
        f.show();
        // QApplication::focusWidget() is null while no window of the program is active, so the
        // focus check below needs this activation and the wait after it.
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QCOMPARE(f.windowTitle(), QString("Busca"));
        QCOMPARE(f.ui->Label1->text(), QString("Pesquisa de Clientes"));
        QCOMPARE(f.ui->Edit1->toolTip(), QString("Digite o nome ou somente parte dele"));
        QVERIFY(f.ui->RadioButton1->isChecked());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.ui->Edit1));
        // The statement fetches six columns, CNPJ and ID among them; the grid shows these four.
        QCOMPARE(titulos(f), (QStringList{"CODIGO", "NOME", "ENDERECO", "FONE"}));
        // The opening list has no condition on any column, so the reference has no WHERE either.
        QCOMPARE(codigosDaLista(f), codigos("select first 78 CODIGO from CLIENTES order by NOME COLLATE WIN_PTBR, CODIGO, ID"));
        // Her name sorts first.
        QCOMPARE(linhaDaLista(f, 0), (QStringList{"200", "ANNA O'HARA", "TRAVESSA O'HARA, 7", "(21) O'HARA"}));
        // The columns share the grid's width.
        int largura = 0;
        for (int c = 0; c < 4; ++c)
            largura += f.ui->DBGrid1->columnWidth(c);
        QVERIFY(largura > f.ui->DBGrid1->viewport()->width() - 40);
    }

    // Choosing another type searches nothing until the text changes.
    void tipoSoNaProximaTecla()
    {
        TFormBusca f(loja.c());
        f.show();
        QTest::keyClicks(f.ui->Edit1, "0");
        // Kept to compare with the list after the type changes: the button alone must leave these
        // rows as they are.
        const QStringList porNome = codigosDaLista(f);
        QCOMPARE(porNome, codigos("select first 78 CODIGO from CLIENTES where NOME like '%0%' order by NOME COLLATE WIN_PTBR, CODIGO, ID"));
        f.ui->RadioButton3->click();
        QCOMPARE(codigosDaLista(f), porNome);
        // The field now holds 01, and this change of text is the first to search by phone. The 0
        // typed earlier counts too, so the check query looks for 01 and not for 1.
        QTest::keyClicks(f.ui->Edit1, "1");
        QCOMPARE(codigosDaLista(f), codigos("select first 78 CODIGO from CLIENTES where FONE like '%01%' order by FONE"));
        // Emptied, it lists every customer that has a phone.
        f.ui->Edit1->selectAll();
        // With the whole text selected, one Backspace empties the field in a single change, which
        // is also a single search.
        QTest::keyClick(f.ui->Edit1, Qt::Key_Backspace);
        // The pattern '%%' matches any phone that is not null. Customer 201 was inserted without
        // one, and a comparison with null is not true, so that customer stays out even of an empty
        // search.
        QCOMPARE(codigosDaLista(f), codigos("select first 78 CODIGO from CLIENTES where FONE like '%%' order by FONE"));
        QVERIFY(!codigosDaLista(f).contains("201"));
    }

    // What each way of leaving hands back: the row last touched in the list
    // by a click, a double click or a key; nothing before that.
    void devolucao_data()
    {
        // The steps are words that devolucao() plays in order. "clique" and "duplo" carry a row
        // number counted from 0, as does the expected row in the next column.
        QTest::addColumn<QStringList>("passos");
        QTest::addColumn<int>("linha"); // of the list by name; -1: nothing chosen
        QTest::newRow("close button untouched") << QStringList{"fecha"} << -1;
        QTest::newRow("typed, then Esc") << QStringList{"digita", "esc"} << -1;
        // Enter in the text moves the focus to the list, which alone chooses nothing: closing
        // right after it still hands back an empty code.
        QTest::newRow("Enter from the text, then the close button") << QStringList{"enter no texto", "fecha"} << -1;
        // The list is entered with its first row, 0, as the current one, so one Down reaches row
        // 1.
        QTest::newRow("Down, then Esc") << QStringList{"enter no texto", "baixo", "esc"} << 1;
        // From row 0 the keys go to 1, 2 and back to 1; the last row reached is the one handed
        // back.
        QTest::newRow("Down, Down, Up, close button")
            << QStringList{"enter no texto", "baixo", "baixo", "cima", "fecha"} << 1;
        QTest::newRow("Enter on a row") << QStringList{"enter no texto", "baixo", "baixo", "enter"} << 2;
        QTest::newRow("click, then close button") << QStringList{"clique 2", "fecha"} << 2;
        // The search replaces the rows and the clicked customer is no longer among them, yet the
        // choice stays. The expected row 3 is counted in the opening list, not in the one on show
        // at the end.
        QTest::newRow("click, a search without it, close button") << QStringList{"clique 3", "digita", "fecha"} << 3;
        QTest::newRow("double click") << QStringList{"duplo 4"} << 4;
    }
    void devolucao()
    {
        QFETCH(QStringList, passos);
        QFETCH(int, linha);
        // Read before the picker opens, since the expected row refers to this list even when a
        // step searches for something else.
        const QStringList porNome = codigos("select first 78 CODIGO from CLIENTES order by NOME COLLATE WIN_PTBR, CODIGO, ID");
        bool fechou = false;
        // Queued before the call that opens the picker: EscolheCodigo() doesn't return until the
        // dialog has closed, so the steps have to run from inside it.
        ui::queueHandler([&](QDialog *d) {
            auto *f = qobject_cast<TFormBusca *>(d);
            QVERIFY2(f, qPrintable(QString("expected the picker, got %1").arg(d->metaObject()->className())));
            QCOMPARE(codigosDaLista(*f), porNome);
            QTableView *lista = f->ui->DBGrid1;
            for (const QString &p : passos) {
                if (p == "esc") {
                    // The key goes to whatever has the focus, the text or the list, as a user's
                    // would. The form itself is the fallback when nothing has it.
                    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : f, Qt::Key_Escape);
                } else if (p == "digita") {
                    // A search the chosen row is not in.
                    QTest::keyClicks(f->ui->Edit1, "o'hara");
                    QCOMPARE(codigosDaLista(*f), QStringList{"200"});
                } else if (p == "enter no texto") {
                    // The key goes down in the text and comes up in the list,
                    // where the focus has moved.
                    QTest::keyPress(f->ui->Edit1, Qt::Key_Return);
                    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(lista));
                    QTest::keyRelease(lista, Qt::Key_Return);
                } else if (p == "baixo" || p == "cima" || p == "enter") {
                    QTest::keyClick(lista, p == "baixo" ? Qt::Key_Down : p == "cima" ? Qt::Key_Up : Qt::Key_Return);
                } else if (p == "fecha") {
                    f->ui->SpeedButton1->click();
                } else {
                    // "clique 2" split at the blank gives row 2; the cell taken is in column 1,
                    // the name.
                    const QModelIndex i = lista->model()->index(p.section(' ', 1).toInt(), 1);
                    const QPoint ponto = lista->visualRect(i).center();
                    // visualRect() answers in the viewport's coordinates, so the click has to go
                    // to the viewport and not to the table. "duplo" passes through here too: a
                    // real double click is preceded by a single one.
                    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, ponto);
                    if (p.startsWith("duplo"))
                        QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, ponto);
                }
            }
            // A failed check in the handler leaves only the lambda, not the test. fechou then
            // stays false, and the check on it after the call stops the test as well.
            fechou = !f->isVisible();
        });
        // The picker is opened by its registered name, which loja.abre() put there through
        // RegistraTelasClientes(), and not by building a TFormBusca as the other tests do.
        QVERIFY(TelaExiste("TFormBusca"));
        const QString escolha = EscolheCodigo("TFormBusca");
        QVERIFY(fechou);
        QCOMPARE(escolha, linha < 0 ? QString() : porNome.at(linha));
    }

    // The code handed back is the number without leading zeros.
    void codigoSemZeros()
    {
        // The largest 32-bit integer below makes sure that a long code comes out in plain digits,
        // and a null value gives an empty text, the same as nothing chosen.
        QCOMPARE(CodigoDevolvido(QVariant(7)), QString("7"));
        QCOMPARE(CodigoDevolvido(QVariant(2147483647)), QString("2147483647"));
        QCOMPARE(CodigoDevolvido(QVariant()), QString());
        // The same rule through the window: the text matches one customer, 201, so row 0 is that
        // customer and the click chooses it.
        TFormBusca f(loja.c());
        f.show();
        QTest::keyClicks(f.ui->Edit1, "so nome");
        QTest::mouseClick(f.ui->DBGrid1->viewport(), Qt::LeftButton, {},
                          f.ui->DBGrid1->visualRect(f.ui->DBGrid1->model()->index(0, 0)).center());
        QCOMPARE(f.Escolha(), QString("201"));
    }

    // Typed with or without accents, in any case: the customer is found
    // either way, by name and by address.
    void acentos_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("achados");
        // Customer 400 is stored as ACÁCIAS in both name and address, and the plain spelling has
        // to find it in either column.
        QTest::newRow("Nome, ACACIAS") << 0 << "ACACIAS" << QStringList{"400"};
        QTest::newRow("Endereço, ACACIAS") << 1 << "ACACIAS" << QStringList{"400"};
        QTest::newRow("Nome, EDSON") << 0 << "EDSON" << QStringList{"401"};
        QTest::newRow("Nome, alvaro") << 0 << "alvaro" << QStringList{"402"};
        QTest::newRow("Endereço, sao joao") << 1 << "sao joao" << QStringList{"401"};
        // The other way round: the accent is in the typed text and the stored name, JOSE, has
        // none.
        QTest::newRow("Nome, JOSÉ: the plain row") << 0 << "JOSÉ" << QStringList{"400"};
        // Half accented: the cedilla is typed but the tilde is not, and the stored word has both.
        QTest::newRow("Endereço, CONCEIÇAO") << 1 << "CONCEIÇAO" << QStringList{"402"};
        // Two customers match, and the order is part of the check: the accent doesn't count ahead
        // of the letters, so AGUA PURA (403) comes before ÁGUA SANTA (404).
        QTest::newRow("Nome, ÁGUA: plain and accented") << 0 << "ÁGUA" << QStringList{"403", "404"};
    }
    void acentos()
    {
        QFETCH(int, tipo);
        QFETCH(QString, texto);
        QFETCH(QStringList, achados);
        QVERIFY(loja.sql("insert into CLIENTES (ID, CODIGO, NOME, ENDERECO) values "
                         "(400, 400, 'JOSE DAS ACÁCIAS', 'RUA DAS ACÁCIAS, 12')"));
        QVERIFY(loja.sql("insert into CLIENTES (ID, CODIGO, NOME, ENDERECO) values (401, 401, 'ÉDSON BRAGA', 'AV. SÃO JOÃO')"));
        QVERIFY(loja.sql("insert into CLIENTES (ID, CODIGO, NOME, ENDERECO) values (402, 402, 'ÁLVARO COSTA', 'RUA CONCEIÇÃO')"));
        QVERIFY(loja.sql("insert into CLIENTES (ID, CODIGO, NOME) values (403, 403, 'AGUA PURA')"));
        QVERIFY(loja.sql("insert into CLIENTES (ID, CODIGO, NOME) values (404, 404, 'ÁGUA SANTA')"));
        TFormBusca f(loja.c());
        f.show();
        botaoDoTipo(f, tipo)->click();
        QTest::keyClicks(f.ui->Edit1, texto);
        QCOMPARE(codigosDaLista(f), achados);
        // The walk in storage order and the statement alone find the same.
        for (int varredura : {0, 300}) {
            db::MemTable lista;
            QString erro;
            // The walk's limit is the last argument; the same command goes through with 0 and with
            // 300, and erro is printed if the database refuses it.
            QVERIFY2(ExecutaBuscaClientes(loja.c(), ComandoDaBuscaCliente(TipoBuscaCliente(tipo), texto), lista, &erro,
                                          varredura),
                     qPrintable(erro));
            QStringList codigos;
            for (lista.First(); !lista.Eof(); lista.Next())
                codigos << lista.FieldByName("CODIGO").AsString();
            QCOMPARE(codigos, achados);
        }
        QCOMPARE(loja.mensagens(), QStringList());
    }

    // A text as long as its column (or longer) typed into the search: up to
    // the column's width it finds what holds it, past it nothing, and never
    // a truncation error of the database.
    void textoLongo_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("achados");
        QTest::newRow("Telefone, all 15 characters") << 2 << "(11) 98765-4321" << QStringList{"300"};
        QTest::newRow("Telefone, 14 characters") << 2 << "(11) 98765-432" << QStringList{"300"};
        // The stored phone plus one more digit. No row can hold it, and the answer must be an
        // empty list, not an error.
        QTest::newRow("Telefone, 16 characters") << 2 << "(11) 98765-43210" << QStringList();
        QTest::newRow("Telefone, 40,000 characters") << 2 << QString(40000, '9') << QStringList();
        // "MARIA " is 6 characters and the 34 letters bring it to 40, exactly the name inserted
        // below; the next row adds one letter and must find nothing.
        QTest::newRow("Nome, all 40 characters") << 0 << "MARIA " + QString(34, 'B') << QStringList{"300"};
        QTest::newRow("Nome, 41 characters") << 0 << "MARIA " + QString(35, 'B') << QStringList();
        QTest::newRow("Endereço, 51 characters") << 1 << QString(51, 'R') << QStringList();
    }
    void textoLongo()
    {
        QFETCH(int, tipo);
        QFETCH(QString, texto);
        QFETCH(QStringList, achados);
        QVERIFY(loja.sql("insert into CLIENTES (ID, CODIGO, NOME, ENDERECO, FONE) values (300, 300, 'MARIA " + QString(34, 'B')
                         + "', 'RUA DAS FLORES', '(11) 98765-4321')"));
        for (int varredura : {0, 300}) {
            db::MemTable lista;
            QString erro;
            QVERIFY2(ExecutaBuscaClientes(loja.c(), ComandoDaBuscaCliente(TipoBuscaCliente(tipo), texto), lista, &erro,
                                          varredura),
                     qPrintable(erro));
            QStringList codigos;
            for (lista.First(); !lista.Eof(); lista.Next())
                codigos << lista.FieldByName("CODIGO").AsString();
            QCOMPARE(codigos, achados);
        }
        TFormBusca f(loja.c());
        f.show();
        botaoDoTipo(f, tipo)->click();
        // Set in one go instead of typed: with keyClicks the text of 40,000 characters would
        // change the field, and search, once for each character.
        f.ui->Edit1->setText(texto);
        QCOMPARE(codigosDaLista(f), achados);
        QCOMPARE(loja.mensagens(), QStringList());
    }

    // A search the database refuses empties the list and is told once,
    // however many keystrokes meet it.
    void buscaRecusada()
    {
        // The window is shown while the column still has its name, so the opening search works and
        // the refusal is met first by typing.
        TFormBusca f(loja.c());
        f.show();
        // The search statement names CNPJ among its columns, so once the column is renamed the
        // database refuses the statement, whatever the text.
        QVERIFY(loja.sql("alter table CLIENTES alter column CNPJ to CNPJ_VELHO"));
        // One click is queued for the one message box expected, although three keys follow and
        // each of their searches is refused.
        ui::queueClick("BitBtn1");
        QTest::keyClicks(f.ui->Edit1, "cli");
        QCOMPARE(codigosDaLista(f), QStringList());
        QCOMPARE(loja.mensagens().size(), 1);
        QVERIFY2(loja.mensagens().at(0).contains("CNPJ"), qPrintable(loja.mensagens().at(0)));
        QVERIFY(loja.sql("alter table CLIENTES alter column CNPJ_VELHO to CNPJ"));
        // With the column back, the text is now "clie", which the hundred numbered names hold, so
        // the list fills up to its 78 rows again. The count of messages stays at 1: recovering
        // shows nothing more.
        QTest::keyClicks(f.ui->Edit1, "e");
        QCOMPARE(codigosDaLista(f).size(), 78);
        QCOMPARE(loja.mensagens().size(), 1);
    }
};

// The sale screen's F6 opens the real picker; the customer chosen there
// comes to the sale's customer field.
class TestBuscaVenda : public QObject, TelaVenda {
    Q_OBJECT
    BaseVenda v;

private slots:
    void initTestCase() { QCOMPARE(v.criaModelo(), QString()); }
    void init()
    {
        v.prepara();
        // Registers the customer screens' real openers, so that F6 on the sale screen leads to
        // TFormBusca itself.
        RegistraTelasClientes();
    }
    void cleanup()
    {
        // The sale screen is destroyed first, so it doesn't outlive what encerra() shuts down.
        m_f.reset();
        v.encerra();
    }

    void f6_data()
    {
        QTest::addColumn<bool>("escolhe");
        QTest::newRow("chosen with Enter") << true;
        QTest::newRow("left with Esc") << false;
    }
    void f6()
    {
        QFETCH(bool, escolhe);
        abre();
        QVERIFY(ui()->SpeedButton28->isEnabled());
        // Has to be queued before F6 is pressed, because the picker runs as a modal dialog inside
        // that key press.
        ui::queueHandler([&](QDialog *d) {
            auto *f = qobject_cast<TFormBusca *>(d);
            QVERIFY2(f, qPrintable(QString("expected the customer picker, got %1").arg(d->metaObject()->className())));
            QTest::keyClicks(f->ui->Edit1, "maria");
            QCOMPARE(codigosDaLista(*f), QStringList{"2"});
            if (escolhe) {
                // The first Enter moves the focus from the text to the list, with its first row
                // current; the second, given to the list, chooses that row and closes the picker.
                QTest::keyClick(f->ui->Edit1, Qt::Key_Return);
                QTest::keyClick(f->ui->DBGrid1, Qt::Key_Return);
            } else {
                QTest::keyClick(f->ui->Edit1, Qt::Key_Escape);
            }
            QVERIFY(!f->isVisible());
        });
        QTest::keyClick(ui()->Edit1, Qt::Key_F6);
        ativa();
        // No handler left over shows that the picker did open. Without this, the Esc row would
        // pass even if F6 did nothing, since the customer stays as it was in that case.
        QCOMPARE(ui::pendingHandlers(), 0);
        // Leaving with Esc keeps the customer the sale already had, number 1, CONSUMIDOR.
        QCOMPARE(m_f->Cliente(), escolhe ? QString("2") : QString("1"));
        QCOMPARE(m_f->NomeCliente(), escolhe ? QString("MARIA APARECIDA DOS SANTOS") : QString("CONSUMIDOR"));
    }
};

// The test classes are declared in a .cpp and use Q_OBJECT, so the .moc include at the end has to
// stay for their slots to be found and the program to link.
MARVETTA_REGISTER_TEST(TestBusca)
MARVETTA_REGISTER_TEST(TestBuscaVenda)
#include "tst_busca.moc"
