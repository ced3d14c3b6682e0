#pragma once
// The product picker ("Localiza Produto") driven as a person drives it, for
// the screens that open it: the code looked up under "Codigo" and its row
// clicked, which makes it the choice; an empty code closes the picker
// without one. Only the controls' names are used, so any test can call it.
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

namespace seletorproduto {

// Chooses `codigo` in the open picker `d` and closes it (rejected, as the
// window's own close button does: the choice is the row clicked).
inline void Escolhe(QDialog *d, const QString &codigo)
{
    QVERIFY(d);
    QCOMPARE(QString(d->metaObject()->className()), QString("TFormLcPro"));
    if (!codigo.isEmpty()) {
        auto *modo = d->findChild<QRadioButton *>(QStringLiteral("RadioButton3"));
        auto *texto = d->findChild<QLineEdit *>(QStringLiteral("Edit1"));
        auto *grade = d->findChild<QTableView *>(QStringLiteral("DBGrid1"));
        QVERIFY(modo && texto && grade);
        modo->click();
        QTest::keyClicks(texto, codigo);
        QVERIFY2(grade->model()->rowCount() > 0, qPrintable(codigo));
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {},
                          grade->visualRect(grade->model()->index(0, 0)).center());
        QCOMPARE(d->findChild<QLabel *>(QStringLiteral("Label3"))->text(), codigo);
    }
    d->reject();
}

} // namespace seletorproduto
