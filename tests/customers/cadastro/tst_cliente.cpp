// The customer registry on real databases and the real screen, driven as a
// person drives it: the code field, "Novo Cliente", saving and its
// refusals, the navigator and the grid, deleting, the photo, the points
// button, the balance owed.
#include "customers/cadastro/CadastroCliente.h"
#include "platform/regional/ValorDigitado.h"
#include "customers/cadastro/FotoCliente.h"
#include "customers/cadastro/GradeClientes.h"
#include "customers/cadastro/SaldoCliente.h"
#include "customers/cadastro/UnitCliente.h"
#include "customers/busca/UnitBusca.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Arquivos.h"
#include "tests/customers/apoio/LojaClientes.h"
#include "ui_UnitBusca.h"
#include "ui_UnitCliente.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QImageReader>
#include <QPlainTextEdit>

namespace {

// Every column of a CLIENTES row, as the database holds it.
const QStringList kColunas{
    "ID", "CODIGO", "BLOQUEADO", "TIPOFISJUR", "NOME", "FANTASIA", "ENDERECO", "BAIRRO", "CIDADE", "ESTADO", "CEP",
    "FONE", "FAX", "INTERNET", "EMAIL", "CONTATO", "CNPJ", "ESTADUAL", "NASC", "LIMITE", "MEMO", "ENTENDERECO",
    "ENTREFERENCIA", "ENTBAIRRO", "ENTCIDADE", "ENTESTADO", "ENTCEP", "COBENDERECO", "COBBAIRRO", "COBCIDADE",
    "COBESTADO", "COBCEP", "REFCOM", "REFBAN", "REFPES", "REFCOMFONE", "REFBANFONE", "REFPESFONE", "PROEMPRESA",
    "PROENDERECO", "PROBAIRRO", "PROCIDADE", "PROCARGO", "PROESTADO", "PROCEP", "PROFONE", "PRORAMAL", "PROADMISSAO",
    "PROSALARIO", "FILPAI", "FILMAE", "FILCONJ", "CADNATUAL", "CADESTADO", "OBS", "VEDEDOR", "DESCONTO", "ULTCOMPRA",
    "ALTERACAO", "CADASTRO", "PONTOS", "REF"};

// Brings a database value to one plain form, so that a row can be compared with literals: numbers
// by toString(), dates as "1978-05-14". A null and an empty text both come out as "", so a test
// that must tell them apart asks the value itself with isNull().
QString texto(const QVariant &v)
{
    if (v.isNull())
        return QString();
    // A text that arrives as bytes is read as UTF-8, so accented letters compare like those of the
    // other columns.
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    // The time of day is dropped from a date-time, so a column of either type compares with a bare
    // ISO date.
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
        return v.toDate().toString(Qt::ISODate);
    return v.toString();
}

} // namespace

// Each test opens the shop with one of two data sets, adds its own rows by SQL, and then calls
// abre() to build the screen on the program's session. Answers to message boxes, file dialogs and
// signatures are queued before the click that needs them, and the boxes shown are read back
// afterwards from loja.mensagens(). What the screen shows and what the table holds are checked
// separately, since much of the behaviour lies in the time between typing and saving.
class TestCliente : public QObject {
    Q_OBJECT
    LojaClientes loja;
    // Built by abre() and null before it. It works on the shop's connection, so it has to go
    // before the shop closes; cleanup() keeps that order.
    std::unique_ptr<TFormCliente> m_f;

    // Dereferences m_f, so abre() must have run in the same test.
    Ui::TFormCliente *ui() { return m_f->ui; }

