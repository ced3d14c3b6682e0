/*
 * Records the statements a connection runs and replays them straight through the Firebird client
 * library, to set a path's time against what the database alone takes. Escuta collects the
 * statements; PisoSql::Mede prepares and binds them, then starts its clock and runs them grouped
 * by transaction; Razao pairs each figure with one such round and prints the medians. The
 * attachment, the prepared statements and the kept transaction live in PisoSql::Dados from round
 * to round.
 */
#include "bench/PisoSql.h"

#include "bench/LojaBench.h"
#include "platform/db/Connection.h"

#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <QSqlDatabase>

#include <firebird/Interface.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace bench {

using namespace Firebird;

Escuta::Escuta(db::Connection &c) : m_c(c)
{
    // The listener captures this, so it must not outlive the object: the destructor puts an empty
    // one in its place.
    m_c.setOuvinteComandos([this](const QString &sql, const QVariantList &valores, db::OndeRodou onde) {
        m_comandos << ComandoSql{sql, valores, onde};
    });
}

Escuta::~Escuta()
{
    m_c.setOuvinteComandos({});
}

namespace {

constexpr unsigned kUtf8 = 4; // the character set's number in Firebird

using db::TransacaoDoComando;

// Each kind of transaction as the program starts it: Qt's driver with
// Firebird's default (snapshot, read-write, wait), db::Leitura, the prepared
// reads' TransacaoDeLeitura, the runner's look-up of a mark (here without
// its lock timeout).
struct Tpb {
    const unsigned char *bytes;
    unsigned tamanho;
};
const unsigned char kTpbEscrita[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_concurrency, isc_tpb_wait};
const unsigned char kTpbInstantaneo[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_concurrency, isc_tpb_wait};
const unsigned char kTpbConfirmada[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version,
                                        isc_tpb_wait};
// With no_rec_version and wait, a read asks to wait for another transaction's uncommitted change;
// rec_version above asks for the last committed version instead.
const unsigned char kTpbMarca[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_no_rec_version,
                                   isc_tpb_wait};

Tpb tpbDe(TransacaoDoComando t)
{
    switch (t) {
    case TransacaoDoComando::Mantida:
        return {kTpbConfirmada, sizeof kTpbConfirmada};
    case TransacaoDoComando::Relatorio:
        return {kTpbInstantaneo, sizeof kTpbInstantaneo};
    case TransacaoDoComando::Marca:
        return {kTpbMarca, sizeof kTpbMarca};
    // Both kinds use a read-write snapshot; what differs is how Mede groups their statements.
    case TransacaoDoComando::Propria:
    case TransacaoDoComando::Explicita:
        break;
    }
    return {kTpbEscrita, sizeof kTpbEscrita};
}

// Each text follows a count in Resumo, so it has to read on from a number.
const char *nomeDe(TransacaoDoComando t)
{
    switch (t) {
    case TransacaoDoComando::Mantida:
        return "in the kept read-committed transaction";
    case TransacaoDoComando::Relatorio:
        return "in a read-only snapshot of its own";
    case TransacaoDoComando::Marca:
        return "in a read-committed transaction of its own";
    case TransacaoDoComando::Propria:
        return "in a read-write snapshot of its own";
    case TransacaoDoComando::Explicita:
        break;
    }
    return "in the path's explicit transactions";
}

QDate diaZero()
{
    // Firebird counts dates in days from 17 November 1858, which is this Julian day. Counted from
    // here, 1 January 1970 is 40587.
    return QDate::fromJulianDay(2400001);
}

// A statement prepared once, with room for one row of its columns.
struct Preparado {
    // The library objects held here are released by ~Dados; this struct has no destructor of its
    // own.
    IStatement *comando = nullptr;
    bool leitura = false; // a cursor's rows, else executed
    IMessageMetadata *saida = nullptr;
    std::vector<unsigned char> linha;
    std::vector<unsigned> blobs, nulosBlob; // offsets of the BLOB columns and of their null flags
};

// A statement with this round's values in its input message.
struct Ligado {
    Preparado *p = nullptr;
    // Made by liga and released at the end of Mede; null until the binding gets that far.
    IMessageMetadata *entrada = nullptr;
    // Laid out as entrada describes: each value at its offset, each two-byte null flag at its own.
    std::vector<unsigned char> valores;
};

} // namespace

