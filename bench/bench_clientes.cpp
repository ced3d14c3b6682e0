// The customer screens on a shop of 50,000 customers:
//   - the registry (TFormCliente) opened, from its creation to the screen
//     shown with the first customer, its photo, balance and grid; and opened
//     on a customer in the middle of the list (Posiciona), as the service
//     orders open it;
//   - one keystroke in the customer picker (TFormBusca), from the key to the
//     list refilled, completing a text many customers hold and one that only
//     a few hold, for each search type (and, for names, one a few hundred
//     hold: all of them read and sorted by the picker itself).
//   - the customer reports on the same shop with 1,000,000 stock-ledger rows
//     of the customers and 200,000 current-account rows: products by
//     customer over a year, the debts list, the customer listing, each read
//     and laid out.
// Medians and 95th percentiles; targets: the registry opened under 1 s, each
// keystroke's median under 50 ms, products by customer under 300 ms, the
// debts list under 2 s, the listing under 5 s (exit 1 when missed). For each
// report, in the same run, its reading (the rows read and made, before the
// layout) beside its SQL floor (bench::PisoSql: the statements the reading
// sent, with their values, replayed on the client library alone, prepared
// once, every row fetched); and the ratio, at most 2x.
//
// With --anterior the shop is one of the previous release: its databases
// made by that release's scripts, every row loaded into them first, then the
// program's start (whose upgrade makes the indexes that release lacked and
// recomputes the statistics of the others); nothing here sets statistics.
// Without it the databases are today's and the statistics are set after
// each load.
//
//   bench_clientes [samples] [--anterior]   (default 30 samples per case)
//   MARVETTA_BENCH_CLIENTES=n               a smaller shop, for a quick run
#include "bench/LojaBench.h"
#include "bench/PisoSql.h"
#include "core/nucleo/Login.h"
#include "core/nucleo/Sessao.h"
#include "customers/busca/UnitBusca.h"
#include "customers/cadastro/GradeClientes.h"
#include "customers/cadastro/UnitCliente.h"
#include "customers/relatorios/RelatoriosClientes.h"
#include "customers/relatorios/RelatoriosQui.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/ui/Modal.h"
#include "ui_UnitBusca.h"
#include "ui_UnitCliente.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

int clientes()
{
    static const int n = bench::Quantidade("MARVETTA_BENCH_CLIENTES", 50000);
    return n;
}

// Names of seven first names and five surnames with the customer's number
// ("MARIA SILVA 123"; SILVA in one name of five), addresses on three kinds
// of street with the number as the house ("RUA DAS FLORES 23, 123"), phones
// "(11) " with the number in five digits, "-" and four more, all in one
// statement inside the engine; then, when asked, the statistics of the
// indexes.
bool carrega(db::Connection &c, bool estatisticas)
{
    return bench::Executa(c, QStringLiteral(
                          "EXECUTE BLOCK AS DECLARE i INTEGER = 1; BEGIN WHILE (i <= %1) DO BEGIN "
                          "INSERT INTO CLIENTES (ID, CODIGO, NOME, FANTASIA, ENDERECO, BAIRRO, CIDADE, ESTADO, FONE, CNPJ, "
                          "BLOQUEADO, TIPOFISJUR, LIMITE, PONTOS) VALUES (:i, :i, "
                          "DECODE(MOD(:i, 7), 0, 'MARIA', 1, 'JOSE', 2, 'ANA', 3, 'JOAO', 4, 'ANTONIO', 5, 'FRANCISCA', "
                          "'CARLOS') || ' ' || DECODE(MOD(:i / 7, 5), 0, 'SILVA', 1, 'SANTOS', 2, 'OLIVEIRA', 3, 'SOUZA', "
                          "'LIMA') || ' ' || :i, 'LOJA ' || :i, "
                          "DECODE(MOD(:i, 3), 0, 'RUA ', 1, 'AV. ', 'TRAVESSA ') || 'DAS FLORES ' || MOD(:i, 900) || ', ' || :i, "
                          "'CENTRO', 'SAO PAULO', 'SP', '(11) ' || LPAD(:i, 5, '0') || '-' || LPAD(MOD(:i * 7, 10000), 4, '0'), "
                          "LPAD(:i, 11, '0'), 'N', 'F', 0, 0); "
                          "i = i + 1; END END")
                          .arg(clientes()))
           && bench::Executa(c, QStringLiteral("EXECUTE BLOCK AS DECLARE i INTEGER = 1; BEGIN WHILE (i <= %1) DO BEGIN "
                                        "INSERT INTO RECARQ (ID, CODIGO, EMISSAO, VENCIMENTO, VALOR) VALUES "
                                        "(:i, 1 + MOD(:i * 13, %2), DATE '2025-01-01', DATE '2025-02-01', 10); "
                                        "i = i + 1; END END")
                             .arg(clientes() * 2)
                             .arg(clientes()))
           && (!estatisticas
               || (bench::Executa(c, QStringLiteral("SET STATISTICS INDEX IX_CLIENTES_CODIGO"))
           && bench::Executa(c, QStringLiteral("SET STATISTICS INDEX IX_CLIENTES_NOME"))
           && bench::Executa(c, QStringLiteral("SET STATISTICS INDEX IX_CLIENTES_ENDERECO"))
           && bench::Executa(c, QStringLiteral("SET STATISTICS INDEX IX_CLIENTES_FONE"))
           && bench::Executa(c, QStringLiteral("SET STATISTICS INDEX IX_CLIENTES_CODIGO_DESC"))
           && bench::Executa(c, QStringLiteral("SET STATISTICS INDEX IX_RECARQ_CLIENTE"))));
}

