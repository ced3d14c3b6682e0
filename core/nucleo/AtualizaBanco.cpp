#include "core/nucleo/UnitBiblioteca.h"
#include "core/nucleo/AtualizaBanco.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

namespace {

// Thrown by a failed test or change; guarded steps catch it, anything else
// ends the upgrade.
struct FalhaBanco {
    QString texto;
};

// RDB$FIELD_TYPE of a BLOB.
constexpr int TipoBlob = 261;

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
          "HORA VARCHAR(20)", "GCOL INTEGER", "GROW INTEGER", "CUSTO FLOAT", "TABELA INTEGER"},
         {D::Gerador, D::ChavePrimaria},
         false},
        {"DELIITEM",
         {"PEDIDO VARCHAR(14)", "CODIGO VARCHAR(16)", "NOME VARCHAR(40)", "OBS VARCHAR(40)", "QUANT float",
          "VALOR float"},
         {D::ChavePrimaria, D::Gerador, D::Gatilho},
         false},
        {"DELIVERE",
         {"CODIGO INTEGER", "DATA DATE", "HORA VARCHAR(8)", "STATUS VARCHAR(15)", "VALOR float", "MOTOBOY INTEGER",
          "ENTREGA INTEGER", "CLIENTE VARCHAR(40)", "FONE VARCHAR(20)"},
         {D::ChavePrimaria, D::Gerador, D::Gatilho},
         false},
        {"ENTREGA", {"BAIRRO VARCHAR(20)", "TAXA FLOAT"}, {D::ChavePrimaria, D::Gerador, D::Gatilho}, false},
        {"DELICAD",
         {"CODIGO INTEGER", "NOME VARCHAR(40)", "ENDERECO VARCHAR(40)", "CIDADE VARCHAR(20)", "ESTADO VARCHAR(2)",
          "FONE VARCHAR(15)"},
         {D::ChavePrimaria, D::Gerador, D::Gatilho},
         false},
        {"CAIXA",
         {"DATA DATE", "HISTORICO VARCHAR(30)", "DEBITO FLOAT", "CREDITO FLOAT", "DESP INTEGER", "CONTA INTEGER"},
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
        {"DESPESA", {"CODIGO INTEGER", "NOME VARCHAR(20)", "VALOR FLOAT"}, {D::Gerador}, false},
        {"CHEQUES",
         {"BANCO FLOAT", "CHEQUE FLOAT", "CONTA FLOAT", "EMISSAO DATE", "VENCIMENTO DATE", "BAIXA DATE",
          "VALOR FLOAT", "CODCLI INTEGER", "NOMEEMITENTE VARCHAR(30)", "JUROS FLOAT", "FATURA VARCHAR(12)",
          "VENDEDOR INTEGER", "TERMINAL INTEGER", "CAIXA INTEGER"},
         {D::Gerador, D::ChavePrimaria},
         true},
        {"EXCLUIDOS",
         {"DATA DATE", "VALOR FLOAT", "CUPOM VARCHAR(30)", "USUARIO VARCHAR(20)"},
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
    {"PRODUTOS", "BALANCA", "VARCHAR(1)"},       {"EMPRESA", "SANGRIA", "FLOAT"},
    {"PRODUTOS", "CAIXA", "FLOAT"},              {"FATURA", "HORA", "VARCHAR(20)"},
    {"RECARQ", "HORA", "VARCHAR(20)"},           {"ESTFIC", "HORA", "VARCHAR(20)"},
    {"EMPRESA", "TELEFONE", "VARCHAR(20)"},      {"ESTFIC", "GCOL", "INTEGER"},
    {"ESTFIC", "GROW", "INTEGER"},               {"PRODUTOS", "GRADE", "VARCHAR(1)"},
    {"ORCAPED", "PRAZO", "VARCHAR(20)"},         {"ORCAITEM", "GCOL", "INTEGER"},
    {"PRODUTOS", "GRADECOL", "VARCHAR(2000)"},   {"PRODUTOS", "GRADEROW", "VARCHAR(2000)"},
    {"ORCAITEM", "GROW", "INTEGER"},             {"CLIENTES", "CADASTRO", "DATE"},
    {"ORCAITEM", "GRADE", "varchar(512)"},       {"ORCAITEM", "GRADEROW", "BLOB"},
    {"EMPRESA", "CONFIGBALANCA", "INTEGER"},     {"EMPRESA", "USARBALANCA", "VARCHAR(1)"},
    {"ORCAPED", "OBSERVACAO", "VARCHAR(80)"},    {"ORCAPED", "DESCONTO", "FLOAT"},
    {"DESPLOJA", "CCUSTO", "INTEGER"},           {"ORCAPED", "PARCELA", "VARCHAR(255)"},
    {"ORCAPED", "TABELA", "VARCHAR(20)"},        {"ORCAPED", "FORMA", "VARCHAR(20)"},
    {"ORCAPED", "NPARCELA", "VARCHAR(20)"},      {"ORCAPED", "FATURADO", "VARCHAR(1)"},
    {"ORCAPED", "VALOR", "FLOAT"},               {"ORCAPED", "INTERVALO", "VARCHAR(3)"},
    {"ESTFIC", "CUSTO", "FLOAT"},                {"ESTFIC", "TABELA", "INTEGER"},
    {"RECARQ", "TABELA", "INTEGER"},             {"FATURA", "TABELA", "INTEGER"},
    {"PRODUTOS", "VLRPROM", "FLOAT"},            {"PRODUTOS", "ATIVAPROM", "VARCHAR(1)"},
    {"PRODUTOS", "QUANTPROM", "float"},          {"PRODUTOS", "CODBARRA", "VARCHAR(16)"},
    {"RECARQ", "FPAGTO", "INTEGER"},             {"EMPRESA", "JUNTAR", "VARCHAR(1)"},
    {"FATURA", "FRETE", "float"},                {"CLIENTES", "PONTOS", "float"},
    {"EMPRESA", "PONTOS", "float"},              {"FATURA", "DELYENTREGA", "integer"},
    {"FATURA", "DELYTAXA", "float"},             {"CLIENTES", "REF", "VARCHAR(40)"},
    {"DELIITEM", "OBS", "VARCHAR(40)"},          {"FORMAPAGA", "DAV", "VARCHAR(2)"},
    {"FATURA", "DESCONTOS", "float"},            {"FATURA", "ACRESCIMO", "float"},
    {"PRODUTOS", "ETIQUETA", "VARCHAR(1)"},
};

// The tables the steps look at in each database.
QStringList tabelasLidasPrincipal()
{
    QStringList t{QStringLiteral("PRODUTOS"), QStringLiteral("VALES")};
    for (const TabelaNova &n : tabelasNovas())
        t << n.nome;
    for (const ColunaNova &c : colunasNovas)
        t << QString::fromLatin1(c.tabela);
    t.removeDuplicates();
    return t;
}

const QString TabelaLocal = QStringLiteral("CONTDATA");

// The columns of `tabelas`, each with its type, in one read.
QString sqlCatalogo(const QStringList &tabelas)
{
    QStringList nomes;
    for (const QString &t : tabelas)
        nomes << QuotedStr(t);
    return QStringLiteral("SELECT TRIM(r.RDB$RELATION_NAME) AS TABELA, TRIM(r.RDB$FIELD_NAME) AS COLUNA, "
                          "f.RDB$FIELD_TYPE AS TIPO FROM RDB$RELATION_FIELDS r "
                          "LEFT JOIN RDB$FIELDS f ON r.RDB$FIELD_SOURCE = f.RDB$FIELD_NAME "
                          "WHERE r.RDB$RELATION_NAME IN (%1)")
        .arg(nomes.join(QStringLiteral(", ")));
}

// The name of a column as it stands first in its definition.
QString nomeDaColuna(const QString &definicao)
{
    return definicao.section(QLatin1Char(' '), 0, 0).toUpper();
}

} // namespace

