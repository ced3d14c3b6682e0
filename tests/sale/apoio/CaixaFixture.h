#pragma once
#include "core/nucleo/Login.h"
#include "tests/support/TestSupport.h"

#include <QDate>

#include <memory>

// A terminal of the shop on fresh embedded databases (bare schema): the
// data module, the session values of a logged-in operator on terminal 1,
// the shop's header, payment types, sellers, customers, products and a kit.
// The clock stands at 10/03/2025 14:30.
class CaixaFixture {
public:
    CaixaFixture();
    ~CaixaFixture();

    // Runs a statement on the main / local database; false (and a test
    // failure message) when the database refuses.
    bool main(const QString &sql);
    bool local(const QString &sql);
    // One value of a query on the main / local database (first row, first column).
    QVariant valorMain(const QString &sql);
    QVariant valorLocal(const QString &sql);

    // The sessions and sales of two terminals, written as the sale commits,
    // the expense, withdrawal and receivables screens write them:
    //   terminal 1: session 3 (closed, opening 150,00) and session 4 (open);
    //   terminal 2: session 3, and session 8 in which it settled one of
    //   terminal 1's instalments.
    // Returns false when a statement failed.
    bool sessoesDeDoisTerminais();

    // A cash sale as the cash-sale commit writes it: header, one settled
    // payment row per line (code "cc" and amount), ledger rows per item.
    struct Item {
        QString codigo;
        double quantidade;
        double preco;
        bool devolucao = false;
    };
    struct Pagamento {
        QString tipo; // two digits
        double valor;
        bool baixado = true;
    };
    bool vendaAVista(int terminal, int caixa, int contador, int vendedor, int cliente, const QString &nome,
                     const QVector<Item> &itens, const QVector<Pagamento> &pagamentos, double desconto = 0,
                     double frete = 0);

    // A term sale as the term-sale commit writes it: the discount as an
    // expense "Desconto Cupom" + "Cx:nn Num:nnnn", a settled down payment
    // (type and amount; none when 0), one receivable per instalment (open,
    // or settled when baixado), the header without ID, discounts or fee
    // columns (the fee in FRETE), one exit per item with its "DSC:"/"KIT:"
    // history, return lines as entries.
    struct Parcela {
        QString tipo; // two digits
        QDate vencimento;
        double valor;
        bool baixado = false;
    };
    bool vendaAPrazo(int terminal, int caixa, int contador, int vendedor, int cliente, const QString &nome,
                     const QVector<Item> &itens, const QString &tipoEntrada, double entrada,
                     const QVector<Parcela> &parcelas, double desconto = 0, double taxa = 0);

    std::unique_ptr<testsupport::TempRoot> root;
    std::unique_ptr<TLogon> logon;

private:
    int m_duplicata = 100;
};
