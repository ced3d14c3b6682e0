/*
 * Builds the SQL for the price list, the general listing and the three stock ledger reports, and
 * opens each one on a query the caller owns. The helpers at the top return SQL fragments and add
 * their bound values to a shared list, so fragments must be joined in the same order as their
 * values. The ledger functions take the filter as it stands, so ConfereFiltroMovimento has to
 * accept it first. The remaining functions turn field texts and row values into the form the
 * reports use.
 */
#include "products/listagens/Listagens.h"

#include "core/nucleo/Entidades.h"
#include "core/nucleo/OrdemNomes.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/regional/Regional.h"

namespace {

// Group 0 adds neither SQL nor a value, which keeps the placeholders and the bound values equal in
// number. The fragment carries its own "where", so it can only follow a from clause that has none
// yet.
QString condicaoGrupo(int grupo, QVariantList *valores)
{
    if (grupo == 0)
        return QString();
    *valores << grupo;
    return QStringLiteral(" where CLASSE = ?");
}

// The ledger rows of the period, with the invoice and the product when given.
QString condicaoMovimento(const FiltroMovimento &f, const QString &tabela, bool comNota, QVariantList *valores)
{
    // Both ends of the period count. The dates are bound first, so whatever is appended later must
    // bind its values after them.
    QString sql = QStringLiteral(" where (") + tabela + QStringLiteral(".DATA between ? and ?)");
    *valores << f.de << f.ate;
    // Returns pass comNota as false, so an invoice number in their filter has no effect. The
    // conversion is not tested here: the text must already have passed ConfereFiltroMovimento.
    if (comNota && !f.notaFiscal.trimmed().isEmpty()) {
        sql += QStringLiteral(" and ") + tabela + QStringLiteral(".NFISCAL = ?");
        *valores << regional::toInt(f.notaFiscal.trimmed());
    }
    return sql;
}

// Names in Portuguese order; equal names in code order.
QString ordemAlfabetica()
{
    // ID settles the order of rows that share both name and code. The columns carry no alias, so
    // this serves the queries that read PRODUTOS alone; the joined ones write their own order.
    return NomeEmOrdem(QStringLiteral("NOME")) + QStringLiteral(", CODIGO, ID");
}

// Each ledger row meets the one product its code names.
QString produtoDoCodigo(const QString &alias)
{
    // Begins with "and" because it continues the ON clause of a join, and so must come before
    // condicaoMovimento adds its "where". In the left join of the returns this placement matters:
    // a ledger row with no matching product stays, with null product columns, where the same test
    // in the "where" would drop it.
    return QStringLiteral(" and ") + CodigoUnicoSql(QStringLiteral("PRODUTOS"), alias);
}

} // namespace

bool AbreTabelaVenda(db::Connection &c, db::Query &q, int grupo, OrdemListagem ordem, bool divisao, QString *erro)
{
    QVariantList valores;
    QString sql = QStringLiteral("select CODIGO, NOME, UNIDADE, REFERENCIA, coalesce(VALOR, 0) as VALOR, "
                                 "coalesce(VALOR1, 0) as VALOR1, coalesce(VALOR2, 0) as VALOR2, CLASSE from PRODUTOS") +
                  condicaoGrupo(grupo, &valores) + QStringLiteral(" order by ");
    // CLASSE has to lead the sort so that the products of one group come out together, which a
    // division per group relies on.
    if (divisao)
        sql += QStringLiteral("CLASSE, ");
    sql += ordem == OrdemListagem::Alfabetica ? ordemAlfabetica() : QStringLiteral("CODIGO, ID");
    q.setConnection(&c);
    return q.Abre(sql, valores, erro);
}

