/*
 * Stores the bank book and works out its two reports. Nothing is kept between calls: state lives
 * in the database and in the caller's structures, and a database failure comes back as false with
 * a text in erro. Typed fields pass through LeCampos into a Lancamento, which InsereLancamento or
 * AlteraLancamento checks again before writing. New accounts and codes are stored inside a
 * transaction that reserves first and looks up second. For the reports, MontaExtrato and
 * TotaisPorCodigo read entries and add them in whole cents, then PreencheExtrato and
 * PreencheTotais copy the result into a memory table.
 */
#include "finance/banco/LivroCaixa.h"

#include "core/nucleo/UnitBiblioteca.h"
#include "platform/regional/CampoDigitado.h"
#include "finance/cadastros/NovosCodigos.h"
#include "platform/db/Connection.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/db/TextoColuna.h"
#include "platform/db/Transacao.h"
#include "platform/regional/Regional.h"

#include <QHash>

namespace {

// A null amount counts as zero. Rounding drops the tail of values once held in single precision:
// 10.1 read back as 10.1000003815 becomes 10.10.
double centavos(const QVariant &v)
{
    return v.isNull() ? 0.0 : ArredondaCentavos(v.toDouble());
}

} // namespace

// --- Accounts ---------------------------------------------------------------------

bool LeContas(db::Connection &c, QVector<ContaBanco> *contas, QString *erro)
{
    db::Query q(&c);
    if (!q.Abre(QStringLiteral("select ID, CONTA, NOME from CONTA order by CONTA, ID"), {}, erro))
        return false;
    // Cleared after the query has opened, so a failed read leaves the caller's previous list
    // intact.
    contas->clear();
    for (q.First(); !q.Eof(); q.Next())
        contas->append({q.FieldByName(QStringLiteral("ID")).AsInteger(), q.FieldByName(QStringLiteral("CONTA")).AsInteger(),
                        q.FieldByName(QStringLiteral("NOME")).AsString()});
    return true;
}

QString LegendaConta(const ContaBanco *conta)
{
    if (!conta)
        return kContaNaoCadastrada;
    return QStringLiteral("CONTA : ") + ItemConta(*conta);
}

QString ItemConta(const ContaBanco &conta)
{
    // The five-digit padding is a contract with ConfereExtratoBanco, which cuts the number back
    // out of the first five characters: account 12 gives "00012 - " and the name. The name is
    // filled in last, so a "%2" inside it is not taken for a placeholder.
    return QStringLiteral("%1 - %2").arg(conta.conta, 5, 10, QLatin1Char('0')).arg(conta.nome);
}

bool NumeroContaValido(const QString &texto, int *numero)
{
    bool ok = false;
    const int n = regional::toInt(texto.trimmed(), &ok);
    if (!ok || n < 1 || n > kMaiorConta)
        return false;
    // numero may be null when the caller wants the verdict alone; a refusal leaves it unchanged.
    if (numero)
        *numero = n;
    return true;
}

bool ProximaConta(db::Connection &c, int *proposta, QString *erro)
{
    // This is a proposal and reserves nothing: two terminals may be offered the same number, which
    // is why CriaConta looks it up again before storing. Starting from 0 makes the first proposal
    // 1.
    qint64 maior = 0;
    if (!MaiorCodigo(c, QStringLiteral("CONTA"), QStringLiteral("CONTA"), &maior, erro))
        return false;
    *proposta = int(maior + 1);
    return true;
}

bool ProcuraConta(db::Connection &c, int numero, ContaBanco *conta, bool *existe, QString *erro)
{
    db::Query q(&c);
    if (!q.Abre(QStringLiteral("select first 1 ID, CONTA, NOME from CONTA where CONTA = ? order by ID"), {numero},
                erro))
        return false;
    *existe = !q.IsEmpty();
    // A number not found is no failure: the result is still true, *existe is false and conta keeps
    // its old content. Callers have to test both.
    if (*existe && conta)
        *conta = {q.FieldByName(QStringLiteral("ID")).AsInteger(), numero, q.FieldByName(QStringLiteral("NOME")).AsString()};
    return true;
}

