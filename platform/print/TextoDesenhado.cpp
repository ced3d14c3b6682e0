#include "platform/print/Cups.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryFile>

#include <cups/cups.h>

namespace print {

Resultado ImprimeTextoDesenhado(const QString &fila, const QStringList &linhas, const QFont &fonte)
{
    QString nome;
    if (Resultado r = cups::FilaPronta(fila, &nome); !r)
        return r;

    const QString titulo = QStringLiteral("Minha impressão");
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setPrinterName(nome);
    if (impressora.outputFormat() != QPrinter::NativeFormat || impressora.printerName() != nome)
        return {false, QStringLiteral("A impressora \"%1\" não está disponível para o Qt.").arg(fila)};
    impressora.setDocName(titulo);

    // The queue's own engine lays the pages out (its paper and margins) but
    // writes the document to a file: sending it ourselves gives us the job
    // and its fate, which QPrinter does not report. The suffix must not be
    // ".pdf", or QPrinter would switch to its generic PDF engine.
    QTemporaryFile arquivo(QDir::tempPath() + QStringLiteral("/marvetta-impressao-XXXXXX.job"));
    if (!arquivo.open())
        return {false, QStringLiteral("Não foi possível criar o arquivo da impressão: %1").arg(arquivo.errorString())};
    impressora.setOutputFileName(arquivo.fileName());

    QPainter pintor;
    if (!pintor.begin(&impressora))
        return {false, QStringLiteral("Não foi possível começar a impressão em \"%1\".").arg(fila)};
    pintor.setFont(fonte);
    const QFontMetrics medidas = pintor.fontMetrics();
    const int alturaPagina = impressora.height();
    int topo = 0;
    for (const QString &linha : linhas) {
        if (topo > 0 && topo + medidas.height() > alturaPagina) {
            impressora.newPage();
            topo = 0;
        }
        pintor.drawText(0, topo + medidas.ascent(), linha);
        topo += medidas.lineSpacing();
    }
    if (!pintor.end())
        return {false, QStringLiteral("Não foi possível terminar a impressão em \"%1\".").arg(fila)};

    QFile documento(arquivo.fileName());
    if (!documento.open(QIODevice::ReadOnly))
        return {false, QStringLiteral("Não foi possível ler o arquivo da impressão: %1").arg(documento.errorString())};
    const QByteArray pdf = documento.readAll();
    if (pdf.isEmpty())
        return {false, QStringLiteral("A impressão em \"%1\" saiu vazia.").arg(fila)};

    // The paper the pages were laid out on, as Qt's own job would ask for
    // it; a custom size has no name the queue would know.
    cups::Opcoes opcoes;
    const QPageSize papel = impressora.pageLayout().pageSize();
    if (papel.id() != QPageSize::Custom && !papel.key().isEmpty())
        opcoes.append({QByteArrayLiteral("media"), papel.key().toUtf8()});
    return cups::EnviaDocumento(fila, pdf, CUPS_FORMAT_PDF, titulo, opcoes);
}

} // namespace print
