/*
 * Turns a ready-made printed order into a report preview. The constructor fixes the print list's
 * fields and ties the list to the report; prepara then fills the list and the report's named texts
 * from one order. ImprimePedidoCompra runs the whole path for the current order: read it, prepare
 * the form, preview it, and say why when a step fails.
 */
#include "products/compras/UnitCompraQui.h"

#include "core/nucleo/uMensagem.h"

TFormCompraQui::TFormCompraQui(QObject *parent)
    : QObject(parent), QuickRep1(QStringLiteral(":/relatorios/UnitCompraQui.json"))
{
    // prepara looks these fields up by name, so a rename has to be made in both places.
    Itens.addField(QStringLiteral("Codigo"), QMetaType::QString);
    Itens.addField(QStringLiteral("Nome"), QMetaType::QString);
    Itens.addField(QStringLiteral("Quant"), QMetaType::Double);
    Itens.addField(QStringLiteral("Custo"), QMetaType::Double);
    Itens.addField(QStringLiteral("icm"), QMetaType::Int);
    Itens.addField(QStringLiteral("ipi"), QMetaType::Int);
    Itens.Open();
    QuickRep1.setDados(&Itens);
}

bool TFormCompraQui::prepara(const compras::PedidoImpresso &p, QString *erro)
{
    if (!QuickRep1.carregado()) {
        if (erro)
            *erro = QuickRep1.erro();
        return false;
    }
    // Emptied first, so preparing the same form again does not add to the previous order's lines.
    Itens.EmptyTable();
    for (const compras::LinhaImpressa &l : p.linhas) {
        Itens.Append();
        Itens.FieldByName(QStringLiteral("Codigo")).setAsString(l.codigo.left(14));
        Itens.FieldByName(QStringLiteral("Nome")).setAsString(l.nome.left(35));
        Itens.FieldByName(QStringLiteral("Quant")).setAsFloat(l.quant);
        Itens.FieldByName(QStringLiteral("Custo")).setAsFloat(l.custo);
        Itens.FieldByName(QStringLiteral("icm")).setAsInteger(l.icm);
        Itens.FieldByName(QStringLiteral("ipi")).setAsInteger(l.ipi);
        if (!Itens.Post()) {
            if (erro)
                *erro = Itens.LastError();
            return false;
        }
    }
    Itens.First();

    // The amounts arrive already formatted as text, so nothing is calculated or rounded here.
    auto texto = [this](const char *nome, const QString &valor) { QuickRep1.setTexto(QLatin1String(nome), valor); };
    texto("Empresa", p.empresa);
    texto("EnderecoEmpresa", p.enderecoEmpresa);
    texto("CidadeEmpresa", p.cidadeEmpresa);
    texto("EstadoEmpresa", p.estadoEmpresa);
    texto("CnpjEmpresa", p.cnpjEmpresa);
    texto("InscricaoEmpresa", p.inscricaoEmpresa);
    texto("Numero", QString::number(p.numero));
    texto("Fornecedor", p.fornecedor);
    texto("EnderecoFornecedor", p.enderecoFornecedor);
    texto("CidadeFornecedor", p.cidadeFornecedor);
    texto("EstadoFornecedor", p.estadoFornecedor);
    texto("CnpjFornecedor", p.cnpjFornecedor);
    texto("InscricaoFornecedor", p.inscricaoFornecedor);
    texto("Data", p.data);
    texto("Entrega", p.entrega);
    texto("Prazo", p.prazo);
    texto("Obs", p.obs);
    texto("SubTotal", p.subtotal);
    texto("ValorIpi", p.ipi);
    texto("ValorIcms", p.icms);
    texto("Total", p.total);
    return true;
}

bool ImprimePedidoCompra(const compras::PedidosCompra &pedidos, QWidget *parent, QString *erro)
{
    QString e;
    compras::PedidoImpresso p;
    TFormCompraQui form;
    // The chain stops at the first step that fails, so e holds that step's reason.
    bool ok = pedidos.Impressao(&p, &e) && form.prepara(p, &e);
    if (ok) {
        // The form is a local, so its list and report exist only until this function returns.
        const report::Resultado r = form.QuickRep1.visualizaSePreparado(parent);
        ok = r.ok;
        e = r.erro;
    }
    // The message is shown here as well as returned; a caller that shows *erro too would say it
    // twice.
    if (!ok) {
        if (erro)
            *erro = e;
        MostraMensagem(QStringLiteral("ATENÇÃO"), e, QStringLiteral("1"), QStringLiteral("ALERTA"));
    }
    return ok;
}
