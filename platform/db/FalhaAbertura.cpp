/*
 * Finds out why a database does not open by attaching to it directly through the client library.
 * The parameters go into a byte block, the attach fills a status vector, le gathers from it what
 * matters, and classifica turns that into one FalhaAbertura. An attach that succeeds is detached
 * at once and reported as Outra.
 */
#include "platform/db/FalhaAbertura.h"

#include "platform/db/ClienteFb.h"

#include <QByteArray>
#include <QList>

#include <cerrno>

namespace db {

namespace {

// The codes, the operation of an I/O error and the system's error number,
// walked out of a status vector.
struct Status {
    QList<long> codigos;
    QByteArray operacao; // the first string after isc_io_error: "open", "read"...
    long sistema = 0;    // errno
};

Status le(const ISC_STATUS *s)
{
    Status st;
    bool depoisDeIo = false;
    // The vector is a run of type tags, each followed by its value, so each case must step over
    // exactly what its tag carries. A cstring carries two entries, a length and a pointer;
    // stepping over one would read the pointer as a tag.
    for (int i = 0; s[i] != isc_arg_end;) {
        const ISC_STATUS tipo = s[i++];
        switch (tipo) {
        case isc_arg_gds:
            st.codigos << long(s[i]);
            // Any later code clears this, so the strings of other errors are not taken for the
            // operation. For isc_io_error followed by "open" and a file name, operacao becomes
            // "open" and the name is passed over.
            depoisDeIo = s[i] == isc_io_error;
            ++i;
            break;
        case isc_arg_string:
        case isc_arg_interpreted:
        case isc_arg_sql_state:
            if (depoisDeIo && st.operacao.isEmpty())
                st.operacao = reinterpret_cast<const char *>(s[i]);
            ++i;
            break;
        case isc_arg_cstring:
            i += 2;
            break;
        case isc_arg_unix:
            if (!st.sistema)
                st.sistema = long(s[i]);
            ++i;
            break;
        default:
            ++i;
            break;
        }
    }
    return st;
}

// The order of the tests decides when several codes come together: a status with both a network
// and an I/O code is ServidorInacessivel, whatever its errno.
FalhaAbertura classifica(const Status &st)
{
    const auto tem = [&st](long c) { return st.codigos.contains(c); };
    if (tem(isc_login))
        return FalhaAbertura::SenhaRecusada;
    if (tem(isc_network_error))
        return FalhaAbertura::ServidorInacessivel;
    if (tem(isc_bad_db_format) || tem(isc_db_corrupt) || tem(isc_badodsver))
        return FalhaAbertura::ArquivoDanificado;
    if (tem(isc_no_priv) || tem(isc_read_only_database) || tem(isc_io_access_err))
        return FalhaAbertura::SomenteLeitura;
    if (tem(isc_io_error)) {
        switch (st.sistema) {
        case ENOENT:
        case ENOTDIR:
            return FalhaAbertura::ArquivoAusente;
        case EACCES:
        case EPERM:
        case EROFS:
            return FalhaAbertura::SomenteLeitura;
        default:
            break;
        }
        // Reading the header met the file's end: empty, or cut short.
        if (st.operacao == "read" || tem(isc_io_read_err))
            return FalhaAbertura::ArquivoIncompleto;
    }
    return FalhaAbertura::Outra;
}

// Appends one item as tag, length and value. The length has a single byte, so a value of 300 bytes
// is written as 255 and its first 255 bytes.
void poe(QByteArray &dpb, char item, const QByteArray &valor)
{
    dpb.append(item);
    dpb.append(char(qMin<qsizetype>(valor.size(), 255)));
    dpb.append(valor.left(255));
}

} // namespace

DiagnosticoAbertura DiagnosticaAbertura(const QString &conexao, const QString &usuario, const QString &senha)
{
    QByteArray dpb;
    dpb.append(char(isc_dpb_version1));
    poe(dpb, isc_dpb_user_name, usuario.toUtf8());
    poe(dpb, isc_dpb_password, senha.toUtf8());
    poe(dpb, isc_dpb_lc_ctype, QByteArrayLiteral("UTF8"));
    const QByteArray alvo = conexao.toUtf8();
    ISC_STATUS_ARRAY s;
    // The attach call expects a zero handle on entry.
    isc_db_handle base = 0;
    DiagnosticoAbertura d;
    if (isc_attach_database(s, short(alvo.size()), alvo.constData(), &base, short(dpb.size()), dpb.constData()) == 0
        && !fb::Falhou(s)) {
        ISC_STATUS_ARRAY fim;
        isc_detach_database(fim, &base);
        d.falha = FalhaAbertura::Outra;
        return d;
    }
    const Status st = le(s);
    d.falha = classifica(st);
    // The first code in the vector, or 0 when it held none.
    d.codigo = st.codigos.value(0);
    return d;
}

} // namespace db
