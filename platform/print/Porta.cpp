#include "platform/print/Cups.h"

#include "platform/files/Cp1252.h"
#include "platform/files/Paths.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <cups/cups.h>
#include <fcntl.h>
#include <sys/file.h>
#include <termios.h>
#include <unistd.h>

namespace print {

namespace {

// An open port: a file descriptor, or the bytes gathered for a printer
// share's queue.
struct Porta {
    int fd = -1;
    bool compartilhada = false;
    QString fila;
    QByteArray dados;
};

Porta &mantida()
{
    static Porta p;
    return p;
}

QString erroDoSistema(int numero)
{
    return QString::fromLocal8Bit(std::strerror(numero));
}

// Serial lines come up in cooked mode: output processing would turn each
// CR LF into CR CR LF, and echo would send whatever the printer reports back
// to it as print data. Speed, parity and flow control are left as the port
// is set up.
void saidaSemTraducao(int fd)
{
    termios modo{};
    if (!isatty(fd) || tcgetattr(fd, &modo) != 0)
        return;
    modo.c_oflag &= ~tcflag_t(OPOST);
    modo.c_lflag &= ~tcflag_t(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    tcsetattr(fd, TCSANOW, &modo);
}

Resultado abreDispositivo(const QString &nome, const QString &caminho, int &fd)
{
    if (caminho.isEmpty())
        return Resultado::Falha(QStringLiteral("A porta %1 não existe nesta máquina.").arg(nome));
    // Non-blocking so that a serial line without carrier does not hang the
    // open; writes block again afterwards. No O_CREAT: a port that is not
    // there is an error, not a new file. O_APPEND keeps a file standing in
    // for a port growing the way a printer's paper does.
    fd = ::open(QFile::encodeName(caminho).constData(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_APPEND | O_CLOEXEC);
    if (fd < 0)
        return Resultado::Falha(QStringLiteral("A porta %1 (%2) não pôde ser aberta: %3").arg(nome, caminho, erroDoSistema(errno)));
    // One writer at a time, as the port was opened without sharing.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int erro = errno;
        ::close(fd);
        fd = -1;
        if (erro == EWOULDBLOCK)
            return Resultado::Falha(QStringLiteral("A porta %1 (%2) está ocupada.").arg(nome, caminho));
        return Resultado::Falha(QStringLiteral("A porta %1 (%2) não pôde ser aberta: %3").arg(nome, caminho, erroDoSistema(erro)));
    }
    const int modo = ::fcntl(fd, F_GETFL);
    if (modo >= 0)
        ::fcntl(fd, F_SETFL, modo & ~O_NONBLOCK);
    saidaSemTraducao(fd);
    return {true, {}};
}

Resultado abreArquivo(const QString &nome, const QString &caminho, bool cria, int &fd)
{
    const int modo = O_WRONLY | O_NOCTTY | O_TRUNC | O_CLOEXEC | (cria ? O_CREAT : 0);
    fd = ::open(QFile::encodeName(caminho).constData(), modo, 0666);
    if (fd < 0)
        return Resultado::Falha(QStringLiteral("O arquivo %1 (%2) não pôde ser aberto: %3").arg(nome, caminho, erroDoSistema(errno)));
    return {true, {}};
}

// cria: a file path that does not exist yet becomes a new file (whole
// outputs); otherwise only what exists is opened.
Resultado abre(const QString &nome, bool cria, Porta &porta)
{
    porta = Porta{};
    const files::PortTarget alvo = files::mapPort(nome);
    switch (alvo.kind) {
    case files::PortTarget::Device:
        return abreDispositivo(nome, alvo.target, porta.fd);
    case files::PortTarget::Path:
        return abreArquivo(nome, alvo.target, cria, porta.fd);
    case files::PortTarget::CupsQueue:
        if (Resultado r = cups::FilaPronta(alvo.target); !r)
            return r;
        porta.compartilhada = true;
        porta.fila = alvo.target;
        return {true, {}};
    }
    return Resultado::Falha(QStringLiteral("A porta %1 não é conhecida.").arg(nome));
}

bool escreveTudo(int fd, const QByteArray &dados)
{
    const char *p = dados.constData();
    qsizetype resta = dados.size();
    while (resta > 0) {
        const ssize_t n = ::write(fd, p, size_t(resta));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        resta -= n;
    }
    return true;
}

void fecha(Porta &porta)
{
    if (porta.fd >= 0)
        ::close(porta.fd);
    porta = Porta{};
}

} // namespace

bool AbrePorta(const QString &nome)
{
    // The kept handle is replaced: what was written to a device or file
    // stays there; bytes gathered for a share and never closed are dropped.
    fecha(mantida());
    return bool(abre(nome, false, mantida()));
}

void EscrevePorta(const QString &texto)
{
    Porta &porta = mantida();
    const QByteArray linha = files::toCp1252(texto) + "\r\n";
    if (porta.fd >= 0)
        escreveTudo(porta.fd, linha);
    else if (porta.compartilhada)
        porta.dados += linha;
}

void FechaPorta()
{
    Porta &porta = mantida();
    if (porta.compartilhada && !porta.dados.isEmpty())
        cups::EnviaSemAguardar(porta.fila, porta.dados);
    fecha(porta);
}

Resultado EscreveNaPorta(const QString &nome, const QByteArray &dados)
{
    Porta porta;
    if (Resultado r = abre(nome, true, porta); !r)
        return r;
    if (porta.compartilhada)
        return cups::EnviaDocumento(porta.fila, dados, CUPS_FORMAT_RAW, QStringLiteral("Minha impressão"));
    const bool escrito = escreveTudo(porta.fd, dados);
    const int erroEscrita = errno;
    const bool fechado = ::close(porta.fd) == 0;
    const int erroFecho = errno;
    if (!escrito)
        return Resultado::Falha(QStringLiteral("A porta %1 não aceitou os dados: %2").arg(nome, erroDoSistema(erroEscrita)));
    if (!fechado)
        return Resultado::Falha(QStringLiteral("A porta %1 não aceitou os dados: %2").arg(nome, erroDoSistema(erroFecho)));
    return {true, {}};
}

} // namespace print
