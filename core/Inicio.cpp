#include "core/Inicio.h"

#include "core/Login.h"
#include "core/UnitTabela.h"
#include "core/uMensagem.h"
#include "platform/system/SingleInstance.h"
#include "platform/ui/AutoSelecao.h"
#include "platform/ui/Estilo.h"

#include <QApplication>
#include <QWidget>

#include <memory>

int IniciaPrograma(QApplication &app, const std::function<QWidget *()> &criaJanelaPrincipal)
{
    // Held for the whole run; the system releases it when the process ends.
    static sys::SingleInstance guarda(QStringLiteral("InstanciaIniciadadovra25"));
    ui::SubstituiFontes();
    if (!guarda.acquire()) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Você não pode executar outra cópia do aplicativo."),
                       QStringLiteral("1"), QString());
        return 0;
    }

    ui::AplicaEstilo();
    ui::InstalaAutoSelecao();
    app.setApplicationDisplayName(QStringLiteral("Marvetta 25"));

    auto logon = std::make_unique<TLogon>();
    if (!logon->DataModuleCreate())
        return 1;
    auto tabela = std::make_unique<TTabela>(&logon->Conecta);

    std::unique_ptr<QWidget> principal(criaJanelaPrincipal());
    if (!principal)
        return 0; // no operator logged in
    principal->show();
    return app.exec();
}
