/*
 * Drives the message box and the input box through real clicks and key events, and checks their
 * answers, size, colours and focus. A test queues a handler, then calls MostraMensagem or
 * PedeTexto; the handler runs while the box is open, copies what it needs into locals and closes
 * the box, and the checks follow once the call has returned. The second test class is about
 * timing: keys typed before or just as a box opens must not answer it. It swaps the key hold for
 * the program's own value and puts the old one back at the end.
 */
#include "core/nucleo/uMensInput.h"
#include "core/nucleo/uMensagem.h"
#include "platform/ui/GuardaTeclas.h"
#include "platform/ui/Modal.h"
#include "tests/support/ApoioTelas.h"
#include "tests/support/TestSupport.h"
#include "ui_uMensInput.h"
#include "ui_uMensagem.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QThread>
#include <QTimer>

#include <memory>
#include <utility>

// The message and input boxes, driven as a user would: buttons, F3, closing.
class TestMensagem : public QObject {
    Q_OBJECT

    // Reads the message box's widgets while it is shown, then acts.
    struct Seen {
        // Plain copies, because the checks run after the box has closed and its widgets can no
        // longer be relied on.
        QString title, header, first, second, memo;
        bool secondVisible = false;
        int memoHeight = 0, formHeight = 0;
        QColor band;
        bool firstHasFocus = false;
    };

    // The handler keeps the bare pointer, so the caller's Seen must live until the box has been
    // answered. The act function runs last and has to close the box, or MostraMensagem does not
    // return.
    static void queueLook(Seen *seen, std::function<void(TFormMensagem *)> act)
    {
        ui::queueHandler([seen, act](QDialog *d) {
            auto *f = qobject_cast<TFormMensagem *>(d);
            // QVERIFY returns from the lambda only: the failure is recorded, but the calling test
            // carries on.
            QVERIFY(f);
            seen->title = f->ui->Label1->text();
            seen->header = f->ui->Label2->text();
            seen->first = f->ui->BitBtn1->text();
            seen->second = f->ui->BitBtn2->text();
            seen->secondVisible = f->ui->BitBtn2->isVisible();
            seen->memo = f->ui->Memo1->toPlainText();
            seen->memoHeight = f->ui->Memo1->height();
            seen->formHeight = f->height();
            seen->band = f->ui->Panel1->palette().color(QPalette::Window);
            // hasFocus() needs the window to be active, which a test run does not guarantee. The
            // box's own focusWidget() still names the button that would get the focus, so either
            // one is accepted.
            seen->firstHasFocus = f->ui->BitBtn1->hasFocus() || f->focusWidget() == f->ui->BitBtn1;
            act(f);
        });
    }

private slots:
    void init()
    {
        ui::clearHandlers();
        ui::clearShownLog();
    }

