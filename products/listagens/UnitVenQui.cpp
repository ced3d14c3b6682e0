/*
 * Prepares the price list: opens the product rows, then reads the company's record for its name
 * and the three table titles. Either read failing ends the setup early.
 */
#include "products/listagens/UnitVenQui.h"

#include "core/nucleo/Empresa.h"

TFormVenQui::TFormVenQui(db::Connection &con, int grupo, OrdemListagem ordem, bool divisao, QObject *parent)
    : QObject(parent), Query1(&con), QuickRep1(QStringLiteral(":/relatorios/UnitVenQui.json"))
{
    QuickRep1.setDados(&Query1);
    if (!AbreTabelaVenda(con, Query1, grupo, ordem, divisao, &m_erro))
        return;
    DadosEmpresa empresa;
    if (!LeEmpresa(con, &empresa, &m_erro))
        return;
    QuickRep1.setTexto(QStringLiteral("QRDBText1"), empresa.nome);
    // The price tables' titles, as the shop's row holds them now.
    const QStringList titulos = TitulosTabelas(empresa.chave);
    // Three titles are taken by position, so TitulosTabelas must give at least three entries.
    QuickRep1.setTexto(QStringLiteral("QRLabel8"), titulos.at(0).trimmed());
    QuickRep1.setTexto(QStringLiteral("QRLabel11"), titulos.at(1).trimmed());
    QuickRep1.setTexto(QStringLiteral("QRLabel12"), titulos.at(2).trimmed());
    // Without the division per group, the group's header and footer bands are switched off.
    if (!divisao) {
        QuickRep1.setBandaAtiva(QStringLiteral("classe.cabecalho"), false);
        QuickRep1.setBandaAtiva(QStringLiteral("classe.rodape"), false);
    }
}
