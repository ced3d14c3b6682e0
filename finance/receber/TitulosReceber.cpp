/*
 * Reads, creates and settles the rows of RECARQ, and works out their interest, totals and receipt
 * text. A row without BAIXA is an open title, and QuitaTitulo is what fills that column here.
 * ConfirmaTitulo joins the parts: it checks the typed fields, looks the title up, then either
 * hands over to CriaTitulo or settles the row and stores an unpaid balance as a new title. Both
 * writes run inside db::EmTransacao and read the cash session through leCaixa there, so a closed
 * session stops them before a row is touched. The lookups keep a failure (false, with erro) apart
 * from a title that does not exist (true, with achou false).
 */
#include "finance/receber/TitulosReceber.h"

#include "platform/db/Connection.h"
#include "platform/db/TextoColuna.h"
#include "platform/db/Query.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/regional/ValorDigitado.h"
#include "platform/regional/Regional.h"
#include "core/nucleo/Sessao.h"
#include "platform/db/Transacao.h"
#include "platform/db/EsperaLimitada.h"
#include "core/nucleo/Dinheiro.h"
#include "platform/files/LinesFile.h"
#include "sale/modelo/CadastrosVenda.h"

#include <QDateTime>
#include <QTimeZone>

#include <QRegularExpression>

namespace {

// Fills the title from the query's current row by column name, so the query must select every
// column named here; both callers use "select *". A null date becomes an invalid QDate, the form
// the later isValid tests and the comparison in ComoMostrado work with.
void LeLinha(db::Query &q, TituloReceber *t)
{
    auto texto = [&](const char *n) { return q.FieldByName(QLatin1String(n)).AsString(); };
    auto inteiro = [&](const char *n) { return q.FieldByName(QLatin1String(n)).AsInteger(); };
    auto real = [&](const char *n) { return q.FieldByName(QLatin1String(n)).AsFloat(); };
    auto data = [&](const char *n) {
        const db::Field &f = q.FieldByName(QLatin1String(n));
        return f.IsNull() ? QDate() : f.AsDateTime().date();
    };
    *t = TituloReceber();
    t->id = inteiro("ID");
    t->duplicata = texto("DUPLICATA");
    t->codigo = inteiro("CODIGO");
    t->nome = texto("NOME");
    t->emissao = data("EMISSAO");
    t->vencimento = data("VENCIMENTO");
    t->baixa = data("BAIXA");
    t->valor = real("VALOR");
    t->juros = real("JUROS");
    t->valor1 = real("VALOR1");
    t->valor3 = real("VALOR3");
    t->tipo = inteiro("TIPO");
    t->banco = texto("BANCO");
    t->nfiscal = inteiro("NFISCAL");
    t->vendedor = inteiro("VENDEDOR");
    t->caixa = inteiro("CAIXA");
    t->caixaBaixa = inteiro("CAIXABAIXA");
    t->terminal = inteiro("TERMINAL");
    t->fpagto = inteiro("FPAGTO");
    t->hora = texto("HORA");
}

// Three outcomes: false is a database failure, true with *achou false is no such row, true with
// *achou true is a row read. Without a row *t is left as the caller had it, so *achou must be
// looked at first.
bool Le(db::Connection &c, const QString &sql, const QVariant &chave, TituloReceber *t, bool *achou,
        QString *erro)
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

} // namespace

bool LeTituloReceber(db::Connection &c, const QString &numero, TituloReceber *titulo, bool *achou,
                     QString *erro)
{
    // When several rows share a number, the one with the lowest ID is taken, so repeated lookups
    // land on the same title.
    return Le(c, QStringLiteral("select first 1 * from RECARQ where DUPLICATA = ? order by ID"), numero, titulo,
              achou, erro);
}

bool LeTituloReceberPorId(db::Connection &c, int id, TituloReceber *titulo, bool *achou, QString *erro)
{
    return Le(c, QStringLiteral("select * from RECARQ where ID = ?"), id, titulo, achou, erro);
}

