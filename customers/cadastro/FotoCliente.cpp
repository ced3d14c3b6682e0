/*
 * Reads, replaces and renames the JPEG kept for each customer code, with CaminhoFotoCliente
 * turning the code's text into the path. TrocaFotoCliente takes a chosen picture through le,
 * TamanhoFotoCliente and RedimensionaImagem into a QSaveFile. After a renumbering
 * RenomeiaFotoCliente has to run, or the photo stays under the old code.
 */
#include "customers/cadastro/FotoCliente.h"

#include "core/nucleo/UnitBiblioteca.h"
#include "customers/cadastro/CadastroCliente.h"
#include "platform/files/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

#include <cmath>

namespace {

constexpr int kLargura = 193;
constexpr int kAltura = 237;

// A ratio rounded as whole numbers are shown; one that rounds to nothing is
// kept as it is.
double fator(double razao)
{
    const double inteiro = double(std::lround(razao));
    return inteiro == 0 ? razao : inteiro;
}

long inteiro(double v)
{
    return std::lround(v);
}

QImage le(const QString &caminho, QString *erro)
{
    QImageReader leitor(caminho);
    // The content decides the format, so a PNG named .jpg still opens.
    leitor.setDecideFormatFromContent(true);
    QImage imagem = leitor.read();
    if (imagem.isNull() && erro)
        *erro = leitor.errorString();
    return imagem;
}

} // namespace

QString CaminhoFotoCliente(const QString &codigoTexto)
{
    const QString codigo = codigoTexto.trimmed().isEmpty() ? QStringLiteral("0") : codigoTexto.trimmed();
    return files::mapPath(ArquivoFotoCliente(codigo));
}

QSize TamanhoFotoCliente(const QSize &original)
{
    const double w0 = original.width(), h0 = original.height();
    if (w0 <= 0 || h0 <= 0)
        return QSize(1, 1);
    // 800 x 600 has ratio 4.15, rounded to 4, and gives 193 x 150. 600 x 1200 first gives a height
    // of 400, so the second step takes ratio 5.06 as 5 and gives 120 x 237.
    long w = kLargura;
    long h = inteiro(h0 / fator(w0 / kLargura));
    if (h >= kAltura + 1) {
        w = inteiro(w0 / fator(h0 / kAltura));
        h = kAltura;
    }
    // A 2000 x 4 strip comes to a height of 0.4, which rounds to 0 and is lifted to 1.
    return QSize(int(qMax(1L, w)), int(qMax(1L, h)));
}

QImage LeFotoCliente(const QString &codigoTexto)
{
    const QString caminho = CaminhoFotoCliente(codigoTexto);
    if (!QFileInfo::exists(caminho))
        return QImage();
    return le(caminho, nullptr);
}

// `gravada` and `erro` are written without a null test, so both must be given.
bool TrocaFotoCliente(const QString &escolhido, const QString &codigoTexto, QImage *gravada, QString *erro)
{
    QString motivo;
    const QImage lida = le(escolhido, &motivo);
    if (lida.isNull()) {
        *erro = QStringLiteral("Não foi possível ler a imagem %1\n%2").arg(QDir::toNativeSeparators(escolhido), motivo);
        return false;
    }
    const QSize t = TamanhoFotoCliente(lida.size());
    const QImage foto = RedimensionaImagem(lida, t.width(), t.height(), QImage::Format_RGB32);
    const QString destino = CaminhoFotoCliente(codigoTexto);
    auto falha = [&](const QString &porque) {
        *erro = QStringLiteral("Não foi possível gravar a foto %1\n%2").arg(QDir::toNativeSeparators(destino), porque);
        return false;
    };
    if (foto.isNull())
        return falha(QStringLiteral("A imagem não pôde ser reduzida."));
    if (!files::ensureParentFolder(destino))
        return falha(QStringLiteral("A pasta não pôde ser criada."));
    QSaveFile arquivo(destino);
    if (!arquivo.open(QIODevice::WriteOnly))
        return falha(arquivo.errorString());
    QImageWriter escritor(&arquivo, "JPG");
    escritor.setQuality(90);
    if (!escritor.write(foto)) {
        arquivo.cancelWriting();
        return falha(escritor.errorString());
    }
    // The new file takes the old one's place only here, and *gravada is set afterwards, so a
    // failure leaves the caller's image alone.
    if (!arquivo.commit())
        return falha(arquivo.errorString());
    *gravada = foto;
    return true;
}

bool RenomeiaFotoCliente(const QString &antigo, const QString &novo, QString *erro)
{
    const QString de = CaminhoFotoCliente(antigo);
    const QString para = CaminhoFotoCliente(novo);
    // Equal paths must leave here: the removal below would otherwise delete the very photo to be
    // renamed.
    if (de == para || !QFileInfo::exists(de))
        return true;
    // A photo left behind under the new code by a customer deleted long ago
    // gives way.
    if (QFileInfo::exists(para) && !QFile::remove(para)) {
        *erro = QStringLiteral("Não foi possível substituir a foto %1").arg(QDir::toNativeSeparators(para));
        return false;
    }
    // QFile::rename does not overwrite, which is why the target was removed first.
    if (!QFile::rename(de, para)) {
        *erro = QStringLiteral("Não foi possível renomear a foto %1").arg(QDir::toNativeSeparators(de));
        return false;
    }
    return true;
}
