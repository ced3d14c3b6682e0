/*
 * Prints the per-date payment table built by its launcher, adding a line total, an operator name
 * and column sums. The constructor only reads the shop's name and registers callbacks; the work
 * happens while QuickRep1 runs. The page header callback fills the titles, the detail callback
 * reads the current row of m_tab and adds to Somas, and the summary callback prints Somas, which
 * is cleared afterwards. The table is borrowed, so it must stay open and outlive this object.
 */
#include "sale/vendidas/UnitFecMesQui2.h"

#include "core/nucleo/Sessao.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/Query.h"
#include "platform/db/MemTable.h"

TFormFecMesQui2::TFormFecMesQui2(const Sessao &sessao, db::MemTable *tabRela, QObject *parent)
    : QObject(parent), QuickRep1(QStringLiteral(":/relatorios/UnitFecMesQui2.json")), m_sessao(sessao),
      m_con(sessao.Principal()), m_tab(tabRela)
{
    db::Query empresa(&m_con);
    empresa.SQL().Add(QStringLiteral("Select * from empresa"));
    if (empresa.Open())
        QuickRep1.setTexto(QStringLiteral("QRDBText1"), empresa.FieldByName(QStringLiteral("EMPRESA")).AsString());
    QuickRep1.setDados(m_tab);
    QuickRep1.antesDeImprimir(QStringLiteral("cabecalhoPagina"), [this] {
        const QStringList titulos = TitulosFormas(m_con);
        // Title i goes to QRLabel10 + i, so f1 is headed by QRLabel10 and f8 by QRLabel17.
        // TitulosFormas must therefore return eight entries even when its query fails.
        for (int i = 0; i < 8; ++i)
            QuickRep1.setTexto(QStringLiteral("QRLabel%1").arg(10 + i), titulos.at(i));
        return true;
    });
    QuickRep1.antesDeImprimir(QStringLiteral("detalhe"), [this] {
        QuickRep1.setTexto(QStringLiteral("QRDBText4"),
                           OperadorDoCaixa(m_sessao, m_tab->FieldByName(QStringLiteral("Caixa")).Value(),
                                           m_tab->FieldByName(QStringLiteral("Terminal")).Value()));
        double linha = 0;
        for (int i = 0; i < 8; ++i) {
            const double v = m_tab->FieldByName(QStringLiteral("f%1").arg(i + 1)).AsFloat();
            // Index i holds the sum of column f(i + 1), and index 8 the sum of the line totals. A
            // line with f1 = 10 and f3 = 5 adds 10 to Somas[0], 5 to Somas[2] and 15 to Somas[8].
            Somas[i] += v;
            linha += v;
        }
        Somas[8] += linha;
        return true;
    });
    QuickRep1.antesDeImprimir(QStringLiteral("sumario"), [this] {
        // Nine sums go to QRLabel20 to QRLabel28, the last being the grand total.
        for (int i = 0; i < 9; ++i)
            QuickRep1.setTexto(QStringLiteral("QRLabel%1").arg(20 + i), FormataValor(QStringLiteral("0.00"), 10, Somas[i]));
        return true;
    });
    // The sums build up as lines print, so they return to zero after the summary; a second pass
    // over the same report would otherwise add to the first.
    QuickRep1.depoisDeImprimir(QStringLiteral("sumario"), [this] {
        for (double &s : Somas)
            s = 0;
    });
}

TFormFecMesQui2::~TFormFecMesQui2() = default;

QStringList TFormFecMesQui2::TitulosFormas(db::Connection &c)
{
    QStringList titulos;
    // The numbered titles are laid down first, so a code without a FORMAPAGA row, or a failed
    // query, still leaves a usable heading.
    for (int cd = 1; cd <= 7; ++cd)
        titulos << QStringLiteral("%1").arg(cd, 2, 10, QChar(u'0'));
    titulos << QStringLiteral("Outros");
    db::Query formas(&c);
    formas.SQL().Add(QStringLiteral("select * from FORMAPAGA order by CD"));
    if (!formas.Open())
        return titulos;
    for (formas.First(); !formas.Eof(); formas.Next()) {
        const db::Field &cd = formas.FieldByName(QStringLiteral("CD"));
        // Codes outside 1 to 7 share the "Outros" column and are skipped. Code 3 named "CARTAO
        // CREDITO" turns titulos[2] from "03" into "03CARTAO CRE", with no space between.
        if (!cd.IsNull() && cd.AsInteger() >= 1 && cd.AsInteger() <= 7)
            titulos[cd.AsInteger() - 1] += formas.FieldByName(QStringLiteral("NOME")).AsString().left(10);
    }
    return titulos;
}

QString TFormFecMesQui2::OperadorDoCaixa(const Sessao &sessao, const QVariant &caixa, const QVariant &terminal)
{
    // The local database is searched by session number alone, so a row of another terminal has to
    // be turned away first, or it could show the operator of a local session with the same number.
    if (caixa.isNull() || terminal.isNull() || db::Field::toNumber(terminal) != sessao.Terminal())
        return QString();
    db::Query contdata(&sessao.Local());
    contdata.SQL().Add(QStringLiteral("select * from contdata where caixa = ?"));
    contdata.SQL().Valores({caixa});
    if (!contdata.Open() || contdata.IsEmpty())
        return QString();
    return contdata.FieldByName(QStringLiteral("OPERADOR")).AsString();
}
