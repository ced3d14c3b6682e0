#pragma once
#include "platform/devices/Serial.h"

#include <QString>
#include <QStringList>

// "c:\kestrum\Balanca.INI": the scale's serial settings as the settings
// screen keeps them, the texts of its lists (lines 0-5) and their positions
// (lines 6-11), the port's text (12) and position (13).
inline const QString kBalancaIni = QStringLiteral("c:\\kestrum\\Balanca.INI");

// The lists, in the order whose positions the file keeps. The model list's
// positions are the scale component's model numbers.
const QStringList &ListaModelosBalanca();   // "Nenhuma" ... "Lider"
const QStringList &ListaBaudBalanca();      // "110" ... "57600"
const QStringList &ListaDataBitsBalanca();  // "5" ... "8"
const QStringList &ListaParidadeBalanca();  // "none" ... "space"
const QStringList &ListaStopBitsBalanca();  // "s1", "s1,5", "s2", ""
const QStringList &ListaHandshakeBalanca(); // "Nenhum" ... "DTR/DSR"
const QStringList &ListaPortasBalanca();    // "COM1" ... "COM8"

struct ConfigBalanca {
    // Positions; -1 is "none chosen" for the model and "typed" for the port.
    int modelo = -1;
    int baud = 6;      // 9600
    int dataBits = 3;  // 8
    int paridade = 0;  // none
    int stopBits = 0;  // s1
    int handshake = 0; // Nenhum
    int porta = 0;     // COM1
    QString portaTexto = QStringLiteral("COM1"); // line 12: the port opened
    bool existe = false;                         // the file was there

    // The defaults, then, when the file exists, each position line on its
    // own: a line that is not a whole number, or not a position of its list,
    // leaves that default. The port's text is line 12 as written.
    static ConfigBalanca Carrega();
    // The same over lists that already hold a choice (the sale screen reads
    // the file again after the settings screen): an unreadable line keeps
    // what `atual` had, and without the file all of `atual` stays.
    static ConfigBalanca Carrega(const ConfigBalanca &atual);

    // The 14 lines: the chosen texts ("" where nothing is chosen), the
    // positions, the port text and its position.
    QStringList Linhas() const;
    bool Grava(QString *erro) const;

    // What the sale screen gives its scale: the data bits and baud rate of
    // the lists and the port of line 12; parity, stop bits and handshaking
    // are left at the serial line's defaults.
    devices::ConfigSerial SerialDaBalanca() const;
};
