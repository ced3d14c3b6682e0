#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

namespace db {
class Connection;
class MemTable;
} // namespace db

// The ABC curve of the sales of a period: groups of product and unit price
// from the ledger's sale rows, by value, each with its share and class.
namespace curvaabc {

struct LinhaAbc {
    QString codigo;
    QString nome;
    double quan = 0;
    double valor = 0;
    double total = 0;
    double perc = 0;
    QString abc;
    double index = 0; // minus the total
};

// Shares over every row, classes by the running share (current row
// included): A below 80, B below 95, C from there. Sorts by value, equal
// values in code order.
void Classifica(QVector<LinhaAbc> &linhas);

// The N groups of highest value of the period (dates inclusive), their shares
// and classes taken over every group of the period. Names looked up by code.
bool Curva(db::Connection &c, const QDate &de, const QDate &ate, int n, QVector<LinhaAbc> *linhas, QString *erro);

// The statements Curva runs: the N groups of highest value with the
// period's total, then the names of the codes found, a hundred a statement.
QString SqlCurva(const QDate &de, const QDate &ate, int n, QVariantList *valores);
struct ComandoNomes {
    QString sql;
    QVariantList valores;
};
QVector<ComandoNomes> SqlNomesCurva(const QStringList &codigos);

// "Numero de Itens": a whole number, else 100.
int NumeroItens(const QString &texto);

void Preenche(db::MemTable &t, const QVector<LinhaAbc> &linhas);

} // namespace curvaabc
