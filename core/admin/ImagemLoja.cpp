#include "core/admin/ImagemLoja.h"

#include "core/nucleo/UnitBiblioteca.h"
#include "core/nucleo/uMensagem.h"
#include "platform/files/Paths.h"
#include "platform/ui/Arquivos.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

#include <cmath>

const ImagemLoja LogoVendas{QStringLiteral("C:\\kestrum\\tamsa\\imagens\\vendas.jpg"), 266, 458};
const ImagemLoja ImagemPix{QStringLiteral("C:\\kestrum\\tamsa\\imagens\\pix.jpg"), 266, 266};

QString ImagemLoja::caminho() const
{
    return files::mapPath(arquivo);
}

namespace {

// Ratios are rounded as a whole number is shown: halves away from zero.
long inteiro(double valor)
{
    return std::lround(valor);
}

bool gravaJpeg(const QImage &imagem, const QString &destino, QString *erro)
{
    if (!files::ensureParentFolder(destino)) {
        *erro = QStringLiteral("Não foi possível criar a pasta %1")
                    .arg(QDir::toNativeSeparators(QFileInfo(destino).absolutePath()));
        return false;
    }
    QSaveFile arquivo(destino);
    if (!arquivo.open(QIODevice::WriteOnly)) {
        *erro = arquivo.errorString();
        return false;
    }
    QImageWriter escritor(&arquivo, "JPG");
    escritor.setQuality(90);
    if (!escritor.write(imagem)) {
        *erro = escritor.errorString();
        arquivo.cancelWriting();
        return false;
    }
    if (!arquivo.commit()) {
        *erro = arquivo.errorString();
        return false;
    }
    return true;
}

} // namespace

QSize TamanhoImagemLoja(const QSize &original, int larguraMax, int alturaMax)
{
    long w = original.width();
    long h = original.height();
    if (w > larguraMax) {
        const long r = inteiro(double(w) / larguraMax);
        h = inteiro(double(original.height()) / r);
        w = larguraMax;
    }
    if (original.height() > alturaMax) {
        const long r = inteiro(double(original.height()) / alturaMax);
        w = inteiro(double(original.width()) / r);
        h = alturaMax;
    }
    // The height step starts again from the loaded width, which can leave a
    // picture wider than the screens show (532 x 600 would stay 532 wide):
    // such a result is narrowed once more, keeping its proportion.
    if (w > larguraMax) {
        const long r = inteiro(double(w) / larguraMax);
        h = inteiro(double(h) / r);
        w = larguraMax;
    }
    // A very flat or very narrow picture must not round down to nothing.
    return QSize(int(qMax(1L, w)), int(qMax(1L, h)));
}

QImage LeImagem(const QString &caminho, QString *erro)
{
    QImageReader leitor(caminho);
    leitor.setDecideFormatFromContent(true);
    QImage imagem = leitor.read();
    if (imagem.isNull() && erro)
        *erro = leitor.errorString();
    return imagem;
}

QString GravaImagemLoja(const QImage &imagem, const QString &destino, int larguraMax, int alturaMax)
{
    const QSize t = TamanhoImagemLoja(imagem.size(), larguraMax, alturaMax);
    const QImage reduzida = RedimensionaImagem(imagem, t.width(), t.height(), QImage::Format_RGB32);
    QString erro;
    if (!reduzida.isNull() && gravaJpeg(reduzida, destino, &erro))
        return QString();
    if (gravaJpeg(imagem.convertToFormat(QImage::Format_RGB32), destino, &erro))
        return QString();
    return erro.isEmpty() ? QStringLiteral("Erro ao gravar a imagem") : erro;
}

QPixmap ImagemAjustada(const QString &caminho, const QSize &caixa)
{
    if (!QFileInfo::exists(caminho))
        return QPixmap();
    const QImage imagem = LeImagem(caminho);
    if (imagem.isNull())
        return QPixmap();
    return QPixmap::fromImage(imagem.scaled(caixa, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

bool LocalizaImagemLoja(QWidget *parent, const ImagemLoja &imagem)
{
    const QString escolhida = ui::AbreArquivo(
        parent, QStringLiteral("Abrir"),
        QStringLiteral("JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp"),
        files::mapPath(QStringLiteral("C:\\kestrum\\tamsa\\imagens")));
    if (escolhida.isEmpty())
        return false;
    QString erro;
    const QImage lida = LeImagem(escolhida, &erro);
    if (lida.isNull()) {
        MostraMensagem(QStringLiteral("ATENÇÃO"),
                       QStringLiteral("%1\n%2").arg(QDir::toNativeSeparators(escolhida), erro), QStringLiteral("1"),
                       QStringLiteral("1"));
        return false;
    }
    erro = GravaImagemLoja(lida, imagem.caminho(), imagem.larguraMax, imagem.alturaMax);
    if (!erro.isEmpty()) {
        MostraMensagem(QStringLiteral("ATENÇÃO"),
                       QStringLiteral("Não foi possível gravar a imagem %1\n%2")
                           .arg(QDir::toNativeSeparators(imagem.caminho()), erro),
                       QStringLiteral("1"), QStringLiteral("1"));
        return false;
    }
    return true;
}
