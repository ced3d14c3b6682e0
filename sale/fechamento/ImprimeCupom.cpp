/*
 * Runs the receipt's print loop: each pass settles the payment type, may ask the cashier, and only
 * then has the caller's function build the text to print.
 */
#include "sale/fechamento/ImprimeCupom.h"

#include "core/impressao/ConfigCupom.h"
#include "core/impressao/Impressao.h"
#include "core/nucleo/uMensagem.h"
#include "platform/regional/Regional.h"
#include "sale/fechamento/CupomVenda.h"
#include "sale/modelo/VendaAtual.h"

int ImprimeViasCupom(VendaAtual *venda, const std::function<QStringList()> &compoe)
{
    const int vias = ConfigCupom::Le().ViasCupom == 2 ? 2 : 1;
    int enviadas = 0;
    for (int via = 0; via < vias; ++via) {
        QString tipo = QStringLiteral("1");
        if (venda) {
            bool ok = false;
            const int n = regional::toInt(venda->fpagto().trimmed(), &ok);
            // "01" becomes "1" here, so the cash comparison below matches it.
            tipo = ok ? QString::number(n) : QStringLiteral("1");
            venda->setFpagto(tipo);
        }
        // A refusal skips just this copy: with two copies, no then yes returns 1. A null sale
        // keeps type "1", so it asks too.
        if (tipo == QLatin1String("1")
            && MostraMensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Deseja Imprimir cupom?"), QStringLiteral("2"),
                              QString())
                   != QLatin1String("S"))
            continue;
        const QStringList linhas = compoe();
        ImprimeTexto(linhas, FonteCupomVenda(), DestinoTexto::DoCupom());
        ++enviadas;
    }
    return enviadas;
}
