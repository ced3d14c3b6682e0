/*
 * Translates between the scale's settings file and positions in fixed lists. Carrega starts from
 * given values and lets posicao replace them line by line, Linhas builds the same layout for
 * Grava, and SerialDaBalanca turns positions into the numbers a serial port needs. The order and
 * length of the lists bind these together: an entry inserted in the middle would shift the meaning
 * of files already saved.
 */
#include "core/dispositivos/ConfigBalanca.h"

#include "platform/files/LinesFile.h"
#include "platform/regional/Regional.h"

namespace {

QStringList lista(std::initializer_list<const char *> itens)
{
    QStringList l;
    for (const char *i : itens)
        l << QString::fromUtf8(i);
    return l;
}

// Position in line `linha` when it is a whole number that list accepts.
void posicao(const files::LinesFile &f, int linha, int tamanho, bool aceitaNenhum, int &destino)
{
    bool ok = false;
    const int valor = regional::toInt(f.line(linha).trimmed(), &ok);
    if (!ok)
        return;
    // For the 12 baud rates, 0 to 11 are accepted and 12 is refused; -1 passes only where the
    // caller allows it. A refused value leaves destino as it was.
    if ((valor >= 0 && valor < tamanho) || (aceitaNenhum && valor == -1))
        destino = valor;
}

QString texto(const QStringList &l, int pos)
{
    // A position outside the list, such as -1, gives an empty text instead of an invalid access.
    return pos >= 0 && pos < l.size() ? l.at(pos) : QString();
}

} // namespace

const QStringList &ListaModelosBalanca()
{
    static const QStringList l = lista({"Nenhuma", "Filizola", "Toledo", "Toledo2180", "Urano", "LucasTec", "Magna",
                                        "Digitron", "Magellan", "UranoPOP", "Lider"});
    return l;
}

const QStringList &ListaBaudBalanca()
{
    static const QStringList l =
        lista({"110", "300", "600", "1200", "2400", "4800", "9600", "14400", "19200", "38400", "56000", "57600"});
    return l;
}

const QStringList &ListaDataBitsBalanca()
{
    static const QStringList l = lista({"5", "6", "7", "8"});
    return l;
}

const QStringList &ListaParidadeBalanca()
{
    static const QStringList l = lista({"none", "odd", "even", "mark", "space"});
    return l;
}

const QStringList &ListaStopBitsBalanca()
{
    static const QStringList l = lista({"s1", "s1,5", "s2", ""});
    return l;
}

const QStringList &ListaHandshakeBalanca()
{
    static const QStringList l = lista({"Nenhum", "XON/XOFF", "RTS/CTS", "DTR/DSR"});
    return l;
}

const QStringList &ListaPortasBalanca()
{
    static const QStringList l = lista({"COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8"});
    return l;
}

ConfigBalanca ConfigBalanca::Carrega()
{
    return Carrega(ConfigBalanca());
}

ConfigBalanca ConfigBalanca::Carrega(const ConfigBalanca &atual)
{
    ConfigBalanca c = atual;
    const files::LinesFile f = files::LinesFile::open(kBalancaIni);
    c.existe = f.exists();
    if (!c.existe)
        return c;
    posicao(f, 6, int(ListaModelosBalanca().size()), true, c.modelo);
    posicao(f, 7, int(ListaBaudBalanca().size()), false, c.baud);
    posicao(f, 8, int(ListaDataBitsBalanca().size()), false, c.dataBits);
    posicao(f, 9, int(ListaParidadeBalanca().size()), false, c.paridade);
    posicao(f, 10, int(ListaStopBitsBalanca().size()), false, c.stopBits);
    posicao(f, 11, int(ListaHandshakeBalanca().size()), false, c.handshake);
    posicao(f, 13, int(ListaPortasBalanca().size()), true, c.porta);
    c.portaTexto = f.line(12);
    return c;
}

QStringList ConfigBalanca::Linhas() const
{
    return {texto(ListaModelosBalanca(), modelo),
            texto(ListaBaudBalanca(), baud),
            texto(ListaDataBitsBalanca(), dataBits),
            texto(ListaParidadeBalanca(), paridade),
            texto(ListaStopBitsBalanca(), stopBits),
            texto(ListaHandshakeBalanca(), handshake),
            QString::number(modelo),
            QString::number(baud),
            QString::number(dataBits),
            QString::number(paridade),
            QString::number(stopBits),
            QString::number(handshake),
            portaTexto,
            QString::number(porta)};
}

bool ConfigBalanca::Grava(QString *erro) const
{
    files::LinesFile f = files::LinesFile::open(kBalancaIni);
    f.setLines(Linhas());
    QString motivo;
    if (f.save(&motivo))
        return true;
    // The caller may pass null and rely on the return value alone.
    if (erro)
        *erro = QStringLiteral("Não foi possível gravar %1\r\n%2").arg(kBalancaIni, motivo);
    return false;
}

devices::ConfigSerial ConfigBalanca::SerialDaBalanca() const
{
    devices::ConfigSerial s;
    // Without a file the port is left empty, although portaTexto still holds its default.
    s.porta = existe ? portaTexto : QString();
    // Position 6 gives 9600; a position outside the list gives an empty text, which converts to 0.
    s.baud = texto(ListaBaudBalanca(), baud).toInt();
    s.dataBits = texto(ListaDataBitsBalanca(), dataBits).toInt();
    return s;
}