bool CriaConta(db::Connection &c, int numero, const QString &nome, int *id, bool *jaExiste, QString *erro)
{
    *jaExiste = false;
    // The number a whole one from 1 up, the name whole in its column.
    if (numero < 1) {
        if (erro)
            *erro = quantia::MsgAcimaDeZero(kCampoConta);
        return false;
    }
    // The capitals are measured, not the typed text, because they are what gets stored and can be
    // longer: "ß" becomes "SS". A refusal here comes before the transaction starts.
    if (!db::TextoCabe(c, kCampoNomeConta, nome.toUpper(), QStringLiteral("CONTA"), QStringLiteral("NOME"), erro))
        return false;
    return db::EmTransacao(
        c,
        [&](QString *e) {
            *jaExiste = false;
            // The reservation has to precede the lookup. The other way round, two terminals could
            // both find the number free and both insert it.
            if (!ReservaNovoCodigo(c, e))
                return false;
            bool emUso = false;
            if (!CodigoEmUso(c, QStringLiteral("CONTA"), QStringLiteral("CONTA"), numero, &emUso, e))
                return false;
            // A number in use ends the transaction as a success, with nothing inserted and *id not
            // set. The caller must look at jaExiste before it uses the ID.
            if (emUso) {
                *jaExiste = true;
                return true;
            }
            const qint64 novo = c.GeneratorValue(QStringLiteral("CONTA"));
            // Without a positive ID the insert is not attempted. Generators stand outside
            // transactions, so an insert that fails afterwards leaves a gap in the IDs.
            if (novo <= 0) {
                *e = c.LastError();
                return false;
            }
            if (!c.Execute(QStringLiteral("insert into CONTA (ID, CONTA, NOME) values (?, ?, ?)"),
                           {int(novo), numero, nome.toUpper()})) {
                *e = c.LastError();
                return false;
            }
            if (id)
                *id = int(novo);
            return true;
        },
        erro);
}

bool RenomeiaConta(db::Connection &c, int id, const QString &nome, QString *erro)
{
    if (!db::TextoCabe(c, kCampoNomeConta, nome.toUpper(), QStringLiteral("CONTA"), QStringLiteral("NOME"), erro))
        return false;
    if (c.Execute(QStringLiteral("update CONTA set NOME = ? where ID = ?"), {nome.toUpper(), id}))
        return true;
    if (erro)
        *erro = c.LastError();
    return false;
}

bool ExcluiConta(db::Connection &c, int id, QString *erro)
{
    // The ID is the key of the row, not the account number. Entries in CAIXA refer to the account
    // by its number.
    if (c.Execute(QStringLiteral("delete from CONTA where ID = ?"), {id}))
        return true;
    if (erro)
        *erro = c.LastError();
    return false;
}

bool LimpaContasSemNumero(db::Connection &c, QString *erro)
{
    // The null test is needed on its own, since in SQL a null CONTA never satisfies "CONTA = 0".
    if (c.ExecuteDirect(QStringLiteral("delete from CONTA where CONTA = 0 or CONTA is null")))
        return true;
    if (erro)
        *erro = c.LastError();
    return false;
}

// --- Entries ------------------------------------------------------------------------

QChar TipoDigitado(const QString &texto)
{
    // The comparison is case-sensitive: " D " is a debit, while "d" and a blank are credits.
    return texto.trimmed() == QLatin1String("D") ? QLatin1Char('D') : QLatin1Char('C');
}

bool LeCampos(const CamposLancamento &campos, Lancamento *l, QString *erro)
{
    bool ok = false;
    const QDate data = regional::toDate(campos.data.trimmed(), &ok);
    if (!ok || !data.isValid()) {
        if (erro)
            *erro = quantia::MsgNaoData(QStringLiteral("Data"), campos.data);
        return false;
    }
    // An entry moves money: 0,01 at least (a debit is typed as "D", not as
    // a negative amount).
    double valor = 0;
    if (!quantia::LePositivo(QStringLiteral("Valor"), campos.valor, &valor, erro))
        return false;
    // Stored to the cent, halves away from zero.
    valor = ArredondaCentavos(valor);
    l->data = data;
    // Whole: the entry's writers refuse one its column cannot hold.
    l->historico = campos.historico.toUpper();
    // The opposite side is set to zero explicitly, so an entry changed from debit to credit does
    // not keep its old debit, which Tipo() and Valor() would still prefer. Typing "D" with 12,50
    // gives debito 12.5 and credito 0.
    if (TipoDigitado(campos.tipo) == QLatin1Char('D')) {
        l->debito = valor;
        l->credito = 0;
    } else {
        l->credito = valor;
        l->debito = 0;
    }
    // A code is digits: letters are refused, never ignored; blank leaves it.
    int codigo = 0;
    bool semCodigo = false;
    // By now the date, history and amounts are already in l, so after a false result the caller
    // should discard it rather than store it.
    if (!quantia::LeCodigo(kCampoCodigoLancamento, campos.codigo, &codigo, erro, quantia::kMaiorCodigo, &semCodigo))
        return false;
    // With a blank field a new entry keeps its null code and a loaded one keeps the code it had; a
    // blank cannot be used to remove a code.
    if (!semCodigo)
        l->desp = codigo;
    return true;
}

