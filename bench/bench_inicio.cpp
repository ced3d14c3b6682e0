// Start-up to the login dialog: the program's own start (single-copy guard,
// data-root check, Logon with the schema upgrade, Tabela, the main window,
// then its login) in a fresh process each run, on the demo shop's databases
// (embedded engine). The parent times from starting the process to the
// child's word that the login dialog is up; the child also gives the time
// from its main() to that moment. Target: under 1 s.
//
//   bench_inicio [runs]      (default 10 runs; the first, on cold caches, is
//                             shown apart)
#include "core/nucleo/Inicio.h"
#include "core/nucleo/Telas.h"
#include "core/nucleo/UnSenha.h"
#include "core/nucleo/UnitPrincipal.h"
#include "platform/ui/Modal.h"
#include "sale/TelasVenda.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

QElapsedTimer g_desdeMain;

// The child: the same start as app/main.cpp; the login dialog, once shown,
// reports and is closed (no operator: the program ends).
int filho(int argc, char **argv)
{
    QApplication app(argc, argv);
    ui::setScripted(true);
    std::function<void(QDialog *)> responde = [&responde](QDialog *d) {
        ui::queueHandler(responde);
        if (qobject_cast<TFormProtecao *>(d)) {
            printf("LOGIN %.1f\n", g_desdeMain.nsecsElapsed() / 1e6);
            fflush(stdout);
        } else {
            fprintf(stderr, "unexpected window %s\n", d->metaObject()->className());
        }
        d->reject();
    };
    ui::queueHandler(responde);
    RegistraTelasCore();
    RegistraTelasVenda();
    return IniciaPrograma(app, []() -> QWidget * {
        auto *principal = new TFormPrincipal;
        if (!principal->CLear()) {
            delete principal;
            return nullptr;
        }
        return principal;
    });
}

} // namespace

int main(int argc, char **argv)
{
    g_desdeMain.start();
    if (argc > 1 && qstrcmp(argv[1], "--filho") == 0)
        return filho(argc, argv);

    QCoreApplication app(argc, argv);
    const int rodadas = argc > 1 ? qMax(2, QString::fromLocal8Bit(argv[1]).toInt()) : 10;
    testsupport::TempRoot root;
    const QString erro = testsupport::createShopDatabases(root);
    if (!erro.isEmpty()) {
        fprintf(stderr, "%s\n", qPrintable(erro));
        return 1;
    }
    root.write(QStringLiteral("programa/terminal.ini"), "01\r\n");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MARVETTA_HOME"), root.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The program keeps the embedded engine's files in its data root.
    env.remove(QStringLiteral("FIREBIRD_LOCK"));
    env.remove(QStringLiteral("FIREBIRD_TMP"));

    std::vector<double> processo, programa;
    double primeiroProcesso = 0, primeiroPrograma = 0;
    for (int r = 0; r < rodadas; ++r) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer t;
        t.start();
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--filho")});
        QByteArray linha;
        while (!linha.contains('\n') && p.waitForReadyRead(30000))
            linha += p.readAllStandardOutput();
        const double ms = t.nsecsElapsed() / 1e6;
        p.waitForFinished(30000);
        if (!linha.startsWith("LOGIN ")) {
            fprintf(stderr, "run %d: no login dialog (exit %d)\n", r + 1, p.exitCode());
            return 1;
        }
        const double interno = linha.mid(6).trimmed().toDouble();
        if (r == 0) {
            primeiroProcesso = ms;
            primeiroPrograma = interno;
        } else {
            processo.push_back(ms);
            programa.push_back(interno);
        }
    }
    std::sort(processo.begin(), processo.end());
    std::sort(programa.begin(), programa.end());
    const double mediana = processo[processo.size() / 2];
    printf("inicio: first start (cold caches): %.0f ms from process start, %.0f ms from main()\n",
           primeiroProcesso, primeiroPrograma);
    printf("inicio: next %d starts, median %.0f ms from process start to the login dialog (%.0f ms from main()), "
           "worst %.0f ms (target < 1000 ms): %s\n",
           int(processo.size()), mediana, programa[programa.size() / 2], processo.back(), mediana < 1000 ? "ok" : "SLOW");
    return mediana < 1000 ? 0 : 1;
}
