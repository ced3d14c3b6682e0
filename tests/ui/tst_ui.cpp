/*
 * Drives the ui helpers through real Qt widgets and checks what a user would see: text typed,
 * focus moved, clicks counted, sizes and translated words shown. The keyboard cases mostly build a
 * small form, show it, make it the active window and wait for the focus with QTRY_COMPARE before
 * sending keys, since a key sent earlier could reach another widget. Table-driven cases come in
 * pairs: the _data slot fills columns that the slot of the same name fetches by name. Some helpers
 * keep state for the whole program, such as the queued dialog answers, the default locale and the
 * function keys in force, so cases clear it first, put it back last or let a screen's destruction
 * end it. The classes are declared in this .cpp, so the moc include at the end has to come after
 * them.
 */
#include "platform/ui/Arquivos.h"
#include "platform/ui/CabeNaTela.h"
#include "platform/ui/Campos.h"
#include "platform/ui/EncolheTexto.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/GuardaTeclas.h"
#include "platform/ui/LarguraColunas.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/Teclado.h"
#include "platform/ui/TeclasAplicacao.h"
#include "platform/ui/Traducoes.h"
#include "tests/support/ApoioTelas.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QDateTime>
#include <QTemporaryDir>
#include <QFile>
#include <QDir>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QDialog>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QTextEdit>
#include <QLineEdit>
#include <QMessageBox>
#include <QThread>
#include <QLocale>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <utime.h>

// Answers are queued before ui::showModal is called, because it returns only when the dialog is
// over and there is nobody to press a button meanwhile. The value it returns tells which answer
// closed the dialog.
class TestModal : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs init() before each test function and each data row, so an answer left queued by
    // a case that failed cannot close the next case's dialog.
    void init()
    {
        ui::clearHandlers();
        ui::clearShownLog();
    }

    void handlerAnswersTheDialog()
    {
        QDialog d;
        auto *ok = new QPushButton("Ok", &d);
        // The queued click finds the button by this object name, so the two strings must stay
        // equal.
        ok->setObjectName("BitBtn1");
        connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
        ui::queueClick("BitBtn1");
        QCOMPARE(ui::showModal(&d), int(QDialog::Accepted));
        // An empty queue shows that the click was taken by this dialog and not left for the next
        // one.
        QCOMPARE(ui::pendingHandlers(), 0);
        QVERIFY(!d.isVisible());
    }

    void handlersAreUsedInOrder()
    {
        QDialog a, b;
        // 7 and 9 are neither Rejected (0) nor Accepted (1), so they can come only from these
        // handlers; two different values also show a swap in their order.
        ui::queueHandler([](QDialog *d) { d->done(7); });
        ui::queueHandler([](QDialog *d) { d->done(9); });
        QCOMPARE(ui::showModal(&a), 7);
        QCOMPARE(ui::showModal(&b), 9);
    }

    void unansweredDialogIsCancelledNotBlocking()
    {
        QDialog d;
        // ignoreMessage does more than silence the warning: QtTest fails the case if no message
        // matching the pattern arrives.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Diálogo sem resposta"));
        QCOMPARE(ui::showModal(&d), int(QDialog::Rejected));
        QVERIFY(!d.isVisible());
    }

    void keyReachesFocusedWidget()
    {
        QDialog d;
        auto *edit = new QLineEdit(&d);
        new QVBoxLayout(&d);
        d.layout()->addWidget(edit);
        // The dialog is not on screen yet; Qt remembers the focus asked for here and gives it to
        // the field when the window is activated.
        edit->setFocus();
        // Key_A names the key, not a capital letter: without Shift it has to type a small "a".
        ui::queueKey(Qt::Key_A);
        ui::showModal(&d);
        QCOMPARE(edit->text(), QString("a"));
    }

    // Keys typed on a screen and still waiting in the queue when a box opens
    // over it, the box slow to come up (past the question's hold): a box
    // never takes them, neither as an answer nor as its text, and they do
    // not land in the field under it either.
    void keysTypedBeforeABoxNeverReachIt_data()
    {
        // "pergunta" builds a QMessageBox; the other value builds a plain dialog with a text field
        // and a default Ok button.
        QTest::addColumn<QString>("janela");
        QTest::newRow("Qt's question box") << "pergunta";
        QTest::newRow("a box asking for a text") << "texto";
    }
    void keysTypedBeforeABoxNeverReachIt()
    {
        QFETCH(QString, janela);
        QWidget tela;
        auto *campo = new QLineEdit(&tela);
        tela.show();
        QApplication::setActiveWindow(&tela);
        campo->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), campo);
        // The text already in the field under the box. It must still be exactly "341" at the end,
        // which shows that none of the queued keys fell through to it.
        QTest::keyClicks(campo, "341");

        // Declared after tela so that it is destroyed first. The dialog is also a child of tela,
        // and going first takes it off tela's list of children, so it is not deleted twice.
        std::unique_ptr<QDialog> d;
        QLineEdit *texto = nullptr;
        if (janela == "pergunta") {
            auto *m = new QMessageBox(QMessageBox::Question, "ATENÇÃO", "Conta Nao cadastrada.. cadastra ?",
                                      QMessageBox::Yes | QMessageBox::No, &tela);
            // With Yes as the default, a stray Return would answer the question by itself, which
            // is what the case must be able to notice.
            m->setDefaultButton(QMessageBox::Yes);
            d.reset(m);
        } else {
            d = std::make_unique<QDialog>(&tela);
            texto = new QLineEdit(d.get());
            auto *ok = new QPushButton("Ok", d.get());
            // The default button makes a stray Return close this box too, as Yes does in the
            // question box.
            ok->setDefault(true);
            connect(ok, &QPushButton::clicked, d.get(), &QDialog::accept);
            auto *l = new QVBoxLayout(d.get());
            l->addWidget(texto);
            l->addWidget(ok);
            // The plain dialog asks for the discarding by this call; the question box is given no
            // such call here, and the checks below are the same for both.
            ui::DescartaTeclasAnteriores(d.get());
        }
        // The box comes up slowly: its showing takes longer than the hold.
        const MostraLento lenta(d.get(), ui::GuardaTeclasMs() + 40);
        // Typed before it opens, still in the queue.
        teclasNaFila({Qt::Key_B, Qt::Key_A, Qt::Key_Space, Qt::Key_Return});
        // Read inside the handler, while the box is still up, because both facts are gone once
        // done() closes it. aberta stays false when the box is no longer visible by the time the
        // handler runs, which is how a stray key's answer shows.
        bool aberta = false;
        QString digitado;
        // The captures by reference hold because showModal runs the handler before returning,
        // while these locals still exist.
        ui::queueHandler([&](QDialog *dd) {
            aberta = dd->isVisible();
            if (texto)
                digitado = texto->text();
            if (aberta)
                dd->done(42);
        });
        // 42 is no standard button's value and neither Accepted nor Rejected, so getting it back
        // means that the handler closed the box and no key did.
        const int r = ui::showModal(d.get());
        // Had the queued keys landed here, B, A and Space would have been added after the 341.
        QCOMPARE(campo->text(), QString("341"));
        QVERIFY2(aberta, "a key typed before the box answered it");
        QCOMPARE(r, 42);
        QCOMPARE(digitado, QString());
        QCOMPARE(ui::pendingHandlers(), 0);
    }
};

