#pragma once
#include "platform/report/Relatorio.h"
#include "products/etiquetas/Etiquetas.h"

namespace db {
class DataSet;
}

// The tear-off label: two equal halves per label, one label per row of the
// screen's Etiqueta2, the texts set once from the product.
class TFormEtiqQrCode {
public:
    TFormEtiqQrCode(db::DataSet *etiqueta2, const QString &nomeEmpresa, const etiquetas::EtiquetaProduto &produto);
    report::Relatorio QuickRep1;

    // The name lines: characters 1-20 and 21-40, each trimmed.
    static QString Nome1(const QString &nome);
    static QString Nome2(const QString &nome);
};
