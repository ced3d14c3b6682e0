// Draws the product picker on the demo shop, a product highlighted, and
// saves the picture, under Xvfb for the docs:
//   xvfb-run -s "-screen 0 1366x768x24" ./captura_lcpro lcpro.png [texto]
#include "products/busca/UnitLcPro.h"
#include "tests/sale/apoio/LojaCaptura.h"
#include "ui_UnitLcPro.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        qCritical("uso: captura_lcpro arquivo.png [texto]");
        return 2;
    }
    LojaCaptura loja;
    if (!loja.abre())
        return 1;

    TFormLcPro f(Logon->Conecta);
    if (argc > 2)
        f.setTextoBusca(QString::fromLocal8Bit(argv[2]));
    return LojaCaptura::salva(app, f, QString::fromLocal8Bit(argv[1]), [&] {
        // The cursor taken to the list and three rows down.
        QTest::keyClick(f.ui->Edit1, Qt::Key_Return);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(f.ui->DBGrid1, Qt::Key_Down);
    });
}
