#include "platform/db/LeituraPreparada.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <ibase.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace db {

namespace {

constexpr unsigned short kDialeto = SQL_DIALECT_V6;
// The bytes of the longest text value Firebird takes (VARCHAR's limit).
constexpr int kMaiorTexto = 32765;
// The day 0 of Firebird's dates (modified Julian day).
const QDate kDiaZero = QDate::fromJulianDay(2400001);

XSQLDA *novoDA(int n)
{
    auto *da = static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(n < 1 ? 1 : n)));
    da->version = SQLDA_VERSION1;
    da->sqln = short(n < 1 ? 1 : n);
    return da;
}

void liberaDA(XSQLDA *da)
{
    if (!da)
        return;
    for (int i = 0; i < da->sqld && i < da->sqln; ++i) {
        delete[] da->sqlvar[i].sqldata;
        delete[] da->sqlvar[i].sqlind;
    }
    std::free(da);
}

bool erro(const ISC_STATUS *s)
{
    return s[0] == 1 && s[1] > 0;
}

// The type the driver gives a column.
bool tipoDaColuna(const XSQLVAR &v, QMetaType::Type *tipo)
{
    const bool escala = v.sqlscale < 0;
    switch (v.sqltype & ~1) {
    case SQL_VARYING:
    case SQL_TEXT:
        *tipo = QMetaType::QString;
        return true;
    case SQL_LONG:
    case SQL_SHORT:
        *tipo = escala ? QMetaType::Double : QMetaType::Int;
        return true;
    case SQL_INT64:
        *tipo = escala ? QMetaType::Double : QMetaType::LongLong;
        return true;
    case SQL_FLOAT:
    case SQL_DOUBLE:
        *tipo = QMetaType::Double;
        return true;
    case SQL_TIMESTAMP:
        *tipo = QMetaType::QDateTime;
        return true;
    case SQL_TYPE_TIME:
        *tipo = QMetaType::QTime;
        return true;
    case SQL_TYPE_DATE:
        *tipo = QMetaType::QDate;
        return true;
    case SQL_BOOLEAN:
        *tipo = QMetaType::Bool;
        return true;
    default:
        return false; // BLOB, ARRAY: read the usual way
    }
}

template <typename T>
QVariant comEscala(T valor, int escala)
{
    if (escala >= 0)
        return QVariant(valor);
    return QVariant(double(valor * std::pow(10.0, escala)));
}

QVariant valorDaColuna(const XSQLVAR &v)
{
    if ((v.sqltype & 1) && *v.sqlind)
        return QVariant();
    const char *b = v.sqldata;
    switch (v.sqltype & ~1) {
    case SQL_VARYING:
        return QString::fromUtf8(b + sizeof(short), *reinterpret_cast<const short *>(b));
    case SQL_TEXT:
        return QString::fromUtf8(b, v.sqllen);
    case SQL_INT64:
        return comEscala(*reinterpret_cast<const qint64 *>(b), v.sqlscale);
    case SQL_LONG:
        return comEscala(*reinterpret_cast<const qint32 *>(b), v.sqlscale);
    case SQL_SHORT:
        return v.sqlscale < 0 ? comEscala(*reinterpret_cast<const short *>(b), v.sqlscale)
                              : QVariant(int(*reinterpret_cast<const short *>(b)));
    case SQL_FLOAT:
        return QVariant(double(*reinterpret_cast<const float *>(b)));
    case SQL_DOUBLE:
        return QVariant(*reinterpret_cast<const double *>(b));
    case SQL_TIMESTAMP: {
        const auto *ts = reinterpret_cast<const ISC_TIMESTAMP *>(b);
        return QDateTime(kDiaZero.addDays(ts->timestamp_date),
                         QTime::fromMSecsSinceStartOfDay(int(ts->timestamp_time / 10)));
    }
    case SQL_TYPE_TIME:
        return QTime::fromMSecsSinceStartOfDay(int(*reinterpret_cast<const ISC_TIME *>(b) / 10));
    case SQL_TYPE_DATE:
        return kDiaZero.addDays(*reinterpret_cast<const ISC_DATE *>(b));
    case SQL_BOOLEAN:
        return QVariant(bool(*b));
    }
    return QVariant();
}

const char kTpbLeitura[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version,
                            isc_tpb_wait};
// Reads before the shared transaction is ended and another started.
constexpr int kLeiturasPorTransacao = 10000;

} // namespace

struct TransacaoDeLeitura::Dados {
    isc_db_handle base = 0;
    isc_tr_handle transacao = 0;
    int leituras = 0;
};

