#pragma once
#include "platform/devices/Serial.h"

#include <QByteArray>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <memory>

class QSerialPort;
class QTimer;

namespace devices {

// Scale models by their number in the settings' model list.
enum ModeloBalanca {
    balNenhum = 0,
    balFilizola,
    balToledo,
    balToledo2180,
    balUrano,
    balLucasTec,
    balMagna,
    balDigitron,
    balMagellan,
    balUranoPOP,
    balLider,
};
inline constexpr int kQuantidadeModelosBalanca = 11;

// "Filizola", "Toledo"...; "" for a number outside the list.
QString NomeModeloBalanca(int modelo);
// Whether this layer speaks the model's wire protocol.
bool ModeloBalancaSuportado(int modelo);
// Why a model's weight cannot be read here, for its settings screen; empty
// when it can (and for "no scale").
QString AvisoModeloBalanca(int modelo);

// One answer to a weight request.
struct LeituraBalanca {
    enum Estado {
        Peso,       // a stable weight in kg (0 when the scale says "zero")
        Instavel,   // the weight is still moving
        Negativo,   // below zero
        Sobrecarga, // above the scale's capacity
        SemLeitura, // no answer, a half answer or bytes that are no answer
    };
    Estado estado = SemLeitura;
    double peso = 0;
    QString motivo; // in Portuguese, when there is no weight
    bool temPeso() const { return estado == Peso; }
};

// The request and the reply of one model's protocol, apart from any port.
class ProtocoloBalanca {
public:
    virtual ~ProtocoloBalanca() = default;
    // What asks the scale for its weight.
    virtual QByteArray Pedido() const = 0;
    // Looks for one whole reply in what arrived so far. Bytes up to the end
    // of a reply found, and noise before a reply's start, are taken out of
    // recebido. True when a reply was found (a weight or a state, or a reply
    // that makes no sense, which then reads as SemLeitura).
    virtual bool Interpreta(QByteArray &recebido, LeituraBalanca &leitura) const = 0;

    // nullptr for a model whose protocol is not known here.
    static std::unique_ptr<ProtocoloBalanca> Cria(int modelo);
};

// The scale of the sale screen: a model and a serial line. Nothing here
// waits: SolicitarPeso sends the request and returns; the answer, or the
// lack of one when the time limit passes, comes through LePeso.
class TACBrBAL : public QObject {
    Q_OBJECT
public:
    explicit TACBrBAL(QObject *parent = nullptr);
    ~TACBrBAL() override;

    int Modelo() const { return m_modelo; }
    void setModelo(int modelo) { m_modelo = modelo; }
    const ConfigSerial &Serial() const { return m_serial; }
    ConfigSerial &Serial() { return m_serial; }
    void setSerial(const ConfigSerial &c) { m_serial = c; }

    // Opens the port for the model. False with the reason (no model, a
    // model this layer cannot read, a port that cannot be opened).
    bool Ativar(QString *erro = nullptr);
    // Closes the port; a request still waiting is dropped without an answer
    // (Ativar deactivates first, so reactivating drops it too).
    void Desativar();
    bool Ativo() const;

    // Asks for a weight. False (and no LePeso) when the scale is not active
    // or a request is still waiting; otherwise LePeso follows exactly once,
    // at the latest when the time limit has passed.
    bool SolicitarPeso(int tempoLimiteMs = 2000);
    bool Aguardando() const { return m_aguardando; }

    // Keeps asking after every answer (the sale screen's continuous reading)
    // with the last time limit used.
    void setMonitorarBalanca(bool ligado);
    bool MonitorarBalanca() const { return m_monitorar; }
    // Pause between an answer and the next request while monitoring.
    void setIntervaloMonitoracao(int ms) { m_intervalo = ms; }

    // For callers that poll instead of connecting to LePeso: the last
    // answer, and how many answers there have been since the object exists.
    const LeituraBalanca &UltimaLeitura() const { return m_ultima; }
    quint64 Leituras() const { return m_leituras; }

signals:
    void LePeso(const devices::LeituraBalanca &leitura);

private:
    void recebe();
    void esgotado();
    void falhaPorta();
    void conclui(const LeituraBalanca &leitura);

    int m_modelo = balNenhum;
    ConfigSerial m_serial;
    std::unique_ptr<ProtocoloBalanca> m_protocolo;
    QSerialPort *m_porta;
    QTimer *m_limite;
    QTimer *m_proximo;
    QByteArray m_recebido;
    bool m_aguardando = false;
    bool m_algoChegou = false;
    QString m_erroEnvio;
    bool m_monitorar = false;
    int m_tempoLimite = 2000;
    int m_intervalo = 200;
    LeituraBalanca m_ultima;
    quint64 m_leituras = 0;
};

} // namespace devices

Q_DECLARE_METATYPE(devices::LeituraBalanca)