    void answers_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("action"); // 0 first button, 1 F3, 2 second button, 3 Escape, 4 close
        QTest::addColumn<QString>("answer");
        QTest::newRow("ok button") << "1" << 0 << "S";
        QTest::newRow("ok by F3") << "1" << 1 << "S";
        QTest::newRow("sim button") << "2" << 0 << "S";
        QTest::newRow("sim by F3") << "2" << 1 << "S";
        QTest::newRow("nao") << "2" << 2 << "N";
        // Escape and closing are neither "S" nor "N": the caller gets the message text back. Code
        // that asks a question must therefore compare with "S" or "N" and not just test for an
        // empty answer.
        QTest::newRow("escape gives the message") << "2" << 3 << "Deseja sair?";
        QTest::newRow("closed gives the message") << "1" << 4 << "Deseja sair?";
    }
    void answers()
    {
        QFETCH(QString, mode);
        QFETCH(int, action);
        QFETCH(QString, answer);
        Seen seen;
        queueLook(&seen, [action](TFormMensagem *f) {
            switch (action) {
            case 0: f->ui->BitBtn1->click(); break;
            case 1: QTest::keyClick(f->ui->BitBtn1, Qt::Key_F3); break;
            case 2: f->ui->BitBtn2->click(); break;
            case 3: QTest::keyClick(f, Qt::Key_Escape); break;
            default: f->close();
            }
        });
        QCOMPARE(MostraMensagem("Sair", "Deseja sair?", mode, ""), answer);
        // The answer is also left in the global MensTexto, and both must agree, including when the
        // box was dismissed and the text is the message itself.
        QCOMPARE(MensTexto, answer);
        // Modes "1" and "2" both open on the first button; mode "3", tested further down, opens on
        // the second.
        QVERIFY(seen.firstHasFocus);
        if (mode == "1") {
            QCOMPARE(seen.first, QString("(F3) Ok"));
            QVERIFY(!seen.secondVisible);
        } else {
            QCOMPARE(seen.first, QString("(F3) Sim"));
            QCOMPARE(seen.second, QString::fromUtf8("Não"));
            QVERIFY(seen.secondVisible);
        }
        QCOMPARE(ui::shownLog().size(), 1);
        QCOMPARE(ui::shownLog().first().text, QString("Deseja sair?"));
    }

    void heightFollowsLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lines");
        QTest::newRow("one") << "Venda gravada." << 1;
        QTest::newRow("three") << "Linha um\nLinha dois\nLinha tres" << 3;
        // A carriage return and line feed pair counts as one break, so this is 2 lines and a memo
        // 42 high, not 3 lines.
        QTest::newRow("windows breaks") << "A\r\nB" << 2;
    }
    // Enter presses the focused button: "Sim", "Não" after Tab, and the
    // input box's "Sim".
    void enterPressesTheFocusedButton_data()
    {
        QTest::addColumn<bool>("tabAntes");
        QTest::addColumn<QString>("resposta");
        QTest::newRow("Sim has the focus") << false << "S";
        QTest::newRow("Tab to Não") << true << "N";
    }
    void enterPressesTheFocusedButton()
    {
        QFETCH(bool, tabAntes);
        QFETCH(QString, resposta);
        ui::queueHandler([tabAntes](QDialog *d) {
            auto *f = qobject_cast<TFormMensagem *>(d);
            QVERIFY(f);
            // Keyboard focus only takes effect in the active window, so the box is made active
            // before the button is given the focus.
            QApplication::setActiveWindow(f);
            QWidget *botao = tabAntes ? f->ui->BitBtn2 : f->ui->BitBtn1;
            botao->setFocus(Qt::TabFocusReason);
            QTest::keyClick(botao, Qt::Key_Return);
        });
        QCOMPARE(MostraMensagem("ATENÇÃO", "Deseja continuar?", "2", ""), resposta);

        QString digitado = "x";
        ui::queueHandler([](QDialog *d) {
            auto *f = qobject_cast<TFormMensInput *>(d);
            QVERIFY(f);
            QApplication::setActiveWindow(f);
            f->ui->Edit1->setText("12");
            f->ui->BitBtn1->setFocus(Qt::TabFocusReason);
            QTest::keyClick(f->ui->BitBtn1, Qt::Key_Return);
        });
        // The last argument, the initial text, is empty here, so "12" can only come from what the
        // handler put in the field.
        digitado = PedeTexto("ATENÇÃO", "Quantidade", "1", "");
        QCOMPARE(digitado, QString("12"));
    }

    // Mode "3": the same question opening on "Não", so Enter answers no;
    // F3 and the first button still answer yes.
    void leansToNo_data()
    {
        QTest::addColumn<int>("action"); // 0 Enter on the focused button, 1 F3, 2 first button
        QTest::addColumn<QString>("answer");
        QTest::newRow("enter") << 0 << "N";
        QTest::newRow("F3") << 1 << "S";
        QTest::newRow("sim button") << 2 << "S";
    }
    void leansToNo()
    {
        QFETCH(int, action);
        QFETCH(QString, answer);
        Seen seen;
        bool secondHasFocus = false;
        queueLook(&seen, [action, &secondHasFocus](TFormMensagem *f) {
            QApplication::setActiveWindow(f);
            // Read before the key is sent, since the answer closes the box. It uses the box's own
            // focus record, as Seen has no field for the second button.
            secondHasFocus = f->focusWidget() == f->ui->BitBtn2;
            switch (action) {
            case 0: QTest::keyClick(f->focusWidget(), Qt::Key_Return); break;
            // F3 goes to the focused "Não" button on purpose: the shortcut must mean yes wherever
            // the focus is.
            case 1: QTest::keyClick(f->ui->BitBtn2, Qt::Key_F3); break;
            default: f->ui->BitBtn1->click();
            }
        });
        QCOMPARE(MostraMensagem("ATENÇÃO", "Faturar novamente?", "3", ""), answer);
        QVERIFY(secondHasFocus);
        QVERIFY(!seen.firstHasFocus);
        QCOMPARE(seen.first, QString("(F3) Sim"));
        QVERIFY(seen.secondVisible);
    }

    void heightFollowsLines()
    {
        QFETCH(QString, text);
        QFETCH(int, lines);
        Seen seen;
        queueLook(&seen, [](TFormMensagem *f) { f->ui->BitBtn1->click(); });
        MostraMensagem("Aviso", text, "2", "");
        // A line takes 21 pixels and the rest of the box 146: one line gives 21 and 167, three
        // lines give 63 and 209.
        QCOMPARE(seen.memoHeight, 21 * lines);
        QCOMPARE(seen.formHeight, 21 * lines + 146);
    }

    // Lines break only where the text breaks them: the box grows to its
    // longest line, a bar-framed line keeps its bars on one line, and a line
    // wider than the screen wraps rather than being cut off.
    void longLineIsNotCutOff_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("linhas");
        QTest::addColumn<bool>("maisLarga"); // the box is wider than its drawn 483
        const QString barras = "|   Controle do caixa (CONTCAIXA) sem registro neste terminal...   |";
        // The -1 in the last row means that the line count depends on the screen, so only the fact
        // of wrapping is checked. Its 400 words come to 3199 characters without a break.
        QTest::newRow("short") << "Ok" << 1 << false;
        QTest::newRow("bar-framed line") << barras << 1 << true;
        QTest::newRow("two lines of it") << barras + "\n" + barras << 2 << true;
        QTest::newRow("wider than the screen") << QString("palavra ").repeated(400).trimmed() << -1 << true;
    }
    void longLineIsNotCutOff()
    {
        QFETCH(QString, texto);
        QFETCH(int, linhas);
        QFETCH(bool, maisLarga);
        int altura = 0, largura = 0, larguraMemo = 0, larguraTexto = 0, tela = 0;
        ui::queueHandler([&](QDialog *d) {
            auto *f = qobject_cast<TFormMensagem *>(d);
            QVERIFY(f);
            altura = f->ui->Memo1->height();
            largura = f->width();
            larguraMemo = f->ui->Memo1->width();
            const QFontMetrics fm(f->ui->Memo1->font());
            // Measures the longest line with the memo's own font, since another font would make
            // the comparison with the memo's width meaningless.
            for (const QString &l : texto.split('\n'))
                larguraTexto = qMax(larguraTexto, fm.horizontalAdvance(l));
            // The limit comes from the screen the box is on, so the test does not depend on a
            // fixed display size.
            tela = f->screen()->availableGeometry().width();
            // The buttons stay inside the box.
            QVERIFY(f->ui->BitBtn1->geometry().right() < largura);
            f->ui->BitBtn1->click();
        });
        MostraMensagem("Aviso", texto, "1", "");
        QCOMPARE(largura > 483, maisLarga);
        QVERIFY(largura <= tela);
        // With a known count, the exact height shows that nothing wrapped and the width that
        // nothing was cut. For -1 it is enough that the memo is taller than one line.
        if (linhas > 0) {
            QCOMPARE(altura, linhas * 21);
            QVERIFY2(larguraTexto <= larguraMemo, qPrintable(QString("%1 > %2").arg(larguraTexto).arg(larguraMemo)));
        } else {
            QVERIFY(altura > 21);
        }
    }

    void headerColourAndTitle_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("empty") << "" << QColor(43, 87, 154);
        QTest::newRow("normal") << "NORMAL" << QColor(43, 87, 154);
        // The style is matched without regard to case, and "1" is a second way to ask for the dark
        // red. Words that are not recognised, like "PERIGO", fall back to the blue.
        QTest::newRow("alerta lower case") << "alerta" << QColor(128, 0, 0);
        QTest::newRow("1") << "1" << QColor(128, 0, 0);
        QTest::newRow("other word") << "PERIGO" << QColor(43, 87, 154);
    }
    void headerColourAndTitle()
    {
        QFETCH(QString, style);
        QFETCH(QColor, colour);
        Seen seen;
        queueLook(&seen, [](TFormMensagem *f) { f->ui->BitBtn1->click(); });
        // The blanks and lower case are deliberate: the box shows the title trimmed and in
        // capitals, accents included, while MensTitulo keeps it exactly as passed.
        MostraMensagem("  atenção ", "x", "1", style);
        QCOMPARE(seen.band, colour);
        QCOMPARE(seen.title, QString::fromUtf8("ATENÇÃO"));
        QCOMPARE(seen.header, QString::fromUtf8("Confirme Ação"));
        QCOMPARE(MensTitulo, QString::fromUtf8("  atenção "));
        QCOMPARE(MensEstilo, style);
    }

    void inputBox_data()
    {
        QTest::addColumn<int>("action"); // 0 Sim, 1 header close, 2 Enter, 3 Escape
        QTest::addColumn<QString>("answer");
        QTest::newRow("sim with new text") << 0 << "3";
        // The header's close button gives an empty text and Escape gives the prompt, so a caller
        // has two different results to treat as "nothing entered".
        QTest::newRow("close button") << 1 << "";
        QTest::newRow("enter confirms") << 2 << "3";
        QTest::newRow("escape gives the prompt") << 3 << "Entre com o numero desse terminal";
    }
    void inputBox()
    {
        QFETCH(int, action);
        QFETCH(QString, answer);
        QString title, prompt, field;
        QColor band;
        ui::queueHandler([&, action](QDialog *d) {
            auto *f = qobject_cast<TFormMensInput *>(d);
            QVERIFY(f);
            title = f->ui->Label1->text();
            prompt = f->ui->Label2->text();
            field = f->ui->Edit1->text();
            band = f->ui->Panel1->palette().color(QPalette::Window);
            // The field is changed only after its first content was noted. An answer of "3" then
            // shows that the edited text is returned, not the initial "01".
            f->ui->Edit1->setText("3");
            switch (action) {
            case 0: f->ui->BitBtn1->click(); break;
            case 1: f->ui->SpeedButton1->click(); break;
            case 2: QTest::keyClick(f->ui->Edit1, Qt::Key_Return); break;
            default: QTest::keyClick(f, Qt::Key_Escape);
            }
        });
        QCOMPARE(PedeTexto(QString::fromUtf8("ATENÇÃO"), "Entre com o numero desse terminal", "1", "01"), answer);
        QCOMPARE(title, QString::fromUtf8("ATENÇÃO"));
        QCOMPARE(prompt, QString("Entre com o numero desse terminal"));
        QCOMPARE(field, QString("01"));
        // The initial text is "01", which does not count as the style "1", so the band keeps its
        // ordinary colour.
        QCOMPARE(band, QColor(43, 87, 154));
    }

    // PedeTexto's last argument serves both as the field's first content and as the style. An
    // initial text of "1" therefore turns the band dark red, though the caller only meant a
    // number.
    void inputBoxInitialTextActsAsStyle()
    {
        QColor band;
        ui::queueHandler([&](QDialog *d) {
            band = qobject_cast<TFormMensInput *>(d)->ui->Panel1->palette().color(QPalette::Window);
            d->reject();
        });
        PedeTexto("Terminal", "Numero", "1", "1");
        QCOMPARE(band, QColor(128, 0, 0));
    }
};

