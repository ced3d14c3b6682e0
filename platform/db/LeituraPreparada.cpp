#include "platform/db/LeituraPreparada.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include "platform/db/ClienteFb.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace db {

using namespace fb;

namespace {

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
        if (isc_start_transaction(s, &d->transacao, 1, &d->base, short(sizeof(kTpbLeitura)), kTpbLeitura), Falhou(s)) {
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
    LiberaDA(d->entrada);
    LiberaDA(d->saida);
}

std::unique_ptr<LeituraPreparada> LeituraPreparada::Prepara(void *base, const QString &sql)
{
    std::unique_ptr<LeituraPreparada> l(new LeituraPreparada);
    l->d = std::make_unique<Dados>();
    Dados &d = *l->d;
    d.base = *static_cast<isc_db_handle *>(base);
    ISC_STATUS_ARRAY s;
    isc_tr_handle t = 0;
    if (isc_start_transaction(s, &t, 1, &d.base, short(sizeof(kTpbLeitura)), kTpbLeitura), Falhou(s))
        return nullptr;
    const QByteArray texto = sql.toUtf8();
    const bool ok = fb::Prepara(&d.base, &t, &d.comando, texto, &d.saida, &d.entrada, nullptr);
    ISC_STATUS_ARRAY s2;
    isc_commit_transaction(s2, &t);
    if (!ok)
        return nullptr;
    // Only a read whose every column is read here.
    char tipo[] = {isc_info_sql_stmt_type};
    char resposta[16] = {};
    isc_dsql_sql_info(s, &d.comando, sizeof(tipo), tipo, sizeof(resposta), resposta);
    if (Falhou(s) || resposta[0] != isc_info_sql_stmt_type
        || isc_vax_integer(resposta + 3, short(isc_vax_integer(resposta + 1, 2))) != isc_info_sql_stmt_select)
        return nullptr;
    for (int i = 0; i < d.saida->sqld; ++i) {
        XSQLVAR &v = d.saida->sqlvar[i];
        Coluna c;
        if (!TipoDaColuna(v, &c.tipo))
            return nullptr;
        c.nome = QString::fromUtf8(v.aliasname, v.aliasname_length).simplified();
        l->m_colunas << c;
    }
    PreparaSaida(d.saida);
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

namespace {

// A value as the text Firebird converts to the mark's type: texts as they
// are, whole numbers in digits, dates as yyyy-mm-dd (both read by Firebird
// the one way, whatever the mark's type). Empty for any other value, which
// keeps the driver's own conversion (reals, moments, an invalid date).
std::optional<QString> textoDoValor(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString();
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::LongLong:
        return QString::number(v.toLongLong());
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULongLong:
        return QString::number(v.toULongLong());
    case QMetaType::QDate:
        if (v.toDate().isValid())
            return v.toDate().toString(Qt::ISODate);
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace

bool LeituraPreparada::Aceita(const QVariantList &valores) const
{
    if (valores.size() != d->entrada->sqld)
        return false;
    return std::all_of(valores.cbegin(), valores.cend(),
                       [](const QVariant &v) { return v.isNull() || textoDoValor(v).has_value(); });
}

bool LeituraPreparada::Executa(const QVariantList &valores, QVector<DataSet::Row> &linhas,
                               TransacaoDeLeitura &transacao)
{
    Dados &d = *this->d;
    if (!Aceita(valores))
        return false;
    for (int i = 0; i < d.entrada->sqld; ++i) {
        XSQLVAR &v = d.entrada->sqlvar[i];
        const QVariant &valor = valores.at(i);
        if (valor.isNull()) {
            *v.sqlind = -1;
            continue;
        }
        const QByteArray utf8 = textoDoValor(valor)->toUtf8();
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
    bool ok = !(isc_dsql_execute(s, t, &d.comando, kDialeto, d.entrada), Falhou(s));
    QVector<DataSet::Row> lidas;
    while (ok) {
        const ISC_STATUS r = isc_dsql_fetch(s, &d.comando, kDialeto, d.saida);
        if (r == 100)
            break;
        if (r != 0 || Falhou(s)) {
            ok = false;
            break;
        }
        DataSet::Row linha(d.saida->sqld);
        for (int i = 0; i < d.saida->sqld; ++i)
            linha[i] = ValorDaColuna(d.saida->sqlvar[i]);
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


bool ExecutaSozinho(void *base, const QString &sql, QString *texto, bool *noCommit)
{
    *noCommit = false;
    isc_db_handle b = *static_cast<isc_db_handle *>(base);
    ISC_STATUS_ARRAY s;
    isc_tr_handle t = 0;
    if (isc_start_transaction(s, &t, 1, &b, 0, nullptr), Falhou(s)) {
        *texto = TextoDoStatus(s);
        return false;
    }
    const QByteArray comando = sql.toUtf8();
    if (isc_dsql_execute_immediate(s, &b, &t, 0, comando.constData(), kDialeto, nullptr), Falhou(s)) {
        *texto = TextoDoStatus(s);
        ISC_STATUS_ARRAY s2;
        isc_rollback_transaction(s2, &t);
        return false;
    }
    if (isc_commit_transaction(s, &t), Falhou(s)) {
        *texto = TextoDoStatus(s);
        *noCommit = true;
        ISC_STATUS_ARRAY s2;
        if (t)
            isc_rollback_transaction(s2, &t);
        return false;
    }
    return true;
}

} // namespace db
