/*
 * Prints an edited quote as a receipt or as an A4 page. Both public routines take the same path:
 * set the print format, let prepara save the header and read the lines into the OrcamentoImpresso,
 * send the result out, and leave the format at "1". The outcome travels back as a
 * FimImpressaoEdicao, from which LimpaItensApos tells the screen whether to clear its item fields.
 */
#include "customers/pedidos/UnitImpOrca2.h"

#include "core/impressao/ConfigCupom.h"
#include "core/impressao/Impressao.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "core/nucleo/uMensagem.h"
#include "platform/print/Impressoras.h"
#include "sale/entrada/FaturaPedido.h"

#include <QFont>

#include <exception>

namespace {


void avisa(const QString &texto)
{
    MostraMensagem(kAtencao, texto, QStringLiteral("1"), QStringLiteral("1"));
}

// The header save that comes before either format (none for a billed
// quote, which is printed as it stands), then the quote's lines.
FimImpressaoEdicao prepara(db::Connection &c, int numero, const CabecalhoOrcamento &h, OrcamentoImpresso *o,
                           QString *erro)
{
    ComandoCabecalho cmd;
    QString e;
    // Asked once, as both steps below depend on it: for a billed quote the command stays empty and
    // is not sent, and only the lines are read.
    const bool faturado = OrcamentoFaturado(c, numero);
    if (!faturado && (!SqlCabecalhoImpressaoEdicao(numero, h, &cmd, &e) || !TextosCabem(c, cmd, &e))) {
        // The field that holds what the quote cannot take, named.
        avisa(e);
        if (erro)
            *erro = e;
        return FimImpressaoEdicao::CabecalhoRecusado;
    }
    // Billed by another terminal since: printed all the same, not saved.
    if ((!faturado && !GravaCabecalhoOrcamento(c, numero, cmd, &e) && e != kMsgPedidoJaFaturado) ||
        !LeItensImpressaoEdicao(c, numero, &o->itens, &e)) {
        if (erro)
            *erro = e;
        avisa(kErroGerarRelatorio);
        return FimImpressaoEdicao::Erro;
    }
    o->numero = QString::number(numero);
    // At this point the value means only that the quote is ready; the callers go on to the output
    // when they get it and hand any other value back.
    return FimImpressaoEdicao::Impresso;
}

// The receipt sent to its destination.
FimImpressaoEdicao enviaCupom(const QStringList &linhas, QString *erro)
{
    // Read again for each receipt, so a changed destination counts from the next print on.
    const ConfigCupom cfg = ConfigCupom::Le();
    switch (DestinoDoCupomEdicao(cfg.DestinoCupom)) {
    case DestinoEdicao::Visualizar:
        MostraPreview(linhas);
        return FimImpressaoEdicao::Impresso;
    case DestinoEdicao::NaoImprimir:
        return FimImpressaoEdicao::NaoImpresso;
    case DestinoEdicao::Impressora:
        break;
    }
    // A missing file or a blank line names no printer.
    const QString nome = cfg.DestinoCupom.trimmed();
    const QString fila = nome.isEmpty() ? QString() : ImpressoraDoDestino(nome);
    if (fila.isEmpty()) {
        if (erro)
            *erro = kMsgImpressoraNaoEncontrada;
        avisa(kMsgImpressoraNaoEncontrada);
        return FimImpressaoEdicao::ImpressoraNaoEncontrada;
    }
    if (print::FilaCrua(fila)) {
        // One raw job: each line with its pitch code and CR LF.
        print::AbreImpressao(fila);
        for (const QString &l : linhas)
            print::ImprimeLinha(l, fila);
        print::FechaImpressao(fila);
        return FimImpressaoEdicao::Impresso;
    }
    // A queue with a driver gets the text drawn, without control bytes.
    QString e;
    // A fixed-pitch font keeps the receipt's columns aligned, at the size the preview uses. A
    // failed send is reported like a missing printer, but erro carries the text of the failure
    // itself.
    if (!EnviaTextoImpressora(fila, linhas, QFont(QStringLiteral("Courier New"), FontePreview()), QString(), &e)) {
        if (erro)
            *erro = e;
        avisa(kMsgImpressoraNaoEncontrada);
        return FimImpressaoEdicao::ImpressoraNaoEncontrada;
    }
    return FimImpressaoEdicao::Impresso;
}

} // namespace

TFormImpOrca2::TFormImpOrca2(QObject *parent) : TFormImpOrca(parent) {}

// Gives the form the edited quote's line layout, with the product titles taken from the database.
bool TFormImpOrca2::componha(db::Connection &c, const OrcamentoImpresso &o, PaginaPedido *p, QString *erro)
{
    return ComponhaPaginaEditada(o, TitulosDoBanco(c), p, erro);
}

// The item fields are kept only for the two outcomes the user can put right and retry. A receipt
// set not to print and a report error both clear them.
bool LimpaItensApos(FimImpressaoEdicao fim)
{
    return fim != FimImpressaoEdicao::ImpressoraNaoEncontrada && fim != FimImpressaoEdicao::CabecalhoRecusado;
}

FimImpressaoEdicao ImprimeEdicaoCompacto(db::Connection &c, int numero, const CabecalhoOrcamento &h,
                                         OrcamentoImpresso o, QString *erro)
{
    setFormatoImpressaoOrcamento(QStringLiteral("1"));
    FimImpressaoEdicao fim = prepara(c, numero, h, &o, erro);
    // Returning here is fine for the format, which has been "1" since the first line.
    if (fim != FimImpressaoEdicao::Impresso)
        return fim;
    // An exception while composing or sending becomes Erro, so the format is still set back below
    // and the caller gets an outcome instead of a throw.
    try {
        fim = enviaCupom(TextoOrcamentoEditado40(o), erro);
    } catch (const std::exception &x) {
        if (erro)
            *erro = QString::fromUtf8(x.what());
        avisa(kErroGerarRelatorio);
        fim = FimImpressaoEdicao::Erro;
    }
    setFormatoImpressaoOrcamento(QStringLiteral("1"));
    return fim;
}

FimImpressaoEdicao ImprimeEdicaoCompleto(db::Connection &c, int numero, const CabecalhoOrcamento &h,
                                         OrcamentoImpresso o, QString *erro, QWidget *parent)
{
    // The format is "2" from here on, so a refused header must not return early: it skips the
    // block and still reaches the line that sets "1" again.
    setFormatoImpressaoOrcamento(QStringLiteral("2"));
    FimImpressaoEdicao fim = prepara(c, numero, h, &o, erro);
    if (fim == FimImpressaoEdicao::Impresso) {
        // Three kinds of failure meet in ok and e: the form could not be prepared, the preview
        // reported an error, or something threw. They are then told once, in the same way.
        QString e;
        bool ok = false;
        try {
            TFormImpOrca2 form;
            ok = form.prepara(c, o, &e);
            if (ok) {
                const report::Resultado r = form.QuickRep1.visualizaSePreparado(parent);
                ok = r.ok;
                e = r.erro;
            }
        } catch (const std::exception &x) {
            e = QString::fromUtf8(x.what());
            ok = false;
        }
        if (!ok) {
            if (erro)
                *erro = e;
            avisa(kErroGerarRelatorio);
            fim = FimImpressaoEdicao::Erro;
        }
    }
    setFormatoImpressaoOrcamento(QStringLiteral("1"));
    return fim;
}
