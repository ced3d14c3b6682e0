#pragma once
#include <QString>
#include <QVariant>
#include <QVector>

namespace db {
class Connection;
}

// The registry's list of every customer in code order (CODIGO; rows without a
// code first), read a page at a time: the list holds only the rows on view
// and the three columns it shows, however many customers the shop has.
struct LinhaListaCliente {
    qint64 id = 0;
    QVariant codigo;
    QString nome;
    QString fantasia;
};

class ListaClientes {
public:
    explicit ListaClientes(db::Connection &c) : m_c(c) {}

    bool Conta(int *total, QString *erro) const;
    // `quantas` rows from position `inicio` (0 = the first).
    bool Pagina(int inicio, int quantas, QVector<LinhaListaCliente> *linhas, QString *erro) const;
    // The rows before the first one holding `codigo` (null: the rows without
    // a code come first): where a customer of that code starts in the list.
    bool Antes(const QVariant &codigo, int *posicao, QString *erro) const;

private:
    db::Connection &m_c;
};
