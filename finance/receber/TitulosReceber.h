#pragma once
#include <QDate>
#include <QString>
#include <QVariantMap>

namespace db {
class Connection;
}

// A receivable title: one row of RECARQ. Numbers are not unique (a number
// typed by hand may repeat), so a title is written by its ID.
struct TituloReceber {
    int id = 0;
    QString duplicata;
    int codigo = 0;
    QString nome;
    QDate emissao, vencimento, baixa; // invalid when empty
    double valor = 0, juros = 0, valor1 = 0, valor3 = 0; // 0 when empty
    int tipo = 0;
    QString banco;
    int nfiscal = 0, vendedor = 0, caixa = 0, caixaBaixa = 0, terminal = 0, fpagto = 0;
    QString hora;

    bool aberto() const { return !baixa.isValid(); }
};

inline const QString kMsgTituloJaBaixado = QStringLiteral("|          Titulo ja Baixado             |");

// The first title bearing the number (the lowest ID). False with the
// database's text on failure; *achou false when no row bears it.
bool LeTituloReceber(db::Connection &c, const QString &numero, TituloReceber *titulo, bool *achou,
                     QString *erro);
bool LeTituloReceberPorId(db::Connection &c, int id, TituloReceber *titulo, bool *achou, QString *erro);

enum class Quitacao { Feita, JaBaixado, Falhou };

// Settles title `id` only while it is still open: BAIXA and the given
// columns (names of RECARQ's columns; values bound), in the caller's
// transaction. JaBaixado (erro = kMsgTituloJaBaixado) when the row is
// settled already or gone, so the caller undoes the whole payment.
Quitacao QuitaTitulo(db::Connection &c, int id, const QDate &baixa, const QVariantMap &colunas,
                     QString *erro);