// Walks the focus through fields laid out as a, b, own, c: Return takes it from a to b, keypad
// Enter from b to own, and there it stays because own has opted out.
class TestEnterAsTab : public QObject {
    Q_OBJECT
private slots:
    void enterMovesToNextField()
    {
        QWidget form;
        auto *layout = new QVBoxLayout(&form);
        auto *a = new QLineEdit(&form);
        auto *b = new QLineEdit(&form);
        auto *own = new QLineEdit(&form);
        auto *c = new QLineEdit(&form);
        // A dynamic property on the field itself is the way out for one that needs Return for its
        // own use.
        own->setProperty("enterAsTab", false);
        for (QWidget *w : {a, b, own, c})
            layout->addWidget(w);
        // One call on the form has to serve the fields inside it; none of them is given a filter
        // of its own here.
        ui::EnterAsTab::install(&form);
        form.show();
        // Waits for the window but goes on whatever the result; the case depends on the focus
        // check below instead.
        QVERIFY(QTest::qWaitForWindowExposed(&form) || true);
        form.activateWindow();
        a->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), a);
        QTest::keyClick(a, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), b);
        // The keypad's Enter is another Qt key than Return and carries KeypadModifier, so it is
        // tried apart from it.
        QTest::keyClick(b, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(QApplication::focusWidget(), own);
        int returns = 0;
        // The signal shows that own received the Return itself; the focus check after it shows
        // that the key did not also move on to c.
        connect(own, &QLineEdit::returnPressed, this, [&] { ++returns; });
        QTest::keyClick(own, Qt::Key_Return);
        QCOMPARE(returns, 1);
        QCOMPARE(QApplication::focusWidget(), own);
        // Other keys are typed as usual.
        QTest::keyClick(own, Qt::Key_X);
        QCOMPARE(own->text(), QString("x"));
    }
};

// Key presses made from Windows virtual-key codes, as the on-screen
// keyboards send them, typed into the field that has the focus.
class TestTeclado : public QObject {
    Q_OBJECT

    // Counts the keys that reach the form unused by the field.
    struct Sobras : QObject {
        // Kept in order of arrival, so the check sees both which keys came through and how many
        // times.
        QList<int> teclas;
        // Installed on the form and not on the field, so it sees a key only when the field has
        // ignored it and Qt hands it to the parent. It returns false to let the event go on as if
        // nobody had looked, and the cast is valid because the type was checked first.
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::KeyPress)
                teclas << static_cast<QKeyEvent *>(e)->key();
            return false;
        }
    };

private slots:
    void typesIntoTheFocusedField_data()
    {
        // Virtual-key codes of digits and letters are those of the characters, letters as
        // capitals: 49 is 1 and 68 is D, which must come out as "d" because no shift is held.
        QTest::addColumn<QList<int>>("codigos");
        QTest::addColumn<QString>("texto");
        QTest::newRow("digits") << QList<int>{49, 50, 48, 57} << "1209";
        QTest::newRow("letters, no shift held") << QList<int>{68, 69, 86} << "dev";
        QTest::newRow("keypad signs") << QList<int>{51, 106, 55, 111, 50} << "3*7/2";
        QTest::newRow("comma, full stop, backslash, space") << QList<int>{188, 190, 226, 32} << ",.\\ ";
        // 49 and 50 type "12", 8 takes the 2 back and 51 adds the 3: "13".
        QTest::newRow("backspace") << QList<int>{49, 50, 8, 51} << "13";
        QTest::newRow("unknown code types nothing") << QList<int>{49, 255, 50} << "12";
    }
    void typesIntoTheFocusedField()
    {
        QFETCH(QList<int>, codigos);
        QFETCH(QString, texto);
        QWidget form;
        auto *layout = new QVBoxLayout(&form);
        auto *outro = new QLineEdit(&form);
        auto *campo = new QLineEdit(&form);
        layout->addWidget(outro);
        layout->addWidget(campo);
        form.show();
        QApplication::setActiveWindow(&form);
        campo->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), campo);
        // PressionaTecla must report whether the code stands for a key at all: false exactly when
        // TeclaDoCodigoVirtual gives a key of 0. An unknown code in the middle must not stop the
        // ones after it.
        for (int c : codigos)
            QCOMPARE(ui::PressionaTecla(c), ui::TeclaDoCodigoVirtual(c).key != 0);
        // Delivers whatever is still posted, so the text is read after the keys have arrived
        // whether they were sent at once or queued.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(campo->text(), texto);
        // The first field stays empty, so the keys went to the one with the focus and not simply
        // to the first that takes text.
        QCOMPARE(outro->text(), QString());
    }

    void enterGoesToTheFieldThenItsParents()
    {
        QWidget form;
        auto *layout = new QVBoxLayout(&form);
        auto *campo = new QLineEdit(&form);
        layout->addWidget(campo);
        // Going out of scope before form is fine: Qt drops a destroyed object from the event
        // filters.
        Sobras sobras;
        form.installEventFilter(&sobras);
        int enter = 0;
        connect(campo, &QLineEdit::returnPressed, this, [&] { ++enter; });
        form.show();
        QApplication::setActiveWindow(&form);
        campo->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), campo);
        // 13 is the virtual code of Enter. One press has to be seen twice: by the field, as
        // returnPressed, and then by its form.
        QVERIFY(ui::PressionaTecla(13));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(enter, 1);
        // A line edit leaves Return to its form too (a dialog's default button).
        QCOMPARE(sobras.teclas, QList<int>{Qt::Key_Return});
    }

    void nothingFocused()
    {
        // A case run before may have left a field focused, so the focus is cleared rather than
        // taken to be empty.
        QWidget *foco = QApplication::focusWidget();
        if (foco)
            foco->clearFocus();
        // 49 would type a 1 if there were a field for it, so false here is about the missing focus
        // and not about the code.
        QVERIFY(!ui::PressionaTecla(49));
    }
};

