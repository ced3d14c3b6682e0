#pragma once
// A shop for the finance screens' tests: the bare schema (or the demo shop)
// under a data root of the test's own, both data modules open, the master
// logged in on terminal 1, every counter and finance screen registered, and
// a second attachment to the same database standing in for another terminal.
#include "core/nucleo/Login.h"
#include "core/nucleo/Telas.h"
#include "core/nucleo/UnitTabela.h"
#include "finance/TelasFinanceiro.h"
#include "platform/db/Connection.h"
#include "platform/ui/Modal.h"
#include "tests/sale/apoio/LojaTeste.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>

#include <functional>
#include <memory>

class LojaFinanceiro {
public:
    std::unique_ptr<testsupport::TempRoot> root;
    std::unique_ptr<TLogon> logon;
    std::unique_ptr<TTabela> tabela;
    std::unique_ptr<db::Connection> outro;

    QString modelo(lojateste::Dados dados) { return lojateste::PreparaModelo(dados); }

    void abre(lojateste::Dados dados)
    {
        ui::clearHandlers();
        ui::clearShownLog();
        root = std::make_unique<testsupport::TempRoot>();
        QCOMPARE(lojateste::CopiaBancos(*root, dados), QString());
        QCOMPARE(lojateste::AbreModulos(logon, tabela), QString());
        lojateste::SessaoMaster();
        lojateste::RegistraTelas();
        RegistraTelasFinanceiro();
    }
    void fecha()
    {
        QCOMPARE(ui::pendingHandlers(), 0);
        ui::clearHandlers();
        outro.reset();
        tabela.reset();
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
    qint64 gerador(const QString &nome)
    {
        return valor(QString("select gen_id(%1, 0) from rdb$database").arg(nome)).toLongLong();
    }

    // Opens a screen through the routing table, runs the steps on it while it
    // is shown, then closes it.
    template <typename Form>
    void naTela(const QString &classe, const std::function<void(Form *)> &passos)
    {
        ui::queueHandler([&](QDialog *d) {
            auto *f = qobject_cast<Form *>(d);
            QVERIFY2(f, qPrintable(QString("expected %1, got %2").arg(classe, d->metaObject()->className())));
            QApplication::setActiveWindow(f);
            passos(f);
            if (f->isVisible())
                f->reject();
        });
        QVERIFY(AbreTela(classe));
    }

    static void digita(QLineEdit *campo, const QString &texto)
    {
        campo->clear();
        QTest::keyClicks(campo, texto);
    }
    // The texts of the boxes shown so far.
    static QStringList mensagens()
    {
        QStringList l;
        for (const ui::Shown &s : ui::shownLog())
            l << s.text;
        return l;
    }
};
