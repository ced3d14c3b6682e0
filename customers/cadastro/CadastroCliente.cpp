/*
 * Loads, checks and stores one customer row of CLIENTES, with the column table of CamposFicha
 * behind the select, the comparison, the checks, the insert and the update. Typed text becomes a
 * column value in ValorDoTexto, travels inside a FichaCliente and reaches the database through
 * Grava, which runs confere and then either insere or its own update. A null value stands for an
 * empty field along that path. Storing a new customer or changing a code takes the GERAID row
 * first and looks codes up in the same transaction as the write. Failures come back as false with
 * the reason in `erro`.
 */
#include "customers/cadastro/CadastroCliente.h"
#include "core/nucleo/Entidades.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/TextoColuna.h"
#include "platform/db/Transacao.h"
#include "platform/regional/Regional.h"
#include "platform/regional/CampoDigitado.h"

#include <limits>

namespace {

using T = TipoCampoCliente;

const QString kCodigo = QStringLiteral("CODIGO");

// ID and PONTOS are added around the edited columns instead of being listed in CamposFicha,
// because whatever that table lists is also compared and written by Grava.
QString colunasLidas()
{
    QStringList l{QStringLiteral("ID")};
    for (const CampoCliente &c : CamposFicha())
        l << c.coluna;
    l << QStringLiteral("PONTOS");
    return l.join(QStringLiteral(", "));
}

// The value as the comparison and the write want it: texts as texts, blobs
// read as bytes decoded, dates as dates.
QVariant normaliza(const CampoCliente &campo, const QVariant &v)
{
    // Without this test the conversions below would turn an empty column into 0 or an empty text,
    // and an untouched field would then look filled in.
    if (!v.isValid() || v.isNull())
        return QVariant();
    switch (campo.tipo) {
    case T::Texto:
        if (v.typeId() == QMetaType::QByteArray)
            return QString::fromUtf8(v.toByteArray());
        return v.toString();
    case T::Inteiro: return v.toInt();
    case T::Data: return v.toDate();
    case T::Numero: return v.toDouble();
    }
    return v;
}

// A null equals only another null, so typing 0 into an empty limit, or clearing a limit of 0,
// counts as a change.
bool iguais(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a == b;
}

// The characters of a refused text a message repeats.
constexpr int kEcoMaximo = 30;

// Returns false so that a statement can end in `|| falhaDoBanco(...)`. It reads the connection's
// last error, so it belongs right after the statement that failed; a db::Query is asked for its
// own error instead.
bool falhaDoBanco(db::Connection &c, QString *erro)
{
    if (erro)
        *erro = c.LastError();
    return false;
}

bool recusa(const QString &motivo, QString *erro)
{
    if (erro)
        *erro = motivo;
    return false;
}

// The lock every change of a customer code takes first: the one GERAID row.
// A transaction that finds it taken waits for the holder and, once that one
// has committed, fails with the update conflict and runs again, seeing the
// codes the other wrote.
bool tomaVez(db::Connection &c, QString *erro)
{
    // Writes ID back unchanged: only the lock on the row is wanted. The lock lasts until the
    // transaction ends, so this has to run inside the one that writes the code.
    return c.ExecuteDirect(QStringLiteral("update GERAID set ID = ID")) || falhaDoBanco(c, erro);
}

// The first ID holding the code, other than `excetoId`; 0 when none.
bool idComCodigo(db::Connection &c, int codigo, qint64 excetoId, qint64 *id, QString *erro)
{
    db::Query q(&c);
    // The order by ID gives the same answer each time when several rows share the code. Passing 0
    // as `excetoId` leaves no customer out, since 0 means no customer.
    q.SQL().Add(QStringLiteral("select first 1 ID from CLIENTES where CODIGO = ? and ID <> ? order by ID"));
    q.SQL().Valores({codigo, excetoId});
    if (!q.Open()) {
        if (erro)
            *erro = q.LastError();
        return false;
    }
    *id = q.IsEmpty() ? 0 : q.Fields(0).Value().toLongLong();
    return true;
}

} // namespace