bool LeLancamento(db::Connection &c, int id, Lancamento *l, bool *existe, QString *erro)
{
    db::Query q(&c);
    if (!q.Abre(QStringLiteral("select ID, DATA, HISTORICO, DEBITO, CREDITO, DESP, CONTA from CAIXA where ID = ?"), {id},
                erro))
        return false;
    *existe = !q.IsEmpty();
    // A missing entry returns true with *existe false, and l is left untouched.
    if (!*existe)
        return true;
    l->id = id;
    l->data = q.FieldByName(QStringLiteral("DATA")).AsDate();
    l->historico = q.FieldByName(QStringLiteral("HISTORICO")).AsString();
    l->debito = centavos(q.FieldByName(QStringLiteral("DEBITO")).Value());
    l->credito = centavos(q.FieldByName(QStringLiteral("CREDITO")).Value());
    // Kept as a variant because an int could not tell an entry without a code from one with code
    // 0.
    l->desp = q.FieldByName(QStringLiteral("DESP")).Value();
    l->conta = q.FieldByName(QStringLiteral("CONTA")).AsInteger();
    return true;
}

namespace {

// An entry as its columns keep it, whoever made it: a date, the history
// whole, the amounts money.
bool confereLancamento(db::Connection &c, const Lancamento &l, QString *erro)
{
    // The chain stops at the first refusal, so erro names the first bad field. Both writers call
    // it because a Lancamento need not have come through LeCampos. Debit and credit share the
    // label "Valor", the single amount field the user fills in.
    return quantia::ConfereData(QStringLiteral("Data"), l.data, erro)
           && db::TextoCabe(c, kCampoHistoricoLancamento, l.historico, QStringLiteral("CAIXA"), QStringLiteral("HISTORICO"),
                            erro)
           && quantia::ConfereTipo(quantia::Tipo::Dinheiro, QStringLiteral("Valor"), l.debito, erro)
           && quantia::ConfereTipo(quantia::Tipo::Dinheiro, QStringLiteral("Valor"), l.credito, erro);
}

} // namespace

bool InsereLancamento(db::Connection &c, const Lancamento &l, int *id, QString *erro)
{
    if (!confereLancamento(c, l, erro))
        return false;
    const qint64 novo = c.GeneratorValue(QStringLiteral("CAIXA"));
    if (novo <= 0) {
        if (erro)
            *erro = c.LastError();
        return false;
    }
    // A default QVariant is null but has no type; this replaces it with a null of type int, so
    // that the parameter matches the column it is bound to.
    const QVariant desp = l.desp.isNull() ? QVariant(QMetaType(QMetaType::Int)) : l.desp;
    if (!c.Execute(QStringLiteral("insert into CAIXA (ID, CONTA, DATA, HISTORICO, DEBITO, CREDITO, DESP) "
                                  "values (?, ?, ?, ?, ?, ?, ?)"),
                   {int(novo), l.conta, l.data, l.historico, l.debito, l.credito, desp})) {
        if (erro)
            *erro = c.LastError();
        return false;
    }
    // Handed out after the insert has succeeded, so a caller never receives the ID of a row that
    // was not written.
    if (id)
        *id = int(novo);
    return true;
}

