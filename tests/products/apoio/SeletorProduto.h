#pragma once
// The product picker ("Localiza Produto") driven as a person drives it, for
// the screens that open it: the code looked up under "Codigo" and its row
// double-clicked, which chooses it and closes the picker; an empty code
// closes the picker as its close button does, without a choice. Only the
// controls' names are used, so any test can call it.
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

namespace seletorproduto {

// Chooses `codigo` in the open picker `d`, which closes it; an empty code
// closes it choosing nothing.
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
        const QPoint linha = grade->visualRect(grade->model()->index(0, 0)).center();
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, linha);
        QCOMPARE(d->findChild<QLabel *>(QStringLiteral("Label3"))->text(), codigo);
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, linha);
        QVERIFY(!d->isVisible());
        return;
    }
    d->reject();
}

} // namespace seletorproduto
