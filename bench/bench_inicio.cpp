// Start-up to the login dialog, against its floor.
//
// The figure: the program itself (its own binary, as a shop runs it) started
// in a fresh process each run on the demo shop's databases (embedded engine,
// offscreen), up to its login shown: the program shows every dialog it
// cannot put before a person (offscreen) and writes on its error output that
// nobody answered it ("Diálogo sem resposta programada: TFormProtecao ..."),
// then, with no operator, ends. The floor: bench_inicio_piso, a program of
// its own that makes only what no start can do without (the application
// object, the two attachments, a login's dialog shown; bench/PisoInicio.cpp)
// and says so the same way. Both are timed alike, from starting the process
// to that line read; the runs alternate so both meet the same load.
// Targets: the figure within 1.5 times the floor, and under 1 s; the exit
// status is 1 when either is missed. Beside them, in this process, the
// schema check a start runs on current databases (AtualizaBanco::Executa:
// one read of each database's system tables and the comparison with the
// scripts), its median over 200 runs and the statements it sends.
//
//   bench_inicio [runs] [program]   (default 20 runs of each; the first pair,
//                                    on cold caches, is shown apart; another
//                                    build of the program, to compare builds)
#include "core/nucleo/AtualizaBanco.h"
#include "core/nucleo/Login.h"
#include "platform/db/Connection.h"
#include "platform/files/Paths.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr double kRazaoMaxima = 1.5;
constexpr double kAlvoMs = 1000;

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

// One child run, timed from its start to the line that says its dialog is
// up (a line holding `marca`); false when that never came.
bool roda(const QProcessEnvironment &env, const QString &programa, const QStringList &argumentos,
          const QByteArray &marca, double *ms)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setReadChannel(QProcess::StandardError);
    QElapsedTimer relogio;
    relogio.start();
    p.start(programa, argumentos);
    QByteArray saida;
    bool achou = false;
    while (!achou && p.waitForReadyRead(30000)) {
        saida += p.readAllStandardError();
        achou = saida.contains(marca);
    }
    *ms = relogio.nsecsElapsed() / 1e6;
    p.waitForFinished(30000);
    if (!achou) {
        saida += p.readAllStandardError();
        fprintf(stderr, "%s: no dialog (exit %d)\n%s\n", qPrintable(programa), p.exitCode(), saida.constData());
        return false;
    }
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
    // The program keeps the embedded engine's files in its data root; the
    // floor is given the same folders.
    QProcessEnvironment envPrograma = env;
    envPrograma.remove(QStringLiteral("FIREBIRD_LOCK"));
    envPrograma.remove(QStringLiteral("FIREBIRD_TMP"));
    qputenv("MARVETTA_HOME", root.path().toUtf8());
    const QString motor = files::dataRoot() + QStringLiteral("/.firebird");
    QDir().mkpath(motor + QStringLiteral("/lock"));
    QDir().mkpath(motor + QStringLiteral("/tmp"));
    env.insert(QStringLiteral("FIREBIRD_LOCK"), motor + QStringLiteral("/lock"));
    env.insert(QStringLiteral("FIREBIRD_TMP"), motor + QStringLiteral("/tmp"));
    const QStringList bases{db::Connection::resolve(kBancoPrincipal).filePath,
                            db::Connection::resolve(kBancoLocal).filePath};
    const QString programa = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(MARVETTA_PROGRAMA),
                  pisoInicio = QStringLiteral(MARVETTA_PISO_INICIO);

    std::vector<double> figura, chao;
    double primeiroPrograma = 0, primeiroPiso = 0;
    for (int r = 0; r < rodadas; ++r) {
        double p = 0, f = 0;
        if (!roda(envPrograma, programa, {}, "sem resposta programada: TFormProtecao", &p)
            || !roda(env, pisoInicio, bases, "UP", &f))
            return 1;
        if (r == 0) {
            primeiroPrograma = p;
            primeiroPiso = f;
            continue;
        }
        figura.push_back(p);
        chao.push_back(f);
    }
    const double m = mediana(figura), mPiso = mediana(chao), razao = m / mPiso;
    const bool ok = razao <= kRazaoMaxima && m < kAlvoMs;
    printf("inicio: first pair (cold caches): %.0f ms to the login dialog, floor %.0f ms\n", primeiroPrograma,
           primeiroPiso);
    printf("inicio: next %d starts of each, from process start to the dialog up:\n", int(figura.size()));
    printf("  figure  median %.1f ms, best %.1f ms, worst %.1f ms (%s)\n", m,
           *std::min_element(figura.begin(), figura.end()), *std::max_element(figura.begin(), figura.end()),
           qPrintable(programa));
    printf("  floor   median %.1f ms, best %.1f ms, worst %.1f ms (%s)\n", mPiso,
           *std::min_element(chao.begin(), chao.end()), *std::max_element(chao.begin(), chao.end()),
           qPrintable(pisoInicio));
    printf("  ratio   %.2f (target <= %.1f; figure < %.0f ms): %s\n", razao, kRazaoMaxima, kAlvoMs, ok ? "ok" : "SLOW");
    double verifica = 0;
    qint64 comandos = 0;
    if (!verificacao(&verifica, &comandos))
        return 1;
    printf("  schema check on current databases (in this process): median %.2f ms, %lld statements\n", verifica,
           static_cast<long long>(comandos));
    return ok ? 0 : 1;
}
