#pragma once
// A shop for the customer screens' tests: the bare schema (or the demo shop)
// under a data root of the test's own, both data modules open, the master
// logged in on terminal 1, every screen of core, the counter and customers
// registered.
#include "core/nucleo/Login.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/Telas.h"
#include "core/nucleo/UnitAcessos.h"
#include "core/nucleo/UnitTabela.h"
#include "customers/TelasClientes.h"
#include "customers/cadastro/AbrePontos.h"
#include "platform/ui/Modal.h"
#include "tests/sale/apoio/LojaTeste.h"
#include "tests/support/TestSupport.h"
#include "ui_UnitAcessos.h"

#include <QDialog>

#include <memory>

class LojaClientes {
public:
    std::unique_ptr<testsupport::TempRoot> root;
    std::unique_ptr<TLogon> logon;
    std::unique_ptr<TTabela> tabela;

    QString modelo(lojateste::Dados dados) { return lojateste::PreparaModelo(dados); }

    void abre(lojateste::Dados dados = lojateste::Dados::Vazia)
    {
        ui::clearHandlers();
        ui::clearShownLog();
        root = std::make_unique<testsupport::TempRoot>();
        QCOMPARE(lojateste::CopiaBancos(*root, dados), QString());
        QCOMPARE(lojateste::AbreModulos(logon, tabela), QString());
        lojateste::SessaoMaster();
        lojateste::RegistraTelas();
        RegistraTelasClientes();
        RegistraAbrePontos({});
    }
    void fecha()
    {
        QCOMPARE(ui::pendingHandlers(), 0);
        ui::clearHandlers();
        tabela.reset();
        logon.reset();
        root.reset();
        LimpaTelas();
        RegistraAbrePontos({});
    }

    db::Connection &c() { return logon->Conecta; }
    bool sql(const QString &comando) { return lojateste::Executa(logon->Conecta, comando); }
    QList<QVariantMap> linhas(const QString &select) { return lojateste::Linhas(logon->Conecta, select); }
    QVariant valor(const QString &select) { return lojateste::Valor(logon->Conecta, select); }

    // The texts of the message boxes shown, in order.
    static QStringList mensagens()
    {
        QStringList l;
        for (const ui::Shown &s : ui::shownLog())
            if (s.kind == QLatin1String("TFormMensagem"))
                l << s.text;
        return l;
    }
    // Answers the next message box with its first ("S") or second button.
    static void responde(bool sim)
    {
        ui::queueClick(sim ? QStringLiteral("BitBtn1") : QStringLiteral("BitBtn2"));
    }
    // Answers the restricted-operation dialog: a user and password, or "-"
    // for "Cancela".
    static void assinatura(const QString &usuario)
    {
        ui::queueHandler([usuario](QDialog *d) {
            auto *a = qobject_cast<TFormAcessos *>(d);
            QVERIFY2(a, qPrintable(QString("expected the signature dialog, got %1").arg(d->metaObject()->className())));
            if (usuario == "-") {
                a->ui->BitBtn2->click();
                return;
            }
            a->ui->Edit1->setText(usuario);
            a->ui->Edit2->setText(usuario == "MASTER" ? "1234" : "1111");
            a->ui->BitBtn1->click();
        });
    }
};
