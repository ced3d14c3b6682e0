#include "bench/PisoSql.h"

#include "platform/db/ClienteFb.h"
#include "platform/db/Connection.h"
#include "platform/db/LeituraPreparada.h"

#include <QElapsedTimer>
#include <QSqlDriver>

#include <cstdio>
#include <cstring>
#include <vector>

namespace bench {

using namespace db::fb;

namespace {

const char kTpbPiso[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_concurrency, isc_tpb_wait};

bool falha(const char *onde, const ISC_STATUS *s)
{
    fprintf(stderr, "floor (%s): %s\n", onde, qPrintable(TextoDoStatus(s)));
    return false;
}

// Every row of one statement fetched, its columns added into *soma.
bool umComando(isc_db_handle *base, isc_tr_handle *t, const ComandoSql &c, double *soma)
{
    isc_stmt_handle comando = 0;
    XSQLDA *saida = nullptr, *entrada = nullptr;
    std::vector<QByteArray> valores(size_t(c.valores.size()));
    QString erro;
    bool ok = Prepara(base, t, &comando, c.sql.toUtf8(), &saida, &entrada, &erro);
    if (!ok)
        fprintf(stderr, "floor: %s\n", qPrintable(erro));
    if (ok && entrada->sqld != c.valores.size()) {
        fprintf(stderr, "floor: %d values for %d marks\n", int(c.valores.size()), int(entrada->sqld));
        ok = false;
    }
    if (ok) {
        PreparaSaida(saida);
        for (int i = 0; ok && i < entrada->sqld; ++i) {
            entrada->sqlvar[i].sqlind = new short[1]{0};
            ok = Liga(entrada->sqlvar[i], c.valores.at(i), valores[size_t(i)]);
        }
    }
    ISC_STATUS_ARRAY s;
    if (ok && (isc_dsql_execute(s, t, &comando, kDialeto, entrada), Falhou(s)))
        ok = falha("execute", s);
    while (ok) {
        const ISC_STATUS r = isc_dsql_fetch(s, &comando, kDialeto, saida);
        if (r == 100)
            break;
        if (r != 0) {
            ok = falha("fetch", s);
            break;
        }
        for (int i = 0; i < saida->sqld; ++i) {
            const XSQLVAR &v = saida->sqlvar[i];
            if ((v.sqltype & 1) && *v.sqlind)
                continue;
            qint64 inteiro = 0;
            double real = 0;
            if (InteiroBruto(v, &inteiro)) {
                *soma += double(inteiro);
                continue;
            }
            if (RealBruto(v, &real)) {
                *soma += real;
                continue;
            }
            switch (v.sqltype & ~1) {
            case SQL_TYPE_DATE: {
                qint32 x;
                std::memcpy(&x, v.sqldata, sizeof x);
                *soma += x;
                break;
            }
            case SQL_VARYING: {
                short n;
                std::memcpy(&n, v.sqldata, sizeof n);
                *soma += n;
                break;
            }
            default:
                *soma += v.sqllen;
                break;
            }
        }
    }
    if (comando)
        isc_dsql_free_statement(s, &comando, DSQL_drop);
    if (entrada)
        for (int i = 0; i < entrada->sqld && i < entrada->sqln; ++i)
            entrada->sqlvar[i].sqldata = nullptr; // they point into `valores`
    LiberaDA(entrada);
    LiberaDA(saida);
    return ok;
}

} // namespace

double PisoSql(db::Connection &c, const QList<ComandoSql> &comandos, double *soma)
{
    QSqlDatabase db = c.sql();
    const QVariant alca = db.isOpen() && db.driver() ? db.driver()->handle() : QVariant();
    if (!db::LeituraPreparada::AlcaDoCliente(alca)) {
        fprintf(stderr, "floor: no client library handle\n");
        return -1;
    }
    isc_db_handle base = *static_cast<const isc_db_handle *>(alca.constData());
    QElapsedTimer t;
    t.start();
    isc_tr_handle tr = 0;
    ISC_STATUS_ARRAY s;
    if (isc_start_transaction(s, &tr, 1, &base, short(sizeof(kTpbPiso)), kTpbPiso), Falhou(s)) {
        falha("transaction", s);
        return -1;
    }
    double total = 0;
    bool ok = true;
    for (const ComandoSql &comando : comandos)
        if (!(ok = umComando(&base, &tr, comando, &total)))
            break;
    isc_commit_transaction(s, &tr);
    if (tr)
        isc_rollback_transaction(s, &tr);
    if (soma)
        *soma = total;
    return ok ? t.nsecsElapsed() / 1e6 : -1;
}

bool ImprimeRazao(const char *nome, double figura, double piso, double alvo)
{
    const double razao = piso > 0 ? figura / piso : 0;
    const bool bom = piso > 0 && razao <= alvo;
    printf("%s: figure (median) %.1f ms, floor (median) %.1f ms, ratio %.2fx (target at most %.0fx) %s\n", nome, figura,
           piso, razao, alvo, bom ? "ok" : "MISSED");
    return bom;
}

} // namespace bench