// Settles one title with a single conditional update, and tells from the number of rows changed
// whether it was this call that settled it. `colunas` adds further assignments: its keys become
// SQL text, its values are bound. The caller supplies the transaction when more must be written
// together with it.
Quitacao QuitaTitulo(db::Connection &c, int id, const QDate &baixa, const QVariantMap &colunas, QString *erro)
{
    // Column names cannot be bound as values, so they are limited to letters and digits starting
    // with a letter: "CAIXABAIXA" passes, "VALOR = 0" does not because of its spaces and sign.
    static const QRegularExpression nomeColuna(QStringLiteral("^[A-Z][A-Z0-9]*$"));
    QString sql = QStringLiteral("update RECARQ set BAIXA = ?");
    QVariantList valores{baixa};
    for (auto it = colunas.cbegin(); it != colunas.cend(); ++it) {
        const QString nome = it.key().toUpper();
        // ID is refused even though it fits the pattern: assigning it would give the title another
        // identity, and the where clause relies on it.
        if (!nomeColuna.match(nome).hasMatch() || nome == QLatin1String("ID")) {
            if (erro)
                *erro = QStringLiteral("Coluna inválida: %1").arg(it.key());
            return Quitacao::Falhou;
        }
        sql += QStringLiteral(", %1 = ?").arg(nome);
        // The values must follow the order of the question marks: baixa first, then one per map
        // entry, and the ID last.
        valores << it.value();
    }
    // The test on BAIXA sits in the update itself, so of two terminals settling the same title the
    // second changes no row instead of overwriting the first settlement.
    sql += QStringLiteral(" where ID = ? and BAIXA is null");
    valores << id;
    int linhas = 0;
    bool esgotou = false;
    // esgotou separates a wait that ran out, reported as EmUso, from any other database error,
    // reported as Falhou with the connection's text.
    if (!db::ComEsperaLimitada(c, kEsperaTitulo, [&] { return c.Execute(sql, valores, &linhas); }, &esgotou)) {
        if (erro)
            *erro = esgotou ? kMsgTituloEmUso : c.LastError();
        return esgotou ? Quitacao::EmUso : Quitacao::Falhou;
    }
    // No row changed also covers an ID that does not exist; both cases come back as JaBaixado.
    if (linhas == 0) {
        if (erro)
            *erro = kMsgTituloJaBaixado;
        return Quitacao::JaBaixado;
    }
    return Quitacao::Feita;
}

// A discount is a negative `juros`. It may use up the whole amount but not exceed it: 10,00 with
// -10,00 adds up to 0 and passes, 10,00 with -10,01 is refused. Adding in cents keeps binary
// fractions from tipping the limit case.
bool DescontoCabe(double valor, double juros, QString *erro)
{
    if ((Centavos::De(valor) + Centavos::De(juros)).valor() >= 0)
        return true;
    if (erro)
        *erro = MsgTitulo::DescontoMaior;
    return false;
}

// Finds which terminal's sale the title belongs to, since number and session alone may match
// headers of several terminals. The title's own terminal wins, otherwise the lowest one that is
// not 0: with headers on 1 and 3, a title of terminal 3 gives 3 and a title of terminal 2 gives 1.
// *terminal stays 0 for a title without a sale or without a matching header.
bool TerminalDaVenda(db::Connection &c, const TituloReceber &titulo, int *terminal, QString *erro)
{
    *terminal = 0;
    if (titulo.nfiscal == 0)
        return true;
    db::Query q(&c);
    if (!q.Abre(QStringLiteral("select TERMINAL from FATURA where NOTA = ? and CAIXA = ? order by TERMINAL"),
                {titulo.nfiscal, titulo.caixa}, erro))
        return false;
    for (q.First(); !q.Eof(); q.Next()) {
        const int t = q.FieldByName(QStringLiteral("TERMINAL")).AsInteger();
        if (t == titulo.terminal) {
            *terminal = t;
            return true;
        }
        if (*terminal == 0)
            *terminal = t;
    }
    return true;
}

// Text that is no number counts as a rate of 0, so it yields no interest rather than an error.
double TaxaDoTexto(const QString &texto)
{
    bool ok = false;
    const double taxa = quantia::Numero(texto, &ok);
    return ok ? taxa : 0.0;
}

