#pragma once
// What the kit tests type: a new kit on TFormKit, a component on
// TFormKitItens, and what they read back (the focus, the boxes shown).
#include "platform/ui/Modal.h"
#include "products/kits/UnitKit.h"
#include "products/kits/UnitKitItens.h"
#include "ui_UnitKit.h"
#include "ui_UnitKitItens.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace apoiokits {

inline QWidget *foco()
{
    return QApplication::focusWidget();
}

inline QStringList mensagens()
{
    QStringList t;
    for (const ui::Shown &s : ui::shownLog())
        if (s.kind == QLatin1String("TFormMensagem"))
            t << s.text;
    return t;
}

inline void digita(QLineEdit *campo, const QString &texto)
{
    campo->setFocus();
    campo->selectAll();
    QTest::keyClick(campo, Qt::Key_Backspace);
    QTest::keyClicks(campo, texto);
}

// "Novo Kit", the code and Enter, the name and Enter, the value and Enter,
// then Enter on "Confirma", as an operator types a kit.
inline void novoKit(TFormKit *f, const QString &codigo, const QString &nome, const QString &valor)
{
    f->ui->BitBtn1->click();
    QCOMPARE(foco(), f->ui->Edit1);
    QTest::keyClicks(f->ui->Edit1, codigo);
    QTest::keyClick(f->ui->Edit1, Qt::Key_Return);
    if (foco() != f->ui->DBEdit2)
        return;
    QTest::keyClicks(f->ui->DBEdit2, nome);
    QTest::keyClick(f->ui->DBEdit2, Qt::Key_Return);
    QCOMPARE(foco(), f->ui->DBEdit3);
    QTest::keyClicks(f->ui->DBEdit3, valor);
    QTest::keyClick(f->ui->DBEdit3, Qt::Key_Return);
    QCOMPARE(foco(), f->ui->BitBtn4);
    QTest::keyClick(f->ui->BitBtn4, Qt::Key_Return);
}

// "Novo Prod", the product code and Enter, the quantity and Enter, then
// Enter on "Confirma".
inline void novoComponente(TFormKitItens *k, const QString &produto, const QString &quantidade)
{
    k->ui->BitBtn1->click();
    QCOMPARE(foco(), k->ui->Edit1);
    QTest::keyClicks(k->ui->Edit1, produto);
    QTest::keyClick(k->ui->Edit1, Qt::Key_Return);
    if (foco() != k->ui->Edit3)
        return;
    QTest::keyClicks(k->ui->Edit3, quantidade);
    QTest::keyClick(k->ui->Edit3, Qt::Key_Return);
    QCOMPARE(foco(), k->ui->BitBtn4);
    QTest::keyClick(k->ui->BitBtn4, Qt::Key_Return);
}

} // namespace apoiokits