AtualizaBanco::AtualizaBanco(db::Connection &principal, db::Connection &local)
    : Atualiza(std::make_unique<db::Query>(&principal)),
      Atualiza2(std::make_unique<db::Query>(&principal)),
      Tab(std::make_unique<db::Table>(&principal, QStringLiteral("PRODUTOS"))),
      Tab1(std::make_unique<db::Table>(&principal, QStringLiteral("PRODUTOS"))),
      LocalAtu1(std::make_unique<db::Query>(&local)),
      LocalAtu2(std::make_unique<db::Query>(&local)),
      m_principal{Atualiza.get(), tabelasLidasPrincipal()},
      m_local{LocalAtu1.get(), {TabelaLocal}}
{
}

AtualizaBanco::~AtualizaBanco() = default;

bool AtualizaBanco::Executa()
{
    m_erro.clear();
    m_alteracoes.clear();
    m_testes = 0;
    // Read afresh at each run: the schema is the database's, not ours.
    for (Catalogo *c : {&m_principal, &m_local}) {
        c->lido = false;
        c->colunas.clear();
    }
    try {
        atualizaLocal();
        copiaTitulos(QStringLiteral("GRADECOL"), *Tab,
                     {QStringLiteral("ALTER TABLE PRODUTOS ADD GRADECOL2 VARCHAR(2000) "),
                      QStringLiteral("ALTER TABLE PRODUTOS ADD GRADEROW2 VARCHAR(2000) ")});
        copiaTitulos(QStringLiteral("GRADEROW"), *Tab1, {QStringLiteral("ALTER TABLE PRODUTOS ADD GRADEROW2 VARCHAR(2000) ")});
        criaTabelas();
        adicionaColunas();
        criaVales();
    } catch (const FalhaBanco &f) {
        m_erro = f.texto;
        return false;
    }
    return true;
}

