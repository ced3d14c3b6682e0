// Start-up to the login dialog, against its floor.
//
// The figure: the program's own start (single-copy guard, data-root check,
// Logon with the schema check, Tabela, the main window, then its login) in a
// fresh process each run, on the demo shop's databases (embedded engine).
// The floor: what no start can do without, a fresh process of this same
// binary that opens the same two databases the same way and shows a dialog
// (a line of text and a button). Both are timed alike, from starting the
// process to the child's word that its dialog is up; the runs alternate so
// both meet the same load. Targets: the figure within 1.5 times the floor,
// and under 1 s; the exit status is 1 when either is missed. Beside them, in
// this process, the schema check a start runs on current databases
// (AtualizaBanco::Executa: one read of each database's system tables and the
// comparison with the scripts), its median over 200 runs and the statements
// it sends.
//
//   bench_inicio [runs]      (default 20 runs of each; the first pair, on
//                             cold caches, is shown apart)
#include "core/nucleo/AtualizaBanco.h"
#include "core/nucleo/Inicio.h"
#include "core/nucleo/Login.h"
#include "core/nucleo/Telas.h"
#include "core/nucleo/UnSenha.h"
#include "core/nucleo/UnitPrincipal.h"
#include "platform/db/Connection.h"
#include "platform/ui/Modal.h"
#include "sale/TelasVenda.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr double kRazaoMaxima = 1.5;
constexpr double kAlvoMs = 1000;

QElapsedTimer g_desdeMain;

// Both children: the first dialog shown says so on the standard output and is
// closed. `esperado` is the dialog the start must reach.
void respondeAoPrimeiro(const QMetaObject *esperado)
{
    static std::function<void(QDialog *)> responde;
    static bool primeiro = true;
    responde = [esperado](QDialog *d) {
        ui::queueHandler(responde);
        if (primeiro && d->metaObject()->inherits(esperado)) {
            printf("UP %.1f\n", g_desdeMain.nsecsElapsed() / 1e6);
            fflush(stdout);
        } else {
            fprintf(stderr, "unexpected window %s\n", d->metaObject()->className());
        }
        primeiro = false;
        d->reject();
    };
    ui::queueHandler(responde);
}

// The program: the same start as app/main.cpp; the login dialog, once shown,
// is closed (no operator: the program ends).
int programa(int argc, char **argv)
{
    QApplication app(argc, argv);
    ui::setScripted(true);
    respondeAoPrimeiro(&TFormProtecao::staticMetaObject);
    RegistraTelasCore();
    RegistraTelasVenda();
    return IniciaPrograma(app, []() -> QWidget * {
        auto *principal = new TFormPrincipal(SessaoDoPrograma());
        if (!principal->CLear()) {
            delete principal;
            return nullptr;
        }
        return principal;
    });
}

// The floor: the application, both connections as the program names them,
// a dialog shown through the same modal routine.
int piso(int argc, char **argv)
{
    QApplication app(argc, argv);
    ui::setScripted(true);
    respondeAoPrimeiro(&QDialog::staticMetaObject);
    db::Connection principal, local;
    principal.setDatabase(kBancoPrincipal);
    local.setDatabase(kBancoLocal);
    if (!principal.Connect() || !local.Connect()) {
        fprintf(stderr, "%s\n", qPrintable(principal.LastError() + local.LastError()));
        return 1;
    }
    // Any dialog shows a text and a button: that is what loads the fonts.
    QDialog dialogo;
    dialogo.setWindowTitle(QStringLiteral("Piso"));
    auto *coluna = new QVBoxLayout(&dialogo);
    coluna->setSizeConstraint(QLayout::SetNoConstraint);
    coluna->addWidget(new QLabel(QStringLiteral("Usuário"), &dialogo));
    coluna->addWidget(new QPushButton(QStringLiteral("OK"), &dialogo));
    ui::showModal(&dialogo);
    return 0;
}

