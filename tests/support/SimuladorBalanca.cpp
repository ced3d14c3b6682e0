#include "tests/support/SimuladorBalanca.h"

#include <QSocketNotifier>
#include <QTimer>

#include <cmath>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

ParPty::ParPty()
{
    char nome[256] = {};
    if (::openpty(&m_mestre, &m_escravo, nome, nullptr, nullptr) == 0) {
        m_caminho = QString::fromLocal8Bit(nome);
        ::fcntl(m_mestre, F_SETFL, ::fcntl(m_mestre, F_GETFL) | O_NONBLOCK);
    } else {
        m_mestre = m_escravo = -1;
    }
}

ParPty::~ParPty()
{
    fechaMestre();
    if (m_escravo >= 0)
        ::close(m_escravo);
}

void ParPty::fechaMestre()
{
    if (m_mestre >= 0)
        ::close(m_mestre);
    m_mestre = -1;
}

QByteArray ParPty::le(int esperaMs)
{
    QByteArray dados;
    if (m_mestre < 0)
        return dados;
    pollfd p{m_mestre, POLLIN, 0};
    while (::poll(&p, 1, esperaMs) > 0 && (p.revents & POLLIN)) {
        char b[4096];
        const ssize_t n = ::read(m_mestre, b, sizeof b);
        if (n <= 0)
            break;
        dados.append(b, n);
    }
    return dados;
}

SimuladorBalanca::SimuladorBalanca(Familia familia) : m_familia(familia)
{
    if (!m_pty.valido())
        return;
    m_aviso = new QSocketNotifier(m_pty.mestre(), QSocketNotifier::Read, this);
    connect(m_aviso, &QSocketNotifier::activated, this, &SimuladorBalanca::le);
}

SimuladorBalanca::~SimuladorBalanca() = default;

QByteArray SimuladorBalanca::respostaPeso(Familia familia, double kg)
{
    const QByteArray gramas = QByteArray::number(qint64(std::llround(kg * 1000))).rightJustified(5, '0');
    if (familia == Enq)
        return "\x02" + gramas + "\x03";
    return "S144" + gramas + "\r";
}

void SimuladorBalanca::setPeso(double kg)
{
    setResposta(respostaPeso(m_familia, kg));
}

void SimuladorBalanca::setResposta(const QByteArray &raw)
{
    m_resposta = raw;
}

void SimuladorBalanca::le()
{
    if (m_pty.mestre() < 0) {
        m_aviso->setEnabled(false);
        return;
    }
    char b[256];
    const ssize_t n = ::read(m_pty.mestre(), b, sizeof b);
    if (n <= 0)
        return;
    m_recebido.append(b, n);
    m_pendente.append(b, n);
    const QByteArray pedido = m_familia == Enq ? QByteArray("\x05") : QByteArray("S14\r");
    int i;
    while ((i = m_pendente.indexOf(pedido)) >= 0) {
        m_pendente.remove(0, i + pedido.size());
        ++m_pedidos;
        const QByteArray resposta = m_resposta;
        auto envia = [this, resposta] {
            if (m_pty.mestre() >= 0 && !resposta.isEmpty())
                ::write(m_pty.mestre(), resposta.constData(), size_t(resposta.size()));
        };
        if (m_atraso > 0)
            QTimer::singleShot(m_atraso, this, envia);
        else
            envia();
    }
}