TransacaoDeLeitura::TransacaoDeLeitura(void *base) : d(std::make_unique<Dados>())
{
    d->base = *static_cast<isc_db_handle *>(base);
}

TransacaoDeLeitura::~TransacaoDeLeitura()
{
    Termina();
}

void *TransacaoDeLeitura::Alca()
{
    if (!d->transacao) {
        ISC_STATUS_ARRAY s;
        if (isc_start_transaction(s, &d->transacao, 1, &d->base, short(sizeof(kTpbLeitura)), kTpbLeitura), erro(s)) {
            d->transacao = 0;
            return nullptr;
        }
        d->leituras = 0;
    }
    return &d->transacao;
}

void TransacaoDeLeitura::Termina()
{
    if (!d->transacao)
        return;
    ISC_STATUS_ARRAY s;
    isc_commit_transaction(s, &d->transacao);
    if (d->transacao)
        isc_rollback_transaction(s, &d->transacao);
    d->transacao = 0;
}

void TransacaoDeLeitura::Usada(bool ok)
{
    if (!ok || ++d->leituras >= kLeiturasPorTransacao)
        Termina();
}

struct LeituraPreparada::Dados {
    isc_db_handle base = 0;
    isc_stmt_handle comando = 0;
    XSQLDA *entrada = nullptr;
    XSQLDA *saida = nullptr;
    QVector<QByteArray> textos; // the values bound, kept while the read runs
};

bool LeituraPreparada::AlcaDoCliente(const QVariant &alca)
{
    return alca.isValid() && alca.metaType().sizeOf() == qsizetype(sizeof(isc_db_handle));
}

LeituraPreparada::~LeituraPreparada()
{
    if (!d)
        return;
    ISC_STATUS_ARRAY s;
    if (d->comando)
        isc_dsql_free_statement(s, &d->comando, DSQL_drop);
    // The values bound point into the texts kept here, not into the areas.
    if (d->entrada)
        for (int i = 0; i < d->entrada->sqld && i < d->entrada->sqln; ++i)
            d->entrada->sqlvar[i].sqldata = nullptr;
    liberaDA(d->entrada);
    liberaDA(d->saida);
}

std::unique_ptr<LeituraPreparada> LeituraPreparada::Prepara(void *base, const QString &sql)
{
    std::unique_ptr<LeituraPreparada> l(new LeituraPreparada);
    l->d = std::make_unique<Dados>();
    Dados &d = *l->d;
    d.base = *static_cast<isc_db_handle *>(base);
    ISC_STATUS_ARRAY s;
    isc_tr_handle t = 0;
    if (isc_start_transaction(s, &t, 1, &d.base, short(sizeof(kTpbLeitura)), kTpbLeitura), erro(s))
        return nullptr;
    const QByteArray texto = sql.toUtf8();
    d.saida = novoDA(1);
    bool ok = !(isc_dsql_allocate_statement(s, &d.base, &d.comando), erro(s))
              && !(isc_dsql_prepare(s, &t, &d.comando, 0, texto.constData(), kDialeto, d.saida), erro(s));
    if (ok && d.saida->sqld > d.saida->sqln) {
        const int n = d.saida->sqld;
        std::free(d.saida);
        d.saida = novoDA(n);
        ok = !(isc_dsql_describe(s, &d.comando, kDialeto, d.saida), erro(s));
    }
    if (ok) {
        d.entrada = novoDA(1);
        ok = !(isc_dsql_describe_bind(s, &d.comando, kDialeto, d.entrada), erro(s));
        if (ok && d.entrada->sqld > d.entrada->sqln) {
            const int n = d.entrada->sqld;
            std::free(d.entrada);
            d.entrada = novoDA(n);
            ok = !(isc_dsql_describe_bind(s, &d.comando, kDialeto, d.entrada), erro(s));
        }
    }
    ISC_STATUS_ARRAY s2;
    isc_commit_transaction(s2, &t);
    if (!ok)
        return nullptr;
    // Only a read whose every column is read here.
    char tipo[] = {isc_info_sql_stmt_type};
    char resposta[16] = {};
    isc_dsql_sql_info(s, &d.comando, sizeof(tipo), tipo, sizeof(resposta), resposta);
    if (erro(s) || resposta[0] != isc_info_sql_stmt_type
        || isc_vax_integer(resposta + 3, short(isc_vax_integer(resposta + 1, 2))) != isc_info_sql_stmt_select)
        return nullptr;
    for (int i = 0; i < d.saida->sqld; ++i) {
        XSQLVAR &v = d.saida->sqlvar[i];
        Coluna c;
        if (!tipoDaColuna(v, &c.tipo))
            return nullptr;
        c.nome = QString::fromUtf8(v.aliasname, v.aliasname_length).simplified();
        l->m_colunas << c;
        const int tamanho = (v.sqltype & ~1) == SQL_VARYING ? v.sqllen + int(sizeof(short)) : v.sqllen;
        v.sqldata = new char[tamanho > 0 ? tamanho : 1];
        v.sqlind = new short[1]{0};
    }
    // Every value goes in as text; Firebird converts it to the column's type.
    for (int i = 0; i < d.entrada->sqld; ++i) {
        XSQLVAR &v = d.entrada->sqlvar[i];
        v.sqltype = SQL_VARYING | 1;
        v.sqlscale = 0;
        v.sqlsubtype = 0;
        v.sqldata = nullptr;
        v.sqlind = new short[1]{0};
    }
    d.textos.resize(d.entrada->sqld);
    return l;
}

