// Draws the term-sale screen with a plan worked out (a down payment and
// three instalments) and saves the picture, under Xvfb for the docs:
//   xvfb-run -s "-screen 0 1366x768x24" ./captura_prazo prazo.png [teclado]
#include "core/nucleo/Sessao.h"
#include "platform/regional/Regional.h"
#include "sale/prazo/UnitFecVenPraz.h"
#include "tests/sale/apoio/LojaCaptura.h"
#include "ui_UnitFecVenPraz.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char **argv)
{
    // Qt widgets need the application object, so it comes before the shop and the form.
    QApplication app(argc, argv);
    if (argc < 2) {
        qCritical("uso: captura_prazo arquivo.png [teclado]");
        return 2;
    }
    LojaCaptura loja;
    if (!loja.abre([](testsupport::TempRoot &root) {
            root.write("c/kestrum/tamsa/cupom.ini", "S\r\nS\r\nM\r\nV\r\nN\r\n15\r\nN\r\nN\r\n1\r\n");
        }))
        return 1;
    loja.logon.ConLocal.ExecuteDirect("update CONTCAIXA set CAIXA = 12");
    // Any second argument, whatever its text, turns SCL1 on. Without one it is set to 0 outright,
    // so the picture does not depend on what the database held.
    loja.logon.Conecta.ExecuteDirect(argc > 2 ? "update EMPRESA set SCL1 = 1" : "update EMPRESA set SCL1 = 0");
    loja.logon.Valores.caixa = 12;
    NomeEmpresa = QStringLiteral("MERCADINHO BOA VISTA LTDA");
    // The clock is fixed before the form is built, so dates taken from it are the same on each
    // run.
    regional::Clock::setFixed(QDateTime(QDate(2025, 3, 14), QTime(10, 30)));

    TFormFecVenPraz f(SessaoDe(loja.logon));
    f.setTotal(63.76);
    f.ui->Edit24->setText("2");
    f.ui->Label32->setText("Cliente: MARIA APARECIDA DOS SANTOS");
    f.ui->Edit3->setText("1");
    f.ui->Label4->setText("JOÃO BATISTA DA SILVA");
    f.show();
    QTimer::singleShot(300, &app, [&] {
        f.ui->Edit26->setText("10");
        // Setting a text from code moves no focus, so the exit handler is called by hand.
        f.Edit26Exit();
        f.ui->ComboBox3->setCurrentIndex(5);
        f.ui->ComboBox1->setCurrentText("03");
        f.ui->Edit6->setText("10");
        f.ui->Edit4->setText("PRIMEIRA PARCELA EM 30 DIAS");
        f.ui->CheckBox2->setChecked(true);
        f.BitBtn3Click();
        // Going back to the event loop lets pending events run before the grab.
        QTimer::singleShot(300, &app, [&] {
            const bool ok = f.grab().save(QString::fromLocal8Bit(argv[1]));
            app.exit(ok ? 0 : 1);
        });
    });
    return app.exec();
}
