// Draws the products-sold-per-session screen and the result computation's
// preview on the demo shop with a few sales, and saves their pictures, under
// Xvfb for the docs:
//   xvfb-run -s "-screen 0 1366x768x24" ./captura_analises pasta
// writes pasta/produtos-vendidos-caixa.png and pasta/apuracao-resultado.png.
#include "core/nucleo/Login.h"
#include "platform/db/MemTable.h"
#include "platform/regional/Regional.h"
#include "platform/report/Visualizador.h"
#include "products/analises/AnalisesVendas.h"
#include "products/analises/UnitApuQui.h"
#include "products/analises/UnitProVen.h"
#include "sale/fechamento/GravaVenda.h"
#include "tests/sale/apoio/LojaCaptura.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QTimer>

namespace {

// Commits one cash sale on terminal 1, session 3, and returns false after logging the error. The
// counter must differ between calls, as it is the part of the sale number that varies here.
bool venda(db::Connection &c, int contador, const QDate &dia, const QList<std::tuple<QString, double, double>> &itens)
{
    Venda v;
    FechamentoVista f;
    v.cliente = "1";
    v.nomeCliente = "CONSUMIDOR";
    v.vendedor = "1";
    f.caixa = 3;
    f.terminal = 1;
    f.momento = QDateTime(dia, QTime(10, 0));
    int linha = 0;
    for (const auto &[codigo, quant, preco] : itens) {
        ItemVenda i;
        // Incremented before use, so lines are numbered from 1.
        i.linha = ++linha;
        i.codigo = codigo;
        i.nome = NomeDoProduto(c, codigo);
        i.quantidade = quant;
        i.valor = i.semDesconto = preco;
        v.itens << i;
        // The payment below takes this sum; the first sale comes to 3 x 5.49 + 2 x 27.90 + 17.50 =
        // 89.77.
        f.valor += quant * preco;
    }
    f.pagamentos = {{"01S - DINHEIRO", f.valor}};
    QString erro;
    if (!GravaVendaVista(c, v, f, MontaNumeroVenda(3, contador), &erro)) {
        qCritical("%s", qPrintable(erro));
        return false;
    }
    return true;
}

} // namespace

// Returns 2 without a folder argument, 1 when the shop, a sale, the computation or the second
// picture fails, and otherwise the first picture's own code if that is not 0.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        qCritical("uso: captura_analises pasta");
        return 2;
    }
    const QDir pasta(QString::fromLocal8Bit(argv[1]));
    LojaCaptura loja;
    if (!loja.abre())
        return 1;
    // A fixed clock keeps the dates on the screens the same from run to run.
    regional::Clock::setFixed(QDateTime(QDate(2025, 3, 31), QTime(18, 0)));
    db::Connection &c = loja.logon.Conecta;
    c.ExecuteDirect("update EMPRESA set EMPRESA = 'MERCADINHO BOA VISTA LTDA'");
    if (!venda(c, 1, QDate(2025, 3, 10), {{"000001", 3, 5.49}, {"000002", 2, 27.9}, {"000004", 1, 17.5}})
        || !venda(c, 2, QDate(2025, 3, 12), {{"000001", 1, 5.49}, {"000003", 4, 8.99}})
        || !venda(c, 3, QDate(2025, 3, 15), {{"000005", 2, 7.49}, {"000002", 6, 27.9}}))
        return 1;

    {
        // The block destroys this screen before the preview is built.
        TFormProVen f(SessaoDoPrograma());
        f.Edit1->setText("3");
        f.Edit2->setText("3");
        f.CheckBox1->setChecked(true);
        const int rc = LojaCaptura::salva(app, f, pasta.filePath("produtos-vendidos-caixa.png"));
        if (rc != 0)
            return rc;
    }

    QVector<LinhaApuracao> linhas;
    QString erro;
    if (!ApuraResultado(c, QDate(2025, 3, 1), QDate(2025, 3, 31), &linhas, &erro)) {
        qCritical("%s", qPrintable(erro));
        return 1;
    }
    // Declared before the form that is handed its address, so it is destroyed after it; it is
    // filled before the form prepares the report.
    db::MemTable tab;
    EncheApuracao(tab, linhas);
    TFormApuQui form(c, &tab);
    form.setPeriodo("Periodo de 01/03/25 a 31/03/25");
    const report::Documento doc = form.QuickRep1.prepara();
    report::Visualizador v(doc);
    v.resize(1100, 820);
    v.show();
    // Stays 1 if the loop ends before the picture is saved, for example when the window is closed
    // early.
    int rc = 1;
    // The delay gives the window time to be drawn before it is grabbed. The captured locals stay
    // valid because app.exec() blocks until the lambda quits the loop.
    QTimer::singleShot(800, &v, [&] {
        rc = v.grab().save(pasta.filePath("apuracao-resultado.png")) ? 0 : 1;
        app.quit();
    });
    app.exec();
    return rc;
}