struct PisoSql::Dados {
    IMaster *mestre = fb_get_master_interface();
    IStatus *situacao = mestre->getStatus();
    // Turns an error reported by a library call into an FbException, so the calls below need no
    // test of their own. It wraps situacao and must be declared after it.
    ThrowStatusWrapper st{situacao};
    IAttachment *base = nullptr;
    ITransaction *mantida = nullptr; // the prepared reads' transaction, kept open
    // Points into preparados, which owns the objects; they are held by unique_ptr, so their
    // addresses stay put when the vector grows.
    QHash<QString, Preparado *> porTexto;
    std::vector<std::unique_ptr<Preparado>> preparados;

    ~Dados()
    {
        // This wrapper records an error instead of throwing, since an exception must not leave a
        // destructor. The kept transaction and the statements go before the attachment they belong
        // to, and the status goes last because s still writes into it.
        CheckStatusWrapper s(situacao);
        if (mantida)
            mantida->commit(&s);
        for (auto &p : preparados) {
            if (p->saida)
                p->saida->release();
            if (p->comando)
                p->comando->free(&s);
        }
        if (base)
            base->detach(&s);
        situacao->dispose();
    }

    QString texto(IStatus *s) const
    {
        char b[2048];
        mestre->getUtilInterface()->formatStatus(b, sizeof b, s);
        return QString::fromUtf8(b).trimmed();
    }

    Preparado *prepara(const QString &sql)
    {
        // The key is the exact text: two statements that differ by one space are prepared
        // separately.
        if (Preparado *p = porTexto.value(sql))
            return p;
        auto p = std::make_unique<Preparado>();
        ITransaction *t = base->startTransaction(&st, sizeof kTpbEscrita, kTpbEscrita);
        const QByteArray texto = sql.toUtf8();
        try {
            p->comando = base->prepare(&st, t, texto.size(), texto.constData(), SQL_DIALECT_V6,
                                       IStatement::PREPARE_PREFETCH_METADATA);
            // The statement outlives the transaction it was prepared in, and each round passes
            // execute or openCursor another one.
            t->commit(&st);
        } catch (...) {
            // The rollback reports into a status that does not throw, so a failure there cannot
            // replace the exception passed on.
            CheckStatusWrapper s(mestre->getStatus());
            t->rollback(&s);
            s.dispose();
            throw;
        }
        Preparado *r = p.get();
        // Given to its owner before the calls below, so that the destructor frees the statement
        // even if one of them throws.
        preparados.push_back(std::move(p));
        const unsigned tipo = r->comando->getType(&st);
        r->leitura = tipo == isc_info_sql_stmt_select || tipo == isc_info_sql_stmt_select_for_upd;
        r->saida = r->comando->getOutputMetadata(&st);
        r->linha.assign(r->saida->getMessageLength(&st), 0);
        // A fetched row holds a BLOB's id, not its contents, so percorre needs the offset to open
        // it. The two lists grow together: the same index means the same column.
        for (unsigned i = 0; i < r->saida->getCount(&st); ++i)
            if (r->saida->getType(&st, i) == SQL_BLOB) {
                r->blobs.push_back(r->saida->getOffset(&st, i));
                r->nulosBlob.push_back(r->saida->getNullOffset(&st, i));
            }
        // Entered last, so a text whose description failed is not found half filled later.
        porTexto.insert(sql, r);
        return r;
    }

