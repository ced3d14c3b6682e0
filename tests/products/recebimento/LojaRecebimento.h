#pragma once
// The shop of the receipt's tests: suppliers, products with a ledger, a
// pending purchase order, rows read back in a fixed order.
#include "tests/products/apoio/LojaProdutos.h"

#include <QStringList>

// The columns the tests read back of the payables, their history and the
// stock ledger.
inline const QStringList kColunasPagar{"DUPLICATA", "CODIGO", "NOME",   "EMISSAO", "VENCIMENTO", "VALOR",  "BAIXA",
                                       "JUROS",     "TIPO",   "BANCO",  "OBS",     "IMPRESSO",   "NFISCAL", "TOTAL"};
inline const QStringList kColunasFicha{"DUPLICATA", "CODIGO", "DATA", "VALOR", "DC", "VENCIMENTO", "JUROS"};
inline const QStringList kColunasEstoque{"CODIGO", "DATA",  "HISTORICO", "ENTRADA", "SAIDA", "NFISCAL", "PEDIDO",
                                         "VENDEDOR", "VALOR", "CLIENTE", "CCUSTO", "CAIXA", "TERMINAL", "PET",
                                         "HORA",     "GCOL",  "GROW",  "CUSTO", "TABELA"};

class LojaRecebimento : public LojaProdutos {
public:
    bool fornecedor(int codigo, const QString &nome)
    {
        return sql(QString("insert into FORNECEDOR (ID, CODIGO, NOME) values (%1, %1, '%2')").arg(codigo).arg(nome));
    }
    // A product with its own columns filled, so that a change to any of
    // them shows; `estoque` as one ledger entry when not 0.
    bool produto(const QString &codigo, const QString &nome, double custo, double valor, double medio,
                 double estoque = 0, int fornecedor = 0)
    {
        if (!sql(QString("insert into PRODUTOS (CODIGO, NOME, CUSTO, VALOR, MEDIO, FORNECEDOR, VALOR1, VALOR2, ESTOQUE, "
                         "ESTGERAL, ENTRADA, SAIDA, MINIMO, UNIDADE, CLASSE, REFERENCIA, MARCA, VALIDADE) values "
                         "('%1', '%2', %3, %4, %5, %6, 11.5, 12.5, 99, 98, 97, 96, 3, 'UN', 4, 'REF-%1', 'MARCA', "
                         "'2027-01-31')")
                     .arg(codigo, nome)
                     .arg(custo)
                     .arg(valor)
                     .arg(medio)
                     .arg(fornecedor)))
            return false;
        return estoque == 0
               || sql(QString("insert into ESTFIC (ID, CODIGO, DATA, HISTORICO, ENTRADA) values (0, '%1', '2026-11-01', "
                              "'Estoque Inicial', %2)")
                          .arg(codigo)
                          .arg(estoque));
    }
    // A grid product of sizes 37, 38, 39 and colours PRETO, BRANCO, as the
    // registry stores it: its cost and price, its average as typed ("null"
    // for a "Custo Medio" left blank).
    bool produtoGrade(const QString &codigo, const QString &nome, double custo, double valor, const QString &medio)
    {
        return sql(QString("insert into PRODUTOS (CODIGO, NOME, CUSTO, VALOR, MEDIO, GRADE, GRADECOL, GRADEROW, UNIDADE) "
                           "values ('%1', '%2', %3, %4, %5, 'S', '4@37@38@39@', '3@PRETO@BRANCO@', 'PR')")
                       .arg(codigo, nome)
                       .arg(custo)
                       .arg(valor)
                       .arg(medio));
    }
    // The stock of each cell of a product, "col,row=balance" in cell order
    // (rows outside every cell as 0,0).
    QString celulas(const QString &codigo)
    {
        QStringList t;
        for (const QVariantMap &r :
             linhas("select coalesce(GCOL, 0) as GCOL, coalesce(GROW, 0) as GROW, "
                    "coalesce(sum(ENTRADA), 0) - coalesce(sum(SAIDA), 0) as SALDO from ESTFIC where CODIGO = '"
                    + codigo + "' group by 1, 2 order by 1, 2"))
            t << QString("%1,%2=%3").arg(r["GCOL"].toInt()).arg(r["GROW"].toInt()).arg(r["SALDO"].toDouble());
        return t.join(' ');
    }
    // Order `numero` of supplier `forne`; items "code:quant:cost:ipi:icm".
    bool pedido(int numero, int forne, const QStringList &itens)
    {
        if (!sql(QString("insert into COMPRAS (ID, CODIGO, FORNE, DATA, PRAZO) values (gen_id(COMPRAS, 1), %1, %2, "
                         "'2026-12-01', '30/60')")
                     .arg(numero)
                     .arg(forne)))
            return false;
        for (const QString &item : itens) {
            const QStringList c = item.split(':');
            if (!sql(QString("insert into COMPPED (ID, CODPED, CODIGO, QUANT, CUSTO, IPI, ICM) values "
                             "(gen_id(PEDCOMP, 1), %1, '%2', %3, %4, %5, %6)")
                         .arg(numero)
                         .arg(c[0], c[1], c[2], c[3], c[4])))
                return false;
        }
        return true;
    }
    // Every row of a table in ID order, each as its columns' texts joined by
    // "|" (nulls as "-", numbers as stored, dates as yyyy-mm-dd).
    QStringList tabela(const QString &tabela, const QStringList &colunas, const QString &onde = QString())
    {
        QStringList saida;
        const auto rows = linhas(QString("select %1 from %2 %3 order by ID").arg(colunas.join(','), tabela, onde));
        for (const QVariantMap &r : rows) {
            QStringList campos;
            for (const QString &c : colunas) {
                const QVariant v = r.value(c.toUpper());
                if (v.isNull())
                    campos << "-";
                else if (v.typeId() == QMetaType::QDate)
                    campos << v.toDate().toString(Qt::ISODate);
                else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
                    campos << QString::number(v.toDouble(), 'f', 3);
                else
                    campos << v.toString();
            }
            saida << campos.join('|');
        }
        return saida;
    }
    // Everything the receipt may write, counted: payables, their history,
    // ledger, orders.
    QString contagem()
    {
        return QString("PAGARQ %1 PAGFIC %2 ESTFIC %3 COMPRAS %4 COMPPED %5")
            .arg(valor("select count(*) from PAGARQ").toInt())
            .arg(valor("select count(*) from PAGFIC").toInt())
            .arg(valor("select count(*) from ESTFIC").toInt())
            .arg(valor("select count(*) from COMPRAS").toInt())
            .arg(valor("select count(*) from COMPPED").toInt());
    }
    // Every column of the products, for "nothing else changed".
    QStringList produtos()
    {
        return tabela("PRODUTOS", {"CODIGO", "NOME", "PESO", "IPI", "CLASSE", "VALOR", "UNIDADE", "ESTOQUE", "CUSTO",
                                   "MEDIO", "FORNECEDOR", "MINIMO", "REFERENCIA", "VALIDADE", "VALOR1", "VALOR2",
                                   "ENTRADA", "SAIDA", "ESTGERAL", "MARCA", "VALOR3", "GRADE", "CODBARRA"});
    }
};
