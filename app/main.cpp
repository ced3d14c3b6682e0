#include "core/uMensagem.h"
#include "platform/db/Connection.h"
#include "platform/files/Paths.h"

#include <QApplication>

// Start-up so far: connects to the terminal's two databases and says what it
// found. The full start-up and main window come with the core screens.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("marvetta"));

    db::Connection principal, local;
    principal.setDatabase(QStringLiteral("C:\\Kestrum\\Tamsa\\DOVRAKESTRUM22.FDB"));
    local.setDatabase(QStringLiteral("C:\\Kestrum\\Tamsa\\DovraLocal22.FDB"));
    QStringList linhas;
    bool ok = true;
    for (auto *c : {&principal, &local}) {
        const db::Target t = db::Connection::resolve(c->database());
        if (c->Connect()) {
            linhas << QStringLiteral("Conectado: %1").arg(t.filePath);
        } else {
            ok = false;
            linhas << QStringLiteral("Falha ao abrir %1:\n%2").arg(t.filePath, c->LastError());
        }
    }
    linhas << QStringLiteral("Pasta de dados: %1").arg(files::dataRoot());
    MostraMensagem(ok ? QStringLiteral("Marvetta") : QStringLiteral("Atenção"), linhas.join(QLatin1Char('\n')),
                   QStringLiteral("1"), ok ? QString() : QStringLiteral("1"));
    return ok ? 0 : 1;
}