void AtualizaBanco::atualizaLocal()
{
    adicionaColuna(m_local, *LocalAtu2, TabelaLocal, QStringLiteral("OPERADOR"), QStringLiteral("VARCHAR(25)"));
    adicionaColuna(m_local, *LocalAtu2, TabelaLocal, QStringLiteral("MENSAGEM1"), QStringLiteral("VARCHAR(20)"));
    adicionaColuna(m_local, *LocalAtu2, TabelaLocal, QStringLiteral("MENSAGEM2"), QStringLiteral("VARCHAR(20)"));
}

// Older databases kept a product's size and colour titles in a BLOB. While the
// column is still one, its text is copied into a VARCHAR twin, every start.
// Guarded: any error ends this step quietly.
void AtualizaBanco::copiaTitulos(const QString &coluna, db::Table &tab, const QStringList &criaGemeas)
{
    try {
        if (lido(m_principal).colunas.value(QStringLiteral("PRODUTOS")).value(coluna, -1) != TipoBlob)
            return;

        // The twin columns exist after the first start; the refusal is expected.
        try {
            for (const QString &alter : criaGemeas) {
                executa(*Atualiza2, {alter});
                // "ALTER TABLE PRODUTOS ADD <column> <type>"
                m_principal.colunas[QStringLiteral("PRODUTOS")].insert(alter.section(QLatin1Char(' '), 4, 4), -1);
            }
        } catch (const FalhaBanco &) {
        }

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
        Atualiza->Close();
    }
}

void AtualizaBanco::criaTabelas()
{
    for (const TabelaNova &t : tabelasNovas()) {
        try {
            if (existeTabela(m_principal, t.nome))
                continue;
            QStringList linhas{QStringLiteral("CREATE TABLE %1 (").arg(t.nome), QStringLiteral("ID INTEGER NOT NULL,")};
            for (int i = 0; i < t.colunas.size(); ++i)
                linhas << t.colunas[i] + (i + 1 < t.colunas.size() ? QStringLiteral(",") : QStringLiteral(")"));
            executa(*Atualiza2, linhas);
            QHash<QString, int> &criada = m_principal.colunas[t.nome];
            criada.insert(QStringLiteral("ID"), -1);
            for (const QString &c : t.colunas)
                criada.insert(nomeDaColuna(c), -1);
            for (Depois d : t.depois) {
                switch (d) {
                case Depois::Gerador:
                    executa(*Atualiza2, {QStringLiteral("CREATE GENERATOR %1").arg(t.nome)});
                    break;
                case Depois::ChavePrimaria:
                    executa(*Atualiza2, {QStringLiteral("ALTER TABLE %1 ADD PRIMARY KEY (ID)").arg(t.nome)});
                    break;
                case Depois::Gatilho:
                    // Fills ID on insert from the table's generator.
                    executa(*Atualiza2, {QStringLiteral("CREATE TRIGGER %1 FOR %1").arg(t.nome),
                                         QStringLiteral("ACTIVE BEFORE INSERT POSITION 0"), QStringLiteral("AS"),
                                         QStringLiteral("begin"),
                                         QStringLiteral("NEW.ID=Gen_ID(\"%1\",1);").arg(t.nome),
                                         QStringLiteral("end")});
                    break;
                }
            }
        } catch (const FalhaBanco &) {
            if (!t.protegida)
                throw;
        }
    }
}

