/*
 * Feeds a composed packing list to the printed page. The constructor sets up the line table and
 * ties it to the report; prepara then fills table and captions and must succeed before QuickRep1
 * is previewed. orca is declared before QuickRep1, so it outlives the report that points to it.
 */
#include "customers/romaneio/UnitImpRomaneio.h"

#include "core/nucleo/Empresa.h"
#include "platform/db/Field.h"
#include "platform/regional/Regional.h"

namespace {

const QString kLinha = QStringLiteral("linha");
const QString kTexto = QStringLiteral("TEXTO");

} // namespace

TFormImpRomaneio::TFormImpRomaneio(QObject *parent)
    : QObject(parent), QuickRep1(QStringLiteral(":/relatorios/UnitImpRomaneio.json"))
{
    orca.addField(kLinha, QMetaType::Int);
    orca.addField(kTexto, QMetaType::QString);
    // The lines print in the order of their number, so the index has to be on linha.
    orca.setIndexFieldNames(kLinha);
    orca.Open();
    QuickRep1.setDados(&orca);
    LigaLinhasImpressas(QuickRep1, orca);
    // The value total is set with the quantity total and blanked before
    // the summary prints: a packing list shows no money.
    QuickRep1.antesDeImprimir(QStringLiteral("sumario"), [this] {
        QuickRep1.setTexto(QStringLiteral("ValorTotal"), QString());
        return true;
    });
}

bool TFormImpRomaneio::prepara(db::Connection &c, const PaginaRomaneio &pagina, QString *erro)
{
    auto falha = [erro](const QString &e) {
        if (erro)
            *erro = e;
        return false;
    };
    // The layout is loaded in the constructor, which cannot return an error, so a failed load is
    // reported here.
    if (!QuickRep1.carregado())
        return falha(QuickRep1.erro());
    // Lets prepara run again on the same form without the earlier lines.
    orca.EmptyTable();
    for (int i = 0; i < pagina.linhas.size(); ++i) {
        orca.Append();
        orca.FieldByName(kLinha).setAsInteger(i);
        orca.FieldByName(kTexto).setAsString(pagina.linhas.at(i).left(kLarguraRomaneio));
        if (!orca.Post())
            return falha(orca.LastError());
    }
    orca.First();

    DadosEmpresa empresa;
    QString e;
    if (!LeEmpresa(c, &empresa, &e))
        return falha(e);
    QuickRep1.setTexto(QStringLiteral("Empresa"), empresa.nome);
    QuickRep1.setTexto(QStringLiteral("TituloUnitario"), QString());
    QuickRep1.setTexto(QStringLiteral("TituloTotal"), QString());
    QuickRep1.setTexto(QStringLiteral("QuantidadeTotal"), regional::formatFloat(QStringLiteral("0.##"), pagina.quantidade));
    QuickRep1.setTexto(QStringLiteral("ValorTotal"), regional::formatFloat(QStringLiteral("0.00"), pagina.valor));
    return true;
}
