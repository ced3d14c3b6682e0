/*
 * Fills a test shop with a small stock ledger whose sums can be worked out by hand, and holds the
 * report text those sums must give. Preenche inserts groups, then products, then ledger rows
 * through an open LojaTela; PosicaoVenda returns the lines a test compares with the position built
 * from those same rows. The three dates are the period and the day the rows were placed around, so
 * a row, a date and an expected line have to change together.
 */
#pragma once
// One hand-made shop for every stock report: two groups, a grid product
// with cells of 0,04 and 0,06, negative stock, rows of 31/12/2000, rows on
// both bounds of March 2024 and on the day after, codes "123" and "000123",
// a code without product, a product without rows, a blank name, a code on
// two products, expiries on and after 31/03/2024.
#include "tests/sale/apoio/LojaTela.h"

#include <QStringList>

namespace razaoteste {

// First day of the period, itself inside it. For 000123 the 20 bought on 15/02 are the opening
// stock, while the 5 sold on 01/03 already count as an exit.
inline const QDate kInicio(2024, 3, 1);
// Last day, also inside. The 2 sold of 000123 on 31/03 count and the 7 bought on 01/04 don't, so a
// sum up to this date gives 20 - 5 - 2 = 13.
inline const QDate kFim(2024, 3, 31);
// Falls after the April purchase and before the one of 20/05, so stock as of today differs from
// the whole ledger: 20 for 000123 (20 - 5 - 2 + 7) against 80, which also takes in the 10 of 2000
// and the 50 of May.
inline const QDate kHoje(2024, 4, 15);

// Needs an open shop without these rows: it only inserts, so a second run on the same data would
// double the ledger sums. On false the shop may be partly filled, as nothing here undoes the
// earlier inserts; callers must check the result.
inline bool Preenche(LojaTela &loja)
{
    // A column left out of an insert is part of the data: 000400 has no average cost, and the
    // stored month shows it as 0. GCOL and GROW count from 1 over the names in gradecol and
    // graderow, so 3, 2 is G/PRETA.
    const QStringList comandos = {
        "insert into tipos (id, codigo, nome) values (1, 1, 'BEBIDAS')",
        "insert into tipos (id, codigo, nome) values (2, 2, 'LIMPEZA')",
        // code, name, group, price A, cost, average, supplier, minimum, unit, brand, colour, number, expiry
        "insert into produtos (codigo, nome, classe, valor, custo, medio, fornecedor, minimo, unidade, marca, cor,"
        " numero, validade, referencia) values ('000123', 'AGUA MINERAL 500ML', 1, 2.5, 1, 0.9, 7, 100, 'UN',"
        " 'CRISTALINA', 'INCOLOR', '500', '2024-03-31', 'REF-AGUA')",
        "insert into produtos (codigo, nome, classe, valor, custo, medio, fornecedor, minimo, unidade, marca)"
        " values ('000200', 'REFRIGERANTE COLA 2L', 1, 6, 4, 5, 8, 0, 'UN', 'GELADA')",
        "insert into produtos (codigo, nome, classe, valor, custo, medio, fornecedor, minimo, unidade, validade)"
        " values ('000300', 'DETERGENTE NEUTRO', 2, 3, 2, 2, 9, 5, 'UN', '2024-04-01')",
        "insert into produtos (codigo, nome, classe, valor, custo, fornecedor, minimo, unidade, grade, gradecol,"
        " graderow, validade) values ('000400', 'CAMISETA BASICA', 2, 30, 12.5, 9, 100, 'PC', 'S', '4@P@M@G@',"
        " '3@AZUL@PRETA@', '2024-02-10')",
        "insert into produtos (codigo, nome, classe, valor, custo, fornecedor, minimo, unidade, validade)"
        " values ('000500', 'SABAO EM BARRA', 2, 1.5, 1, 9, 10, 'UN', '2000-06-30')",
        "insert into produtos (codigo, nome, classe, valor, custo, unidade) values ('000600', '   ', 2, 1, 1, 'UN')",
        "insert into produtos (codigo, nome, classe, valor, custo, fornecedor, unidade)"
        " values ('000700', 'VASSOURA', 2, 10, 6, 9, 'UN')",
        "insert into produtos (codigo, nome, classe, valor, custo, fornecedor, unidade)"
        " values ('000700', 'VASSOURA REPETIDA', 1, 99, 99, 1, 'UN')",
        // 000123, also typed "123"
        "insert into estfic (codigo, data, historico, entrada, saida, nfiscal) values ('000123', '2000-12-31', 'SALDO ANTIGO', 10, 0, null)",
        "insert into estfic (codigo, data, historico, entrada, saida, nfiscal) values ('000123', '2024-02-15', 'COMPRA NF 881 DISTRIBUIDORA AGUAS CLARAS', 20, 0, 881)",
        "insert into estfic (codigo, data, historico, entrada, saida, nfiscal) values ('000123', '2024-03-01', 'VENDA', 0, 5, 101)",
        "insert into estfic (codigo, data, historico, entrada, saida, nfiscal) values ('123', '2024-03-10', 'ACERTO', 4, 0, null)",
        "insert into estfic (codigo, data, historico, entrada, saida, nfiscal) values ('000123', '2024-03-31', 'VENDA', 0, 2, 102)",
        "insert into estfic (codigo, data, historico, entrada, saida, nfiscal) values ('000123', '2024-04-01', 'COMPRA', 7, 0, 882)",
        "insert into estfic (codigo, data, historico, entrada, saida, nfiscal) values ('000123', '2024-05-20', 'COMPRA FUTURA', 50, 0, 883)",
        // 000200: opening -3, entries 1, exits 2
        "insert into estfic (codigo, data, historico, entrada, saida) values ('000200', '2024-02-10', 'VENDA', 0, 3)",
        "insert into estfic (codigo, data, historico, entrada, saida) values ('000200', '2024-03-05', 'COMPRA', 1, 0)",
        "insert into estfic (codigo, data, historico, entrada, saida) values ('000200', '2024-03-20', 'VENDA', 0, 2)",
        // 000300
        "insert into estfic (codigo, data, historico, entrada, saida) values ('000300', '2024-01-10', 'COMPRA', 12, 0)",
        "insert into estfic (codigo, data, historico, entrada, saida) values ('000300', '2024-03-15', 'VENDA', 0, 2.5)",
        // 000400 grid: M/AZUL 0,04; G/AZUL 0,06; G/PRETA 5; P/AZUL 2 - 2 = 0
        "insert into estfic (codigo, data, historico, entrada, saida, gcol, grow) values ('000400', '2024-02-01', 'GRADE', 0.04, 0, 2, 1)",
        "insert into estfic (codigo, data, historico, entrada, saida, gcol, grow) values ('000400', '2024-02-01', 'GRADE', 0.06, 0, 3, 1)",
        "insert into estfic (codigo, data, historico, entrada, saida, gcol, grow) values ('000400', '2024-02-01', 'GRADE', 5, 0, 3, 2)",
        "insert into estfic (codigo, data, historico, entrada, saida, gcol, grow) values ('000400', '2024-02-01', 'GRADE', 2, 0, 1, 1)",
        "insert into estfic (codigo, data, historico, entrada, saida, gcol, grow) values ('000400', '2024-03-02', 'GRADE', 0, 2, 1, 1)",
        // a code without product, a blank name, a code on two products
        "insert into estfic (codigo, data, historico, entrada, saida) values ('999999', '2024-03-10', 'PERDIDO', 5, 0)",
        "insert into estfic (codigo, data, historico, entrada, saida) values ('000600', '2024-03-10', 'SEM NOME', 1, 0)",
        "insert into estfic (codigo, data, historico, entrada, saida) values ('000700', '2024-02-20', 'COMPRA', 3, 0)",
    };
    // List order is insertion order, and it matters for 000700: the balance keeps the product
    // stored first, VASSOURA, not VASSOURA REPETIDA.
    for (const QString &s : comandos)
        if (!loja.sql(s))
            return false;
    return true;
}

// The current stock position of that shop at sale price, line by line.
inline QStringList PosicaoVenda()
{
    // Compared as exact text, so every space counts. 000123 shows 80, not 84, because the 4 typed
    // under "123" are not joined to it. The 0,04 of M/AZUL is missing from the cell table but
    // still counts in the 5,1. Group 2 is 9,5 + 5,1 + 3 = 17,6 and 28,50 + 153,00 + 30,00 =
    // 211,50. Codes 999999, 000500 and 000600 and the second 000700 give no line.
    return {
        "Grupo..: 1 - BEBIDAS",
        QString(52, '-'),
        "000123 AGUA MINERAL 500ML                              2,50         80        200,00",
        "000200 REFRIGERANTE COLA 2L                            6,00         -4        -24,00",
        QString(60, ' ') + "----------- -------------",
        "                                        Total do Grupo              76        176,00",
        " ",
        "Grupo..: 2 - LIMPEZA",
        QString(52, '-'),
        "000300 DETERGENTE NEUTRO                               3,00        9,5         28,50",
        "000400 CAMISETA BASICA                                30,00        5,1        153,00",
        "-------------------",
        "|  COR/TAM |     G    |",
        "-------------------",
        "|   AZUL   |   0,06   |",
        "-------------------",
        "|   PRETA  |     5    |",
        "-------------------",
        " ",
        "000700 VASSOURA                                       10,00          3         30,00",
        QString(60, ' ') + "----------- -------------",
        "                                        Total do Grupo            17,6        211,50",
        " ",
        QString(90, '-'),
        "                                        Total Geral               93,6        387,50",
    };
}

} // namespace razaoteste
