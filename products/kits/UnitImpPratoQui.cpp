/*
 * Prepares the technical sheet of one kit. The constructor opens the component rows and registers
 * two callbacks that run while the pages are prepared: the detail one fills each line and adds it
 * to m_total, the summary one prints that sum. The kit's caption and sale value come separately
 * through setKit, to be called before the preview.
 */
#include "products/kits/UnitImpPratoQui.h"

#include "core/nucleo/Empresa.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "products/kits/Kits.h"

TFormImpPratoQui::TFormImpPratoQui(db::Connection &con, const QString &kit, QObject *parent)
    : QObject(parent), Query1(&con), QuickRep1(QStringLiteral(":/relatorios/UnitImpPratoQui.json"))
{
    QuickRep1.setDados(&Query1);
    if (!AbreFichaTecnica(Query1, kit, &m_erro))
        return;
    DadosEmpresa empresa;
    if (LeEmpresa(con, &empresa)) {
        QuickRep1.setTexto(QStringLiteral("QRDBText1"), empresa.nome);
        QuickRep1.setTexto(QStringLiteral("QRDBText2"), empresa.endereco);
        QuickRep1.setTexto(QStringLiteral("QRDBText3"), empresa.cidade);
        QuickRep1.setTexto(QStringLiteral("QRDBText4"), empresa.estado);
        QuickRep1.setTexto(QStringLiteral("QRDBText5"), empresa.cnpj);
    }
    // The callbacks capture this object, so it must live until the preview has closed.
    QuickRep1.antesDeImprimir(QStringLiteral("detalhe"), [this] {
        // Each preparation of the pages starts the total again.
        if (Query1.RecNo() == 1)
            m_total = 0;
        const double quant = Query1.FieldByName(QStringLiteral("QUANT")).AsFloat();
        const double custo = Query1.FieldByName(QStringLiteral("CUSTO")).AsFloat();
        const double total = custo * quant;
        QuickRep1.setTexto(QStringLiteral("QRLabelQuant"), FormataValor(QStringLiteral("#,##0.00000000"), 13, quant));
        QuickRep1.setTexto(QStringLiteral("QRLabelCusto"), FormataValor(QStringLiteral("#,##0.00"), 12, custo));
        QuickRep1.setTexto(QStringLiteral("QRLabelTotal"), FormataValor(QStringLiteral("#,##0.00"), 12, total));
        // The unrounded value is added: 0,5 of a product costing 3,25 adds 1,625 although the line
        // shows two decimals, so the printed lines may not add up exactly to the printed total.
        m_total += total;
        return true;
    });
    QuickRep1.antesDeImprimir(QStringLiteral("sumario"), [this] {
        // With no rows there is no first record to reset the total, so it is done here.
        if (Query1.IsEmpty())
            m_total = 0;
        const QString total = FormataValor(QStringLiteral("#,##0.00"), 12, m_total);
        QuickRep1.setTexto(QStringLiteral("QRLabelTotalGeral"), total);
        QuickRep1.setTexto(QStringLiteral("QRLabelCustoKit"), total);
        return true;
    });
}

void TFormImpPratoQui::setKit(const QString &legenda, const QString &venda)
{
    QuickRep1.setTexto(QStringLiteral("QRLabelKit"), legenda);
    QuickRep1.setTexto(QStringLiteral("QRLabelVenda"), venda);
}