// Built on the first call and then shared, so the pointers CampoFicha returns stay valid while the
// program runs. A column added here is read, checked and written without further changes, so it
// must exist in CLIENTES under that name. The widths given here do not decide whether a save is
// accepted: confere leaves that to db::TextoCabe.
const QVector<CampoCliente> &CamposFicha()
{
    static const QVector<CampoCliente> campos{
        {kCodigo, T::Inteiro, 0, QStringLiteral("Codigo")},
        {QStringLiteral("BLOQUEADO"), T::Texto, 1, QStringLiteral("Bloqueado (S/N)")},
        {QStringLiteral("TIPOFISJUR"), T::Texto, 1, QStringLiteral("Pessoa [F] Fisica [J] Juridica")},
        {QStringLiteral("NOME"), T::Texto, 40, QStringLiteral("Razão Social")},
        {QStringLiteral("FANTASIA"), T::Texto, 40, QStringLiteral("Nome fantasia")},
        {QStringLiteral("ENDERECO"), T::Texto, 50, QStringLiteral("Endereço")},
        {QStringLiteral("BAIRRO"), T::Texto, 20, QStringLiteral("Bairro")},
        {QStringLiteral("CIDADE"), T::Texto, 20, QStringLiteral("Cidade")},
        {QStringLiteral("ESTADO"), T::Texto, 2, QStringLiteral("Estado")},
        {QStringLiteral("CEP"), T::Texto, 9, QStringLiteral("CEP")},
        {QStringLiteral("FONE"), T::Texto, 15, QStringLiteral("Telefone")},
        {QStringLiteral("FAX"), T::Texto, 15, QStringLiteral("Fax/Celular")},
        {QStringLiteral("INTERNET"), T::Texto, 40, QStringLiteral("Internet/Site")},
        {QStringLiteral("EMAIL"), T::Texto, 40, QStringLiteral("E-mail")},
        {QStringLiteral("CONTATO"), T::Texto, 20, QStringLiteral("Contato")},
        {QStringLiteral("CNPJ"), T::Texto, 18, QStringLiteral("CPF/CNPJ")},
        {QStringLiteral("ESTADUAL"), T::Texto, 18, QStringLiteral("RG/Ins.Estadual")},
        {QStringLiteral("NASC"), T::Data, 0, QStringLiteral("Fundação/Nascimento")},
        {QStringLiteral("LIMITE"), T::Numero, 0, QStringLiteral("Limite Crédito")},
        {QStringLiteral("MEMO"), T::Texto, 0, QStringLiteral("Observação")},
    };
    return campos;
}

// The match is exact, case included. A name outside the table, such as ID or PONTOS, gives null,
// so only a column known to be listed may be dereferenced without a test.
const CampoCliente *CampoFicha(const QString &coluna)
{
    for (const CampoCliente &c : CamposFicha())
        if (c.coluna == coluna)
            return &c;
    return nullptr;
}

// Leaves *codigo untouched when it returns false. An empty record answers false too, because a
// missing key yields an invalid QVariant, which counts as null.
bool FichaCliente::codigo(int *codigo) const
{
    const QVariant v = valores.value(kCodigo);
    if (v.isNull())
        return false;
    *codigo = v.toInt();
    return true;
}

QString FichaCliente::textoCodigo() const
{
    int c = 0;
    return codigo(&c) ? QString::number(c) : QString();
}

QString TextoDoCampo(const CampoCliente &campo, const QVariant &valor)
{
    // Keeps an empty field blank; otherwise a missing limit would show as "0,00" and a missing
    // code as "0".
    if (valor.isNull())
        return QString();
    switch (campo.tipo) {
    case T::Texto: return valor.toString();
    case T::Inteiro: return QString::number(valor.toInt());
    case T::Data: return regional::dateToStr(valor.toDate());
    // The one figure of the record is the credit limit: money, two places.
    case T::Numero: return regional::formatFloat(u"0.00", valor.toDouble());
    }
    return QString();
}

