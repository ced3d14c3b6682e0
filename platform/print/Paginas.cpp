#include "platform/print/Cups.h"

#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryFile>

#include <cups/cups.h>

namespace print {

Resultado ImprimePaginas(const QString &impressora, const QPageLayout &papel, int paginas,
                         const std::function<void(QPainter &, int, double)> &pinta, const QString &titulo,
                         int copias)
{
    QString fila;
    for (const QString &f : Impressoras())
        if (f.compare(impressora, Qt::CaseInsensitive) == 0)
            fila = f;
    if (fila.isEmpty())
        fila = ImpressoraPadrao();
    if (fila.isEmpty())
        return {false, QStringLiteral("Nenhuma impressora está instalada.")};
    QString nome;
    if (Resultado r = cups::FilaPronta(fila, &nome); !r)
        return r;

    QPrinter destino(QPrinter::HighResolution);
    destino.setPrinterName(nome);
    if (destino.outputFormat() != QPrinter::NativeFormat || destino.printerName() != nome)
        return {false, QStringLiteral("A impressora \"%1\" não está disponível para o Qt.").arg(nome)};
    destino.setDocName(titulo);
    // The report places everything from the paper's corner, margins included.
    destino.setFullPage(true);
    destino.setPageLayout(papel);
    // As for drawn text: the queue's engine lays the pages out but writes
    // the document to a file we send, so the job's fate is ours to see. The
    // suffix must not be ".pdf", or QPrinter would take its generic engine.
    QTemporaryFile arquivo(QDir::tempPath() + QStringLiteral("/marvetta-relatorio-XXXXXX.job"));
    if (!arquivo.open())
        return {false, QStringLiteral("Não foi possível criar o arquivo da impressão: %1").arg(arquivo.errorString())};
    destino.setOutputFileName(arquivo.fileName());

    QPainter pintor;
    if (!pintor.begin(&destino))
        return {false, QStringLiteral("Não foi possível começar a impressão em \"%1\".").arg(nome)};
    const double fator = destino.resolution() / 96.0;
    for (int i = 0; i < paginas; ++i) {
        if (i > 0)
            destino.newPage();
        pinta(pintor, i, fator);
    }
    if (!pintor.end())
        return {false, QStringLiteral("Não foi possível terminar a impressão em \"%1\".").arg(nome)};

    QFile documento(arquivo.fileName());
    if (!documento.open(QIODevice::ReadOnly))
        return {false, QStringLiteral("Não foi possível ler o arquivo da impressão: %1").arg(documento.errorString())};
    const QByteArray pdf = documento.readAll();
    if (pdf.isEmpty())
        return {false, QStringLiteral("A impressão em \"%1\" saiu vazia.").arg(nome)};

    cups::Opcoes opcoes;
    const QPageSize tamanho = papel.pageSize();
    if (tamanho.id() != QPageSize::Custom && !tamanho.key().isEmpty())
        opcoes.append({QByteArrayLiteral("media"), tamanho.key().toUtf8()});
    if (copias > 1)
        opcoes.append({QByteArrayLiteral("copies"), QByteArray::number(copias)});
    return cups::EnviaDocumento(nome, pdf, CUPS_FORMAT_PDF, titulo, opcoes);
}

} // namespace print
