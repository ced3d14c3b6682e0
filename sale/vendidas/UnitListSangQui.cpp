/*
 * Prints cash movements in two amount columns, withdrawals and top-ups, with a total for each. The
 * launcher passes an open query, which stays its own and must outlive the report. For each line
 * the detail callback gets the session's date from DataDoCaixa, chooses the column by DC and adds
 * to Sangrias or Reforcos; the summary callback prints both totals, which are then cleared.
 */
#include "sale/vendidas/UnitListSangQui.h"

#include "core/nucleo/Sessao.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/Query.h"
#include "platform/regional/Regional.h"
#include "platform/regional/ValorDigitado.h"

TFormListSangQui::TFormListSangQui(const Sessao &sessao, db::Query *sangrias, QObject *parent)
    : QObject(parent), QuickRep1(QStringLiteral(":/relatorios/UnitListSangQui.json"))
{
    db::Query empresa(&sessao.Principal());
    empresa.SQL().Add(QStringLiteral("Select * from empresa"));
    if (empresa.Open())
        QuickRep1.setTexto(QStringLiteral("QRDBText1"), empresa.FieldByName(QStringLiteral("EMPRESA")).AsString());
    db::Query &s = *sangrias;
    QuickRep1.setDados(&s);
    // The session is captured by copy because the callback runs after the constructor has
    // returned, when the caller's reference may no longer be valid. The query is captured by
    // reference, so its current row is seen at each line.
    QuickRep1.antesDeImprimir(QStringLiteral("detalhe"), [this, &s, sessao] {
        QString data, sangria, reforco;
        const db::Field &caixa = s.FieldByName(QStringLiteral("CAIXA"));
        // A row without a session number prints blank in all three labels and adds to neither
        // total.
        if (!caixa.IsNull()) {
            data = DataDoCaixa(sessao, caixa.Value(), s.FieldByName(QStringLiteral("TERMINAL")).Value());
            const QString texto = FormataValor(QStringLiteral("0.00"), 0, s.FieldByName(QStringLiteral("VALOR")).AsFloat());
            // What is printed is what is summed (an older row keeps single
            // precision's tail).
            const double valor = quantia::NumeroOu(texto, 0);
            // Only DC "1" counts as a withdrawal; any other value falls into the top-up column. A
            // row of 50.00 with DC "1" fills QRLabel13, leaves QRLabel14 blank and raises Sangrias
            // by 50.00.
            if (s.FieldByName(QStringLiteral("DC")).AsString() == QLatin1String("1")) {
                sangria = texto;
                Sangrias += valor;
            } else {
                reforco = texto;
                Reforcos += valor;
            }
        }
        // All three labels are set on every line, blanks included, so no text from the line before
        // is left standing.
        QuickRep1.setTexto(QStringLiteral("QRLabel12"), data);
        QuickRep1.setTexto(QStringLiteral("QRLabel13"), sangria);
        QuickRep1.setTexto(QStringLiteral("QRLabel14"), reforco);
        return true;
    });
    QuickRep1.antesDeImprimir(QStringLiteral("sumario"), [this] {
        QuickRep1.setTexto(QStringLiteral("QRLabel15"), FormataValor(QStringLiteral("0.00"), 0, Sangrias));
        QuickRep1.setTexto(QStringLiteral("QRLabel16"), FormataValor(QStringLiteral("0.00"), 0, Reforcos));
        return true;
    });
    // Both totals are reset once printed, so a repeated pass does not count the movements twice.
    QuickRep1.depoisDeImprimir(QStringLiteral("sumario"), [this] { Sangrias = Reforcos = 0; });
}

TFormListSangQui::~TFormListSangQui() = default;

QString TFormListSangQui::DataDoCaixa(const Sessao &sessao, const QVariant &caixa, const QVariant &terminal)
{
    // Session numbers are counted per terminal: this terminal's dates say
    // nothing of another's session with the same number.
    if (terminal.isNull() || db::Field::toNumber(terminal) != sessao.Terminal())
        return QString();
    db::Query q(&sessao.Local());
    q.SQL().Add(QStringLiteral("select * from ContData where caixa = ?"));
    q.SQL().Valores({caixa});
    // A failed query and an unknown session look the same on paper: the date is left blank and the
    // report goes on.
    if (!q.Open() || q.IsEmpty())
        return QString();
    return q.FieldByName(QStringLiteral("DATA")).AsString();
}
