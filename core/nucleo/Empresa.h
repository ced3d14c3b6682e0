#pragma once
#include <QString>
#include <QVariant>

namespace db {
class Connection;
}

// The shop's own row (EMPRESA, one row) as the program reads it: a small
// value read where it is needed and not kept across a sale, so a change made
// on another terminal counts from the next read. The record screen
// (TFormEmpresa) edits the row itself.
struct DadosEmpresa {
    bool lida = false;     // the row was there
    QString nome;          // EMPRESA
    QString endereco;
    QString cidade;
    QString estado;
    QString cnpj;
    QString inscricao;     // IESTADUAL
    QString telefone;
    QString chave;         // CHAVE: the price tables' titles, 13 characters each
    double pontos = 0;     // PONTOS: amount of a sale per loyalty point; 0 = none
    double sangria = 0;    // SANGRIA: the withdrawal limit
    QVariant usarBalanca;  // USARBALANCA ("N": the scale's labels are not read)
    QVariant configBalanca; // CONFIGBALANCA: the scale labels' layout
    int scl1 = 0;          // SCL1: 1 when the term-sale screen's keyboard is on
};

// Reads the row on `c`. False with the database's text in *erro when the
// read fails; a table without a row reads as the defaults (lida false).
bool LeEmpresa(db::Connection &c, DadosEmpresa *empresa, QString *erro = nullptr);

// The three price tables' titles kept in EMPRESA.CHAVE: 13 characters each
// at positions 1, 14 and 27, as they stand (a blank slot is a blank title).
QStringList TitulosTabelas(const QString &chave);
// The title of table i (0, 1, 2) with a blank slot read as its default
// ("Varejo", "Atacado", "Promocao").
QString TituloTabelaOuPadrao(const QString &chave, int i);
// The column's value for three titles: each cut or padded to 13 characters,
// 39 in all.
QString ChaveDosTitulos(const QStringList &titulos);
// Stores the three titles (CHAVE) on the shop's row. A title past its 13
// characters, or with a character outside the shop's set, is refused naming
// its field ("Titulo da 2 Tabela"), nothing stored.
inline constexpr int kTamanhoTituloTabela = 13;
QString CampoTituloTabela(int i);
bool GravaTitulosTabelas(db::Connection &c, const QStringList &titulos, QString *erro = nullptr);

// Turns the term-sale screen's keyboard on or off for the whole shop (SCL1).
bool GravaTecladoEmpresa(db::Connection &c, bool ligado, QString *erro = nullptr);
