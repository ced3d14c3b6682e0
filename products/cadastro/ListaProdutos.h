#pragma once
#include <QAbstractTableModel>
#include <QHash>
#include <QString>
#include <QVector>

namespace db {
class Connection;
}

// The registry's list of every product: code, name, unit, cost and price
// (table A), in code or name order, and nothing more of a product (a shop
// holds 100,000 of them; the product shown is read by its code). A product
// saved or deleted on the screen changes its one row; other terminals'
// changes show when the list is read again.
class ListaProdutos : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Linha {
        QString codigo, nome, unidade;
        double custo = 0, valor = 0;
    };

    explicit ListaProdutos(QObject *parent = nullptr);

    // Reads the list in name order (code order between equal names) or code
    // order. False with the database's text when the read failed (the list
    // is then empty).
    bool Carrega(db::Connection &c, bool porNome, QString *erro);
    bool PorNome() const { return m_porNome; }

    int Quantidade() const { return int(m_linhas.size()); }
    const Linha &At(int i) const { return m_linhas.at(i); }
    // The row of the first product with that code; -1 when none.
    int Posicao(const QString &codigo) const;

    // The product saved under `codigoAntes` (empty for a new one) now reads
    // `linha`: its row changes and goes to its place in the order. Returns
    // its row.
    int Atualiza(const QString &codigoAntes, const Linha &linha);
    // The product with that code is gone.
    void Remove(const QString &codigo);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    bool antes(const Linha &a, const Linha &b) const;
    void indexa();
    QVector<Linha> m_linhas;
    QHash<QString, int> m_posicao; // the first row of each code
    bool m_porNome = false;
};
