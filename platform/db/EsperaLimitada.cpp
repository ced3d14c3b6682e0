/*
 * Runs the steps on the calling thread while a second thread sleeps until they finish or the time
 * is up, and in the latter case asks the client library to cancel. The mutex guards terminou,
 * which ends the sleep early.
 */
#include "platform/db/EsperaLimitada.h"

#include "platform/db/ClienteFb.h"
#include "platform/db/Connection.h"
#include "platform/db/LeituraPreparada.h"

#include <QSqlDriver>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace db {

bool ComEsperaLimitada(Connection &c, std::chrono::milliseconds prazo, const std::function<bool()> &passos,
                       bool *esgotou)
{
    if (esgotou)
        *esgotou = false;
    QSqlDatabase banco = c.sql();
    const QVariant alca = banco.isOpen() && banco.driver() ? banco.driver()->handle() : QVariant();
    // Without a client handle there is nothing to cancel: the steps run with no limit and *esgotou
    // stays false.
    if (banco.driverName() != QLatin1String("QIBASE") || !LeituraPreparada::AlcaDoCliente(alca))
        return passos();
    const isc_db_handle base = *static_cast<const isc_db_handle *>(alca.constData());

    std::mutex m;
    std::condition_variable aviso;
    bool terminou = false, cancelou = false;
    std::thread vigia([&] {
        std::unique_lock<std::mutex> trava(m);
        // True means the steps ended; false means prazo passed with terminou still unset.
        if (aviso.wait_for(trava, prazo, [&] { return terminou; }))
            return;
        ISC_STATUS_ARRAY s;
        isc_db_handle b = base;
        fb_cancel_operation(s, &b, fb_cancel_raise);
        cancelou = !fb::Falhou(s);
    });
    const bool ok = passos();
    {
        std::lock_guard<std::mutex> trava(m);
        terminou = true;
    }
    aviso.notify_all();
    // The join must come before cancelou is read and before the locals the thread refers to go
    // away.
    vigia.join();
    if (cancelou) {
        // Sent as the statement ended, the cancellation would stop the next
        // call on the connection: turning it off and on again clears it.
        ISC_STATUS_ARRAY s;
        isc_db_handle b = base;
        fb_cancel_operation(s, &b, fb_cancel_disable);
        fb_cancel_operation(s, &b, fb_cancel_enable);
    }
    // Steps that succeeded just as the cancellation went out do not count as timed out.
    if (esgotou)
        *esgotou = !ok && cancelou;
    return ok;
}

} // namespace db
