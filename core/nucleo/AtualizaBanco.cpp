#include "core/nucleo/AtualizaBanco.h"

#include "core/nucleo/EsquemaBase.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/db/Transacao.h"
#include "platform/regional/Regional.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace {

// Thrown by a failed read or change; what the statement's Falha says decides
// whether it ends the upgrade.
struct FalhaBanco {
    QString texto;
};

// RDB$FIELD_TYPE of a BLOB, a VARCHAR, a CHAR, a FLOAT, a DOUBLE PRECISION.
constexpr int TipoBlob = 261;
constexpr int TipoVarchar = 37;
constexpr int TipoChar = 14;
constexpr int TipoFloat = 10;
constexpr int TipoDouble = 27;

enum class Depois { Gerador, ChavePrimaria, Gatilho };

struct TabelaNova {
    QString nome;
    QStringList colunas; // after ID INTEGER NOT NULL, in this order
    QList<Depois> depois;
    bool protegida;      // any error skips the table and the upgrade goes on
};

const QList<TabelaNova> &tabelasNovas()
{
    using D = Depois;
    static const QList<TabelaNova> lista = {
        {"ESTFIC2",
         {"CODIGO VARCHAR(14)", "DATA DATE", "HISTORICO VARCHAR(50)", "ENTRADA NUMERIC(12,3)",
          "SAIDA NUMERIC(12,3)", "NFISCAL INTEGER", "PEDIDO INTEGER", "VENDEDOR INTEGER", "VALOR NUMERIC(12,2)",
          "CLIENTE INTEGER", "CCUSTO INTEGER", "CAIXA INTEGER", "TERMINAL INTEGER", "PET VARCHAR(10)",
          "HORA VARCHAR(20)", "GCOL INTEGER", "GROW INTEGER", "CUSTO DOUBLE PRECISION", "TABELA INTEGER"},
         {D::Gerador, D::ChavePrimaria},
         false},
        {"DELIITEM",
         {"PEDIDO VARCHAR(14)", "CODIGO VARCHAR(16)", "NOME VARCHAR(40)", "OBS VARCHAR(40)", "QUANT DOUBLE PRECISION",
          "VALOR DOUBLE PRECISION"},
         {D::ChavePrimaria, D::Gerador, D::Gatilho},
         false},
        {"DELIVERE",
         {"CODIGO INTEGER", "DATA DATE", "HORA VARCHAR(8)", "STATUS VARCHAR(15)", "VALOR DOUBLE PRECISION",
          "MOTOBOY INTEGER", "ENTREGA INTEGER", "CLIENTE VARCHAR(40)", "FONE VARCHAR(20)"},
         {D::ChavePrimaria, D::Gerador, D::Gatilho},
         false},
        {"ENTREGA", {"BAIRRO VARCHAR(20)", "TAXA DOUBLE PRECISION"}, {D::ChavePrimaria, D::Gerador, D::Gatilho}, false},
        {"DELICAD",
         {"CODIGO INTEGER", "NOME VARCHAR(40)", "ENDERECO VARCHAR(40)", "CIDADE VARCHAR(20)", "ESTADO VARCHAR(2)",
          "FONE VARCHAR(15)"},
         {D::ChavePrimaria, D::Gerador, D::Gatilho},
         false},
        {"CAIXA",
         {"DATA DATE", "HISTORICO VARCHAR(30)", "DEBITO DOUBLE PRECISION", "CREDITO DOUBLE PRECISION", "DESP INTEGER",
          "CONTA INTEGER"},
         {D::Gerador},
         false},
        {"CENTROCUSTO", {"NOME VARCHAR(30)", "TIPO INTEGER", "CODIGO INTEGER"}, {D::Gerador}, false},
        {"CRECEBER",
         {"DUPLICATA VARCHAR(15)", "CODIGO INTEGER", "NOME VARCHAR(50)", "EMISSAO DATE", "VENCIMENTO DATE",
          "VALOR NUMERIC(12,2)", "JUROS NUMERIC(12,2)", "DC VARCHAR(1)", "NFISCAL INTEGER", "TOTAL NUMERIC(12,2)",
          "BANCO VARCHAR(10)", "VENDEDOR INTEGER", "CAIXA INTEGER", "TERMINAL INTEGER", "HISTORICO VARCHAR(30)",
          "OPERADOR VARCHAR(20)", "HORA VARCHAR(20)"},
         {D::Gerador, D::ChavePrimaria},
         false},
        {"CONTA", {"CONTA INTEGER", "NOME VARCHAR(20)"}, {D::Gerador}, false},
        {"DESPESA", {"CODIGO INTEGER", "NOME VARCHAR(20)", "VALOR DOUBLE PRECISION"}, {D::Gerador}, false},
        {"CHEQUES",
         {"BANCO DOUBLE PRECISION", "CHEQUE DOUBLE PRECISION", "CONTA DOUBLE PRECISION", "EMISSAO DATE",
          "VENCIMENTO DATE", "BAIXA DATE", "VALOR DOUBLE PRECISION", "CODCLI INTEGER", "NOMEEMITENTE VARCHAR(30)",
          "JUROS DOUBLE PRECISION", "FATURA VARCHAR(12)", "VENDEDOR INTEGER", "TERMINAL INTEGER", "CAIXA INTEGER"},
         {D::Gerador, D::ChavePrimaria},
         true},
        {"EXCLUIDOS",
         {"DATA DATE", "VALOR DOUBLE PRECISION", "CUPOM VARCHAR(30)", "USUARIO VARCHAR(20)"},
         {D::Gerador},
         true},
    };
    return lista;
}