// A field reached from the keyboard has its whole text selected, so a digit
// typed into the quantity "1" gives that digit, not "12"; a click puts the
// cursor where it falls.
class TestAutoSelecao : public QObject {
    Q_OBJECT
private slots:
    void typingReplacesOnlyWhenReachedByKeyboard_data()
    {
        // Each row starts from "1" and types a 2. "2" means the old text was selected and
        // replaced, "12" that it stayed and the cursor was after it.
        QTest::addColumn<QString>("como");
        QTest::addColumn<QString>("texto");
        QTest::newRow("Tab from the previous field") << "tab" << "2";
        QTest::newRow("focus set by the program") << "programa" << "2";
        QTest::newRow("mouse click") << "clique" << "12";
        QTest::newRow("field that keeps its text") << "semAuto" << "12";
        QTest::newRow("back from a completer's list") << "popup" << "12";
        QTest::newRow("file dialog's name field") << "arquivo" << "12";
    }
    void typingReplacesOnlyWhenReachedByKeyboard()
    {
        QFETCH(QString, como);
        QFETCH(QString, texto);
        // A file dialog's own fields, as the program's export dialogs open.
        QFileDialog dialogo;
        // Only Qt's own dialog is made of widgets that can be searched; a native one would have no
        // fileNameEdit to find.
        dialogo.setOption(QFileDialog::DontUseNativeDialog);
        QWidget widget;
        // Both windows are made, but form refers to just one, so the steps below are written once
        // for the plain form and the file dialog.
        QWidget &form = como == "arquivo" ? static_cast<QWidget &>(dialogo) : widget;
        auto *layout = new QVBoxLayout;
        auto *antes = new QLineEdit(&form);
        auto *quantidade = new QLineEdit(QStringLiteral("1"), &form);
        if (como == "arquivo") {
            // The dialog's own name field takes the place of the previous field, and quantidade is
            // moved in beside it under the same parent, so that it stands as one of the dialog's
            // fields.
            antes = form.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(antes);
            quantidade->setParent(antes->parentWidget());
            antes->parentWidget()->layout()->addWidget(quantidade);
            QWidget::setTabOrder(antes, quantidade);
        } else {
            form.setLayout(layout);
            layout->addWidget(antes);
            layout->addWidget(quantidade);
        }
        // Set before the focus arrives, since the choice between selecting and keeping is made on
        // arrival.
        if (como == "semAuto")
            quantidade->setProperty("autoSelect", false);
        form.show();
        QApplication::setActiveWindow(&form);
        antes->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), antes);
        // Each way brings the focus with another Qt reason: Tab, mouse, popup, and the default
        // OtherFocusReason for the three that end in a plain setFocus(): "programa", "semAuto" and
        // "arquivo".
        if (como == "tab")
            QTest::keyClick(antes, Qt::Key_Tab);
        else if (como == "clique")
            QTest::mouseClick(quantidade, Qt::LeftButton, {}, QPoint(quantidade->width() - 4, quantidade->height() / 2));
        else if (como == "popup")
            quantidade->setFocus(Qt::PopupFocusReason);
        else
            quantidade->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), quantidade);
        if (como == "clique")
            quantidade->end(false);
        QTest::keyClick(quantidade, Qt::Key_2);
        QCOMPARE(quantidade->text(), texto);
    }

    // A date field clicked anywhere takes the digits from its first place,
    // empty or filled; reached by Tab it starts on its first blank.
    void dataClicadaDigitadaDoInicio_data()
    {
        // antes is the text already in the field, como the way the focus gets there and depois
        // what the same six digits must leave in every row.
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("como");
        QTest::addColumn<QString>("depois");
        QTest::newRow("empty, clicked at the end") << "" << "clique" << "10/12/26";
        // A click in the middle must not keep the first part of the old date: all six digits are
        // typed over, from the first place on.
        QTest::newRow("filled, clicked in the middle") << "01/01/25" << "clique" << "10/12/26";
        QTest::newRow("empty, reached by Tab") << "" << "tab" << "10/12/26";
    }
    void dataClicadaDigitadaDoInicio()
    {
        QFETCH(QString, antes);
        QFETCH(QString, como);
        QFETCH(QString, depois);
        QWidget form;
        auto *layout = new QVBoxLayout(&form);
        auto *outro = new QLineEdit(&form);
        auto *data = new QLineEdit(&form);
        // Each 9 takes one digit, the slashes stay in place and _ marks a blank. Typing skips the
        // slashes, so 101226 becomes 10/12/26.
        data->setInputMask(QStringLiteral("99/99/99;_"));
        data->setText(antes);
        layout->addWidget(outro);
        layout->addWidget(data);
        form.show();
        QApplication::setActiveWindow(&form);
        outro->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), outro);
        // Three quarters along is far from the first place, so a cursor left where the click fell
        // would put the digits in the wrong part of the date.
        if (como == "clique")
            QTest::mouseClick(data, Qt::LeftButton, {}, QPoint(data->width() * 3 / 4, data->height() / 2));
        else
            QTest::keyClick(outro, Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), data);
        // Anything the click or the focus change left for the event loop runs here, before the
        // first digit is typed.
        QCoreApplication::processEvents();
        QTest::keyClicks(data, QStringLiteral("101226"));
        QCOMPARE(data->text(), depois);
    }
};

