#include "platform/db/Leitura.h"

#include "platform/db/ClienteFb.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/LeituraPreparada.h"
#include "platform/db/Query.h"

#include <QSqlDriver>
#include <QTime>

#include <cmath>
#include <cstring>
#include <vector>

namespace db {

using namespace fb;

namespace {

const char kTpbRelatorio[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_concurrency, isc_tpb_wait};

} // namespace

struct Leitura::Cliente {
    isc_db_handle base = 0;
    isc_tr_handle transacao = 0;
    isc_stmt_handle comando = 0;
    XSQLDA *saida = nullptr;
    XSQLDA *entrada = nullptr;
    std::vector<QByteArray> valores; // the values bound, kept while the read runs
    std::vector<double> escala;      // 10^scale of each column
    QStringList nomes;               // upper case

    ~Cliente()
    {
        ISC_STATUS_ARRAY s;
        if (comando)
            isc_dsql_free_statement(s, &comando, DSQL_drop);
        if (transacao) {
            isc_commit_transaction(s, &transacao);
            if (transacao)
                isc_rollback_transaction(s, &transacao);
        }
        // The values bound point into `valores`, not into the area.
        if (entrada)
            for (int i = 0; i < entrada->sqld && i < entrada->sqln; ++i)
                entrada->sqlvar[i].sqldata = nullptr;
        LiberaDA(entrada);
        LiberaDA(saida);
    }

