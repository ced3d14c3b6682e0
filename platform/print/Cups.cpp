#include "platform/print/Cups.h"

#include "platform/files/Cp1252.h"

#include <QElapsedTimer>
#include <QHash>
#include <QThread>

#include <cups/cups.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>

namespace print {

namespace {

std::atomic<int> g_espera{5000};

struct FechaHttp {
    void operator()(http_t *h) const { httpClose(h); }
};
using Http = std::unique_ptr<http_t, FechaHttp>;

struct ApagaIpp {
    void operator()(ipp_t *i) const { ippDelete(i); }
};
using Ipp = std::unique_ptr<ipp_t, ApagaIpp>;

// A connection of our own per operation: the scheduler may have restarted
// since the last one, and the polling below must not share libcups' cached
// connection with Qt's print support.
Http conecta(QString *erro = nullptr)
{
    http_t *h = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr);
    if (!h && erro)
        *erro = QStringLiteral("Sem contato com o serviço de impressão (%1): %2")
                    .arg(QString::fromLocal8Bit(cupsServer()), QString::fromLocal8Bit(std::strerror(errno)));
    return Http(h);
}

QString texto(const char *s)
{
    return s ? QString::fromUtf8(s) : QString();
}

QString doIpp(ipp_t *resposta, const char *nome)
{
    ipp_attribute_t *a = ippFindAttribute(resposta, nome, IPP_TAG_ZERO);
    return a ? texto(ippGetString(a, 0, nullptr)) : QString();
}

QString motivos(ipp_t *resposta, const char *nome)
{
    ipp_attribute_t *a = ippFindAttribute(resposta, nome, IPP_TAG_KEYWORD);
    QStringList lista;
    for (int i = 0; a && i < ippGetCount(a); ++i) {
        const QString m = texto(ippGetString(a, i, nullptr));
        if (m != QLatin1String("none"))
            lista << m;
    }
    return lista.join(QStringLiteral(", "));
}

void pedeAtributos(ipp_t *pedido, std::initializer_list<const char *> atributos)
{
    ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddStrings(pedido, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", int(atributos.size()),
                  nullptr, atributos.begin());
}

struct Fila {
    QByteArray nome; // as CUPS spells it
    QByteArray uri;
    bool existe = false;
    bool aceita = true;
    int estado = IPP_PSTATE_IDLE;
    QString mensagem;
    QString motivos;
    QString modelo;
};

void leEstado(http_t *http, Fila &f)
{
    ipp_t *pedido = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, f.uri.constData());
    pedeAtributos(pedido, {"printer-state", "printer-state-message", "printer-state-reasons",
                           "printer-is-accepting-jobs"});
    Ipp resposta(cupsDoRequest(http, pedido, "/"));
    if (!resposta || ippGetStatusCode(resposta.get()) > IPP_STATUS_OK_EVENTS_COMPLETE)
        return;
    if (ipp_attribute_t *a = ippFindAttribute(resposta.get(), "printer-state", IPP_TAG_ENUM))
        f.estado = ippGetInteger(a, 0);
    if (ipp_attribute_t *a = ippFindAttribute(resposta.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN))
        f.aceita = ippGetBoolean(a, 0);
    f.mensagem = doIpp(resposta.get(), "printer-state-message");
    f.motivos = motivos(resposta.get(), "printer-state-reasons");
}

Fila leFila(http_t *http, const QString &nome)
{
    Fila f;
    // An empty name would give the default destination.
    if (nome.trimmed().isEmpty())
        return f;
    cups_dest_t *dest = cupsGetNamedDest(http, nome.toUtf8().constData(), nullptr);
    if (!dest)
        return f;
    f.existe = true;
    f.nome = dest->name;
    auto opcao = [dest](const char *o) { return cupsGetOption(o, dest->num_options, dest->options); };
    if (const char *v = opcao("printer-uri-supported"))
        f.uri = v;
    if (const char *v = opcao("printer-is-accepting-jobs"))
        f.aceita = std::strcmp(v, "false") != 0;
    if (const char *v = opcao("printer-state"))
        f.estado = std::atoi(v);
    f.modelo = texto(opcao("printer-make-and-model"));
    cupsFreeDests(1, dest);
    if (f.uri.isEmpty()) {
        char uri[HTTP_MAX_URI];
        httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                         "/printers/%s", f.nome.constData());
        f.uri = uri;
    }
    return f;
}

QString comMensagem(const QString &frase, const QString &mensagem)
{
    return mensagem.isEmpty() ? frase + QLatin1Char('.') : frase + QStringLiteral(": ") + mensagem;
}

