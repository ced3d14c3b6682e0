// One commit of a 10-line cash sale on the demo shop's database (embedded
// engine): the sale number drawn, then in one transaction the titles' numbers,
// the types' settlement, the customer's points and the products' costs read,
// and the rows written: the receivables of two payment lines, the discount
// expense, the header, ten stock rows and the customer's row.
//
// Its floor, measured in the same run on the same database, round for round:
// what the database needs to store what the sale writes. The same fifteen
// rows, each by the statement the commit writes it with and with the same
// values (texts, as the commit binds them), through the Firebird client
// library alone on an attachment of its own: every statement prepared once;
// each round one transaction of the kind the commit runs in (the server's
// default: snapshot, wait, read-write), the rows, the commit. Nothing read.
// Prints the figure, the floor and their ratio, and the statements one
// commit sends; fails when the commit takes more than twice the floor.
//
//   bench_venda [commits]      (default 200)
#include "core/nucleo/Login.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/Connection.h"
#include "platform/files/Paths.h"
#include "platform/regional/Regional.h"
#include "sale/fechamento/GravaVenda.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>

#include <ibase.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr double kLimite = 2.0;
constexpr int kAquecimento = 5; // the first rounds warm the caches up

double mediana(std::vector<double> t)
{
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

// A sale and what its payment screen adds.
struct VendaBench {
    Venda venda;
    FechamentoVista f;
};

VendaBench modelo()
{
    VendaBench v;
    v.venda.cliente = QStringLiteral("2");
    v.venda.nomeCliente = QStringLiteral("MARIA APARECIDA DOS SANTOS");
    v.venda.vendedor = QStringLiteral("1");
    v.f.caixa = 3;
    v.f.terminal = 1;
    v.f.momento = regional::Clock::now();
    for (int i = 1; i <= 10; ++i) {
        ItemVenda item;
        item.linha = i;
        item.codigo = QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
        item.nome = QStringLiteral("PRODUTO %1").arg(i);
        item.quantidade = 1 + i % 3;
        item.valor = 2.5 * i;
        v.venda.itens << item;
        v.f.valor += item.quantidade * item.valor;
    }
    v.f.desconto = 1;
    v.f.pagamentos = {{QStringLiteral("01S - DINHEIRO"), 50}, {QStringLiteral("03S - CARTÃO DE CRÉDITO"), v.f.valor - 51}};
    return v;
}

// --- The floor ---------------------------------------------------------------------

// The statements the commit writes this sale's rows with.
enum Comando { kRecebimento, kDespesa, kCabecalho, kEstoque, kCliente };
const char *const kComandos[] = {
    "INSERT INTO Recarq (id,duplicata,hora,codigo,nome,emissao,vencimento,vendedor,baixa,valor,terminal,caixa,"
    "nfiscal) values (?,?,?,?,?,?,?,?,?,?,?,?,?)",
    "INSERT INTO desploja (data,caixa,terminal,historico,valor) values (?,?,?,?,?)",
    "INSERT INTO fatura (id,Nota,Data,Cliente,Valor,vendedor,terminal,HORA,TABELA,FRETE,descontos,acrescimo,caixa,"
    "PONTOS) values (GEN_ID(FATURA,1),?,?,?,?,?,?,?,?,?,?,?,?,?)",
    "INSERT INTO estfic (id,Data,Gcol,Grow,historico,codigo,saida,valor,custo,vendedor,cliente,caixa,terminal,tabela,"
    "nfiscal) values (GEN_ID(ESTFIC,1),?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
    "update clientes set UltCompra = ?, pontos = ? where codigo = ?",
};

// One row: its statement and its values, as UTF-8 texts.
struct Linha {
    Comando comando;
    std::vector<QByteArray> valores;
};

bool falhou(const ISC_STATUS *s)
{
    return s[0] == 1 && s[1] > 0;
}

QString textoDoStatus(const ISC_STATUS *s)
{
    QString t;
    char linha[512];
    while (fb_interpret(linha, sizeof(linha), &s))
        t += QString::fromUtf8(linha) + QLatin1Char(' ');
    return t;
}

class Piso {
public:
    ~Piso()
    {
        ISC_STATUS_ARRAY s;
        for (isc_stmt_handle &c : m_comandos)
            if (c)
                isc_dsql_free_statement(s, &c, DSQL_drop);
        for (XSQLDA *e : m_entradas)
            std::free(e);
        if (m_base)
            isc_detach_database(s, &m_base);
    }

    // Attaches to the file as the program does (SYSDBA, UTF8) and prepares
    // every statement once.
    bool Abre(const QString &arquivo)
    {
        QByteArray dpb;
        dpb += char(isc_dpb_version1);
        const auto poe = [&dpb](char item, const QByteArray &valor) {
            dpb += item;
            dpb += char(valor.size());
            dpb += valor;
        };
        poe(isc_dpb_user_name, "SYSDBA");
        poe(isc_dpb_password, "brinquedo");
        poe(isc_dpb_lc_ctype, "UTF8");
        ISC_STATUS_ARRAY s;
        const QByteArray caminho = arquivo.toUtf8();
        if (isc_attach_database(s, 0, caminho.constData(), &m_base, short(dpb.size()), dpb.constData()), falhou(s))
            return erro(s);
        isc_tr_handle t = 0;
        if (isc_start_transaction(s, &t, 1, &m_base, 0, nullptr), falhou(s))
            return erro(s);
        for (const char *sql : kComandos) {
            isc_stmt_handle c = 0;
            if (isc_dsql_allocate_statement(s, &m_base, &c), falhou(s))
                return erro(s);
            if (isc_dsql_prepare(s, &t, &c, 0, sql, SQL_DIALECT_V6, nullptr), falhou(s))
                return erro(s);
            m_comandos.push_back(c);
            // Room for 15 values bound as texts.
            auto *e = static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(15)));
            e->version = SQLDA_VERSION1;
            e->sqln = 15;
            m_entradas.push_back(e);
        }
        isc_commit_transaction(s, &t);
        return true;
    }

    // One round: the transaction, the rows, the commit. Milliseconds.
    bool Roda(const std::vector<Linha> &linhas, double *ms)
    {
        // Each value as a VARCHAR: its length, then its bytes.
        std::vector<QByteArray> textos;
        for (const Linha &l : linhas)
            for (const QByteArray &v : l.valores) {
                const short n = short(v.size());
                textos.push_back(QByteArray(reinterpret_cast<const char *>(&n), sizeof(n)) + v);
            }
        std::vector<short> nulos(textos.size(), 0);
        QElapsedTimer relogio;
        relogio.start();
        ISC_STATUS_ARRAY s;
        isc_tr_handle t = 0;
        if (isc_start_transaction(s, &t, 1, &m_base, 0, nullptr), falhou(s))
            return erro(s);
        size_t k = 0;
        for (const Linha &l : linhas) {
            XSQLDA *e = m_entradas[l.comando];
            e->sqld = short(l.valores.size());
            for (size_t i = 0; i < l.valores.size(); ++i, ++k) {
                XSQLVAR &v = e->sqlvar[i];
                v.sqltype = SQL_VARYING + 1;
                v.sqllen = short(l.valores[i].size());
                v.sqldata = textos[k].data();
                v.sqlind = &nulos[k];
            }
            if (isc_dsql_execute(s, &t, &m_comandos[l.comando], SQL_DIALECT_V6, e), falhou(s)) {
                ISC_STATUS_ARRAY s2;
                isc_rollback_transaction(s2, &t);
                return erro(s);
            }
        }
        if (isc_commit_transaction(s, &t), falhou(s))
            return erro(s);
        *ms = relogio.nsecsElapsed() / 1e6;
        return true;
    }

    QString Erro() const { return m_erro; }