struct ColunaNova {
    const char *tabela;
    const char *coluna;
    const char *tipo; // as written in the statement
};

// In the order they are tested and added.
const ColunaNova colunasNovas[] = {
    {"PRODUTOS", "BALANCA", "VARCHAR(1)"},          {"EMPRESA", "SANGRIA", "DOUBLE PRECISION"},
    {"PRODUTOS", "CAIXA", "DOUBLE PRECISION"},      {"FATURA", "HORA", "VARCHAR(20)"},
    {"RECARQ", "HORA", "VARCHAR(20)"},              {"ESTFIC", "HORA", "VARCHAR(20)"},
    {"EMPRESA", "TELEFONE", "VARCHAR(20)"},         {"ESTFIC", "GCOL", "INTEGER"},
    {"ESTFIC", "GROW", "INTEGER"},                  {"PRODUTOS", "GRADE", "VARCHAR(1)"},
    {"ORCAPED", "PRAZO", "VARCHAR(20)"},            {"ORCAITEM", "GCOL", "INTEGER"},
    {"PRODUTOS", "GRADECOL", "VARCHAR(2000)"},      {"PRODUTOS", "GRADEROW", "VARCHAR(2000)"},
    {"ORCAITEM", "GROW", "INTEGER"},                {"CLIENTES", "CADASTRO", "DATE"},
    {"ORCAITEM", "GRADE", "varchar(512)"},          {"ORCAITEM", "GRADEROW", "BLOB"},
    {"EMPRESA", "CONFIGBALANCA", "INTEGER"},        {"EMPRESA", "USARBALANCA", "VARCHAR(1)"},
    {"ORCAPED", "OBSERVACAO", "VARCHAR(80)"},       {"ORCAPED", "DESCONTO", "DOUBLE PRECISION"},
    {"DESPLOJA", "CCUSTO", "INTEGER"},              {"ORCAPED", "PARCELA", "VARCHAR(264)"},
    {"ORCAPED", "TABELA", "VARCHAR(20)"},           {"ORCAPED", "FORMA", "VARCHAR(20)"},
    {"ORCAPED", "NPARCELA", "VARCHAR(20)"},         {"ORCAPED", "FATURADO", "VARCHAR(1)"},
    {"ORCAPED", "VALOR", "DOUBLE PRECISION"},       {"ORCAPED", "INTERVALO", "VARCHAR(3)"},
    {"ESTFIC", "CUSTO", "DOUBLE PRECISION"},        {"ESTFIC", "TABELA", "INTEGER"},
    {"RECARQ", "TABELA", "INTEGER"},                {"FATURA", "TABELA", "INTEGER"},
    {"PRODUTOS", "VLRPROM", "DOUBLE PRECISION"},    {"PRODUTOS", "ATIVAPROM", "VARCHAR(1)"},
    {"PRODUTOS", "QUANTPROM", "DOUBLE PRECISION"},  {"PRODUTOS", "CODBARRA", "VARCHAR(16)"},
    {"RECARQ", "FPAGTO", "INTEGER"},                {"EMPRESA", "JUNTAR", "VARCHAR(1)"},
    {"FATURA", "FRETE", "DOUBLE PRECISION"},        {"CLIENTES", "PONTOS", "DOUBLE PRECISION"},
    {"EMPRESA", "PONTOS", "DOUBLE PRECISION"},      {"FATURA", "DELYENTREGA", "integer"},
    {"FATURA", "DELYTAXA", "DOUBLE PRECISION"},     {"CLIENTES", "REF", "VARCHAR(40)"},
    {"DELIITEM", "OBS", "VARCHAR(40)"},             {"FORMAPAGA", "DAV", "VARCHAR(2)"},
    {"FATURA", "DESCONTOS", "DOUBLE PRECISION"},    {"FATURA", "ACRESCIMO", "DOUBLE PRECISION"},
    {"PRODUTOS", "ETIQUETA", "VARCHAR(1)"},
};


// The tables the program adds columns to: a database without one of them is
// not the program's.
QStringList tabelasAlteradas()
{
    QStringList t;
    for (const ColunaNova &c : colunasNovas)
        t << QString::fromLatin1(c.tabela);
    for (const TabelaNova &n : tabelasNovas())
        t.removeAll(n.nome);
    t.removeDuplicates();
    return t;
}

const QString TabelaLocal = QStringLiteral("CONTDATA");

