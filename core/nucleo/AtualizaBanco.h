#pragma once
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace db {
class Connection;
class Query;
class Table;
} // namespace db

namespace esquema {
struct Esquema;
struct Indice;
} // namespace esquema

// What the upgrade tells while it works, for a window that keeps the user
// waiting: the statement about to run (from 1 to `total` within the database
// being upgraded; a second database starts again from 1), then the end.
// Never told when there is nothing to do.
class ProgressoBanco {
public:
    virtual ~ProgressoBanco() = default;
    virtual void Passo(int numero, int total, const QString &descricao) = 0;
    virtual void Fim() = 0;
};

// The schema upgrade run at every start, right after both connections open
// and before the login. It brings an older main and local database up to the
// layout the program expects:
//   - missing columns are added and missing tables created with their
//     generator (and, for some, a primary key and a trigger that fills ID),
//     the grid titles of products copied out of the old BLOB columns;
//   - then what a new shop's scripts make (esquema::Principal/Local): missing
//     generators, columns and triggers (a generator behind the IDs its
//     trigger fills is first moved past the highest one), VARCHAR and CHAR
//     columns narrower than the script's widened in place, FLOAT columns
//     the script makes DOUBLE PRECISION widened in place with their values
//     (one statement per table), missing indexes (none when an index on
//     the same columns, in the same order and direction, exists under
//     another name);
//   - when the main database changed, the statistics of the script's
//     indexes recomputed, so the engine picks its plans on what the tables
//     hold (an index made on an empty table keeps an empty selectivity).
// Nothing is dropped or narrowed, no other type is changed, no row is
// written (but the title copy).
// There is no version number: each database's system tables are read once
// and every step compares with that (kept up to date with what the run
// adds), so on a current pair the upgrade costs one read of each.
//
// Every statement runs alone and is committed at once. A failure of the
// first steps outside their guarded parts (the title copies and the CHEQUES
// and EXCLUIDOS tables) ends the upgrade: what ran stays, the rest waits for
// the next start. A statement of the later steps that the database refuses
// is written to the start-up log (Recusas) and the upgrade goes on.
//
// A database without the tables the program adds columns to is not the
// program's (another program's, or a damaged one): nothing is changed in it
// and Executa fails with a text saying so.
class AtualizaBanco {
public:
    AtualizaBanco(db::Connection &principal, db::Connection &local, ProgressoBanco *progresso = nullptr);
    ~AtualizaBanco();
    AtualizaBanco(const AtualizaBanco &) = delete;
    AtualizaBanco &operator=(const AtualizaBanco &) = delete;

    // Runs every step. False at the first unguarded failure, with the
    // database's own text in Erro() for the caller to show.
    bool Executa();

    // The day's step, at every start after the upgrade: at the first start
    // of a day (the day of the last recomputation is kept in generator
    // ESTATISTICAS as yyyymmdd) the statistics of the script's indexes in
    // the main database are recomputed and the transaction runner's marks
    // older than a week removed. One read on the other starts.
    void EstatisticasDoDia();
    // The same whatever the day (after the data clean-up).
    void RecalculaEstatisticas();

    const QString &Erro() const { return m_erro; }
    // The schema changes tried during the last run, in order, refused ones
    // included; the existence tests, the title copies and the statistics
    // are not listed.
    const QStringList &Alteracoes() const { return m_alteracoes; }
    // The statements of the later steps the database refused, each with its
    // text (also written to the log).
    const QStringList &Recusas() const { return m_recusas; }
    // The indexes whose statistics the last run recomputed.
    const QStringList &Estatisticas() const { return m_estatisticas; }
    // How many reads of the system tables the last run made: one per
    // database whose mark is not this program's (a failed read ends the
    // run).
    int Testes() const { return m_testes; }