bool AlteraLancamento(db::Connection &c, const Lancamento &l, QString *erro)
{
    if (!confereLancamento(c, l, erro))
        return false;
    const QVariant desp = l.desp.isNull() ? QVariant(QMetaType(QMetaType::Int)) : l.desp;
    // CONTA is not among the columns set: an entry stays in its account whatever l.conta holds. A
    // null desp does clear the stored code.
    if (c.Execute(QStringLiteral("update CAIXA set DATA = ?, HISTORICO = ?, DEBITO = ?, CREDITO = ?, DESP = ? "
                                 "where ID = ?"),
                  {l.data, l.historico, l.debito, l.credito, desp, l.id}))
        return true;
    if (erro)
        *erro = c.LastError();
    return false;
}

bool ExcluiLancamento(db::Connection &c, int id, QString *erro)
{
    if (c.Execute(QStringLiteral("delete from CAIXA where ID = ?"), {id}))
        return true;
    if (erro)
        *erro = c.LastError();
    return false;
}

// --- Codes ----------------------------------------------------------------------------

bool ProcuraCodigo(db::Connection &c, int codigo, CodigoDespesa *cod, bool *existe, QString *erro)
{
    db::Query q(&c);
    if (!q.Abre(QStringLiteral("select first 1 ID, CODIGO, NOME from DESPESA where CODIGO = ? order by ID"), {codigo},
                erro))
        return false;
    *existe = !q.IsEmpty();
    // If several rows share a code, the lowest ID wins, the same row that TotaisPorCodigo credits.
    if (*existe && cod)
        *cod = {q.FieldByName(QStringLiteral("ID")).AsInteger(), codigo, q.FieldByName(QStringLiteral("NOME")).AsString()};
    return true;
}

bool GravaCodigo(db::Connection &c, const QString &codigo, const QString &nome, CodigoDespesa *gravado,
                 QString *erro)
{
    int n = 0;
    bool vazio = false;
    if (!quantia::LeCodigo(kCampoCodigoDespesa, codigo, &n, erro, quantia::kMaiorCodigo, &vazio))
        return false;
    // LeCodigo accepts a blank and reports it through vazio. An entry may go without a code, but a
    // row of DESPESA may not, so the blank is refused here.
    if (vazio) {
        if (erro)
            *erro = quantia::MsgObrigatorio(kCampoCodigoDespesa);
        return false;
    }
    const QString nomeGravado = nome.toUpper();
    if (!db::TextoCabe(c, kCampoNomeDespesa, nomeGravado, QStringLiteral("DESPESA"), QStringLiteral("NOME"), erro))
        return false;
    CodigoDespesa r;
    const bool feito = db::EmTransacao(
        c,
        [&](QString *e) {
            // As in CriaConta, reserving before the lookup keeps the choice between rename and
            // insert valid until the transaction ends.
            if (!ReservaNovoCodigo(c, e))
                return false;
            bool existe = false;
            CodigoDespesa atual;
            if (!ProcuraCodigo(c, n, &atual, &existe, e))
                return false;
            if (existe) {
                if (!c.Execute(QStringLiteral("update DESPESA set NOME = ? where ID = ?"), {nomeGravado, atual.id})) {
                    *e = c.LastError();
                    return false;
                }
                r = {atual.id, n, nomeGravado};
                return true;
            }
            const qint64 novo = c.GeneratorValue(QStringLiteral("DESPESA"));
            // The short circuit skips the insert when the generator gave no ID; both failures then
            // share one error path.
            if (novo <= 0 || !c.Execute(QStringLiteral("insert into DESPESA (ID, CODIGO, NOME) values (?, ?, ?)"),
                                        {int(novo), n, nomeGravado})) {
                *e = c.LastError();
                return false;
            }
            r = {int(novo), n, nomeGravado};
            return true;
        },
        erro);
    // The result waits in r until the transaction has succeeded, so gravado never describes a row
    // that was rolled back.
    if (feito && gravado)
        *gravado = r;
    return feito;
}

bool ExcluiCodigo(db::Connection &c, int id, QString *erro)
{
    if (c.Execute(QStringLiteral("delete from DESPESA where ID = ?"), {id}))
        return true;
    if (erro)
        *erro = c.LastError();
    return false;
}

// --- The statement -------------------------------------------------------------------