bool AbreListagemGeral(db::Connection &c, db::Query &q, int grupo, OrdemListagem ordem, QString *erro)
{
    QVariantList valores;
    // A cost of 10 and a price of 15 give 15 / 10 * 100 - 100 = 50. The cast makes the division
    // floating point instead of one bound to the scale of exact columns. The case has no else, so
    // a null, zero or negative price or cost yields null and never reaches the division.
    const QString sql =
        QStringLiteral("select CODIGO, NOME, UNIDADE, FORNECEDOR, coalesce(CUSTO, 0) as CUSTO, "
                       "coalesce(VALOR, 0) as VALOR, CLASSE, "
                       "case when VALOR > 0 and CUSTO > 0 then cast(VALOR as double precision) / CUSTO * 100 - 100 "
                       "end as MARGEM from PRODUTOS") +
        condicaoGrupo(grupo, &valores) + QStringLiteral(" order by CLASSE, ") +
        (ordem == OrdemListagem::Alfabetica ? ordemAlfabetica() : QStringLiteral("CODIGO, ID"));
    q.setConnection(&c);
    return q.Abre(sql, valores, erro);
}

// The mask pads but does not cut: "12" becomes "000012", while a seven-digit code keeps its seven
// digits. An empty result makes AbreSaidas leave out its product condition.
QString CodigoSaidas(const QString &texto)
{
    bool ok = false;
    const int n = regional::toInt(texto.trimmed(), &ok);
    return ok ? regional::formatFloat(u"000000", n) : QString();
}

QString ConfereFiltroMovimento(const FiltroMovimento &f)
{
    // Equal dates pass and make a one-day period. A date that is not valid gets the same message
    // as a reversed period, and the dates are judged before the invoice, so only the first refusal
    // is returned.
    if (!f.de.isValid() || !f.ate.isValid() || f.de > f.ate)
        return kMsgErroRelatorioDatas;
    const QString nota = f.notaFiscal.trimmed();
    if (!nota.isEmpty()) {
        bool ok = false;
        regional::toInt(nota, &ok);
        if (!ok)
            return kMsgNotaFiscalInvalida;
    }
    return QString();
}

QString TextoPeriodo(const QDate &de, const QDate &ate)
{
    return regional::dateToStr(de) + QStringLiteral(" a ") + regional::dateToStr(ate);
}

bool AbreEntradas(db::Connection &c, db::Query &q, const FiltroMovimento &f, QString *erro)
{
    QVariantList valores;
    // The ledger cost is part of the grouping, so one product entered on the same invoice and date
    // at two costs gives two rows. The inner join leaves out ledger rows whose product no longer
    // exists. ESTOQUE is the balance of the grouped rows alone: entries of 10 with null exits give
    // 10, because each sum is coalesced before the subtraction. Products without a group sort as
    // group 0.
    const QString sql =
        QStringLiteral("select e.CODIGO, p.NOME, p.CLASSE, p.FORNECEDOR, p.UNIDADE, p.VALOR, e.CUSTO, "
                       "sum(e.ENTRADA) as ENTRADA, sum(e.SAIDA) as SAIDA, "
                       "coalesce(sum(e.ENTRADA), 0) - coalesce(sum(e.SAIDA), 0) as ESTOQUE, e.DATA, e.NFISCAL "
                       "from ESTFIC e inner join PRODUTOS p on e.CODIGO = p.CODIGO") +
        produtoDoCodigo(QStringLiteral("p")) +
        condicaoMovimento(f, QStringLiteral("e"), true, &valores) +
        QStringLiteral(" group by e.CODIGO, p.CODIGO, p.NOME, e.CUSTO, p.REFERENCIA, p.CLASSE, p.UNIDADE, p.CUSTO, "
                       "p.FORNECEDOR, p.MEDIO, p.VALOR, e.NFISCAL, e.DATA "
                       "having coalesce(sum(e.ENTRADA), 0) <> 0 "
                       "order by coalesce(p.CLASSE, 0), ") + NomeEmOrdem(QStringLiteral("p.NOME")) +
        QStringLiteral(", e.CODIGO, e.DATA, e.NFISCAL, e.CUSTO");
    q.setConnection(&c);
    return q.Abre(sql, valores, erro);
}