    // The input message of `p` holding `valores`, typed as the program's
    // reads bind them (texts as UTF-8 VARCHAR, whole numbers as BIGINT,
    // reals as DOUBLE, dates, moments, booleans; a null as null).
    void liga(Ligado &l, const QVariantList &valores)
    {
        IMessageMetadata *descrita = l.p->comando->getInputMetadata(&st);
        const unsigned n = descrita->getCount(&st);
        if (n != unsigned(valores.size())) {
            descrita->release();
            // Errors that do not come from the library are thrown as QString; Mede catches both
            // kinds.
            throw QStringLiteral("%1 values for %2 marks").arg(valores.size()).arg(n);
        }
        IMetadataBuilder *b = descrita->getBuilder(&st);
        descrita->release();
        // The values wait here because the types and lengths set below change the message's
        // layout; the offsets are known once getMetadata has run.
        std::vector<QByteArray> bytes(n);
        for (unsigned i = 0; i < n; ++i) {
            const QVariant &v = valores.at(int(i));
            if (v.isNull())
                continue; // the type described, its null flag set below
            // A NUMERIC(15,2) mark is described with scale -2, under which a BIGINT 5 would mean
            // 0.05. With scale 0 it means 5 and the engine converts it.
            b->setScale(&st, i, 0);
            b->setSubType(&st, i, 0);
            // Keeps the raw bytes of x, so x must already have the C++ type that matches tipo;
            // hence the conversions at the calls.
            const auto copia = [&](const auto &x, unsigned tipo) {
                bytes[i] = QByteArray(reinterpret_cast<const char *>(&x), int(sizeof(x)));
                b->setType(&st, i, tipo);
                b->setLength(&st, i, sizeof(x));
            };
            switch (v.typeId()) {
            case QMetaType::QString: {
                const QByteArray utf8 = v.toString().toUtf8();
                // In a message a VARCHAR is a two-byte length followed by its bytes. "ação" takes
                // 6 bytes in UTF-8, so 8 are kept, while setLength is given 6.
                const short tamanho = short(utf8.size());
                bytes[i] = QByteArray(reinterpret_cast<const char *>(&tamanho), int(sizeof tamanho)) + utf8;
                b->setType(&st, i, SQL_VARYING);
                b->setLength(&st, i, unsigned(utf8.size()));
                b->setCharSet(&st, i, kUtf8);
                break;
            }
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::Short:
                copia(qint64(v.toLongLong()), SQL_INT64);
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                copia(v.toDouble(), SQL_DOUBLE);
                break;
            case QMetaType::QDate:
                copia(ISC_DATE(diaZero().daysTo(v.toDate())), SQL_TYPE_DATE);
                break;
            case QMetaType::QDateTime: {
                const QDateTime m = v.toDateTime();
                ISC_TIMESTAMP ts;
                ts.timestamp_date = ISC_DATE(diaZero().daysTo(m.date()));
                // ISC_TIME counts tenths of a millisecond: 01:00 is 3,600,000 ms, stored as
                // 36,000,000.
                ts.timestamp_time = ISC_TIME(m.time().msecsSinceStartOfDay() * 10);
                copia(ts, SQL_TIMESTAMP);
                break;
            }
            case QMetaType::Bool:
                copia(FB_BOOLEAN(v.toBool() ? FB_TRUE : FB_FALSE), SQL_BOOLEAN);
                break;
            default:
                b->release();
                throw QStringLiteral("a value of type %1").arg(QString::fromLatin1(v.typeName()));
            }
        }
        l.entrada = b->getMetadata(&st);
        b->release();
        l.valores.assign(l.entrada->getMessageLength(&st), 0);
        for (unsigned i = 0; i < n; ++i) {
            // A flag of -1 means null and 0 a value. For a null nothing more is copied and its
            // place keeps the zeros from assign.
            const short nulo = valores.at(int(i)).isNull() ? -1 : 0;
            std::memcpy(&l.valores[l.entrada->getNullOffset(&st, i)], &nulo, sizeof nulo);
            if (!nulo)
                std::memcpy(&l.valores[l.entrada->getOffset(&st, i)], bytes[i].constData(), size_t(bytes[i].size()));
        }
    }

    // Every row of one read fetched, its blobs read through; any other
    // statement executed (0 rows).
    qint64 percorre(ITransaction *t, Ligado &l)
    {
        Preparado &p = *l.p;
        if (!p.leitura) {
            p.comando->execute(&st, t, l.entrada, l.valores.data(), p.saida, p.linha.data());
            return 0;
        }
        IResultSet *cursor = p.comando->openCursor(&st, t, l.entrada, l.valores.data(), p.saida, 0);
        qint64 linhas = 0;
        unsigned char pedaco[32768];
        // Each fetch overwrites the same row buffer, so a row's BLOBs are read before the next
        // fetch.
        while (cursor->fetchNext(&st, p.linha.data()) == IStatus::RESULT_OK) {
            ++linhas;
            for (size_t i = 0; i < p.blobs.size(); ++i) {
                short nulo;
                std::memcpy(&nulo, &p.linha[p.nulosBlob[i]], sizeof nulo);
                // A null column has no BLOB id to open.
                if (nulo)
                    continue;
                ISC_QUAD id;
                std::memcpy(&id, &p.linha[p.blobs[i]], sizeof id);
                IBlob *blob = base->openBlob(&st, t, &id, 0, nullptr);
                unsigned lidos = 0;
                // The contents are read and dropped. A segment longer than the buffer arrives in
                // pieces with another result code, so the loop goes on until there is no more
                // data.
                while (blob->getSegment(&st, sizeof pedaco, pedaco, &lidos) != IStatus::RESULT_NO_DATA) {
                }
                blob->close(&st);
            }
        }
        cursor->close(&st);
        return linhas;
    }
};

