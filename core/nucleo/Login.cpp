#include "core/nucleo/UnitBiblioteca.h"
#include "core/nucleo/Login.h"

#include "core/nucleo/Dinheiro.h"

#include "core/nucleo/AtualizaBanco.h"
#include "core/nucleo/Sessao.h"
#include "platform/files/LinesFile.h"
#include "platform/regional/Regional.h"
#include "platform/system/Kvx.h"

#include <QDebug>
#include <QRegularExpression>

QString ServidorBanco;
TLogon *Logon = nullptr;

Sessao SessaoDe(TLogon &logon)
{
    return Sessao(logon.Conecta, logon.ConLocal, logon.Valores);
}

Sessao SessaoDoPrograma()
{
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

ConfiguracaoConexao MontaConexao(const QString &candidato)
{
    ConfiguracaoConexao c;
    c.servidor = candidato;
    c.papel = QStringLiteral("0");
    QString copia = candidato.trimmed();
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
    if (servidor.size() < 8 || !servidor.at(0).isDigit() || servidor.at(0).unicode() > 127)
        c.servidor.clear();
    if (c.papel.trimmed() != QLatin1String("1"))
        c.papel = QStringLiteral("0");
    c.principal = c.servidor.trimmed().isEmpty() ? kBancoPrincipal : c.servidor + QLatin1Char(':') + kBancoPrincipal;
    c.local = c.papel.trimmed() == QLatin1String("0") ? kBancoLocal : QStringLiteral("127.0.0.1:") + kBancoLocal;
    return c;
}

QString MensagemFalhaBanco(const db::Connection &c, const bool principal)
{
    const QString qual = principal ? QStringLiteral("da loja") : QStringLiteral("deste terminal");
    const QString arquivo = c.Arquivo();
    const QString servidor = db::Connection::resolve(c.database()).host;
    const db::DiagnosticoAbertura &d = c.FalhaAoAbrir();
    // The engine's words stay in the log.
    qWarning().noquote() << "Banco de dados" << c.database() << "não abriu:" << c.LastError();
    const QString backup = QStringLiteral("Nada foi gravado nele. Restaure a cópia de segurança (backup) do banco de "
                                          "dados e abra o programa novamente.");
    switch (d.falha) {
    case db::FalhaAbertura::ArquivoAusente:
        return QStringLiteral("O banco de dados %1 não foi encontrado:\n%2").arg(qual, arquivo);
    case db::FalhaAbertura::ArquivoIncompleto:
        return QStringLiteral("O arquivo do banco de dados %1 está vazio ou incompleto:\n%2\n%3").arg(qual, arquivo, backup);
    case db::FalhaAbertura::ArquivoDanificado:
        return QStringLiteral("O arquivo do banco de dados %1 está danificado (não é um banco de dados válido):\n%2\n%3")
            .arg(qual, arquivo, backup);
    case db::FalhaAbertura::SomenteLeitura:
        return QStringLiteral("O arquivo do banco de dados %1 está protegido contra gravação (somente leitura):\n%2\n"
                              "Permita a gravação no arquivo e na sua pasta e abra o programa novamente.")
            .arg(qual, arquivo);
    case db::FalhaAbertura::SenhaRecusada:
        return QStringLiteral("O servidor %1 recusou o usuário ou a senha do banco de dados %2:\n%3\n"
                              "Confira a senha do usuário SYSDBA no servidor.")
            .arg(servidor, qual, arquivo);
    case db::FalhaAbertura::ServidorInacessivel:
        return QStringLiteral("O servidor %1 não respondeu ao abrir o banco de dados %2:\n%3\n"
                              "Verifique se o computador está conectado à rede local.")
            .arg(servidor, qual, arquivo);
    case db::FalhaAbertura::Nenhuma:
    case db::FalhaAbertura::Outra:
        break;
    }
    return QStringLiteral("Não foi possível abrir o banco de dados %1:\n%2\n(erro %3 do Firebird, descrito no registro "
                          "do programa)")
        .arg(qual, arquivo)
        .arg(d.codigo);
}

QString MsgDataDoTerminal(const QDate &terminal, const QDate &servidor)
{
    const QString formato = QStringLiteral("dd/MM/yyyy");
    return QStringLiteral("A data deste terminal (%1) difere da do servidor (%2)")
        .arg(terminal.toString(formato), servidor.toString(formato));
}

QString AvisoDataDoTerminal(db::Connection &c)
{
    db::Query q(&c);
    if (!q.Abre(QStringLiteral("select current_date as HOJE from rdb$database")) || q.IsEmpty())
        return QString();
    const QDate servidor = q.FieldByName(QStringLiteral("HOJE")).AsDate();
    const QDate terminal = regional::Clock::today();
    if (!servidor.isValid() || servidor == terminal)
        return QString();
    return MsgDataDoTerminal(terminal, servidor);
}

TLogon::TLogon(QObject *parent) : QObject(parent)
{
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
    if (Logon == this)
        Logon = nullptr;
}

db::Comando SqlPecasOrdem(const QString &codigoLinha)
{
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
    if (!codigo.startsWith(QLatin1Char('\\')))
        return total.Reais();
    db::Query pecas(&c);
    const db::Comando sqlPecas = SqlPecasOrdem(codigo);
    pecas.SQL().Add(sqlPecas.sql);
    pecas.SQL().Valores(sqlPecas.valores);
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
    ServidorBanco = cfg.servidor;
    if (!cfg.erroLeitura.isEmpty()) {
        m_erroConexao = cfg.erroLeitura;
        return ResultadoConexao::Falhou;
    }
    Conecta.Disconnect();
    ConLocal.Disconnect();
    Conecta.setDatabase(cfg.principal);
    ConLocal.setDatabase(cfg.local);
    const auto abre = [this] {
        if (Conecta.Connect() && ConLocal.Connect())
            return true;
        const bool principal = !Conecta.Connected();
        m_erroConexao = MensagemFalhaBanco(principal ? Conecta : ConLocal, principal);
        return false;
    };
    if (abre())
        return ResultadoConexao::Conectado;
    // Only a server that did not answer offers this PC's files; a file that
    // is damaged, empty or read-only, or a password refused, is said as
    // what it is.
    const db::Connection &falhou = Conecta.Connected() ? ConLocal : Conecta;
    if (ServidorBanco.trimmed().isEmpty() || falhou.FalhaAoAbrir().falha != db::FalhaAbertura::ServidorInacessivel)
        return ResultadoConexao::Falhou;
    if (AbortaSemServidor && AbortaSemServidor())
        return ResultadoConexao::Abortado;
    Conecta.Disconnect();
    ConLocal.Disconnect();
    Conecta.setDatabase(kBancoPrincipal);
    ConLocal.setDatabase(kBancoLocal);
    if (!abre())
        return ResultadoConexao::Falhou;
    m_erroConexao.clear();
    return ResultadoConexao::Conectado;
}

void TLogon::avisa(const QString &texto)
{
    if (Avisa)
        Avisa(texto);
    else
        qWarning("%s", qPrintable(texto));
}

bool TLogon::DataModuleCreate()
{
    Logon = this;
    switch (Conectar(ServidorCliente ? ServidorCliente() : QStringLiteral("nil"))) {
    case ResultadoConexao::Abortado:
        return false;
    case ResultadoConexao::Falhou:
        avisa(m_erroConexao);
        return false;
    case ResultadoConexao::Conectado:
        break;
    }
    if (Atualizacao)
        Atualizacao(*this);
    return true;
}

void TLogon::EstatisticasDoDia()
{
    ProgressoAdiado progresso(JanelaProgresso);
    AtualizaBanco(Conecta, ConLocal, &progresso).EstatisticasDoDia();
}