private:
    bool erro(const ISC_STATUS *s)
    {
        m_erro = textoDoStatus(s);
        return false;
    }
    isc_db_handle m_base = 0;
    std::vector<isc_stmt_handle> m_comandos;
    std::vector<XSQLDA *> m_entradas;
    QString m_erro;
};

QByteArray texto(const QString &t)
{
    return t.toUtf8();
}

QByteArray numero(double v)
{
    return NumeroSQL(v).toUtf8();
}

QByteArray inteiro(qint64 v)
{
    return QByteArray::number(v);
}

QByteArray data(const QDate &d)
{
    return regional::formatDate(d, u"mm/dd/yyyy").toUtf8();
}

// The rows of round `rodada` of the floor, the values the commit writes for
// this sale (the receivables' IDs and numbers and the sale's number its own).
std::vector<Linha> linhasDoPiso(const VendaBench &v, int rodada, const QHash<QString, double> &custos)
{
    const QDate hoje = v.f.Data();
    const QByteArray hora = texto(v.f.Hora());
    const qint64 nota = 990000 + rodada;
    std::vector<Linha> l;
    for (int i = 0; i < v.f.pagamentos.size(); ++i) {
        const qint64 id = 900000000 + 2 * qint64(rodada) * v.f.pagamentos.size() + 2 * i;
        l.push_back({kRecebimento,
                     {inteiro(id + 1), texto(QStringLiteral("%1.%2").arg(v.f.pagamentos[i].tipo.left(2)).arg(id, 9, 10, QLatin1Char('0'))),
                      hora, "2", texto(v.venda.nomeCliente), data(hoje), data(hoje.addDays(30)), "1", data(hoje),
                      numero(v.f.pagamentos[i].valor), inteiro(v.f.terminal), inteiro(v.f.caixa), inteiro(nota)}});
    }
    l.push_back({kDespesa, {data(hoje), inteiro(v.f.caixa), inteiro(v.f.terminal),
                            texto(QStringLiteral("Desconto Cupom%1").arg(nota)), numero(v.f.desconto)}});
    l.push_back({kCabecalho, {inteiro(nota), data(hoje), texto(v.venda.nomeCliente), numero(v.f.valor), "1",
                              inteiro(v.f.terminal), hora, "0", numero(0), numero(v.f.desconto), numero(0),
                              inteiro(v.f.caixa), numero(std::trunc(v.f.valor / 10))}});
    for (const ItemVenda &item : v.venda.itens)
        l.push_back({kEstoque, {data(hoje), "0", "0", "Cli:2", texto(item.codigo), numero(item.quantidade),
                                numero(item.valor), numero(custos.value(item.codigo)), "1", "2", inteiro(v.f.caixa),
                                inteiro(v.f.terminal), "0", inteiro(nota)}});
    l.push_back({kCliente, {data(hoje), inteiro(1000 + rodada), "2"}});
    return l;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int vendas = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 200;
    testsupport::TempRoot raiz;
    const QString erro = testsupport::createShopDatabases(raiz);
    if (!erro.isEmpty()) {
        fprintf(stderr, "%s\n", qPrintable(erro));
        return 1;
    }
    db::Connection c;
    c.setDatabase(kBancoPrincipal);
    if (!c.Connect() || !c.ExecuteDirect(QStringLiteral("update EMPRESA set PONTOS = 10"))) {
        fprintf(stderr, "%s\n", qPrintable(c.LastError()));
        return 1;
    }
    const VendaBench v = modelo();
    // The costs the commit reads, read once for the floor's rows.
    QHash<QString, double> custos;
    {
        GravadorVenda g(c);
        QStringList codigos;
        for (const ItemVenda &i : v.venda.itens)
            codigos << i.codigo;
        if (!g.CustosProdutos(codigos, &custos)) {
            fprintf(stderr, "%s\n", qPrintable(g.Erro()));
            return 1;
        }
    }
    Piso piso;
    if (!piso.Abre(files::mapPath(kBancoPrincipal))) {
        fprintf(stderr, "floor: %s\n", qPrintable(piso.Erro()));
        return 1;
    }

    // The sale and its floor take turns, so both meet the same load of the
    // machine.
    std::vector<double> tempos, tempoPiso;
    quint64 comandos = 0;
    for (int i = 0; i < vendas + kAquecimento; ++i) {
        const qint64 antes = c.Comandos();
        QElapsedTimer t;
        t.start();
        NumeroVenda n;
        QString motivo;
        if (!SorteiaNumeroVenda(c, v.f.caixa, n, &motivo) || !GravaVendaVista(c, v.venda, v.f, n, &motivo)) {
            fprintf(stderr, "%s\n", qPrintable(motivo));
            return 1;
        }
        const double ms = t.nsecsElapsed() / 1e6;
        comandos = c.Comandos() - antes;
        double msPiso = 0;
        if (!piso.Roda(linhasDoPiso(v, i, custos), &msPiso)) {
            fprintf(stderr, "floor: %s\n", qPrintable(piso.Erro()));
            return 1;
        }
        if (i >= kAquecimento) {
            tempos.push_back(ms);
            tempoPiso.push_back(msPiso);
        }
    }
    const double figura = mediana(tempos);
    const double chao = mediana(tempoPiso);
    const double razao = figura / chao;
    printf("venda: %d commits of a 10-line sale (15 rows written; %llu statements a commit, the sale number's included)\n",
           vendas, static_cast<unsigned long long>(comandos));
    printf("venda: figure %.3f ms (median: number, reads, rows, commit), floor %.3f ms (median: the 15 rows by "
           "statements prepared once, one transaction, commit), ratio %.2f (limit %.0f): %s\n",
           figura, chao, razao, kLimite, razao <= kLimite ? "ok" : "SLOW");
    return razao <= kLimite ? 0 : 1;
}