// Simple interest on whole days: 100,00 ten days late at 0,33 a day gives a total rate of 3,3 and
// interest of 3,30. The texts are filled even when nothing is due, so the screen can show them as
// they are. j.juros itself is not rounded.
JurosDiarios CalculaJurosDiarios(double valor, const QDate &vencimento, const QDate &hoje, double taxaDia)
{
    JurosDiarios j;
    // daysTo is negative before the due date; holding it at 0 keeps an early payment from earning
    // negative interest. An invalid date leaves the days at the struct's default.
    if (vencimento.isValid() && hoje.isValid())
        j.dias = int(qMax<qint64>(0, vencimento.daysTo(hoje)));
    if (j.dias > 0) {
        j.taxaTotal = taxaDia * j.dias;
        j.juros = valor * (j.taxaTotal / 100.0 + 1.0) - valor;
    }
    j.textoDias = FormataValor(QStringLiteral("###0"), 4, j.dias) + QStringLiteral(" D/Venc.");
    j.textoTaxa = QStringLiteral("Tx total ") + FormataValor(QStringLiteral("###0.00"), 7, j.taxaTotal) +
                  QStringLiteral("%");
    j.textoJuros = FormataValor(QStringLiteral("##,##0.00"), 12, j.juros);
    return j;
}

// Simple interest on a 30-day month, counting parts of a day: 200,00 at 3 a month, 15 and a half
// days after the due midnight, is 3 / 30 * 15,5 = 1,55 percent, so 3,10. The result is not rounded
// here.
double CalculaJurosMensais(double valor, const QDate &vencimento, const QDateTime &agora, double taxaMes)
{
    if (!vencimento.isValid() || taxaMes == 0.0)
        return 0.0;
    // The due midnight is taken in the time zone of `agora`, so both ends of the difference follow
    // the same clock.
    const QDateTime meiaNoite(vencimento, QTime(0, 0), agora.timeZone());
    const double dias = double(meiaNoite.msecsTo(agora)) / 86400000.0;
    return valor * (1.0 + (taxaMes / 30.0 * dias) / 100.0) - valor;
}

// --- The title file -----------------------------------------------------------

QString LeTaxaDiaria()
{
    const files::LinesFile f = files::LinesFile::open(kJurosIni);
    // The rate is the file's first line, kept as text; TaxaDoTexto turns such text into a number.
    // The default applies when the file is missing, not when its line is blank.
    return f.exists() ? f.line(0) : QStringLiteral("0,33");
}

bool GravaTaxaDiaria(const QString &texto, QString *erro)
{
    files::LinesFile f = files::LinesFile::open(kJurosIni);
    // The whole content is replaced by this one line, the one LeTaxaDiaria reads back.
    f.setLines({texto});
    return f.save(erro);
}

QString TotaisCliente::textoAVencer() const
{
    return regional::formatFloat(u"0.00", aVencer);
}

QString TotaisCliente::textoVencido() const
{
    return regional::formatFloat(u"0.00", vencido);
}

QString TotaisCliente::textoTotal() const
{
    // Each part is rounded before the sum so the total agrees with the two figures shown beside
    // it: 10,004 and 10,004 show as 10,00 each and total 20,00, where the raw sum would show
    // 20,01.
    return regional::formatFloat(u"0.00", ArredondaCentavos(aVencer) + ArredondaCentavos(vencido));
}

bool TotaisDoCliente(db::Connection &c, const QString &codigo, const QDate &hoje, TotaisCliente *totais,
                     QString *erro)
{
    *totais = TotaisCliente();
    bool numero = false;
    const int cliente = regional::toInt(codigo.trimmed(), &numero);
    // A blank or non-numeric code is not an error: the totals stay as freshly reset and no query
    // is made.
    if (!numero)
        return true;
    // A title due today is overdue: "before tomorrow".
    db::Query q(&c);
    // An aggregate without "group by" returns one row even for a customer with no open title, so
    // the fields are read without an IsEmpty test. A title without a due date satisfies neither
    // comparison and enters neither sum.
    if (!q.Abre(QStringLiteral("select sum(case when VENCIMENTO > ? then VALOR else 0 end) as AVENCER, "
                               "sum(case when VENCIMENTO < ? then VALOR else 0 end) as VENCIDO "
                               "from RECARQ where CODIGO = ? and BAIXA is null"),
                {hoje, hoje.addDays(1), cliente}, erro))
        return false;
    totais->aVencer = q.FieldByName(QStringLiteral("AVENCER")).AsFloat();
    totais->vencido = q.FieldByName(QStringLiteral("VENCIDO")).AsFloat();
    return true;
}

