#pragma once
// The shop of the end-to-end test: the main database on the test's Firebird
// server, terminals' data roots, the terminal processes, and the reads made
// with isql-fb against the server (apart from the program's own code).
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class FirebirdServer;

// The delivery order terminal n bills on the day's sale kVendaDaEntrega:
// its customer's code is its phone, foneDaEntrega(n).
inline constexpr int kVendaDaEntrega = 60;
inline constexpr int foneDaEntrega(int terminal) { return 33330000 + terminal; }

// A delivery order as the shop made it: its key, courier and district fee,
// and its lines (product, quantity, unit price).
struct EntregaDoTerminal {
    struct Item {
        QString codigo;
        double quantidade = 0;
        double valor = 0;
    };
    int terminal = 0;
    int fone = 0;
    int pedido = 0;     // DELIVERE.ID
    int entregador = 0; // DELICAD.ID
    double taxa = 0;
    QList<Item> itens;
    // Each line to the cent, then the fee.
    qint64 totalCentavos() const;
};

// One terminal's data root: kvx.ini and SetupRede.Ini naming the server,
// terminal.ini with its number, Cupom.INI printing to a file, its local
// database.
struct Terminal {
    int numero = 0;
    QString raiz;
    QString logPath;
    QString impressora; // the receipt printer's port: a plain file
    QList<QJsonObject> log() const;
    QString saidaDeErro() const;
};

class Loja {
public:
    // The main database on `servidor`, under servidorRaiz() (the terminals'
    // MARVETTA_SERVER_ROOT), in a temporary folder of the shop's own.
    explicit Loja(FirebirdServer &servidor);
    const QString &erro() const { return m_erro; }
    QString servidorRaiz() const { return m_dir.path() + QStringLiteral("/servidor"); }
    QString pasta() const { return m_dir.path(); }

    static QString programaTerminal();
    static QString programaEscritorio();

    // Quotes 3 to `terminais` beside the demo's 1 and 2, so that terminal n
    // bills quote n (a quote is billed once): copies of quote 1 for odd n,
    // of quote 2 (the one with a grid line) for even n.
    bool orcamentosParaTerminais(int terminais);
    // One delivery order per terminal, as the delivery screen leaves it
    // (its value the lines' and the fee's): customer foneDaEntrega(n), a
    // courier and a district with a fee (the odd terminals' and the even
    // ones'), two of the day's plain products and a fraction of a kilo of a
    // product sold by weight (a third plain one if the demo has none). In
    // *entregas by terminal.
    bool entregasParaTerminais(int terminais, QMap<int, EntregaDoTerminal> *entregas);

    // `produtos` more products (codes from "050000" up, none sold by the
    // day), each with a ledger entry dated within the last 60 days, so that
    // the back office's jobs rewrite and read a shop-sized catalogue.
    bool catalogoComEstoque(int produtos);

    // Makes the data root of terminal n (under `base`, default the shop's folder).
    Terminal terminal(int numero, const QString &base = QString());
    // Starts terminal_e2e for it with these arguments (after --log).
    void inicia(QProcess &p, const Terminal &t, const QStringList &argumentos) const;
    // The command line that inicia runs, for a caller that wraps it.
    QStringList comando(const Terminal &t, const QStringList &argumentos) const;
    QProcessEnvironment ambiente(const Terminal &t) const;
    // Starts escritorio_e2e on the main database, its goods receipts each of
    // `quantidade` units of `produto`; the Terminal returned holds its data
    // root and log (numero 0). It stops once "<log>.fim" exists.
    Terminal iniciaEscritorio(QProcess &p, const QString &produto, int quantidade);

    // A query through isql-fb on the server: each row's one text column,
    // split on '|'. A failure fails the running test (QWARN + empty).
    QList<QStringList> linhas(const QString &sql);
    QString valor(const QString &sql);
    // Rows "key|number".
    QMap<QString, double> mapa(const QString &sql);
    bool executa(const QString &sql);
    // isql-fb on the main database left running for the caller to type into
    // (a transaction held open across other steps).
    void abreIsql(QProcess &p) const;

    static inline const QString kSqlEstoque = QStringLiteral(
        "select CODIGO || '|' || (sum(coalesce(ENTRADA, 0)) - sum(coalesce(SAIDA, 0))) from ESTFIC group by CODIGO");
    static inline const QString kSqlReceber =
        QStringLiteral("select coalesce(CODIGO, 0) || '|' || sum(VALOR) from RECARQ group by CODIGO");

    static QList<QJsonObject> eventos(const QList<QJsonObject> &log, const char *evento);
    // A logged sale's amount: as planned from the price list, or as the
    // payment screen showed it for a quote or service order.
    static double totalDaVenda(const QJsonObject &venda);
    // A value of a printed report ("1.234,56").
    static double numero(const QString &texto);

    // The closing report printed by terminal t for session `caixa`, against
    // the database's sums of that session (fails the running test).
    void confereFechamento(const Terminal &t, int caixa);

private:
    FirebirdServer &m_servidor;
    QTemporaryDir m_dir;
    QString m_erro;
    QString m_localModelo;
    QString isql(const QString &sql, bool *ok);
    QStringList argumentosIsql() const;
};
