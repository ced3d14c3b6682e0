// Draws the purchase-order screen on the demo shop, with an order of two
// items, and saves the picture, under Xvfb for the docs:
//   xvfb-run -s "-screen 0 1366x768x24" ./captura_compras compras.png [pedido.pdf]
// With a second name the printed order goes there as PDF too.
#include "platform/db/Query.h"
#include "platform/regional/Regional.h"
#include "products/compras/PedidosCompra.h"
#include "products/compras/UnitCompraQui.h"
#include "products/compras/UnitCompras.h"
#include "tests/sale/apoio/LojaCaptura.h"
#include "ui_UnitCompras.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        qCritical("uso: captura_compras arquivo.png [pedido.pdf]");
        return 2;
    }
    LojaCaptura loja;
    if (!loja.abre())
        return 1;
    TLogon &logon = loja.logon;

    // An order to the demo's first supplier with its first two products.
    db::Query q(&logon.Conecta);
    QString e;
    if (!q.Abre(QStringLiteral("select first 2 codigo from produtos order by codigo"), {}, &e) || q.RecordCount() < 2) {
        qCritical("%s", qPrintable(e));
        return 1;
    }
    const QString primeiro = q.FieldByName(QStringLiteral("CODIGO")).AsString();
    q.Next();
    const QString segundo = q.FieldByName(QStringLiteral("CODIGO")).AsString();
    db::Query f(&logon.Conecta);
    f.Abre(QStringLiteral("select first 1 codigo from fornecedor order by codigo"), {}, &e);
    compras::PedidosCompra pedidos(logon.Conecta);
    compras::CabecalhoDigitado cab;
    cab.data = regional::dateToStr(regional::Clock::today());
    cab.entrega = regional::dateToStr(regional::Clock::today().addDays(10));
    cab.prazo = QStringLiteral("30/60 DIAS");
    cab.fornecedor = f.IsEmpty() ? QString() : f.FieldByName(QStringLiteral("CODIGO")).AsString();
    cab.obs = QStringLiteral("ENTREGAR NO PERIODO DA MANHA");
    compras::CampoCabecalho campo;
    compras::FalhaItem falha;
    if (!pedidos.Abre(&e) || !pedidos.Novo(&e) || !pedidos.SalvaCabecalho(cab, &campo, &e)
        || !pedidos.GravaItem(std::nullopt, {primeiro, QStringLiteral("2"), QStringLiteral("10"), QStringLiteral("18"),
                                             QStringLiteral("10")},
                              &falha, &e)
        || !pedidos.GravaItem(std::nullopt, {segundo, QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("12"),
                                             QStringLiteral("0")},
                              &falha, &e)) {
        qCritical("%s", qPrintable(e));
        return 1;
    }

    if (argc > 2) {
        compras::PedidoImpresso impresso;
        TFormCompraQui form;
        if (!pedidos.Impressao(&impresso, &e) || !form.prepara(impresso, &e)
            || !form.QuickRep1.exporta(report::Formato::Pdf, QString::fromLocal8Bit(argv[2])).ok) {
            qCritical("%s", qPrintable(e));
            return 1;
        }
    }

    TFormCompras tela(logon.Conecta);
    return LojaCaptura::salva(app, tela, QString::fromLocal8Bit(argv[1]));
}
