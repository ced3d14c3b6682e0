/*
 * Opens the program's two databases and keeps them in the data module that the rest of the program
 * reaches through the global Logon. DataModuleCreate turns the configured server into two database
 * names, connects, falls back to this PC's files if the server fails and the user agrees, and then
 * runs the upgrade. Dialogs are reached through callbacks, which must be set before that call to
 * take part in it. The service-order functions build queries from a line's code and add up its
 * amounts.
 */
#include "core/nucleo/UnitBiblioteca.h"
#include "core/nucleo/Login.h"

#include "core/nucleo/Dinheiro.h"

#include "core/nucleo/AtualizaBanco.h"
#include "core/nucleo/Sessao.h"
#include "platform/files/LinesFile.h"
#include "platform/regional/Regional.h"
#include "platform/system/Kvx.h"

#include <QRegularExpression>

QString ServidorBanco;
TLogon *Logon = nullptr;

Sessao SessaoDe(TLogon &logon)
{
    return Sessao(logon.Conecta, logon.ConLocal, logon.Valores);
}

Sessao SessaoDoPrograma()
{
    // Needs a living TLogon: the pointer is null before one is constructed and after the current
    // one is destroyed.
    return SessaoDe(*Logon);
}

db::Connection &ConexaoDaSessao()
{
    return Logon->Conecta;
}

namespace {

// The progress window, made at the first step: a current database shows
// nothing.
class ProgressoAdiado : public ProgressoBanco {
public:
    // Only a reference to the callback is kept, so the std::function passed in must outlive this
    // object. An empty one is allowed: the steps then go unshown.
    explicit ProgressoAdiado(const std::function<std::unique_ptr<ProgressoBanco>()> &cria) : m_cria(cria) {}
    void Passo(int numero, int total, const QString &descricao) override
    {
        if (!m_janela && m_cria)
            m_janela = m_cria();
        if (m_janela)
            m_janela->Passo(numero, total, descricao);
    }
    void Fim() override
    {
        if (m_janela)
            m_janela->Fim();
    }

private:
    const std::function<std::unique_ptr<ProgressoBanco>()> &m_cria;
    std::unique_ptr<ProgressoBanco> m_janela;
};

} // namespace

// Works out both database names without connecting. The candidate is the starting value, the
// network file's first two lines override it when they are not blank, and whatever is not
// acceptable then falls back to the local setting.
ConfiguracaoConexao MontaConexao(const QString &candidato)
{
    ConfiguracaoConexao c;
    c.servidor = candidato;
    c.papel = QStringLiteral("0");
    QString copia = candidato.trimmed();
    // An unset or very short candidate means the network file is not even opened.
    if (copia == QLatin1String("nil") || copia.size() < 6)
        copia.clear();
    if (!copia.isEmpty()) {
        const files::LinesFile rede = files::LinesFile::open(kSetupRede);
        if (!rede.readError().isEmpty()) {
            c.erroLeitura = QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(kSetupRede, rede.readError());
        } else if (rede.exists()) {
            if (!rede.line(0).trimmed().isEmpty())
                c.servidor = rede.line(0);
            if (!rede.line(1).trimmed().isEmpty())
                c.papel = rede.line(1);
        }
    }
    const QString servidor = c.servidor.trimmed();
    // A server must have at least 8 characters and begin with an ASCII digit; isDigit alone also
    // accepts digits of other scripts. "servidor1" is cleared for its first letter, and the main
    // database then opens by its bare path.
    if (servidor.size() < 8 || !servidor.at(0).isDigit() || servidor.at(0).unicode() > 127)
        c.servidor.clear();
    if (c.papel.trimmed() != QLatin1String("1"))
        c.papel = QStringLiteral("0");
    c.principal = c.servidor.trimmed().isEmpty() ? kBancoPrincipal : c.servidor + QLatin1Char(':') + kBancoPrincipal;
    // The role is judged apart from the server: "1" reaches the local database through the
    // loopback address, anything else by its path.
    c.local = c.papel.trimmed() == QLatin1String("0") ? kBancoLocal : QStringLiteral("127.0.0.1:") + kBancoLocal;
    return c;
}

TLogon::TLogon(QObject *parent) : QObject(parent)
{
    // Both callbacks set here are defaults that the owner may replace before DataModuleCreate.
    ServidorCliente = [] { return kvx(6); };
    Atualizacao = [](TLogon &logon) {
        // A refused change is shown; start-up goes on, the rest waits for
        // the next start.
        ProgressoAdiado progresso(logon.JanelaProgresso);
        AtualizaBanco atualiza(logon.Conecta, logon.ConLocal, &progresso);
        if (!atualiza.Executa())
            logon.avisa(atualiza.Erro());
    };
    Logon = this;
}

TLogon::~TLogon()
{
    // If a newer TLogon has taken the global over, destroying the older one must leave it alone.
    if (Logon == this)
        Logon = nullptr;
}

db::Comando SqlPecasOrdem(const QString &codigoLinha)
{
    // Skips the code's first character and keeps up to 14 after it: "\000123" gives "000123",
    // searched together with "123".
    const QString numero = codigoLinha.trimmed().mid(1, 14);
    bool numerico = false;
    const int valorNumero = regional::toInt(numero.trimmed(), &numerico);
    // Part lines may be stored under the number as typed (older rows keep
    // its leading zeros) or as a plain number; not a number, the typed
    // text twice.
    return {QStringLiteral("select * from ORDARQPROD where codigo in (?, ?) order by id"),
            {numero, numerico ? QString::number(valorNumero) : numero}};
}