    const XSQLVAR &var(int i) const { return saida->sqlvar[i]; }
    bool nulo(int i) const { return (var(i).sqltype & 1) && *var(i).sqlind; }
};

Leitura::Leitura(Connection &c) : m_c(c) {}

Leitura::~Leitura()
{
    Fecha();
}

void Leitura::Fecha()
{
    if (m_cliente) {
        // Ending the read is a call to the server too.
        VigiaResposta vigia(m_c);
        m_cliente.reset();
    }
    m_query.reset();
    m_primeira = true;
}

bool Leitura::Direta() const
{
    return m_cliente != nullptr;
}

bool Leitura::abreCliente(const QString &sql, const QVariantList &valores)
{
    if (m_c.InTransaction())
        return false;
    QSqlDatabase db = m_c.sql();
    if (!db.isOpen() || !db.driver() || db.driverName() != QLatin1String("QIBASE"))
        return false;
    const QVariant alca = db.driver()->handle();
    if (!LeituraPreparada::AlcaDoCliente(alca))
        return false;
    VigiaResposta vigia(m_c);
    auto cli = std::make_unique<Cliente>();
    Cliente &d = *cli;
    d.base = *static_cast<const isc_db_handle *>(alca.constData());
    ISC_STATUS_ARRAY s;
    if (isc_start_transaction(s, &d.transacao, 1, &d.base, short(sizeof(kTpbRelatorio)), kTpbRelatorio), Falhou(s)) {
        d.transacao = 0;
        return false;
    }
    // Anything refused here is read again the usual way, which reconnects a
    // lost link and words the error as every other read does.
    if (!fb::Prepara(&d.base, &d.transacao, &d.comando, sql.toUtf8(), &d.saida, &d.entrada, nullptr))
        return false;
    if (d.entrada->sqld != valores.size())
        return false;
    for (int i = 0; i < d.saida->sqld; ++i) {
        const XSQLVAR &v = d.saida->sqlvar[i];
        QMetaType::Type tipo;
        if (!TipoDaColuna(v, &tipo))
            return false;
        d.nomes << QString::fromUtf8(v.aliasname, v.aliasname_length).trimmed().toUpper();
        d.escala.push_back(std::pow(10.0, v.sqlscale));
    }
    PreparaSaida(d.saida);
    d.valores.resize(size_t(d.entrada->sqld));
    for (int i = 0; i < d.entrada->sqld; ++i) {
        d.entrada->sqlvar[i].sqlind = new short[1]{0};
        if (!Liga(d.entrada->sqlvar[i], valores.at(i), d.valores[size_t(i)]))
            return false;
    }
    if (isc_dsql_execute(s, &d.transacao, &d.comando, kDialeto, d.entrada), Falhou(s))
        return false;
    m_cliente = std::move(cli);
    return true;
}

bool Leitura::Abre(const QString &sql, const QVariantList &valores, QString *erro)
{
    Fecha();
    m_erro.clear();
    if (abreCliente(sql, valores)) {
        m_c.contaComando(sql, valores);
        return true;
    }
    m_cliente.reset();
    m_query = std::make_unique<Query>(&m_c);
    if (m_query->Abre(sql, valores, &m_erro))
        return true;
    if (erro)
        *erro = m_erro;
    return false;
}

bool Leitura::Proxima()
{
    if (m_cliente) {
        ISC_STATUS_ARRAY s;
        VigiaResposta vigia(m_c);
        const ISC_STATUS r = isc_dsql_fetch(s, &m_cliente->comando, kDialeto, m_cliente->saida);
        if (r == 0)
            return true;
        if (r != 100)
            m_erro = TextoDoStatus(s);
        return false;
    }
    if (!m_query || !m_query->Active())
        return false;
    if (m_primeira) {
        m_primeira = false;
        m_query->First();
    } else {
        m_query->Next();
    }
    return !m_query->Eof();
}

int Leitura::Colunas() const
{
    if (m_cliente)
        return m_cliente->saida->sqld;
    return m_query ? m_query->FieldCount() : 0;
}

int Leitura::Indice(const QString &nome) const
{
    const QString n = nome.trimmed().toUpper();
    if (m_cliente)
        return int(m_cliente->nomes.indexOf(n));
    if (m_query)
        for (int i = 0; i < m_query->FieldCount(); ++i)
            if (m_query->Fields(i).FieldName().trimmed().toUpper() == n)
                return i;
    return -1;
}

bool Leitura::Nulo(int i) const
{
    if (m_cliente)
        return m_cliente->nulo(i);
    return !m_query || m_query->Fields(i).Value().isNull();
}

namespace {

// A whole number from a value as a Query's field holds it: a real rounded,
// a text read as the field reads it.
qint64 inteiroDoValor(const QVariant &x)
{
    if (x.typeId() == QMetaType::LongLong || x.typeId() == QMetaType::Int)
        return x.toLongLong();
    return x.typeId() == QMetaType::Double ? std::llround(x.toDouble()) : qint64(Field::toNumber(x));
}

} // namespace

double Leitura::Numero(int i) const
{
    if (!m_cliente)
        return m_query ? m_query->Fields(i).AsFloat() : 0.0;
    if (m_cliente->nulo(i))
        return 0.0;
    const XSQLVAR &v = m_cliente->var(i);
    qint64 inteiro = 0;
    if (InteiroBruto(v, &inteiro))
        return double(inteiro) * m_cliente->escala[size_t(i)];
    double real = 0;
    if (RealBruto(v, &real))
        return real;
    return Field::toNumber(ValorDaColuna(v));
}

qint64 Leitura::Inteiro(int i) const
{
    if (!m_cliente)
        return m_query ? inteiroDoValor(m_query->Fields(i).Value()) : 0;
    if (m_cliente->nulo(i))
        return 0;
    const XSQLVAR &v = m_cliente->var(i);
    qint64 inteiro = 0;
    if (v.sqlscale == 0 && InteiroBruto(v, &inteiro))
        return inteiro;
    return inteiroDoValor(ValorDaColuna(v));
}

QString Leitura::Texto(int i) const
{
    if (!m_cliente)
        return m_query ? m_query->Fields(i).AsString() : QString();
    if (m_cliente->nulo(i))
        return QString();
    const XSQLVAR &v = m_cliente->var(i);
    switch (v.sqltype & ~1) {
    case SQL_VARYING: {
        short n;
        std::memcpy(&n, v.sqldata, sizeof n);
        return QString::fromUtf8(v.sqldata + sizeof(short), n);
    }
    case SQL_TEXT:
        return QString::fromUtf8(v.sqldata, v.sqllen);
    default:
        return Field::toText(ValorDaColuna(v));
    }
}

QDate Leitura::Data(int i) const
{
    if (!m_cliente) {
        if (!m_query)
            return QDate();
        const QVariant x = m_query->Fields(i).Value();
        return x.typeId() == QMetaType::QDateTime ? x.toDateTime().date() : x.toDate();
    }
    if (m_cliente->nulo(i))
        return QDate();
    const XSQLVAR &v = m_cliente->var(i);
    if ((v.sqltype & ~1) == SQL_TYPE_DATE) {
        ISC_DATE x;
        std::memcpy(&x, v.sqldata, sizeof x);
        return DiaZero().addDays(x);
    }
    const QVariant x = ValorDaColuna(v);
    return x.typeId() == QMetaType::QDateTime ? x.toDateTime().date() : x.toDate();
}

QDateTime Leitura::Momento(int i) const
{
    const QVariant x = Valor(i);
    return x.typeId() == QMetaType::QDate ? QDateTime(x.toDate(), QTime(0, 0)) : x.toDateTime();
}

QVariant Leitura::Valor(int i) const
{
    if (!m_cliente)
        return m_query ? m_query->Fields(i).Value() : QVariant();
    return ValorDaColuna(m_cliente->var(i));
}

} // namespace db
