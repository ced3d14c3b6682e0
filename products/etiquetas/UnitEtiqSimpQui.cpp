/*
 * Prints the five-across sheet from table1, placed by the settings LeAjuste returns. Places are
 * set once in the constructor, while the texts are set anew before each detail band.
 */
#include "products/etiquetas/UnitEtiqSimpQui.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "products/etiquetas/Etiquetas.h"

TFormEtiqSimpQui::TFormEtiqSimpQui(db::DataSet *table1) : QuickRep1(QStringLiteral(":/relatorios/UnitEtiqSimpQui.json"))
{
    QuickRep1.setDados(table1);
    // The settings: row height and label places in 96-dpi pixels (the
    // layout's unit), the top margin in millimetres. Below 9 rows the page
    // stays whole, so the sheet feeds as usual.
    const etiquetas::Ajuste a = etiquetas::LeAjuste();
    // At least one pixel, so a setting of 0 or less cannot give a band without height.
    QuickRep1.setAlturaBanda(QStringLiteral("detalhe"), std::max(1, a.linha[0]));
    // Millimetres to 96-dpi pixels: the default 12 gives 12 * 96 / 25.4, about 45.4.
    QuickRep1.setMargemTopo(std::max(0, a.linha[8]) * 96.0 / 25.4);
    for (int n = 1; n <= 5; ++n)
        for (const QString &e : {QStringLiteral("Nome"), QStringLiteral("Preco"), QStringLiteral("Barra")})
            QuickRep1.setPosicaoElemento(e + QString::number(n), std::max(0, a.linha[n]));
    static const char *cod[] = {"Cod1", "cod2", "cod3", "cod4", "Cod5"};
    static const char *nom[] = {"nom1", "nom2", "nom3", "nom4", "Nom5"};
    static const char *cus[] = {"Cus1", "cus2", "cus3", "cus4", "Cus5"};
    // The callback keeps this and table1, so the object must stay where it was built and the table
    // must outlive the printing.
    QuickRep1.antesDeImprimir(QStringLiteral("detalhe"), [this, table1] {
        for (int n = 0; n < 5; ++n) {
            const QString k = QString::number(n + 1);
            QuickRep1.setTexto(QStringLiteral("Nome") + k, table1->FieldByName(QString::fromLatin1(nom[n])).AsString().left(15));
            QuickRep1.setTexto(QStringLiteral("Preco") + k,
                               etiquetas::PrecoSimples(table1->FieldByName(QString::fromLatin1(cus[n])).AsString()));
            QuickRep1.setTexto(QStringLiteral("Barra") + k,
                               table1->FieldByName(QString::fromLatin1(cod[n])).AsString().remove(QLatin1Char(' ')));
        }
        return true;
    });
}

void TFormEtiqSimpQui::setCarta(bool carta)
{
    QuickRep1.setPapel(carta ? QPageSize::Letter : QPageSize::A4);
}
