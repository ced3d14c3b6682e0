#include "platform/devices/Serial.h"

#include "platform/files/Paths.h"

#include <QFileInfo>
#include <QSerialPort>

namespace devices {

namespace {

bool falha(QString *erro, const QString &texto)
{
    if (erro)
        *erro = texto;
    return false;
}

QSerialPort::Parity paridade(const QString &texto)
{
    const QString p = texto.trimmed().toLower();
    if (p == QLatin1String("odd"))
        return QSerialPort::OddParity;
    if (p == QLatin1String("even"))
        return QSerialPort::EvenParity;
    if (p == QLatin1String("mark"))
        return QSerialPort::MarkParity;
    if (p == QLatin1String("space"))
        return QSerialPort::SpaceParity;
    return QSerialPort::NoParity;
}

QSerialPort::StopBits stopBits(const QString &texto)
{
    const QString s = texto.trimmed().toLower();
    if (s == QLatin1String("s1,5") || s == QLatin1String("s1.5"))
        return QSerialPort::OneAndHalfStop;
    if (s == QLatin1String("s2"))
        return QSerialPort::TwoStop;
    return QSerialPort::OneStop;
}

} // namespace

bool AbreSerial(QSerialPort &porta, const ConfigSerial &config, QString *erro)
{
    if (porta.isOpen())
        porta.close();
    const QString nome = config.porta.trimmed();
    if (nome.isEmpty())
        return falha(erro, QStringLiteral("Nenhuma porta serial informada."));
    const files::PortTarget alvo = files::mapPort(nome);
    if (alvo.kind == files::PortTarget::CupsQueue)
        return falha(erro, QStringLiteral("%1 é uma impressora compartilhada, não uma porta serial.").arg(nome));
    if (alvo.target.isEmpty() || !QFileInfo::exists(alvo.target))
        return falha(erro, QStringLiteral("A porta %1 não existe nesta máquina.").arg(nome));
    if (config.dataBits < 5 || config.dataBits > 8)
        return falha(erro, QStringLiteral("Data bits inválido: %1.").arg(config.dataBits));
    if (config.baud <= 0)
        return falha(erro, QStringLiteral("Baud rate inválido: %1.").arg(config.baud));

    porta.setPortName(alvo.target);
    if (!porta.open(QIODevice::ReadWrite))
        return falha(erro, QStringLiteral("A porta %1 (%2) não pôde ser aberta: %3")
                               .arg(nome, alvo.target, porta.errorString()));
    const QString h = config.handshake.trimmed().toUpper();
    QSerialPort::FlowControl fluxo = QSerialPort::NoFlowControl;
    if (h == QLatin1String("XON/XOFF"))
        fluxo = QSerialPort::SoftwareControl;
    else if (h == QLatin1String("RTS/CTS"))
        fluxo = QSerialPort::HardwareControl;
    const bool ok = porta.setBaudRate(config.baud) && porta.setDataBits(QSerialPort::DataBits(config.dataBits))
                    && porta.setParity(paridade(config.paridade)) && porta.setStopBits(stopBits(config.stopBits))
                    && porta.setFlowControl(fluxo);
    if (!ok) {
        const QString motivo = porta.errorString();
        porta.close();
        return falha(erro, QStringLiteral("A porta %1 não aceitou a configuração: %2").arg(nome, motivo));
    }
    // Linux has no DTR/DSR flow control: the line is raised and left up, as
    // such devices need to see a host that is ready.
    if (h == QLatin1String("DTR/DSR"))
        porta.setDataTerminalReady(true);
    porta.clear();
    return true;
}

} // namespace devices
