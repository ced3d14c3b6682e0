#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>

class QSocketNotifier;

// A pseudo-terminal pair: the program opens the slave path as its serial
// port, the test plays the device on the master side.
class ParPty {
public:
    ParPty();
    ~ParPty();
    bool valido() const { return m_mestre >= 0; }
    QString escravo() const { return m_caminho; }
    int mestre() const { return m_mestre; }
    // Everything that reached the device until nothing more came for a moment.
    QByteArray le(int esperaMs = 300);
    // Closes the device side (the cable pulled out).
    void fechaMestre();

private:
    int m_mestre = -1;
    int m_escravo = -1;
    QString m_caminho;
};

// A counter scale on a pty: it recognises its family's weight request and
// answers as that family does, or as a faulty scale would.
class SimuladorBalanca : public QObject {
    Q_OBJECT
public:
    enum Familia { Enq, Magellan };
    explicit SimuladorBalanca(Familia familia);
    ~SimuladorBalanca() override;

    bool valido() const { return m_pty.valido(); }
    QString porta() const { return m_pty.escravo(); }

    // How the next requests are answered.
    void setPeso(double kg);                 // a stable weight
    void setResposta(const QByteArray &raw); // these bytes exactly
    void setSilencio() { setResposta({}); }  // nothing at all
    void setAtraso(int ms) { m_atraso = ms; }

    // A family's reply for a weight, and for its states.
    static QByteArray respostaPeso(Familia familia, double kg);

    int pedidos() const { return m_pedidos; }
    const QByteArray &recebido() const { return m_recebido; }
    void desliga() { m_pty.fechaMestre(); }

private:
    void le();
    Familia m_familia;
    ParPty m_pty;
    QSocketNotifier *m_aviso = nullptr;
    QByteArray m_resposta;
    QByteArray m_pendente;
    QByteArray m_recebido;
    int m_pedidos = 0;
    int m_atraso = 0;
};
