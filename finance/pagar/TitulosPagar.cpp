/*
 * Reads, writes and searches the payable titles in PAGARQ and keeps their history in PAGFIC. A
 * screen reads a title, then hands that same copy back with its changes; the writes compare it
 * with the stored row inside one transaction and refuse when another terminal has changed it.
 * Title and history are written in the same transaction, so they stand or fall together. The work
 * of a transaction may run more than once, so it resets its outer flags at the start. The searches
 * only compose SQL with its bound values, which the caller opens.
 */
#include "finance/pagar/TitulosPagar.h"

#include "core/nucleo/OrdemNomes.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/regional/ValorDigitado.h"
#include "finance/receber/TitulosReceber.h"
#include "platform/db/Connection.h"
#include "platform/db/TextoColuna.h"
#include "platform/db/Query.h"
#include "platform/db/Transacao.h"
#include "platform/db/EsperaLimitada.h"
#include "core/nucleo/Dinheiro.h"
#include "platform/regional/Regional.h"
#include "products/fornecedores/Fornecedores.h"

namespace {

// Fills the title by column name, so the query must bring the columns listed in kColunas. The
// target is reset first, and a null date becomes an invalid QDate, which is how an open title
// shows in `baixa`.
void LeLinha(db::Query &q, TituloPagar *t)
{
    auto texto = [&](const char *n) { return q.FieldByName(QLatin1String(n)).AsString(); };
    auto inteiro = [&](const char *n) { return q.FieldByName(QLatin1String(n)).AsInteger(); };
    auto real = [&](const char *n) { return q.FieldByName(QLatin1String(n)).AsFloat(); };
    auto data = [&](const char *n) {
        const db::Field &f = q.FieldByName(QLatin1String(n));
        return f.IsNull() ? QDate() : f.AsDateTime().date();
    };
    *t = TituloPagar();
    t->id = inteiro("ID");
    t->duplicata = texto("DUPLICATA");
    t->codigo = inteiro("CODIGO");
    t->nome = texto("NOME");
    t->emissao = data("EMISSAO");
    t->vencimento = data("VENCIMENTO");
    t->baixa = data("BAIXA");
    t->valor = real("VALOR");
    t->juros = real("JUROS");
    t->tipo = inteiro("TIPO");
    t->banco = texto("BANCO");
    t->obs = texto("OBS");
}

// Both readers select this one list. A column added to it also needs a line in LeLinha, and one in
// ComoMostrado if a change to it by another terminal must be noticed.
const QString kColunas = QStringLiteral("ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, BAIXA, VALOR, JUROS, TIPO, "
                                        "BANCO, OBS");

// Keeps failure apart from absence: false means the query failed and the message is set, true with
// `achou` false means no such row. In both cases the title passed in is left untouched.
bool Le(db::Connection &c, const QString &sql, const QVariant &chave, TituloPagar *t, bool *achou, QString *erro)
{
    db::Query q(&c);
    *achou = false;
    if (!q.Abre(sql, {chave}, erro))
        return false;
    if (q.IsEmpty())
        return true;
    LeLinha(q, t);
    *achou = true;
    return true;
}

// A refusal names the field at fault along with the message. It starts from a fresh result, so it
// carries no title ID.
ResultadoPagar Recusa(CampoPagar campo, const QString &erro)
{
    ResultadoPagar r;
    r.resultado = ConfirmacaoPagar::Recusado;
    r.campo = campo;
    r.erro = erro;
    return r;
}

// A whole-number field: empty gives an invalid value (the column is left
// alone); anything else must be a whole number.
bool Inteiro(const QString &texto, QVariant *valor)
{
    const QString t = texto.trimmed();
    *valor = QVariant();
    if (t.isEmpty())
        return true;
    bool ok = false;
    const int v = regional::toInt(t, &ok);
    if (ok)
        *valor = v;
    return ok;
}

// An amount field: empty gives an invalid value (the column is left
// alone); anything else must be an amount (quantia::Le), the title's value
// (`minimo`) at least 0,01 as typed, and is taken to the cent. False with
// the message naming the field.
bool Real(const QString &campo, const QString &texto, QVariant *valor, bool minimo, QString *erro)
{
    *valor = QVariant();
    double v = 0;
    bool vazio = false;
    if (!quantia::Le(campo, texto, &v, erro, &vazio))
        return false;
    if (vazio)
        return true;
    // The test runs on the amount as typed, before rounding: 0,005 would round up to 0,01 but is
    // refused here. Interest passes `minimo` false because it may be zero or negative.
    if (minimo && v < quantia::kMenor) {
        *erro = quantia::MsgMenor(campo);
        return false;
    }
    // Stored to the cent, halves away from zero: "10,005" is 10,01.
    *valor = ArredondaCentavos(v);
    return true;
}

// False means the text is no date. True with an invalid value means there is no date to write, and
// the callers then leave the column out.
bool Data(const QString &texto, QVariant *valor)
{
    QDate d;
    *valor = QVariant();
    if (!DataDoCampo(texto, &d, nullptr))
        return false;
    if (d.isValid())
        *valor = d;
    return true;
}

// The messages name the field, as the screen labels it.
QString NaoNumero(const QString &campo, const QString &t)
{
    return QStringLiteral("%1: '%2' não é um número válido").arg(campo, quantia::NaMensagem(t));
}

QString NaoData(const QString &campo, const QString &t)
{
    return quantia::MsgNaoData(campo, t);
}

// The title as stored now is the one the screen read: every column it shows
// (amounts compared in cents).
bool ComoMostrado(const TituloPagar &atual, const TituloPagar &m)
{
    // Amounts are doubles, so equal sums may differ in the last bits: 0,1 + 0,2 and 0,3 are not
    // the same double, yet both are 30 cents.
    const auto mesmo = [](double a, double b) { return Centavos::De(a) == Centavos::De(b); };
    return atual.duplicata == m.duplicata && atual.codigo == m.codigo && atual.nome == m.nome
           && atual.emissao == m.emissao && atual.vencimento == m.vencimento && atual.baixa == m.baixa
           && mesmo(atual.valor, m.valor) && mesmo(atual.juros, m.juros) && atual.tipo == m.tipo
           && atual.banco == m.banco && atual.obs == m.obs;
}

// A history row: the title's figures at the event.
bool GravaFicha(db::Connection &c, const QString &numero, const QVariant &codigo, const QVariant &data,
                const QVariant &valor, const QString &dc, const QVariant &vencimento, const QVariant &juros,
                QString *e)
{
    // The ID is drawn from the generator before the insert, and a negative value is how a failed
    // draw is told. The row is written on the caller's connection, inside the transaction already
    // running there.
    const qint64 id = c.GeneratorValue(QStringLiteral("PAGFIC"));
    if (id < 0) {
        *e = c.LastError();
        return false;
    }
    // An invalid value becomes a null that still carries its column's type, so the parameter is
    // bound as a typed null.
    auto nulo = [](const QVariant &v, QMetaType tipo) { return v.isValid() ? v : QVariant(tipo); };
    if (!c.Execute(QStringLiteral("insert into PAGFIC (ID, DUPLICATA, CODIGO, DATA, VALOR, DC, VENCIMENTO, JUROS) "
                                  "values (?, ?, ?, ?, ?, ?, ?, ?)"),
                   {id, numero, nulo(codigo, QMetaType(QMetaType::Int)), nulo(data, QMetaType(QMetaType::QDate)),
                    nulo(valor, QMetaType(QMetaType::Double)), dc, nulo(vencimento, QMetaType(QMetaType::QDate)),
                    nulo(juros, QMetaType(QMetaType::Double))})) {
        *e = c.LastError();
        return false;
    }
    return true;
}

} // namespace

