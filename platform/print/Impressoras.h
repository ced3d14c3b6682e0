#pragma once
#include <QByteArray>
#include <QFont>
#include <QString>
#include <QStringList>

#include <functional>

class QPageLayout;
class QPainter;

// Printers (CUPS queues), raw jobs, text jobs and port output. Text that
// goes out as bytes is Windows-1252 (the receipt printers' code page).
namespace print {

// What happened to an output; erro says why when it failed.
struct Resultado {
    bool ok = false;
    QString erro;
    explicit operator bool() const { return ok; }
    static Resultado Falha(const QString &porque) { return {false, porque}; }
};

// Installed printers (CUPS queues), in the order CUPS lists them.
QStringList Impressoras();
// The default queue; empty when there is none.
QString ImpressoraPadrao();
// A raw queue passes bytes to the device untouched (receipt and dot-matrix
// printers are set up so); any other queue needs a drawn text job.
bool FilaCrua(const QString &fila);

// Sends bytes as one raw job ("Minha impressão") and waits a little for
// the printer to take it: a queue that is missing, stopped, refuses jobs or
// aborts the job gives ok=false. A job still on its way when the wait ends
// counts as sent; one left on a printer that stopped is cancelled.
Resultado EnviaBytes(const QString &fila, const QByteArray &dados, const QString &titulo = QStringLiteral("Minha impressão"));

// Draws the lines in the font on the queue's pages (a new page whenever
// one is full), without control bytes. Sent as a PDF job and checked as
// EnviaBytes checks it. Meant for queues with a driver: a raw queue would
// get the PDF bytes.
Resultado ImprimeTextoDesenhado(const QString &fila, const QStringList &linhas, const QFont &fonte);

// Drawn pages (a report) on a printer: the queue of that name, or the
// default queue when the name is empty or not installed. pinta draws page n
// (0-based) at fator device pixels per layout pixel (1/96 inch). Laid out
// by Qt Print Support for the queue, sent as one job and checked as
// EnviaBytes checks it.
Resultado ImprimePaginas(const QString &impressora, const QPageLayout &papel, int paginas,
                         const std::function<void(QPainter &, int, double)> &pinta, const QString &titulo,
                         int copias = 1);

// How long EnviaBytes waits for the printer to take a job (tests shorten it).
void setEsperaTrabalho(int milissegundos);

// The spooler routines of the receipt screens: a document opened on a
// printer, lines written one by one (pitch code 15, the text, CR LF), sent
// as one raw job when closed. Failures are not reported here, as before;
// callers that must know use EnviaBytes.
void AbreImpressao(const QString &impressora);
void ImprimeLinha(const QString &texto, const QString &impressora);
void FechaImpressao(const QString &impressora);

// The port writer: a device (parallel or serial port), a printer share or a
// file, opened by its Windows name ("LPT1", "COM2", "\\caixa\epson").
// AbrePorta is true when it could be opened; EscrevePorta writes the line and
// CR LF and ignores errors; FechaPorta closes (a share's job goes then).
// A device must exist and have no other writer; a serial line's output goes
// untranslated (no CR added, no echo). A file path must exist and its
// contents are replaced. A second AbrePorta drops the kept port for the new
// one, also when the new one fails.
bool AbrePorta(const QString &nome);
void EscrevePorta(const QString &texto);
void FechaPorta();

// The same for one whole output with errors reported: opens the port (a
// device or existing file, a share, or a new file for a file path), writes
// the bytes, closes. Used by the receipt output and the drawer kick. A file
// standing in for a device (files::setPortOverride) is appended to, as a
// printer's paper would be.
Resultado EscreveNaPorta(const QString &nome, const QByteArray &dados);

} // namespace print