bool ItensTiposBaixa(db::Connection &c, QStringList *itens, QString *erro)
{
    itens->clear();
    db::Query q(&c);
    if (!q.Abre(QStringLiteral("select CODIGO, NOME from TIPBAIXA order by CODIGO, ID"), {}, erro))
        return false;
    // Each item starts with the code padded to three digits, such as 7 becoming "007", then a
    // space and the name.
    for (q.First(); !q.Eof(); q.Next())
        *itens << FormataValor(QStringLiteral("000"), 3, q.FieldByName(QStringLiteral("CODIGO")).AsInteger())
                      + QLatin1Char(' ') + q.FieldByName(QStringLiteral("NOME")).AsString();
    return true;
}

// An unknown customer is a successful answer: true with *achou false and *nome untouched. False is
// kept for a failed lookup, which leaves its text in *erro.
bool NomeDoCliente(db::Connection &c, const QString &codigo, QString *nome, bool *achou, QString *erro)
{
    Cadastro cadastro;
    *achou = false;
    switch (BuscaCliente(c, codigo.trimmed(), &cadastro, erro)) {
    case ResultadoBusca::Achou:
        *achou = true;
        *nome = cadastro.nome;
        return true;
    case ResultadoBusca::NaoAchou:
        return true;
    case ResultadoBusca::Erro:
        break;
    }
    return false;
}

// Keeps the first two characters of the old number and adds the generated value padded to seven
// digits: "12345" with 678 gives "12-0000678". A value of more than seven digits is not cut, so
// the text then grows past ten characters.
QString NumeroComplemento(const QString &numero, qint64 gerado)
{
    return numero.left(2) + QLatin1Char('-') + QStringLiteral("%1").arg(gerado, 7, 10, QLatin1Char('0'));
}

// An empty field is accepted and gives true with an invalid date, so a caller that requires a date
// must also test isValid. `erro` may be null.
bool DataDoCampo(const QString &texto, QDate *data, QString *erro)
{
    *data = QDate();
    QString resto = texto;
    // Removing the slashes lets a date mask with nothing typed in it, "  /  /  ", count as empty.
    resto.remove(QLatin1Char('/'));
    if (resto.trimmed().isEmpty())
        return true;
    bool ok = false;
    const QDate d = regional::toDate(texto.trimmed(), &ok);
    if (!ok) {
        if (erro)
            *erro = QStringLiteral("'%1' não é uma data válida").arg(texto);
        return false;
    }
    *data = d;
    return true;
}

QString ResultadoConfirmacao::mensagemComplemento() const
{
    if (complemento.isEmpty())
        return QString();
    return QStringLiteral(" Foi gerado um titulo complementar de N. ") + complemento + QStringLiteral(" com o saldo R$ ")
           + regional::formatFloat(u"0.00", saldo);
}