bool AbreSaidas(db::Connection &c, db::Query &q, const FiltroMovimento &f, QString *erro)
{
    QVariantList valores;
    // CUSTO here comes from the product, so ledger rows that differ only in cost are summed
    // together.
    QString sql = QStringLiteral("select e.CODIGO, p.NOME, p.CLASSE, p.FORNECEDOR, p.UNIDADE, p.VALOR, p.CUSTO, "
                                 "sum(e.ENTRADA) as ENTRADA, sum(e.SAIDA) as SAIDA, "
                                 "coalesce(sum(e.ENTRADA), 0) - coalesce(sum(e.SAIDA), 0) as ESTOQUE, e.DATA, "
                                 "e.NFISCAL, substring(e.HISTORICO from 1 for 30) as HISTORICO "
                                 "from ESTFIC e inner join PRODUTOS p on e.CODIGO = p.CODIGO") +
        produtoDoCodigo(QStringLiteral("p")) +
                  condicaoMovimento(f, QStringLiteral("e"), true, &valores);
    // Has to be added before the group by, and its value comes last: first date, second date,
    // invoice if any, then product.
    if (!f.produto.isEmpty()) {
        sql += QStringLiteral(" and p.CODIGO = ?");
        valores << f.produto;
    }
    // Groups by the whole HISTORICO although only 30 characters are selected, so two texts that
    // differ after the 30th character print as two rows that look alike.
    sql += QStringLiteral(" group by e.CODIGO, p.CODIGO, p.NOME, p.REFERENCIA, p.CLASSE, p.UNIDADE, p.CUSTO, "
                          "p.FORNECEDOR, p.MEDIO, p.VALOR, e.NFISCAL, e.DATA, e.HISTORICO "
                          "having coalesce(sum(e.SAIDA), 0) <> 0 "
                          "order by coalesce(p.CLASSE, 0), ") + NomeEmOrdem(QStringLiteral("p.NOME")) +
           QStringLiteral(", e.CODIGO, e.DATA, e.NFISCAL, e.HISTORICO");
    q.setConnection(&c);
    return q.Abre(sql, valores, erro);
}

bool AbreDevolucoes(db::Connection &c, db::Query &q, const FiltroMovimento &f, QString *erro)
{
    QVariantList valores;
    // Nothing is summed here: each ledger row is a return of its own.
    QString sql = QStringLiteral("select fc.SAIDA, fc.CAIXA, fc.CODIGO, fc.DATA, fc.HISTORICO, fc.ENTRADA, fc.VALOR, "
                                 "fc.NFISCAL, pd.NOME, pd.CUSTO, pd.CLASSE from ESTFIC fc "
                                 "left join PRODUTOS pd on fc.CODIGO = pd.CODIGO") +
                  produtoDoCodigo(QStringLiteral("pd")) +
                  condicaoMovimento(f, QStringLiteral("fc"), false, &valores) +
                  QStringLiteral(" and fc.HISTORICO like 'DEV#%'");
    // Compares the ledger's code, not the product's, so returns of a product that is gone can
    // still be found by code.
    if (!f.produto.isEmpty()) {
        sql += QStringLiteral(" and fc.CODIGO = ?");
        valores << f.produto;
    }
    sql += QStringLiteral(" order by fc.DATA, fc.ID");
    q.setConnection(&c);
    return q.Abre(sql, valores, erro);
}

QString TextoDevolucao(const QVariant &historico, const QVariant &notaFiscal, const QVariant &valor)
{
    // The amount is formatted to a width of 12 and then trimmed, so no padding is left between the
    // label and the figure.
    return db::Field::toText(historico) + QStringLiteral(" NF:") + db::Field::toText(notaFiscal) +
           QStringLiteral(" / VLR: ") + FormataValor(QStringLiteral("R$0.00"), 12, db::Field::toNumber(valor)).trimmed();
}

QString QuantidadeDevolvida(const QVariant &entrada)
{
    return FormataValor(QStringLiteral("##,##0.0"), 12, db::Field::toNumber(entrada)).trimmed();
}
