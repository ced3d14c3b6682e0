/*
 * Keeps cost centres and the daily expenses of a cash session, and builds the receipt lines and
 * the report query for them. The confirm functions check the typed texts first and then write
 * inside db::EmTransacao; for expenses the open session is read there, and an existing expense is
 * matched against that session and terminal before it is changed or deleted. Failures come back as
 * a message, and ConfirmaDespesa also returns which kind of refusal it was. Cost centres reach an
 * expense as list text: ItensCentrosCusto writes the code in front and CentroDoItem reads it back.
 */
#include "finance/despesas/Despesas.h"

#include "core/nucleo/UnitBiblioteca.h"
#include "platform/regional/ValorDigitado.h"
#include "platform/db/Connection.h"
#include "platform/db/TextoColuna.h"
#include "platform/db/Query.h"
#include "platform/db/Transacao.h"
#include "platform/regional/Regional.h"

// --- Cost centres -------------------------------------------------------------

bool ListaCentrosCusto(db::Connection &c, QVector<CentroCusto> *centros, QString *erro)
{
    centros->clear();
    db::Query q(&c);
    if (!q.Abre(QStringLiteral("select ID, CODIGO, NOME from CENTROCUSTO order by CODIGO, ID"), {}, erro))
        return false;
    for (q.First(); !q.Eof(); q.Next())
        centros->push_back({q.FieldByName(QStringLiteral("ID")).AsInteger(),
                            q.FieldByName(QStringLiteral("CODIGO")).AsInteger(),
                            q.FieldByName(QStringLiteral("NOME")).AsString()});
    return true;
}

bool ProximoCentroCusto(db::Connection &c, int *codigo, QString *erro)
{
    // The result is a suggestion, one above the highest code: with 1, 2 and 7 stored it is 8, and
    // gaps are not filled. Nothing is reserved, so another screen can be given the same number
    // until a row is stored.
    db::Query q(&c);
    if (!q.Abre(QStringLiteral("select max(CODIGO) as MAIOR from CENTROCUSTO"), {}, erro))
        return false;
    *codigo = q.FieldByName(QStringLiteral("MAIOR")).AsInteger() + 1;
    return true;
}

bool ConfirmaCentroCusto(db::Connection &c, const QString &codigo, const QString &nome, bool *gravou, QString *erro)
{
    *gravou = false;
    // A code of digits (blank or 0 writes nothing); letters or a sign are
    // refused naming the field, never taken as 0. The name whole.
    int n = 0;
    if (!quantia::LeCodigo(kCampoCodigoCentro, codigo, &n, erro))
        return false;
    // Success with *gravou still false: the caller tells "nothing to store" from "stored" by that
    // flag, not by the return value.
    if (n == 0)
        return true;
    const QString nomeGravado = nome.trimmed();
    if (!db::TextoCabe(c, kCampoNomeCentro, nomeGravado, QStringLiteral("CENTROCUSTO"), QStringLiteral("NOME"), erro))
        return false;
    // Search and write share one transaction. The code decides between them: an unused one inserts
    // a row, a known one renames the row with the lowest ID, so confirming an existing code does
    // not add a second row.
    const bool ok = db::EmTransacao(
        c,
        [&](QString *e) {
            db::Query q(&c);
            if (!q.Abre(QStringLiteral("select first 1 ID from CENTROCUSTO where CODIGO = ? order by ID"), {n}, e))
                return false;
            if (q.IsEmpty()) {
                if (!c.Execute(QStringLiteral("insert into CENTROCUSTO (ID, CODIGO, NOME) values "
                                              "(GEN_ID(CENTROCUSTO, 1), ?, ?)"),
                               {n, nomeGravado})) {
                    *e = c.LastError();
                    return false;
                }
                return true;
            }
            if (!c.Execute(QStringLiteral("update CENTROCUSTO set CODIGO = ?, NOME = ? where ID = ?"),
                           {n, nomeGravado, q.FieldByName(QStringLiteral("ID")).AsInteger()})) {
                *e = c.LastError();
                return false;
            }
            return true;
        },
        erro);
    *gravou = ok;
    return ok;
}

bool ExcluiCentroCusto(db::Connection &c, const QString &codigo, QString *erro)
{
    int n = 0;
    bool vazio = false;
    if (!quantia::LeCodigo(kCampoCodigoCentro, codigo, &n, erro, quantia::kMaiorCodigo, &vazio))
        return false;
    if (vazio)
        return true;
    // Deletes every row with the code, where ConfirmaCentroCusto changes just the one with the
    // lowest ID. A code that matches nothing is still success.
    if (!c.Execute(QStringLiteral("delete from CENTROCUSTO where CODIGO = ?"), {n})) {
        if (erro)
            *erro = c.LastError();
        return false;
    }
    return true;
}