namespace {

// A code field as the title file stores it: a whole number, else 0.
int CodigoOuZero(const QString &texto)
{
    return regional::toIntDef(texto.trimmed(), 0);
}

const QString kCampoValor = QStringLiteral("Valor");
const QString kCampoJuros = QStringLiteral("Juros");

// A date field of the title file read for a write: the message names it.
bool DataNomeada(const QString &campo, const QString &texto, QDate *data, QString *erro)
{
    // The general message is dropped by passing nullptr, and one naming the field takes its place.
    // Empty fields pass here too; `erro` must not be null.
    if (DataDoCampo(texto, data, nullptr))
        return true;
    *erro = quantia::MsgNaoData(campo, texto);
    return false;
}

// The title as stored now is the one the screen read: the columns it shows
// (amounts compared in cents).
bool ComoMostrado(const TituloReceber &atual, const TituloReceber &m)
{
    const auto mesmo = [](double a, double b) { return Centavos::De(a) == Centavos::De(b); };
    // Columns outside this list, such as VALOR1 or TERMINAL, may differ without stopping a
    // settlement.
    return atual.duplicata == m.duplicata && atual.codigo == m.codigo && atual.nome == m.nome
           && atual.emissao == m.emissao && atual.vencimento == m.vencimento && atual.baixa == m.baixa
           && mesmo(atual.valor, m.valor) && mesmo(atual.juros, m.juros) && atual.tipo == m.tipo
           && atual.banco == m.banco && atual.vendedor == m.vendedor;
}

ResultadoConfirmacao Recusa(CampoTitulo campo, const QString &erro)
{
    ResultadoConfirmacao r;
    r.resultado = Confirmacao::Recusado;
    r.campo = campo;
    r.erro = erro;
    return r;
}

// Called by ConfirmaTitulo once it knows the number is not in use. Field checks and the customer
// lookup come before the transaction, so a refusal there writes nothing and draws no generator
// value.
ResultadoConfirmacao CriaTitulo(db::Connection &c, const CamposTitulo &f, const QString &numero, double valor,
                               const LeCaixaAberto &leCaixa)
{
    // A new title is money owed: never below 0,01; stored to the cent.
    if (valor < quantia::kMenor)
        return Recusa(CampoTitulo::Valor, quantia::MsgMenor(kCampoValor));
    // The limit is tested before rounding: 0,006 would round up to 0,01 but has already been
    // refused.
    valor = ArredondaCentavos(valor);
    // Both dates are required here (an empty one is named too).
    QDate emissao, vencimento;
    if (!DataDoCampo(f.emissao, &emissao, nullptr) || !emissao.isValid())
        return Recusa(CampoTitulo::Emissao, quantia::MsgNaoData(QStringLiteral("Emissao"), f.emissao));
    if (!DataDoCampo(f.vencimento, &vencimento, nullptr) || !vencimento.isValid())
        return Recusa(CampoTitulo::Vencimento, quantia::MsgNaoData(QStringLiteral("Vencimento"), f.vencimento));
    // This name serves just the lookup; the row stores the name from the screen's field.
    QString nome;
    bool achou = false;
    ResultadoConfirmacao r;
    if (!NomeDoCliente(c, f.codigo, &nome, &achou, &r.erro)) {
        r.resultado = Confirmacao::Falhou;
        return r;
    }
    if (!achou)
        return Recusa(CampoTitulo::Codigo, MsgTitulo::ClienteNaoCadastrado);

    // Lives outside the block so that, after the transaction fails, a closed session can be told
    // from a database error.
    bool fechado = false;
    const bool gravou = db::EmTransacao(
        c,
        [&](QString *e) {
            fechado = leCaixa() == 0;
            if (fechado) {
                *e = MsgTitulo::CaixaFechadoBusca;
                return false;
            }
            const qint64 id = c.GeneratorValue(QStringLiteral("RECARQ"));
            // A negative value means the generator could not be read.
            if (id < 0) {
                *e = c.LastError();
                return false;
            }
            r.id = int(id);
            if (!c.Execute(QStringLiteral("insert into RECARQ (ID, DUPLICATA, EMISSAO, VENCIMENTO, VALOR, VENDEDOR, "
                                          "NOME, CODIGO, TIPO, BANCO) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           {r.id, numero, emissao, vencimento, valor, CodigoOuZero(f.vendedor), f.nome,
                            CodigoOuZero(f.codigo), CodigoOuZero(f.tipo), f.banco.trimmed()})) {
                *e = c.LastError();
                return false;
            }
            return true;
        },
        &r.erro);
    if (gravou)
        r.resultado = Confirmacao::Criado;
    else
        r.resultado = fechado ? Confirmacao::CaixaFechado : Confirmacao::Falhou;
    return r;
}

} // namespace