bool ValorDoTexto(const CampoCliente &campo, const QString &texto, QVariant *valor, QString *erro)
{
    // Spaces alone count as empty, and an empty text is accepted for the code as well: it is Grava
    // that refuses a customer whose code was cleared.
    if (texto.trimmed().isEmpty()) {
        *valor = QVariant();
        return true;
    }
    // A code is digits from 1 up within its column: a sign, a fraction or
    // letters are refused, never taken as another code.
    if (campo.tipo == T::Inteiro) {
        int codigo = 0;
        if (!quantia::LeCodigo(campo.rotulo, texto, &codigo, erro))
            return false;
        if (codigo == 0)
            return recusa(quantia::MsgAcimaDeZero(campo.rotulo), erro);
        *valor = codigo;
        return true;
    }
    try {
        switch (campo.tipo) {
        case T::Texto: *valor = texto; break;
        case T::Inteiro: *valor = regional::strToInt(texto.trimmed()); break;
        case T::Data: *valor = regional::strToDate(texto); break;
        case T::Numero: {
            // Numero reports a bad text through a flag while strToDate throws. Throwing here too
            // sends both through the one handler that shortens the text and adds the caption.
            bool ok = false;
            *valor = quantia::Numero(texto, &ok);
            if (!ok)
                throw regional::ConversionError(
                    QStringLiteral("'%1' não é um valor de ponto flutuante válido").arg(texto));
            break;
        }
        }
    } catch (const regional::ConversionError &e) {
        // A pasted page is not echoed whole: its first characters name it.
        QString motivo = e.message();
        // The message may quote the text as typed or trimmed, so both forms are tried. A text of
        // 50 characters is cut to its first 30 and three dots inside the quotes; one of 30 or
        // fewer stays whole.
        for (const QString &t : {texto, texto.trimmed()})
            if (t.size() > kEcoMaximo && motivo.contains(QLatin1Char('\'') + t + QLatin1Char('\'')))
                motivo.replace(QLatin1Char('\'') + t + QLatin1Char('\''),
                               QLatin1Char('\'') + t.left(kEcoMaximo) + QStringLiteral("...'"));
        return recusa(campo.rotulo + QStringLiteral(": ") + motivo, erro);
    }
    // A credit limit below zero means nothing; one beyond any shop's
    // figures is no limit either.
    if (campo.tipo == T::Numero && valor->toDouble() < 0)
        return recusa(campo.rotulo + QStringLiteral(": '%1' não pode ser negativo").arg(texto.trimmed()), erro);
    // Exactly 0 and exactly kMaiorDinheiro are both accepted. By now *valor already holds the
    // figure, even one about to be refused, so callers must go by the return value.
    if (campo.tipo == T::Numero && valor->toDouble() > quantia::kMaiorDinheiro)
        return recusa(quantia::MsgAcima(quantia::Tipo::Dinheiro, campo.rotulo, texto), erro);
    return true;
}

// The mask pads but does not cut: 7 gives "000007" and 1234567 keeps its seven digits. CampoFicha
// can be dereferenced here because kCodigo is in the table.
bool CodigoDigitado(const QString &texto, QString *seisDigitos, int *codigo, QString *erro)
{
    QVariant v;
    if (!ValorDoTexto(*CampoFicha(kCodigo), texto, &v, erro))
        return false;
    *codigo = v.toInt();
    *seisDigitos = regional::formatFloat(u"000000", *codigo);
    return true;
}

// The text goes into the name as given, so "000007" would name a different file from "7".
// CaminhoFotoCliente maps this Windows path before a file is touched.
QString ArquivoFotoCliente(const QString &codigoTexto)
{
    return QStringLiteral("C:\\kestrum\\tamsa\\imagens\\C") + codigoTexto + QStringLiteral(".jpg");
}

// Three uses read as "vendas, orçamentos e ordens de serviço". An empty list would leave the
// sentence without its object, so Grava calls this only after finding a use.
QString MensagemCodigoEmUso(int codigo, const QStringList &usos)
{
    QString lista = usos.value(0);
    for (int i = 1; i < usos.size(); ++i)
        lista += (i == usos.size() - 1 ? QStringLiteral(" e ") : QStringLiteral(", ")) + usos.at(i);
    return QStringLiteral("O código %1 não pode ser alterado: há %2 com este código.").arg(codigo).arg(lista);
}

