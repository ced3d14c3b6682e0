/*
 * Prepares the stock reports for preview or print. The base class loads a layout, ties it to a
 * data set and writes the shop's name; each derived form names its layout and adds the header
 * texts its report needs. No figures are computed here: rows and texts arrive ready from the
 * caller.
 */
#include "products/relestoque/FormulariosEstoque.h"

#include "core/nucleo/Empresa.h"
#include "platform/regional/Regional.h"

namespace {

// The result of the read is not tested, so a failure does not stop the report from being built.
DadosEmpresa empresa(db::Connection &con)
{
    DadosEmpresa e;
    LeEmpresa(con, &e);
    return e;
}

} // namespace

// QuickRep1 is built from the layout before this body runs, so its labels can be set here and in
// the derived constructors.
FormularioEstoque::FormularioEstoque(db::Connection &con, const QString &layout, db::DataSet *dados) : QuickRep1(layout)
{
    QuickRep1.setDados(dados);
    QuickRep1.setTexto(QStringLiteral("QRLabelEmpresa"), empresa(con).nome);
}

TFormRapQui::TFormRapQui(db::Connection &con, db::DataSet *rela)
    : FormularioEstoque(con, QStringLiteral(":/relatorios/UnitRapQui.json"), rela)
{
}

TFormBal::TFormBal(db::Connection &con, db::DataSet *rela)
    : FormularioEstoque(con, QStringLiteral(":/relatorios/UnitBal.json"), rela)
{
}

TFormFicQui::TFormFicQui(db::Connection &con, db::DataSet *ficha, const QString &nomeProduto, double estoqueHoje)
    : FormularioEstoque(con, QStringLiteral(":/relatorios/UnitFicQui.json"), ficha)
{
    QuickRep1.setTexto(QStringLiteral("QRLabelProduto"), QStringLiteral("PRODUTO  : ") + nomeProduto);
    // Three decimals whatever the stock: 2.5 is given three places.
    QuickRep1.setTexto(QStringLiteral("QRLabelAtual"), regional::formatFloat(u"0.000", estoqueHoje));
}

TFormInvQui::TFormInvQui(db::Connection &con, db::DataSet *qp, const QString &data)
    : FormularioEstoque(con, QStringLiteral(":/relatorios/UnitInvQui.json"), qp)
{
    QuickRep1.setTexto(QStringLiteral("QRLabelData"), data);
}

TFormMinQui::TFormMinQui(db::Connection &con, db::DataSet *rela)
    : FormularioEstoque(con, QStringLiteral(":/relatorios/UnitMinQui.json"), rela)
{
}

TFormMenIBal::TFormMenIBal(db::Connection &con, db::DataSet *produtos, const QString &periodo)
    : FormularioEstoque(con, QStringLiteral(":/relatorios/UnitMenIBal.json"), produtos)
{
    // The base constructor has already put the shop's name in QRLabelEmpresa. This layout shows it
    // in QRLabelE1v with the other data, so the first label is blanked below.
    const DadosEmpresa e = empresa(con);
    QuickRep1.setTexto(QStringLiteral("QRLabelE1v"), e.nome);
    QuickRep1.setTexto(QStringLiteral("QRLabelE2v"), e.endereco);
    QuickRep1.setTexto(QStringLiteral("QRLabelE3v"), e.cidade);
    QuickRep1.setTexto(QStringLiteral("QRLabelE4v"), e.estado);
    QuickRep1.setTexto(QStringLiteral("QRLabelE5v"), e.cnpj);
    QuickRep1.setTexto(QStringLiteral("QRLabelEmpresa"), QString());
    QuickRep1.setTexto(QStringLiteral("QRLabelPeriodo"), periodo);
}

TFormDatValidQ::TFormDatValidQ(db::Connection &con, db::DataSet *consulta, const QString &dataVerificacao)
    : FormularioEstoque(con, QStringLiteral(":/relatorios/UnitDatValidQ.json"), consulta)
{
    QuickRep1.setTexto(QStringLiteral("QRLabelVerifica"), QStringLiteral("Data de verificação ") + dataVerificacao);
}
