#pragma once
#include "finance/receber/TitulosReceber.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace db {
class Connection;
}

// The settlement of several open titles of one customer in one payment:
// the titles chosen, the interest worked out from a monthly rate, the
// checks of the confirmation, the writes and the receipt.

// --- The monthly rate ---------------------------------------------------------

inline const QString kArquivoCrJuros = QStringLiteral("c:\\kestrum\\tamsa\\CrJuros.ini");

// Line 0 of CrJuros.ini; "0" when the file or the line is missing.
QString LeTaxaCrJuros();
// The rate as the screen keeps it: a text that is not a number becomes "0".
QString NormalizaTaxaMes(const QString &texto);
// Writes the rate as the file's only line. False when it could not be
// written (the screen carries on: the rate is still in force).
bool GravaTaxaCrJuros(const QString &taxa);

// --- The titles of a customer and the choice ----------------------------------

struct TituloMarcado {
    TituloReceber titulo;
    bool marcado = false;
    // The interest this title added to the interest total when it was
    // chosen; taking it out of the choice takes exactly this back.
    double jurosSomados = 0;
};

// A customer's code as typed: trimmed; 0 when it is not a whole number.
int CodigoClienteDoTexto(const QString &texto);

class SelecaoTitulos {
public:
    // The open titles of the customer (by due date, titles without one
    // last, then by ID), none chosen. A code that is not a whole number or
    // is 0 empties the list. False with the database's text; the list is
    // then empty as well.
    bool Carrega(db::Connection &c, const QString &codigoTexto, QString *erro);
    void Limpa();

    int codigo() const { return m_codigo; }
    // The name written on the customer's first open title; empty without one.
    QString nomeCliente() const;
    const QList<TituloMarcado> &titulos() const { return m_titulos; }
    int quantidade() const { return int(m_titulos.size()); }

    // Chooses the title at `linha` or takes it out of the choice. Choosing
    // adds the interest of the moment `agora` at the monthly rate when that
    // interest is above 0.
    void Alterna(int linha, const QDateTime &agora, double taxaMes);
    // Chooses every title not chosen yet, as Alterna would.
    void MarcaTodas(const QDateTime &agora, double taxaMes);
    // Takes every title out of the choice: the totals are 0 again.
    void DesmarcaTodas();

    double totalMarcado() const;
    double totalJuros() const;
    double total() const { return totalMarcado() + totalJuros(); }
    // The titles chosen, in the list's order (due date, then ID).
    QList<TituloReceber> marcados() const;

private:
    int m_codigo = 0;
    QList<TituloMarcado> m_titulos;
};

// --- The confirmation ---------------------------------------------------------

inline const QString kMsgValorInferior = QStringLiteral("  Valor informado inferior ao permitido   ");
inline const QString kMsgFaltaData = QStringLiteral(" Faltando data da baixa...  ");
inline const QString kMsgNadaMarcado = QStringLiteral(" não houve baixa, verifique se marcou os titulos ");
// The label of the amount field, which the amount's messages name.
inline const QString kCampoValorRecebido = QStringLiteral("Valor recebido");

struct PedidoBaixa {
    QDate data;
    QString dataTexto; // as typed, for the receipt
    double recebido = 0;
    double excesso = 0; // recebido - the chosen total
};

// "Confirmar Baixa": the amount must be a number (quantia::Le) of at least
// 0,01 (a message naming the field otherwise), must reach the chosen total
// (compared in cents), and the date must be a date. True with the payment
// filled in; false with the message to show.
bool ConfereBaixa(double totalMarcado, const QString &valorTexto, const QString &dataTexto, PedidoBaixa *pedido,
                  QString *mensagem);

// --- The settlement -----------------------------------------------------------

enum class ResultadoBaixaVarios {
    Feita,
    NadaMarcado, // kMsgNadaMarcado
    JaBaixado,   // another terminal settled one of them: nothing written
    OutroTerminal, // another terminal changed one since the list read it (kMsgTituloAlterado), or held it
                   // past kEsperaTitulo (kMsgTituloEmUso): nothing written
    CaixaFechado, // no cash session open when the payment was written: nothing written
    Falhou,      // the database's text
};

struct BaixaVarios {
    ResultadoBaixaVarios resultado = ResultadoBaixaVarios::Falhou;
    QString erro;     // the message to show when not Feita
    int caixa = 0;    // the session written into CAIXABAIXA
    // The titles as settled, in due-date order (JUROS of the last one set
    // when the payment went above their sum).
    QList<TituloReceber> titulos;
};

// Settles the titles in one transaction, each by its ID and only while it
// is still open: BAIXA, CAIXABAIXA (the terminal's open session, read when
// the payment is written), VALOR3 = VALOR, TERMINAL, VALOR1 = VALOR when it
// was 0 or empty, and on the last one (by due date) JUROS = the excess when
// above 0. Each is written only while it is as `marcados` holds it (number,
// customer, name, dates, value: what the list showed and the payment was
// weighed against), else OutroTerminal. With no session open the payment is refused (CaixaFechado,
// erro = MsgTitulo::CaixaFechadoBaixa): money taken then would be in no
// closing report. When any of them was settled meanwhile or the database
// refuses, nothing of the payment stays. `caixaAtual` reads the terminal's
// open session.
BaixaVarios BaixaTitulosMarcados(db::Connection &c, const QList<TituloReceber> &marcados, const PedidoBaixa &pedido,
                                 int terminal, const std::function<int()> &caixaAtual);

// --- The receipt --------------------------------------------------------------

struct ReciboBaixaVarios {
    QString nomeTitulo; // the NOME written on the last settled title
    int codigoCliente = 0;
    QList<TituloReceber> titulos;
    QString dataBaixa; // the settlement date as typed
    double recebido = 0;
    double excesso = 0;
    int caixa = 0;
    int terminal = 0;
};

// A receipt's centred line: the trimmed text after 20 - h blanks, h half its
// length rounded up; no blanks when that is not above 0.
QString CentraRecibo(const QString &texto);

// The 40-column payment receipt listing the titles. The customer's name,
// address, city and phone are read by code (empty when no customer has
// it); the shop's lines come from the session. Empty with the database's
// text when the customer could not be read.
QStringList TextoReciboBaixaVarios(db::Connection &c, const ReciboBaixaVarios &r, QString *erro);