bool LeituraPreparada::Executa(const QVariantList &valores, QVector<DataSet::Row> &linhas,
                               TransacaoDeLeitura &transacao)
{
    Dados &d = *this->d;
    if (valores.size() != d.entrada->sqld)
        return false;
    for (int i = 0; i < d.entrada->sqld; ++i) {
        XSQLVAR &v = d.entrada->sqlvar[i];
        const QVariant &valor = valores.at(i);
        if (valor.isNull()) {
            *v.sqlind = -1;
            continue;
        }
        if (valor.typeId() != QMetaType::QString)
            return false; // numbers and dates keep the driver's own conversion
        const QByteArray utf8 = valor.toString().toUtf8();
        // A text longer than any text value (its length must fit the
        // variable's 16-bit one) goes the usual way, which refuses it.
        if (utf8.size() > kMaiorTexto)
            return false;
        QByteArray &texto = d.textos[i];
        texto.resize(qsizetype(sizeof(short)) + utf8.size());
        const short tamanho = short(utf8.size());
        std::memcpy(texto.data(), &tamanho, sizeof(short));
        std::memcpy(texto.data() + sizeof(short), utf8.constData(), size_t(utf8.size()));
        v.sqldata = texto.data();
        v.sqllen = tamanho;
        *v.sqlind = 0;
    }
    ISC_STATUS_ARRAY s;
    auto *t = static_cast<isc_tr_handle *>(transacao.Alca());
    if (!t)
        return false;
    bool ok = !(isc_dsql_execute(s, t, &d.comando, kDialeto, d.entrada), erro(s));
    QVector<DataSet::Row> lidas;
    while (ok) {
        const ISC_STATUS r = isc_dsql_fetch(s, &d.comando, kDialeto, d.saida);
        if (r == 100)
            break;
        if (r != 0 || erro(s)) {
            ok = false;
            break;
        }
        DataSet::Row linha(d.saida->sqld);
        for (int i = 0; i < d.saida->sqld; ++i)
            linha[i] = valorDaColuna(d.saida->sqlvar[i]);
        lidas.append(std::move(linha));
    }
    ISC_STATUS_ARRAY s2;
    isc_dsql_free_statement(s2, &d.comando, DSQL_close);
    transacao.Usada(ok);
    if (!ok)
        return false;
    linhas = std::move(lidas);
    return true;
}

namespace {

// Firebird's text, its lines joined as Qt's driver joins them.
QString textoDoStatus(const ISC_STATUS *status)
{
    QString out;
    char linha[512];
    const ISC_STATUS *s = status;
    while (fb_interpret(linha, sizeof(linha), &s)) {
        if (!out.isEmpty())
            out += QStringLiteral(" - ");
        out += QString::fromUtf8(linha);
    }
    return out;
}

} // namespace

bool ExecutaSozinho(void *base, const QString &sql, QString *texto, bool *noCommit)
{
    *noCommit = false;
    isc_db_handle b = *static_cast<isc_db_handle *>(base);
    ISC_STATUS_ARRAY s;
    isc_tr_handle t = 0;
    if (isc_start_transaction(s, &t, 1, &b, 0, nullptr), erro(s)) {
        *texto = textoDoStatus(s);
        return false;
    }
    const QByteArray comando = sql.toUtf8();
    if (isc_dsql_execute_immediate(s, &b, &t, 0, comando.constData(), kDialeto, nullptr), erro(s)) {
        *texto = textoDoStatus(s);
        ISC_STATUS_ARRAY s2;
        isc_rollback_transaction(s2, &t);
        return false;
    }
    if (isc_commit_transaction(s, &t), erro(s)) {
        *texto = textoDoStatus(s);
        *noCommit = true;
        ISC_STATUS_ARRAY s2;
        if (t)
            isc_rollback_transaction(s2, &t);
        return false;
    }
    return true;
}

} // namespace db
