/*
 * Fills the tear-off label's report once from a single product, while the rows of etiqueta2 decide
 * how many labels come out. Both halves get the same texts.
 */
#include "products/etiquetas/UnitEtiqQrCode.h"

TFormEtiqQrCode::TFormEtiqQrCode(db::DataSet *etiqueta2, const QString &nomeEmpresa, const etiquetas::EtiquetaProduto &p)
    : QuickRep1(QStringLiteral(":/relatorios/UnitEtiqQrCode.json"))
{
    QuickRep1.setDados(etiqueta2);
    const QString preco = QStringLiteral("R$  ") + etiquetas::Preco(p.valor);
    // The suffix E or D completes each element name of the layout, as in "PrecoE" and "PrecoD".
    for (const QString lado : {QStringLiteral("E"), QStringLiteral("D")}) {
        QuickRep1.setTexto(QStringLiteral("Empresa") + lado, nomeEmpresa.left(20));
        QuickRep1.setTexto(QStringLiteral("Nome1a") + lado, Nome1(p.nome));
        QuickRep1.setTexto(QStringLiteral("Nome2a") + lado, Nome2(p.nome));
        QuickRep1.setTexto(QStringLiteral("Codigo") + lado, QStringLiteral("Código ") + p.codigo);
        QuickRep1.setTexto(QStringLiteral("Preco") + lado, preco);
        QuickRep1.setTexto(QStringLiteral("Canhoto") + lado, QStringLiteral("Código ") + p.codigo);
        QuickRep1.setTexto(QStringLiteral("PrecoCanhoto") + lado, preco);
    }
}

QString TFormEtiqQrCode::Nome1(const QString &nome)
{
    return nome.mid(0, 20).trimmed();
}

QString TFormEtiqQrCode::Nome2(const QString &nome)
{
    // A name of 25 characters leaves its last 5 here; one of 20 or fewer gives an empty line.
    return nome.mid(20, 20).trimmed();
}
