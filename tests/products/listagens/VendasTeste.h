#pragma once
// A cash sale written by the cash-sale commit, for the listings' tests.
#include <QDate>
#include <QString>
#include <QVector>

namespace db {
class Connection;
}

struct VendaTeste {
    struct Item {
        QString codigo; // "DEV#" + code for a return
        QString nome;
        double quantidade = 1;
        double valor = 0; // negative on a return
    };
    int terminal = 1, caixa = 1, contador = 1;
    int vendedor = 1;
    QString cliente = QStringLiteral("0");
    QString nomeCliente;
    QDate dia;
    QVector<Item> itens;
    double valor = 0, desconto = 0, taxa = 0;
    double dinheiro = 0; // paid in type 01; nothing when 0
};

// Writes the sale in one transaction as the payment screen does. False with
// the database's text.
bool GravaVendaTeste(db::Connection &c, const VendaTeste &v, QString *erro);
