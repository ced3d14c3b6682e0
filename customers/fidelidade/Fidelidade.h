#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

// Loyalty points: the shop-wide base (EMPRESA.PONTOS, the reais of a sale
// that earn one point), the reset of every customer's points, the
// redemption of a customer's points with its slip, and what the debit view
// shows of a customer. The sales add the points (sale/fechamento).

// The base as the settings screen shows it: a whole number ("0" mask).
QString TextoBasePontos(double base);
// Reads EMPRESA.PONTOS; 0 when the shop has no row or no base.
bool LeBasePontos(db::Connection &c, double *base, QString *erro);

// "Confirmar" of the settings: the base is money, stored as a whole number
// (rounded); one that is no number, below 0 or past 9.999.999,99 is refused
// naming kCampoBasePontos, nothing stored; a reset other than "S" is "N". The base and,
// with "S", every customer's points at 0 in one transaction. *baseGravada
// (when given) gets the text stored.
inline const QString kCampoBasePontos = QStringLiteral("Valor Base R$");
bool GravaFidelidade(db::Connection &c, const QString &base, const QString &zerar, QString *baseGravada,
                     QString *erro);

// A typed count of points: a whole number (32 bits, sign allowed), else 0.
int PontosDoTexto(const QString &texto);
// A customer's points on the redemption screen: a balance that is not a
// whole number (points written by another program) shows as "0".
QString TextoPontos(double pontos);

// The customer whose points are redeemed, read by its code.
struct ClientePontos {
    bool existe = false;
    int id = 0;
    int codigo = 0;
    QString nome, endereco, bairro, cidade, estado, fone;
    double pontos = 0;
};
bool LeClientePontos(db::Connection &c, int codigo, ClientePontos *cliente, QString *erro);

enum class Resgate { Feito, AcimaDoSaldo, Negativo, Falhou };
// "Valor superior ao pontos obtidos" and "Valor negativo não permitido".
QString MensagemResgate(Resgate r);

// Takes `pontos` off the customer's stored balance: one statement that
// lowers the row only while it still holds them, so points a sale of
// another terminal added meanwhile stay. AcimaDoSaldo when the stored
// balance is short of them (nothing written), Negativo below 0. The balance
// left comes back in *saldo.
Resgate ResgataPontos(db::Connection &c, const ClientePontos &cliente, int pontos, double *saldo, QString *erro);

// What the redemption slip prints besides the customer.
struct DadosComprovante {
    QString empresa, endereco, cidade, estado, cnpj, telefone;
    int terminal = 0;
    QDateTime momento;
};
// A 40-column line centred as the slips centre: 20 less half its length
// (rounded up) blanks before it.
QString CentralizaComprovante(const QString &texto);
// The redemption slip, line by line.
QStringList ComprovanteResgate(const DadosComprovante &dados, const ClientePontos &cliente, int pontos);

// The debit view: a typed code that is not a whole number is customer 0.
int CodigoClienteDigitado(const QString &texto);
// The customer's name (blank when no customer has the code) and its
// balance owed, the registry's "Saldo Devedor".
bool LeDebitoCliente(db::Connection &c, int codigo, QString *nome, double *saldo, QString *erro);
// "Saldo  " and the balance ("0.00"; negative when credits exceed the
// open titles).
QString TextoSaldoDebito(double saldo);
