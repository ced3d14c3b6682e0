#include "core/nucleo/Inicio.h"

#include "core/nucleo/JanelaAtualizacao.h"
#include "core/nucleo/Login.h"
#include "core/nucleo/UnitErro.h"
#include "core/nucleo/uMensagem.h"
#include "platform/files/Paths.h"
#include "platform/system/SingleInstance.h"
#include "platform/ui/AutoSelecao.h"
#include "platform/ui/CaracteresLoja.h"
#include "platform/ui/TeclasBotoes.h"
#include "platform/ui/Traducoes.h"
#include "platform/ui/Icones.h"
#include "platform/ui/LarguraColunas.h"
#include "platform/ui/Estilo.h"
#include "platform/ui/Fontes.h"
#include "platform/ui/Modal.h"

#include <QApplication>
#include <QWidget>

#include <memory>

QString MensagemPastaDados(const QString &pasta, const QString &motivo)
{
    return QStringLiteral("Não é possível gravar na pasta de dados:\n%1\n%2\n"
                          "Libere espaço no disco ou permita a gravação na pasta e abra o programa novamente.")
        .arg(pasta, motivo);
}

void DialogosLogon(TLogon &logon)
{
    logon.AbortaSemServidor = [] {
        auto *erro = new TFormErro;
        ui::showModal(erro);
        const bool abortou = erro->Abortou();
        delete erro;
        return abortou;
    };
    logon.Avisa = [](const QString &texto) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), texto, QStringLiteral("1"), QStringLiteral("1"));
    };
    logon.JanelaProgresso = [] { return std::make_unique<JanelaAtualizacao>(); };
}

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
    ui::InstalaCaracteresDaLoja();
    ui::InstalaTeclasBotoes();
    ui::InstalaLargurasColunas();
    ui::CarregaTraducoesQt();
    ui::InstalaTemaIcones();
    // The first screen needs the font list; it loads while the databases open.
    const std::jthread fontes = ui::CarregaFontesAoLado();
    // No application display name: the platform would append it to every
    // window's caption, and each screen's caption is its own.

    // The local database, the embedded engine's lock and temporary files, the
    // session's files and the receipts live in the data root: a root that
    // cannot take a write (disk full, mounted read-only) would fail later in
    // the middle of a sale, or bring the engine down, so it stops here. The
    // probe is as large as the engine's lock table.
    QString motivo;
    if (!files::podeGravarNaPasta(files::dataRoot(), kEspacoMinimoDados, &motivo)) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), MensagemPastaDados(files::dataRoot(), motivo), QStringLiteral("1"),
                       QString());
        return 1;
    }

    auto logon = std::make_unique<TLogon>();
    DialogosLogon(*logon);
    if (!logon->DataModuleCreate())
        return 1;
    logon->EstatisticasDoDia();

    std::unique_ptr<QWidget> principal(criaJanelaPrincipal());
    if (!principal)
        return 0; // no operator logged in
    principal->show();
    return app.exec();
}