QStringList ItensCentrosCusto(const QVector<CentroCusto> &centros)
{
    QStringList l;
    // Code 7 named ALUGUEL becomes "007  ALUGUEL"; CentroDoItem turns the first three characters
    // back into 7, so the width of 3 is shared by both.
    for (const CentroCusto &cc : centros)
        l << FormataValor(QStringLiteral("000"), 3, cc.codigo) + QStringLiteral("  ") + cc.nome;
    return l;
}

int CentroDoItem(const QString &item)
{
    return regional::toIntDef(item.left(3).trimmed(), 0);
}

// --- Daily expenses ---------------------------------------------------------------

QString SqlDespesasDoCaixa()
{
    return QStringLiteral("select ID, DATA, CCUSTO, HISTORICO, VALOR from DESPLOJA where CAIXA = ? and TERMINAL = ? "
                          "order by ID");
}

bool ValorDaDespesa(const QString &texto, double *valor, QString *erro)
{
    if (quantia::Le(kCampoValorDespesa, texto, valor, erro))
        return true;
    // Letters, or a "." where the comma goes: how the cents are typed.
    bool numero = false;
    // The message from quantia::Le is replaced just when the text is no number at all; a number
    // refused for another reason keeps its own message.
    quantia::Numero(texto.trimmed(), &numero);
    if (!numero && erro)
        *erro = QStringLiteral("%1: '%2' não é um valor válido. Use a vírgula para os centavos (12,50).")
                    .arg(kCampoValorDespesa, quantia::NaMensagem(texto));
    return false;
}

namespace {

// Outro and Erro are kept apart so that ConfirmaDespesa can report an expense of another session
// as OutroCaixa and a database error as Falhou.
enum class Dono { CaixaAberto, Outro, Erro };

// Inside the write's transaction: whether the expense `id` is of session
// `caixa` at `terminal`. Outro with the message when it is not (or is
// gone), Erro with the database's text.
Dono DonoDaDespesa(db::Connection &c, int id, int caixa, int terminal, QString *e)
{
    db::Query q(&c);
    if (!q.Abre(QStringLiteral("select CAIXA, TERMINAL from DESPLOJA where ID = ?"), {id}, e))
        return Dono::Erro;
    if (q.IsEmpty()) {
        *e = MsgDespesa::NaoEncontrada;
        return Dono::Outro;
    }
    const int daDespesa = q.FieldByName(QStringLiteral("CAIXA")).AsInteger();
    const int doTerminal = q.FieldByName(QStringLiteral("TERMINAL")).AsInteger();
    // The terminal is compared first: an expense that differs in both gets the message about the
    // terminal.
    if (doTerminal != terminal)
        *e = MsgDespesa::DeOutroTerminal.arg(doTerminal);
    else if (daDespesa != caixa)
        *e = MsgDespesa::DeOutroCaixa.arg(daDespesa).arg(caixa);
    else
        return Dono::CaixaAberto;
    return Dono::Outro;
}

} // namespace

ResultadoDespesa ConfirmaDespesa(db::Connection &c, const CamposDespesa &f, int terminal, const QDate &hoje,
                                 const LeCaixaDespesa &leCaixa)
{
    ResultadoDespesa r;
    r.resultado = ConfirmacaoDespesa::Recusada;
    double valor = 0;
    if (!ValorDaDespesa(f.valor, &valor, &r.erro))
        return r;
    // No amount, 0 or less would take nothing (or put money) in the drawer.
    if (valor < quantia::kMenor) {
        r.erro = quantia::MsgMenor(kCampoValorDespesa);
        return r;
    }
    // Stored to the cent, halves away from zero: "25,555" is 25,56.
    valor = ArredondaCentavos(valor);
    QString historico = f.historico.trimmed();
    if (historico.isEmpty())
        historico = QStringLiteral("*");
    // Whole in its column, never cut.
    if (!db::TextoCabe(c, kCampoHistoricoDespesa, historico, QStringLiteral("DESPLOJA"), QStringLiteral("HISTORICO"), &r.erro))
        return r;
    const int centro = CentroDoItem(f.centro);

    bool fechado = false, outroCaixa = false;
    const bool ok = db::EmTransacao(
        c,
        [&](QString *e) {
            outroCaixa = false;
            // The session is read at the moment of writing, not taken from the screen's fields,
            // since it may have been closed or changed meanwhile. 0 means none is open.
            r.caixa = leCaixa();
            fechado = r.caixa == 0;
            if (fechado) {
                *e = MsgDespesa::CaixaFechado;
                return false;
            }
            if (f.id != 0) {
                const Dono dono = DonoDaDespesa(c, f.id, r.caixa, terminal, e);
                if (dono != Dono::CaixaAberto) {
                    outroCaixa = dono == Dono::Outro;
                    return false;
                }
                // An edit changes text, centre and amount; date, session and terminal keep the
                // values given at the insert.
                if (!c.Execute(QStringLiteral("update DESPLOJA set HISTORICO = ?, CCUSTO = ?, VALOR = ? where ID = ?"),
                               {historico, centro, valor, f.id})) {
                    *e = c.LastError();
                    return false;
                }
                return true;
            }
            if (!c.Execute(QStringLiteral("insert into DESPLOJA (ID, DATA, CAIXA, HISTORICO, TERMINAL, CCUSTO, VALOR) "
                                          "values (GEN_ID(DESPESAS, 1), ?, ?, ?, ?, ?, ?)"),
                           {hoje, r.caixa, historico, terminal, centro, valor})) {
                *e = c.LastError();
                return false;
            }
            return true;
        },
        &r.erro);
    // With both flags false the failure is reported as Falhou; the flags, and not the error text,
    // choose the result.
    if (ok)
        r.resultado = ConfirmacaoDespesa::Gravada;
    else
        r.resultado = fechado      ? ConfirmacaoDespesa::CaixaFechado
                      : outroCaixa ? ConfirmacaoDespesa::OutroCaixa
                                   : ConfirmacaoDespesa::Falhou;
    return r;
}

