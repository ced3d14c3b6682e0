#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

namespace db {
class Connection;
class Query;
class Table;
} // namespace db

// The schema upgrade run at every start, right after both connections open
// and before the login. It brings an older main and local database up to the
// layout the program expects: missing columns are added, missing tables are
// created with their generator (and, for some, a primary key and a trigger
// that fills ID), and the grid titles of products are copied out of the old
// BLOB columns. Nothing existing is dropped or altered, and there is no
// version number: the columns of the tables it looks at are read from the
// system tables once per database, and every step compares with that list
// (kept up to date with what the run adds), so on a current pair of
// databases the upgrade costs one read of each.
//
// Every statement runs alone and is committed at once. A failure outside the
// guarded steps (the grid-title copies and the CHEQUES and EXCLUIDOS tables)
// ends the upgrade: what ran stays, the rest waits for the next start.
class AtualizaBanco {
public:
    AtualizaBanco(db::Connection &principal, db::Connection &local);
    ~AtualizaBanco();
    AtualizaBanco(const AtualizaBanco &) = delete;
    AtualizaBanco &operator=(const AtualizaBanco &) = delete;

    // Runs every step. False at the first unguarded failure, with the
    // database's own text in Erro() for the caller to show.
    bool Executa();

    const QString &Erro() const { return m_erro; }
    // The schema changes tried during the last run, in order, refused ones
    // included; the existence tests and the title copies are not listed.
    const QStringList &Alteracoes() const { return m_alteracoes; }
    // How many reads of the system tables the last run made: one per
    // database, unless a read failed and a later step tried again.
    int Testes() const { return m_testes; }

private:
    // The columns of the tables the upgrade looks at, by table, each with its
    // RDB$FIELD_TYPE (-1 for one this run added).
    struct Catalogo {
        Catalogo(db::Query *q, const QStringList &t) : leitura(q), tabelas(t) {}
        db::Query *leitura;
        QStringList tabelas; // the tables read
        bool lido = false;
        QHash<QString, QHash<QString, int>> colunas;
    };

    void atualizaLocal();
    void copiaTitulos(const QString &coluna, db::Table &tab, const QStringList &criaGemeas);
    void criaTabelas();
    void adicionaColunas();
    void criaVales();

    Catalogo &lido(Catalogo &c);
    bool existeTabela(Catalogo &c, const QString &tabela);
    bool existeColuna(Catalogo &c, const QString &tabela, const QString &coluna);
    void adicionaColuna(Catalogo &c, db::Query &altera, const QString &tabela, const QString &coluna,
                        const QString &tipo);
    void executa(db::Query &altera, const QStringList &linhas);

    // Main database: the read of the system tables, changes, the two product
    // walks.
    std::unique_ptr<db::Query> Atualiza, Atualiza2;
    std::unique_ptr<db::Table> Tab, Tab1;
    // Local database: the read of the system tables, changes.
    std::unique_ptr<db::Query> LocalAtu1, LocalAtu2;
    Catalogo m_principal, m_local;

    QString m_erro;
    QStringList m_alteracoes;
    int m_testes = 0;
};