bool ConfereExtratoBanco(const QString &item, const QString &de, const QString &ate, int *conta, QDate *inicio,
                    QDate *fim)
{
    // Takes back the number that ItemConta wrote: "00012 - BANCO" yields "00012", then 12. The
    // three outputs are assigned together once everything has converted, so a refusal leaves them
    // as they were.
    const QString numero = item.left(5);
    if (numero == QLatin1String("00000"))
        return false;
    bool ok = false;
    const int n = regional::toInt(numero, &ok);
    if (!ok)
        return false;
    const QDate d1 = regional::toDate(de.trimmed(), &ok);
    if (!ok || !d1.isValid())
        return false;
    const QDate d2 = regional::toDate(ate.trimmed(), &ok);
    if (!ok || !d2.isValid())
        return false;
    *conta = n;
    *inicio = d1;
    *fim = d2;
    return true;
}

bool MontaExtrato(db::Connection &c, int conta, const QDate &de, const QDate &ate, ExtratoConta *extrato,
                  QString *erro)
{
    // Within a day the sort on DEBITO puts credits, whose debit is 0, ahead of debits; the ID
    // settles ties, so the order is repeatable.
    db::Query q(&c);
    // Every entry up to the last day; the earlier ones make the opening balance.
    if (!q.Abre(QStringLiteral("select DATA, DESP, HISTORICO, DEBITO, CREDITO from CAIXA "
                               "where CONTA = ? and DATA <= ? order by DATA, DEBITO, ID"),
                {conta, ate}, erro))
        return false;
    *extrato = ExtratoConta();
    // Whole cents add exactly, where doubles drift: 0.1 + 0.2 is not quite 0.3, but 10 + 20 is 30.
    qint64 anterior = 0; // cents
    for (q.First(); !q.Eof(); q.Next()) {
        const QDate data = q.FieldByName(QStringLiteral("DATA")).AsDate();
        const double debito = centavos(q.FieldByName(QStringLiteral("DEBITO")).Value());
        const double credito = centavos(q.FieldByName(QStringLiteral("CREDITO")).Value());
        if (data < de) {
            // Rounded, not truncated, because 1.15 * 100 comes out just under 115. An earlier
            // credit of 100.00 and debit of 30.25 give 10000 - 3025 = 6975, an opening balance of
            // 69.75.
            anterior += qRound64(credito * 100) - qRound64(debito * 100);
            continue;
        }
        LinhaExtratoBanco l;
        l.data = data;
        l.desp = q.FieldByName(QStringLiteral("DESP")).AsInteger();
        l.historico = q.FieldByName(QStringLiteral("HISTORICO")).AsString();
        l.debito = debito;
        l.credito = credito;
        extrato->linhas.append(l);
    }
    extrato->saldoAnterior = double(anterior) / 100.0;
    return true;
}

void PreencheExtrato(const ExtratoConta &extrato, db::MemTable &t)
{
    // The old layout goes first so that the same table can be filled again; otherwise a second
    // call would add the same fields twice.
    t.Close();
    t.clearFields();
    t.addField(QStringLiteral("Data"), QMetaType::QDate);
    t.addField(QStringLiteral("Desp"), QMetaType::Int);
    t.addField(QStringLiteral("Historico"), QMetaType::QString);
    t.addField(QStringLiteral("Credito"), QMetaType::Double);
    t.addField(QStringLiteral("Debito"), QMetaType::Double);
    t.Open();
    // The opening balance is not among the rows; a report that shows it must take saldoAnterior
    // from extrato.
    for (const LinhaExtratoBanco &l : extrato.linhas) {
        t.Append();
        t.FieldByName(QStringLiteral("Data")).setAsDate(l.data);
        t.FieldByName(QStringLiteral("Desp")).setAsInteger(l.desp);
        t.FieldByName(QStringLiteral("Historico")).setAsString(l.historico);
        t.FieldByName(QStringLiteral("Credito")).setAsFloat(l.credito);
        t.FieldByName(QStringLiteral("Debito")).setAsFloat(l.debito);
        t.Post();
    }
    t.First();
}

// --- Totals per code -------------------------------------------------------------------