// The schema check alone, on the databases the starts use.
bool verificacao(double *mediana, qint64 *comandos)
{
    db::Connection principal, local;
    principal.setDatabase(kBancoPrincipal);
    local.setDatabase(kBancoLocal);
    if (!principal.Connect() || !local.Connect()) {
        fprintf(stderr, "%s\n", qPrintable(principal.LastError() + local.LastError()));
        return false;
    }
    std::vector<double> tempos;
    for (int i = -1; i < 200; ++i) {
        const qint64 antes = principal.Comandos() + local.Comandos();
        QElapsedTimer t;
        t.start();
        AtualizaBanco atualiza(principal, local);
        if (!atualiza.Executa() || !atualiza.Alteracoes().isEmpty()) {
            fprintf(stderr, "schema check: %s %s\n", qPrintable(atualiza.Erro()),
                    qPrintable(atualiza.Alteracoes().join(QLatin1Char(' '))));
            return false;
        }
        if (i >= 0)
            tempos.push_back(t.nsecsElapsed() / 1e6);
        *comandos = principal.Comandos() + local.Comandos() - antes;
    }
    std::sort(tempos.begin(), tempos.end());
    *mediana = tempos[tempos.size() / 2];
    return true;
}

struct Tempo {
    double processo = 0; // from starting the process
    double interno = 0;  // from the child's main()
};

// One child run; false when its dialog never came up.
bool roda(const QProcessEnvironment &env, const QString &modo, Tempo &t)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer relogio;
    relogio.start();
    p.start(QCoreApplication::applicationFilePath(), {modo});
    QByteArray linha;
    while (!linha.contains('\n') && p.waitForReadyRead(30000))
        linha += p.readAllStandardOutput();
    t.processo = relogio.nsecsElapsed() / 1e6;
    p.waitForFinished(30000);
    if (!linha.startsWith("UP ")) {
        fprintf(stderr, "%s: no dialog (exit %d)\n", qPrintable(modo), p.exitCode());
        return false;
    }
    t.interno = linha.mid(3).trimmed().toDouble();
    return true;
}

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char **argv)
{
    g_desdeMain.start();
    if (argc > 1 && qstrcmp(argv[1], "--programa") == 0)
        return programa(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--piso") == 0)
        return piso(argc, argv);

    QCoreApplication app(argc, argv);
    const int rodadas = argc > 1 ? qMax(2, QString::fromLocal8Bit(argv[1]).toInt()) : 20;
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
    if (!env.contains(QStringLiteral("XDG_RUNTIME_DIR"))) {
        // Qt warns on every start without one.
        const QString xdg = root.file(QStringLiteral("xdg"));
        QDir().mkpath(xdg);
        QFile::setPermissions(xdg, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), xdg);
    }
    // The program keeps the embedded engine's files in its data root.
    env.remove(QStringLiteral("FIREBIRD_LOCK"));
    env.remove(QStringLiteral("FIREBIRD_TMP"));

    std::vector<double> figura, figuraMain, chao, chaoMain;
    Tempo primeiroPrograma, primeiroPiso;
    for (int r = 0; r < rodadas; ++r) {
        Tempo p, f;
        if (!roda(env, QStringLiteral("--programa"), p) || !roda(env, QStringLiteral("--piso"), f))
            return 1;
        if (r == 0) {
            primeiroPrograma = p;
            primeiroPiso = f;
            continue;
        }
        figura.push_back(p.processo);
        figuraMain.push_back(p.interno);
        chao.push_back(f.processo);
        chaoMain.push_back(f.interno);
    }
    const double m = mediana(figura), mPiso = mediana(chao), razao = m / mPiso;
    const bool ok = razao <= kRazaoMaxima && m < kAlvoMs;
    printf("inicio: first pair (cold caches): %.0f ms to the login dialog, floor %.0f ms\n",
           primeiroPrograma.processo, primeiroPiso.processo);
    printf("inicio: next %d starts of each, from process start to the dialog up (from main() in brackets):\n",
           int(figura.size()));
    printf("  figure  median %.0f ms (%.0f ms), worst %.0f ms\n", m, mediana(figuraMain),
           *std::max_element(figura.begin(), figura.end()));
    printf("  floor   median %.0f ms (%.0f ms), worst %.0f ms\n", mPiso, mediana(chaoMain),
           *std::max_element(chao.begin(), chao.end()));
    printf("  ratio   %.2f (target <= %.1f; figure < %.0f ms): %s\n", razao, kRazaoMaxima, kAlvoMs, ok ? "ok" : "SLOW");
    double verifica = 0;
    qint64 comandos = 0;
    if (!verificacao(&verifica, &comandos))
        return 1;
    printf("  schema check on current databases (in this process): median %.2f ms, %lld statements\n", verifica,
           static_cast<long long>(comandos));
    return ok ? 0 : 1;
}
