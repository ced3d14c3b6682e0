#pragma once
#include "core/nucleo/ListaGrade.h"

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <QVector>

namespace db {
class Connection;
} // namespace db
struct EstoqueCelula;

// The size/colour grid of a product as its screens show it: a string grid
// without fixed rows or columns whose row 0 holds the size titles (from
// column 1), column 0 the colour titles (from row 1), and whose body cells
// hold text (a quantity typed, or the stock shown). The corner cell holds no
// title. A grid has at least one column and one row.
class CelulasGrade : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CelulasGrade(QObject *parent = nullptr);

    // Sizes and colours as read from the two lists; an empty list gives one
    // column (row). The body starts empty.
    void Carrega(const TitulosGrade &tamanhos, const TitulosGrade &cores);
    void Carrega(const QString &gradeCol, const QString &gradeRow);

    int Colunas() const { return m_colunas; }
    int Linhas() const { return int(m_celulas.size()); }
    QString Texto(int coluna, int linha) const;
    // A title cell keeps no "@".
    void setTexto(int coluna, int linha, const QString &texto);
    static bool Titulo(int coluna, int linha) { return (coluna == 0) != (linha == 0); }

    void AdicionaTamanho(const QString &titulo);
    void AdicionaCor(const QString &titulo);
    // Removes size k (column k, k >= 1): each later column moves one place
    // left with its title and quantities. False when there is no size k.
    bool RemoveTamanho(int k);
    bool RemoveCor(int k);

    QStringList Tamanhos() const; // titles of columns 1..last
    QStringList Cores() const;    // titles of rows 1..last
    QString ListaTamanhos() const { return EscreveListaGrade(Tamanhos()); }
    QString ListaCores() const { return EscreveListaGrade(Cores()); }

    // The stock of each cell ("0.###"); what lies outside every cell (rows
    // written without a cell, or with only a size or a colour) in the corner.
    void MostraEstoque(const QVector<EstoqueCelula> &estoque);

    // The quantities typed: one per body cell holding anything but blanks,
    // sizes left to right and within a size colours top to bottom; a cell
    // holding what is no number gives NaN (never 0), for the rule to refuse.
    struct Quantidade {
        int coluna = 0; // GCOL
        int linha = 0;  // GROW
        double quantidade = 0;
    };
    QVector<Quantidade> Quantidades() const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QVector<QStringList> m_celulas; // [linha][coluna]
    int m_colunas = 1;
};

// What the grid screens read of a product.
struct ProdutoGrade {
    bool achado = false;
    QString codigo, nome;
    QString gradeCol, gradeRow; // the lists as stored
};
// The product with that code (the first, should the code repeat). False with
// the database's text in *erro when the read failed; a code no product has
// reads as not found.
bool LeProdutoGrade(db::Connection &c, const QString &codigo, ProdutoGrade *produto, QString *erro);

// The shop's default grid (EMPRESA.GRADECOL / GRADEROW).
bool LeGradePadrao(db::Connection &c, QString *gradeCol, QString *gradeRow, QString *erro);
// The lists as a refusal names them.
inline const QString kCampoTamanhosGrade = QStringLiteral("Tamanhos");
inline const QString kCampoCoresGrade = QStringLiteral("Cores");
// Stores the default grid. A list its column cannot hold whole, or with a
// character outside the shop's set, is refused naming it (both writers).
bool GravaGradePadrao(db::Connection &c, const QString &gradeCol, const QString &gradeRow, QString *erro);
// Stores a product's two lists together.
bool GravaListasProduto(db::Connection &c, const QString &codigo, const QString &gradeCol, const QString &gradeRow,
                        QString *erro);
