#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The layout a new shop's databases are made with (db/main-schema.sql and
// db/local-schema.sql, compiled into the program): what the start-up upgrade
// brings an older database up to. Read from the scripts themselves, so an
// index, a generator or a wider column added there reaches every shop at its
// next start.
namespace esquema {

struct Coluna {
    QString nome;
    QString tipo;      // as the script writes it: "VARCHAR(14)", "NUMERIC(15,3)", "INTEGER NOT NULL"
    int caracteres = 0; // of a VARCHAR or CHAR, else 0
    bool varchar = false;
    bool dupla = false; // DOUBLE PRECISION
};

struct Tabela {
    QString nome;
    QList<Coluna> colunas;
    const Coluna *coluna(const QString &nome) const;
};

struct Indice {
    QString nome, tabela;
    QStringList colunas; // in the key's order; none for an index on an expression
    QString expressao;   // of an index on an expression ("NOME COLLATE WIN_PTBR")
    bool unico = false;
    bool descendente = false;
    QString sql; // the statement that makes it
};

struct Gatilho {
    QString nome, tabela;
    QString gerador; // the generator its body fills ID from, "" when none
    QString sql;     // the statement that makes it, as the script writes it
};

struct Esquema {
    QList<Tabela> tabelas;
    QStringList geradores;
    QList<Indice> indices;
    QList<Gatilho> gatilhos;
    const Tabela *tabela(const QString &nome) const;
};

// The statements of a script as isql reads it: comments left out, each
// statement without its terminator, SET TERM followed.
QStringList Comandos(const QString &script);
// What a script of the schema's kind creates: tables with their columns,
// generators, indexes, triggers. Everything else (keys, rows) is left out.
Esquema Le(const QString &script);

// The main and the local database's, read once from the program's copy of
// the scripts.
const Esquema &Principal();
const Esquema &Local();

} // namespace esquema