class TestTeclasBotoes : public QObject {
    Q_OBJECT
private slots:
    // Enter on a focused button presses it; on a field it does what the
    // field does. Alt+letter nobody answers types nothing.
    void teclas_data()
    {
        QTest::addColumn<QString>("foco"); // "botao", "ferramenta", "desligado", "campo"
        // The key and its modifiers travel as plain ints and are cast back to Qt's types when the
        // key is sent.
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificadores");
        // The clicks of the three buttons added together; texto is what the field must hold
        // afterwards, also in the rows where the key goes to a button.
        QTest::addColumn<int>("cliques");
        QTest::addColumn<QString>("texto");
        QTest::newRow("Enter on a button") << "botao" << int(Qt::Key_Return) << 0 << 1 << "";
        QTest::newRow("keypad Enter on a button") << "botao" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 1 << "";
        QTest::newRow("Enter on a tool button") << "ferramenta" << int(Qt::Key_Return) << 0 << 1 << "";
        QTest::newRow("Enter on a disabled button") << "desligado" << int(Qt::Key_Return) << 0 << 0 << "";
        QTest::newRow("Shift+Enter on a button") << "botao" << int(Qt::Key_Return) << int(Qt::ShiftModifier) << 0 << "";
        // To be read with the next row: the same X types "x" without Alt, so the empty text here
        // is due to the modifier and not to a field that takes no keys.
        QTest::newRow("Alt+letter in a field") << "campo" << int(Qt::Key_X) << int(Qt::AltModifier) << 0 << "";
        QTest::newRow("a letter in a field") << "campo" << int(Qt::Key_X) << 0 << 0 << "x";
    }
    void teclas()
    {
        QFETCH(QString, foco);
        QFETCH(int, tecla);
        QFETCH(int, modificadores);
        QFETCH(int, cliques);
        QFETCH(QString, texto);
        // A dialog answers Return by pressing its default button. With autoDefault turned off
        // below there is none, so a click counted here comes from the button that got the key.
        QDialog form;
        auto *layout = new QVBoxLayout(&form);
        auto *campo = new QLineEdit(&form);
        auto *botao = new QPushButton(QStringLiteral("Confirma"), &form);
        auto *ferramenta = new QToolButton(&form);
        auto *desligado = new QPushButton(QStringLiteral("Desligado"), &form);
        for (QWidget *w : {static_cast<QWidget *>(campo), static_cast<QWidget *>(botao),
                           static_cast<QWidget *>(ferramenta), static_cast<QWidget *>(desligado)})
            layout->addWidget(w);
        // As the program's screens do: no default button.
        for (QPushButton *b : {botao, desligado})
            b->setAutoDefault(false);
        ferramenta->setFocusPolicy(Qt::StrongFocus);
        // One counter for all three buttons, so a press that reached the wrong one would count as
        // well.
        int n = 0;
        for (QAbstractButton *b : {static_cast<QAbstractButton *>(botao), static_cast<QAbstractButton *>(ferramenta),
                                   static_cast<QAbstractButton *>(desligado)})
            connect(b, &QAbstractButton::clicked, &form, [&n] { ++n; });
        form.show();
        QApplication::setActiveWindow(&form);
        QWidget *alvo = foco == "botao" ? static_cast<QWidget *>(botao)
                        : foco == "ferramenta" ? static_cast<QWidget *>(ferramenta)
                        : foco == "desligado" ? static_cast<QWidget *>(desligado)
                                              : static_cast<QWidget *>(campo);
        if (foco == "desligado") {
            desligado->setFocus();
            desligado->setEnabled(false);
            // A disabled button loses the focus; give the key to it directly.
            QTest::keyClick(desligado, Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
        } else {
            alvo->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), alvo);
            QTest::keyClick(alvo, Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
        }
        QCOMPARE(n, cliques);
        QCOMPARE(campo->text(), texto);
        // Qt keeps this mark on the window once it is worked from the keyboard, and styles use it
        // to decide whether to draw the focus frame. The three "botao" rows expect it, the
        // Shift+Enter one too, though it clicks nothing.
        if (foco == "botao")
            QVERIFY(form.testAttribute(Qt::WA_KeyboardFocusChange));
    }
};

// Loading the translations also changes the program's default locale, so both cases set it back to
// C at their end to keep it from the cases run later.
class TestTraducoes : public QObject {
    Q_OBJECT
private slots:
    // Qt's own file dialog speaks Portuguese whatever LANG says.
    void dialogosDoQtEmPortugues()
    {
        // Done before any dialog is made, because Qt's dialogs take their texts as they are built.
        QVERIFY(ui::CarregaTraducoesQt());
        // Qt looks a text up by its class and its English words, so both must be written exactly
        // as Qt has them.
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QString("Procurar em:"));
        QFileDialog d;
        d.setOption(QFileDialog::DontUseNativeDialog);
        d.setAcceptMode(QFileDialog::AcceptOpen);
        d.show();
        QStringList textos;
        for (QAbstractButton *b : d.findChildren<QAbstractButton *>())
            textos << b->text();
        // The & that marks the shortcut letter may or may not be there. On a failure the message
        // lists the buttons actually found.
        QVERIFY2(textos.contains("&Abrir") || textos.contains("Abrir"), qPrintable(textos.join('|')));
        QVERIFY2(textos.contains("Cancelar"), qPrintable(textos.join('|')));
        // Month names and numbers Qt writes by itself, as a calendar shows them.
        QCOMPARE(QLocale().monthName(12, QLocale::ShortFormat).left(3), QString("dez"));
        // Shows the decimal comma and the two places kept: 21.9 gives 21,90.
        QCOMPARE(QLocale().toString(21.9, 'f', 2), QString("21,90"));
        QCalendarWidget calendario;
        calendario.setSelectedDate(QDate(2026, 12, 14));
        calendario.show();
        QStringList meses;
        // The calendar writes its month on a tool button in the bar above the days, so the name is
        // looked for among those.
        for (QToolButton *b : calendario.findChildren<QToolButton *>())
            meses << b->text();
        QVERIFY2(meses.contains("dezembro"), qPrintable(meses.join('|')));
        QLocale::setDefault(QLocale::c());
    }

    // The program's file dialog (the reports' "Exportar relatório", the
    // preview's "Salvar") in Portuguese whatever LANG says: Qt's own texts,
    // and the folder's type, the sizes and the dates in its list.
    void dialogoDeArquivoEmPortugues()
    {
        QVERIFY(ui::CarregaTraducoesQt());
        QTemporaryDir pasta;
        QVERIFY(pasta.isValid());
        // A fixed local time, given to the file and to the folder, so that the date column can be
        // compared as plain text.
        const QDateTime quando(QDate(2026, 12, 14), QTime(10, 5));
        QVERIFY(QDir(pasta.path()).mkdir("vendas"));
        QFile arquivo(pasta.filePath("relatorio.pdf"));
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        // 1536 bytes are 1.5 times 1024, a size whose decimals show in the list: "1,50 KiB".
        QCOMPARE(arquivo.write(QByteArray(1536, 'x')), 1536);
        arquivo.close();
        // The access and the modification time, set only after the file has been written and
        // closed, since a later write would renew the date.
        const utimbuf tempos{time_t(quando.toSecsSinceEpoch()), time_t(quando.toSecsSinceEpoch())};
        for (const char *nome : {"relatorio.pdf", "vendas"})
            QCOMPARE(::utime(QFile::encodeName(pasta.filePath(nome)).constData(), &tempos), 0);

        // The last argument, true, must give a dialog for saving: the texts checked below include
        // "&Salvar" and not the button for opening.
        const std::unique_ptr<QFileDialog> d =
            ui::DialogoArquivo(nullptr, "Exportar relatório", "Arquivo PDF (*.pdf)|*.pdf", pasta.path(), true);
        d->show();
        QStringList textos;
        for (QAbstractButton *b : d->findChildren<QAbstractButton *>())
            textos << b->text();
        // Labels are added to the buttons' texts because "Procurar em:" is a label.
        for (QLabel *l : d->findChildren<QLabel *>())
            textos << l->text();
        for (const char *t : {"&Salvar", "Cancelar", "Procurar em:"})
            QVERIFY2(textos.contains(t), qPrintable(textos.join('|')));
        // The name Qt gives to the detailed list in its own dialog. findChild reaches it whether
        // or not that view is the one showing.
        auto *lista = d->findChild<QTreeView *>("treeView");
        QVERIFY(lista);
        QAbstractItemModel *m = lista->model();
        QStringList titulos;
        for (int c = 0; c < m->columnCount(); ++c)
            titulos << m->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titulos, (QStringList{"Nome", "Tamanho", "Tipo", "Data de modificação"}));
        // Reads the folder's rows from the model each time it is called, one string per row with
        // the cells joined by |. Sorting makes the result independent of the list's own order, so
        // relatorio.pdf comes first and vendas second.
        const auto linhas = [&] {
            QStringList l;
            const QModelIndex raiz = lista->rootIndex();
            for (int r = 0; r < m->rowCount(raiz); ++r) {
                QStringList celulas;
                for (int c = 0; c < m->columnCount(raiz); ++c)
                    celulas << m->index(r, c, raiz).data().toString();
                l << celulas.join('|');
            }
            l.sort();
            return l;
        };
        // The file system model reads the folder in the background: rows come first and their
        // details may follow. QTRY_COMPARE calls linhas again until they are there, so a plain
        // comparison here could fail on timing alone.
        QTRY_COMPARE(linhas().size(), 2);
        QTRY_COMPARE(linhas().value(1), QString("vendas||Pasta|14/12/2026 10:05"));
        // The cells in the order of the titles checked above: name, size, type and date. The
        // folder's row has its size empty, hence the two bars together in its text.
        const QStringList pdf = linhas().value(0).split('|');
        QCOMPARE(pdf.value(0), QString("relatorio.pdf"));
        QCOMPARE(pdf.value(1), QString("1,50 KiB"));
        QCOMPARE(pdf.value(2), QString("Documento PDF"));
        QCOMPARE(pdf.value(3), QString("14/12/2026 10:05"));
        QLocale::setDefault(QLocale::c());
    }
};

