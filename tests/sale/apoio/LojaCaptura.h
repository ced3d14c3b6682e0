#pragma once
// The demo shop for the programs that draw one screen for the docs under
// Xvfb: the databases made in a temporary data root, the data module open
// as MASTER on terminal 1, the program's style.
#include "core/nucleo/Login.h"
#include "core/nucleo/Sessao.h"
#include "platform/ui/Estilo.h"
#include "platform/ui/Modal.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

class LojaCaptura {
public:
    // `antes` writes the settings files the screen reads before the
    // databases are made. False (the reason printed) when the shop could
    // not be opened.
    bool abre(const std::function<void(testsupport::TempRoot &)> &antes = {})
    {
        testsupport::prepareFirebirdEnvironment();
        ui::AplicaEstilo();
        ui::setScripted(false);
        if (antes)
            antes(root);
        const QString erro = testsupport::createShopDatabases(root);
        if (!erro.isEmpty()) {
            qCritical("%s", qPrintable(erro));
            return false;
        }
        logon.ServidorCliente = [] { return QStringLiteral("nil"); };
        if (!logon.DataModuleCreate())
            return false;
        logon.Valores = {QStringLiteral("MASTER"), QString(), 1, 0};
        MascaraAcesso = 3839;
        return true;
    }

    // Shows the screen, runs `passos` once it is up, saves its picture a
    // moment later and returns the program's exit code.
    static int salva(QApplication &app, QWidget &tela, const QString &arquivo,
                     const std::function<void()> &passos = {})
    {
        tela.show();
        QTimer::singleShot(300, &app, [&app, &tela, arquivo, passos] {
            if (passos)
                passos();
            QTimer::singleShot(300, &app, [&app, &tela, arquivo] { app.exit(tela.grab().save(arquivo) ? 0 : 1); });
        });
        return app.exec();
    }

    testsupport::TempRoot root;
    TLogon logon;
};