PisoSql::PisoSql(const db::Connection &c) : d(std::make_unique<Dados>())
{
    // The database the connection is attached to, as Qt's driver names it.
    const QSqlDatabase qt = c.sql();
    QString nome = qt.databaseName();
    // Builds host/port:path, leaving the port out when it is not set: host servidor, port 3051 and
    // path loja.fdb give servidor/3051:loja.fdb. Without a host the name is passed as it is.
    if (!qt.hostName().isEmpty())
        nome = qt.hostName() + (qt.port() > 0 ? QStringLiteral("/%1").arg(qt.port()) : QString()) + QLatin1Char(':')
               + nome;
    try {
        IXpbBuilder *dpb = d->mestre->getUtilInterface()->getXpbBuilder(&d->st, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&d->st, isc_dpb_user_name, qt.userName().toUtf8().constData());
        dpb->insertString(&d->st, isc_dpb_password, qt.password().toUtf8().constData());
        dpb->insertString(&d->st, isc_dpb_lc_ctype, "UTF8");
        const QByteArray caminho = nome.toUtf8();
        d->base = d->mestre->getDispatcher()->attachDatabase(&d->st, caminho.constData(), dpb->getBufferLength(&d->st),
                                                             dpb->getBuffer(&d->st));
        dpb->dispose();
    } catch (const FbException &e) {
        // The constructor does not throw: base stays null and Mede then returns -1 at once.
        m_erro = QStringLiteral("floor: attaching %1: %2").arg(nome, d->texto(e.getStatus()));
        fprintf(stderr, "%s\n", qPrintable(m_erro));
    }
}

// Defined here, where Dados is complete, because unique_ptr needs the full type to delete it.
PisoSql::~PisoSql() = default;

double PisoSql::Mede(const QList<ComandoSql> &comandos, qint64 *linhas)
{
    if (!d->base)
        return -1;
    std::vector<Ligado> ligados(size_t(comandos.size()));
    ITransaction *t = nullptr;
    // Stays -1 until the whole round has run, and so marks failure for the code after the catches.
    double ms = -1;
    qint64 total = 0;
    try {
        // Prepared (once per text) and bound before the clock starts.
        bool mantida = false;
        for (int i = 0; i < comandos.size(); ++i) {
            ligados[size_t(i)].p = d->prepara(comandos.at(i).sql);
            d->liga(ligados[size_t(i)], comandos.at(i).valores);
            mantida = mantida || comandos.at(i).onde.tipo == TransacaoDoComando::Mantida;
        }
        if (mantida && !d->mantida) {
            const Tpb k = tpbDe(TransacaoDoComando::Mantida);
            d->mantida = d->base->startTransaction(&d->st, k.tamanho, k.bytes);
        }
        QElapsedTimer relogio;
        relogio.start();
        // No step here: each branch moves i past the statements it has run.
        for (int i = 0; i < comandos.size();) {
            const db::OndeRodou onde = comandos.at(i).onde;
            if (onde.tipo == TransacaoDoComando::Mantida) {
                total += d->percorre(d->mantida, ligados[size_t(i++)]);
                continue;
            }
            // A transaction of its own, or the path's explicit one with
            // every statement the path ran in it.
            int fim = i + 1;
            // Neighbouring statements with the same explicita share one transaction: for 1, 1, 2
            // the first two run together and the third alone. For other kinds fim stays at i + 1.
            while (onde.tipo == TransacaoDoComando::Explicita && fim < comandos.size()
                   && comandos.at(fim).onde.tipo == TransacaoDoComando::Explicita
                   && comandos.at(fim).onde.explicita == onde.explicita)
                ++fim;
            const Tpb k = tpbDe(onde.tipo);
            t = d->base->startTransaction(&d->st, k.tamanho, k.bytes);
            for (; i < fim; ++i)
                total += d->percorre(t, ligados[size_t(i)]);
            t->commit(&d->st);
            // Cleared once committed, so the failure branch does not roll back a finished
            // transaction.
            t = nullptr;
        }
        ms = relogio.nsecsElapsed() / 1e6;
    } catch (const FbException &e) {
        m_erro = QStringLiteral("floor: %1").arg(d->texto(e.getStatus()));
    } catch (const QString &e) {
        m_erro = QStringLiteral("floor: %1").arg(e);
    }
    if (ms < 0) {
        // A failed round leaves no transaction behind (the kept one is
        // started again by the next round, as the connection's is).
        CheckStatusWrapper s(d->mestre->getStatus());
        for (ITransaction *aberta : {t, d->mantida})
            if (aberta)
                aberta->rollback(&s);
        d->mantida = nullptr;
        s.dispose();
    }
    // Runs after a failure too, when entrada is still null for statements not yet bound. The
    // prepared statements stay for the next round.
    for (Ligado &l : ligados)
        if (l.entrada)
            l.entrada->release();
    if (ms < 0)
        fprintf(stderr, "%s\n", qPrintable(m_erro));
    // After a failed round this holds the rows of the statements finished by then; without an
    // attachment it is not written.
    if (linhas)
        *linhas = total;
    return ms;
}