namespace {
// A model declaring its columns' widths (0: none), whose rows are read
// again as a dataset's reopening resets its grid.
class ModeloRecarregado : public QStandardItemModel {
public:
    using QStandardItemModel::QStandardItemModel;
    // One width per column, from the left. value() gives 0 past the end of a shorter list, which
    // counts as none declared.
    QList<int> larguras;
    // A column without a width answers with an invalid QVariant and not with 0, so a reader can
    // tell "nothing declared" from a number. Every other role, the titles among them, goes to the
    // base class.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == ui::LarguraColunaRole)
            return larguras.value(section) > 0 ? QVariant(larguras.value(section)) : QVariant();
        return QStandardItemModel::headerData(section, orientation, role);
    }
    // A reset with no change inside it: the data are the same, but views are told to start over,
    // which makes a header build its columns again.
    void recarrega()
    {
        beginResetModel();
        endResetModel();
    }
};
} // namespace

// Grids open with the widths their model declares for its columns.
class TestLargurasColunas : public QObject {
    Q_OBJECT
private slots:
    void larguras_data()
    {
        QTest::addColumn<QString>("caso");
        // The width each column must end with. A column with -1 is not compared in the loop.
        QTest::addColumn<QList<int>>("esperadas");
        // The model declares 150, nothing, 40 and 220; the default is 100.
        QTest::newRow("declared widths at show") << "mostra" << QList<int>{150, 100, 40, 220};
        QTest::newRow("a width the screen set first stays") << "tela" << QList<int>{150, 100, 55, 220};
        QTest::newRow("the stretched last column is left to the view") << "estica" << QList<int>{150, 100, 40, -1};
        QTest::newRow("columns added after showing") << "depois" << QList<int>{150, 100, 40, 220};
        QTest::newRow("a column the user dragged survives a reload") << "arrasta" << QList<int>{150, 100, 90, 220};
        QTest::newRow("a tree's columns") << "arvore" << QList<int>{150, 100, 40, 220};
        // -2: what the column's title needs, more than the 40 declared.
        QTest::newRow("a title wider than its width") << "titulo" << QList<int>{150, 100, -2, 220};
    }
    void larguras()
    {
        QFETCH(QString, caso);
        QFETCH(QList<int>, esperadas);
        // Takes no view, so the grids made below have to be picked up without being named to it.
        ui::InstalaLargurasColunas();
        // "depois" starts with one column and gets the other three once on screen. The widths of
        // all four are declared from the start, so they are known before their columns exist.
        ModeloRecarregado modelo(3, caso == "depois" ? 1 : 4);
        modelo.larguras = {150, 0, 40, 220};
        QWidget form;
        // Wide enough for "estica": 150 + 100 + 40 take 290 of the 800, so the stretched last
        // column ends well above the 220 it declares.
        form.resize(800, 300);
        auto *layout = new QVBoxLayout(&form);
        QTableView tabela;
        QTreeView arvore;
        QAbstractItemView *grade = &tabela;
        QHeaderView *cabecalho = tabela.horizontalHeader();
        // A tree's header stretches its last column unless told not to, which would hide the
        // declared 220. The default of 100 gives the column with no width the same size the table
        // rows expect.
        if (caso == "arvore") {
            grade = &arvore;
            cabecalho = arvore.header();
            cabecalho->setStretchLastSection(false);
            cabecalho->setDefaultSectionSize(100);
        }
        layout->addWidget(grade);
        // Set before the model reaches the view, so the long title is already there when the
        // widths are first worked out.
        if (caso == "titulo")
            modelo.setHeaderData(2, Qt::Horizontal, QStringLiteral("VENCIMENTO DO TITULO"));
        grade->setModel(&modelo);
        // The screen's own choice comes after the model and before showing. Its 55 must win over
        // the declared 40.
        if (caso == "tela")
            cabecalho->resizeSection(2, 55);
        if (caso == "estica")
            cabecalho->setStretchLastSection(true);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        if (caso == "depois")
            modelo.setColumnCount(4);
        // 90 stands for the user's drag. After the reset the model still declares 40, so going
        // back to that would lose the user's width.
        if (caso == "arrasta") {
            cabecalho->resizeSection(2, 90);
            modelo.recarrega();
        }
        QCOMPARE(cabecalho->count(), 4);
        for (int c = 0; c < esperadas.size(); ++c) {
            // The title's width depends on font and style, so it is asked of the header and not
            // written as a number. It must first be more than 40, or the row would show nothing;
            // then it becomes the exact width expected.
            if (esperadas[c] == -2) {
                QVERIFY(cabecalho->sectionSizeHint(c) > 40);
                esperadas[c] = cabecalho->sectionSizeHint(c);
            }
            // Comes after -2 has been replaced, so only the columns marked -1 are passed over.
            if (esperadas[c] < 0)
                continue;
            QVERIFY2(cabecalho->sectionSize(c) == esperadas[c],
                     qPrintable(QString("column %1: %2 px, expected %3").arg(c).arg(cabecalho->sectionSize(c)).arg(esperadas[c])));
        }
        if (caso == "estica") // stretched over what the others leave
            QVERIFY(cabecalho->sectionSize(3) != 220);
    }
};