void AtualizaBanco::adicionaColunas()
{
    for (const ColunaNova &c : colunasNovas)
        adicionaColuna(m_principal, *Atualiza2, QString::fromLatin1(c.tabela), QString::fromLatin1(c.coluna),
                       QString::fromLatin1(c.tipo));
}

void AtualizaBanco::criaVales()
{
    if (existeTabela(m_principal, QStringLiteral("VALES")))
        return;
    const QStringList cria{QStringLiteral("CREATE TABLE VALES ("),    QStringLiteral("ID INTEGER NOT NULL,"),
                           QStringLiteral("CODIGO INTEGER,"),         QStringLiteral("DATA DATE,"),
                           QStringLiteral("HISTORICO VARCHAR(40),"),  QStringLiteral("DEBITO DECIMAL(12,2),"),
                           QStringLiteral("CREDITO DECIMAL(12,2))")};
    executa(*Atualiza2, cria);
    QHash<QString, int> &criada = m_principal.colunas[QStringLiteral("VALES")];
    for (const QString &c : cria.mid(1))
        criada.insert(nomeDaColuna(c), -1);
    executa(*Atualiza2, {QStringLiteral(" CREATE GENERATOR VALES  ")});
    executa(*Atualiza2, {QStringLiteral("CREATE trigger vales_bi0 for vales "),
                         QStringLiteral("active before insert position 0"), QStringLiteral("AS  "),
                         QStringLiteral("begin   "), QStringLiteral("NEW.ID=Gen_ID(\"VALES\",1);"),
                         QStringLiteral("end")});
}

// Reads the database's columns the first time a step asks; a failed read is
// tried again by the next step that asks.
AtualizaBanco::Catalogo &AtualizaBanco::lido(Catalogo &c)
{
    if (c.lido)
        return c;
    db::Query &q = *c.leitura;
    q.Close();
    q.SQL().Clear();
    q.SQL().Add(sqlCatalogo(c.tabelas));
    ++m_testes;
    if (!q.Open())
        throw FalhaBanco{q.LastError()};
    c.colunas.clear();
    db::Field &tabela = q.FieldByName(QStringLiteral("TABELA"));
    db::Field &coluna = q.FieldByName(QStringLiteral("COLUNA"));
    db::Field &tipo = q.FieldByName(QStringLiteral("TIPO"));
    for (q.First(); !q.Eof(); q.Next())
        c.colunas[tabela.AsString()].insert(coluna.AsString(), tipo.IsNull() ? -1 : tipo.AsInteger());
    q.Close();
    c.lido = true;
    return c;
}

bool AtualizaBanco::existeTabela(Catalogo &c, const QString &tabela)
{
    Q_ASSERT(c.tabelas.contains(tabela));
    return lido(c).colunas.contains(tabela);
}

bool AtualizaBanco::existeColuna(Catalogo &c, const QString &tabela, const QString &coluna)
{
    Q_ASSERT(c.tabelas.contains(tabela));
    return lido(c).colunas.value(tabela).contains(coluna);
}

void AtualizaBanco::adicionaColuna(Catalogo &c, db::Query &altera, const QString &tabela, const QString &coluna,
                                   const QString &tipo)
{
    if (existeColuna(c, tabela, coluna))
        return;
    executa(altera, {QStringLiteral("ALTER TABLE ") + tabela + QStringLiteral(" ADD ") + coluna + QLatin1Char(' ')
                     + tipo});
    c.colunas[tabela].insert(coluna, -1);
}

// One statement per execution, committed at once.
void AtualizaBanco::executa(db::Query &altera, const QStringList &linhas)
{
    altera.Close();
    altera.SQL().Clear();
    for (const QString &l : linhas)
        altera.SQL().Add(l);
    m_alteracoes << altera.SQL().Text();
    // Through the connection: data definition has no row count to ask for.
    db::Connection *c = altera.connection();
    if (!c->ExecuteDirect(altera.SQL().Text()))
        throw FalhaBanco{c->LastError()};
}