QString PisoSql::Resumo(const QList<ComandoSql> &comandos)
{
    // A QMap is walked in key order, so the kinds are listed in the same order whatever order they
    // ran in.
    QMap<TransacaoDoComando, int> porTipo;
    // Counts distinct transactions: five statements in two of them give "5 in the path's explicit
    // transactions (2)".
    QSet<qint64> explicitas;
    for (const ComandoSql &c : comandos) {
        ++porTipo[c.onde.tipo];
        if (c.onde.tipo == TransacaoDoComando::Explicita)
            explicitas.insert(c.onde.explicita);
    }
    QStringList partes;
    for (auto it = porTipo.cbegin(); it != porTipo.cend(); ++it)
        partes << QStringLiteral("%1 %2").arg(it.value()).arg(QLatin1String(nomeDe(it.key())))
                      + (it.key() == TransacaoDoComando::Explicita ? QStringLiteral(" (%1)").arg(explicitas.size())
                                                                   : QString());
    return QStringLiteral("%1 statements: %2").arg(comandos.size()).arg(partes.join(QStringLiteral(", ")));
}

bool ImprimeRazao(const char *nome, double figura, double piso, double alvo)
{
    // 30 ms over a floor of 20 ms is 1.50x and meets a target of 2.0. A floor of 0 prints a ratio
    // of 0 and counts as missed.
    const double razao = piso > 0 ? figura / piso : 0;
    const bool bom = piso > 0 && razao <= alvo;
    printf("%s: figure (median) %.2f ms, floor (median) %.2f ms, ratio %.2fx (target at most %.1fx) %s\n", nome, figura,
           piso, razao, alvo, bom ? "ok" : "MISSED");
    return bom;
}

bool Razao::Junta(double figura, const QList<ComandoSql> &comandos)
{
    // Measured before either list grows, so a failed floor adds no sample and figures and floors
    // stay paired.
    const double piso = m_piso.Mede(comandos, &m_linhas);
    if (piso < 0)
        return false;
    m_figuras << figura;
    m_pisos << piso;
    m_resumo = PisoSql::Resumo(comandos);
    return true;
}

double Razao::Figura() const
{
    // Takes the upper middle of an even number of samples: index 2 of four. At least one Junta
    // must have succeeded first.
    return Percentil(m_figuras, 0.5);
}

double Razao::Piso() const
{
    return Percentil(m_pisos, 0.5);
}

bool Razao::Imprime(const char *nome, double alvo) const
{
    const bool bom = ImprimeRazao(nome, Figura(), Piso(), alvo);
    // The row count is that of the last round, not a sum over the samples.
    printf("  its floor, %lld samples: %s; %lld rows fetched\n", static_cast<long long>(m_pisos.size()),
           qPrintable(m_resumo), static_cast<long long>(m_linhas));
    return bom;
}

} // namespace bench
