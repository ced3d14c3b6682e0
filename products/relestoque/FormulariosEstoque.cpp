#include "products/relestoque/FormulariosEstoque.h"

#include "core/nucleo/Empresa.h"
#include "core/nucleo/Login.h"
#include "platform/regional/Regional.h"

namespace {

DadosEmpresa empresa()
{
    DadosEmpresa e;
    if (Logon)
        LeEmpresa(Logon->Conecta, &e);
    return e;
}

} // namespace

FormularioEstoque::FormularioEstoque(const QString &layout, db::DataSet *dados) : QuickRep1(layout)
{
    QuickRep1.setDados(dados);
    QuickRep1.setTexto(QStringLiteral("QRLabelEmpresa"), empresa().nome);
}

TFormRapQui::TFormRapQui(db::DataSet *rela) : FormularioEstoque(QStringLiteral(":/relatorios/UnitRapQui.json"), rela) {}

TFormBal::TFormBal(db::DataSet *rela) : FormularioEstoque(QStringLiteral(":/relatorios/UnitBal.json"), rela) {}

TFormFicQui::TFormFicQui(db::DataSet *ficha, const QString &nomeProduto, double estoqueHoje)
    : FormularioEstoque(QStringLiteral(":/relatorios/UnitFicQui.json"), ficha)
{
    QuickRep1.setTexto(QStringLiteral("QRLabelProduto"), QStringLiteral("PRODUTO  : ") + nomeProduto);
    QuickRep1.setTexto(QStringLiteral("QRLabelAtual"), regional::formatFloat(u"0.000", estoqueHoje));
}

TFormInvQui::TFormInvQui(db::DataSet *qp, const QString &data)
    : FormularioEstoque(QStringLiteral(":/relatorios/UnitInvQui.json"), qp)
{
    QuickRep1.setTexto(QStringLiteral("QRLabelData"), data);
}

TFormMinQui::TFormMinQui(db::DataSet *rela) : FormularioEstoque(QStringLiteral(":/relatorios/UnitMinQui.json"), rela) {}

TFormMenIBal::TFormMenIBal(db::DataSet *produtos, const QString &periodo)
    : FormularioEstoque(QStringLiteral(":/relatorios/UnitMenIBal.json"), produtos)
{
    const DadosEmpresa e = empresa();
    QuickRep1.setTexto(QStringLiteral("QRLabelE1v"), e.nome);
    QuickRep1.setTexto(QStringLiteral("QRLabelE2v"), e.endereco);
    QuickRep1.setTexto(QStringLiteral("QRLabelE3v"), e.cidade);
    QuickRep1.setTexto(QStringLiteral("QRLabelE4v"), e.estado);
    QuickRep1.setTexto(QStringLiteral("QRLabelE5v"), e.cnpj);
    QuickRep1.setTexto(QStringLiteral("QRLabelEmpresa"), QString());
    QuickRep1.setTexto(QStringLiteral("QRLabelPeriodo"), periodo);
}

TFormDatValidQ::TFormDatValidQ(db::DataSet *consulta, const QString &dataVerificacao)
    : FormularioEstoque(QStringLiteral(":/relatorios/UnitDatValidQ.json"), consulta)
{
    QuickRep1.setTexto(QStringLiteral("QRLabelVerifica"), QStringLiteral("Data de verificação ") + dataVerificacao);
}
