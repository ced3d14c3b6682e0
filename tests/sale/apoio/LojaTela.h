#pragma once
// A shop for the tests of one area's screens: the bare schema (or the demo
// shop) under a data root of the test's own, the data module open, the
// master logged in on terminal 1, the screens of core and the counter and
// those the area registers, and a second attachment to the same database
// standing in for another terminal.
#include "core/nucleo/Login.h"
#include "core/nucleo/Telas.h"
#include "platform/db/Connection.h"
#include "platform/ui/Modal.h"
#include "tests/sale/apoio/LojaTeste.h"
#include "tests/support/TestSupport.h"

#include <functional>
#include <memory>

class LojaTela {
public:
    std::unique_ptr<testsupport::TempRoot> root;
    std::unique_ptr<TLogon> logon;
    std::unique_ptr<db::Connection> outro;

    QString modelo(lojateste::Dados dados) { return lojateste::PreparaModelo(dados); }

    // `registra`: the area's screens, after those of core and the counter.
    void abre(lojateste::Dados dados, const std::function<void()> &registra)
    {
        ui::clearHandlers();
        ui::clearShownLog();
        root = std::make_unique<testsupport::TempRoot>();
        QCOMPARE(lojateste::CopiaBancos(*root, dados), QString());
        QCOMPARE(lojateste::AbreModulos(logon), QString());
        lojateste::SessaoMaster();
        lojateste::RegistraTelas();
        if (registra)
            registra();
    }
    void fecha()
    {
        QCOMPARE(ui::pendingHandlers(), 0);
        ui::clearHandlers();
        outro.reset();
        logon.reset();
        root.reset();
        LimpaTelas();
    }

    db::Connection &c() { return logon->Conecta; }
    // Another terminal on the same database.
    db::Connection &outroTerminal()
    {
        if (!outro) {
            outro = std::make_unique<db::Connection>();
            outro->setDatabase(logon->Conecta.database());
            if (!outro->Connect())
                qWarning("%s", qPrintable(outro->LastError()));
        }
        return *outro;
    }
    bool sql(const QString &comando) { return lojateste::Executa(logon->Conecta, comando); }
    QList<QVariantMap> linhas(const QString &select) { return lojateste::Linhas(logon->Conecta, select); }
    QVariant valor(const QString &select) { return lojateste::Valor(logon->Conecta, select); }
};
