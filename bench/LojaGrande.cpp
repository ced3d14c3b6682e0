/*
 * Fills an empty shop with generated products and stock movements. Carrega sends two looping
 * blocks, sized by Produtos and Razoes, then recomputes index statistics; its && chain stops at
 * the first statement that fails. Barras rebuilds the barcode that the first block writes, so the
 * two formats must change together.
 */
#include "bench/LojaGrande.h"

#include "bench/LojaBench.h"
#include "platform/db/Connection.h"

namespace lojagrande {

int Produtos()
{
    // Read once and then fixed for the process, so loading and later checks use the same size.
    static const int n = bench::Quantidade("MARVETTA_BENCH_PRODUTOS", 100000);
    return n;
}

int Razoes()
{
    return Produtos() * 10;
}

QString Barras(int produto)
{
    // Product 42 gives 7890000000042.
    return QStringLiteral("789%1").arg(produto, 10, 10, QLatin1Char('0'));
}

// In the ledger, i divided by the product count is the round: with 100,000 products, rows 0 to
// 99,999 are entries of 50, the next 100,000 exits of 1, and so on in turn.
bool Carrega(db::Connection &c)
{
    // Two statements, each a loop inside the engine.
    return bench::Executa(c, QStringLiteral(
                          "EXECUTE BLOCK AS DECLARE i INTEGER = 1; BEGIN "
                          "WHILE (i <= %1) DO BEGIN "
                          "INSERT INTO PRODUTOS (ID, CODIGO, NOME, UNIDADE, VALOR, VALOR1, VALOR2, CODBARRA, BALANCA, "
                          "ETIQUETA, GRADE, ATIVAPROM, VLRPROM, QUANTPROM, CAIXA) VALUES (:i, LPAD(:i, 6, '0'), "
                          "'PRODUTO ' || :i, 'UN', 1 + MOD(:i, 97), 1 + MOD(:i, 89), 1 + MOD(:i, 83), "
                          "'789' || LPAD(:i, 10, '0'), 'N', 'N', 'N', IIF(MOD(:i, 10) = 0, 'S', 'N'), 0.5, 3, 0); "
                          "i = i + 1; END END")
                          .arg(Produtos()))
           && bench::Executa(c, QStringLiteral("EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN "
                                        "WHILE (i < %1) DO BEGIN "
                                        "INSERT INTO ESTFIC (CODIGO, DATA, HISTORICO, ENTRADA, SAIDA) VALUES "
                                        "(LPAD(1 + MOD(:i, %2), 6, '0'), DATEADD(MOD(:i, 365) DAY TO DATE '2024-01-01'), "
                                        "'MOVIMENTO', IIF(MOD(:i / %2, 2) = 0, 50, 0), IIF(MOD(:i / %2, 2) = 1, 1, 0)); "
                                        "i = i + 1; END END")
                             .arg(Razoes())
                             .arg(Produtos()))
           && bench::Executa(c, QStringLiteral("SET STATISTICS INDEX IX_PRODUTOS_CODIGO"))
           && bench::Executa(c, QStringLiteral("SET STATISTICS INDEX IX_PRODUTOS_CODBARRA"))
           && bench::Executa(c, QStringLiteral("SET STATISTICS INDEX IX_ESTFIC_CODIGO"));
}

} // namespace lojagrande
