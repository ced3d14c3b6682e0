// Draws the product picker on the demo shop, a product highlighted, and
// saves the picture, under Xvfb for the docs:
//   xvfb-run -s "-screen 0 1366x768x24" ./captura_lcpro lcpro.png [texto]
#include "core/nucleo/Login.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/UnitTabela.h"
#include "platform/ui/Estilo.h"
#include "platform/ui/Modal.h"
#include "products/busca/UnitLcPro.h"
#include "tests/support/TestSupport.h"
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

    TFormLcPro f;
    if (argc > 2)
        f.setTextoBusca(QString::fromLocal8Bit(argv[2]));
    f.show();
    QTimer::singleShot(300, &app, [&] {
        // The cursor taken to the list and three rows down.
        QTest::keyClick(f.ui->Edit1, Qt::Key_Return);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(f.ui->DBGrid1, Qt::Key_Down);
        QTimer::singleShot(300, &app, [&] {
            const bool ok = f.grab().save(QString::fromLocal8Bit(argv[1]));
            app.exit(ok ? 0 : 1);
        });
    });
    return app.exec();
}