// Several titles may share a number; the one with the lowest ID is returned. Use
// LeTituloPagarPorId where the exact title matters, as the writes below do.
bool LeTituloPagar(db::Connection &c, const QString &numero, TituloPagar *titulo, bool *achou, QString *erro)
{
    return Le(c, QStringLiteral("select first 1 %1 from PAGARQ where DUPLICATA = ? order by ID").arg(kColunas),
              numero.trimmed(), titulo, achou, erro);
}

bool LeTituloPagarPorId(db::Connection &c, int id, TituloPagar *titulo, bool *achou, QString *erro)
{
    return Le(c, QStringLiteral("select %1 from PAGARQ where ID = ?").arg(kColunas), id, titulo, achou, erro);
}

// A code that is not a whole number is not a failure: it returns true with `achou` false, as an
// unknown supplier would, and the caller gives one message for both. False is kept for database
// errors.
bool NomeDoFornecedor(db::Connection &c, const QString &codigo, QString *nome, bool *achou, QString *erro)
{
    *achou = false;
    bool ok = false;
    const int n = regional::toInt(codigo.trimmed(), &ok);
    if (!ok)
        return true;
    return LeNomeFornecedor(c, n, achou, nome, erro);
}

// Creates, changes or settles a title from the texts of the screen. Fields are checked first, then
// one transaction writes PAGARQ and the history row that goes with it. An invalid QVariant stands
// for a field left empty throughout, and such a column is left out of the insert or update.
ResultadoPagar ConfirmaTituloPagar(db::Connection &c, const CamposPagar &f)
{
    const QString numero = f.numero.trimmed();
    const int idMostrado = f.mostrado.id;
    // Without a number, or without a loaded title when not creating, there is nothing to confirm:
    // the default result goes back and the database is not touched.
    if (numero.isEmpty() || (!f.novo && idMostrado == 0))
        return {};

    QVariant codigo, tipo, valor, juros, emissao, vencimento, baixa;
    QString erro;
    // The checks stop at the first bad field, so their order decides which message is shown when
    // several are wrong.
    if (!Inteiro(f.codigo, &codigo))
        return Recusa(CampoPagar::Codigo, NaoNumero(QStringLiteral("Codigo"), f.codigo));
    if (!Data(f.emissao, &emissao))
        return Recusa(CampoPagar::Emissao, NaoData(QStringLiteral("Emissao"), f.emissao));
    if (!Data(f.vencimento, &vencimento))
        return Recusa(CampoPagar::Vencimento, NaoData(QStringLiteral("Vencimento"), f.vencimento));
    if (!Data(f.baixa, &baixa))
        return Recusa(CampoPagar::Baixa, NaoData(QStringLiteral("Baixa"), f.baixa));
    if (!Inteiro(f.tipo, &tipo))
        return Recusa(CampoPagar::Tipo, NaoNumero(QStringLiteral("Tipo"), f.tipo));
    // The value owed or paid is never below 0,01; the interest is typed
    // freely (a negative one is a discount), up to the value.
    if (!Real(QStringLiteral("Valor"), f.valor, &valor, true, &erro))
        return Recusa(CampoPagar::Valor, erro);
    if (!Real(QStringLiteral("Juros"), f.juros, &juros, false, &erro))
        return Recusa(CampoPagar::Juros, erro);
    // A title paid without a date would be settled in its history only.
    if (f.baixa_ && !baixa.isValid())
        return Recusa(CampoPagar::Baixa, MsgPagar::DataBaixa);
    // The texts typed whole in their columns (the number in the history's
    // too), never cut; a character outside the shop's set refused.
    const struct {
        QString campo, tabela, coluna, texto;
    } textos[] = {{kCampoDuplicataPagar, QStringLiteral("PAGARQ"), QStringLiteral("DUPLICATA"), numero},
                  {kCampoDuplicataPagar, QStringLiteral("PAGFIC"), QStringLiteral("DUPLICATA"), numero},
                  {kCampoObsPagar, QStringLiteral("PAGARQ"), QStringLiteral("OBS"), f.obs.trimmed()},
                  {kCampoBancoPagar, QStringLiteral("PAGARQ"), QStringLiteral("BANCO"), f.banco.trimmed()}};
    for (const auto &t : textos)
        if (!db::TextoCabe(c, t.campo, t.texto, t.tabela, t.coluna, &erro))
            return Recusa(CampoPagar::Nenhum, erro);
    // The figures the title ends with: a field left empty keeps the column's.
    const auto descontoCabe = [&](double valorGuardado, double jurosGuardados) {
        // Takes the typed figure where there is one and the stored one otherwise. With Valor left
        // empty, 100 stored and -30 typed as interest, the pair tested is 100 and -30.
        return DescontoCabe(valor.isValid() ? valor.toDouble() : valorGuardado,
                            juros.isValid() ? juros.toDouble() : jurosGuardados, &erro);
    };

    ResultadoPagar r;
    if (f.novo) {
        // A new title has no stored figures, so empty fields count as 0 and the test can run
        // before the transaction. For an existing title it waits until the row has been read
        // inside it.
        if (!descontoCabe(0, 0))
            return Recusa(CampoPagar::Juros, erro);
        QString nome;
        bool achou = false;
        // Only a new title must name a registered supplier; changing an existing one does not look
        // the supplier up again. A failed lookup is reported as a failure, not as an unknown
        // supplier.
        if (!NomeDoFornecedor(c, f.codigo, &nome, &achou, &r.erro)) {
            r.resultado = ConfirmacaoPagar::Falhou;
            return r;
        }
        if (!achou)
            return Recusa(CampoPagar::Codigo, MsgPagar::FornecedorNaoCadastrado);
    }

    // The transaction gives back just success or a message, so the reason for stopping is kept out
    // here and turned into a result afterwards.
    enum class Motivo { Nenhum, JaBaixado, Alterado, Desconto } motivo = Motivo::Nenhum;
    const bool gravou = db::EmTransacao(
        c,
        [&](QString *e) {
            // Set back on each run: a reason left by an earlier attempt would otherwise mislabel a
            // later failure.
            motivo = Motivo::Nenhum;
            if (f.novo) {
                const qint64 id = c.GeneratorValue(QStringLiteral("PAGARQ"));
                if (id < 0) {
                    *e = c.LastError();
                    return false;
                }
                r.id = int(id);
                QStringList nomes{QStringLiteral("ID"), QStringLiteral("DUPLICATA"), QStringLiteral("OBS"),
                                  QStringLiteral("NOME"), QStringLiteral("BANCO")};
                // The name is cut to 30 characters, the width of its column, whereas the number,
                // note and bank were refused above if they did not fit.
                QVariantList valores{r.id, numero, f.obs.trimmed(), f.nome.trimmed().left(30), f.banco.trimmed()};
                // Only columns with a value enter the insert. BAIXA enters only when the title is
                // being settled as it is created, so a date typed without that is not stored.
                const QList<std::pair<const char *, QVariant>> opcionais{
                    {"CODIGO", codigo},         {"TIPO", tipo},       {"VALOR", valor},  {"JUROS", juros},
                    {"EMISSAO", emissao},       {"VENCIMENTO", vencimento}, {"BAIXA", f.baixa_ ? baixa : QVariant()}};
                for (const auto &[nome, v] : opcionais)
                    if (v.isValid()) {
                        nomes << QString::fromLatin1(nome);
                        valores << v;
                    }
                // One placeholder per column name: the five fixed ones plus a supplier and a value
                // make seven names, seven marks and seven values. Names and values are appended
                // together to stay in step.
                QStringList marcas;
                for (int i = 0; i < nomes.size(); ++i)
                    marcas << QStringLiteral("?");
                if (!c.Execute(QStringLiteral("insert into PAGARQ (%1) values (%2)")
                                   .arg(nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                               valores)) {
                    *e = c.LastError();
                    return false;
                }
                // The "D" row records the title at its issue date. A title created already settled
                // gets its "C" row right after, dated by the settlement; if either fails, the
                // title is not kept.
                if (!GravaFicha(c, numero, codigo, emissao, valor, QStringLiteral("D"), vencimento, juros, e))
                    return false;
                if (f.baixa_ && !GravaFicha(c, numero, codigo, baixa, valor, QStringLiteral("C"), vencimento, juros, e))
                    return false;
                return true;
            }
            r.id = idMostrado;
            // The title as it stands in this transaction: what the screen
            // showed, or another terminal's since (settled, changed, gone).
            // A change committed after this read meets this write as a
            // conflict, and the run again reads it here.
            TituloPagar atual;
            bool existe = false;
            if (!LeTituloPagarPorId(c, r.id, &atual, &existe, e))
                return false;
            if (!existe) {
                *e = QStringLiteral("O título %1 não está mais no arquivo.").arg(numero);
                return false;
            }
            // A settlement takes the title only while it is still open, so
            // of two terminals settling it one gets it and the other is told.
            if (f.baixa_ && !atual.aberto()) {
                motivo = Motivo::JaBaixado;
                *e = kMsgTituloJaBaixado;
                return false;
            }
            // Comes after the test for a settled title on purpose: a settlement made elsewhere
            // also changes BAIXA, and would otherwise be reported as a plain change.
            if (!ComoMostrado(atual, f.mostrado)) {
                motivo = Motivo::Alterado;
                *e = kMsgTituloAlterado;
                return false;
            }
            // Tested against the row just read, since an empty field keeps the stored figure. The
            // reason set here turns into a refusal on the interest field after the transaction
            // ends.
            if (!descontoCabe(atual.valor, atual.juros)) {
                motivo = Motivo::Desconto;
                *e = erro;
                return false;
            }
            // These four texts are written on every change, so emptying the note or the bank
            // clears it. The optional columns below behave differently: an empty field leaves the
            // stored value, and removing a settlement date is left to CorrigeBaixa.
            QStringList sets{QStringLiteral("DUPLICATA = ?"), QStringLiteral("OBS = ?"), QStringLiteral("NOME = ?"),
                             QStringLiteral("BANCO = ?")};
            QVariantList valores{numero, f.obs.trimmed(), f.nome.trimmed().left(30), f.banco.trimmed()};
            const QList<std::pair<const char *, QVariant>> opcionais{
                {"CODIGO", codigo},   {"TIPO", tipo},       {"VALOR", valor}, {"JUROS", juros},
                {"EMISSAO", emissao}, {"VENCIMENTO", vencimento}, {"BAIXA", baixa}};
            for (const auto &[nome, v] : opcionais)
                if (v.isValid()) {
                    sets << QString::fromLatin1(nome) + QStringLiteral(" = ?");
                    valores << v;
                }
            // The ID is bound last because its placeholder stands in the where clause, after those
            // of the set list.
            valores << r.id;
            // A row another terminal holds is waited for a few seconds, not
            // for as long as it holds it.
            int linhas = 0;
            bool esgotou = false;
            // A settlement carries its own condition that the title is still open, so the database
            // itself decides between two terminals even after the read above found it open.
            const QString sql = QStringLiteral("update PAGARQ set %1 where ID = ?%2")
                                    .arg(sets.join(QStringLiteral(", ")),
                                         f.baixa_ ? QStringLiteral(" and BAIXA is null") : QString());
            if (!db::ComEsperaLimitada(c, kEsperaTitulo, [&] { return c.Execute(sql, valores, &linhas); },
                                       &esgotou)) {
                // Running out of time means another terminal holds the row, so it is reported as
                // that terminal's doing and not as a database failure.
                if (esgotou)
                    motivo = Motivo::Alterado;
                *e = esgotou ? kMsgTituloEmUso : c.LastError();
                return false;
            }
            // For a settlement this is the second guard after the open test: the update's own
            // condition found no open row to take.
            if (linhas == 0) {
                motivo = Motivo::JaBaixado;
                *e = kMsgTituloJaBaixado;
                return false;
            }
            if (!f.baixa_)
                return true;
            // The history takes the title's figures as they now stand.
            TituloPagar t;
            bool achou = false;
            // Read again after the update, so a figure not typed comes from the row. With Valor
            // left empty and 250,00 stored, the "C" row gets 250,00.
            if (!LeTituloPagarPorId(c, r.id, &t, &achou, e))
                return false;
            auto ou = [](const QVariant &v, const QVariant &alt) { return v.isValid() ? v : alt; };
            return GravaFicha(c, numero, ou(codigo, achou ? QVariant(t.codigo) : QVariant()), baixa,
                              ou(valor, achou ? QVariant(t.valor) : QVariant()), QStringLiteral("C"),
                              ou(vencimento, t.vencimento.isValid() ? QVariant(t.vencimento) : QVariant()),
                              ou(juros, achou ? QVariant(t.juros) : QVariant()), e);
        },
        &r.erro);
    if (!gravou) {
        // The message is already in the result; this picks its kind. With no reason set, the
        // failure came from the database or from a title no longer stored.
        switch (motivo) {
        case Motivo::JaBaixado:
            r.resultado = ConfirmacaoPagar::JaBaixado;
            break;
        case Motivo::Alterado:
            r.resultado = ConfirmacaoPagar::OutroTerminal;
            break;
        case Motivo::Desconto:
            // Goes back as a refusal on the interest field, like the same test on a new title, so
            // the caller handles both alike.
            return Recusa(CampoPagar::Juros, r.erro);
        case Motivo::Nenhum:
            r.resultado = ConfirmacaoPagar::Falhou;
            break;
        }
        return r;
    }
    // Creation wins over settlement: a title created already settled is reported as created.
    r.resultado = f.novo ? ConfirmacaoPagar::Criado : f.baixa_ ? ConfirmacaoPagar::Baixado : ConfirmacaoPagar::Alterado;
    return r;
}

namespace {

// One write on the title the screen shows, in one transaction, only while
// it stands as the screen read it; a row another terminal holds is waited
// for kEsperaTitulo at most. `escreve` gets the title as it stands.
ResultadoPagar NoTituloMostrado(db::Connection &c, const TituloPagar &mostrado, ConfirmacaoPagar feito,
                                const std::function<bool(const TituloPagar &atual, QString *erro)> &escreve)
{
    // Shared by CorrigeBaixa and ExcluiTituloPagar: it reads the title, compares it with the shown
    // copy and lets the caller's function write. That function must use the same connection and
    // report failure by returning false with its message, which undoes its earlier writes too.
    ResultadoPagar r;
    r.id = mostrado.id;
    bool outro = false;
    const bool ok = db::EmTransacao(
        c,
        [&](QString *e) {
            outro = false;
            TituloPagar atual;
            bool existe = false;
            if (!LeTituloPagarPorId(c, mostrado.id, &atual, &existe, e))
                return false;
            // A title that is gone and one that was changed are told the same way: what the screen
            // shows no longer holds.
            if (!existe || !ComoMostrado(atual, mostrado)) {
                outro = true;
                *e = kMsgTituloAlterado;
                return false;
            }
            // A change committed after the read above meets these writes as
            // a conflict, and the run again reads it there.
            bool esgotou = false;
            QString falha;
            if (db::ComEsperaLimitada(c, kEsperaTitulo, [&] { return escreve(atual, &falha); }, &esgotou))
                return true;
            // When the wait ran out, the cause is the other terminal's hold and its message
            // replaces the one from the failed statement.
            outro = esgotou;
            *e = esgotou ? kMsgTituloEmUso : falha;
            return false;
        },
        &r.erro);
    r.resultado = ok ? feito : outro ? ConfirmacaoPagar::OutroTerminal : ConfirmacaoPagar::Falhou;
    return r;
}

bool Executa(db::Connection &c, const QString &sql, const QVariantList &valores, QString *erro)
{
    if (c.Execute(sql, valores))
        return true;
    *erro = c.LastError();
    return false;
}

// The title's supplier as stored: a null one read as such, not as 0.
bool FornecedorGuardado(db::Connection &c, int id, QVariant *fornecedor, QString *erro)
{
    // Its callers have just read this title in the same transaction, so the row is taken as
    // present. The raw value is kept because the integer in TituloPagar cannot tell a null
    // supplier apart.
    db::Query q(&c);
    if (!q.Abre(QStringLiteral("select CODIGO from PAGARQ where ID = ?"), {id}, erro))
        return false;
    *fornecedor = q.FieldByName(QStringLiteral("CODIGO")).Value();
    return true;
}

} // namespace

// Changes or removes the settlement date of a title and keeps the history in line. An invalid
// `baixa` opens the title again: the column becomes null and its "C" row is deleted.
ResultadoPagar CorrigeBaixa(db::Connection &c, const TituloPagar &mostrado, const QDate &baixa)
{
    const QVariant data = baixa.isValid() ? QVariant(baixa) : QVariant(QMetaType(QMetaType::QDate));
    return NoTituloMostrado(c, mostrado, ConfirmacaoPagar::Alterado, [&](const TituloPagar &t, QString *e) {
        if (!Executa(c, QStringLiteral("update PAGARQ set BAIXA = ? where ID = ?"), {data, t.id}, e))
            return false;
        // Only a title that had a date, and now gets a different one, has a settlement row to move
        // or delete.
        if (!t.baixa.isValid() || t.baixa == baixa)
            return true;
        // The settlement's own "C" row: its number, its supplier, its date.
        QVariant fornecedor;
        if (!FornecedorGuardado(c, t.id, &fornecedor, e))
            return false;
        // The key uses the title as it stood before the update, since the history still carries
        // the old date. The value order matches the placeholders in both statements below.
        const QVariantList chave{t.duplicata.trimmed(), fornecedor, t.baixa};
        // Several rows may match number, supplier and date, so max(ID) limits the delete to the
        // latest one. "Is not distinct from" lets a null supplier match a null one, which "="
        // would not.
        if (!baixa.isValid())
            return Executa(c,
                           QStringLiteral("delete from PAGFIC where ID = (select max(ID) from PAGFIC where DUPLICATA = "
                                          "? and CODIGO is not distinct from ? and DC = 'C' and DATA = ?)"),
                           chave, e);
        // The new date goes ahead of the key because the set clause comes before the where. Moving
        // a settlement from the 10th to the 12th finds the "C" row of the 10th and dates it the
        // 12th.
        return Executa(c,
                       QStringLiteral("update PAGFIC set DATA = ? where ID = (select max(ID) from PAGFIC where "
                                      "DUPLICATA = ? and CODIGO is not distinct from ? and DC = 'C' and DATA = ?)"),
                       QVariantList{baixa} + chave, e);
    });
}

ResultadoPagar ExcluiTituloPagar(db::Connection &c, const TituloPagar &mostrado)
{
    return NoTituloMostrado(c, mostrado, ConfirmacaoPagar::Excluido, [&](const TituloPagar &t, QString *e) {
        const QString numero = t.duplicata.trimmed();
        QVariant fornecedor;
        // The supplier has to be read before the delete below, since afterwards the row is gone.
        if (!FornecedorGuardado(c, t.id, &fornecedor, e))
            return false;
        if (!Executa(c, QStringLiteral("delete from PAGARQ where ID = ?"), {t.id}, e))
            return false;
        // History rows are the title's by its number and its supplier, and
        // go unless another title of the same number and supplier remains
        // (they could be its own). Rows written without a supplier (older
        // goods receipts) cannot be told apart from another supplier's title
        // of that number: they stay, as do the rows of a title stored
        // without a supplier.
        if (fornecedor.isNull())
            return true;
        // Counted after the delete, so the title itself is not included. With two titles of the
        // same number and supplier, removing the first finds one left and keeps the history;
        // removing the second finds none and deletes it.
        db::Query outros(&c);
        if (!outros.Abre(QStringLiteral("select count(*) as N from PAGARQ where DUPLICATA = ? and CODIGO = ?"),
                         {numero, fornecedor}, e))
            return false;
        return outros.FieldByName(QStringLiteral("N")).AsInteger() > 0
               || Executa(c, QStringLiteral("delete from PAGFIC where DUPLICATA = ? and CODIGO = ?"),
                          {numero, fornecedor}, e);
    });
}

// --- Searches -----------------------------------------------------------------

bool ConsultaBuscaPagar(FiltroBusca filtro, SituacaoBusca situacao, const QString &texto, ConsultaPagar *consulta,
                        QString *erro)
{
    // Built apart and copied out at the end, so a refused search leaves the caller's query as it
    // was.
    ConsultaPagar q;
    const QString t = texto.trimmed();
    QString onde;
    switch (filtro) {
    case FiltroBusca::Duplicata:
    case FiltroBusca::Nome: {
        // PAGARQ.DUPLICATA holds 15 characters, NOME 30.
        const bool porNumero = filtro == FiltroBusca::Duplicata;
        // The condition comes with the values for its placeholders, and they must be added
        // together. The column width goes along with the text to search for.
        const TextoBuscado busca = ContemTexto(porNumero ? QStringLiteral("DUPLICATA") : QStringLiteral("NOME"),
                                               porNumero ? 15 : 30, t);
        onde = busca.condicao;
        q.valores << busca.valores;
        break;
    }
    case FiltroBusca::Fornecedor: {
        bool ok = false;
        const int codigo = regional::toInt(t, &ok);
        // A supplier search needs a whole number; other text is refused here instead of running a
        // search that means nothing.
        if (!ok) {
            if (erro)
                *erro = MsgPagar::DadoInvalido;
            return false;
        }
        onde = QStringLiteral("CODIGO = ?");
        q.valores << codigo;
        break;
    }
    }
    // The status adds no placeholder, so the bound values stay as they are. Any other status adds
    // no condition and both open and settled titles come.
    if (situacao == SituacaoBusca::Abertos)
        onde += QStringLiteral(" and BAIXA is null");
    else if (situacao == SituacaoBusca::Pagos)
        onde += QStringLiteral(" and BAIXA is not null");
    // The titles kept when more match: the open ones due first, or the
    // newest issued; each order walks its column's index.
    const bool abertos = situacao == SituacaoBusca::Abertos;
    const QString colunas = QStringLiteral("ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, VALOR, BAIXA");
    // The inner select decides which titles survive the limit, the outer one the order they are
    // shown in. Condition and order go in through a single arg call, so text inside the condition
    // is not taken for the order's marker.
    q.sql = QStringLiteral("select %1 from (select first %2 %1 from PAGARQ where %3 order by %4) T "
                           "order by EMISSAO, DUPLICATA, ID")
                .arg(colunas)
                .arg(kLimiteBusca)
                .arg(onde, abertos ? QStringLiteral("VENCIMENTO") : QStringLiteral("EMISSAO desc"));
    // Uses the same condition and values as the main query and skips as many rows as it may
    // return; a row found here proves that more titles match than were listed.
    q.sqlMais = QStringLiteral("select first 1 skip %1 ID from PAGARQ where %2").arg(kLimiteBusca).arg(onde);
    q.aviso = abertos ? kMsgPagarAbertosCortada : kMsgPagarCortada;
    *consulta = q;
    return true;
}

// Searches the note text. The inner select keeps the highest IDs when too many match, and the
// outer one lists them from the lowest up. It takes no status or number, so unlike the other
// search it has nothing to refuse.
ConsultaPagar ConsultaObsPagar(const QString &texto)
{
    ConsultaPagar q;
    // PAGARQ.OBS holds 40 characters.
    const TextoBuscado busca = ContemTexto(QStringLiteral("OBS"), 40, texto.trimmed());
    const QString &onde = busca.condicao;
    q.sql = QStringLiteral("select ID, DUPLICATA, OBS, VENCIMENTO, VALOR from (select first %1 ID, DUPLICATA, OBS, "
                           "VENCIMENTO, VALOR from PAGARQ where %2 order by ID desc) T order by ID")
                .arg(kLimiteBusca)
                .arg(onde);
    q.valores << busca.valores;
    q.sqlMais = QStringLiteral("select first 1 skip %1 ID from PAGARQ where %2").arg(kLimiteBusca).arg(onde);
    q.aviso = kMsgPagarCortada;
    return q;
}

// Tells whether a search left titles out, given how many rows the caller read from it. The
// consultation must be the one that was run, since its values are bound again.
bool ConsultaCortada(db::Connection &c, const ConsultaPagar &consulta, int lidas, bool *cortada, QString *erro)
{
    *cortada = false;
    // Fewer rows than the limit means nothing was cut, which saves the second query. Exactly the
    // limit is ambiguous: the result may be complete, so the extra query decides.
    if (lidas < kLimiteBusca || consulta.sqlMais.isEmpty())
        return true;
    db::Query mais(&c);
    if (!mais.Abre(consulta.sqlMais, consulta.valores, erro))
        return false;
    *cortada = !mais.IsEmpty();
    return true;
}

// --- Supplier ledger card ---------------------------------------------------------

bool AbreEscolhaFornecedores(db::Query &q, const QString &inicio, QString *erro)
{
    // Lists at most 100 suppliers whose name begins with the text. Code and ID follow the name in
    // the order, so suppliers with equal names come out in a fixed sequence.
    const TextoBuscado busca = ComecaComTexto(QStringLiteral("NOME"), 40, inicio);
    return q.Abre(QStringLiteral("select first 100 CODIGO, NOME, CNPJ from FORNECEDOR where ") + busca.condicao
                      + QStringLiteral(" order by ") + NomeEmOrdem(QStringLiteral("NOME")) + QStringLiteral(", CODIGO, ID"),
                  busca.valores, erro);
}

// Prepares the supplier's card: headings plus a query the caller opens. The card is emptied first,
// so after a refusal nothing of an earlier one remains in it.
bool ComporFichaFornecedor(db::Connection &c, const QString &codigo, const QString &de, const QString &ate,
                           FichaFornecedor *ficha, QString *erro)
{
    *ficha = FichaFornecedor();
    bool ok1 = false, ok2 = false, ok3 = false;
    const QDate d1 = regional::toDate(de.trimmed(), &ok1);
    const QDate d2 = regional::toDate(ate.trimmed(), &ok2);
    const int fornecedor = regional::toInt(codigo.trimmed(), &ok3);
    // Both dates and the code must be readable; one message covers the three, and it is set before
    // the database is asked for the name.
    if (!ok1 || !ok2 || !ok3) {
        if (erro)
            *erro = MsgPagar::ErroRelatorio;
        return false;
    }
    QString nome;
    bool achou = false;
    if (!LeNomeFornecedor(c, fornecedor, &achou, &nome, erro))
        return false;
    ficha->fornecedor = FormataValor(QStringLiteral("#0"), 7, fornecedor) + QStringLiteral("  -  ") + nome;
    ficha->periodo = de.trimmed() + QStringLiteral(" A ") + ate.trimmed();
    // The title's value falls in one column according to its state: 100,00 still open gives DEBITO
    // 100 and CREDITO 0, and once settled 0 and 100. The period goes by issue date and includes
    // both end days.
    ficha->consulta.sql = QStringLiteral(
        "select EMISSAO, DUPLICATA, case when BAIXA is null then VALOR else 0 end as DEBITO, "
        "case when BAIXA is null then 0 else VALOR end as CREDITO from PAGARQ "
        "where CODIGO = ? and EMISSAO between ? and ? order by EMISSAO, DUPLICATA, ID");
    // Bound in the order of the placeholders: supplier, first day, last day. The parsed dates are
    // used here, while the heading above keeps the texts as typed.
    ficha->consulta.valores = {fornecedor, d1, d2};
    return true;
}
