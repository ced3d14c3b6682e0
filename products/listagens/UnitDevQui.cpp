/*
 * Prepares the printed report of returns while it is constructed: it opens the query, sets the
 * company and period texts, and registers a callback that fills two labels for each detail row.
 * Error texts from the reads go to m_erro.
 */
#include "products/listagens/UnitDevQui.h"

#include "core/nucleo/Empresa.h"

TFormDevQui::TFormDevQui(db::Connection &con, const FiltroMovimento &filtro, QObject *parent)
    : QObject(parent), Query1(&con), QuickRep1(QStringLiteral(":/relatorios/UnitDevQui.json"))
{
    QuickRep1.setDados(&Query1);
    // When the rows cannot be read, construction stops before any text or callback is set.
    if (!AbreDevolucoes(con, Query1, filtro, &m_erro))
        return;
    DadosEmpresa empresa;
    if (LeEmpresa(con, &empresa, &m_erro))
        QuickRep1.setTexto(QStringLiteral("QRDBText1"), empresa.nome);
    QuickRep1.setTexto(QStringLiteral("QRLabel10"), TextoPeriodo(filtro.de, filtro.ate));
    // Each return's text and quantity, worked out from its row.
    QuickRep1.antesDeImprimir(QStringLiteral("detalhe"), [this] {
        // Runs before each detail is printed and reads Query1 at its current row, so it must not
        // move the query.
        QuickRep1.setTexto(QStringLiteral("QRLabel11"),
                           TextoDevolucao(Query1.FieldByName(QStringLiteral("HISTORICO")).Value(),
                                          Query1.FieldByName(QStringLiteral("NFISCAL")).Value(),
                                          Query1.FieldByName(QStringLiteral("VALOR")).Value()));
        QuickRep1.setTexto(QStringLiteral("QRLabel12"),
                           QuantidadeDevolvida(Query1.FieldByName(QStringLiteral("ENTRADA")).Value()));
        return true;
    });
}
