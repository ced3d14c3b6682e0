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
         std::atomic<bool> &recusa)
        : m_destino(destino), m_corte(corte), m_depois(depois), m_cortes(cortes), m_recusa(recusa)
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
                liga(cliente);
            }
        });
        return m_servidor->listen(QHostAddress::LocalHost, 0) ? m_servidor->serverPort() : 0;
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
        const auto fecha = [cliente = QPointer<QTcpSocket>(cliente), servidor = QPointer<QTcpSocket>(servidor)] {
            if (cliente)
                cliente->abort();
            if (servidor)
                servidor->abort();
        };
        QObject::connect(cliente, &QTcpSocket::readyRead, this, [=, this] {
            const QByteArray dados = cliente->readAll();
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
            if (*calando)
                return;
            if (*cortando) {
                if (cliente->state() != QAbstractSocket::UnconnectedState)
                    ++m_cortes;
                fecha();
                return;
            }
            cliente->write(dados);
        });
        QObject::connect(cliente, &QTcpSocket::disconnected, servidor, &QTcpSocket::disconnectFromHost);
        QObject::connect(servidor, &QTcpSocket::disconnected, cliente, &QTcpSocket::disconnectFromHost);
        servidor->connectToHost(QHostAddress::LocalHost, quint16(m_destino));
    }

    int m_destino;
    std::atomic<Corte> &m_corte;
    std::atomic<int> &m_depois;
    std::atomic<int> &m_cortes;
    std::atomic<bool> &m_recusa;
    QTcpServer *m_servidor = nullptr;
};

ProxyTcp::ProxyTcp(int portaDestino)
{
    m_rele = std::make_unique<Rele>(portaDestino, m_corte, m_depois, m_cortes, m_recusa);
    m_rele->moveToThread(&m_linha);
    m_linha.start();
    std::promise<int> porta;
    QMetaObject::invokeMethod(m_rele.get(), [&] { porta.set_value(m_rele->escuta()); }, Qt::QueuedConnection);
    m_porta = porta.get_future().get();
}

ProxyTcp::~ProxyTcp()
{
    // The relay's sockets go with it, in its own thread, as it ends.
    m_rele.release()->deleteLater();
    m_linha.quit();
    m_linha.wait();
}
