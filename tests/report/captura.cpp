// Not a test: shows the preview of the sales fixture on a real display
// (Xvfb) and saves a picture of it, for the documentation; with a second
// argument it also writes every export there, to look at.
//   xvfb-run -s "-screen 0 1280x900x24" ./report_captura docs/relatorio-previa.png [pasta]
#include "platform/regional/Regional.h"
#include "platform/report/Relatorio.h"
#include "platform/report/Visualizador.h"
#include "platform/ui/Estilo.h"
#include "tests/report/Apoio.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        fprintf(stderr, "uso: %s arquivo.png [pasta-das-exportacoes]\n", argv[0]);
        return 2;
    }
    ui::AplicaEstilo();
    regional::Clock::setFixed(QDateTime(QDate(2025, 3, 14), QTime(15, 30, 5)));
    auto dados = apoio::vendas(120, 40);
    report::Relatorio rel(apoio::layout(QStringLiteral("vendas.json")));
    rel.setDados(dados.get());
    rel.setTexto(QStringLiteral("Empresa"), QStringLiteral("MERCEARIA SÃO JOÃO"));
    const report::Documento doc = rel.prepara();
    if (!doc.valido()) {
        fprintf(stderr, "%s\n", qPrintable(rel.erro()));
        return 1;
    }
    if (argc > 2) {
        QDir().mkpath(QString::fromLocal8Bit(argv[2]));
        for (auto f : {report::Formato::Pdf, report::Formato::Xlsx, report::Formato::Html, report::Formato::Rtf,
                       report::Formato::Texto})
            report::exporta(doc, f, QString::fromLocal8Bit(argv[2]) + QStringLiteral("/vendas.") + report::extensao(f));
    }
    report::Visualizador v(doc);
    v.resize(1100, 820);
    v.show();
    v.proxima();
    const QString arquivo = QString::fromLocal8Bit(argv[1]);
    int rc = 1;
    QTimer::singleShot(800, &v, [&] {
        rc = v.grab().save(arquivo) ? 0 : 1;
        app.quit();
    });
    app.exec();
    return rc;
}