// Windows drawn for a larger display, on a small one.
class TestCabeNaTela : public QObject {
    Q_OBJECT
private slots:
    // A hand-placed 1000 x 632 window (a heading band across the top with a
    // close button on its right, a text area below) on an 800 x 600 screen.
    void handPlacedWindowShrinksWithItsEdges()
    {
        QDialog janela;
        // A fixed size sets the minimum and the maximum alike, so the window cannot shrink unless
        // those limits are brought down with it.
        janela.setFixedSize(1000, 632);
        auto *faixa = new QWidget(&janela);
        faixa->setGeometry(3, 3, 994, 41);
        auto *titulo = new QLabel("Visualizar", faixa);
        titulo->setGeometry(454, 0, 500, 41);
        auto *fecha = new QToolButton(faixa);
        fecha->setGeometry(959, 0, 35, 41);
        auto *texto = new QTextEdit(&janela);
        texto->setGeometry(3, 44, 994, 585);
        auto *ok = new QPushButton("OK", &janela);
        ok->setGeometry(900, 590, 90, 30);

        // The window has 200 too much in width (1000 - 800) and 32 in height (632 - 600). The
        // sizes and places below come from taking these off the widgets that reach, or stand near,
        // the right and bottom edges.
        ui::CabeNaTela(&janela, QRect(0, 0, 800, 600));
        QCOMPARE(janela.size(), QSize(800, 600));
        QCOMPARE(janela.minimumSize(), janela.maximumSize()); // still fixed
        // 994 - 200 = 794, which keeps 3 px free on both sides: 3 + 794 + 3 = 800. The band lies
        // at the top, so its height stays.
        QCOMPARE(faixa->geometry(), QRect(3, 3, 794, 41));
        QCOMPARE(fecha->geometry(), QRect(759, 0, 35, 41)); // on the band's right still
        // The title keeps its left edge and gives up the whole 200 in width. It ends 40 px before
        // the band's right edge both before (994 - 954) and after (794 - 754).
        QCOMPARE(titulo->geometry(), QRect(454, 0, 300, 41));
        // Shrinks both ways: 994 - 200 = 794 and 585 - 32 = 553. Its bottom falls at 44 + 553 =
        // 597, still 3 px above the window's.
        QCOMPARE(texto->geometry(), QRect(3, 44, 794, 553));
        // The button moves and keeps its size: 900 - 200 = 700 and 590 - 32 = 558, so it stays 10
        // px from the right edge and 12 from the bottom.
        QCOMPARE(ok->geometry(), QRect(700, 558, 90, 30));
        // No widget may stick out of its parent, at any depth. Separate windows have places of
        // their own, and names starting with qt_ belong to Qt's internal parts, such as those
        // inside the text area.
        for (QWidget *w : janela.findChildren<QWidget *>())
            if (!w->isWindow() && !w->objectName().startsWith("qt_"))
                QVERIFY(w->parentWidget()->rect().contains(w->geometry()));
        QCOMPARE(janela.pos(), QPoint(0, 0));
    }

    void fittingWindowIsLeftAlone()
    {
        // Small enough in both directions and already inside the area, so neither its size nor its
        // place may change.
        QDialog janela;
        janela.resize(400, 300);
        janela.move(50, 60);
        ui::CabeNaTela(&janela, QRect(0, 0, 800, 600));
        QCOMPARE(janela.geometry().size(), QSize(400, 300));
        QCOMPARE(janela.pos(), QPoint(50, 60));
    }

    void maximisedWindowTakesTheArea()
    {
        QDialog janela;
        janela.resize(1000, 760);
        janela.setWindowState(Qt::WindowMaximized);
        // The area starts 24 px down, as under a bar at the top of the screen. 1000 x 760 is too
        // tall for it yet narrower, so the full 1366 shows that a maximised window takes the whole
        // area and is not merely cut to fit.
        ui::CabeNaTela(&janela, QRect(0, 24, 1366, 744));
        QCOMPARE(janela.geometry(), QRect(0, 24, 1366, 744));
    }

    // A name longer than its place shrinks down to the smallest font, and is
    // only cut beyond that.
    void longNameShrinksToFit()
    {
        QLabel l("JOÃO BATISTA DA SILVA");
        QFont f("Arial");
        f.setPointSize(10);
        f.setBold(true);
        l.setFont(f);
        // Ten pixels less than the name needs in its own font: too narrow as it is, but a slightly
        // smaller font is enough.
        l.resize(QFontMetrics(f).horizontalAdvance(l.text()) - 10, 20);
        QVERIFY(!ui::TextoCabe(&l));
        ui::EncolheParaCaber(&l);
        // The name fits now although font() still says 10 points below, so the smaller size must
        // not be looked for in the label's font property.
        QVERIFY(ui::TextoCabe(&l));
        QCOMPARE(l.font().pointSize(), 10); // the label's own font is kept
        // More than twice as many letters in the same width, so that not even the smallest font
        // allowed can hold them.
        l.setText("JOÃO BATISTA DA SILVA DOS SANTOS PEREIRA DE ALMEIDA");
        QVERIFY(!ui::TextoCabe(&l));
    }
};

// Ribbon pages made on demand: each page's groups are made once, when the
// page first comes on screen or its groups are asked for, and a page made on
// screen is shown and laid out at once.
class TestRibbon : public QObject {
    Q_OBJECT

