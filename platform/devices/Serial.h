#pragma once
#include <QString>

class QSerialPort;

// Serial lines of the counter's devices (scale, cash drawer), opened by the
// Windows port names the settings files keep ("COM1", a typed path).
namespace devices {

// The settings as the settings screens write them: texts of their lists.
struct ConfigSerial {
    QString porta = QStringLiteral("COM1");
    int baud = 9600;
    int dataBits = 8;
    QString paridade = QStringLiteral("none");  // none, odd, even, mark, space
    QString stopBits = QStringLiteral("s1");    // s1, s1,5, s2 ("" is s1)
    QString handshake = QStringLiteral("Nenhum"); // Nenhum, XON/XOFF, RTS/CTS, DTR/DSR
};

// Opens the port the name maps to (files::mapPort) as a serial line with
// those settings, without blocking: a line without carrier does not hang the
// open. False with the reason in Portuguese, ready for a message box.
bool AbreSerial(QSerialPort &porta, const ConfigSerial &config, QString *erro);

} // namespace devices
