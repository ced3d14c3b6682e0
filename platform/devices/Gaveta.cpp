#include "platform/devices/Gaveta.h"

#include "platform/files/Cp1252.h"
#include "platform/print/Impressoras.h"

#include <QSerialPort>

#include <algorithm>

namespace devices {

namespace {

const char *const kNomesGaveta[kQuantidadeModelosGaveta] = {
    "gavNenhuma", "gavSerialMenno", "gavSerialGerbo", "gavImpressoraECF", "gavImpressoraComum",
};

bool falhaGaveta(QString *erro, const QString &texto)
{
    if (erro)
        *erro = texto;
    return false;
}

bool serial(int modelo)
{
    return modelo == gavSerialMenno || modelo == gavSerialGerbo;
}

} // namespace

QString NomeModeloGaveta(int modelo)
{
    if (modelo < 0 || modelo >= kQuantidadeModelosGaveta)
        return {};
    return QString::fromLatin1(kNomesGaveta[modelo]);
}

bool ComandoGavetaBytes(const QString &texto, QByteArray *bytes, QString *erro)
{
    QString comando = texto;
    const int barra = comando.indexOf(QLatin1Char('|'));
    if (barra >= 0)
        comando.truncate(barra);
    QByteArray saida;
    for (const QString &parte : comando.split(QLatin1Char(','))) {
        const QString item = parte.trimmed();
        if (item.isEmpty())
            continue;
        if (item.startsWith(QLatin1Char('#')) && item.size() > 1) {
            bool ok = false;
            const int valor = item.mid(1).toInt(&ok);
            const bool digitos = item.size() <= 4
                                 && std::all_of(item.begin() + 1, item.end(), [](QChar c) { return c.isDigit(); });
            if (!ok || !digitos || valor > 255)
                return falhaGaveta(erro, QStringLiteral("Comando de abertura inválido: \"%1\" não é um byte.").arg(item));
            saida.append(char(valor));
        } else {
            saida.append(files::toCp1252(item));
        }
    }
    if (bytes)
        *bytes = saida;
    return true;
}

TACBrGAV::TACBrGAV(QObject *parent) : QObject(parent), m_serial(new QSerialPort(this))
{
}

TACBrGAV::~TACBrGAV()
{
    Desativar();
}

bool TACBrGAV::setModelo(int modelo, QString *erro)
{
    if (modelo < 0 || modelo >= kQuantidadeModelosGaveta)
        return falhaGaveta(erro, QStringLiteral("Modelo de gaveta desconhecido."));
    if (modelo == gavImpressoraECF)
        return falhaGaveta(erro, QStringLiteral("Este sistema não trabalha com impressora fiscal."));
    if (m_ativo && modelo != m_modelo)
        return falhaGaveta(erro, QStringLiteral("Desative a gaveta antes de trocar o modelo."));
    m_modelo = modelo;
    return true;
}

bool TACBrGAV::Ativar(QString *erro)
{
    if (m_ativo)
        return true;
    if (m_modelo == gavNenhuma)
        return falhaGaveta(erro, QStringLiteral("Nenhum modelo de gaveta escolhido."));
    if (m_porta.trimmed().isEmpty())
        return falhaGaveta(erro, QStringLiteral("Nenhuma porta informada para a gaveta."));
    if (serial(m_modelo)) {
        ConfigSerial c;
        c.porta = m_porta;
        c.handshake = QStringLiteral("RTS/CTS");
        if (!AbreSerial(*m_serial, c, erro))
            return false;
    }
    m_ativo = true;
    return true;
}

void TACBrGAV::Desativar()
{
    if (m_serial->isOpen())
        m_serial->close();
    m_ativo = false;
}

bool TACBrGAV::AbreGaveta(QString *erro)
{
    QByteArray bytes;
    if (!ComandoGavetaBytes(m_comando, &bytes, erro))
        return false;
    if (bytes.isEmpty())
        return falhaGaveta(erro, QStringLiteral("Nenhum comando de abertura informado para a gaveta."));
    if (!Ativar(erro))
        return false;
    if (serial(m_modelo)) {
        if (m_serial->write(bytes) != bytes.size())
            return falhaGaveta(erro, QStringLiteral("A gaveta não aceitou o comando: %1").arg(m_serial->errorString()));
        // Bounded: a drawer that never raises CTS must not hold the screen.
        while (m_serial->bytesToWrite() > 0)
            if (!m_serial->waitForBytesWritten(m_espera))
                return falhaGaveta(erro, QStringLiteral("A gaveta não recebeu o comando na porta %1.").arg(m_porta));
        return true;
    }
    const print::Resultado r = print::EscreveNaPorta(m_porta, bytes);
    if (!r)
        return falhaGaveta(erro, r.erro);
    return true;
}

} // namespace devices