Resultado verificaFila(http_t *http, const QString &nome, Fila &f)
{
    f = leFila(http, nome);
    if (nome.trimmed().isEmpty())
        return Resultado::Falha(QStringLiteral("Nenhuma impressora foi indicada."));
    if (!f.existe)
        return Resultado::Falha(QStringLiteral("A impressora \"%1\" não está instalada.").arg(nome));
    if (f.estado == IPP_PSTATE_STOPPED || !f.aceita)
        leEstado(http, f);
    const QString porque = f.mensagem.isEmpty() ? f.motivos : f.mensagem;
    if (!f.aceita)
        return Resultado::Falha(comMensagem(QStringLiteral("A impressora \"%1\" não está aceitando trabalhos").arg(nome), porque));
    if (f.estado == IPP_PSTATE_STOPPED)
        return Resultado::Falha(comMensagem(QStringLiteral("A impressora \"%1\" está parada").arg(nome), porque));
    return {true, {}};
}

struct Trabalho {
    int estado = 0; // 0: unknown
    bool sumiu = false;
    QString mensagem;
    QString motivos;
};

Trabalho leTrabalho(http_t *http, int id)
{
    Trabalho t;
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/jobs/%d", id);
    ipp_t *pedido = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
    pedeAtributos(pedido, {"job-state", "job-state-reasons", "job-printer-state-message", "job-state-message"});
    Ipp resposta(cupsDoRequest(http, pedido, "/"));
    if (!resposta)
        return t;
    if (ippGetStatusCode(resposta.get()) == IPP_STATUS_ERROR_NOT_FOUND) {
        // Purged at once (no job history kept): it went through.
        t.sumiu = true;
        return t;
    }
    if (ipp_attribute_t *a = ippFindAttribute(resposta.get(), "job-state", IPP_TAG_ENUM))
        t.estado = ippGetInteger(a, 0);
    t.mensagem = doIpp(resposta.get(), "job-printer-state-message");
    if (t.mensagem.isEmpty())
        t.mensagem = doIpp(resposta.get(), "job-state-message");
    t.motivos = motivos(resposta.get(), "job-state-reasons");
    return t;
}

// Completed, or still on its way when the wait ends: the spooler has it.
// Aborted, cancelled or stopped, or the printer stopped: it will not print;
// a job left behind on a stopped printer is cancelled so that it does not
// come out later, after the user has printed the text some other way.
Resultado aguarda(http_t *http, const Fila &f, const QString &nome, int id)
{
    QElapsedTimer relogio;
    relogio.start();
    const int espera = g_espera.load();
    for (;;) {
        const Trabalho t = leTrabalho(http, id);
        if (t.sumiu || t.estado == IPP_JSTATE_COMPLETED)
            return {true, {}};
        const QString porque = t.mensagem.isEmpty() ? t.motivos : t.mensagem;
        if (t.estado == IPP_JSTATE_ABORTED)
            return Resultado::Falha(comMensagem(QStringLiteral("A impressão em \"%1\" foi abortada").arg(nome), porque));
        if (t.estado == IPP_JSTATE_CANCELED)
            return Resultado::Falha(comMensagem(QStringLiteral("A impressão em \"%1\" foi cancelada").arg(nome), porque));
        if (t.estado == IPP_JSTATE_STOPPED) {
            cupsCancelJob2(http, f.nome.constData(), id, 0);
            return Resultado::Falha(comMensagem(QStringLiteral("A impressão em \"%1\" foi interrompida").arg(nome), porque));
        }
        Fila agora = f;
        leEstado(http, agora);
        if (agora.estado == IPP_PSTATE_STOPPED) {
            cupsCancelJob2(http, f.nome.constData(), id, 0);
            const QString motivo = !agora.mensagem.isEmpty() ? agora.mensagem : !porque.isEmpty() ? porque : agora.motivos;
            return Resultado::Falha(comMensagem(QStringLiteral("A impressora \"%1\" parou").arg(nome), motivo));
        }
        const qint64 resta = espera - relogio.elapsed();
        if (resta <= 0)
            return {true, {}};
        QThread::msleep(ulong(qMin<qint64>(resta, 100)));
    }
}