// The ledger rows of the customers' purchases (20 a customer, spread over
// 2024 and 2025) and their current accounts; then, when asked, the
// statistics.
bool carregaContas(db::Connection &c, bool estatisticas)
{
    const int n = clientes();
    return bench::Executa(c, QStringLiteral(
                                 "EXECUTE BLOCK AS DECLARE i INTEGER = 1; BEGIN WHILE (i <= %1) DO BEGIN "
                                 "INSERT INTO ESTFIC (CODIGO, CLIENTE, DATA, HISTORICO, SAIDA, VALOR, NFISCAL) VALUES "
                                 "(LPAD(1 + MOD(:i, 5000), 6, '0'), 1 + MOD(:i, %2), DATEADD(MOD(:i * 7, 730) DAY TO DATE '2024-01-01'), "
                                 "'VENDA', 1 + MOD(:i, 3), 10, :i); i = i + 1; END END")
                                 .arg(20 * n)
                                 .arg(n))
           && bench::Executa(c, QStringLiteral(
                                    "EXECUTE BLOCK AS DECLARE i INTEGER = 1; BEGIN WHILE (i <= %1) DO BEGIN "
                                    "INSERT INTO CRECEBER (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VALOR, DC, HISTORICO) VALUES "
                                    "(:i, :i, 1 + MOD(:i, %2), 'CLIENTE ' || (1 + MOD(:i, %2)), "
                                    "DATEADD(MOD(:i, 700) DAY TO DATE '2024-01-01'), 5 + MOD(:i, 7), "
                                    "IIF(MOD(:i, 3) = 0, 'C', 'D'), 'LANCAMENTO'); i = i + 1; END END")
                                    .arg(4 * n)
                                    .arg(n))
           && (!estatisticas
               || (bench::Executa(c, QStringLiteral("SET STATISTICS INDEX IX_ESTFIC_CLIENTE"))
                   && bench::Executa(c, QStringLiteral("SET STATISTICS INDEX IX_ESTFIC_DATA"))
                   && bench::Executa(c, QStringLiteral("SET STATISTICS INDEX IX_CRECEBER_CODIGO"))));
}

