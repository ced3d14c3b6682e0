/*
 * Routes composed lines of text to the preview window, a port or share, a printer, or nowhere.
 * ImprimeTexto chooses by the destination text, and when a device fails it warns the user and
 * falls back to the preview. The printer path goes through ImpressoraDoDestino and
 * EnviaTextoImpressora; the latter also serves the preview's own print button, so it reports
 * failure to its caller and shows no message itself.
 */
#include "core/impressao/Impressao.h"

#include "core/impressao/ConfigCupom.h"
#include "core/impressao/UnitVisao.h"
#include "ui_UnitVisao.h"
#include "core/nucleo/uMensagem.h"
#include "platform/files/Cp1252.h"
#include "platform/files/Paths.h"
#include "platform/print/Impressoras.h"
#include "platform/ui/Modal.h"

#include <QApplication>

// As the default argument of ImprimeTexto this runs at each call that omits a destination, so a
// changed set-up counts from the next print. Position 8 is where ValoresSetCup::LinhasCupom writes
// modo.
DestinoTexto DestinoTexto::DoCupom()
{
    const ConfigCupom c = ConfigCupom::Le();
    DestinoTexto d;
    d.destino = c.DestinoCupom;
    d.porta = c.PortaCupom;
    d.modo = c.linha(8);
    return d;
}

QByteArray ComandoGaveta()
{
    return QByteArray("\x1b\x76\x8c\r\n", 5);
}

QString ImpressoraDoDestino(const QString &destino)
{
    for (const QString &fila : print::Impressoras())
        if (fila.compare(destino, Qt::CaseInsensitive) == 0)
            return fila;
    return print::ImpressoraPadrao();
}

bool EnviaTextoImpressora(const QString &fila, const QStringList &linhas, const QFont &fonte,
                          const QString &codigoPasso, QString *erro, const QString &linhaFinal)
{
    print::Resultado r;
    // The pitch code and the final line reach raw queues alone; the drawn branch receives neither,
    // since control codes would appear there as text.
    if (print::FilaCrua(fila)) {
        QByteArray bytes;
        if (!codigoPasso.isEmpty())
            bytes += files::toCp1252(codigoPasso) + "\r\n";
        for (const QString &l : linhas)
            bytes += files::toCp1252(l) + "\r\n";
        if (!linhaFinal.isEmpty())
            bytes += files::toCp1252(linhaFinal) + "\r\n";
        r = print::EnviaBytes(fila, bytes);
    } else {
        r = print::ImprimeTextoDesenhado(fila, linhas, fonte);
    }
    if (!r.ok && erro)
        *erro = r.erro;
    return r.ok;
}

void MostraPreview(const QStringList &linhas)
{
    auto *visao = new TFormVisao(QApplication::activeWindow());
    visao->ui->imptarvo->setPlainText(linhas.join(QLatin1Char('\n')));
    ui::showModal(visao);
    delete visao;
}

SaidaTexto ImprimeTexto(const QStringList &linhas, const QFont &fonte, const DestinoTexto &d)
{
    const QString destino = d.destino.trimmed();
    if (destino == QLatin1String("Visualizar")) {
        MostraPreview(linhas);
        return SaidaTexto::Visualizado;
    }
    if (destino == QLatin1String("Nao Imprimir"))
        return SaidaTexto::NaoImpresso;

    bool ok = false;
    SaidaTexto saida = SaidaTexto::Impressora;
    if (d.destino == QLatin1String("Informa porta")) {
        // The text, then (receipts) the drawer kick in a write of its own; no pitch code.
        QByteArray bytes;
        for (const QString &l : linhas)
            bytes += files::toCp1252(l) + "\r\n";
        if (!d.linhaFinal.isEmpty())
            bytes += files::toCp1252(d.linhaFinal) + "\r\n";
        if (!d.gaveta) {
            ok = print::EscreveNaPorta(d.porta, bytes).ok;
        } else if (files::mapPort(d.porta).kind == files::PortTarget::Path) {
            // A file would be rewritten by the second opening: one write keeps both.
            ok = print::EscreveNaPorta(d.porta, bytes + ComandoGaveta()).ok;
        } else {
            // The write stands before "&& ok" below, so the drawer kick is sent even when the text
            // failed; the result is true when both writes succeed.
            ok = print::EscreveNaPorta(d.porta, bytes).ok;
            ok = print::EscreveNaPorta(d.porta, ComandoGaveta()).ok && ok;
        }
        saida = SaidaTexto::Porta;
    } else {
        const QString fila = ImpressoraDoDestino(d.destino);
        // With no printer at all the empty name skips the attempt and counts as a failure. The
        // detailed reason is dropped, as the user gets the fixed message below.
        ok = !fila.isEmpty() && EnviaTextoImpressora(fila, linhas, fonte, CodigoPasso(d.modo), nullptr, d.linhaFinal);
    }
    if (ok)
        return saida;
    MostraMensagem(QStringLiteral("ATENÇÃO"), QStringLiteral(" Impressora nao localizada  "), QStringLiteral("1"), QString());
    MostraPreview(linhas);
    return SaidaTexto::Falhou;
}
