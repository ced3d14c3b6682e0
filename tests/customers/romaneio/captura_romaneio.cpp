// Draws the packing-list screen on the demo shop with two orders listed and
// saves the picture, under Xvfb for the docs:
//   xvfb-run -s "-screen 0 1366x768x24" ./captura_romaneio romaneio.png
#include "customers/romaneio/UnitRomanio.h"
#include "tests/sale/apoio/LojaCaptura.h"
#include "ui_UnitRomanio.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        qCritical("uso: captura_romaneio arquivo.png");
        return 2;
    }
    LojaCaptura loja;
    if (!loja.abre())
        return 1;
    for (const char *s : {"insert into CLIENTES (ID, CODIGO, NOME) values (9001, 9001, 'MARIA SILVA')",
                          "insert into CLIENTES (ID, CODIGO, NOME) values (9002, 9002, 'CONFECCOES BOA VISTA LTDA')",
                          "insert into ORCAPED (ID, CODIGO, CODCLIENTE) values (9003, 9003, 9001)",
                          "insert into ORCAPED (ID, CODIGO, CODCLIENTE) values (9004, 9004, 9002)"})
        if (!loja.logon.Conecta.ExecuteDirect(QString::fromLatin1(s))) {
            qCritical("%s", qPrintable(loja.logon.Conecta.LastError()));
            return 1;
        }

    TFormRomanio f(loja.logon.Conecta);
    for (const char *n : {"9003", "9004"}) {
        f.ui->Edit1->setText(QString::fromLatin1(n));
        f.BitBtn1Click();
    }
    f.ui->Edit1->setText(QStringLiteral("9005"));
    return LojaCaptura::salva(app, f, QString::fromLocal8Bit(argv[1]));
}