// Amounts, codes and column widths are checked first, even when nothing ends up being written. An
// `r` returned unchanged means there was nothing to do: no number typed, no settlement date, or a
// title already shown as settled. A refusal names the field to return to.
ResultadoConfirmacao ConfirmaTitulo(db::Connection &c, const CamposTitulo &f, int terminal,
                                    const LeCaixaAberto &leCaixa)
{
    const QString numero = f.numero.trimmed().toUpper();
    double valor = 0, juros = 0;
    QString erro;
    if (!quantia::Le(kCampoValor, f.valor, &valor, &erro))
        return Recusa(CampoTitulo::Valor, erro);
    if (!quantia::Le(kCampoJuros, f.juros, &juros, &erro))
        return Recusa(CampoTitulo::Juros, erro);
    // Type and seller are codes (blank 0): letters are refused, never 0.
    // The number and bank go whole into their columns.
    int codigo = 0;
    // `codigo` just receives the parsed value and is not used afterwards; the writes convert the
    // fields again with CodigoOuZero.
    if (!quantia::LeCodigo(QStringLiteral("Tipo"), f.tipo, &codigo, &erro)
        || !quantia::LeCodigo(QStringLiteral("Vendedor"), f.vendedor, &codigo, &erro))
        return Recusa(CampoTitulo::Nenhum, erro);
    if (!db::TextoCabe(c, QStringLiteral("Duplicata"), numero, QStringLiteral("RECARQ"), QStringLiteral("DUPLICATA"), &erro))
        return Recusa(CampoTitulo::Numero, erro);
    if (!db::TextoCabe(c, QStringLiteral("Banco"), f.banco.trimmed(), QStringLiteral("RECARQ"), QStringLiteral("BANCO"), &erro))
        return Recusa(CampoTitulo::Nenhum, erro);

    ResultadoConfirmacao r;
    if (numero.isEmpty())
        return r; // Nada
    // Only the title whose fields the screen shows is written, by its row.
    // A number typed over it (or one another terminal stored while a new
    // title was typed) names a title whose fields are not on the screen.
    TituloReceber lido;
    bool achou = false;
    bool ok = true;
    const int idMostrado = f.mostrado.id;
    if (idMostrado != 0) {
        ok = LeTituloReceberPorId(c, idMostrado, &lido, &achou, &r.erro);
        // The row is found by ID, so its number must still be the typed one; a row that is gone
        // gets the same refusal.
        if (ok && (!achou || lido.duplicata.trimmed().toUpper() != numero))
            return Recusa(CampoTitulo::Numero, MsgTitulo::NaoMostrado.arg(numero));
    } else {
        ok = LeTituloReceber(c, numero, &lido, &achou, &r.erro);
        if (ok && achou)
            return Recusa(CampoTitulo::Numero, MsgTitulo::NaoMostrado.arg(numero));
    }
    if (!ok) {
        r.resultado = Confirmacao::Falhou;
        return r;
    }
    // With no row found here, the screen held no title: a shown title that has vanished was
    // refused above. The number is therefore free and a new title is made.
    if (!achou)
        return CriaTitulo(c, f, numero, valor, leCaixa);

    QDate baixa;
    if (!DataNomeada(QStringLiteral("Baixa"), f.baixa, &baixa, &erro))
        return Recusa(CampoTitulo::Baixa, erro);
    if (!baixa.isValid())
        return r; // no settlement typed: nothing is stored
    if (!lido.aberto()) {
        // Settled before this confirmation: by another terminal while the
        // screen showed it open, or shown settled already.
        if (idMostrado == lido.id && f.mostrado.aberto()) {
            r.resultado = Confirmacao::JaBaixado;
            r.erro = kMsgTituloJaBaixado;
        }
        return r;
    }
    // What reaches the drawer is the amount paid plus the interest (less
    // the discount): a settlement never takes less than 0,01 nor gives
    // back more than was paid.
    if (valor < quantia::kMenor)
        return Recusa(CampoTitulo::Valor, quantia::MsgMenor(kCampoValor));
    if (!DescontoCabe(valor, juros, &erro))
        return Recusa(CampoTitulo::Juros, erro);
    // Stored to the cent, halves away from zero, as every amount the shop
    // writes (the amount as typed was checked above).
    valor = ArredondaCentavos(valor);
    juros = ArredondaCentavos(juros);
    // These two dates go into the title made for the balance, yet a malformed one is refused even
    // when the payment covers everything. The stored title keeps its own dates.
    QDate emissao, vencimento;
    if (!DataNomeada(QStringLiteral("Emissao"), f.emissao, &emissao, &erro))
        return Recusa(CampoTitulo::Emissao, erro);
    if (!DataNomeada(QStringLiteral("Vencimento"), f.vencimento, &vencimento, &erro))
        return Recusa(CampoTitulo::Vencimento, erro);

    // Set inside the block and read after it, because the transaction's result says just that it
    // failed, not why.
    enum class Motivo { Nenhum, Fechado, JaBaixado, Alterado } motivo = Motivo::Nenhum;
    const bool gravou = db::EmTransacao(
        c,
        [&](QString *e) {
            // Resetting on entry means that no complement or reason from an earlier run of the
            // block could survive into a later one.
            motivo = Motivo::Nenhum;
            r.complemento.clear();
            r.saldo = 0;
            r.caixa = leCaixa();
            if (r.caixa == 0) {
                motivo = Motivo::Fechado;
                *e = MsgTitulo::CaixaFechadoBaixa;
                return false;
            }
            // The value as stored now, before the settlement.
            TituloReceber atual;
            bool existe = false;
            if (!LeTituloReceberPorId(c, lido.id, &atual, &existe, e))
                return false;
            // Settled or gone meanwhile: QuitaTitulo says so. Changed since
            // the screen read it: the amount typed was weighed against
            // figures that are no longer the title's.
            if (existe && atual.aberto() && !ComoMostrado(atual, f.mostrado)) {
                motivo = Motivo::Alterado;
                *e = kMsgTituloAlterado;
                return false;
            }
            // BAIXA is left out because QuitaTitulo assigns it from its own argument; adding it
            // here would assign the column twice.
            QVariantMap colunas{
                {QStringLiteral("CAIXABAIXA"), r.caixa},    {QStringLiteral("TERMINAL"), terminal},
                {QStringLiteral("VALOR"), valor},           {QStringLiteral("VALOR3"), valor},
                {QStringLiteral("JUROS"), juros},           {QStringLiteral("TIPO"), CodigoOuZero(f.tipo)},
                {QStringLiteral("BANCO"), f.banco.trimmed()},
            };
            // VALOR becomes the amount paid; the title's first amount stays
            // in VALOR1, as the settlement of several titles keeps it, so
            // the session that sold still reads what it sold.
            if (atual.valor1 == 0.0)
                colunas.insert(QStringLiteral("VALOR1"), atual.valor);
            switch (QuitaTitulo(c, lido.id, baixa, colunas, e)) {
            case Quitacao::Feita:
                break;
            case Quitacao::JaBaixado:
                motivo = Motivo::JaBaixado;
                return false;
            // A title locked for too long shares its outcome with a changed one, while the text in
            // *e still says it is in use.
            case Quitacao::EmUso:
                motivo = Motivo::Alterado;
                return false;
            case Quitacao::Falhou:
                return false;
            }
            // The balance compares the amount paid with the stored value and leaves interest out:
            // 60,00 paid on 100,00 leaves 40,00 whatever the interest. Paying the full value or
            // more leaves 0 or less, and no new title.
            const double saldo = ArredondaCentavos(atual.valor - valor);
            if (saldo <= 0)
                return true;
            // Two values are drawn: the first goes into the new number, the second becomes the
            // row's ID. If the first fails the second is not attempted, so LastError still
            // describes that failure.
            const qint64 gerado = c.GeneratorValue(QStringLiteral("RECARQ"));
            const qint64 id = gerado < 0 ? -1 : c.GeneratorValue(QStringLiteral("RECARQ"));
            if (id < 0) {
                *e = c.LastError();
                return false;
            }
            const QString complemento = NumeroComplemento(atual.duplicata, gerado);
            // The balance stays the sale's (its number beside its session
            // and terminal): the sale's payments still add up to what it sold.
            const QVariant nota = atual.nfiscal != 0 ? QVariant(atual.nfiscal) : QVariant(QMetaType(QMetaType::Int));
            // Seller, session, terminal and customer code come from the row as it was before the
            // settlement, not from the terminal now receiving the money; name and dates come from
            // the screen.
            if (!c.Execute(QStringLiteral("insert into RECARQ (ID, DUPLICATA, EMISSAO, VENCIMENTO, VALOR, NOME, "
                                          "VENDEDOR, CAIXA, TERMINAL, CODIGO, NFISCAL) "
                                          "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           {int(id), complemento, emissao, vencimento, saldo, f.nome, atual.vendedor, atual.caixa,
                            atual.terminal, atual.codigo, nota})) {
                *e = c.LastError();
                return false;
            }
            r.complemento = complemento;
            r.saldo = saldo;
            return true;
        },
        &r.erro);
    // The ID reported is that of the title being settled, not that of the new one made for its
    // balance.
    r.id = lido.id;
    if (gravou) {
        r.resultado = Confirmacao::Baixado;
        return r;
    }
    // The block may already have filled these before the transaction failed; clearing them keeps
    // mensagemComplemento from announcing a title that was not stored.
    r.complemento.clear();
    r.saldo = 0;
    switch (motivo) {
    case Motivo::Fechado:
        r.resultado = Confirmacao::CaixaFechado;
        break;
    case Motivo::JaBaixado:
        r.resultado = Confirmacao::JaBaixado;
        r.erro = kMsgTituloJaBaixado;
        break;
    case Motivo::Alterado:
        r.resultado = Confirmacao::OutroTerminal;
        break;
    // No reason was noted, so the failure came from the database and r.erro holds its text.
    case Motivo::Nenhum:
        r.resultado = Confirmacao::Falhou;
        break;
    }
    return r;
}

