// Draws the sale screen on the display it runs on (under Xvfb for the docs)
// with a small sale in it, and saves the picture:
//   xvfb-run -s "-screen 0 1366x768x24" ./captura_fatura fatura.png [tab]
// The lines are put in the item list directly, as item entry would.
#include "core/nucleo/Login.h"
#include "core/nucleo/Sessao.h"
#include "platform/ui/Estilo.h"
#include "platform/ui/Modal.h"
#include "core/nucleo/Telas.h"
#include "sale/TelasVenda.h"
#include "sale/entrada/UnitFatura.h"
#include "tests/support/TestSupport.h"
#include "ui_UnitFatura.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        qCritical("uso: captura_fatura arquivo.png");
        return 2;
    }
    testsupport::prepareFirebirdEnvironment();
    ui::AplicaEstilo();
    ui::setScripted(false);
    testsupport::TempRoot root;
    root.write("c/kestrum/tamsa/cupom.ini", "S\r\nS\r\nM\r\nV\r\nN\r\n15\r\nN\r\nN\r\n1\r\n");
    const QString erro = testsupport::createShopDatabases(root);
    if (!erro.isEmpty()) {
        qCritical("%s", qPrintable(erro));
        return 1;
    }
    // A logo, as the logo screen would store it.
    QImage logo(266, 160, QImage::Format_RGB32);
    logo.fill(QColor(255, 255, 255));
    {
        QPainter p(&logo);
        p.setPen(QColor(43, 87, 154));
        p.setFont(QFont(QStringLiteral("Arial"), 26, QFont::Bold));
        p.drawText(logo.rect(), Qt::AlignCenter, QStringLiteral("BOA\nVISTA"));
    }
    QDir().mkpath(root.file(QStringLiteral("c/kestrum/tamsa/imagens")));
    logo.save(root.file(QStringLiteral("c/kestrum/tamsa/imagens/vendas.jpg")), "JPG");
    TLogon logon;
    logon.ServidorCliente = [] { return QStringLiteral("nil"); };
    if (!logon.DataModuleCreate())
        return 1;
    // MARVETTA_CAPTURA_FECHADO=1 draws the screen with the session closed.
    if (!qEnvironmentVariableIsSet("MARVETTA_CAPTURA_FECHADO"))
        logon.ConLocal.ExecuteDirect("update CONTCAIXA set CAIXA = 12");
    logon.Valores = {QStringLiteral("MASTER"), QString(), 1, 0};
    MascaraAcesso = 3839;
    NomeEmpresa = QStringLiteral("MERCADINHO BOA VISTA LTDA");

    // The screens the program offers, so the buttons look as they do there.
    RegistraTelasCore();
    RegistraTelasVenda();
    TFormFatura f(SessaoDe(logon));
    f.show();
    QTimer::singleShot(500, &app, [&] {
        const struct {
            const char *codigo;
            double quantidade;
        } venda[] = {{"000002", 1}, {"000003", 2}, {"000007", 6}, {"000011", 0.485}, {"000009", 1}};
        Venda &itens = f.Dados();
        int n = 0;
        for (const auto &v : venda) {
            db::Query p(&logon.Conecta);
            p.Abre(QStringLiteral("select * from produtos where codigo = ?"), {v.codigo});
            ItemVenda i;
            i.linha = ++n;
            i.codigo = v.codigo;
            i.nome = p.FieldByName("NOME").AsString().left(39).leftJustified(39);
            i.unidade = p.FieldByName("UNIDADE").AsString();
            i.quantidade = v.quantidade;
            i.valor = p.FieldByName("VALOR").AsFloat();
            i.semDesconto = i.valor;
            itens.AcrescentaLinha(i);
        }
        f.AtualizaTotais();
        f.ui->Label18->setText("REFRIGERANTE GUARANÁ 2L");
        // An optional second argument picks the tab of buttons shown.
        if (argc > 2)
            f.ui->cxPageControl1->setCurrentIndex(QString::fromLocal8Bit(argv[2]).toInt());
        QTimer::singleShot(300, &app, [&] {
            const bool ok = f.grab().save(QString::fromLocal8Bit(argv[1]));
            app.exit(ok ? 0 : 1);
        });
    });
    return app.exec();
}