// The record is reset first, so neither a failed query nor a missing row leaves another customer's
// values in it. `nova` stays false, which later sends Grava down the update path.
bool CadastroCliente::Le(qint64 id, FichaCliente *ficha, QString *erro) const
{
    *ficha = FichaCliente();
    db::Query q(&m_c);
    q.SQL().Add(QStringLiteral("select ") + colunasLidas() + QStringLiteral(" from CLIENTES where ID = ?"));
    q.SQL().Valores({id});
    if (!q.Open()) {
        if (erro)
            *erro = q.LastError();
        return false;
    }
    // A missing row is not an error: the answer is true and the id stays 0, which existe()
    // reports.
    if (q.IsEmpty())
        return true;
    ficha->id = q.FieldByName(QStringLiteral("ID")).Value().toLongLong();
    // Normalized on the way in, so CODIGO is an int here just as ValorDoTexto makes it, and Grava
    // can compare the two directly.
    for (const CampoCliente &c : CamposFicha())
        ficha->valores.insert(c.coluna, normaliza(c, q.FieldByName(c.coluna).Value()));
    ficha->pontos = q.FieldByName(QStringLiteral("PONTOS")).Value();
    return true;
}

bool CadastroCliente::IdDoCodigo(int codigo, qint64 *id, QString *erro) const
{
    // A local text, because `erro` may be null and the failure must still be noticed. It is tested
    // before the result, or a failed lookup would pass for a code nobody has.
    QString e;
    const std::optional<ClienteLido> cliente = ClientePorCodigo(m_c, QString::number(codigo), &e);
    if (!e.isEmpty()) {
        if (erro)
            *erro = e;
        return false;
    }
    *id = cliente ? cliente->id : 0;
    return true;
}

bool CadastroCliente::Novo(FichaCliente *novo, QString *erro) const
{
    return prepara(nullptr, novo, erro);
}

bool CadastroCliente::NovoComCodigo(int codigo, FichaCliente *novo, QString *erro) const
{
    return prepara(&codigo, novo, erro);
}

namespace {

// One above the highest code stored (1 on an empty table); false with
// kMsgSemCodigoLivre past the column's limit.
bool proximoCodigo(db::Connection &c, int *codigo, QString *erro)
{
    db::Query q(&c);
    q.SQL().Add(QStringLiteral("select max(CODIGO) from CLIENTES"));
    if (!q.Open())
        return recusa(q.LastError(), erro);
    // max() returns one row even on an empty table, holding null, so there is no need for an
    // IsEmpty test.
    const QVariant maior = q.Fields(0).Value();
    // Added in 64 bits: with 2147483647 stored the sum is 2147483648 and the test below catches
    // it, where an int would overflow. A highest code of -5 gives -4, which qMax lifts to 1.
    const qint64 proximo = maior.isNull() ? 1 : maior.toLongLong() + 1;
    if (proximo > std::numeric_limits<int>::max())
        return recusa(kMsgSemCodigoLivre, erro);
    *codigo = int(qMax<qint64>(proximo, 1));
    return true;
}

} // namespace

// A null `escolhido` asks for a proposed code. No lock is held from here to the save, so another
// terminal may take either kind of code meanwhile; the check only spares the user a late refusal,
// and insere settles the code again.
bool CadastroCliente::prepara(const int *escolhido, FichaCliente *novo, QString *erro) const
{
    int codigo = 0;
    if (escolhido) {
        qint64 outro = 0;
        if (!idComCodigo(m_c, *escolhido, 0, &outro, erro))
            return false;
        if (outro != 0)
            return recusa(kMsgCodigoUsado, erro);
        codigo = *escolhido;
    } else if (!proximoCodigo(m_c, &codigo, erro)) {
        return false;
    }
    // The key comes from the generator now: the screen knows the customer by
    // it before it is stored.
    const qint64 id = m_c.GeneratorValue(QStringLiteral("CLIENTES"));
    // A negative key is taken as a failed draw. *novo has not been touched up to here, so a
    // refused call leaves the caller's record as it was.
    if (id < 0)
        return falhaDoBanco(m_c, erro);
    *novo = FichaCliente();
    novo->id = id;
    novo->nova = true;
    novo->codigoProposto = !escolhido;
    for (const CampoCliente &c : CamposFicha())
        novo->valores.insert(c.coluna, QVariant());
    novo->valores.insert(kCodigo, codigo);
    return true;
}

