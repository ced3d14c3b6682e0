// The back office beside the counter, as a process of its own: the jobs a
// manager starts from the products screens, run through the rules those
// screens call, one after another and over again on the shop's main
// database until the test asks it to stop (it creates "<log>.fim"); the job
// under way is finished first. Each job's outcome goes to a log of JSON
// lines that the end-to-end test checks:
//   {"evento":"tarefa","tarefa":T,"rodada":N,"ok":B,"texto":..,"ms":..,...}
//
//   escritorio_e2e --log FILE --banco TEXT [--produto CODIGO] [--quantidade N] [--pausa MS]
//
// The jobs of a round:
//   posicao      the current stock position: its working columns zeroed
//                (ZeraColunasPosicao), then the position read (LePosicaoEstoque)
//   custo        the cost of every product +1 %, then -1 % (AtualizaPrecoDoGrupo,
//                group 0); the sale prices are not touched, so every sale's
//                amount stays the one of the day's price list
//   memoria      this month's stock memory stored (GravaMemoria, the month
//                already stored replaced, as the manager confirms) and read
//                back as its print does (LeMemoria)
//   recebimento  a goods receipt of --quantidade units of --produto at a cost,
//                without instalments and without a price typed, processed as
//                the receipt screen does (EntradaNota::AdicionaLinha, Processa)
// --pausa: milliseconds between two jobs (default 200).
#include "core/nucleo/Interacao.h"
#include "platform/db/Connection.h"
#include "platform/regional/Regional.h"
#include "products/precos/AtualizaPrecos.h"
#include "products/recebimento/EntradaNota.h"
#include "products/relestoque/RelatoriosEstoque.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <functional>

