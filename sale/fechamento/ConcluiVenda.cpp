/*
 * Concludes a sale in a fixed order: the items are exported if the payments require it, a number
 * is drawn, the sale is saved through the caller's steps, and the export is confirmed last.
 * Keeping confirmation after the save lets a failure in between undo the export.
 */
#include "sale/fechamento/ConcluiVenda.h"

#include "core/nucleo/Interacao.h"
#include "platform/db/Transacao.h"

#include <optional>

bool ConcluiVenda(db::Connection &principal, ExportaPreVenda &exporta, Interacao &interacao,
                  const QList<PagamentoVenda> &pagamentos, const Venda &venda, int caixa,
                  const PassosConclusao &passos, NumeroVenda &numero)
{
    // 1.
    bool exporta_ = false;
    QString erro;
    if (!ExportaPreVenda::Necessaria(principal, pagamentos, &exporta_, &erro)) {
        interacao.Avisa(erro, true);
        return false;
    }
    bool exportado = false;
    if (exporta_) {
        switch (exporta.Exporta(venda.itens)) {
        // The sale goes on with exportado still false, so nothing is later undone or confirmed.
        case ExportaPreVenda::Resultado::SemBanco:
            break;
        case ExportaPreVenda::Resultado::Exportado:
            exportado = true;
            break;
        case ExportaPreVenda::Resultado::ItemRecusado:
            interacao.Avisa(kMsgItemForaDoDav);
            return false;
        case ExportaPreVenda::Resultado::Erro:
            interacao.Avisa(exporta.Erro(), true);
            return false;
        }
    }
    // Always returns false, so a failing step can return its result directly.
    const auto falha = [&](const QString &texto) {
        if (exportado)
            exporta.Desfaz();
        interacao.Avisa(texto, true);
        if (passos.falhou)
            passos.falhou();
        return false;
    };
    // 2, 3. A try whose outcome is unknown keeps its number.
    if (passos.antesDoNumero)
        passos.antesDoNumero();
    // When true, numero must still hold the number from the earlier try, since none is drawn.
    const bool mesmaVenda = passos.gravacao && passos.gravacao->Incerta();
    if (!mesmaVenda && !SorteiaNumeroVenda(principal, caixa, numero, &erro))
        return falha(erro);
    // 4.
    {
        // The scope closes at the end of this block, before JaGravada() is asked.
        std::optional<db::EscopoGravacao> escopo;
        if (passos.gravacao)
            escopo.emplace(principal, *passos.gravacao);
        if (!passos.grava(numero, &erro))
            return falha(erro);
    }
    if (passos.gravacao && passos.gravacao->JaGravada())
        interacao.Avisa(db::kMsgJaGravado);
    // 5.
    if (exportado) {
        // The sale is already saved, so a failed confirmation only warns and the result stays
        // true.
        if (exporta.Confirma())
            interacao.Avisa(exporta.Mensagem());
        else
            interacao.Avisa(exporta.Erro(), true);
    }
    return true;
}
