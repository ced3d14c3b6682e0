// Draws the kit screen on the demo shop with a second kit beside the demo's
// and saves the picture, under Xvfb for the docs:
//   xvfb-run -s "-screen 0 1366x768x24" ./captura_kit kits.png
#include "products/kits/UnitKit.h"
#include "tests/sale/apoio/LojaCaptura.h"
#include "ui_UnitKit.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        qCritical("uso: captura_kit arquivo.png");
        return 2;
    }
    LojaCaptura loja;
    if (!loja.abre())
        return 1;
    loja.logon.Conecta.ExecuteDirect(
        QStringLiteral("insert into KITMASTER (ID, CODIGO, NOME, VALOT) values (2, 'FESTA', 'KIT FESTA JUNINA', 45.5)"));

    TFormKit f(loja.logon.Conecta);
    return LojaCaptura::salva(app, f, QString::fromLocal8Bit(argv[1]));
}
