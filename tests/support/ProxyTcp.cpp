#include "tests/support/ProxyTcp.h"

#include <QHostAddress>
#include <QMetaObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <future>

class ProxyTcp::Rele : public QObject {
public:
    Rele(int destino, std::atomic<Corte> &corte, std::atomic<int> &depois, std::atomic<int> &cortes,
         std::atomic<bool> &recusa, std::atomic<bool> &silenciaNovas)
        : m_destino(destino), m_corte(corte), m_depois(depois), m_cortes(cortes), m_recusa(recusa),
          m_silenciaNovas(silenciaNovas)
    {
    }

    int escuta()
    {
        m_servidor = new QTcpServer(this);
        QObject::connect(m_servidor, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *cliente = m_servidor->nextPendingConnection()) {
                if (m_recusa) {
                    cliente->abort();
                    cliente->deleteLater();
                    continue;
                }
                if (m_silenciaNovas) {
                    // Taken, and what comes on it goes nowhere.
                    cliente->setParent(this);
                    QObject::connect(cliente, &QTcpSocket::readyRead, cliente, [cliente] { cliente->readAll(); });
                    continue;
                }
                liga(cliente);
            }
        });
        return m_servidor->listen(QHostAddress::LocalHost, 0) ? m_servidor->serverPort() : 0;
    }

    void fechaSilenciadas()
    {
        for (const auto &[cliente, servidor] : std::as_const(m_silenciadas)) {
            if (cliente)
                cliente->abort();
            if (servidor)
                servidor->abort();
        }
        m_silenciadas.clear();
    }

private:
    void liga(QTcpSocket *cliente)
    {
        auto *servidor = new QTcpSocket(this);
        cliente->setParent(this);
        // Set when the answer to the data just delivered is to be dropped
        // and the link cut with it; or dropped, the link cut by a timer.
        auto cortando = std::make_shared<bool>(false);
        auto calando = std::make_shared<bool>(false);
        // Set when nothing passes any more, either way, and nothing is cut.
        auto mudo = std::make_shared<bool>(false);
        const auto fecha = [cliente = QPointer<QTcpSocket>(cliente), servidor = QPointer<QTcpSocket>(servidor)] {
            if (cliente)
                cliente->abort();
            if (servidor)
                servidor->abort();
        };
        QObject::connect(cliente, &QTcpSocket::readyRead, this, [=, this] {
            const QByteArray dados = cliente->readAll();
            if (*mudo)
                return;
            const Corte corte = m_corte.exchange(Corte::Nenhum);
            switch (corte) {
            case Corte::Nenhum:
                servidor->write(dados);
                break;
            case Corte::EntregaSemResposta:
                *cortando = true;
                servidor->write(dados);
                servidor->flush();
                // Whatever the server answers, or after a while, the link goes.
                QTimer::singleShot(3000, this, fecha);
                break;
            case Corte::NaoEntrega:
                ++m_cortes;
                fecha();
                break;
            case Corte::Silencia:
            case Corte::EntregaESilencia:
                ++m_cortes;
                *mudo = true;
                m_silenciadas.append(std::make_pair(QPointer<QTcpSocket>(cliente), QPointer<QTcpSocket>(servidor)));
                if (corte == Corte::EntregaESilencia) {
                    servidor->write(dados);
                    servidor->flush();
                }
                break;
            case Corte::EntregaECorta:
            case Corte::EntregaECaiARede: {
                const bool soCliente = corte == Corte::EntregaECaiARede;
                *calando = true;
                servidor->write(dados);
                servidor->flush();
                QTimer::singleShot(m_depois.load(), this, [=, this] {
                    if (cliente->state() != QAbstractSocket::UnconnectedState)
                        ++m_cortes;
                    if (soCliente) {
                        // The server's side is left as it is.
                        QObject::disconnect(cliente, nullptr, servidor, nullptr);
                        cliente->abort();
                    } else {
                        fecha();
                    }
                });
                break;
            }
            }
        });
        QObject::connect(servidor, &QTcpSocket::readyRead, this, [=, this] {
            const QByteArray dados = servidor->readAll();
            if (*calando || *mudo)
                return;
            if (*cortando) {
                if (cliente->state() != QAbstractSocket::UnconnectedState)
                    ++m_cortes;
                fecha();
                return;
            }
            cliente->write(dados);
        });
        // A silent link hears nothing of the other side going either.
        QObject::connect(cliente, &QTcpSocket::disconnected, servidor, [servidor, mudo] {
            if (!*mudo)
                servidor->disconnectFromHost();
        });
        QObject::connect(servidor, &QTcpSocket::disconnected, cliente, [cliente, mudo] {
            if (!*mudo)
                cliente->disconnectFromHost();
        });
        servidor->connectToHost(QHostAddress::LocalHost, quint16(m_destino));
    }

    int m_destino;
    std::atomic<Corte> &m_corte;
    std::atomic<int> &m_depois;
    std::atomic<int> &m_cortes;
    std::atomic<bool> &m_recusa;
    std::atomic<bool> &m_silenciaNovas;
    QTcpServer *m_servidor = nullptr;
    QList<std::pair<QPointer<QTcpSocket>, QPointer<QTcpSocket>>> m_silenciadas;
};

ProxyTcp::ProxyTcp(int portaDestino)
{
    m_rele = std::make_unique<Rele>(portaDestino, m_corte, m_depois, m_cortes, m_recusa, m_silenciaNovas);
    m_rele->moveToThread(&m_linha);
    m_linha.start();
    std::promise<int> porta;
    QMetaObject::invokeMethod(m_rele.get(), [&] { porta.set_value(m_rele->escuta()); }, Qt::QueuedConnection);
    m_porta = porta.get_future().get();
}

void ProxyTcp::fechaSilenciadas()
{
    QMetaObject::invokeMethod(m_rele.get(), [this] { m_rele->fechaSilenciadas(); }, Qt::BlockingQueuedConnection);
}

ProxyTcp::~ProxyTcp()
{
    // The relay's sockets go with it, in its own thread, as it ends.
    m_rele.release()->deleteLater();
    m_linha.quit();
    m_linha.wait();
}
