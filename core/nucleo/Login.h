#pragma once
#include "core/nucleo/AtualizaBanco.h"
#include "core/nucleo/Sessao.h"
#include "platform/db/Comando.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

// The database server address in use for this run; empty: none.
extern QString ServidorBanco;

// Where the two databases are, worked out from the address the client
// library gives and the network settings file.
struct ConfiguracaoConexao {
    QString servidor;  // ServidorBanco
    QString papel;     // "1": this PC is the server; "0" otherwise
    QString principal; // connection text of the main database
    QString local;     // connection text of the terminal's local database
    QString erroLeitura; // SetupRede.Ini exists but could not be read
};

inline const QString kBancoPrincipal = QStringLiteral("C:\\Kestrum\\Tamsa\\DOVRAKESTRUM22.FDB");
inline const QString kBancoLocal = QStringLiteral("C:\\Kestrum\\Tamsa\\DovraLocal22.FDB");
inline const QString kSetupRede = QStringLiteral("c:\\kestrum\\tamsa\\SetupRede.Ini");

// candidato: what kvx(6) returned. Reads SetupRede.Ini only when the
// candidate names a server.
ConfiguracaoConexao MontaConexao(const QString &candidato);

// The session's data module: both connections (screens and rules are given
// the main one, ConexaoDaSessao), the session's values and the start-up.
class TLogon : public QObject {
    Q_OBJECT
public:
    explicit TLogon(QObject *parent = nullptr);
    ~TLogon() override;

    // Connects both databases (asking kvx for the server), then upgrades the
    // schema. False when start-up must end here: the user chose "Abortar",
    // or no database could be opened (the reason was shown once).
    bool DataModuleCreate();

    // Parts of DataModuleCreate, for tests and for the start-up.
    enum class ResultadoConexao { Conectado, Abortado, Falhou };
    ResultadoConexao Conectar(const QString &candidatoServidor);
    const QString &ErroConexao() const { return m_erroConexao; }

    // Test seams: what kvx(6) answers and what the upgrade does.
    std::function<QString()> ServidorCliente;
    std::function<void(TLogon &)> Atualizacao;

    // What the start-up asks and tells on the way; the screens give the
    // connection-error dialog and the message box (DialogosLogon,
    // core/nucleo/Inicio.h). AbortaSemServidor: the server did not answer,
    // true ends the start ("Abortar"), false goes on with this PC's files
    // ("Conectar"); without it the start goes on. Avisa: a failure the user
    // must read; without it the text goes to the log.
    std::function<bool()> AbortaSemServidor;
    std::function<void(const QString &texto)> Avisa;
    // The window shown while the upgrade or the day's statistics work
    // (JanelaAtualizacao), made only once there is something to do; without
    // it nothing is shown.
    std::function<std::unique_ptr<ProgressoBanco>()> JanelaProgresso;

    // The day's step of the program's start, after DataModuleCreate: the
    // indexes' statistics recomputed at the shop's first start of the day
    // (AtualizaBanco::EstatisticasDoDia).
    void EstatisticasDoDia();

    db::Connection Conecta;
    db::Connection ConLocal;

    // Who works at which terminal, in which cash session (the program's
    // session, SessaoDe).
    ValoresSessao Valores;

    // Total of a sale line: quantity x price, plus, for a "\" line, the
    // parts and services of that service order.
    double TotalLinha(const QString &codigo, double quantidade, double valor);

private:
    void avisa(const QString &texto);
    QString m_erroConexao;
};

extern TLogon *Logon;

// The main connection of this run (declared for the screens' registry in
// core/nucleo/Telas.h).
db::Connection &ConexaoDaSessao();

// The session over a data module's connections and values
// (SessaoDoPrograma is this run's TLogon's).
Sessao SessaoDe(TLogon &logon);

// The service order a "\" line of a sale bills (its number is the text
// after the "\", at most 14 characters): the SQL of its part lines
// (ORDARQPROD, matched on the number as typed and as a plain number) and of
// its service lines (ORDARQSERV, the plain number; empty when the text is not
// a whole number), both in ID order.
db::Comando SqlPecasOrdem(const QString &codigoLinha);
db::Comando SqlServicosOrdem(const QString &codigoLinha);
// Total of a sale line: quantity x price in cents, plus, for a "\" line,
// the parts and services of that service order read on `c`.
double TotalLinhaOrdem(db::Connection &c, const QString &codigo, double quantidade, double valor);

