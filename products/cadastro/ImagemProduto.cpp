/*
 * Scales a chosen JPEG to thumbnail size and stores it under a file name derived from the product
 * code. GravaImagemProduto runs the whole path: it checks and decodes the source, asks
 * TamanhoImagemProduto for the size, then writes to the path ArquivoImagemProduto builds. Each
 * failure returns before the stored picture is replaced.
 */
#include "products/cadastro/ImagemProduto.h"

#include "core/nucleo/UnitBiblioteca.h"
#include "platform/files/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

#include <cmath>

namespace {

// Halves to the even neighbour, as the sizes were always rounded.
int arredonda(double v)
{
    return int(std::nearbyint(v));
}

} // namespace

QString PastaImagensProdutos()
{
    return files::mapPath(QStringLiteral("C:\\kestrum\\tamsa\\imagens"));
}

QString ArquivoImagemProduto(const QString &codigo)
{
    // A separator left in the code would point into a subfolder: "12/5 " becomes 12_5.jpg.
    QString nome = codigo.trimmed();
    nome.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    return files::mapPath(QStringLiteral("C:\\kestrum\\tamsa\\imagens\\") + nome + QStringLiteral(".jpg"));
}

QSize TamanhoImagemProduto(const QSize &original)
{
    const int w = original.width();
    const int h = original.height();
    if (w <= 0 || h <= 0)
        return original;
    // Dividing by a whole number keeps proportions only roughly: 300 x 300 gives f = 2 and 177 x
    // 150.
    const int f = arredonda(w / 177.0);
    if (f > 0) {
        const int altura = arredonda(double(h) / f);
        if (altura <= 221)
            return QSize(177, qMax(1, altura));
    } else if (h <= 221) {
        return original;
    }
    // Only heights above 221 get here. The minimum of 1 keeps very narrow pictures from vanishing:
    // 2 x 1000 gives g = 5 and width 0, raised to 1.
    const int g = arredonda(h / 221.0);
    return QSize(qMax(1, arredonda(double(w) / qMax(1, g))), 221);
}

bool GravaImagemProduto(const QString &origem, const QString &codigo, QString *erro)
{
    QImageReader leitor(origem);
    // The content decides the format, so a PNG renamed to .jpg is refused below.
    leitor.setDecideFormatFromContent(true);
    if (leitor.format() != "jpeg") {
        *erro = QStringLiteral("%1\nO arquivo não é uma imagem JPEG.").arg(QDir::toNativeSeparators(origem));
        return false;
    }
    const QImage lida = leitor.read();
    if (lida.isNull()) {
        *erro = QStringLiteral("%1\n%2").arg(QDir::toNativeSeparators(origem), leitor.errorString());
        return false;
    }
    const QSize t = TamanhoImagemProduto(lida.size());
    const QImage reduzida = RedimensionaImagem(lida, t.width(), t.height(), QImage::Format_RGB32);
    const QString destino = ArquivoImagemProduto(codigo);
    QDir().mkpath(QFileInfo(destino).absolutePath());
    // The old picture goes only when the new one is written whole.
    QSaveFile arquivo(destino);
    QImageWriter escritor(&arquivo, "jpeg");
    // The order matters: commit comes last, and leaving before it discards the temporary data.
    if (reduzida.isNull() || !arquivo.open(QIODevice::WriteOnly) || !escritor.write(reduzida) || !arquivo.commit()) {
        *erro = QStringLiteral("Não foi possível gravar a imagem %1\n%2")
                    .arg(QDir::toNativeSeparators(destino),
                         escritor.error() != QImageWriter::UnknownError ? escritor.errorString() : arquivo.errorString());
        return false;
    }
    return true;
}
