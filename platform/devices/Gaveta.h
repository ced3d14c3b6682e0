#pragma once
#include "platform/devices/Serial.h"

#include <QByteArray>
#include <QObject>
#include <QString>

class QSerialPort;

namespace devices {

// Drawer models by their number in the settings' model list.
enum ModeloGaveta {
    gavNenhuma = 0,
    gavSerialMenno,
    gavSerialGerbo,
    gavImpressoraECF,
    gavImpressoraComum,
};
inline constexpr int kQuantidadeModelosGaveta = 5;

// "gavNenhuma" ... "gavImpressoraComum"; "" outside the list.
QString NomeModeloGaveta(int modelo);

// The opening command in its written notation, "#027,v,#140 | Bematech":
// items separated by commas, "#" and a number 0-255 for one byte, anything
// else for its own characters (Windows-1252); from "|" on, the name of the
// printer maker, which is not sent. False with the reason for an item that
// cannot be a byte.
bool ComandoGavetaBytes(const QString &texto, QByteArray *bytes, QString *erro = nullptr);

// The cash drawer. Serial models get the command bytes on their own serial
// line (9600 bits/s, 8 data bits, no parity, one stop bit, RTS/CTS); the
// common-printer model gets them on the printer's port, through the
// program's port writer. This system drives no fiscal printer, so the
// fiscal-printer model cannot be chosen.
class TACBrGAV : public QObject {
    Q_OBJECT
public:
    explicit TACBrGAV(QObject *parent = nullptr);
    ~TACBrGAV() override;

    int Modelo() const { return m_modelo; }
    // Fails (the model stays as it was) for a model outside the list, the
    // fiscal-printer model, or while active.
    bool setModelo(int modelo, QString *erro = nullptr);
    const QString &Porta() const { return m_porta; }
    void setPorta(const QString &porta) { m_porta = porta; }
    const QString &StrComando() const { return m_comando; }
    void setStrComando(const QString &comando) { m_comando = comando; }
    // How long a serial drawer may take to take the command.
    void setEsperaEscrita(int ms) { m_espera = ms; }

    // A serial model opens its line here; the printer model opens its port
    // at each opening of the drawer. False with the reason.
    bool Ativar(QString *erro = nullptr);
    void Desativar();
    bool Ativo() const { return m_ativo; }

    // Activates when needed and sends the command. False with the reason.
    bool AbreGaveta(QString *erro = nullptr);

private:
    int m_modelo = gavImpressoraComum;
    QString m_porta = QStringLiteral("LPT2");
    QString m_comando;
    int m_espera = 1000;
    bool m_ativo = false;
    QSerialPort *m_serial;
};

} // namespace devices