// Builds the receipt as plain lines in printing order and prints nothing itself. The company's
// data comes from the program-wide values, the rest from `d`, whose title dates are already text.
// The name is cut to 36 characters; the other lines keep their full length.
QStringList ReciboPagamentoTitulo(const DadosRecibo &d)
{
    const QString sinais = QString(33, QLatin1Char('='));
    const auto dinheiro = [](double v) { return regional::formatFloat(u"0.00", v); };
    QStringList l;
    l << QStringLiteral("RECIBO DE PAGAMENTO") << NomeEmpresa.trimmed().left(36) << EnderecoEmpresa.trimmed()
      << (CidadeEmpresa + QStringLiteral("  -  ") + EstadoEmpresa).trimmed() << QStringLiteral("CNPJ ") + CnpjEmpresa
      << QString() << QStringLiteral("Cliente:") + d.cliente
      << regional::dateToStr(d.momento.date()) + QLatin1Char('-') + regional::timeToStr(d.momento.time())
             + QStringLiteral(" CX:") + QString::number(d.caixa) + QStringLiteral(" Term:")
             + QString::number(d.terminal)
      << sinais << QStringLiteral("TITULO....: ") + d.numero << QStringLiteral("EMISSAO...: ") + d.emissao
      << QStringLiteral("VENCIMENTO: ") + d.vencimento << QStringLiteral("PAGAMENTO.: ") + d.pagamento
      << QStringLiteral("VALOR.....: ") + dinheiro(d.valor);
    // The sign picks the label and the discount is printed as a positive figure, while the total
    // adds the signed value: 50,00 with -5,00 prints "DESCONTO" 5.00 and a total of 45.00, with
    // the decimal sign left to formatFloat.
    if (d.juros < 0)
        l << QStringLiteral("DESCONTO..: ") + dinheiro(-d.juros);
    else
        l << QStringLiteral("JUROS.....: ") + dinheiro(d.juros);
    l << QStringLiteral("TOTAL.....: ") + dinheiro(d.valor + d.juros) << sinais << QString() << QString()
      << QStringLiteral("DATA/LOCAL ---------------------------") << QString() << QString()
      << QStringLiteral("ASS CAIXA ------------------------") << QString();
    return l;
}
