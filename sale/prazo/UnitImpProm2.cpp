/*
 * Binds the instalment rows to the note's layout and sets the heading and the customer's texts
 * once, at construction.
 */
#include "sale/prazo/UnitImpProm2.h"

#include "core/nucleo/Sessao.h"

TFormImpProm2::TFormImpProm2(db::DataSet *tabPrazo, const PessoaDocumento &empresa, const PessoaDocumento &cliente,
                             QObject *parent)
    : QObject(parent), QuickRep1(QStringLiteral(":/relatorios/UnitImpProm2.json"))
{
    QuickRep1.setDados(tabPrazo);
    // These four are read from the session's values at this moment, so the session must be filled
    // before the object is built; of empresa only the CNPJ is used.
    QuickRep1.setTexto(QStringLiteral("QRLabel9"), NomeEmpresa);
    QuickRep1.setTexto(QStringLiteral("QRLabel4"), EnderecoEmpresa);
    QuickRep1.setTexto(QStringLiteral("QRLabel6"), CidadeEmpresa);
    QuickRep1.setTexto(QStringLiteral("QRLabel7"), EstadoEmpresa);
    QuickRep1.setTexto(QStringLiteral("QRLabel10"), empresa.cnpj);
    QuickRep1.setTexto(QStringLiteral("QRDBText7"), cliente.nome);
    QuickRep1.setTexto(QStringLiteral("QRDBText8"), cliente.cnpj);
}
