#pragma once
// A shop for the product screens' tests: the bare schema (or the demo shop)
// under a data root of the test's own, both data modules open, the master
// logged in on terminal 1, every screen registered.
#include "core/nucleo/Login.h"
#include "core/nucleo/Telas.h"
#include "core/nucleo/UnitTabela.h"
#include "platform/ui/Modal.h"
#include "products/TelasProdutos.h"
#include "tests/sale/apoio/LojaTeste.h"
#include "tests/support/TestSupport.h"

#include <memory>

class LojaProdutos {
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
        RegistraTelasProdutos();
    }
    void fecha()
    {
        QCOMPARE(ui::pendingHandlers(), 0);
        ui::clearHandlers();
        tabela.reset();
        logon.reset();
        root.reset();
        LimpaTelas();
    }

    db::Connection &c() { return logon->Conecta; }
    bool sql(const QString &comando) { return lojateste::Executa(logon->Conecta, comando); }
    QList<QVariantMap> linhas(const QString &select) { return lojateste::Linhas(logon->Conecta, select); }
    QVariant valor(const QString &select) { return lojateste::Valor(logon->Conecta, select); }
};
