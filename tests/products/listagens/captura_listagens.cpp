// Draws the CSV export screen and the price list's preview
// on the demo shop, and saves their pictures, under Xvfb for the docs:
//   xvfb-run -s "-screen 0 1366x768x24" ./captura_listagens pasta
// writes pasta/exporta-csv.png and pasta/tabela-venda.png.
#include "platform/regional/Regional.h"
#include "platform/report/Visualizador.h"
#include "products/listagens/UnitExpExcel.h"
#include "products/listagens/UnitVenQui.h"
#include "tests/sale/apoio/LojaCaptura.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        qCritical("uso: captura_listagens pasta");
        return 2;
    }
    const QDir pasta(QString::fromLocal8Bit(argv[1]));
    LojaCaptura loja;
    if (!loja.abre())
        return 1;
    regional::Clock::setFixed(QDateTime(QDate(2025, 3, 14), QTime(10, 30)));
    loja.logon.Conecta.ExecuteDirect("update EMPRESA set EMPRESA = 'MERCADINHO BOA VISTA LTDA'");

    {
        TFormExpExcel f(loja.logon.Conecta);
        const int rc = LojaCaptura::salva(app, f, pasta.filePath("exporta-csv.png"));
        if (rc != 0)
            return rc;
    }

    TFormVenQui form(loja.logon.Conecta, 0, OrdemListagem::Alfabetica, true);
    if (!form.Erro().isEmpty()) {
        qCritical("%s", qPrintable(form.Erro()));
        return 1;
    }
    const report::Documento doc = form.QuickRep1.prepara();
    report::Visualizador v(doc);
    v.resize(1100, 820);
    v.show();
    int rc = 1;
    QTimer::singleShot(800, &v, [&] {
        rc = v.grab().save(pasta.filePath("tabela-venda.png")) ? 0 : 1;
        app.quit();
    });
    app.exec();
    return rc;
}
