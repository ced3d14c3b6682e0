#pragma once
#include <QFont>
#include <QStringList>

// Where a composed text (receipt, slip, listing) goes: by default the
// receipt destination of Cupom.INI; a listing whose settings live in
// another file passes its own.
struct DestinoTexto {
    QString destino; // "Visualizar", "Nao Imprimir", "Informa porta" or a printer name
    QString porta;   // for "Informa porta"
    QString modo;    // pitch code choice before a printer text ("1", "2", "3")
    bool gaveta = true; // a port output ends with the cash-drawer kick (receipts, vouchers)
    // A control line written after the text to a device (a port, a raw
    // printer queue), as the term-sale receipt ends with its drawer kick;
    // never shown in the preview nor drawn on a page printer.
    QString linhaFinal = QString();
    static DestinoTexto DoCupom();
};

enum class SaidaTexto { Visualizado, NaoImpresso, Porta, Impressora, Falhou };

// Sends the lines to the destination: the preview, nothing, a port or share
// (then the cash-drawer kick, unless gaveta is off), or a printer (a name not installed selects
// the default one). When the port or printer fails: " Impressora nao
// localizada  " and the preview, so the text is never lost.
SaidaTexto ImprimeTexto(const QStringList &linhas, const QFont &fonte,
                        const DestinoTexto &destino = DestinoTexto::DoCupom());

// The installed printer a destination names (letter case ignored), else
// the default printer; empty when no printer is installed.
QString ImpressoraDoDestino(const QString &destino);

// A text on a printer: as bytes to a raw queue (the pitch code line first,
// then each line in Windows-1252 with CR LF), drawn in the font otherwise.
// False with the reason on failure.
bool EnviaTextoImpressora(const QString &fila, const QStringList &linhas, const QFont &fonte,
                          const QString &codigoPasso, QString *erro, const QString &linhaFinal = QString());

// Shows a text in the preview window.
void MostraPreview(const QStringList &linhas);

// The drawer kick written to the port after a receipt.
QByteArray ComandoGaveta();
