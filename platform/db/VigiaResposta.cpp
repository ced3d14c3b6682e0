#include "platform/db/VigiaResposta.h"

#include "platform/db/ClienteFb.h"
#include "platform/db/Connection.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace db {

using Relogio = std::chrono::steady_clock;

struct VigiaResposta::Vigiada {
    isc_db_handle base = 0;
    Relogio::time_point prazo;
    // 0: waiting for the answer; 1: the call cancelled; 2: the link dropped.
    int etapa = 0;
};

namespace {

static_assert(sizeof(isc_db_handle) <= sizeof(std::uintptr_t));

// One thread for the whole program, asleep until the nearest limit of the
// calls it watches. It acts with the list locked, so a call that ends waits
// for a cancellation under way and then knows whether there was one. It
// lasts as long as the program (a connection may close as the program
// ends, after every object of its own has gone).
class Vigia {
public:
    static Vigia &instancia()
    {
        static Vigia *v = new Vigia;
        return *v;
    }

    void arma(VigiaResposta::Vigiada *v)
    {
        bool antes = false;
        {
            std::lock_guard<std::mutex> trava(m_m);
            m_vigiadas.push_back(v);
            antes = v->prazo < m_acorda;
        }
        // Woken only for a limit nearer than the one it sleeps until: most
        // calls end long before theirs, and it then finds nothing to do.
        if (antes)
            m_aviso.notify_one();
    }

    int desarma(VigiaResposta::Vigiada *v)
    {
        std::lock_guard<std::mutex> trava(m_m);
        m_vigiadas.erase(std::remove(m_vigiadas.begin(), m_vigiadas.end(), v), m_vigiadas.end());
        return v->etapa;
    }

private:
    Vigia() { std::thread([this] { roda(); }).detach(); }

    void roda()
    {
        std::unique_lock<std::mutex> trava(m_m);
        for (;;) {
            const Relogio::time_point agora = Relogio::now();
            Relogio::time_point proximo = Relogio::time_point::max();
            for (VigiaResposta::Vigiada *v : m_vigiadas) {
                if (v->etapa < 2 && v->prazo <= agora)
                    age(*v);
                if (v->etapa < 2)
                    proximo = std::min(proximo, v->prazo);
            }
            m_acorda = proximo;
            if (proximo == Relogio::time_point::max())
                m_aviso.wait(trava);
            else
                m_aviso.wait_until(trava, proximo);
        }
    }

    // First the server is asked to stop the call; no answer within the
    // grace, the link is dropped on this side: the call returns at once with
    // the client library's "Error reading data from the connection".
    static void age(VigiaResposta::Vigiada &v)
    {
        ISC_STATUS_ARRAY s;
        isc_db_handle b = v.base;
        if (v.etapa == 0) {
            fb_cancel_operation(s, &b, fb_cancel_raise);
            v.etapa = 1;
            v.prazo = Relogio::now() + kGracaCancelamento;
        } else {
            fb_cancel_operation(s, &b, fb_cancel_abort);
            v.etapa = 2;
        }
    }

    std::mutex m_m;
    std::condition_variable m_aviso;
    std::vector<VigiaResposta::Vigiada *> m_vigiadas;
    Relogio::time_point m_acorda = Relogio::time_point::min(); // when the thread wakes next
};

} // namespace

QString MsgSemResposta(std::chrono::milliseconds limite)
{
    const qint64 segundos = std::max<qint64>(1, (limite.count() + 999) / 1000);
    return QStringLiteral("O servidor do banco de dados não respondeu em %1 %2.")
        .arg(segundos)
        .arg(segundos == 1 ? QStringLiteral("segundo") : QStringLiteral("segundos"));
}

VigiaResposta::VigiaResposta(Connection &c, std::chrono::milliseconds minimo) : m_c(c)
{
    if (c.m_alcaServidor == 0)
        return;
    m_contou = true;
    if (c.m_vigias++ > 0)
        return;
    c.m_semResposta = false;
    auto v = std::make_unique<Vigiada>();
    std::memcpy(&v->base, &c.m_alcaServidor, sizeof(v->base));
    std::chrono::milliseconds limite = c.m_limiteResposta;
    if (minimo.count() > 0)
        limite = std::max(limite, minimo + kGracaCancelamento);
    v->prazo = Relogio::now() + limite;
    Vigia::instancia().arma(v.get());
    m_vigiada = std::move(v);
}

VigiaResposta::~VigiaResposta()
{
    if (m_contou)
        --m_c.m_vigias;
    if (!m_vigiada)
        return;
    const int etapa = Vigia::instancia().desarma(m_vigiada.get());
    if (etapa == 0)
        return;
    ISC_STATUS_ARRAY s;
    isc_db_handle b = m_vigiada->base;
    if (etapa == 1) {
        // A cancellation that came as the call ended would stop the next
        // one: turned off and on again, it is gone.
        fb_cancel_operation(s, &b, fb_cancel_disable);
        fb_cancel_operation(s, &b, fb_cancel_enable);
    } else {
        m_c.m_perdida = true;
    }
    m_c.m_semResposta = true;
    const QString msg = MsgSemResposta(m_c.m_limiteResposta);
    if (!m_c.m_lastError.startsWith(msg))
        m_c.m_lastError = m_c.m_lastError.isEmpty() ? msg : msg + QLatin1Char('\n') + m_c.m_lastError;
}

} // namespace db
