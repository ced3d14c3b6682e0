#pragma once
// The demo shop on a test server, as a terminal sees it through a relay that
// can cut the link (`c`, whose runner gives up looking for a lost commit
// within 2 s), with the shop's database looked at straight (`olhar`) and
// the terminal's own database served straight beside it (`local`).
// Header-only: the test links platform_db.
#include "platform/db/Connection.h"
#include "tests/support/FirebirdServer.h"
#include "tests/support/ProxyTcp.h"
#include "tests/support/TestSupport.h"

#include <QTemporaryDir>

#include <memory>

struct LojaNoServidor {
    FirebirdServer servidor;
    QTemporaryDir dados;
    std::unique_ptr<ProxyTcp> proxy;
    db::Connection c, local, olhar;

    ~LojaNoServidor() { qunsetenv("MARVETTA_SERVER_ROOT"); }

    // Empty when the shop is up, else why not.
    QString abre()
    {
        if (!servidor.error().isEmpty())
            return servidor.error();
        qputenv("MARVETTA_SERVER_ROOT", dados.path().toUtf8());
        const QString erro = testsupport::createDatabases(dados.filePath("c/kestrum/tamsa/dovrakestrum22.fdb"),
                                                          dados.filePath("c/kestrum/tamsa/dovralocal22.fdb"));
        if (!erro.isEmpty())
            return erro;
        proxy = std::make_unique<ProxyTcp>(servidor.port());
        const QString principal = QStringLiteral("C:\\Kestrum\\Tamsa\\DOVRAKESTRUM22.FDB");
        c.setDatabase(QStringLiteral("127.0.0.1/%1:%2").arg(proxy->porta()).arg(principal));
        olhar.setDatabase(QStringLiteral("127.0.0.1/%1:%2").arg(servidor.port()).arg(principal));
        local.setDatabase(
            QStringLiteral("127.0.0.1/%1:C:\\Kestrum\\Tamsa\\DOVRALOCAL22.FDB").arg(servidor.port()));
        for (db::Connection *con : {&c, &olhar, &local})
            if (!con->Connect())
                return con->LastError();
        c.setPrazoTransacao(std::chrono::seconds(2));
        return QString();
    }
};