// Checks just the values about to be written. An unchanged value of a stored customer is skipped,
// so an old text that does not fit cannot block a change to another field. A new customer's values
// are all checked unless null, since insere writes them whether or not they changed.
bool CadastroCliente::confere(const FichaCliente &antes, const FichaCliente &depois, QString *erro) const
{
    for (const CampoCliente &c : CamposFicha()) {
        const QVariant v = normaliza(c, depois.valor(c.coluna));
        if (v.isNull() || (!depois.nova && iguais(normaliza(c, antes.valor(c.coluna)), v)))
            continue;
        if (c.tipo == T::Texto && !db::TextoCabe(m_c, c.rotulo, v.toString(), QStringLiteral("CLIENTES"), c.coluna, erro))
            return false;
        if (c.tipo == T::Numero && !quantia::ConfereTipo(quantia::Tipo::Dinheiro, c.rotulo, v.toDouble(), erro))
            return false;
    }
    return true;
}

bool CadastroCliente::insere(const FichaCliente &antes, const FichaCliente &depois, QString *erro) const
{
    int escolhido = 0;
    // The proposal stands only while the user leaves it alone. If 120 was proposed and kept but
    // another terminal stored 120 first, this row gets 121; if 500 was typed over it, the row gets
    // 500 or is refused. `depois` is const, so the code actually stored has to be read back.
    const bool proposto = depois.codigoProposto && iguais(antes.valor(kCodigo), depois.valor(kCodigo));
    if (!proposto && !depois.codigo(&escolhido))
        return recusa(quantia::MsgObrigatorio(CampoFicha(kCodigo)->rotulo), erro);
    QStringList colunas{QStringLiteral("ID"), kCodigo, QStringLiteral("CADASTRO")};
    // The 0 holds the place of the code, which is filled in by its index, 1, once it is known. The
    // first three columns and values must keep the same order.
    QVariantList valores{depois.id, 0, regional::Clock::today()};
    for (const CampoCliente &c : CamposFicha()) {
        const QVariant v = normaliza(c, depois.valor(c.coluna));
        // Columns left out of an insert take the default the table declares for them.
        if (c.coluna == kCodigo || v.isNull())
            continue;
        colunas << c.coluna;
        valores << v;
    }
    QStringList marcas;
    for (int i = 0; i < colunas.size(); ++i)
        marcas << QStringLiteral("?");
    const QString sql = QStringLiteral("insert into CLIENTES (") + colunas.join(QStringLiteral(", ")) +
                        QStringLiteral(") values (") + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
    return db::EmTransacao(
        m_c,
        [&](QString *e) {
            // Comes before any code is read: a highest code read ahead of the lock could be out of
            // date by the time the row is inserted.
            if (!tomaVez(m_c, e))
                return false;
            int codigo = escolhido;
            if (proposto) {
                if (!proximoCodigo(m_c, &codigo, e))
                    return false;
            } else {
                qint64 outro = 0;
                if (!idComCodigo(m_c, escolhido, 0, &outro, e))
                    return false;
                if (outro != 0)
                    return recusa(kMsgCodigoUsado, e);
            }
            // After an update conflict this body runs again, so it works the code out anew and
            // changes a copy, leaving the captured list as it was built.
            QVariantList comCodigo = valores;
            comCodigo[1] = codigo;
            return m_c.Execute(sql, comCodigo) || falhaDoBanco(m_c, e);
        },
        erro);
}

