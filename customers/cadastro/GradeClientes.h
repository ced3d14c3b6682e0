#pragma once
#include "customers/cadastro/ListaClientes.h"

#include <QAbstractTableModel>
#include <QHash>

// The registry's grid of CODIGO, NOME and FANTASIA over every customer in
// code order, read from the database a page at a time as rows come into
// view (ListaClientes): opening it reads the count and the first page, not
// the table.
class GradeClientes : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GradeClientes(db::Connection &c, QObject *parent = nullptr);

    // Counts the rows again and forgets the pages read (after a row was
    // created, deleted or changed). False with the database's text.
    bool Recarrega(QString *erro = nullptr);
    int Total() const { return m_total; }

    // The row at a position; a row with id 0 when it cannot be read.
    LinhaListaCliente Linha(int posicao) const;
    // Where the row with this ID and code stands; -1 when it is not found.
    int Posicao(qint64 id, const QVariant &codigo) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Pages read from the database since the last Recarrega (tests).
    int PaginasLidas() const { return m_lidas; }

    static constexpr int kPagina = 100;

private:
    const QVector<LinhaListaCliente> *pagina(int numero) const;
    ListaClientes m_lista;
    int m_total = 0;
    mutable QHash<int, QVector<LinhaListaCliente>> m_paginas;
    mutable int m_lidas = 0;
};
