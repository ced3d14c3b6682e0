#pragma once
#include "sale/prazo/CupomPrazo.h"
#include "sale/prazo/ParcelasPrazo.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

// What the term-sale screen reads and writes besides the sale itself.
// Each takes the connection it works on and answers false with the
// database's text in *erro when the database refuses.

// The payment types as the screen's two lists show them: "04-CARNÊ" (none
// when they cannot be read).
QStringList TiposDePagamentoPrazo(db::Connection &principal);
// The closing report's scratch amounts start again at 0 when the screen
// opens (FORMAPAGA.VALOR), run again while other terminals write the same
// rows (db::EmTransacao). A failure changes nothing the sale needs; the
// screen shows it.
bool ZeraValoresFormasPagamento(db::Connection &principal, QString *erro);

// A customer as the screen checks it.
struct ClientePrazo {
    bool encontrado = false;
    QString codigo; // plain whole number
    QString nome;
    bool bloqueado = false;
    double limite = 0;
};
// A code that is not a whole number names no customer and never reaches the SQL.
bool LeClientePrazo(db::Connection &principal, const QString &codigo, ClientePrazo *cliente, QString *erro);
// The first customer by code, the screen's placeholder until the opener sets its own.
bool PrimeiroClientePrazo(db::Connection &principal, ClientePrazo *cliente);
// The customer's open amount already due before `hoje`.
bool DebitoVencido(db::Connection &principal, const QString &cliente, const QDate &hoje, double *valor, QString *erro);
// The customer's open titles, by code and number (none for a code that is no whole number).
bool TitulosAbertos(db::Connection &principal, const QString &cliente, QList<TituloAberto> *titulos, QString *erro);

// The quote being billed, as the screen takes its terms. Not its discount:
// billing priced the sale's lines less it already.
struct OrcamentoPrazo {
    QString vendedor;  // whole number as text
    QString forma;     // "04 - Carnê" or "04-CARNÊ"
    QString parcelas;  // NPARCELA, trimmed
    QString observacao;
    QString cliente;   // CODCLIENTE, trimmed
};
// False when the quote is not there (or cannot be read).
bool LeOrcamentoPrazo(db::Connection &principal, double numero, OrcamentoPrazo *orcamento);

// The term sales' note counter of a session (CONTDATA.NUMERADOR on the local
// database): 0 when there is none.
int NumeradorDaSessao(db::Connection &local, int caixa);
bool GravaNumeradorDaSessao(db::Connection &local, int caixa, int numerador, QString *erro = nullptr);

// The titles the receipt lists: with 80 columns the sale's customer-account
// rows (CRECEBER), else the sale's receivables of this session and terminal.
QList<TituloCupom> TitulosDoCupomPrazo(db::Connection &principal, qint64 nf, int caixa, int terminal, bool colunas80);

// A person as the booklet and the promissory notes print them.
struct PessoaDocumento {
    QString nome, endereco, cidade, estado, cnpj;
};
// The customer (empty when not found or unreadable).
PessoaDocumento PessoaDoCliente(db::Connection &principal, const QString &codigo);