bool CadastroCliente::UsosDoCodigo(int codigo, QStringList *usos, QString *erro) const
{
    struct Uso {
        const char *tabela;
        const char *coluna;
        QString descricao;
    };
    // The code's column is named differently from table to table, hence the pairs. A further table
    // that stores the code needs a line here, or a renumbering would leave its rows on the old
    // one.
    const Uso lugares[] = {
        {"RECARQ", "CODIGO", QStringLiteral("títulos a receber")},
        {"CRECEBER", "CODIGO", QStringLiteral("movimentos de conta corrente")},
        {"ESTFIC", "CLIENTE", QStringLiteral("vendas")},
        {"FATURA", "CODCLIENTE", QStringLiteral("vendas")},
        {"ORCAPED", "CODCLIENTE", QStringLiteral("orçamentos")},
        {"ORDSERVICO", "CODCLIENTE", QStringLiteral("ordens de serviço")},
        {"DELIVERE", "CODIGO", QStringLiteral("pedidos de entrega")},
    };
    usos->clear();
    for (const Uso &u : lugares) {
        // Sales live in two tables under one description: once ESTFIC has a row, FATURA is not
        // queried and "vendas" is listed once. This relies on both texts being spelled alike.
        if (usos->contains(u.descricao))
            continue;
        db::Query q(&m_c);
        // Table and column names cannot be SQL parameters, so they are put into the text from the
        // fixed list above, while the code goes as a parameter. One row is enough, as only
        // existence matters.
        q.SQL().Add(QStringLiteral("select first 1 1 from %1 where %2 = ?").arg(QLatin1String(u.tabela), QLatin1String(u.coluna)));
        q.SQL().Valores({codigo});
        if (!q.Open()) {
            if (erro)
                *erro = q.LastError();
            return false;
        }
        if (!q.IsEmpty())
            *usos << u.descricao;
    }
    return true;
}

bool CadastroCliente::Grava(const FichaCliente &antes, const FichaCliente &depois, QString *erro) const
{
    if (!depois.existe())
        return recusa(kMsgClienteSumiu, erro);
    if (!confere(antes, depois, erro))
        return false;
    if (depois.nova)
        return insere(antes, depois, erro);
    QStringList colunas;
    QVariantList valores;
    // Only the columns that differ enter the update, so what another terminal changed meanwhile in
    // other fields of this customer is kept.
    for (const CampoCliente &c : CamposFicha()) {
        const QVariant novo = normaliza(c, depois.valor(c.coluna));
        if (iguais(normaliza(c, antes.valor(c.coluna)), novo))
            continue;
        colunas << c.coluna + QStringLiteral(" = ?");
        valores << (novo.isNull() ? QVariant() : novo);
    }
    // With nothing changed the database is not touched, so true here does not show that the row
    // still exists.
    if (colunas.isEmpty())
        return true;
    int codigoNovo = 0, codigoAntigo = 0;
    const bool renumera = !iguais(antes.valor(kCodigo), depois.valor(kCodigo));
    // A stored code can be changed but not cleared. A customer that never had one can still be
    // saved without it, because null against null is no renumbering.
    if (renumera && !depois.codigo(&codigoNovo))
        return recusa(quantia::MsgObrigatorio(CampoFicha(kCodigo)->rotulo), erro);
    const bool tinhaCodigo = antes.codigo(&codigoAntigo);
    const QString sql =
        QStringLiteral("update CLIENTES set ") + colunas.join(QStringLiteral(", ")) + QStringLiteral(" where ID = ?");
    // The ID goes last to match the final mark, the one in the where clause.
    valores << depois.id;
    return db::EmTransacao(
        m_c,
        [&](QString *e) {
            // Only a renumbering queues for GERAID; other saves skip the lock and both lookups.
            // The customer's own row is left out of the search for the new code.
            if (renumera) {
                if (!tomaVez(m_c, e))
                    return false;
                qint64 outro = 0;
                if (!idComCodigo(m_c, codigoNovo, depois.id, &outro, e))
                    return false;
                if (outro != 0)
                    return recusa(kMsgCodigoUsado, e);
                QStringList usos;
                if (tinhaCodigo && !UsosDoCodigo(codigoAntigo, &usos, e))
                    return false;
                if (!usos.isEmpty())
                    return recusa(MensagemCodigoEmUso(codigoAntigo, usos), e);
            }
            int linhas = 0;
            if (!m_c.Execute(sql, valores, &linhas))
                return falhaDoBanco(m_c, e);
            // An update that succeeds but touches no row means the ID is gone, which is how a
            // deletion on another terminal is noticed.
            return linhas > 0 || recusa(kMsgClienteSumiu, e);
        },
        erro);
}

// An ID that no row has counts as success too, since the number of rows is not asked for.
bool CadastroCliente::Exclui(qint64 id, QString *erro) const
{
    return m_c.Execute(QStringLiteral("delete from CLIENTES where ID = ?"), {id}) || falhaDoBanco(m_c, erro);
}