bool ExcluiDespesa(db::Connection &c, int id, int terminal, const LeCaixaDespesa &leCaixa, QString *erro)
{
    return db::EmTransacao(
        c,
        [&](QString *e) {
            // Same guards as an edit: session open, expense in this session and at this terminal.
            // An expense already deleted fails with NaoEncontrada instead of passing as done.
            const int caixa = leCaixa();
            if (caixa == 0) {
                *e = MsgDespesa::CaixaFechado;
                return false;
            }
            if (DonoDaDespesa(c, id, caixa, terminal, e) != Dono::CaixaAberto)
                return false;
            if (!c.Execute(QStringLiteral("delete from DESPLOJA where ID = ?"), {id})) {
                *e = c.LastError();
                return false;
            }
            return true;
        },
        erro);
}

bool LimpaDespesasZeradas(db::Connection &c, QString *erro)
{
    // Covers every session and terminal. Rows whose VALOR is null stay, as null = 0 is not true in
    // SQL.
    if (!c.Execute(QStringLiteral("delete from DESPLOJA where VALOR = 0"), {})) {
        if (erro)
            *erro = c.LastError();
        return false;
    }
    return true;
}

QStringList ReciboDespesa(const DadosReciboDespesa &d)
{
    const QString tracos(39, QLatin1Char('-'));
    const double valor = quantia::NumeroOu(d.valor.trimmed(), 0);
    const QString hoje = regional::dateToStr(d.hoje);
    QStringList l;
    l << d.empresa.trimmed() << QStringLiteral("CONTROLE DE DESPESAS") << QString()
      << QStringLiteral("COMPROVANTE DE DESPESAS") << QString() << QString() << tracos << QString()
      << QStringLiteral("VALOR......: ") + FormataValor(QStringLiteral("0.00"), 12, valor) << QString()
      << QStringLiteral("DESCRICAO..: ") + d.descricao << QString()
      << QStringLiteral("CAIXA......: ") + regional::formatFloat(u"0.00", valor) << QString()
      << QStringLiteral("DATA.......: ") + hoje << QString() << tracos << QString() << QString()
      << d.cidade.trimmed() + QStringLiteral(" ,  ") + hoje << QString() << QString() << tracos
      << QStringLiteral("                 CAIXA");
    for (int i = 0; i < d.pontos; ++i)
        l << QStringLiteral(".");
    return l;
}

// --- Expense report -----------------------------------------------------------

ConsultaDespesas ConsultaRelatorioDespesas(const QString &de, const QString &ate, int terminal)
{
    ConsultaDespesas q;
    // Texts that are no number count as session 0. With "5" and "8" sessions 5 to 8 are taken,
    // both included; "8" and "5" match nothing.
    const int d1 = regional::toIntDef(de.trimmed(), 0);
    const int d2 = regional::toIntDef(ate.trimmed(), 0);
    // The name comes from a subquery limited to one row, because with a repeated CODIGO in
    // CENTROCUSTO a join would list the expense once per match. GRUPO joins session and centre, as
    // "12-3"; a null centre becomes "12--1", since || with null would make the whole key null. The
    // sort by session and centre keeps each group's rows together.
    q.sql = QStringLiteral(
        "select D.ID, D.DATA, D.CAIXA, D.HISTORICO, D.TERMINAL, D.CCUSTO, D.VALOR, "
        "(select first 1 C.NOME from CENTROCUSTO C where C.CODIGO = D.CCUSTO order by C.ID) as NOME, "
        "D.CAIXA || '-' || coalesce(D.CCUSTO, -1) as GRUPO "
        "from DESPLOJA D where D.CAIXA between ? and ? and D.TERMINAL = ? "
        "order by D.CAIXA, D.CCUSTO nulls first, D.DATA, D.ID");
    q.valores = {d1, d2, terminal};
    q.periodo = QStringLiteral("Caixas de N. %1 a %2").arg(d1).arg(d2);
    return q;
}
