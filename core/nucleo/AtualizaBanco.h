#pragma once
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
// version number: every step first reads the system tables, so on a current
// pair of databases only those tests run.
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
    // How many existence tests the last run read.
    int Testes() const { return m_testes; }

private:
    void atualizaLocal();
    void copiaTitulos(const QString &coluna, db::Table &tab, const QStringList &criaGemeas);
    void criaTabelas();
    void adicionaColunas();
    void criaVales();

    bool existe(db::Query &teste, const QString &sql);
    bool existeTabela(db::Query &teste, const QString &tabela);
    bool existeColuna(db::Query &teste, const QString &tabela, const QString &coluna);
    void adicionaColuna(db::Query &teste, db::Query &altera, const QString &tabela, const QString &coluna,
                        const QString &tipo);
    void executa(db::Query &altera, const QStringList &linhas);

    // Main database: existence tests, changes, the two product walks.
    std::unique_ptr<db::Query> Atualiza, Atualiza2;
    std::unique_ptr<db::Table> Tab, Tab1;
    // Local database: existence tests and changes.
    std::unique_ptr<db::Query> LocalAtu1, LocalAtu2;

    QString m_erro;
    QStringList m_alteracoes;
    int m_testes = 0;
};