db::Comando SqlServicosOrdem(const QString &codigoLinha)
{
    bool numerico = false;
    const int valorNumero = regional::toInt(codigoLinha.trimmed().mid(1, 14).trimmed(), &numerico);
    if (!numerico)
        return {}; // not a service-order number: it has no service lines
    return {QStringLiteral("select * from ORDARQSERV where codigo = ? order by id"), {QString::number(valorNumero)}};
}

double TotalLinhaOrdem(db::Connection &c, const QString &codigo, double quantidade, double valor)
{
    // Each amount in cents, as the receipt prints it, so the lines add up.
    Centavos total = Centavos::DaLinha(quantidade, valor);
    // Only a code that starts with a backslash stands for a service order; any other line is worth
    // just its own amount.
    if (!codigo.startsWith(QLatin1Char('\\')))
        return total.Reais();
    db::Query pecas(&c);
    const db::Comando sqlPecas = SqlPecasOrdem(codigo);
    pecas.SQL().Add(sqlPecas.sql);
    pecas.SQL().Valores(sqlPecas.valores);
    // A query that does not open adds nothing, and the total goes on with the rest.
    if (pecas.Open())
        for (pecas.First(); !pecas.Eof(); pecas.Next())
            total += Centavos::DaLinha(pecas.FieldByName(QStringLiteral("Quant")).AsFloat(),
                                       pecas.FieldByName(QStringLiteral("Valor")).AsFloat());
    const db::Comando sqlServicos = SqlServicosOrdem(codigo);
    if (sqlServicos.sql.isEmpty())
        return total.Reais();
    db::Query servicos(&c);
    servicos.SQL().Add(sqlServicos.sql);
    servicos.SQL().Valores(sqlServicos.valores);
    if (servicos.Open())
        for (servicos.First(); !servicos.Eof(); servicos.Next())
            total += Centavos::DaLinha(servicos.FieldByName(QStringLiteral("Quant")).AsFloat(),
                                       servicos.FieldByName(QStringLiteral("Valor")).AsFloat());
    return total.Reais();
}

double TLogon::TotalLinha(const QString &codigo, double quantidade, double valor)
{
    return TotalLinhaOrdem(Conecta, codigo, quantidade, valor);
}

TLogon::ResultadoConexao TLogon::Conectar(const QString &candidatoServidor)
{
    m_erroConexao.clear();
    const ConfiguracaoConexao cfg = MontaConexao(candidatoServidor);
    // Set before connecting, because the test further down uses it to tell a server setup from a
    // local one.
    ServidorBanco = cfg.servidor;
    if (!cfg.erroLeitura.isEmpty()) {
        m_erroConexao = cfg.erroLeitura;
        return ResultadoConexao::Falhou;
    }
    Conecta.Disconnect();
    ConLocal.Disconnect();
    Conecta.setDatabase(cfg.principal);
    ConLocal.setDatabase(cfg.local);
    // The local database is tried only once the main one is open, so Connected() on the main one
    // tells which of the two failed.
    if (Conecta.Connect() && ConLocal.Connect())
        return ResultadoConexao::Conectado;
    const db::Connection &falhou = Conecta.Connected() ? ConLocal : Conecta;
    m_erroConexao = QStringLiteral("%1\n%2").arg(falhou.database(), falhou.LastError());
    // With no server configured the local files were what just failed, so there is nothing to fall
    // back to.
    if (ServidorBanco.trimmed().isEmpty())
        return ResultadoConexao::Falhou;

    // The server did not answer: the user may go on with the files of this PC.
    if (AbortaSemServidor && AbortaSemServidor())
        return ResultadoConexao::Abortado;
    // The main connection may have opened with only the local one failing; both are closed so that
    // the two are reopened on this PC's files.
    Conecta.Disconnect();
    ConLocal.Disconnect();
    Conecta.setDatabase(kBancoPrincipal);
    ConLocal.setDatabase(kBancoLocal);
    if (Conecta.Connect() && ConLocal.Connect()) {
        // The server's error must not outlive a fallback that worked.
        m_erroConexao.clear();
        return ResultadoConexao::Conectado;
    }
    const db::Connection &falhouLocal = Conecta.Connected() ? ConLocal : Conecta;
    m_erroConexao = QStringLiteral("%1\n%2").arg(falhouLocal.database(), falhouLocal.LastError());
    return ResultadoConexao::Falhou;
}

void TLogon::avisa(const QString &texto)
{
    if (Avisa)
        Avisa(texto);
    else
        qWarning("%s", qPrintable(texto));
}

// Returns false when start-up must stop. An abort adds no message, as the user has just chosen it
// in the dialog; a failure is told with the database name and its error.
bool TLogon::DataModuleCreate()
{
    Logon = this;
    switch (Conectar(ServidorCliente ? ServidorCliente() : QStringLiteral("nil"))) {
    case ResultadoConexao::Abortado:
        return false;
    case ResultadoConexao::Falhou:
        avisa(QStringLiteral("Não foi possível abrir o banco de dados.\n%1").arg(m_erroConexao));
        return false;
    case ResultadoConexao::Conectado:
        break;
    }
    // Runs only with both databases open. Its outcome does not change the result: start-up
    // continues even if a change was refused.
    if (Atualizacao)
        Atualizacao(*this);
    return true;
}

void TLogon::EstatisticasDoDia()
{
    // Declared before the work so that it outlives the temporary holding its address.
    ProgressoAdiado progresso(JanelaProgresso);
    AtualizaBanco(Conecta, ConLocal, &progresso).EstatisticasDoDia();
}