// Every column (with its type, its length in characters, worked out from the
// bytes where an older database left that empty, and its character set),
// index (with its columns), trigger and generator of the database's own
// objects, in one read.
const QString SqlCatalogo = QStringLiteral(
    "SELECT 'C' AS K, TRIM(rf.RDB$RELATION_NAME) AS T, TRIM(rf.RDB$FIELD_NAME) AS N, "
    "CAST(f.RDB$CHARACTER_SET_ID AS VARCHAR(63) CHARACTER SET UNICODE_FSS) AS X, f.RDB$FIELD_TYPE AS A, "
    "COALESCE(f.RDB$CHARACTER_LENGTH, f.RDB$FIELD_LENGTH / (SELECT NULLIF(cs.RDB$BYTES_PER_CHARACTER, 0) "
    "FROM RDB$CHARACTER_SETS cs WHERE cs.RDB$CHARACTER_SET_ID = f.RDB$CHARACTER_SET_ID), f.RDB$FIELD_LENGTH, 0) AS B "
    "FROM RDB$RELATION_FIELDS rf LEFT JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
    "WHERE COALESCE(rf.RDB$SYSTEM_FLAG, 0) = 0 "
    "UNION ALL "
    "SELECT 'I', TRIM(i.RDB$RELATION_NAME), TRIM(i.RDB$INDEX_NAME), NULL, "
    "COALESCE(i.RDB$UNIQUE_FLAG, 0) + 2 * COALESCE(i.RDB$INDEX_TYPE, 0), 0 "
    "FROM RDB$INDICES i WHERE COALESCE(i.RDB$SYSTEM_FLAG, 0) = 0 "
    "UNION ALL "
    "SELECT 'S', NULL, TRIM(s.RDB$INDEX_NAME), TRIM(s.RDB$FIELD_NAME), s.RDB$FIELD_POSITION, 0 "
    "FROM RDB$INDEX_SEGMENTS s JOIN RDB$INDICES i ON i.RDB$INDEX_NAME = s.RDB$INDEX_NAME "
    "WHERE COALESCE(i.RDB$SYSTEM_FLAG, 0) = 0 "
    "UNION ALL "
    "SELECT 'T', TRIM(t.RDB$RELATION_NAME), TRIM(t.RDB$TRIGGER_NAME), NULL, 0, 0 FROM RDB$TRIGGERS t "
    "WHERE COALESCE(t.RDB$SYSTEM_FLAG, 0) = 0 "
    "UNION ALL "
    "SELECT 'G', NULL, TRIM(g.RDB$GENERATOR_NAME), NULL, 0, 0 FROM RDB$GENERATORS g "
    "WHERE COALESCE(g.RDB$SYSTEM_FLAG, 0) = 0");

// The name of a column as it stands first in its definition.
QString nomeDaColuna(const QString &definicao)
{
    return definicao.section(QLatin1Char(' '), 0, 0).toUpper();
}

// Today as the generator of the statistics keeps it.
qint64 diaDeHoje()
{
    const QDate d = regional::Clock::today();
    return qint64(d.year()) * 10000 + d.month() * 100 + d.day();
}

} // namespace

const QString AtualizaBanco::GeradorEstatisticas = QStringLiteral("ESTATISTICAS");
const QString AtualizaBanco::GeradorEsquema = QStringLiteral("ESQUEMA");

// Everything a run compares a database with: the scripts compiled in and the
// steps written here. A change to any of them gives another mark, so every
// database is read in full again at its next start.
qint64 AtualizaBanco::Marca()
{
    static const qint64 marca = [] {
        QCryptographicHash h(QCryptographicHash::Sha1);
        for (const char *script : {":/banco/main-schema.sql", ":/banco/local-schema.sql"}) {
            QFile f(QString::fromLatin1(script));
            if (f.open(QIODevice::ReadOnly))
                h.addData(f.readAll());
        }
        for (const TabelaNova &t : tabelasNovas()) {
            h.addData(t.nome.toUtf8());
            h.addData(t.colunas.join(QLatin1Char(',')).toUtf8());
            for (Depois d : t.depois)
                h.addData(QByteArray::number(int(d)));
            h.addData(t.protegida ? "+" : "-");
        }
        for (const ColunaNova &c : colunasNovas) {
            h.addData(c.tabela);
            h.addData(c.coluna);
            h.addData(c.tipo);
        }
        // The local columns, the vouchers' table, the title copies, the
        // single-precision columns widened.
        h.addData(QByteArrayView("CONTDATA OPERADOR MENSAGEM1 MENSAGEM2 VALES GRADECOL2 GRADEROW2 1 FLOAT"));
        const QByteArray d = h.result();
        qint64 v = 0;
        for (int i = 0; i < 8; ++i)
            v = (v << 8) | quint8(d.at(i));
        // A generator's value, never 0 (a new database's) nor negative.
        return (v & 0x3fffffffffffffffLL) | 1;
    }();
    return marca;
}

void AtualizaBanco::Catalogo::limpa()
{
    lido = false;
    colunas.clear();
    indices.clear();
    gatilhos.clear();
    geradores.clear();
}