    // The registry on the shop's connection, on the customer of `codigo` when
    // one is given (as a caller opens it on a customer).
    void abre(const QString &codigo = QString())
    {
        // A screen left from an earlier call in the same test is replaced here, and typing pending
        // on it is not carried over.
        m_f = std::make_unique<TFormCliente>(SessaoDoPrograma());
        if (!codigo.isEmpty())
            m_f->Posiciona(codigo);
        m_f->show();
        ativa();
    }
    // The screen active again (a box shown over it takes that away).
    void ativa()
    {
        QApplication::setActiveWindow(m_f.get());
        // Called from a test, a failing QVERIFY in a helper by default leaves just the helper: the
        // test is marked as failed but goes on with its next line. The same holds for the other
        // helpers here.
        QVERIFY(QTest::qWaitForWindowActive(m_f.get()));
    }
    // A customer of the tests: ID and code alike.
    void cliente(int codigo, const QString &nome, const QString &resto = QString())
    {
        // The optional `resto` is "COLUMNS|VALUES", split at the first bar: "FANTASIA|'DEZ LTDA'"
        // ends the column list with ", FANTASIA" and the values with ", 'DEZ LTDA'". The marker %2
        // stands twice, and one arg() fills both, which makes ID and code alike. The name goes
        // between quotes as it is, so an apostrophe in it would have to be doubled by the caller.
        QVERIFY(loja.sql(QString("insert into CLIENTES (ID, CODIGO, NOME%1) values (%2, %2, '%3'%4)")
                             .arg(resto.isEmpty() ? "" : ", " + resto.section('|', 0, 0))
                             .arg(codigo)
                             .arg(nome)
                             .arg(resto.isEmpty() ? "" : ", " + resto.section('|', 1))));
    }
    // Types into the code field as the cashier does, leaving it with Enter.
    void digitaCodigo(const QString &t)
    {
        // A message box from an earlier step may have taken the active window, and a field can
        // hold the keyboard focus just while its window is active.
        ativa();
        QLineEdit *e = ui()->DBEdit1;
        e->setFocus();
        e->selectAll();
        // Typing nothing would leave the old code standing, so a blank is made by deleting the
        // selected text.
        if (t.isEmpty())
            QTest::keyClick(e, Qt::Key_Backspace);
        else
            QTest::keyClicks(e, t);
        // Enter takes the focus out of the field, and that is when the screen looks the code up.
        QTest::keyClick(e, Qt::Key_Return);
    }
    // Replaces the field's text and leaves the focus on it, without Enter. With an empty `t` no
    // key is sent and the old text stays selected, so a caller that wants the field cleared
    // follows with a Delete key.
    void digita(QLineEdit *e, const QString &t)
    {
        e->setFocus();
        e->selectAll();
        teclas(e, t);
    }
    // Keys typed, accented letters too.
    static void teclas(QWidget *w, const QString &t)
    {
        // keyClick() takes a plain char, which cannot hold a letter such as "ã" (227), so letters
        // from 128 up are sent as the text of a key event with no key of its own.
        for (const QChar c : t) {
            if (c.unicode() < 128)
                QTest::keyClick(w, char(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    // Gives an empty map when no row has the ID, because value(0) on an empty list yields a
    // default one; confereLinha() tells a missing row by that.
    QVariantMap linha(qint64 id)
    {
        const QList<QVariantMap> l = loja.linhas(QString("select * from CLIENTES where ID = %1").arg(id));
        return l.value(0);
    }
    // The row, every column: those named hold that text, the others nothing.
    void confereLinha(qint64 id, const QVariantMap &esperado)
    {
        const QVariantMap r = linha(id);
        QVERIFY2(!r.isEmpty(), qPrintable(QString("no row with ID %1").arg(id)));
        // The loop runs over the table's columns and not over `esperado`, so a column written by
        // mistake fails too: a name missing from `esperado` gives "", which a filled column does
        // not match. An expected name that is not in kColunas would go uncompared.
        for (const QString &c : kColunas)
            QVERIFY2(texto(r.value(c)) == esperado.value(c).toString(),
                     qPrintable(QString("%1: \"%2\", expected \"%3\"").arg(c, texto(r.value(c)), esperado.value(c).toString())));
    }
    // Reads the model and not the painted cells, so a row scrolled out of view can be checked as
    // well.
    QStringList linhaDaGrade(int r)
    {
        QStringList l;
        for (int c = 0; c < 3; ++c)
            l << m_f->Grade()->index(r, c).data().toString();
        return l;
    }
    QString caminhoFoto(const QString &codigo) { return CaminhoFotoCliente(codigo); }
    // Makes a picture file for the photo tests under the shop's own root and returns its path. The
    // fill matters because a new QImage starts with undefined pixels.
    QString imagem(const QString &nome, const QSize &tamanho, const char *formato = "PNG")
    {
        QImage i(tamanho, QImage::Format_RGB32);
        i.fill(QColor(200, 40, 40));
        const QString caminho = loja.root->file(nome);
        i.save(caminho, formato);
        return caminho;
    }

private slots:
    void initTestCase()
    {
        // The model answers with an empty text when it was prepared, and any other text shows in
        // the failure. QtTest runs this once, ahead of the tests, and skips them if it fails.
        QCOMPARE(loja.modelo(lojateste::Dados::Vazia), QString());
        QCOMPARE(loja.modelo(lojateste::Dados::Demo), QString());
    }
    // Runs after each row of each test, failed ones too. The screen goes first because it still
    // uses the connection that fecha() ends; the clock is put back so that a day fixed by one test
    // does not reach the next.
    void cleanup()
    {
        m_f.reset();
        loja.fecha();
        regional::Clock::reset();
    }

    // --- New customers -----------------------------------------------------------------

    // On an empty table the screen shows nothing; "Novo Cliente" shows a new
    // customer, code 1, and waits in the code field, nothing stored yet; its
    // first save writes the row: its ID, its code, what was typed and the day
    // it was registered.
    void novoNaTabelaVazia()
    {
        loja.abre(lojateste::Dados::Vazia);
        // The clock is fixed before the screen opens, so the registration day expected below,
        // 2026-05-20, does not depend on the day the test runs.
        regional::Clock::setFixed(QDateTime(QDate(2026, 5, 20), QTime(9, 0)));
        abre();
        QCOMPARE(m_f->Grade()->rowCount(), 0);
        QCOMPARE(ui()->DBEdit1->text(), QString());
        QCOMPARE(ui()->DBEdit4->text(), QString());
        // This is the photo button: a photo's file is named by a customer's code, and there is no
        // customer yet.
        QVERIFY(!ui()->BitBtn5->isEnabled());
        QCOMPARE(ui()->Label25->text(), QString("0,00"));
        // Nothing to type into but the code.
        QVERIFY(ui()->DBEdit4->isReadOnly());
        QVERIFY(ui()->DBMemo1->isReadOnly());
        QVERIFY(!ui()->DBEdit1->isReadOnly());
        ui()->BitBtn1->click();
        QVERIFY(!ui()->DBEdit4->isReadOnly());
        QCOMPARE(loja.valor("select count(*) from CLIENTES").toInt(), 0);
        // The ID is settled when the new customer is shown, before there is a row. It is kept here
        // to check that the save writes this same ID and does not take another.
        const qint64 id = m_f->Ficha().id;
        QVERIFY(id > 0);
        QCOMPARE(ui()->DBEdit1->text(), QString("1"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(ui()->DBEdit1));
        // A new customer with nothing typed does not count as being edited, which is what lets the
        // screen close later without a question.
        QVERIFY(!m_f->Editando());
        QCOMPARE(m_f->Grade()->rowCount(), 0);
        QCOMPARE(ui()->Label23->text(), QString("0"));
        QCOMPARE(ui()->Label25->text(), QString("0,00"));
        // A photo or points belong to a stored customer.
        QVERIFY(!ui()->BitBtn5->isEnabled());
        digita(ui()->DBEdit4, "JOSE DA SILVA");
        ui()->BitBtn6->click();
        // The four columns named are the whole of what the first save writes; confereLinha()
        // demands that the others be empty.
        confereLinha(id, {{"ID", QString::number(id)}, {"CODIGO", "1"}, {"NOME", "JOSE DA SILVA"},
                          {"CADASTRO", "2026-05-20"}});
        QCOMPARE(m_f->Ficha().id, id);
        QVERIFY(!m_f->Ficha().nova);
        QCOMPARE(m_f->Grade()->rowCount(), 1);
        QCOMPARE(linhaDaGrade(0), (QStringList{"1", "JOSE DA SILVA", ""}));
        QVERIFY(ui()->BitBtn5->isEnabled());
        // The next one follows, with a key of its own.
        ui()->BitBtn1->click();
        QCOMPARE(m_f->Ficha().textoCodigo(), QString("2"));
        // The second new customer takes its own ID at once, while the table still holds one row.
        QVERIFY(m_f->Ficha().id != id);
        QCOMPARE(loja.valor("select count(*) from CLIENTES").toInt(), 1);
        QCOMPARE(loja.mensagens(), QStringList());
    }

    // A save refused after "Novo Cliente" leaves no row, however many times
    // it is tried (each once left a blank row behind); put right, the one
    // save writes the customer.
    void novoRecusadoNaoDeixaLinha()
    {
        loja.abre(lojateste::Dados::Demo);
        abre();
        const int antes = loja.valor("select count(*) from CLIENTES").toInt();
        // From the second round on, "Novo Cliente" is pressed while the refused customer is still
        // on the screen. Its typing is dropped without a question, which is why one answer per
        // round is enough.
        for (int i = 0; i < 12; ++i) {
            ui()->BitBtn1->click();
            digita(ui()->DBEdit4, "CLIENTE NOVO");
            digita(ui()->DBEdit19, "31/02/80");
            loja.responde(true);
            ui()->BitBtn6->click();
            QCOMPARE(loja.valor("select count(*) from CLIENTES").toInt(), antes);
        }
        // Twelve rounds give twelve boxes, one for each refused save and none for the customers
        // dropped between them.
        QCOMPARE(loja.mensagens().size(), 12);
        QCOMPARE(loja.mensagens().first(), QString("Fundação/Nascimento: '31/02/80' não é uma data válida"));
        // The customer of the last round is still shown with its name typed, so correcting the
        // date alone makes it acceptable.
        digita(ui()->DBEdit19, "28/02/80");
        ui()->BitBtn6->click();
        QCOMPARE(loja.valor("select count(*) from CLIENTES").toInt(), antes + 1);
        QCOMPARE(loja.valor("select NOME from CLIENTES where NASC = '1980-02-28'").toString(), QString("CLIENTE NOVO"));
    }

    // What the save refuses by itself, whoever calls it, for a new customer
    // and for one stored: a text longer than its column or outside the
    // shop's set (the engine answered in English), a limit beyond a shop's
    // figures. The field named, nothing written.
    void gravacaoRecusadaPelaRegra_data()
    {
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("mensagem");
        // A character of four UTF-8 bytes takes two QChar units, and the message has to quote it
        // whole and not half of it.
        const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
        const QString fora = "%1: '%2' não é um caractere aceito (um emoji ou um símbolo fora do alfabeto da loja)";
        // One character over the 40 allowed. The message quotes the first 20 and then "...", as it
        // does for the e-mail of 40,000.
        QTest::newRow("name of 41") << "NOME" << QVariant(QString(41, 'N'))
                                    << "Razão Social: '" + QString(20, 'N') + "...' passa do tamanho aceito (40 caracteres)";
        // The four letters are all outside the set, but the message names just the first of them.
        QTest::newRow("name in Cyrillic") << "NOME" << QVariant(QString::fromUtf8("ИВАН"))
                                          << fora.arg("Razão Social", QString::fromUtf8("И"));
        QTest::newRow("state of 3") << "ESTADO" << QVariant("SPX") << "Estado: 'SPX' passa do tamanho aceito (2 caracteres)";
        QTest::newRow("e-mail of 40,000") << "EMAIL" << QVariant(QString(40000, 'e'))
                                          << "E-mail: '" + QString(20, 'e') + "...' passa do tamanho aceito (40 caracteres)";
        QTest::newRow("notes with an emoji") << "MEMO" << QVariant("PAGA EM DIA " + emoji) << fora.arg("Observação", emoji);
        QTest::newRow("limit 1e16") << "LIMITE" << QVariant(1e16)
                                    << "Limite Crédito: '1E16' passa do maior valor aceito (9.999.999,99)";
        QTest::newRow("limit -1") << "LIMITE" << QVariant(-1.0) << "Limite Crédito: '-1' não pode ser negativo";
    }
    void gravacaoRecusadaPelaRegra()
    {
        QFETCH(QString, coluna);
        QFETCH(QVariant, valor);
        QFETCH(QString, mensagem);
        loja.abre(lojateste::Dados::Demo);
        // The rule is called directly, without the screen, since these values must be refused
        // whoever asks for the save.
        CadastroCliente cadastro(loja.c());
        const QList<QVariantMap> antes = loja.linhas("select * from CLIENTES order by ID");
        QString erro;
        FichaCliente novo;
        QVERIFY(cadastro.Novo(&novo, &erro));
        qint64 id = 0;
        QVERIFY(cadastro.IdDoCodigo(2, &id, &erro));
        FichaCliente guardado;
        QVERIFY(cadastro.Le(id, &guardado, &erro));
        // One record has no row yet and the other is customer 2 as stored, so both the insert and
        // the update are put to the same refusal.
        for (const FichaCliente &f : {novo, guardado}) {
            FichaCliente depois = f;
            // An acceptable name goes in beside the bad value: if a save wrote the good columns
            // before refusing, the table comparison below would show it. When the column under
            // test is NOME itself, the next insert replaces this one.
            depois.valores.insert("NOME", "NOME ACEITO");
            depois.valores.insert(coluna, valor);
            // Cleared so that the message of the first record cannot pass for that of the second.
            erro.clear();
            QVERIFY(!cadastro.Grava(f, depois, &erro));
            QCOMPARE(erro, mensagem);
            QCOMPARE(loja.linhas("select * from CLIENTES order by ID"), antes);
        }
    }

    // One above the highest code, whatever codes lie below; what was typed
    // on the customer shown before is dropped.
    void novoSegueOMaior()
    {
        loja.abre(lojateste::Dados::Demo);
        // The demonstration data has codes 1 to 3, so 500 leaves a wide gap. The next code is 501
        // and not 4: gaps are not filled.
        cliente(500, "CLIENTE QUINHENTOS");
        abre();
        digita(ui()->DBEdit4, "NAO GRAVADO");
        QVERIFY(m_f->Editando());
        ui()->BitBtn1->click();
        QCOMPARE(m_f->Ficha().textoCodigo(), QString("501"));
        QCOMPARE(loja.valor("select NOME from CLIENTES where CODIGO = 1").toString(), QString("CONSUMIDOR"));
        // The code 501 is shown but not yet taken in the table; the save further down creates the
        // row.
        QCOMPARE(loja.valor("select count(*) from CLIENTES where CODIGO = 501").toInt(), 0);
        digita(ui()->DBEdit4, "CLIENTE QUINHENTOS E UM");
        ui()->BitBtn6->click();
        QCOMPARE(loja.valor("select count(*) from CLIENTES where CODIGO = 501").toInt(), 1);
        // With the highest code, the saved customer sorts last: three rows of the data set plus
        // 500 and 501 make five, and the position is 4.
        QCOMPARE(m_f->Posicao(), m_f->Grade()->rowCount() - 1);
    }

    // Codes are 32-bit numbers: with the largest one taken (a delivery
    // customer's phone, say) there is no next one, and nothing is written.
    void novoSemCodigoLivre()
    {
        loja.abre(lojateste::Dados::Demo);
        // 2147483647 is the largest 32-bit signed number, so one above it does not fit.
        cliente(2147483647, "TELEFONE NO LIMITE");
        abre();
        loja.responde(true);
        ui()->BitBtn1->click();
        QCOMPARE(loja.mensagens(), QStringList{kMsgSemCodigoLivre});
        // The three rows of the data set and the one added here. The screen also stays on the
        // customer it showed, code 1.
        QCOMPARE(loja.valor("select count(*) from CLIENTES").toInt(), 4);
        QCOMPARE(m_f->Ficha().textoCodigo(), QString("1"));
    }

    // "Retornar" (or Esc) with something typed and not saved asks whether to
    // save it, the box opening on "Sim", so nothing typed goes without a
    // word; a new customer left with nothing typed (or its typing refused
    // with "Não") leaves no empty row behind.
    void retornarComPendente_data()
    {
        QTest::addColumn<bool>("novo");       // "Novo Cliente" first, else customer 2
        QTest::addColumn<QString>("nome");    // typed into the name, "" for nothing
        QTest::addColumn<QString>("resposta"); // "enter", "nao", "" for no question
        QTest::addColumn<bool>("esc");        // left with Esc instead of "Retornar"
        QTest::addColumn<QString>("gravado"); // the row's name at the end, "-" for no row
        QTest::newRow("new, name typed, Enter saves") << true << "JOSE DA SILVA" << "enter" << false << "JOSE DA SILVA";
        QTest::newRow("new, name typed, Esc, Enter saves") << true << "JOSE DA SILVA" << "enter" << true << "JOSE DA SILVA";
        QTest::newRow("new, name typed, Não") << true << "JOSE DA SILVA" << "nao" << false << "-";
        QTest::newRow("new, nothing typed") << true << "" << "" << false << "-";
        QTest::newRow("new, nothing typed, Esc") << true << "" << "" << true << "-";
        QTest::newRow("shown, name typed, Enter saves") << false << "MARIA DOS SANTOS" << "enter" << false
                                                        << "MARIA DOS SANTOS";
        QTest::newRow("shown, name typed, Não") << false << "MARIA DOS SANTOS" << "nao" << false
                                                << "MARIA APARECIDA DOS SANTOS";
        QTest::newRow("shown, nothing typed") << false << "" << "" << false << "MARIA APARECIDA DOS SANTOS";
    }
    void retornarComPendente()
    {
        QFETCH(bool, novo);
        QFETCH(QString, nome);
        QFETCH(QString, resposta);
        QFETCH(bool, esc);
        QFETCH(QString, gravado);
        loja.abre(lojateste::Dados::Demo);
        const int antes = loja.valor("select count(*) from CLIENTES").toInt();
        abre("2");
        if (novo) {
            // The button is worked with the keyboard, as focus and Enter, so the row covers the
            // path of somebody who does not use the mouse.
            ui()->BitBtn1->setFocus();
            QTest::keyClick(ui()->BitBtn1, Qt::Key_Return);
            QCOMPARE(loja.valor("select count(*) from CLIENTES").toInt(), antes);
        }
        // Taken before leaving, because they are needed after the screen has closed. For a new
        // customer the ID is the one it was given without a row, so the query at the end finds
        // nothing unless the save took place.
        const qint64 id = m_f->Ficha().id;
        const QString codigo = m_f->Ficha().textoCodigo();
        // Enter on the untouched code goes on to the name and does not look the code up again,
        // which would put the stored customer back.
        QTest::keyClick(ui()->DBEdit1, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(ui()->DBEdit4));
        if (!nome.isEmpty()) {
            ui()->DBEdit4->selectAll();
            QTest::keyClicks(ui()->DBEdit4, nome);
            QTest::keyClick(ui()->DBEdit4, Qt::Key_Return);
        }
        // Receives the name of the button that had the focus when Enter answered the box; it is
        // compared below with that of "Sim".
        QString foco;
        if (resposta == "enter")
            loja.respondeEnter(&foco);
        else if (resposta == "nao")
            loja.responde(false);
        // Both ways out end in the same checks. Esc goes to whichever field has the focus, as it
        // would from the keyboard.
        if (esc) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        } else {
            ui()->BitBtn4->setFocus();
            QTest::keyClick(ui()->BitBtn4, Qt::Key_Return);
        }
        QVERIFY(!m_f->isVisible());
        // With nothing typed there must be no question at all, and with something typed exactly
        // one.
        QCOMPARE(loja.mensagens(), resposta.isEmpty() ? QStringList() : QStringList{kMsgGravarCliente});
        if (resposta == "enter")
            QCOMPARE(foco, QString("BitBtn1"));
        const QList<QVariantMap> linhas = loja.linhas(QString("select NOME from CLIENTES where ID = %1").arg(id));
        QCOMPARE(linhas.isEmpty() ? QString("-") : linhas.at(0).value("NOME").toString(), gravado);
        // The count grows by one just when a new customer was saved; a customer already stored
        // changes in place.
        QCOMPARE(loja.valor("select count(*) from CLIENTES").toInt(), antes + (novo && gravado != "-" ? 1 : 0));
        // The caller reads back the customer shown, and never a code no row holds.
        QCOMPARE(m_f->Escolha(), gravado == "-" ? QString() : codigo);
    }

    // A save refused as the screen closes keeps the screen open with what
    // was typed; put right, "Retornar" saves it.
    void retornarGravacaoRecusada()
    {
        loja.abre(lojateste::Dados::Demo);
        abre("2");
        digita(ui()->DBEdit19, "31/02/80");
        // Answers are used in the order in which the boxes appear: first the question, then the
        // refusal that the save brings up.
        loja.responde(true); // "Sim" to the question
        loja.responde(true); // the refusal
        ui()->BitBtn4->click();
        QVERIFY(m_f->isVisible());
        QCOMPARE(loja.mensagens().size(), 2);
        QCOMPARE(loja.mensagens().at(0), kMsgGravarCliente);
        QCOMPARE(ui()->DBEdit19->text(), QString("31/02/80"));
        // Asks the screen for its own focus widget, which it remembers even when a box has left
        // another window active. QApplication::focusWidget() would depend on the active window.
        QCOMPARE(m_f->focusWidget(), static_cast<QWidget *>(ui()->DBEdit19));
        QCOMPARE(loja.valor("select NASC from CLIENTES where CODIGO = 2").toDate(), QDate(1978, 5, 14));
        digita(ui()->DBEdit19, "28/02/80");
        // Now that the date is valid just the question appears, so one answer is enough.
        loja.responde(true);
        ui()->BitBtn4->click();
        QVERIFY(!m_f->isVisible());
        QCOMPARE(loja.valor("select NASC from CLIENTES where CODIGO = 2").toDate(), QDate(1980, 2, 28));
    }

    // --- The code field ----------------------------------------------------------------

    void campoCodigo_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<qint64>("mostrado");    // ID of the customer shown afterwards
        QTest::addColumn<QString>("campo");      // the code field afterwards
        QTest::addColumn<bool>("editando");
        QTest::addColumn<QString>("nome");       // the name field afterwards
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("depois");     // "salva", "retorna"
        QTest::addColumn<int>("codigoGravado");  // customer 12's code in the table at the end
        // The name typed beforehand, "ALTERADO", is dropped, because the code belongs to somebody
        // else. The field is left with its six digits and the screen counts as editing, yet saving
        // changes nothing: "000007" is the same number 7.
        QTest::newRow("an existing code shows that customer")
            << "7" << qint64(7) << "000007" << true << "CLIENTE SETE" << "" << "salva" << 12;
        // A free code keeps the customer shown (ID 12) and gives it another number, which reaches
        // the table with the save. The name typed before goes back to the stored one here too.
        QTest::newRow("a free code renumbers when saved")
            << "99" << qint64(12) << "000099" << true << "CLIENTE DOZE" << "" << "salva" << 99;
        QTest::newRow("a free code, then Retornar") << "99" << qint64(12) << "000099" << true << "CLIENTE DOZE" << ""
                                                    << "retorna" << 12;
        QTest::newRow("its own code: what was typed goes")
            << "12" << qint64(12) << "000012" << true << "CLIENTE DOZE" << "" << "salva" << 12;
        // A refused code restores the customer's own, "12", without padding, and the rest of what
        // was typed stays, unlike the rows above.
        QTest::newRow("letters") << "abc" << qint64(12) << "12" << true << "ALTERADO"
                                 << quantia::MsgNaoCodigo("Codigo", "abc") << "retorna" << 12;
        QTest::newRow("11 digits") << "12345678901" << qint64(12) << "12" << true << "ALTERADO"
                                   << quantia::MsgCodigoAcima("Codigo", "12345678901", quantia::kMaiorCodigo) << "retorna"
                                   << 12;
        // The blank stays in the field and the name typed is kept; closing without saving leaves
        // code 12 in the table.
        QTest::newRow("blank: nothing happens") << "" << qint64(12) << "" << true << "ALTERADO" << "" << "retorna" << 12;
    }
    void campoCodigo()
    {
        QFETCH(QString, digitado);
        QFETCH(qint64, mostrado);
        QFETCH(QString, campo);
        QFETCH(bool, editando);
        QFETCH(QString, nome);
        QFETCH(QString, mensagem);
        QFETCH(QString, depois);
        QFETCH(int, codigoGravado);
        loja.abre(lojateste::Dados::Demo);
        cliente(7, "CLIENTE SETE");
        cliente(12, "CLIENTE DOZE");
        // The photo's folder does not exist in a fresh shop, and saving an image does not create
        // it.
        QVERIFY(QDir().mkpath(QFileInfo(caminhoFoto("12")).absolutePath()));
        // The picture is written straight to the photo's path as a JPEG, without going through the
        // screen, so the test starts with a customer that already has a photo.
        QVERIFY(QImage(imagem("doze.png", QSize(20, 20))).save(caminhoFoto("12"), "JPG"));
        QVERIFY(QFile::exists(caminhoFoto("12")));
        abre("12");
        QCOMPARE(m_f->Ficha().id, qint64(12));
        QVERIFY(!ui()->Image1->pixmap().isNull());
        // A pending change made before the code is typed: whether it survives tells a looked-up
        // code from a refused one.
        digita(ui()->DBEdit4, "ALTERADO");
        // The box of a refused code needs its answer queued ahead, since it comes up while the
        // code is being typed.
        if (!mensagem.isEmpty())
            loja.responde(true);
        digitaCodigo(digitado);
        QCOMPARE(m_f->Ficha().id, mostrado);
        QCOMPARE(ui()->DBEdit1->text(), campo);
        QCOMPARE(m_f->Editando(), editando);
        QCOMPARE(ui()->DBEdit4->text(), nome);
        QCOMPARE(loja.mensagens(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        // Nothing is written by leaving the field.
        QCOMPARE(loja.valor("select CODIGO from CLIENTES where ID = 12").toInt(), 12);
        // The name is stored under neither outcome so far; the code just typed has not saved it on
        // the way out of the field.
        QCOMPARE(loja.valor("select NOME from CLIENTES where ID = 12").toString(), QString("CLIENTE DOZE"));
        if (depois == "salva") {
            ui()->BitBtn6->click();
            QVERIFY(!m_f->Editando());
        } else {
            // What was typed is left unsaved: "Não" to the question.
            loja.responde(false);
            ui()->BitBtn4->click();
            QVERIFY(!m_f->isVisible());
        }
        QCOMPARE(loja.valor("select CODIGO from CLIENTES where ID = 12").toInt(), codigoGravado);
        QCOMPARE(loja.valor("select NOME from CLIENTES where ID = 12").toString(), QString("CLIENTE DOZE"));
        QCOMPARE(loja.valor("select CODIGO from CLIENTES where ID = 7").toInt(), 7);
        // The photo goes with its customer.
        QCOMPARE(QFile::exists(caminhoFoto("12")), codigoGravado == 12);
        // After 12 becomes 99 the file must be found under 99 and gone from 12. Where the
        // renumbering is not saved, it stays where it was.
        QCOMPARE(QFile::exists(caminhoFoto("99")), codigoGravado == 99);
        // The caller is told the stored code, 12, even when 99 was on the screen at the time of
        // leaving.
        if (depois == "retorna")
            QCOMPARE(m_f->Escolha(), QString("12"));
        else if (codigoGravado == 99)
            QCOMPARE(linhaDaGrade(m_f->Grade()->rowCount() - 1), (QStringList{"99", "CLIENTE DOZE", ""}));
    }

    // A code typed while the table is empty: "Sim" creates that customer as
    // "Novo Cliente" does; "Não" leaves the table empty.
    void codigoNaTabelaVazia_data()
    {
        QTest::addColumn<bool>("sim");
        QTest::newRow("Sim") << true;
        QTest::newRow("Não") << false;
    }
    void codigoNaTabelaVazia()
    {
        QFETCH(bool, sim);
        loja.abre(lojateste::Dados::Vazia);
        abre();
        loja.responde(sim);
        digitaCodigo("15");
        QCOMPARE(loja.mensagens(), QStringList{"Cliente nao Localizado, Cadastra?"});
        // This holds for "Sim" as well: the customer is shown but has no row until it is saved.
        QCOMPARE(loja.valor("select count(*) from CLIENTES").toInt(), 0);
        if (!sim) {
            QVERIFY(!m_f->Ficha().existe());
            QCOMPARE(ui()->DBEdit1->text(), QString());
            return;
        }
        // The code typed is used, in six digits, and not the 1 that "Novo Cliente" gives on an
        // empty table.
        QCOMPARE(ui()->DBEdit1->text(), QString("000015"));
        digita(ui()->DBEdit4, "QUINZE");
        ui()->BitBtn6->click();
        const qint64 id = loja.valor("select ID from CLIENTES").toLongLong();
        QCOMPARE(m_f->Ficha().id, id);
        QCOMPARE(loja.valor("select CODIGO from CLIENTES").toInt(), 15);
        QCOMPARE(linhaDaGrade(0), (QStringList{"15", "QUINZE", ""}));
        // The next new one goes above it.
        ui()->BitBtn1->click();
        // The next code follows the highest one stored, 15, even though the codes below it are
        // free.
        QCOMPARE(m_f->Ficha().textoCodigo(), QString("16"));
    }

    // Rows elsewhere hold a customer's code, never its ID: a customer they
    // name keeps its code. The save is refused, says why and stays typed.
    void renumeracaoRecusada_data()
    {
        QTest::addColumn<QString>("outraLinha");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("a title") << "insert into RECARQ (ID, CODIGO, VALOR) values (900, 12, 10)"
                                 << "O código 12 não pode ser alterado: há títulos a receber com este código.";
        QTest::newRow("a sale line") << "insert into ESTFIC (CODIGO, DATA, SAIDA, CLIENTE) values ('000001', '2025-03-03', 1, 12)"
                                     << "O código 12 não pode ser alterado: há vendas com este código.";
        QTest::newRow("a quote") << "insert into ORCAPED (ID, CODIGO, CODCLIENTE) values (900, 900, 12)"
                                 << "O código 12 não pode ser alterado: há orçamentos com este código.";
        QTest::newRow("a service order") << "insert into ORDSERVICO (ID, CODIGO, CODCLIENTE) values (900, 900, 12)"
                                         << "O código 12 não pode ser alterado: há ordens de serviço com este código.";
        QTest::newRow("a delivery order") << "insert into DELIVERE (ID, CODIGO) values (900, 12)"
                                          << "O código 12 não pode ser alterado: há pedidos de entrega com este código.";
        QTest::newRow("another terminal took the code meanwhile")
            << "insert into CLIENTES (ID, CODIGO, NOME) values (900, 99, 'OUTRO TERMINAL')" << kMsgCodigoUsado;
    }
    void renumeracaoRecusada()
    {
        QFETCH(QString, outraLinha);
        QFETCH(QString, mensagem);
        loja.abre(lojateste::Dados::Demo);
        cliente(12, "CLIENTE DOZE");
        abre("12");
        // Code 99 is typed while it is free and customer 12 has no rows elsewhere, so nothing is
        // refused at this point.
        digitaCodigo("99");
        // Typed after the code, because accepting a new code puts the stored fields back and would
        // drop it.
        digita(ui()->DBEdit5, "FANTASIA NOVA");
        // The obstacle appears after the code was accepted, so the refusal can come just from a
        // check made at the save itself.
        QVERIFY(loja.sql(outraLinha));
        loja.responde(true);
        ui()->BitBtn6->click();
        QCOMPARE(loja.mensagens(), QStringList{mensagem});
        QVERIFY(m_f->Editando());
        // The refused code and the other pending field both stay on the screen, so the user can
        // correct one without typing the other again.
        QCOMPARE(ui()->DBEdit1->text(), QString("000099"));
        QCOMPARE(ui()->DBEdit5->text(), QString("FANTASIA NOVA"));
        confereLinha(12, {{"ID", "12"}, {"CODIGO", "12"}, {"NOME", "CLIENTE DOZE"}});
        // Back on its own code (which drops what was typed), the rest saves.
        digitaCodigo("12");
        digita(ui()->DBEdit5, "FANTASIA NOVA");
        ui()->BitBtn6->click();
        confereLinha(12, {{"ID", "12"}, {"CODIGO", "12"}, {"NOME", "CLIENTE DOZE"}, {"FANTASIA", "FANTASIA NOVA"}});
        // The one message is still the refusal; the second save goes through without a box.
        QCOMPARE(loja.mensagens().size(), 1);
    }

    // --- Saving ------------------------------------------------------------------------

    // Every field typed reaches its column; the columns the screen does not
    // show, and the points, stay as they were.
    void gravaCampos()
    {
        loja.abre(lojateste::Dados::Demo);
        // Points are given a value so that a save which cleared or rewrote them would show.
        QVERIFY(loja.sql("update CLIENTES set PONTOS = 15.5 where CODIGO = 3"));
        // The row before typing is the base of the expected one, so a change to a column that the
        // screen does not offer is noticed.
        const QVariantMap antes = linha(3);
        abre("3");
        QCOMPARE(ui()->Label23->text(), QString("15,5"));
        // The limit is money: two places.
        QCOMPARE(ui()->DBEdit15->text(), QString("2000,00"));
        // The text is typed in mixed case on purpose. The fields store capitals, accents included
        // ("joão" as "JOÃO"), except the site and the e-mail, which go to lower case; the notes
        // keep the case typed.
        const QList<QPair<QLineEdit *, QString>> campos{
            {ui()->DBEdit2, "s"},          {ui()->DBEdit3, "f"},           {ui()->DBEdit4, "joão d'ávila"},
            {ui()->DBEdit5, "bar do joão"}, {ui()->DBEdit6, "rua um, 10"}, {ui()->DBEdit7, "centro"},
            {ui()->DBEdit8, "campinas"},   {ui()->DBEdit9, "sp"},          {ui()->DBEdit10, "13000-000"},
            {ui()->DBEdit11, "(19) 3333-4444"}, {ui()->DBEdit12, "WWW.Bar.COM"}, {ui()->DBEdit13, "(19) 99999-0000"},
            {ui()->DBEdit14, "Joao@Bar.COM"}, {ui()->DBEdit15, "1500,50"},  {ui()->DBEdit16, "maria"},
            {ui()->DBEdit17, "123.456.789-09"}, {ui()->DBEdit18, "12.345.678-9"}, {ui()->DBEdit19, "14/05/78"},
        };
        for (const auto &[campo, valor] : campos)
            digita(campo, valor);
        ui()->DBMemo1->setFocus();
        ui()->DBMemo1->selectAll();
        QTest::keyClicks(ui()->DBMemo1, "primeira linha");
        // In the notes Enter starts a new line instead of moving on, and the break is stored as a
        // single newline.
        QTest::keyClick(ui()->DBMemo1, Qt::Key_Return);
        QTest::keyClicks(ui()->DBMemo1, "segunda");
        QVERIFY(m_f->Editando());
        ui()->BitBtn6->click();
        QCOMPARE(loja.mensagens(), QStringList());
        QVERIFY(!m_f->Editando());
        QVariantMap esperado;
        // Expected values start as what was there, and the loop further down replaces the columns
        // typed. The limit is compared as "1500.5", the form in which texto() gives the number.
        for (const QString &c : kColunas)
            esperado.insert(c, texto(antes.value(c)));
        const QVariantMap digitados{
            {"BLOQUEADO", "S"}, {"TIPOFISJUR", "F"}, {"NOME", "JOÃO D'ÁVILA"}, {"FANTASIA", "BAR DO JOÃO"},
            {"ENDERECO", "RUA UM, 10"}, {"BAIRRO", "CENTRO"}, {"CIDADE", "CAMPINAS"}, {"ESTADO", "SP"},
            {"CEP", "13000-000"}, {"FONE", "(19) 3333-4444"}, {"INTERNET", "www.bar.com"}, {"FAX", "(19) 99999-0000"},
            {"EMAIL", "joao@bar.com"}, {"LIMITE", "1500.5"}, {"CONTATO", "MARIA"}, {"CNPJ", "123.456.789-09"},
            {"ESTADUAL", "12.345.678-9"}, {"NASC", "1978-05-14"}, {"MEMO", "primeira linha\nsegunda"}};
        for (auto i = digitados.begin(); i != digitados.end(); ++i)
            esperado.insert(i.key(), i.value());
        confereLinha(3, esperado);
        QCOMPARE(texto(linha(3).value("PONTOS")), QString("15.5"));
        // The grid shows the new name; the fields show what was stored.
        QCOMPARE(linhaDaGrade(m_f->Posicao()), (QStringList{"3", "JOÃO D'ÁVILA", "BAR DO JOÃO"}));
        QCOMPARE(ui()->DBEdit15->text(), QString("1500,50"));
        QCOMPARE(ui()->DBEdit19->text(), QString("14/05/78"));
        // Clearing a field stores nothing there.
        digita(ui()->DBEdit16, "");
        // digita() with an empty text leaves the old one selected; this key is what removes it.
        QTest::keyClick(ui()->DBEdit16, Qt::Key_Delete);
        ui()->BitBtn6->click();
        // Asked of the value itself, because texto() gives "" for a null and for an empty text
        // alike.
        QVERIFY(linha(3).value("CONTATO").isNull());
    }

    // A date or a limit that does not convert is refused before anything is
    // written; the row stays as typed, the cursor on that field.
    void entradaInvalida_data()
    {
        // The field is given by its object name and found with findChild(), so one test serves the
        // date and the limit.
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("31/02/25") << "DBEdit19" << "31/02/25" << "Fundação/Nascimento: '31/02/25' não é uma data válida";
        QTest::newRow("date ABC") << "DBEdit19" << "ABC" << "Fundação/Nascimento: 'ABC' não é uma data válida";
        QTest::newRow("limit abc") << "DBEdit15" << "abc" << "Limite Crédito: 'abc' não é um valor de ponto flutuante válido";
        QTest::newRow("limit 31/02/25") << "DBEdit15" << "31/02/25"
                                        << "Limite Crédito: '31/02/25' não é um valor de ponto flutuante válido";
        QTest::newRow("limit -50") << "DBEdit15" << "-50" << "Limite Crédito: '-50' não pode ser negativo";
        // Thousands in groups of three are the program's own way of writing
        // money ("1.000,50" is taken); any other dots are no number.
        QTest::newRow("limit 1.00,50") << "DBEdit15" << "1.00,50"
                                       << "Limite Crédito: '1.00,50' não é um valor de ponto flutuante válido";
        QTest::newRow("limit -") << "DBEdit15" << "-" << "Limite Crédito: '-' não é um valor de ponto flutuante válido";
        // A limit beyond any shop's figures is no limit.
        QTest::newRow("limit 10.000.000") << "DBEdit15" << "10.000.000"
                                     << "Limite Crédito: '10.000.000' passa do maior valor aceito (9.999.999,99)";
        // The same amount without dots. It is one cent above the largest accepted, 9.999.999,99,
        // and the message quotes it as it was typed.
        QTest::newRow("limit 10.000.000") << "DBEdit15" << "10000000"
                                          << "Limite Crédito: '10000000' passa do maior valor aceito (9.999.999,99)";
    }
    void entradaInvalida()
    {
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(QString, mensagem);
        loja.abre(lojateste::Dados::Demo);
        const QVariantMap antes = linha(2);
        abre("2");
        // A valid change goes along with the bad one, so the test shows that the save is refused
        // as a whole: the name is not written either.
        digita(ui()->DBEdit4, "NOME NOVO");
        auto *e = m_f->findChild<QLineEdit *>(campo);
        digita(e, valor);
        loja.responde(true);
        ui()->BitBtn6->click();
        QCOMPARE(loja.mensagens(), QStringList{mensagem});
        QVERIFY(m_f->Editando());
        QCOMPARE(e->text(), valor);
        QCOMPARE(ui()->DBEdit4->text(), QString("NOME NOVO"));
        // The cursor is brought back to the field at fault, although the click was on the save
        // button.
        QCOMPARE(m_f->focusWidget(), static_cast<QWidget *>(e));
        QCOMPARE(linha(2), antes);
        // Nor does a move to another customer save it: the screen stays.
        loja.responde(true);
        // Moving tries to save first. That save is refused again, which gives the second message
        // and keeps customer 2 on the screen.
        ui()->nbNext->click();
        QCOMPARE(m_f->Ficha().id, qint64(2));
        QCOMPARE(loja.mensagens().size(), 2);
        QCOMPARE(linha(2), antes);
        // Put right, it saves.
        digita(e, "");
        // With the bad entry removed the field is empty, which is valid and stores nothing; the
        // name typed at the start is saved now.
        QTest::keyClick(e, Qt::Key_Delete);
        ui()->BitBtn6->click();
        QVERIFY(!m_f->Editando());
        QCOMPARE(linha(2).value("NOME").toString(), QString("NOME NOVO"));
    }

    // A field shown and not touched keeps what is stored: a birth date in
    // 1960, shown "01/01/60", is not read back as 2060.
    void camposIntocados()
    {
        loja.abre(lojateste::Dados::Demo);
        // Three values that would change if they were read back from the screen: the year shown
        // with two digits, the limit shown as money, and the notes, whose CR and LF a text editor
        // gives back as a bare newline.
        QVERIFY(loja.sql("update CLIENTES set NASC = '1960-01-01', LIMITE = 0.1, MEMO = 'A' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'B' where CODIGO = 2"));
        const QVariantMap antes = linha(2);
        abre("2");
        QCOMPARE(ui()->DBEdit19->text(), QString("01/01/60"));
        digita(ui()->DBEdit16, "ALGUEM");
        ui()->BitBtn6->click();
        QVariantMap depois = linha(2);
        QCOMPARE(depois.value("CONTATO").toString(), QString("ALGUEM"));
        // The one column changed on purpose is put back, and then the row must equal the old one
        // exactly, whatever its columns hold.
        depois.insert("CONTATO", antes.value("CONTATO"));
        QCOMPARE(depois, antes);
    }

    // A save the database refuses says why and keeps the row as typed; once
    // put right it saves.
    void gravacaoRecusadaPeloBanco()
    {
        loja.abre(lojateste::Dados::Demo);
        // The rule exists just in the database, so the screen cannot refuse the name beforehand.
        // The constraint has a name so that the engine's message can be recognised.
        QVERIFY(loja.sql("alter table CLIENTES add constraint CK_CLIENTES_TESTE check (NOME <> 'RECUSADO')"));
        abre("2");
        digita(ui()->DBEdit4, "RECUSADO");
        loja.responde(true);
        ui()->BitBtn6->click();
        QCOMPARE(loja.mensagens().size(), 1);
        // The user sees the engine's own reason: the name of the constraint has to appear in the
        // text.
        QVERIFY2(loja.mensagens().at(0).contains("CK_CLIENTES_TESTE"), qPrintable(loja.mensagens().at(0)));
        QVERIFY(m_f->Editando());
        QCOMPARE(ui()->DBEdit4->text(), QString("RECUSADO"));
        // The table still holds the old name while the screen holds the new one, so the change can
        // be corrected and saved again.
        QCOMPARE(loja.valor("select NOME from CLIENTES where CODIGO = 2").toString(),
                 QString("MARIA APARECIDA DOS SANTOS"));
        digita(ui()->DBEdit4, "ACEITO");
        ui()->BitBtn6->click();
        QVERIFY(!m_f->Editando());
        QCOMPARE(loja.valor("select NOME from CLIENTES where CODIGO = 2").toString(), QString("ACEITO"));
    }

    // Enter walks the fields as Tab does: code, name ... birth date, the
    // navigator, blocked, person type, notes.
    void ordemDoEnter()
    {
        loja.abre(lojateste::Dados::Demo);
        abre("2");
        QStringList visitados;
        QWidget *w = ui()->DBEdit1;
        w->setFocus();
        // Seventeen steps: the sixteen fields from DBEdit4 to DBEdit19 and then the navigator's
        // first button.
        for (int i = 0; i < 17; ++i) {
            // The key goes to whichever widget has the focus, so a field that failed to pass it on
            // would appear twice in the list.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            visitados << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visitados, (QStringList{"DBEdit4", "DBEdit5", "DBEdit6", "DBEdit7", "DBEdit8", "DBEdit9", "DBEdit10",
                                         "DBEdit11", "DBEdit12", "DBEdit13", "DBEdit14", "DBEdit15", "DBEdit16",
                                         "DBEdit17", "DBEdit18", "DBEdit19", "nbFirst"}));
        // Blocked and person type come after the navigator, so the walk starts again from there
        // and does not press Enter on its buttons, which would move to another customer.
        ui()->DBEdit2->setFocus();
        QTest::keyClick(ui()->DBEdit2, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(ui()->DBEdit3));
        QTest::keyClick(ui()->DBEdit3, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(ui()->DBMemo1));
        // Nothing moved, nothing was asked.
        QCOMPARE(m_f->Ficha().textoCodigo(), QString("2"));
        // Leaving an untouched code field is not a change; typing the same code again would be.
        QVERIFY(!m_f->Editando());
        QCOMPARE(loja.mensagens(), QStringList());
    }

    // --- Moving ------------------------------------------------------------------------

    // The navigator and the grid move in code order; a move saves what was
    // typed first; the grid lists code, name and trade name.
    void navegacao()
    {
        loja.abre(lojateste::Dados::Demo);
        cliente(10, "CLIENTE DEZ", "FANTASIA|'DEZ LTDA'");
        // Code 5 is inserted after 10, yet the grid must list it first: the order comes from the
        // code and not from the order of insertion.
        cliente(5, "CLIENTE CINCO");
        abre();
        QCOMPARE(m_f->Ficha().textoCodigo(), QString("1"));
        QCOMPARE(ui()->DBEdit15->text(), QString("0,00")); // no limit, as money
        QCOMPARE(m_f->Grade()->rowCount(), 5);
        QCOMPARE(linhaDaGrade(0), (QStringList{"1", "CONSUMIDOR", ""}));
        QCOMPARE(linhaDaGrade(2), (QStringList{"3", "PADARIA ESTRELA DO SUL LTDA", "PADARIA ESTRELA"}));
        QCOMPARE(linhaDaGrade(3), (QStringList{"5", "CLIENTE CINCO", ""}));
        QCOMPARE(linhaDaGrade(4), (QStringList{"10", "CLIENTE DEZ", "DEZ LTDA"}));
        auto codigo = [this] { return m_f->Ficha().textoCodigo(); };
        ui()->nbNext->click();
        QCOMPARE(codigo(), QString("2"));
        QCOMPARE(ui()->DBEdit4->text(), QString("MARIA APARECIDA DOS SANTOS"));
        // The grid follows the navigator, so its current row is that of the customer in the
        // fields.
        QCOMPARE(ui()->DBGrid1->currentIndex().row(), 1);
        ui()->nbLast->click();
        QCOMPARE(codigo(), QString("10"));
        // At the last customer "next" stays where it is and does not wrap round to the first.
        ui()->nbNext->click();
        QCOMPARE(codigo(), QString("10"));
        ui()->nbPrior->click();
        QCOMPARE(codigo(), QString("5"));
        // Typed, then moved: saved first.
        digita(ui()->DBEdit5, "CINCO ME");
        ui()->nbFirst->click();
        QCOMPARE(codigo(), QString("1"));
        QVERIFY(!m_f->Editando());
        // The pending trade name was written by the move itself; the save button was not pressed.
        QCOMPARE(loja.valor("select FANTASIA from CLIENTES where CODIGO = 5").toString(), QString("CINCO ME"));
        QCOMPARE(linhaDaGrade(3), (QStringList{"5", "CLIENTE CINCO", "CINCO ME"}));
        // A click on the grid moves there, saving too.
        digita(ui()->DBEdit16, "FULANO");
        QTableView *grade = ui()->DBGrid1;
        // The click goes to the viewport, which is the widget that receives the mouse in a table
        // view; visualRect() gives the cell in its coordinates.
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(m_f->Grade()->index(2, 1)).center());
        QCOMPARE(codigo(), QString("3"));
        QCOMPARE(ui()->DBEdit4->text(), QString("PADARIA ESTRELA DO SUL LTDA"));
        QCOMPARE(loja.valor("select CONTATO from CLIENTES where CODIGO = 1").toString(), QString("FULANO"));
        // The keys of the grid too.
        grade->setFocus();
        // From row 2, customer 3, one step down reaches row 3, which is code 5.
        QTest::keyClick(grade, Qt::Key_Down);
        QCOMPARE(codigo(), QString("5"));
        QCOMPARE(loja.mensagens(), QStringList());
    }

    // Only the rows on view are read: a grid over many customers reads a
    // page, not the table.
    void gradePorPaginas()
    {
        loja.abre(lojateste::Dados::Vazia);
        // One block makes the thousand rows inside the database. IDs and codes run in opposite
        // directions (ID 1 has code 1000), so a grid ordered by ID would show the wrong rows.
        QVERIFY(loja.sql("EXECUTE BLOCK AS DECLARE i INTEGER = 1; BEGIN WHILE (i <= 1000) DO BEGIN "
                         "INSERT INTO CLIENTES (ID, CODIGO, NOME) VALUES (:i, 1001 - :i, 'CLIENTE ' || (1001 - :i)); "
                         "i = i + 1; END END"));
        abre("500");
        QCOMPARE(m_f->Ficha().textoCodigo(), QString("500"));
        // Positions count from 0, so code 500 among the codes 1 to 1000 stands at 499.
        QCOMPARE(m_f->Posicao(), 499);
        QCOMPARE(m_f->Grade()->rowCount(), 1000);
        // Opening in the middle may read the pages around that customer, but not those before it.
        // The count goes on from here, so the jump to the last row may add just a little to it.
        QVERIFY2(m_f->Grade()->PaginasLidas() <= 3, qPrintable(QString::number(m_f->Grade()->PaginasLidas())));
        ui()->nbLast->click();
        QCOMPARE(m_f->Ficha().textoCodigo(), QString("1000"));
        QCOMPARE(linhaDaGrade(999), (QStringList{"1000", "CLIENTE 1000", ""}));
        QVERIFY(m_f->Grade()->PaginasLidas() <= 5);
    }

    // --- Opening and closing ---------------------------------------------------------

    void codigoBusca_data()
    {
        QTest::addColumn<QString>("pedido");
        QTest::addColumn<QString>("mostrado");
        QTest::newRow("a customer's code") << "3" << "3";
        QTest::newRow("with blanks and zeros") << " 0002 " << "2";
        QTest::newRow("blank: the first") << "" << "1";
        QTest::newRow("no customer has it: the first") << "55" << "1";
        QTest::newRow("not a number: the first") << "000123X" << "1";
    }
    void codigoBusca()
    {
        QFETCH(QString, pedido);
        QFETCH(QString, mostrado);
        loja.abre(lojateste::Dados::Demo);
        // Queued first, because EscolheCodigo() does not return until its dialog has closed; the
        // checks on the open screen have to run inside this handler.
        ui::queueHandler([&](QDialog *d) {
            auto *f = qobject_cast<TFormCliente *>(d);
            QVERIFY(f);
            QCOMPARE(f->Ficha().textoCodigo(), mostrado);
            // What was typed is lost; the code shown is handed back.
            f->ui->nbNext->click();
            QTest::keyClicks(f->ui->DBEdit4, "X");
            // Closing the window is not "Retornar": no answer is queued for a question, and the X
            // typed is not stored.
            f->close();
        });
        QVERIFY(TelaExiste("TFormCliente"));
        const QString escolha = EscolheCodigo("TFormCliente", pedido);
        // No handler left over means that the dialog did open and the checks inside it ran.
        QCOMPARE(ui::pendingHandlers(), 0);
        // The handler moved one customer on, so the code returned is the one after that shown.
        // Customer 3 is the last and "next" leaves it there.
        const int seguinte = mostrado == "3" ? 3 : mostrado.toInt() + 1;
        QCOMPARE(escolha, QString::number(seguinte));
        QCOMPARE(loja.valor(QString("select count(*) from CLIENTES where NOME like '%X'")).toInt(), 0);
    }

    // --- Deleting ----------------------------------------------------------------------

    void exclui_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("sim");
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<bool>("excluido");
        QTest::addColumn<bool>("comEnter"); // the question answered with Enter as it shows
        QTest::newRow("the consumer is refused")
            << "1" << false << QStringList{"Cliente Consumidor não excluir"} << false << false;
        QTest::newRow("Sim deletes") << "2" << true << QStringList{"Deseja Excluir Este Cliente ?"} << true << false;
        QTest::newRow("Não keeps") << "2" << false << QStringList{"Deseja Excluir Este Cliente ?"} << false << false;
        // Enter answers the box as it opens, and for a deletion that must mean "Não", unlike the
        // question about saving, which opens on "Sim".
        QTest::newRow("Enter keeps") << "2" << false << QStringList{"Deseja Excluir Este Cliente ?"} << false << true;
        QTest::newRow("the last one") << "3" << true << QStringList{"Deseja Excluir Este Cliente ?"} << true << false;
    }
    void exclui()
    {
        QFETCH(QString, codigo);
        QFETCH(bool, sim);
        QFETCH(QStringList, mensagens);
        QFETCH(bool, excluido);
        QFETCH(bool, comEnter);
        loja.abre(lojateste::Dados::Demo);
        // The customer gets a title, because a deletion, unlike a renumbering, is not stopped by
        // rows that use the code.
        QVERIFY(loja.sql("insert into RECARQ (ID, CODIGO, VALOR, EMISSAO) values (900, " + codigo + ", 10, '2025-03-03')"));
        const int antes = loja.valor("select count(*) from CLIENTES").toInt();
        abre(codigo);
        // A pending name shows what happens to typing: it is dropped whether the customer is
        // deleted or kept.
        digita(ui()->DBEdit4, "NAO GRAVADO");
        // The consumer's box is a refusal and not a question, so it is simply accepted, although
        // its row says false under "sim".
        if (comEnter)
            loja.respondeEnter();
        else
            loja.responde(codigo == "1" || sim);
        ui()->BitBtn3->click();
        QCOMPARE(loja.mensagens(), mensagens);
        QCOMPARE(loja.valor("select count(*) from CLIENTES").toInt(), antes - (excluido ? 1 : 0));
        QCOMPARE(loja.valor("select count(*) from CLIENTES where CODIGO = " + codigo).toInt(), excluido ? 0 : 1);
        // Looks for the name in the whole table, since a save by mistake could have landed on the
        // neighbour that is shown next.
        QCOMPARE(loja.valor("select count(*) from CLIENTES where NOME = 'NAO GRAVADO'").toInt(), 0);
        // Its titles keep the code.
        QCOMPARE(loja.valor("select CODIGO from RECARQ where ID = 900").toString(), codigo);
        QCOMPARE(m_f->Grade()->rowCount(), antes - (excluido ? 1 : 0));
        QVERIFY(!m_f->Editando());
        // After a deletion the next customer is shown, or the one before it when the last was
        // deleted: 2 gives way to 3, and 3 to 2.
        if (excluido)
            QCOMPARE(m_f->Ficha().textoCodigo(), codigo == "2" ? QString("3") : QString("2"));
        else
            QCOMPARE(m_f->Ficha().textoCodigo(), codigo);
    }

    // --- The photo ---------------------------------------------------------------------

    void foto_data()
    {
        QTest::addColumn<QSize>("escolhida");
        QTest::addColumn<QSize>("gravada");
        // Sizes of the photo rule, taken here through the dialog, the file and the screen:
        // 1000/193 rounds to 5, and 800/5 is 160.
        QTest::newRow("1000x800") << QSize(1000, 800) << QSize(193, 160);
        QTest::newRow("400x1200") << QSize(400, 1200) << QSize(80, 237);
        QTest::newRow("60x40") << QSize(60, 40) << QSize(193, 129);
    }
    void foto()
    {
        QFETCH(QSize, escolhida);
        QFETCH(QSize, gravada);
        loja.abre(lojateste::Dados::Demo);
        abre("2");
        QVERIFY(ui()->Image1->pixmap().isNull());
        // The choice is queued before the click, which takes it in place of a file dialog.
        ui::queueArquivo(imagem("escolhida.png", escolhida));
        ui()->BitBtn5->click();
        QCOMPARE(loja.mensagens(), QStringList());
        QCOMPARE(ui::ultimaPastaOferecida(), loja.root->file("c/kestrum/tamsa/imagens"));
        // Reads the stored file itself. The picture chosen was a PNG, so the format shows that it
        // was encoded again and not copied under another name.
        QImageReader leitor(caminhoFoto("2"));
        QCOMPARE(leitor.format(), QByteArray("jpeg"));
        QCOMPARE(leitor.size(), gravada);
        // The screen shows the reduced picture, the same size as the one stored, and not the
        // original.
        QCOMPARE(ui()->Image1->pixmap().size(), gravada);
        // Another customer has none; back on this one it is shown again.
        ui()->nbNext->click();
        QVERIFY(ui()->Image1->pixmap().isNull());
        ui()->nbPrior->click();
        QCOMPARE(ui()->Image1->pixmap().size(), gravada);
    }

    // A picture that cannot be read, or a dialog cancelled, leaves the
    // stored photo as it was.
    void fotoMantida_data()
    {
        QTest::addColumn<QString>("escolha"); // "": cancelled
        QTest::addColumn<bool>("mensagem");
        QTest::newRow("not a picture") << "ilegivel.jpg" << true;
        QTest::newRow("a file that is not there") << "nao-existe.jpg" << true;
        QTest::newRow("cancelled") << "" << false;
    }
    void fotoMantida()
    {
        QFETCH(QString, escolha);
        QFETCH(bool, mensagem);
        loja.abre(lojateste::Dados::Demo);
        QVERIFY(QDir().mkpath(QFileInfo(caminhoFoto("2")).absolutePath()));
        // The old photo is 120x90, a size that the screen's own reduction would not give, so a
        // photo stored again would be noticed.
        QVERIFY(QImage(imagem("velha.png", QSize(120, 90))).save(caminhoFoto("2"), "JPG"));
        // Compares the bytes of the file and not the picture, so that even a rewrite giving a
        // similar image counts as a change.
        const auto soma = [this] {
            QFile f(caminhoFoto("2"));
            f.open(QIODevice::ReadOnly);
            return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
        };
        const QByteArray antes = soma();
        // Plain text under a picture's name: the extension passes for an image, and the failure
        // comes when it is read.
        loja.root->write("ilegivel.jpg", "isto nao e uma imagem");
        abre("2");
        QCOMPARE(ui()->Image1->pixmap().size(), QSize(120, 90));
        // An empty path stands for a dialog closed without a choice. That is not an error, so no
        // box is expected for it.
        ui::queueArquivo(escolha.isEmpty() ? QString() : loja.root->file(escolha));
        if (mensagem)
            loja.responde(true);
        ui()->BitBtn5->click();
        QCOMPARE(loja.mensagens().size(), mensagem ? 1 : 0);
        if (mensagem)
            QVERIFY2(loja.mensagens().at(0).startsWith("Não foi possível ler a imagem"), qPrintable(loja.mensagens().at(0)));
        QCOMPARE(soma(), antes);
        QCOMPARE(ui()->Image1->pixmap().size(), QSize(120, 90));
    }

    // --- Points ------------------------------------------------------------------------

    // Greyed until the loyalty screens register their opener; then each use
    // needs a supervisor's signature, which lasts for that use alone.
    void pontos_data()
    {
        QTest::addColumn<QString>("usuario"); // "-": cancelled
        QTest::addColumn<bool>("aberto");
        QTest::newRow("supervisor") << "MASTER" << true;
        QTest::newRow("not a supervisor") << "CAIXA" << false;
        QTest::newRow("cancelled") << "-" << false;
    }
    void pontos()
    {
        QFETCH(QString, usuario);
        QFETCH(bool, aberto);
        loja.abre(lojateste::Dados::Demo);
        QVERIFY(loja.sql("update CLIENTES set PONTOS = 40 where CODIGO = 2"));
        // A known starting mask, compared at the end: the rights lent by the signature must be
        // taken back, whether it was accepted or not.
        MascaraAcesso = 8;
        abre("2");
        QVERIFY(!ui()->SpeedButton1->isEnabled());
        // The screen is built anew after the opener is registered, so the button is checked on one
        // that had it from the start.
        m_f.reset();
        QList<int> abertos;
        int mascaraDentro = -1;
        RegistraAbrePontos([&](const Sessao &sessao, int codigo) {
            // In the registry's own session.
            QCOMPARE(&sessao.Principal(), &loja.c());
            abertos << codigo;
            // The mask is noted from inside the opener, the one moment when the supervisor's
            // rights are in force.
            mascaraDentro = MascaraAcesso;
            // The points screen spends some.
            QVERIFY(loja.sql("update CLIENTES set PONTOS = 15 where CODIGO = 2"));
        });
        abre("2");
        QVERIFY(ui()->SpeedButton1->isEnabled());
        QCOMPARE(ui()->Label23->text(), QString("40"));
        digita(ui()->DBEdit16, "DIGITADO");
        // The signature is queued before the click that asks for it; "-" stands for one that was
        // cancelled.
        loja.assinatura(usuario);
        // A signature refused and one cancelled end alike, with the same message, so both need one
        // box answered.
        if (!aberto)
            loja.responde(true);
        ui()->SpeedButton1->click();
        QCOMPARE(abertos, aberto ? QList<int>{2} : QList<int>{});
        QCOMPARE(loja.mensagens(), aberto ? QStringList() : QStringList{"Usuario não autorizado"});
        if (aberto)
            QCOMPARE(mascaraDentro, 3839);
        QCOMPARE(MascaraAcesso, 8);
        // The opener changed the points directly in the table, so showing 15 means that they were
        // read again on return. When nothing was opened, the 40 stays.
        QCOMPARE(ui()->Label23->text(), aberto ? QString("15") : QString("40"));
        // What was typed is still there.
        QCOMPARE(ui()->DBEdit16->text(), QString("DIGITADO"));
        // Just the points are refreshed. Reading the whole customer again would have dropped the
        // contact typed before.
        QVERIFY(m_f->Editando());
    }

    // --- The picker --------------------------------------------------------------------

    void pesquisa_data()
    {
        QTest::addColumn<bool>("escolhe");
        QTest::newRow("chosen") << true;
        QTest::newRow("closed untouched") << false;
    }
    void pesquisa()
    {
        QFETCH(bool, escolhe);
        loja.abre(lojateste::Dados::Demo);
        abre();
        // Typed without saving, to show that opening the picker drops it and does not store it.
        digita(ui()->DBEdit4, "NAO GRAVADO");
        ui::queueHandler([&](QDialog *d) {
            auto *b = qobject_cast<TFormBusca *>(d);
            QVERIFY2(b, qPrintable(QString("expected the picker, got %1").arg(d->metaObject()->className())));
            QTest::keyClicks(b->ui->Edit1, "padaria");
            if (escolhe) {
                // The first Enter belongs to the search box and the second to the list, where it
                // takes the customer found.
                QTest::keyClick(b->ui->Edit1, Qt::Key_Return);
                QTest::keyClick(b->ui->DBGrid1, Qt::Key_Return);
            } else {
                b->ui->SpeedButton1->click();
            }
        });
        ui()->BitBtn2->click();
        QCOMPARE(ui::pendingHandlers(), 0);
        // Closed without a choice, the screen stays on customer 1, but with the stored name back
        // in the field.
        QCOMPARE(m_f->Ficha().textoCodigo(), escolhe ? QString("3") : QString("1"));
        QCOMPARE(m_f->Posicao(), escolhe ? 2 : 0);
        QCOMPARE(ui()->DBEdit4->text(), escolhe ? QString("PADARIA ESTRELA DO SUL LTDA") : QString("CONSUMIDOR"));
        QCOMPARE(loja.valor("select count(*) from CLIENTES where NOME = 'NAO GRAVADO'").toInt(), 0);
    }
};

// "Saldo Devedor": the open titles less the free credits of the customer's
// account, through the rule and on the registry.
class TestSaldoDevedor : public QObject {
    Q_OBJECT
    LojaClientes loja;

private slots:
    void initTestCase() { QCOMPARE(loja.modelo(lojateste::Dados::Vazia), QString()); }
    // Each row of the table below starts from an empty shop, so the IDs can be fixed and amounts
    // do not add up from one row to the next.
    void init() { loja.abre(lojateste::Dados::Vazia); }
    void cleanup() { loja.fecha(); }