bool TotaisPorCodigo(db::Connection &c, const QDate &de, const QDate &ate, QVector<TotalCodigo> *totais,
                     QString *erro, const std::function<void(int)> &progresso)
{
    db::Query codigos(&c);
    if (!codigos.Abre(QStringLiteral("select ID, CODIGO, NOME from DESPESA order by CODIGO, ID"), {}, erro))
        return false;
    totais->clear();
    QHash<int, int> porCodigo; // code -> first row holding it
    for (codigos.First(); !codigos.Eof(); codigos.Next()) {
        TotalCodigo t;
        t.id = codigos.FieldByName(QStringLiteral("ID")).AsInteger();
        t.codigo = codigos.FieldByName(QStringLiteral("CODIGO")).AsInteger();
        t.nome = codigos.FieldByName(QStringLiteral("NOME")).AsString();
        // Of two rows with the same code only the first is indexed, so an entry is counted once
        // and the later row stays at zero. Rows with a null code are kept out, or entries with
        // another code could land on them.
        if (!codigos.FieldByName(QStringLiteral("CODIGO")).IsNull() && !porCodigo.contains(t.codigo))
            porCodigo.insert(t.codigo, int(totais->size()));
        totais->append(t);
    }
    // From here on totais already holds the codes with zero values, so it must not be used if this
    // query fails.
    db::Query lanc(&c);
    if (!lanc.Abre(QStringLiteral("select DESP, DEBITO, CREDITO from CAIXA where DATA between ? and ? and DESP is not null"),
                   {de, ate}, erro))
        return false;
    // Runs parallel to totais by position, and porCodigo stores those positions; reordering or
    // removing rows before the sums are copied back would credit the wrong codes.
    QVector<qint64> soma(totais->size(), 0);
    const int n = lanc.RecordCount();
    int i = 0;
    for (lanc.First(); !lanc.Eof(); lanc.Next(), ++i) {
        // The product is made in 64 bits because i + 1 times 100 would overflow an int from
        // 21,474,837 entries on. Three entries report 33, 66 and 100.
        if (progresso)
            progresso(n > 0 ? int(qint64(i + 1) * 100 / n) : 100);
        const auto it = porCodigo.constFind(lanc.FieldByName(QStringLiteral("DESP")).AsInteger());
        if (it == porCodigo.constEnd())
            continue;
        // Debit and credit are added, not netted: a debit of 30.00 and a credit of 100.00 under
        // one code give 130.00.
        soma[*it] += qRound64(centavos(lanc.FieldByName(QStringLiteral("DEBITO")).Value()) * 100) +
                     qRound64(centavos(lanc.FieldByName(QStringLiteral("CREDITO")).Value()) * 100);
    }
    // Covers a period without entries, where the loop never reports.
    if (progresso)
        progresso(100);
    for (int k = 0; k < totais->size(); ++k)
        (*totais)[k].valor = double(soma[k]) / 100.0;
    // The column keeps the last run's totals, written whole.
    return db::EmTransacao(
        c,
        [&](QString *e) {
            // Codes with a zero total are written too, which overwrites what an earlier run left
            // in them. The ID is the key because a code can repeat. If this write fails the
            // function returns false, although totais already holds the finished sums.
            for (const TotalCodigo &t : *totais)
                if (!c.Execute(QStringLiteral("update DESPESA set VALOR = ? where ID = ?"), {t.valor, t.id})) {
                    *e = c.LastError();
                    return false;
                }
            return true;
        },
        erro);
}

void PreencheTotais(const QVector<TotalCodigo> &totais, bool somenteComMovimento, db::MemTable &t)
{
    t.Close();
    t.clearFields();
    t.addField(QStringLiteral("CODIGO"), QMetaType::Int);
    t.addField(QStringLiteral("NOME"), QMetaType::QString);
    t.addField(QStringLiteral("VALOR"), QMetaType::Double);
    t.Open();
    for (const TotalCodigo &c : totais) {
        // Comparing with zero exactly works because valor is a whole number of cents divided by
        // 100, without residue from adding fractions.
        if (somenteComMovimento && c.valor == 0)
            continue;
        t.Append();
        t.FieldByName(QStringLiteral("CODIGO")).setAsInteger(c.codigo);
        t.FieldByName(QStringLiteral("NOME")).setAsString(c.nome);
        t.FieldByName(QStringLiteral("VALOR")).setAsFloat(c.valor);
        t.Post();
    }
    // Appending leaves the cursor on the last row; the reader of the table starts from the first.
    t.First();
}