struct Caso {
    const char *nome;
    int tipo; // 0 Nome, 1 Endereço, 2 Telefone
    std::function<QString(int)> texto;
    bool muitas;
};

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int amostras = 30;
    bool anterior = false;
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--anterior") == 0)
            anterior = true;
        else
            amostras = qMax(1, QString::fromLocal8Bit(argv[i]).toInt());
    }
    bench::Loja loja;
    const int n = clientes();
    QElapsedTimer carga;
    carga.start();
    if (anterior) {
        if (!loja.AbreAnterior([](db::Connection &c) { return carrega(c, false) && carregaContas(c, false); }))
            return 1;
        printf("clientes: previous release's databases: %d customers, %d titles, %d ledger rows, %d account rows "
               "loaded in %.1f s; the program's start with its upgrade %.1f s\n",
               n, 2 * n, 20 * n, 4 * n, carga.elapsed() / 1000.0 - loja.SegundosAtualizacao(),
               loja.SegundosAtualizacao());
    } else {
        if (!loja.Abre(false) || !carrega(loja.logon().Conecta, true))
            return 1;
        printf("clientes: %d customers, %d titles loaded in %.1f s\n", n, 2 * n, carga.elapsed() / 1000.0);
    }
    TLogon &logon = loja.logon();
    ui::setScripted(true);
    bool ok = true;

    // The registry, opened as the ribbon opens it (first customer) and on a
    // customer in the middle.
    for (const bool meio : {false, true}) {
        QVector<double> tempos;
        for (int i = -1; i < qMax(5, amostras / 3); ++i) {
            const QString pedido = meio ? QString::number(n / 2 + i) : QString();
            QElapsedTimer t;
            t.start();
            auto *tela = new TFormCliente(SessaoDe(logon));
            if (!pedido.isEmpty())
                tela->Posiciona(pedido);
            tela->show();
            QApplication::processEvents();
            const double ms = t.nsecsElapsed() / 1e6;
            const QString esperado = meio ? pedido : QStringLiteral("1");
            if (tela->Ficha().textoCodigo() != esperado || tela->Grade()->rowCount() != n
                || tela->ui->DBEdit4->text().isEmpty() || tela->ui->Label25->text().isEmpty()) {
                fprintf(stderr, "registry: opened on %s (%d rows), expected %s\n",
                        qPrintable(tela->Ficha().textoCodigo()), tela->Grade()->rowCount(), qPrintable(esperado));
                return 1;
            }
            delete tela;
            if (i >= 0)
                tempos << ms;
        }
        const double mediana = bench::Percentil(tempos, 0.5), p95 = bench::Percentil(tempos, 0.95);
        printf("clientes: registry opened %-24s median %7.2f ms, 95th percentile %7.2f ms%s\n",
               meio ? "on a middle customer" : "on the first customer", mediana, p95,
               p95 < 1000 ? "" : "  (target under 1 s)");
        ok = ok && p95 < 1000;
    }

    TFormBusca busca(logon.Conecta);
    busca.show();
    QApplication::setActiveWindow(&busca);
    QLineEdit *texto = busca.ui->Edit1;
    const QAbstractItemModel *lista = busca.ui->DBGrid1->model();
    QRadioButton *tipos[] = {busca.ui->RadioButton1, busca.ui->RadioButton2, busca.ui->RadioButton3};
    auto *gerador = QRandomGenerator::global();
    // A customer's number among the last tenth: held by its own name (and
    // address, phone) alone.
    auto raro = [&](int) { return QString::number(n - int(gerador->bounded(qMax(1, n / 10)))); };
    const Caso casos[] = {
        {"Nome, common (SILVA)", 0, [](int) { return QStringLiteral("SILVA"); }, true},
        {"Nome, rare (a number)", 0, raro, false},
        {"Nome, some hundreds (SILVA 49)", 0, [](int) { return QStringLiteral("SILVA 49"); }, true},
        {"Endereço, common (RUA)", 1, [](int) { return QStringLiteral("RUA"); }, true},
        {"Endereço, rare (a number)", 1, [&](int i) { return QStringLiteral(", ") + raro(i); }, false},
        {"Telefone, common ((11))", 2, [](int) { return QStringLiteral("(11)"); }, true},
        {"Telefone, rare (a number)", 2,
         [&](int) { return QStringLiteral("%1-").arg(n - int(gerador->bounded(qMax(1, n / 10))), 5, 10, QLatin1Char('0')); },
         false},
    };
    for (const Caso &caso : casos) {
        tipos[caso.tipo]->click();
        QVector<double> tempos;
        // One untimed run first: the statement prepared, its pages read.
        for (int i = -1; i < amostras; ++i) {
            const QString palavra = caso.texto(qMax(0, i));
            texto->setText(palavra.chopped(1));
            QElapsedTimer t;
            t.start();
            QTest::keyClick(texto, palavra.back().toLatin1());
            const double ms = t.nsecsElapsed() / 1e6;
            if (texto->text() != palavra) {
                fprintf(stderr, "%s: the text reads \"%s\"\n", caso.nome, qPrintable(texto->text()));
                return 1;
            }
            const int linhas = lista->rowCount();
            if (linhas == 0 || linhas > 78 || (caso.muitas && linhas != 78) || (!caso.muitas && linhas > 3)) {
                fprintf(stderr, "%s: \"%s\" listed %d rows\n", caso.nome, qPrintable(palavra), linhas);
                return 1;
            }
            if (i >= 0)
                tempos << ms;
        }
        const double mediana = bench::Percentil(tempos, 0.5), p95 = bench::Percentil(tempos, 0.95);
        printf("clientes: keystroke %-34s median %7.2f ms, 95th percentile %7.2f ms%s\n", caso.nome, mediana, p95,
               mediana < 50 ? "" : "  (target: median under 50 ms)");
        ok = ok && mediana < 50;
    }

    // The reports: the ledger rows of the customers' purchases and their
    // current accounts (already there in an older shop).
    if (!anterior) {
        QElapsedTimer t;
        t.start();
        if (!carregaContas(logon.Conecta, true))
            return 1;
        printf("clientes: %d ledger rows, %d account rows loaded in %.1f s\n", 20 * n, 4 * n, t.elapsed() / 1000.0);
    }
    struct Relatorio {
        const char *nome;
        double alvo; // ms
        int vezes;
        // *leitura: ms until the rows are read, before the layout; *aparte:
        // ms spent outside the report (left out of its figure); *comandos:
        // what the reading sent, which its floor replays
        std::function<bool(double *leitura, double *aparte, QList<bench::ComandoSql> *comandos)> roda;
        bench::Transacao transacao; // the kind its reads run in
    };
    int cliente = 1; // of the last products by customer
    QElapsedTimer relogio;
    const Relatorio relatorios[] = {
        {"products by customer, a year", 300, amostras,
         [&](double *leitura, double *aparte, QList<bench::ComandoSql> *comandos) {
             cliente = 1 + int(gerador->bounded(n));
             TFormProdClienteQui f(logon.Conecta, cliente, QDate(2024, 1, 1), QDate(2024, 12, 31));
             const report::Documento d = f.QuickRep1.prepara();
             if (!f.Erro().isEmpty() || !d.valido() || f.Query1.RecordCount() == 0)
                 return false;
             // Its reading, apart, as the report's making runs it: the
             // customer's name and the rows (the making also loads the
             // report's layout, which is no reading, and takes the shop's
             // name from the session).
             bench::Escuta escuta(logon.Conecta);
             relogio.start();
             QString nome, erro;
             db::Query q(&logon.Conecta);
             if (!NomeDoCliente(logon.Conecta, cliente, &nome, &erro)
                 || !AbreProdutosCliente(q, cliente, QDate(2024, 1, 1), QDate(2024, 12, 31), &erro))
                 return false;
             *leitura = *aparte = relogio.nsecsElapsed() / 1e6;
             *comandos = escuta.Comandos();
             return true;
         },
         bench::Transacao::LeituraConfirmada},
        {"debts list", 2000, qMax(3, amostras / 6),
         [&](double *leitura, double *, QList<bench::ComandoSql> *comandos) {
             QVector<SaldoConta> saldos;
             QString erro;
             TFormListDebClienteQui f(logon.Conecta);
             {
                 bench::Escuta escuta(logon.Conecta);
                 relogio.start();
                 if (!SaldosContaCorrente(logon.Conecta, &saldos, &erro) || saldos.isEmpty())
                     return false;
                 *leitura = relogio.nsecsElapsed() / 1e6;
                 *comandos = escuta.Comandos();
             }
             f.Preenche(saldos);
             return f.Erro().isEmpty() && f.QuickRep1.prepara().valido();
         },
         bench::Transacao::Instantaneo},
        {"customer listing", 5000, qMax(3, amostras / 10),
         [&](double *leitura, double *, QList<bench::ComandoSql> *comandos) {
             std::optional<bench::Escuta> escuta(std::in_place, logon.Conecta);
             relogio.start();
             TFormListCliQui f(logon.Conecta, OrdemClientes::Alfabetica);
             *leitura = relogio.nsecsElapsed() / 1e6;
             *comandos = escuta->Comandos();
             escuta.reset();
             const report::Documento d = f.QuickRep1.prepara();
             return f.Erro().isEmpty() && d.valido() && f.Query1.RecordCount() == n;
         },
         bench::Transacao::Instantaneo},
    };
    for (const Relatorio &r : relatorios) {
        QVector<double> tempos, leituras, pisos;
        bench::PisoSql piso(logon.Conecta, r.transacao);
        qint64 linhasPiso = 0;
        int comandosPiso = 0;
        for (int i = -1; i < r.vezes; ++i) {
            QElapsedTimer t;
            t.start();
            double leitura = 0, aparte = 0;
            QList<bench::ComandoSql> comandos;
            if (!r.roda(&leitura, &aparte, &comandos)) {
                fprintf(stderr, "%s: no report\n", r.nome);
                return 1;
            }
            const double tempo = t.nsecsElapsed() / 1e6 - aparte;
            const double chao = piso.Mede(comandos, &linhasPiso);
            if (chao < 0)
                return 1;
            comandosPiso = int(comandos.size());
            if (i >= 0) {
                tempos << tempo;
                leituras << leitura;
                pisos << chao;
            }
        }
        printf("clientes: report %-31s its floor: %d statements, %lld rows fetched\n", r.nome, comandosPiso,
               static_cast<long long>(linhasPiso));
        const double mediana = bench::Percentil(tempos, 0.5), p95 = bench::Percentil(tempos, 0.95);
        printf("clientes: report %-31s median %7.1f ms, 95th percentile %7.1f ms%s\n", r.nome, mediana, p95,
               p95 < r.alvo ? "" : qPrintable(QStringLiteral("  (target under %1 ms)").arg(r.alvo)));
        ok = ok && p95 < r.alvo;
        ok = bench::ImprimeRazao(qPrintable(QStringLiteral("clientes: report %1, its reading").arg(QLatin1String(r.nome))),
                                 bench::Percentil(leituras, 0.5), bench::Percentil(pisos, 0.5), 2)
             && ok;
    }
    printf("clientes: %s\n", ok ? "ok" : "SLOW");
    return ok ? 0 : 1;
}
