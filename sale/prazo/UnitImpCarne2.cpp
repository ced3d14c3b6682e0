/*
 * Binds the instalment rows to the booklet's layout and writes the shop's and the customer's texts
 * into it once, at construction, so they are the same for the whole booklet.
 */
#include "sale/prazo/UnitImpCarne2.h"

TFormImpCarne2::TFormImpCarne2(db::DataSet *tabPrazo, const PessoaDocumento &empresa, const PessoaDocumento &cliente,
                               QObject *parent)
    : QObject(parent), QuickRep1(QStringLiteral(":/relatorios/UnitImpCarne2.json"))
{
    QuickRep1.setDados(tabPrazo);
    // Stub.
    QuickRep1.setTexto(QStringLiteral("QRDBText2"), empresa.nome);
    QuickRep1.setTexto(QStringLiteral("QRDBText3"), empresa.endereco);
    QuickRep1.setTexto(QStringLiteral("QRDBText4"), empresa.cidade);
    QuickRep1.setTexto(QStringLiteral("QRDBText5"), cliente.nome);
    // The customer's CNPJ is written twice, here and in QRDBText14, because stub and coupon have
    // separate fields; a change to one half does not reach the other.
    QuickRep1.setTexto(QStringLiteral("QRDBText6"), cliente.cnpj);
    // Coupon.
    QuickRep1.setTexto(QStringLiteral("QRDBText9"), empresa.nome);
    QuickRep1.setTexto(QStringLiteral("QRDBText10"), cliente.nome);
    QuickRep1.setTexto(QStringLiteral("QRDBText11"), cliente.endereco);
    QuickRep1.setTexto(QStringLiteral("QRDBText12"), cliente.cidade);
    QuickRep1.setTexto(QStringLiteral("QRDBText13"), cliente.estado);
    QuickRep1.setTexto(QStringLiteral("QRDBText14"), cliente.cnpj);
}
