/*
 * Reads the receipt settings by line number from small text files and replaces unusable values
 * with fallbacks. Le always reads the file, while Atual keeps the last result in static variables
 * and calls Le again only when the path or the file's mark differs. NumeroDaLinha serves both the
 * settings and the preview font. RodapeCupom and FontePreview open their files at each call and
 * keep nothing.
 */
#include "core/impressao/ConfigCupom.h"

#include "platform/files/LinesFile.h"
#include "platform/files/Paths.h"

#include <QFile>

#include <sys/stat.h>
#include "platform/regional/Regional.h"

// There is no range check here; a caller that accepts few values narrows the result itself, as Le
// does for ViasCupom.
int NumeroDaLinha(const QString &linha, int padrao)
{
    bool ok = false;
    const int n = regional::toInt(linha.trimmed(), &ok);
    return ok ? n : padrao;
}

ConfigCupom ConfigCupom::Le()
{
    ConfigCupom c;
    const files::LinesFile f = files::LinesFile::open(kCupomIni);
    c.existe = f.exists();
    c.linhas = f.lines();
    if (c.existe) {
        QString *campos[] = {&c.Linha0, &c.Linha1, &c.TipoImpressora, nullptr, &c.VerificaEstoque,
                             &c.Linha5, &c.LayoutCupom, &c.ImprimeCliente, &c.ModoCupom};
        for (int i = 0; i < 9; ++i)
            if (campos[i])
                *campos[i] = f.line(i).trimmed();
    }
    // Anything but "1" or "2", a blank line included, becomes "1", so readers of ModoCupom meet
    // just these two.
    if (c.ModoCupom != QLatin1String("1") && c.ModoCupom != QLatin1String("2"))
        c.ModoCupom = QStringLiteral("1");
    c.DestinoCupom = f.line(9);
    c.FonteCupom = NumeroDaLinha(f.line(10), 7);
    c.PortaCupom = f.line(14);
    c.AvancoPapel = NumeroDaLinha(f.line(15), 5);
    // Only 2 gives two copies; 0, 3 or an unreadable line gives one.
    c.ViasCupom = NumeroDaLinha(f.line(16), 1) == 2 ? 2 : 1;
    c.FonteTelaVenda = NumeroDaLinha(f.line(17), 10);
    return c;
}

namespace {

// What one stat of the file says: whether it is there, when it last
// changed and its size (one system call, asked at every item).
struct Marca {
    bool existe = false;
    qint64 segundos = 0;
    qint64 nanos = 0;
    // -1 for a missing file, so its mark differs from that of an empty file, whose size is 0.
    qint64 tamanho = -1;
    bool operator==(const Marca &) const = default;
};

Marca marcaDe(const QString &caminho)
{
    Marca m;
    struct stat st;
    if (::stat(QFile::encodeName(caminho).constData(), &st) != 0)
        return m;
    m.existe = true;
    m.segundos = qint64(st.st_mtim.tv_sec);
    m.nanos = qint64(st.st_mtim.tv_nsec);
    m.tamanho = qint64(st.st_size);
    return m;
}

} // namespace

ConfigCupom ConfigCupom::Atual()
{
    struct Lida {
        bool lida = false;
        Marca marca;
        QString caminho;
        ConfigCupom config;
    };
    static Lida ultima;
    // The file's place found once while it is there (finding it looks the
    // folders up by name); looked for again when missing or the root moved.
    static QString raiz, caminho;
    Marca marca;
    if (!caminho.isEmpty() && raiz == files::dataRoot())
        marca = marcaDe(caminho);
    // True at the first call, after a root change and while the file is missing; in each case the
    // path is worked out anew.
    if (!marca.existe) {
        raiz = files::dataRoot();
        caminho = files::mapPath(kCupomIni);
        marca = marcaDe(caminho);
    }
    // Two marks of a missing file are equal, so the defaults are kept as well and not rebuilt at
    // every call. The mark was taken before Le reads, so a change made in between shows up as a
    // difference at the next call.
    if (!ultima.lida || ultima.caminho != caminho || !(ultima.marca == marca)) {
        ultima.config = Le();
        ultima.lida = true;
        ultima.caminho = caminho;
        ultima.marca = marca;
    }
    return ultima.config;
}

QString CodigoPasso(const QString &modo)
{
    const QString m = modo.trimmed();
    if (m == QLatin1String("1"))
        return QString(QChar(15));
    if (m == QLatin1String("2"))
        return QString(QChar(14));
    if (m == QLatin1String("3"))
        return QString(QChar(18));
    return QString();
}

int FontePreview()
{
    const files::LinesFile fonte = files::LinesFile::open(QStringLiteral("C:\\kestrum\\tamsa\\fonte.INI"));
    if (fonte.exists())
        return NumeroDaLinha(fonte.line(10), 7);
    const files::LinesFile cupom = files::LinesFile::open(kCupomIni);
    if (cupom.exists())
        return NumeroDaLinha(cupom.line(10), 7);
    return 7;
}

const QString kComandaIni = QStringLiteral("C:\\kestrum\\tamsa\\Comanda.INI");

QStringList RodapeCupom(bool apara)
{
    const files::LinesFile f = files::LinesFile::open(kComandaIni);
    QStringList linhas;
    for (int i = 0; i < 4; ++i) {
        const QString linha = f.line(i);
        // The blank test uses the trimmed text in both modes; `apara` changes only what is
        // returned. Lines "  Obrigado", "", "Volte" and " " give two entries, so a position in the
        // result is not the line number in the file.
        if (!linha.trimmed().isEmpty())
            linhas << (apara ? linha.trimmed() : linha);
    }
    return linhas;
}
