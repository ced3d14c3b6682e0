#include "core/Inicio.h"
#include "core/Login.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

namespace {
// Until the main window lands: a plain window saying where the program
// stands.
QWidget *janelaProvisoria()
{
    auto *w = new QMainWindow;
    w->setWindowTitle(QStringLiteral("Marvetta 25"));
    auto *texto = new QLabel(w);
    texto->setAlignment(Qt::AlignCenter);
    texto->setText(QStringLiteral("Banco principal: %1\nBanco local: %2\nServidor: %3")
                       .arg(Logon->Conecta.database(), Logon->ConLocal.database(),
                            ServidorBanco.trimmed().isEmpty() ? QStringLiteral("(nenhum)") : ServidorBanco));
    w->setCentralWidget(texto);
    w->resize(640, 360);
    return w;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return IniciaPrograma(app, janelaProvisoria);
}