// A question raised on leaving a field, while the operator goes on typing
// the next one: the keys typed ahead answer nothing, the operator's answer
// given after reading the box does.
class TestTeclasAntecipadas : public QObject {
    Q_OBJECT

    // Sends each key, once the event loop gets to it, to whatever has the
    // focus then, as the display server delivers typed keys.
    static void chegaAoFoco(int tecla)
    {
        // The target is looked up at delivery time, so the same queued key can land in the field
        // or in the box, depending on which has the focus by then. With no focused widget the key
        // is dropped.
        if (QWidget *alvo = QApplication::focusWidget())
            QTest::keyClick(alvo, Qt::Key(tecla));
    }

    // Keys already typed and waiting in the queue when the box takes the
    // focus: they reach it with the first turn of its event loop.
    class NaFila : public QObject {
    public:
        // The filter sits on the application because the box does not exist yet and its events
        // cannot be watched directly.
        explicit NaFila(QList<int> teclas) : m_teclas(std::move(teclas)) { qApp->installEventFilter(this); }
        bool eventFilter(QObject *o, QEvent *e) override
        {
            // Waits for the message box itself to become active; other windows are ignored. The
            // exchange below empties the list, so a second activation sends nothing twice.
            if (e->type() == QEvent::WindowActivate && qobject_cast<TFormMensagem *>(o) && !m_teclas.isEmpty()) {
                // Queued calls run in order after the current event is finished, as waiting key
                // presses would. Sending them from inside the filter would reach the box halfway
                // through its activation.
                for (int t : std::exchange(m_teclas, {}))
                    QMetaObject::invokeMethod(qApp, [t] { chegaAoFoco(t); }, Qt::QueuedConnection);
            }
            // The filter only observes; returning true would swallow the activation event.
            return false;
        }