    // The generator that keeps the day of the last recomputation.
    static const QString GeradorEstatisticas;
    // The generator that keeps the mark of the layout a run last brought
    // the database to with nothing refused: a database with this program's
    // mark is not read again.
    static const QString GeradorEsquema;
    static qint64 Marca();

private:
    struct ColunaLida {
        int tipo = -1;       // RDB$FIELD_TYPE; -1 for one this run added
        int caracteres = 0;  // of a VARCHAR or CHAR
        QString conjunto;    // the number of its character set
    };
    struct IndiceLido {
        QString tabela;
        QStringList colunas;
        bool unico = false, descendente = false;
    };
    // What one read of a database's system tables gives, kept up to date
    // with what the run adds.
    struct Catalogo {
        explicit Catalogo(db::Query *q) : leitura(q) {}
        db::Query *leitura;
        bool lido = false;
        QHash<QString, QHash<QString, ColunaLida>> colunas; // by table
        QHash<QString, IndiceLido> indices;
        QSet<QString> gatilhos, geradores;
        void limpa();
    };

    // One statement of a run, and what a refusal does.
    enum class Falha {
        Interrompe, // ends the upgrade
        Grupo,      // the statements of its group that follow are skipped
        Registra,   // logged; the run goes on
    };
    struct Comando {
        QStringList linhas;
        QString descricao;
        Falha falha = Falha::Interrompe;
        int grupo = 0;
        bool alteracao = true;    // listed in Alteracoes
        QString estatistica;      // SET STATISTICS of this index
        QString copiaTitulos;     // not a statement: the copy of this column
        QString geradorDe, tabelaDe; // not a statement: the generator moved past the table's IDs
    };
    struct Execucao {
        db::Connection &conexao;
        db::Query &altera;
        Catalogo &catalogo;
        QList<Comando> comandos;
        bool marcada = false;         // the database has this program's mark: nothing planned
        bool mudou = false;           // a change of the schema is planned
        bool incompleta = false;      // something refused or left for the next start
        QSet<QString> tabelasNovas;   // made in this run, empty
        QSet<QString> indicesNovos;   // made in this run, on the rows they index
    };

    static ColunaLida colunaPlanejada(const QString &tipo);
    bool passa();
    bool marcado(db::Connection &conexao);
    void marca(Execucao &e);
    void planejaLocal(Execucao &e);
    void planejaPrincipal(Execucao &e);
    void ehDoPrograma(Catalogo &c, const QStringList &tabelas, const QString &banco);
    void planejaTitulos(Execucao &e, const QString &coluna, const QStringList &criaGemeas);
    void planejaTabelas(Execucao &e);
    void planejaColunas(Execucao &e);
    void planejaVales(Execucao &e);
    void planejaEsquema(Execucao &e, Catalogo &c, const esquema::Esquema &base);
    void planejaEstatisticas(Execucao &e, const Catalogo &c);
    static QString indiceServido(const Catalogo &c, const esquema::Indice &i);
    static QString nomeDoConjunto(db::Connection &conexao, const QString &numero);
    void roda(Execucao &e);
    void registraRecusa(const QString &comando, const QString &erro);
    void publicaRecusas() const;
    void copiaTitulos(const QString &coluna, db::Table &tab);
    void moveGerador(Execucao &e, const QString &gerador, const QString &tabela);
    void estatisticas(bool sempre);
    void anotaDia();
    void esqueceMarcasAntigas();

    Catalogo &lido(Catalogo &c);
    void adicionaColuna(Execucao &e, Catalogo &c, const QString &tabela, const QString &coluna, const QString &tipo);
    void executa(db::Connection &conexao, db::Query &altera, const QStringList &linhas, bool alteracao);

    // Main database: the read of the system tables, changes, the two product
    // walks.
    std::unique_ptr<db::Query> Atualiza, Atualiza2;
    std::unique_ptr<db::Table> Tab, Tab1;
    // Local database: the read of the system tables, changes.
    std::unique_ptr<db::Query> LocalAtu1, LocalAtu2;
    db::Connection &m_conPrincipal, &m_conLocal;
    Catalogo m_principal, m_local;
    ProgressoBanco *m_progresso;
    bool m_progressoMostrado = false;
    int m_passo = 0, m_passos = 0; // the statement the bar shows, of how many

    QString m_erro;
    QStringList m_alteracoes, m_recusas, m_estatisticas;
    int m_testes = 0;
};