// A column this run adds, as the system tables will then describe it.
AtualizaBanco::ColunaLida AtualizaBanco::colunaPlanejada(const QString &tipo)
{
    static const QRegularExpression texto(QStringLiteral("^\\s*(VARCHAR|CHAR)\\s*\\(\\s*(\\d+)\\s*\\)"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = texto.match(tipo);
    if (!m.hasMatch())
        return {};
    return {m.captured(1).toUpper() == QLatin1String("VARCHAR") ? TipoVarchar : TipoChar, m.captured(2).toInt()};
}

AtualizaBanco::AtualizaBanco(db::Connection &principal, db::Connection &local, ProgressoBanco *progresso)
    : Atualiza(std::make_unique<db::Query>(&principal)),
      Atualiza2(std::make_unique<db::Query>(&principal)),
      Tab(std::make_unique<db::Table>(&principal, QStringLiteral("PRODUTOS"))),
      Tab1(std::make_unique<db::Table>(&principal, QStringLiteral("PRODUTOS"))),
      LocalAtu1(std::make_unique<db::Query>(&local)),
      LocalAtu2(std::make_unique<db::Query>(&local)),
      m_conPrincipal(principal),
      m_conLocal(local),
      m_principal(Atualiza.get()),
      m_local(LocalAtu1.get()),
      m_progresso(progresso)
{
}

AtualizaBanco::~AtualizaBanco() = default;

bool AtualizaBanco::Executa()
{
    m_erro.clear();
    m_alteracoes.clear();
    m_recusas.clear();
    m_estatisticas.clear();
    m_testes = 0;
    m_progressoMostrado = false;
    m_passo = 0;
    m_passos = 0;
    bool ok = true;
    // Another terminal started at the same moment makes the same things: what
    // it made first is refused here. Read again, the database has them; what
    // is still missing is tried once more, and only then a refusal stands.
    for (int passada = 1; passada <= 2; ++passada) {
        m_recusas.clear();
        m_erro.clear();
        ok = passa();
        if (ok && m_recusas.isEmpty())
            break;
    }
    publicaRecusas();
    if (m_progressoMostrado)
        m_progresso->Fim();
    return ok;
}

// One pass over both databases, read afresh: the schema is the database's,
// not ours.
bool AtualizaBanco::passa()
{
    m_principal.limpa();
    m_local.limpa();
    try {
        // Both planned before either is changed: a database that is not the
        // program's stops the run with nothing done to the other; one bar
        // counts the statements of both.
        Execucao local{m_conLocal, *LocalAtu2, m_local, {}};
        Execucao principal{m_conPrincipal, *Atualiza2, m_principal, {}};
        planejaLocal(local);
        planejaPrincipal(principal);
        m_passos = m_passo + int(local.comandos.size() + principal.comandos.size());
        const qsizetype recalculadas = m_estatisticas.size();
        roda(local);
        marca(local);
        roda(principal);
        marca(principal);
        if (m_estatisticas.size() > recalculadas)
            anotaDia();
    } catch (const FalhaBanco &f) {
        m_erro = f.texto;
        return false;
    }
    return true;
}

// A database the last run brought to this layout in full: nothing to read.
bool AtualizaBanco::marcado(db::Connection &conexao)
{
    db::Query q(&conexao);
    q.SQL().Add(QStringLiteral("SELECT GEN_ID(%1, 0) AS M FROM RDB$DATABASE").arg(GeradorEsquema));
    // Refused on a database without the generator: an older one.
    return q.Open() && q.FieldByName(QStringLiteral("M")).Value().toLongLong() == Marca();
}

// Marks a database whose run left nothing undone, so its next starts read only
// the mark.
void AtualizaBanco::marca(Execucao &e)
{
    if (e.marcada || e.incompleta || !e.catalogo.geradores.contains(GeradorEsquema))
        return;
    const QString sql = QStringLiteral("SET GENERATOR %1 TO %2").arg(GeradorEsquema).arg(Marca());
    try {
        executa(e.conexao, e.altera, {sql}, false);
    } catch (const FalhaBanco &f) {
        registraRecusa(sql, f.texto);
    }
}

void AtualizaBanco::planejaLocal(Execucao &e)
{
    e.marcada = marcado(m_conLocal);
    if (e.marcada)
        return;
    Catalogo &c = lido(m_local);
    ehDoPrograma(c, {TabelaLocal}, m_conLocal.database());
    adicionaColuna(e, c, TabelaLocal, QStringLiteral("OPERADOR"), QStringLiteral("VARCHAR(25)"));
    adicionaColuna(e, c, TabelaLocal, QStringLiteral("MENSAGEM1"), QStringLiteral("VARCHAR(20)"));
    adicionaColuna(e, c, TabelaLocal, QStringLiteral("MENSAGEM2"), QStringLiteral("VARCHAR(20)"));
    planejaEsquema(e, c, esquema::Local());
}

void AtualizaBanco::planejaPrincipal(Execucao &e)
{
    e.marcada = marcado(m_conPrincipal);
    if (e.marcada)
        return;
    Catalogo &c = lido(m_principal);
    ehDoPrograma(c, tabelasAlteradas(), m_conPrincipal.database());
    planejaTitulos(e, QStringLiteral("GRADECOL"),
                   {QStringLiteral("ALTER TABLE PRODUTOS ADD GRADECOL2 VARCHAR(2000) "),
                    QStringLiteral("ALTER TABLE PRODUTOS ADD GRADEROW2 VARCHAR(2000) ")});
    planejaTitulos(e, QStringLiteral("GRADEROW"), {QStringLiteral("ALTER TABLE PRODUTOS ADD GRADEROW2 VARCHAR(2000) ")});
    planejaTabelas(e);
    planejaColunas(e);
    planejaVales(e);
    planejaEsquema(e, c, esquema::Principal());
    // A database brought forward: its older indexes were made on emptier
    // tables.
    if (e.mudou)
        planejaEstatisticas(e, c);
}

// The program's tables must all be there before anything is changed.
void AtualizaBanco::ehDoPrograma(Catalogo &c, const QStringList &tabelas, const QString &banco)
{
    QStringList faltam;
    for (const QString &t : tabelas)
        if (!c.colunas.contains(t))
            faltam << t;
    if (faltam.isEmpty())
        return;
    throw FalhaBanco{QStringLiteral("O banco de dados %1 não é deste programa ou está danificado: não tem %2 %3.\n"
                                    "Nada foi alterado nele.")
                         .arg(banco, faltam.size() == 1 ? QStringLiteral("a tabela") : QStringLiteral("as tabelas"),
                              faltam.join(QStringLiteral(", ")))};
}

// Older databases kept a product's size and colour titles in a BLOB. While the
// column is still one, its text is copied into a VARCHAR twin, every start.
// The twins exist after the first start: their refusal is expected and skips
// the rest of them. The copy is guarded: any error ends it quietly.
void AtualizaBanco::planejaTitulos(Execucao &e, const QString &coluna, const QStringList &criaGemeas)
{
    if (m_principal.colunas.value(QStringLiteral("PRODUTOS")).value(coluna).tipo != TipoBlob)
        return;
    const int grupo = int(e.comandos.size()) + 1;
    for (const QString &alter : criaGemeas) {
        Comando g;
        g.linhas = {alter};
        g.descricao = QStringLiteral("Copiando os títulos das grades");
        g.falha = Falha::Grupo;
        g.grupo = grupo;
        e.comandos << g;
    }
    // Copied again at the next start: the column stays a BLOB.
    e.incompleta = true;
    Comando copia;
    copia.copiaTitulos = coluna;
    copia.descricao = QStringLiteral("Copiando os títulos das grades");
    copia.alteracao = false;
    e.comandos << copia;
}

void AtualizaBanco::planejaTabelas(Execucao &e)
{
    Catalogo &c = m_principal;
    for (const TabelaNova &t : tabelasNovas()) {
        if (c.colunas.contains(t.nome))
            continue;
        e.mudou = true;
        e.tabelasNovas << t.nome;
        // A guarded table's refusal skips the rest of its statements.
        const int grupo = t.protegida ? int(e.comandos.size()) + 1 : 0;
        const auto planeja = [&](const QStringList &linhas) {
            Comando m;
            m.linhas = linhas;
            m.descricao = QStringLiteral("Criando a tabela %1").arg(t.nome);
            m.falha = t.protegida ? Falha::Grupo : Falha::Interrompe;
            m.grupo = grupo;
            e.comandos << m;
        };
        QStringList linhas{QStringLiteral("CREATE TABLE %1 (").arg(t.nome), QStringLiteral("ID INTEGER NOT NULL,")};
        for (int i = 0; i < t.colunas.size(); ++i)
            linhas << t.colunas[i] + (i + 1 < t.colunas.size() ? QStringLiteral(",") : QStringLiteral(")"));
        planeja(linhas);
        QHash<QString, ColunaLida> &criada = c.colunas[t.nome];
        criada.insert(QStringLiteral("ID"), {});
        for (const QString &col : t.colunas)
            criada.insert(nomeDaColuna(col), colunaPlanejada(col.section(QLatin1Char(' '), 1)));
        for (Depois d : t.depois) {
            switch (d) {
            case Depois::Gerador:
                planeja({QStringLiteral("CREATE GENERATOR %1").arg(t.nome)});
                c.geradores << t.nome;
                break;
            case Depois::ChavePrimaria:
                planeja({QStringLiteral("ALTER TABLE %1 ADD PRIMARY KEY (ID)").arg(t.nome)});
                break;
            case Depois::Gatilho:
                // Fills ID on insert from the table's generator.
                planeja({QStringLiteral("CREATE TRIGGER %1 FOR %1").arg(t.nome), QStringLiteral("ACTIVE BEFORE INSERT POSITION 0"),
                         QStringLiteral("AS"), QStringLiteral("begin"),
                         QStringLiteral("NEW.ID=Gen_ID(\"%1\",1);").arg(t.nome), QStringLiteral("end")});
                c.gatilhos << t.nome;
                break;
            }
        }
    }
}

void AtualizaBanco::planejaColunas(Execucao &e)
{
    for (const ColunaNova &c : colunasNovas)
        adicionaColuna(e, m_principal, QString::fromLatin1(c.tabela), QString::fromLatin1(c.coluna),
                       QString::fromLatin1(c.tipo));
}

void AtualizaBanco::planejaVales(Execucao &e)
{
    Catalogo &c = m_principal;
    if (c.colunas.contains(QStringLiteral("VALES")))
        return;
    e.mudou = true;
    e.tabelasNovas << QStringLiteral("VALES");
    const QStringList cria{QStringLiteral("CREATE TABLE VALES ("),    QStringLiteral("ID INTEGER NOT NULL,"),
                           QStringLiteral("CODIGO INTEGER,"),         QStringLiteral("DATA DATE,"),
                           QStringLiteral("HISTORICO VARCHAR(40),"),  QStringLiteral("DEBITO DECIMAL(12,2),"),
                           QStringLiteral("CREDITO DECIMAL(12,2))")};
    const QString descricao = QStringLiteral("Criando a tabela VALES");
    for (const QStringList &linhas :
         {cria, QStringList{QStringLiteral(" CREATE GENERATOR VALES  ")},
          QStringList{QStringLiteral("CREATE trigger vales_bi0 for vales "), QStringLiteral("active before insert position 0"),
                      QStringLiteral("AS  "), QStringLiteral("begin   "), QStringLiteral("NEW.ID=Gen_ID(\"VALES\",1);"),
                      QStringLiteral("end")}}) {
        Comando m;
        m.linhas = linhas;
        m.descricao = descricao;
        e.comandos << m;
    }
    QHash<QString, ColunaLida> &criada = c.colunas[QStringLiteral("VALES")];
    for (const QString &col : cria.mid(1))
        criada.insert(nomeDaColuna(col), colunaPlanejada(col.section(QLatin1Char(' '), 1)));
    c.geradores << QStringLiteral("VALES");
    c.gatilhos << QStringLiteral("VALES_BI0");
}

// What the database lacks of the script's layout, in an order that lets each
// statement find what it needs: generators, tables, columns, widths,
// triggers, indexes.
void AtualizaBanco::planejaEsquema(Execucao &e, Catalogo &c, const esquema::Esquema &base)
{
    const auto planeja = [&](const QStringList &linhas, const QString &descricao) {
        Comando m;
        m.linhas = linhas;
        m.descricao = descricao;
        m.falha = Falha::Registra;
        e.comandos << m;
        e.mudou = true;
    };
    // The table whose IDs a generator gives, for a table that holds rows.
    const auto moveAntes = [&](const QString &gerador, const QString &tabela) {
        if (e.tabelasNovas.contains(tabela) || !c.colunas.value(tabela).contains(QStringLiteral("ID")))
            return;
        Comando m;
        m.geradorDe = gerador;
        m.tabelaDe = tabela;
        m.falha = Falha::Registra;
        m.descricao = QStringLiteral("Conferindo o gerador %1").arg(gerador);
        e.comandos << m;
    };

    for (const QString &g : base.geradores) {
        if (c.geradores.contains(g))
            continue;
        planeja({QStringLiteral("CREATE GENERATOR %1").arg(g)}, QStringLiteral("Criando o gerador %1").arg(g));
        c.geradores << g;
        for (const esquema::Gatilho &t : base.gatilhos)
            if (t.gerador == g && c.gatilhos.contains(t.nome))
                moveAntes(g, t.tabela);
    }

    // A table the database lacks, made as the script makes it (no rows).
    for (const esquema::Tabela &t : base.tabelas) {
        if (c.colunas.contains(t.nome))
            continue;
        QStringList colunas;
        QHash<QString, ColunaLida> &criada = c.colunas[t.nome];
        for (const esquema::Coluna &col : t.colunas) {
            colunas << col.nome + QLatin1Char(' ') + col.tipo;
            criada.insert(col.nome, {});
        }
        planeja({QStringLiteral("CREATE TABLE %1 (%2)").arg(t.nome, colunas.join(QStringLiteral(", ")))},
                QStringLiteral("Criando a tabela %1").arg(t.nome));
        e.tabelasNovas << t.nome;
    }

    for (const esquema::Tabela &t : base.tabelas) {
        if (!c.colunas.contains(t.nome))
            continue;
        QHash<QString, ColunaLida> &lidas = c.colunas[t.nome];
        QStringList duplas;
        for (const esquema::Coluna &col : t.colunas) {
            const auto lida = lidas.find(col.nome);
            if (lida == lidas.end()) {
                planeja({QStringLiteral("ALTER TABLE %1 ADD %2 %3").arg(t.nome, col.nome, col.tipo)},
                        QStringLiteral("Incluindo a coluna %1.%2").arg(t.nome, col.nome));
                lidas.insert(col.nome, {});
                continue;
            }
            // Single precision keeps about seven digits; the script's double
            // holds every amount, quantity and number the screens take.
            // Firebird widens the column in place: its position and every
            // value stored are kept, no row is rewritten. No other type is
            // ever changed.
            if (col.dupla && lida->tipo == TipoFloat) {
                duplas << QStringLiteral("ALTER %1 TYPE DOUBLE PRECISION").arg(col.nome);
                lida->tipo = TipoDouble;
                continue;
            }
            // Firebird widens a text column in place, its rows untouched.
            const int tipo = col.varchar ? TipoVarchar : TipoChar;
            if (col.caracteres == 0 || lida->tipo != tipo || lida->caracteres >= col.caracteres)
                continue;
            // In the column's own character set: only its length changes.
            const QString conjunto = nomeDoConjunto(e.conexao, lida->conjunto);
            planeja({QStringLiteral("ALTER TABLE %1 ALTER %2 TYPE %3(%4)%5")
                         .arg(t.nome, col.nome, col.varchar ? QStringLiteral("VARCHAR") : QStringLiteral("CHAR"))
                         .arg(col.caracteres)
                         .arg(conjunto.isEmpty() ? QString() : QStringLiteral(" CHARACTER SET ") + conjunto)},
                    QStringLiteral("Ampliando a coluna %1.%2").arg(t.nome, col.nome));
            lida->caracteres = col.caracteres;
        }
        // One statement for the table: each ALTER TABLE takes one of the
        // 255 formats Firebird keeps per table.
        if (!duplas.isEmpty())
            planeja({QStringLiteral("ALTER TABLE %1 %2").arg(t.nome, duplas.join(QStringLiteral(", ")))},
                    QStringLiteral("Ampliando a precisão das colunas de %1").arg(t.nome));
    }

    for (const esquema::Gatilho &t : base.gatilhos) {
        if (c.gatilhos.contains(t.nome) || !c.colunas.contains(t.tabela))
            continue;
        // Rows stored without the trigger may hold IDs past its generator.
        if (!t.gerador.isEmpty())
            moveAntes(t.gerador, t.tabela);
        planeja({t.sql}, QStringLiteral("Criando o gatilho %1").arg(t.nome));
        c.gatilhos << t.nome;
    }

    for (const esquema::Indice &i : base.indices) {
        if (c.indices.contains(i.nome) || !indiceServido(c, i).isEmpty())
            continue;
        const QHash<QString, ColunaLida> lidas = c.colunas.value(i.tabela);
        if (lidas.isEmpty()
            || std::any_of(i.colunas.begin(), i.colunas.end(), [&](const QString &col) { return !lidas.contains(col); }))
            continue;
        planeja({i.sql}, QStringLiteral("Criando o índice %1").arg(i.nome));
        c.indices.insert(i.nome, {i.tabela, i.colunas, i.unico, i.descendente});
        e.indicesNovos << i.nome;
    }
}

// The name of a character set by its number, read when a column is widened.
QString AtualizaBanco::nomeDoConjunto(db::Connection &conexao, const QString &numero)
{
    if (numero.isEmpty())
        return QString();
    db::Query q(&conexao);
    q.SQL().Add(QStringLiteral("SELECT TRIM(RDB$CHARACTER_SET_NAME) AS NOME FROM RDB$CHARACTER_SETS "
                               "WHERE RDB$CHARACTER_SET_ID = ?"));
    q.SQL().Valores({numero.toInt()});
    return q.Open() ? q.FieldByName(QStringLiteral("NOME")).AsString() : QString();
}

// The index of the database that serves an index of the script: its own, or
// one on the same columns in the same order and direction (unique when the
// script's is). "" when none.
QString AtualizaBanco::indiceServido(const Catalogo &c, const esquema::Indice &i)
{
    if (c.indices.contains(i.nome))
        return i.nome;
    // An index on an expression is known by its name only.
    if (!i.expressao.isEmpty())
        return QString();
    QStringList nomes = c.indices.keys();
    nomes.sort();
    for (const QString &n : nomes) {
        const IndiceLido &l = c.indices[n];
        if (l.tabela == i.tabela && l.colunas == i.colunas && l.descendente == i.descendente && (l.unico || !i.unico))
            return n;
    }
    return QString();
}

// The statistics of the indexes the script makes, as the database has them,
// but those this run made (made on the rows they index).
void AtualizaBanco::planejaEstatisticas(Execucao &e, const Catalogo &c)
{
    QSet<QString> feitos;
    for (const esquema::Indice &i : esquema::Principal().indices) {
        const QString n = indiceServido(c, i);
        if (n.isEmpty() || e.indicesNovos.contains(n) || feitos.contains(n))
            continue;
        feitos << n;
        Comando m;
        m.linhas = {QStringLiteral("SET STATISTICS INDEX %1").arg(n)};
        m.descricao = QStringLiteral("Atualizando as estatísticas do índice %1").arg(n);
        m.falha = Falha::Registra;
        m.alteracao = false;
        m.estatistica = n;
        e.comandos << m;
    }
}

void AtualizaBanco::roda(Execucao &e)
{
    QSet<int> gruposRecusados;
    for (const Comando &m : std::as_const(e.comandos)) {
        ++m_passo;
        if (m.grupo && gruposRecusados.contains(m.grupo))
            continue;
        if (m_progresso) {
            m_progresso->Passo(m_passo, m_passos, m.descricao);
            m_progressoMostrado = true;
        }
        if (!m.copiaTitulos.isEmpty()) {
            copiaTitulos(m.copiaTitulos, m.copiaTitulos == QLatin1String("GRADECOL") ? *Tab : *Tab1);
            continue;
        }
        try {
            if (!m.geradorDe.isEmpty()) {
                moveGerador(e, m.geradorDe, m.tabelaDe);
                continue;
            }
            executa(e.conexao, e.altera, m.linhas, m.alteracao);
            if (!m.estatistica.isEmpty())
                m_estatisticas << m.estatistica;
        } catch (const FalhaBanco &f) {
            switch (m.falha) {
            case Falha::Interrompe:
                throw;
            case Falha::Grupo:
                gruposRecusados << m.grupo;
                e.incompleta = true;
                break;
            case Falha::Registra:
                e.incompleta = true;
                registraRecusa(m.geradorDe.isEmpty() ? m.linhas.join(QLatin1Char('\n')) : m.descricao, f.texto);
                break;
            }
        }
    }
}

// Kept; the run writes them to the log when it ends.
void AtualizaBanco::registraRecusa(const QString &comando, const QString &erro)
{
    m_recusas << comando + QStringLiteral(": ") + erro;
}

void AtualizaBanco::publicaRecusas() const
{
    for (const QString &r : m_recusas)
        qWarning().noquote() << "Atualização do banco de dados: recusado" << r;
}

// Copies the BLOB column's text into its twin, row by row. Guarded: any error
// ends this step quietly.
void AtualizaBanco::copiaTitulos(const QString &coluna, db::Table &tab)
{
    try {
        const QString destino = coluna + QLatin1Char('2');
        tab.Close();
        if (!tab.Open())
            throw FalhaBanco{tab.LastError()};
        for (tab.First(); !tab.Eof(); tab.Next()) {
            db::Field &origem = tab.FieldByName(coluna);
            const QVariant texto = origem.IsNull() ? QVariant() : QVariant(origem.AsString());
            if (!tab.Edit())
                throw FalhaBanco{tab.LastError()};
            tab.FieldByName(destino).setValue(texto);
            if (!tab.Post()) {
                const QString erro = tab.LastError();
                tab.Cancel();
                throw FalhaBanco{erro};
            }
        }
        tab.Close();
    } catch (const FalhaBanco &) {
        tab.Cancel();
        tab.Close();
    }
}

// A generator made or given a trigger now, over a table whose rows were given
// their IDs some other way: moved past the highest one, so the trigger's next
// ID is free.
void AtualizaBanco::moveGerador(Execucao &e, const QString &gerador, const QString &tabela)
{
    db::Query q(&e.conexao);
    q.SQL().Add(QStringLiteral("SELECT COALESCE((SELECT MAX(ID) FROM %1), 0) AS MAIOR, GEN_ID(%2, 0) AS ATUAL "
                               "FROM RDB$DATABASE")
                    .arg(tabela, gerador));
    if (!q.Open())
        throw FalhaBanco{q.LastError()};
    const qint64 maior = q.FieldByName(QStringLiteral("MAIOR")).Value().toLongLong();
    const qint64 atual = q.FieldByName(QStringLiteral("ATUAL")).Value().toLongLong();
    q.Close();
    if (maior > atual)
        executa(e.conexao, e.altera, {QStringLiteral("SET GENERATOR %1 TO %2").arg(gerador).arg(maior)}, true);
}

void AtualizaBanco::EstatisticasDoDia()
{
    estatisticas(false);
}

void AtualizaBanco::RecalculaEstatisticas()
{
    estatisticas(true);
}

void AtualizaBanco::estatisticas(bool sempre)
{
    m_erro.clear();
    m_alteracoes.clear();
    m_recusas.clear();
    m_estatisticas.clear();
    m_testes = 0;
    m_progressoMostrado = false;
    m_principal.limpa();
    if (!sempre) {
        const qint64 dia = m_conPrincipal.GeneratorValue(GeradorEstatisticas, 0);
        if (dia < 0) {
            registraRecusa(GeradorEstatisticas, m_conPrincipal.LastError());
            publicaRecusas();
            return;
        }
        if (dia == diaDeHoje())
            return;
    }
    try {
        Catalogo &c = lido(m_principal);
        Execucao e{m_conPrincipal, *Atualiza2, c, {}};
        planejaEstatisticas(e, c);
        m_passo = 0;
        m_passos = int(e.comandos.size());
        roda(e);
    } catch (const FalhaBanco &f) {
        registraRecusa(QStringLiteral("SET STATISTICS"), f.texto);
    }
    if (m_progressoMostrado)
        m_progresso->Fim();
    if (!m_estatisticas.isEmpty())
        anotaDia();
    esqueceMarcasAntigas();
    publicaRecusas();
}

// The marks the transaction runner leaves are looked up only right after
// their commit; a week's worth stays.
void AtualizaBanco::esqueceMarcasAntigas()
{
    if (!m_principal.colunas.contains(db::TabelaMarcas))
        return;
    const QString sql = QStringLiteral("delete from %1 where QUANDO < ?").arg(db::TabelaMarcas);
    if (!m_conPrincipal.Execute(sql, {QDateTime(regional::Clock::today().addDays(-7), QTime(0, 0))}))
        registraRecusa(sql, m_conPrincipal.LastError());
}

// The day the statistics were recomputed, for the next starts.
void AtualizaBanco::anotaDia()
{
    const QString sql = QStringLiteral("SET GENERATOR %1 TO %2").arg(GeradorEstatisticas).arg(diaDeHoje());
    try {
        executa(m_conPrincipal, *Atualiza2, {sql}, false);
    } catch (const FalhaBanco &f) {
        registraRecusa(sql, f.texto);
    }
}

// Reads the database's objects; a failed read ends the upgrade.
AtualizaBanco::Catalogo &AtualizaBanco::lido(Catalogo &c)
{
    if (c.lido)
        return c;
    db::Query &q = *c.leitura;
    q.Close();
    q.SQL().Clear();
    q.SQL().Add(SqlCatalogo);
    ++m_testes;
    if (!q.Open())
        throw FalhaBanco{q.LastError()};
    c.limpa();
    db::Field &k = q.FieldByName(QStringLiteral("K"));
    db::Field &t = q.FieldByName(QStringLiteral("T"));
    db::Field &n = q.FieldByName(QStringLiteral("N"));
    db::Field &x = q.FieldByName(QStringLiteral("X"));
    db::Field &a = q.FieldByName(QStringLiteral("A"));
    db::Field &b = q.FieldByName(QStringLiteral("B"));
    // Index segments, by index: position and column.
    QHash<QString, QList<QPair<int, QString>>> segmentos;
    for (q.First(); !q.Eof(); q.Next()) {
        // A CHAR(1) of the connection's UTF8 comes padded to four.
        const QString tipo = k.AsString().trimmed();
        if (tipo == QLatin1String("C")) {
            c.colunas[t.AsString()].insert(n.AsString(), {a.IsNull() ? -1 : a.AsInteger(), b.AsInteger(), x.AsString()});
        } else if (tipo == QLatin1String("I")) {
            IndiceLido &i = c.indices[n.AsString()];
            i.tabela = t.AsString();
            i.unico = a.AsInteger() & 1;
            i.descendente = a.AsInteger() & 2;
        } else if (tipo == QLatin1String("S")) {
            segmentos[n.AsString()] << qMakePair(a.AsInteger(), x.AsString());
        } else if (tipo == QLatin1String("T")) {
            c.gatilhos << n.AsString();
        } else if (tipo == QLatin1String("G")) {
            c.geradores << n.AsString();
        }
    }
    q.Close();
    for (auto it = segmentos.begin(); it != segmentos.end(); ++it) {
        std::sort(it->begin(), it->end());
        QStringList &colunas = c.indices[it.key()].colunas;
        for (const auto &s : *it)
            colunas << s.second;
    }
    c.lido = true;
    return c;
}

void AtualizaBanco::adicionaColuna(Execucao &e, Catalogo &c, const QString &tabela, const QString &coluna,
                                   const QString &tipo)
{
    if (c.colunas.value(tabela).contains(coluna))
        return;
    Comando m;
    m.linhas = {QStringLiteral("ALTER TABLE ") + tabela + QStringLiteral(" ADD ") + coluna + QLatin1Char(' ') + tipo};
    m.descricao = QStringLiteral("Incluindo a coluna %1.%2").arg(tabela, coluna);
    e.comandos << m;
    e.mudou = true;
    c.colunas[tabela].insert(coluna, colunaPlanejada(tipo));
}

// One statement per execution, committed at once.
void AtualizaBanco::executa(db::Connection &conexao, db::Query &altera, const QStringList &linhas, bool alteracao)
{
    altera.Close();
    altera.SQL().Clear();
    for (const QString &l : linhas)
        altera.SQL().Add(l);
    if (alteracao)
        m_alteracoes << altera.SQL().Text();
    // Through the connection: data definition has no row count to ask for.
    if (!conexao.ExecuteDirect(altera.SQL().Text()))
        throw FalhaBanco{conexao.LastError()};
}