    struct Janela {
        // Declared before ribbon, whose initializer takes its address; as its parent, the window
        // also deletes the ribbon.
        QWidget janela;
        ui::Ribbon *ribbon = new ui::Ribbon(&janela);
        // How many times each page has been filled. The filling keeps a pointer to this struct to
        // count here, so a Janela must stay where it was made.
        int feitas[3] = {0, 0, 0};
        Janela()
        {
            (new QVBoxLayout(&janela))->addWidget(ribbon);
            janela.resize(600, 200);
            for (int i = 0; i < 3; ++i)
                ribbon->addTab(QString("Aba %1").arg(i))->preencheQuandoPreciso([this, i](ui::RibbonTab &aba) {
                    ++feitas[i];
                    aba.addGroup(QString("Grupo %1").arg(i))->addButton(QString("Botão %1").arg(i), QIcon(), {});
                });
        }
        // The page's one button, on screen and inside its page.
        bool botaoNaTela(int i)
        {
            // Asking for the groups makes a page that was not made yet, so the counts in feitas
            // have to be checked before this is called, as the case below does.
            const QList<ui::RibbonGroup *> g = ribbon->tab(i)->groups();
            if (g.size() != 1 || g[0]->buttons().size() != 1)
                return false;
            QToolButton *b = g[0]->buttons()[0];
            // The button sits inside a group, so its corner is translated into the page's
            // coordinates before the two rectangles are compared.
            const QRect r(b->mapTo(ribbon->tab(i), QPoint(0, 0)), b->size());
            // Being visible is not enough: a button added but not laid out may have no size or lie
            // outside the page, so both are checked too.
            return b->isVisible() && !b->size().isEmpty() && ribbon->tab(i)->rect().contains(r);
        }
    };

private slots:
    void paginasFeitasUmaVezQuandoPrecisas()
    {
        Janela j;
        // Adding the tabs alone must fill none of them.
        QCOMPARE(QList<int>(std::begin(j.feitas), std::end(j.feitas)), QList<int>({0, 0, 0}));
        // Asked for while hidden.
        QCOMPARE(j.ribbon->tab(2)->groups().size(), 1);
        QCOMPARE(j.feitas[2], 1);
        // On screen: the current page only.
        j.janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j.janela));
        // Page 0 was filled by being shown and page 2 by the question above; page 1 has had
        // neither.
        QCOMPARE(QList<int>(std::begin(j.feitas), std::end(j.feitas)), QList<int>({1, 0, 1}));
        QVERIFY(j.botaoNaTela(0));
        // Chosen: made, shown and laid out before any event runs.
        j.ribbon->setCurrentIndex(1);
        // No event is processed between choosing the page and these checks, so a filling or layout
        // left for the event loop would fail them.
        QCOMPARE(j.feitas[1], 1);
        QVERIFY(j.botaoNaTela(1));
        // Made while hidden, shown with its page.
        j.ribbon->setCurrentIndex(2);
        QVERIFY(j.botaoNaTela(2));
        // Goes round pages that are all made by now. A second filling would show both as a second
        // group in a page and as a count of 2.
        for (int i : {0, 1, 2, 0, 1})
            j.ribbon->setCurrentIndex(i);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(j.ribbon->tab(i)->groups().size(), 1);
        QCOMPARE(QList<int>(std::begin(j.feitas), std::end(j.feitas)), QList<int>({1, 1, 1}));
    }

    // A filling given to a page already on screen runs at once.
    void paginaJaNaTela()
    {
        QWidget janela;
        auto *ribbon = new ui::Ribbon(&janela);
        (new QVBoxLayout(&janela))->addWidget(ribbon);
        ui::RibbonTab *aba = ribbon->addTab("Aba");
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        int feitas = 0;
        // The page is already the one showing, so no later change of page would call the filling:
        // it must run inside this call, as the count just after it requires.
        aba->preencheQuandoPreciso([&feitas](ui::RibbonTab &a) {
            ++feitas;
            a.addGroup("Grupo")->addButton("Botão", QIcon(), {});
        });
        QCOMPARE(feitas, 1);
        QToolButton *b = aba->groups().value(0)->buttons().value(0);
        QVERIFY(b && b->isVisible() && !b->size().isEmpty());
    }
};

// A screen's program-wide function keys: acting once per key, only while
// that screen is the active window, the last installed in force, and the
// key still reaching the focused field.
class TestTeclasAplicacao : public QObject {
    Q_OBJECT

    struct Campo : QLineEdit {
        using QLineEdit::QLineEdit;
        // Counts the keys that get to the field, those that also set off an action included.
        int recebidas = 0;
        void keyPressEvent(QKeyEvent *e) override
        {
            ++recebidas;
            QLineEdit::keyPressEvent(e);
        }
    };
    // A screen with one field and its keys. acoes gathers what the keys did, each entry with the
    // screen's name, so that two screens open together can be told apart.
    struct Tela {
        QDialog dialogo;
        Campo *campo = new Campo(&dialogo);
        QStringList acoes;
        explicit Tela(const QString &nome, QList<int> teclas = {Qt::Key_F6, Qt::Key_F9})
        {
            new QVBoxLayout(&dialogo);
            dialogo.layout()->addWidget(campo);
            // Qt numbers the function keys in sequence, so the distance from F1 plus one is the
            // key's number: F6 on screen A is written as "A:F6".
            new ui::TeclasAplicacao(&dialogo, teclas,
                                    [this, nome](int t) { acoes << QStringLiteral("%1:F%2").arg(nome).arg(t - Qt::Key_F1 + 1); });
        }
        // Also called a second time on a screen that is already open, to bring it back in front of
        // another.
        void ativa()
        {
            dialogo.show();
            QApplication::setActiveWindow(&dialogo);
            campo->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), campo);
        }
    };