    private:
        QList<int> m_teclas;
    };

    int m_guardaAntes = 0;

private slots:
    // The program's own hold, not the short one the tests' start sets.
    void initTestCase()
    {
        // The old value is kept for cleanupTestCase, because the setting is global and other test
        // classes rely on the short one.
        m_guardaAntes = ui::GuardaTeclasMs();
        ui::DefineGuardaTeclasMs(ui::kGuardaTeclasMs);
    }
    void cleanupTestCase() { ui::DefineGuardaTeclasMs(m_guardaAntes); }
    void init()
    {
        ui::clearHandlers();
        ui::clearShownLog();
    }

    void tecladasNaoRespondem_data()
    {
        QTest::addColumn<QString>("como");       // "fila": queued before the box opens; "rajada": typed on as it opens
        QTest::addColumn<QList<int>>("teclas");
        QTest::addColumn<QString>("resposta");   // the operator's own, after reading: "Não" or Enter
        QTest::addColumn<QString>("esperada");
        // The name holds two spaces on purpose: Space presses a focused button in Qt, so without
        // the hold an ordinary name would answer the question.
        const QList<int> nome{Qt::Key_B, Qt::Key_A, Qt::Key_N, Qt::Key_C, Qt::Key_O, Qt::Key_Space,
                              Qt::Key_D, Qt::Key_O, Qt::Key_Space, Qt::Key_B, Qt::Key_R};
        QTest::newRow("name queued, then Não") << "fila" << nome << "Não" << "N";
        QTest::newRow("Enter queued, then Não") << "fila" << QList<int>{Qt::Key_Return} << "Não" << "N";
        QTest::newRow("F3 queued, then Não") << "fila" << QList<int>{Qt::Key_F3} << "Não" << "N";
        QTest::newRow("name typed on, then Não") << "rajada" << nome << "Não" << "N";
        QTest::newRow("Enter and F3 typed on, then Não")
            << "rajada" << QList<int>{Qt::Key_Return, Qt::Key_F3, Qt::Key_Space} << "Não" << "N";
        // After the pause the keys are the operator's again.
        QTest::newRow("name queued, then Enter") << "fila" << nome << "Enter" << "S";
    }
    void tecladasNaoRespondem()
    {
        QFETCH(QString, como);
        QFETCH(QList<int>, teclas);
        QFETCH(QString, resposta);
        QFETCH(QString, esperada);

        QWidget tela;
        auto *codigo = new QLineEdit(&tela);
        // The second field gives Tab somewhere to go; without it the first would not lose the
        // focus and editingFinished would not come from leaving it.
        auto *nome = new QLineEdit(&tela);
        codigo->move(0, 0);
        nome->move(0, 40);
        tela.show();
        QApplication::setActiveWindow(&tela);
        QString respondeu;
        int perguntas = 0;
        QObject::connect(codigo, &QLineEdit::editingFinished, &tela, [&] {
            // Opening a box moves the focus and can raise editingFinished again. Only the first
            // signal asks the question, but each one is counted, so the later check for 1 also
            // fails on a repeated signal.
            if (perguntas++)
                return;
            respondeu = MostraMensagem("ATENÇÃO", "Conta Nao cadastrada.. cadastra ?", "2", "");
        });
        codigo->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), codigo);
        QTest::keyClicks(codigo, "341");

        bool abertaAoLer = false;
        // Has to be queued before the Tab below: that key press runs into MostraMensagem and does
        // not return until the box is answered.
        ui::queueHandler([&](QDialog *d) {
            auto *f = qobject_cast<TFormMensagem *>(d);
            QVERIFY(f);
            // The operator reads the question first.
            QTest::qWait(350);
            abertaAoLer = f->isVisible();
            // If a typed key has already closed the box, the handler leaves it alone, and the flag
            // makes the test fail with a clear message instead of acting on a closed box.
            if (!abertaAoLer)
                return;
            if (resposta == "Enter")
                QTest::keyClick(f->focusWidget() ? f->focusWidget() : f, Qt::Key_Return);
            else
                f->ui->BitBtn2->click();
        });

        QTimer digitando;
        int proxima = 0;
        std::unique_ptr<NaFila> fila;
        if (como == "fila") {
            // The filter must be installed before the Tab opens the box, and it lives until the
            // end of the test so that it is still there when the box becomes active.
            fila = std::make_unique<NaFila>(teclas);
            QTest::keyClick(codigo, Qt::Key_Tab);
        } else {
            // Full typing speed: a key every 40 ms from the Tab on.
            QObject::connect(&digitando, &QTimer::timeout, &tela, [&] {
                // The timer keeps firing inside the box's own event loop, so the typing goes on
                // while the question is open. The eleven keys of the name take about 440 ms,
                // longer than the reading pause.
                if (proxima < teclas.size())
                    chegaAoFoco(teclas.at(proxima++));
                else
                    digitando.stop();
            });
            // Started before the Tab because the next line blocks until the box is closed.
            digitando.start(40);
            QTest::keyClick(codigo, Qt::Key_Tab);
        }
        QTRY_COMPARE(perguntas, 1);
        QVERIFY2(abertaAoLer, "a typed key answered the question before it was read");
        QCOMPARE(respondeu, esperada);
        QCOMPARE(ui::pendingHandlers(), 0);
        // The account number must be intact: keys refused by the box may not fall back into the
        // field that was left.
        QCOMPARE(codigo->text(), QString("341"));
    }

    // Keys typed and queued before the box is even made, the box slow to
    // come up (its showing outlasts the hold): neither the question nor the
    // text box takes them; the answer is the operator's, given after.
    void antesDeAbrir_data()
    {
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<QString>("esperada");
        QTest::newRow("question") << "pergunta" << "N";
        // The field opens with "0" and the operator types one 7. The result is "7" and not "07" or
        // "70", so typing replaces the initial text.
        QTest::newRow("text asked for") << "texto" << "7";
    }
    void antesDeAbrir()
    {
        QFETCH(QString, caixa);
        QFETCH(QString, esperada);
        QWidget tela;
        auto *codigo = new QLineEdit(&tela);
        tela.show();
        QApplication::setActiveWindow(&tela);
        codigo->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), codigo);
        // The delay is 100 ms longer than the hold, so a hold counted from before the showing
        // would have run out when the box appears. The object has to stay in scope while the box
        // opens.
        const MostraLento lenta(caixa == "pergunta" ? "TFormMensagem" : "TFormMensInput", ui::GuardaTeclasMs() + 100);
        // Queued while the first field has the focus and before the box is made. The digits would
        // spoil the input text; Space, Enter and F3 would answer the question.
        teclasNaFila({Qt::Key_3, Qt::Key_Space, Qt::Key_4, Qt::Key_Return, Qt::Key_F3});
        bool aberta = false;
        QString texto;
        ui::queueHandler([&](QDialog *d) {
            aberta = d->isVisible();
            if (!aberta)
                return;
            if (auto *m = qobject_cast<TFormMensagem *>(d)) {
                m->ui->BitBtn2->click();
            } else if (auto *t = qobject_cast<TFormMensInput *>(d)) {
                // Read before the operator's 7 is sent, so "0" proves that the earlier 3 and 4 did
                // not get into the field.
                texto = t->ui->Edit1->text();
                QTest::keyClick(t->ui->Edit1, Qt::Key_7);
                t->ui->BitBtn1->click();
            }
        });
        const QString respondeu = caixa == "pergunta"
                                      ? MostraMensagem("ATENÇÃO", "Conta Nao cadastrada.. cadastra ?", "2", "")
                                      : PedeTexto("TERMINAL", "Numero do terminal", "", "0");
        QVERIFY2(aberta, "a key typed before the box answered it");
        QCOMPARE(respondeu, esperada);
        // The question has no text field, so its row leaves this empty; the text row must still
        // show the untouched "0".
        QCOMPARE(texto, caixa == "texto" ? QString("0") : QString());
        // The early keys are discarded, not handed to the field that had the focus when they were
        // queued.
        QCOMPARE(codigo->text(), QString());
        QCOMPARE(ui::pendingHandlers(), 0);
    }
};

// Both classes are registered separately but share the one moc include, which covers each Q_OBJECT
// class of this source file.
MARVETTA_REGISTER_TEST(TestMensagem)
MARVETTA_REGISTER_TEST(TestTeclasAntecipadas)

#include "tst_mensagem.moc"
