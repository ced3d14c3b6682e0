#include "platform/ui/EnterAsTab.h"
#include "platform/ui/Modal.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

class TestModal : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        ui::clearHandlers();
        ui::clearShownLog();
    }

    void handlerAnswersTheDialog()
    {
        QDialog d;
        auto *ok = new QPushButton("Ok", &d);
        ok->setObjectName("BitBtn1");
        connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
        ui::queueClick("BitBtn1");
        QCOMPARE(ui::showModal(&d), int(QDialog::Accepted));
        QCOMPARE(ui::pendingHandlers(), 0);
        QVERIFY(!d.isVisible());
    }

    void handlersAreUsedInOrder()
    {
        QDialog a, b;
        ui::queueHandler([](QDialog *d) { d->done(7); });
        ui::queueHandler([](QDialog *d) { d->done(9); });
        QCOMPARE(ui::showModal(&a), 7);
        QCOMPARE(ui::showModal(&b), 9);
    }

    void unansweredDialogIsCancelledNotBlocking()
    {
        QDialog d;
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
        edit->setFocus();
        ui::queueKey(Qt::Key_A);
        ui::showModal(&d);
        QCOMPARE(edit->text(), QString("a"));
    }
};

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
        own->setProperty("enterAsTab", false);
        for (QWidget *w : {a, b, own, c})
            layout->addWidget(w);
        ui::EnterAsTab::install(&form);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form) || true);
        form.activateWindow();
        a->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), a);
        QTest::keyClick(a, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), b);
        QTest::keyClick(b, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(QApplication::focusWidget(), own);
        int returns = 0;
        connect(own, &QLineEdit::returnPressed, this, [&] { ++returns; });
        QTest::keyClick(own, Qt::Key_Return);
        QCOMPARE(returns, 1);
        QCOMPARE(QApplication::focusWidget(), own);
        // Other keys are typed as usual.
        QTest::keyClick(own, Qt::Key_X);
        QCOMPARE(own->text(), QString("x"));
    }
};

MARVETTA_TEST_MAIN(QApplication, new TestModal, new TestEnterAsTab)
#include "tst_ui.moc"