private slots:
    void umaVezENoCampo()
    {
        Tela a(QStringLiteral("A"));
        a.ativa();
        QTest::keyClick(a.campo, Qt::Key_F6);
        QTest::keyClick(a.campo, Qt::Key_F7); // not one of its keys
        QTest::keyClick(a.campo, Qt::Key_F6, Qt::NoModifier);
        QCOMPARE(a.acoes, (QStringList{"A:F6", "A:F6"}));
        // F6, F7 and F6 again: the two that acted reach the field just like the one that did not.
        QCOMPARE(a.campo->recebidas, 3);
        // A held key acts once.
        QKeyEvent repetida(QEvent::KeyPress, Qt::Key_F9, Qt::NoModifier, QString(), true);
        // F9 is among the screen's keys, but the event is marked as an automatic repeat, so the
        // list must stay at the two actions from before.
        QApplication::sendEvent(a.campo, &repetida);
        QCOMPARE(a.acoes.size(), 2);
    }

    void soNaTelaAtiva()
    {
        Tela a(QStringLiteral("A"));
        a.ativa();
        // A picker opened over the screen, with keys of its own or none.
        QDialog seletor(&a.dialogo);
        auto *campo = new QLineEdit(&seletor);
        seletor.show();
        QApplication::setActiveWindow(&seletor);
        campo->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), campo);
        // The picker installs no keys, so the screen's are still the last installed. They must
        // stay quiet only because another window is active.
        QTest::keyClick(campo, Qt::Key_F9);
        QVERIFY(a.acoes.isEmpty());
        seletor.hide();
        a.ativa();
        // The same key on the same screen acts once the screen is active again, so leaving it had
        // not removed its keys.
        QTest::keyClick(a.campo, Qt::Key_F9);
        QCOMPARE(a.acoes, QStringList{"A:F9"});
    }

    void ultimaInstaladaEmVigor()
    {
        Tela a(QStringLiteral("A"));
        a.ativa();
        {
            // Lives only to the end of this inner block: destroying the dialog is what takes B's
            // keys out of force.
            Tela b(QStringLiteral("B"));
            b.ativa();
            // Installed after A's, so these are the keys in force even though A is still open.
            QCOMPARE(ui::TeclasAplicacao::TelaEmVigor(), &b.dialogo);
            QTest::keyClick(b.campo, Qt::Key_F6);
            QCOMPARE(b.acoes, QStringList{"B:F6"});
            // While B's keys are in force, A's do not act even when A is
            // the active window.
            a.ativa();
            QTest::keyClick(a.campo, Qt::Key_F6);
            QVERIFY(a.acoes.isEmpty());
        }
        // B closed: A's keys are back.
        QCOMPARE(ui::TeclasAplicacao::TelaEmVigor(), &a.dialogo);
        QTest::keyClick(a.campo, Qt::Key_F6);
        QCOMPARE(a.acoes, QStringList{"A:F6"});
    }

    void acaoQueFechaATela()
    {
        // On the heap because the key's own action deletes it.
        auto *d = new QDialog;
        auto *campo = new QLineEdit(d);
        // The dialog goes away while its key is still being handled, so nothing that runs after
        // the action may touch the dialog or its field.
        new ui::TeclasAplicacao(d, {Qt::Key_F8}, [d](int) { delete d; });
        d->show();
        QApplication::setActiveWindow(d);
        campo->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), campo);
        // A QPointer turns null when its object is deleted, so it can be asked about the dialog
        // afterwards, which d cannot.
        QPointer<QDialog> vivo(d);
        QTest::keyClick(campo, Qt::Key_F8);
        QVERIFY(vivo.isNull());
        // No other screen is left in this case, so there must be none in force, rather than a
        // pointer to the one deleted.
        QCOMPARE(ui::TeclasAplicacao::TelaEmVigor(), nullptr);
    }
};

// Keys typed straight into a field behave as the field's own typing: the
// text edited signal, the selection replaced, the length limit kept; keys
// that are not plain printable ones, and read-only fields, are left to the
// field.
class TestDigitaDireto : public QObject {
    Q_OBJECT

    struct Campo : QObject {
        QLineEdit e;
        // Counts textEdited, which Qt sends for typing and not for setText, so preparing the field
        // leaves it at 0.
        int editados = 0;
        Campo()
        {
            e.installEventFilter(this);
            connect(&e, &QLineEdit::textEdited, this, [this] { ++editados; });
        }
        // Handed every event of the field, not only keys. True means the key has been dealt with
        // and the field never sees it; false leaves it to the field's own handling.
        bool eventFilter(QObject *, QEvent *ev) override { return ui::DigitaDireto(&e, ev); }
    };

private slots:
    void digita_data()
    {
        QTest::addColumn<QString>("antes");
        QTest::addColumn<bool>("selecionado");
        QTest::addColumn<int>("limite");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("depois");
        // One signal is expected for each key that changes the text.
        QTest::addColumn<int>("edicoes");
        QTest::newRow("ao fim") << "78" << false << 32767 << "9a *" << "789a *" << 4;
        // The first key replaces the whole selection and the second is added after it: two edits
        // that leave "12".
        QTest::newRow("sobre a seleção") << "ABC" << true << 32767 << "12" << "12" << 2;
        // With room for four, the 5 and the 6 change nothing and must not be announced as edits
        // either. The 32767 of the other rows is QLineEdit's usual limit.
        QTest::newRow("até o limite") << "" << false << 4 << "123456" << "1234" << 4;
    }
    void digita()
    {
        QFETCH(QString, antes);
        QFETCH(bool, selecionado);
        QFETCH(int, limite);
        QFETCH(QString, digitado);
        QFETCH(QString, depois);
        QFETCH(int, edicoes);
        Campo c;
        c.e.setMaxLength(limite);
        c.e.setText(antes);
        // setText leaves the cursor at the end with nothing selected, which is what the rows
        // without a selection rely on.
        if (selecionado)
            c.e.selectAll();
        c.e.show();
        QTest::keyClicks(&c.e, digitado);
        QCOMPARE(c.e.text(), depois);
        QCOMPARE(c.editados, edicoes);
    }

    void acento()
    {
        Campo c;
        c.e.show();
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_Ccedilla, Qt::NoModifier, QStringLiteral("ç"));
        // Called directly and not through the filter, so that its answer can be checked: a letter
        // outside ASCII has to be taken as well.
        QVERIFY(ui::DigitaDireto(&c.e, &tecla));
        QCOMPARE(c.e.text(), QStringLiteral("ç"));
    }

    void deixaAoCampo()
    {
        Campo c;
        c.e.setText("ABC");
        c.e.show();
        // Ctrl+A selects all; Backspace then removes it: the field's own keys.
        QTest::keyClick(&c.e, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(c.e.selectedText(), QString("ABC"));
        QTest::keyClick(&c.e, Qt::Key_Backspace);
        QCOMPARE(c.e.text(), QString());
        // Backspace has just emptied the field, so a key that got past the read-only state would
        // show at once.
        c.e.setReadOnly(true);
        QTest::keyClicks(&c.e, "12");
        QCOMPARE(c.e.text(), QString());
        QKeyEvent ctrl(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, "c");
        QVERIFY(!ui::DigitaDireto(&c.e, &ctrl));
    }
};

MARVETTA_REGISTER_TEST(TestModal)
MARVETTA_REGISTER_TEST(TestTeclasAplicacao)
MARVETTA_REGISTER_TEST(TestEnterAsTab)
MARVETTA_REGISTER_TEST(TestTeclado)
MARVETTA_REGISTER_TEST(TestAutoSelecao)
MARVETTA_REGISTER_TEST(TestTeclasBotoes)
MARVETTA_REGISTER_TEST(TestTraducoes)
MARVETTA_REGISTER_TEST(TestCabeNaTela)
MARVETTA_REGISTER_TEST(TestLargurasColunas)
MARVETTA_REGISTER_TEST(TestRibbon)
MARVETTA_REGISTER_TEST(TestDigitaDireto)
#include "tst_ui.moc"
