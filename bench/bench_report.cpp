// Rendering 10,000 detail rows (grouped, with group and report sums) to
// PDF: laying the pages out, then writing the file. Target: under 2 s.
#include "platform/db/MemTable.h"
#include "platform/report/Relatorio.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int linhas = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    const QString fonte = qEnvironmentVariable("MARVETTA_SOURCE_DIR", QStringLiteral(MARVETTA_SOURCE_DIR_DEFAULT));

    db::MemTable dados;
    dados.addField(QStringLiteral("NOTA"), QMetaType::Int);
    dados.addField(QStringLiteral("DATA"), QMetaType::QDate);
    dados.addField(QStringLiteral("CLIENTE"), QMetaType::QString);
    dados.addField(QStringLiteral("VALOR"), QMetaType::Double);
    dados.addField(QStringLiteral("CAIXA"), QMetaType::Int);
    dados.Open();
    for (int i = 0; i < linhas; ++i) {
        dados.Append();
        dados.Fields(0).setValue(i + 1);
        dados.Fields(1).setValue(QDate(2025, 1, 1).addDays(i / 100));
        dados.Fields(2).setValue(QStringLiteral("CLIENTE %1 AÇÚCAR CRISTAL").arg(i + 1));
        dados.Fields(3).setValue(10 + (i % 100) * 0.25);
        dados.Fields(4).setValue(1 + i / 500);
        dados.Post();
    }

    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("bench.pdf"));
    double melhor = 1e9, melhorMontagem = 1e9;
    int paginas = 0;
    for (int rodada = 0; rodada < 3; ++rodada) {
        QElapsedTimer t;
        t.start();
        report::Relatorio rel(fonte + QStringLiteral("/tests/report/layouts/vendas.json"));
        rel.setDados(&dados);
        rel.setTexto(QStringLiteral("Empresa"), QStringLiteral("MERCEARIA SÃO JOÃO"));
        const report::Documento doc = rel.prepara();
        const double montagem = t.nsecsElapsed() / 1e9;
        if (!doc.valido()) {
            fprintf(stderr, "%s\n", qPrintable(rel.erro()));
            return 1;
        }
        const report::Resultado r = report::exporta(doc, report::Formato::Pdf, pdf);
        const double total = t.nsecsElapsed() / 1e9;
        if (!r.ok) {
            fprintf(stderr, "%s\n", qPrintable(r.erro));
            return 1;
        }
        paginas = doc.paginas();
        melhor = std::min(melhor, total);
        melhorMontagem = std::min(melhorMontagem, montagem);
    }
    printf("report: %d detail rows, %d pages, PDF %lld bytes\n", linhas, paginas, QFileInfo(pdf).size());
    printf("report: layout %.3f s, layout + PDF %.3f s (best of 3; target < 2 s): %s\n", melhorMontagem, melhor,
           melhor < 2.0 ? "ok" : "SLOW");
    return melhor < 2.0 ? 0 : 1;
}