    void saldo_data()
    {
        QTest::addColumn<QStringList>("titulos"); // VALOR, VENCIMENTO, BAIXA of customer 5's rows
        QTest::addColumn<double>("saldo");
        QTest::addColumn<QString>("mostrado");
        QTest::newRow("no rows") << QStringList{} << 0.0 << "0,00";
        QTest::newRow("one open title") << QStringList{"100.5, '2025-04-10', null"} << 100.5 << "100,50";
        // With both a due date and a settlement the title is paid and counts for nothing: just the
        // open 100 remains.
        QTest::newRow("settled with a due date: not counted")
            << QStringList{"100, '2025-04-10', null", "70, '2025-03-10', '2025-03-11'"} << 100.0 << "100,00";
        // A settled row without a due date is a credit and is subtracted: 30 less 50 gives -20.
        // The due date is what tells it from the paid title above.
        QTest::newRow("a free credit makes it negative")
            << QStringList{"30, '2025-04-10', null", "50, null, '2025-03-11'"} << -20.0 << "-20,00";
        QTest::newRow("open without a due date counts")
            << QStringList{"12.34, null, null", "0.66, '2025-04-10', null"} << 13.0 << "13,00";
        QTest::newRow("thousands") << QStringList{"1234.56, '2025-04-10', null", "1000, '2025-05-10', null"}
                                   << 2234.56 << "2.234,56";
        // The amounts are rounded one by one and then added: 0.005 becomes 0.01 twice, which gives
        // 0.02. Rounding the total would give 0.01.
        QTest::newRow("each row in cents") << QStringList{"0.005, '2025-04-10', null", "0.005, '2025-04-11', null"}
                                           << 0.02 << "0,02";
        // An amount left null counts as zero and does not turn the whole sum into null.
        QTest::newRow("an empty amount") << QStringList{"null, '2025-04-10', null", "5, '2025-04-10', null"} << 5.0
                                         << "5,00";
    }
    void saldo()
    {
        QFETCH(QStringList, titulos);
        QFETCH(double, saldo);
        QFETCH(QString, mostrado);
        QVERIFY(loja.sql("insert into CLIENTES (ID, CODIGO, NOME) values (5, 5, 'CINCO')"));
        QVERIFY(loja.sql("insert into CLIENTES (ID, CODIGO, NOME) values (6, 6, 'SEIS')"));
        // IDs go up from 100, clear of the 99 used below for the other customer. The text `t`
        // holds three SQL values and fills the last three columns of the insert.
        int id = 100;
        for (const QString &t : titulos)
            QVERIFY(loja.sql(QString("insert into RECARQ (ID, CODIGO, EMISSAO, VALOR, VENCIMENTO, BAIXA) "
                                     "values (%1, 5, '2025-03-01', %2)")
                                 .arg(id++)
                                 .arg(t)));
        // Another customer's rows do not count.
        QVERIFY(loja.sql("insert into RECARQ (ID, CODIGO, EMISSAO, VALOR) values (99, 6, '2025-03-01', 999)"));
        // Starts at a value that no row expects, so a function that left it alone could not pass
        // as a balance of zero.
        double calculado = -1;
        QString erro;
        QVERIFY(SaldoDevedor(loja.c(), 5, &calculado, &erro));
        QCOMPARE(calculado, saldo);
        // The screen is not shown: moving to the customer is enough to fill the label. This checks
        // the wording of the amount, with its thousands and two places, apart from the number.
        TFormCliente f(SessaoDoPrograma());
        f.Posiciona("5");
        QCOMPARE(f.ui->Label25->text(), mostrado);
        QCOMPARE(f.ui->Label24->text(), QString("Saldo Devedor"));
    }

    void erroDeLeitura()
    {
        // Renaming the column makes the query itself fail, and the message has to name the column
        // it missed.
        QVERIFY(loja.sql("alter table RECARQ alter column BAIXA to BAIXA_VELHA"));
        double s = 1;
        QString erro;
        QVERIFY(!SaldoDevedor(loja.c(), 5, &s, &erro));
        QVERIFY2(erro.contains("BAIXA"), qPrintable(erro));
        // The 1 set above must be gone: on failure the balance is zeroed, so an old figure is not
        // taken for a fresh one, and the return value tells it from a real zero.
        QCOMPARE(s, 0.0);
    }
};

MARVETTA_REGISTER_TEST(TestCliente)
MARVETTA_REGISTER_TEST(TestSaldoDevedor)
#include "tst_cliente.moc"