namespace {

QFile g_registro;

void registra(const QJsonObject &o)
{
    g_registro.write(QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n');
    g_registro.flush();
}

// The manager at the screen: replaces the month already stored; a message
// shown is logged (none is expected).
class GerenteDoEscritorio : public Interacao {
public:
    void Avisa(const QString &texto, bool) override { registra({{"evento", "mensagem"}, {"texto", texto}}); }
    bool Confirma(const QString &) override { return true; }
    bool AssinaturaSupervisor() override { return false; }
};

struct Opcoes {
    QString log, banco;
    QString produto = QStringLiteral("000003");
    int quantidade = 10;
    int pausa = 200;
};

class Escritorio {
public:
    Escritorio(db::Connection &c, const Opcoes &o) : m_c(c), m_o(o) {}

    // One job timed and logged; `extra` gets what the job tells besides.
    void tarefa(const QString &nome, const std::function<bool(QString *, QJsonObject *)> &passo)
    {
        QString erro;
        QJsonObject r;
        QElapsedTimer t;
        t.start();
        const bool ok = passo(&erro, &r);
        r.insert("evento", "tarefa");
        r.insert("tarefa", nome);
        r.insert("rodada", m_rodada);
        r.insert("ok", ok);
        r.insert("ms", double(t.elapsed()));
        if (!ok)
            r.insert("texto", erro);
        registra(r);
    }

    bool parar() const { return QFile::exists(m_o.log + QStringLiteral(".fim")); }

    void pausa() const
    {
        if (m_o.pausa > 0)
            QThread::msleep(m_o.pausa);
    }

    // Until the test asks to stop: the four jobs in turn.
    int executa()
    {
        registra({{"evento", "inicio"}});
        const QList<std::pair<QString, std::function<bool(QString *, QJsonObject *)>>> tarefas{
            {QStringLiteral("posicao"), [this](QString *e, QJsonObject *r) { return posicao(e, r); }},
            {QStringLiteral("custo"), [this](QString *e, QJsonObject *r) { return custo(e, r); }},
            {QStringLiteral("memoria"), [this](QString *e, QJsonObject *r) { return memoria(e, r); }},
            {QStringLiteral("recebimento"), [this](QString *e, QJsonObject *r) { return recebimento(e, r); }},
        };
        while (!parar()) {
            ++m_rodada;
            for (const auto &[nome, passo] : tarefas) {
                tarefa(nome, passo);
                if (parar())
                    break;
                pausa();
            }
        }
        registra({{"evento", "fim"}, {"rodadas", m_rodada}});
        return 0;
    }

private:
    bool posicao(QString *erro, QJsonObject *r)
    {
        if (!relestoque::ZeraColunasPosicao(m_c, erro))
            return false;
        QVector<relestoque::ProdutoPosicao> produtos;
        if (!relestoque::LePosicaoEstoque(m_c, 0, false, &produtos, erro))
            return false;
        r->insert("produtos", int(produtos.size()));
        if (produtos.isEmpty()) {
            *erro = QStringLiteral("posição sem produtos");
            return false;
        }
        return true;
    }

    bool custo(QString *erro, QJsonObject *r)
    {
        int mais = 0, menos = 0;
        if (!AtualizaPrecoDoGrupo(m_c, PrecoPorGrupo::Custo, 0, FatorDe(1), &mais, erro))
            return false;
        if (!AtualizaPrecoDoGrupo(m_c, PrecoPorGrupo::Custo, 0, FatorDe(-1), &menos, erro))
            return false;
        r->insert("produtos", mais);
        if (mais == 0) {
            *erro = QStringLiteral("nenhum custo mudou");
            return false;
        }
        return true;
    }

    bool memoria(QString *erro, QJsonObject *r)
    {
        const QDate hoje = regional::Clock::today();
        const QDate inicio(hoje.year(), hoje.month(), 1);
        GerenteDoEscritorio gerente;
        int gravados = 0;
        if (relestoque::GravaMemoria(m_c, inicio, hoje, gerente, erro, &gravados) != relestoque::ResultadoMemoria::Gravado)
            return false;
        QVector<relestoque::LinhaMemoria> linhas;
        if (relestoque::LeMemoria(m_c, relestoque::MesMemoria(hoje), 0, &linhas, erro) != relestoque::ResultadoLeitura::Lido)
            return false;
        r->insert("gravados", gravados);
        r->insert("lidos", int(linhas.size()));
        return true;
    }

    bool recebimento(QString *erro, QJsonObject *r)
    {
        EntradaNota nota(m_c);
        if (nota.AdicionaLinha(m_o.produto, QString::number(m_o.quantidade), QStringLiteral("2,50"), QString(), erro)
            != EntradaNota::Resultado::Feito)
            return false;
        CabecalhoEntrada cab;
        cab.notaFiscal = QStringLiteral("E2E-%1").arg(m_rodada);
        cab.obs = QStringLiteral("ESCRITORIO");
        r->insert("produto", m_o.produto);
        r->insert("quantidade", m_o.quantidade);
        return nota.Processa(cab, erro) == EntradaNota::Resultado::Feito;
    }

    db::Connection &m_c;
    Opcoes m_o;
    int m_rodada = 0;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Opcoes o;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        const QString k = args.at(i), v = args.at(i + 1);
        if (k == QLatin1String("--log"))
            o.log = v;
        else if (k == QLatin1String("--banco"))
            o.banco = v;
        else if (k == QLatin1String("--produto"))
            o.produto = v;
        else if (k == QLatin1String("--quantidade"))
            o.quantidade = v.toInt();
        else if (k == QLatin1String("--pausa"))
            o.pausa = v.toInt();
    }
    g_registro.setFileName(o.log);
    if (o.log.isEmpty() || o.banco.isEmpty() || !g_registro.open(QIODevice::WriteOnly | QIODevice::Append)) {
        qCritical("escritorio_e2e: --log FILE (writable) and --banco TEXT are required");
        return 2;
    }
    db::Connection c;
    c.setDatabase(o.banco);
    if (!c.Connect()) {
        registra({{"evento", "semConexao"}, {"texto", c.LastError()}});
        return 3;
    }
    return Escritorio(c, o).executa();
}
