// Draws the kit screen on the demo shop with a second kit beside the demo's
// and saves the picture, under Xvfb for the docs:
//   xvfb-run -s "-screen 0 1366x768x24" ./captura_kit kits.png
#include "core/nucleo/Login.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/UnitTabela.h"
#include "platform/ui/Estilo.h"
#include "platform/ui/Modal.h"
#include "products/kits/UnitKit.h"
#include "tests/support/TestSupport.h"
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
    testsupport::prepareFirebirdEnvironment();
    ui::AplicaEstilo();
    ui::setScripted(false);
    testsupport::TempRoot root;
    const QString erro = testsupport::createShopDatabases(root);
    if (!erro.isEmpty()) {
        qCritical("%s", qPrintable(erro));
        return 1;
    }
    TLogon logon;
    logon.ServidorCliente = [] { return QStringLiteral("nil"); };
    if (!logon.DataModuleCreate())
        return 1;
    TTabela tabela(&logon.Conecta);
    Operador = QStringLiteral("MASTER");
    MascaraAcesso = 3839;
    NumTerminal = 1;
    logon.Conecta.ExecuteDirect(
        QStringLiteral("insert into KITMASTER (ID, CODIGO, NOME, VALOT) values (2, 'FESTA', 'KIT FESTA JUNINA', 45.5)"));

    TFormKit f;
    f.show();
    QTimer::singleShot(300, &app, [&] {
        const bool ok = f.grab().save(QString::fromLocal8Bit(argv[1]));
        app.exit(ok ? 0 : 1);
    });
    return app.exec();
}
