#include "platform/ui/Campo.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

// A screen whose field tells what happens to it after the screen started
// going.
class TelaQueMorre : public QDialog {
    Q_OBJECT
public:
    QLineEdit *campo = new QLineEdit(this);
    QLineEdit *outro = new QLineEdit(this);
    bool *morta;
    int *depois;
    TelaQueMorre(bool *m, int *d) : morta(m), depois(d)
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(campo);
        layout->addWidget(outro);
        ui::Campo::de(campo).aoPerderFoco([this] {
            if (*morta)
                ++*depois;
        });
    }
    ~TelaQueMorre() override { *morta = true; }
};

// The field helper: entering and really leaving a field, Enter, the decimal
// comma, capitals as typed and a grid's row kept with its data.
class TestCampo : public QObject {
    Q_OBJECT

    struct Tela {
        QWidget form;
        QLineEdit *a = new QLineEdit(&form);
        QLineEdit *b = new QLineEdit(&form);
        QLineEdit *c = new QLineEdit(&form);
        QStringList visto;
        Tela()
        {
            auto *layout = new QVBoxLayout(&form);
            for (QWidget *w : {a, b, c})
                layout->addWidget(w);
        }
    };

private slots:
    // Which focus changes count as entering or leaving the field.
    void entraESai_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("motivo");
        QTest::addColumn<QString>("visto");
        const int in = QEvent::FocusIn, out = QEvent::FocusOut;
        QTest::newRow("Tab para outro campo") << out << int(Qt::TabFocusReason) << "perde,deixa,sai";
        QTest::newRow("clique em outro campo") << out << int(Qt::MouseFocusReason) << "perde,deixa,sai";
        QTest::newRow("programa move o foco") << out << int(Qt::OtherFocusReason) << "perde,deixa,sai";
        QTest::newRow("outra janela") << out << int(Qt::ActiveWindowFocusReason) << "perde,deixa";
        QTest::newRow("popup abrindo") << out << int(Qt::PopupFocusReason) << "perde";
        QTest::newRow("entra por Tab") << in << int(Qt::TabFocusReason) << "foca,entra";
        QTest::newRow("entra por Shift+Tab") << in << int(Qt::BacktabFocusReason) << "foca,entra";
        QTest::newRow("janela volta") << in << int(Qt::ActiveWindowFocusReason) << "foca";
        QTest::newRow("popup fechando") << in << int(Qt::PopupFocusReason) << "foca";
    }
    void entraESai()
    {
        QFETCH(int, tipo);
        QFETCH(int, motivo);
        QFETCH(QString, visto);
        Tela t;
        ui::Campo::de(t.a)
            .aoFocar([&] { t.visto << "foca"; })
            .aoEntrar([&] { t.visto << "entra"; })
            .aoPerderFoco([&] { t.visto << "perde"; })
            .aoDeixar([&] { t.visto << "deixa"; })
            .aoSair([&] { t.visto << "sai"; });
        QFocusEvent e{QEvent::Type(tipo), Qt::FocusReason(motivo)};
        QApplication::sendEvent(t.a, &e);
        QCOMPARE(t.visto.join(','), visto);
    }

    // A real move of the focus between two fields of one window.
    void focoDeVerdade()
    {
        Tela t;
        ui::Campo::de(t.a).aoEntrar([&] { t.visto << "entra a"; }).aoSair([&] { t.visto << "sai a"; });
        ui::Campo::de(t.b).aoEntrar([&] { t.visto << "entra b"; });
        t.form.show();
        t.form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&t.form));
        t.c->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), t.c);
        t.visto.clear(); // the window may open with the focus on the first field
        t.a->setFocus(Qt::TabFocusReason);
        t.b->setFocus(Qt::MouseFocusReason);
        QCOMPARE(t.visto, QStringList({"entra a", "sai a", "entra b"}));
        // The helper is one per field: a second call adds to the same one.
        QCOMPARE(&ui::Campo::de(t.a), &ui::Campo::de(t.a));
        QCOMPARE(t.a->findChildren<ui::Campo *>().size(), 1);
    }

    // Enter, either key: an action, a field to go to, or Tab.
    void enter_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificador");
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("Enter do teclado numérico") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }
    void enter()
    {
        QFETCH(int, tecla);
        QFETCH(int, modificador);
        Tela t;
        int acoes = 0;
        int returns = 0;
        ui::Campo::de(t.a).aoEnter([&] { ++acoes; }).enterPara(t.c);
        ui::Campo::de(t.c).enterComoTab();
        connect(t.a, &QLineEdit::returnPressed, this, [&] { ++returns; });
        t.form.show();
        t.form.activateWindow();
        t.a->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), t.a);
        QTest::keyClick(t.a, Qt::Key(tecla), Qt::KeyboardModifiers(modificador));
        QCOMPARE(acoes, 1);
        QCOMPARE(returns, 0); // taken by the helper: the field never sees it
        QCOMPARE(QApplication::focusWidget(), t.c);
        QTest::keyClick(t.c, Qt::Key(tecla), Qt::KeyboardModifiers(modificador));
        QCOMPARE(QApplication::focusWidget(), t.a); // Tab from the last field wraps
        // A field with no Enter of its own keeps the key.
        t.b->setFocus();
        connect(t.b, &QLineEdit::returnPressed, this, [&] { ++returns; });
        QTest::keyClick(t.b, Qt::Key(tecla), Qt::KeyboardModifiers(modificador));
        QCOMPARE(returns, 1);
        QCOMPARE(QApplication::focusWidget(), t.b);
    }

    // What typed text becomes in a figure's field, one of capitals, both,
    // or neither: a "." stays a "." (the thousands separator), the numeric
    // keypad's decimal key types ",".
    void digitado_data()
    {
        QTest::addColumn<bool>("valor");
        QTest::addColumn<bool>("teclado"); // "." from the numeric keypad
        QTest::addColumn<bool>("maiusculas");
        QTest::addColumn<bool>("digitos");
        QTest::addColumn<QString>("antes");
        QTest::addColumn<bool>("selecionado");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("depois");
        QTest::newRow("milhar num valor") << true << false << false << false << "" << false << "1.000,50" << "1.000,50";
        QTest::newRow("ponto do teclado numérico") << true << true << false << false << "" << false << "12.5" << "12,5";
        QTest::newRow("teclado numérico sobre a seleção")
            << true << true << false << false << "99" << true << "1.5" << "1,5";
        QTest::newRow("vírgula fica") << true << false << false << false << "" << false << "3,25" << "3,25";
        QTest::newRow("teclado numérico num campo comum")
            << false << true << false << false << "" << false << "a.b" << "a.b";
        QTest::newRow("minúscula") << false << false << true << false << "" << false << "caneta azul" << "CANETA AZUL";
        QTest::newRow("acento") << false << false << true << false << "" << false << "ção" << "ÇÃO";
        QTest::newRow("minúscula num campo comum") << false << false << false << false << "" << false << "abc" << "abc";
        QTest::newRow("os dois") << true << false << true << false << "" << false << "kg 1.5" << "KG 1.5";
        QTest::newRow("só dígitos") << false << false << false << true << "" << false << "1a2.3,4 5" << "12345";
    }
    void digitado()
    {
        QFETCH(bool, valor);
        QFETCH(bool, teclado);
        QFETCH(bool, maiusculas);
        QFETCH(bool, digitos);
        QFETCH(QString, antes);
        QFETCH(bool, selecionado);
        QFETCH(QString, digitado);
        QFETCH(QString, depois);
        Tela t;
        int editados = 0;
        connect(t.a, &QLineEdit::textEdited, this, [&] { ++editados; });
        auto &c = ui::Campo::de(t.a);
        if (valor)
            c.valor(quantia::Tipo::Dinheiro, QStringLiteral("Valor"));
        if (maiusculas)
            c.maiusculas();
        if (digitos)
            c.soDigitos();
        t.a->setText(antes);
        if (selecionado)
            t.a->selectAll();
        t.form.show();
        // Typed key by key, accented letters too (QTest's own typing takes
        // Latin-1 only).
        for (const QChar ch : digitado) {
            const bool doTeclado = teclado && ch == u'.';
            QKeyEvent desce(QEvent::KeyPress, doTeclado ? int(Qt::Key_Period) : int(ch.toUpper().unicode()),
                            doTeclado ? Qt::KeypadModifier : Qt::NoModifier, QString(ch));
            QApplication::sendEvent(t.a, &desce);
        }
        QCOMPARE(t.a->text(), depois);
        // Each key that gets in edits the text once, as the person typed it.
        QCOMPARE(editados, digitos ? int(depois.size()) : int(digitado.size()));
    }

    // A figure's field read as its kind, named in the refusal; the first of
    // a screen's figures refused is the one the cursor goes to.
    void leValor_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("negativo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("erro"); // empty: read
        const int din = int(quantia::Tipo::Dinheiro), qtd = int(quantia::Tipo::Quantidade);
        QTest::newRow("a thousand") << din << false << "1.000" << 1000.0 << "";
        QTest::newRow("a quantity's thousandth") << qtd << false << "0,004" << 0.004 << "";
        QTest::newRow("money's third decimal") << din << false << "0,004" << 0.0
                                               << "Preço: '0,004' passa das casas decimais aceitas (2)";
        QTest::newRow("below 0") << din << false << "-5" << 0.0 << "Preço: '-5' não pode ser negativo";
        QTest::newRow("below 0 where allowed") << din << true << "-5" << -5.0 << "";
    }
    void leValor()
    {
        QFETCH(int, tipo);
        QFETCH(bool, negativo);
        QFETCH(QString, texto);
        QFETCH(double, valor);
        QFETCH(QString, erro);
        Tela t;
        ui::Campo::de(t.b).valor(quantia::Tipo(tipo), QStringLiteral("Preço"), negativo);
        QCOMPARE(ui::Campo::tipoDe(t.b), std::optional(quantia::Tipo(tipo)));
        QCOMPARE(ui::Campo::tipoDe(t.a), std::nullopt);
        t.a->setText(QStringLiteral("abc")); // no figure: never read, never refused
        t.b->setText(texto);
        double lido = -1;
        QString mensagem;
        QCOMPARE(ui::Campo::de(t.b).le(&lido, &mensagem), erro.isEmpty());
        QCOMPARE(lido, valor);
        QCOMPARE(mensagem, erro);
        mensagem.clear();
        QCOMPARE(ui::Campo::recusado({t.a, t.b}, &mensagem), erro.isEmpty() ? nullptr : t.b);
        QCOMPARE(mensagem, erro);
    }

    // The grid's current row and its data's current record follow each other.
    void gradeSegueDados()
    {
        QStandardItemModel modelo(5, 2);
        QTableView grade;
        grade.setModel(&modelo);
        grade.show();
        QList<int> escolhidas;
        auto &c = ui::Campo::de(&grade).segueLinha([&](int l) { escolhidas << l; });
        // The person moves: the data follows.
        grade.setCurrentIndex(modelo.index(2, 0));
        QTest::keyClick(&grade, Qt::Key_Down);
        QCOMPARE(escolhidas, QList<int>({2, 3}));
        // The data moves: the grid follows without answering back.
        c.mostraLinha(1);
        QCOMPARE(grade.currentIndex().row(), 1);
        QVERIFY(!c.movendo());
        {
            const ui::Campo::Movendo m(c);
            grade.setCurrentIndex(modelo.index(4, 0));
        }
        QCOMPARE(escolhidas, QList<int>({2, 3}));
        // A row outside the list clears the selection.
        c.mostraLinha(9);
        QVERIFY(grade.selectionModel()->selectedIndexes().isEmpty());
        QTest::keyClick(&grade, Qt::Key_Up);
        QCOMPARE(escolhidas.size(), 3);
    }


    // The screen closed with the focus in the field: nothing runs once the
    // screen's destructor has run (its base classes' hide the window and
    // clear the focus).
    void telaDestruida()
    {
        bool morta = false;
        int depois = 0;
        auto *t = new TelaQueMorre(&morta, &depois);
        t->show();
        t->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(t));
        t->campo->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), t->campo);
        delete t;
        QVERIFY(morta);
        QCOMPARE(depois, 0);
    }
};

MARVETTA_REGISTER_TEST(TestCampo)
#include "tst_campo.moc"