Resultado envia(const QString &fila, const QByteArray &dados, const char *formato, const QString &titulo,
                const cups::Opcoes &opcoes, bool aguardar)
{
    QString erro;
    Http http = conecta(&erro);
    if (!http)
        return Resultado::Falha(erro);
    Fila f;
    if (Resultado r = verificaFila(http.get(), fila, f); !r)
        return r;

    cups_option_t *lista = nullptr;
    int quantas = 0;
    for (const auto &[nome, valor] : opcoes)
        quantas = cupsAddOption(nome.constData(), valor.constData(), quantas, &lista);
    const QByteArray tituloUtf8 = titulo.toUtf8();
    const int id = cupsCreateJob(http.get(), f.nome.constData(), tituloUtf8.constData(), quantas, lista);
    cupsFreeOptions(quantas, lista);
    if (id <= 0)
        return Resultado::Falha(comMensagem(QStringLiteral("A impressora \"%1\" recusou a impressão").arg(fila),
                                 texto(cupsLastErrorString())));

    bool enviado = cupsStartDocument(http.get(), f.nome.constData(), id, tituloUtf8.constData(), formato, 1)
                   == HTTP_STATUS_CONTINUE;
    if (enviado && !dados.isEmpty())
        enviado = cupsWriteRequestData(http.get(), dados.constData(), size_t(dados.size())) == HTTP_STATUS_CONTINUE;
    // Finished even after a failed write, so that the connection is usable
    // for the cancel below.
    const ipp_status_t fim = cupsFinishDocument(http.get(), f.nome.constData());
    if (!enviado || fim > IPP_STATUS_OK_EVENTS_COMPLETE) {
        const QString porque = texto(cupsLastErrorString());
        cupsCancelJob2(http.get(), f.nome.constData(), id, 0);
        return Resultado::Falha(comMensagem(QStringLiteral("A impressão em \"%1\" não pôde ser enviada").arg(fila), porque));
    }
    if (!aguardar)
        return {true, {}};
    return aguarda(http.get(), f, fila, id);
}

// The spooler routines' open documents, by printer name.
QHash<QString, QByteArray> &documentos()
{
    static QHash<QString, QByteArray> d;
    return d;
}

const QString kTitulo = QStringLiteral("Minha impressão");

} // namespace

namespace cups {

Resultado FilaPronta(const QString &fila, QString *nome)
{
    QString erro;
    Http http = conecta(&erro);
    if (!http)
        return Resultado::Falha(erro);
    Fila f;
    Resultado r = verificaFila(http.get(), fila, f);
    if (nome)
        *nome = QString::fromUtf8(f.nome);
    return r;
}

Resultado EnviaDocumento(const QString &fila, const QByteArray &dados, const char *formato,
                         const QString &titulo, const Opcoes &opcoes)
{
    return envia(fila, dados, formato, titulo, opcoes, true);
}

void EnviaSemAguardar(const QString &fila, const QByteArray &dados)
{
    envia(fila, dados, CUPS_FORMAT_RAW, kTitulo, {}, false);
}

} // namespace cups

QStringList Impressoras()
{
    Http http = conecta();
    if (!http)
        return {};
    cups_dest_t *dests = nullptr;
    const int n = cupsGetDests2(http.get(), &dests);
    QStringList nomes;
    for (int i = 0; i < n; ++i) {
        const QString nome = QString::fromUtf8(dests[i].name);
        if (!nomes.contains(nome))
            nomes << nome;
    }
    cupsFreeDests(n, dests);
    return nomes;
}

QString ImpressoraPadrao()
{
    Http http = conecta();
    if (!http)
        return {};
    cups_dest_t *dests = nullptr;
    const int n = cupsGetDests2(http.get(), &dests);
    QString padrao;
    if (const cups_dest_t *d = cupsGetDest(nullptr, nullptr, n, dests))
        padrao = QString::fromUtf8(d->name);
    cupsFreeDests(n, dests);
    return padrao;
}

bool FilaCrua(const QString &fila)
{
    Http http = conecta();
    if (!http)
        return false;
    const Fila f = leFila(http.get(), fila);
    // A queue without a driver is raw as well; CUPS names both so.
    return f.existe && (f.modelo.isEmpty() || f.modelo == QLatin1String("Local Raw Printer"));
}

Resultado EnviaBytes(const QString &fila, const QByteArray &dados, const QString &titulo)
{
    return envia(fila, dados, CUPS_FORMAT_RAW, titulo, {}, true);
}

void setEsperaTrabalho(int milissegundos)
{
    g_espera.store(qMax(0, milissegundos));
}

void AbreImpressao(const QString &impressora)
{
    documentos().insert(impressora, QByteArray());
}

void ImprimeLinha(const QString &texto, const QString &impressora)
{
    auto it = documentos().find(impressora);
    if (it == documentos().end())
        return; // no document open: the line is lost, as the spooler would lose it
    it->append('\x0f');
    it->append(files::toCp1252(texto));
    it->append("\r\n");
}

void FechaImpressao(const QString &impressora)
{
    auto it = documentos().find(impressora);
    if (it == documentos().end())
        return;
    const QByteArray dados = *it;
    documentos().erase(it);
    if (dados.isEmpty())
        return; // an empty document would print nothing
    // Nobody hears about a failure here, so there is nothing to wait for.
    cups::EnviaSemAguardar(impressora, dados);
}

} // namespace print
