#pragma once
// The two plain-text listings over a range of cash sessions: each seller's
// sales (attendance) and the freight charged per session. Both are composed
// here as lines and shown by the text preview.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace db {
class Connection;
}

inline const QString kMsgCaixaInvalido = QStringLiteral("|     Numero do caixa deve ser um número inteiro     |");
inline const QString kMsgTerminalInvalido = QStringLiteral("|     Numero do terminal deve ser um número inteiro     |");

// --- Attendance ---------------------------------------------------------------------

// The seller choice: "0000  Todos", then "0012  NAME" per seller in code order.
QString ItemTodosVendedores();
QString ItemVendedorAtendimento(int codigo, const QString &nome);

struct VendedorAtendimento {
    int codigo = 0;
    QString nome;
};
// Every seller, in code order.
bool LeVendedores(db::Connection &c, QVector<VendedorAtendimento> *vendedores, QString *erro);
// The highest session among the sale headers (0 when there is none).
bool UltimoCaixaVendas(db::Connection &c, int *caixa, QString *erro);

// The fields of the attendance screen, as typed.
struct FiltroAtendimento {
    QString terminal;
    QString caixaDe, caixaAte;
    QString vendedor; // the chosen item; its first four characters name the seller, "0000" all
};
// Empty when the fields can run; else the message to show (a session or a
// terminal that is no whole number).
QString ConfereAtendimento(const FiltroAtendimento &f);

struct VendaAtendimento {
    QVariant nota;
    QString cliente;
    QVariant vendedor;
    double valor = 0;
    double descontos = 0;
};
// The sale headers of the terminal and the sessions (of one seller, or all),
// by seller and number.
bool LeVendasAtendimento(db::Connection &c, const FiltroAtendimento &f, QVector<VendaAtendimento> *vendas,
                         QString *erro);

// The listing's lines: header, one block per seller (opened by a blank line
// and "Operador: " with the seller's code and name, closed by its subtotal),
// then the count and total of the sales.
QStringList TextoAtendimento(const QString &empresa, const FiltroAtendimento &f,
                             const QVector<VendaAtendimento> &vendas, const QHash<int, QString> &nomesVendedores);

// --- Freight ---------------------------------------------------------------------------

// A session field: the text when it is a whole number, else "0".
QString CaixaDoCampo(const QString &texto);

struct FreteCaixa {
    int caixa = 0;
    double total = 0;
};
// The freight of this terminal's sessions de..ate, one row per session with
// sales, in session order.
bool LeFretes(db::Connection &c, int terminal, int de, int ate, QVector<FreteCaixa> *fretes, QString *erro);

struct EmpresaFrete {
    QString nome, endereco, cidade, estado;
};
QStringList TextoFrete(const EmpresaFrete &empresa, int de, int ate, const QVector<FreteCaixa> &fretes);
