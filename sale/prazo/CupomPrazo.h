#pragma once
#include "sale/fechamento/CupomVenda.h"

#include <functional>

// The term-sale receipt: 40 columns for a receipt printer (the cash sale's
// header, customer and item blocks, then the down payment, the signature
// line when an instalment stays open, and the sale's receivables), or 80
// columns for A4 paper. It ends on a device with the drawer kick ESC "v" "d"
// as its last line.

struct TituloCupom {
    QString duplicata;
    QString vencimento; // as shown, "dd/mm/yy"
    double valor = 0;
};

struct DadosCupomPrazo {
    bool colunas80 = false;     // Cupom.INI line 8 other than "1"
    bool soTotais = false;      // 80 columns: line 6 "S" prints the totals only
    bool imprimeCliente = false; // line 7 "S"
    int avanco = 5;             // line 15: empty lines at the end
    EmpresaCupom empresa;       // telefone: EMPRESA's (40) or telefone.db's (80)
    ClienteCupom cliente;
    int terminal = 0;
    QString referencia;         // "Cx:03 Num:0005"
    QDateTime momento;
    QString vendedor;           // the seller's name
    QList<ItemVenda> itens;
    QHash<QString, ItensOrdem> ordens;
    double desconto = 0;
    double taxa = 0;
    double entrada = 0;
    double recebido = 0;        // the amount received (the down payment)
    double saldo = 0;           // Label25
    QString tipoParcelas;       // ComboBox3's text
    bool tipoBaixa = false;     // the instalment type settles at once (BX "S")
    bool parcelaAberta = false; // the sale left an instalment open
    QString operador;
    QList<TituloCupom> titulos; // 40: the sale's receivables; 80: its customer-account rows
    QString mensagem;           // Edit4
    QStringList rodape;         // Comanda.INI lines 0-3
};

// A line centred in 80 columns: 40 minus half its length (halves up).
QString CentraCupom80(const QString &linha);

QStringList TextoCupomPrazo(const DadosCupomPrazo &d);

// ESC "v" "d": the drawer kick that ends the term-sale receipt on a port or printer.
QString KickGavetaPrazo();

