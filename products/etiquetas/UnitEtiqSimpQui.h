#pragma once
#include "platform/report/Relatorio.h"

namespace db {
class DataSet;
}

// The adjustable label sheet's report: five labels per row of Table1, the
// row height, the labels' left edges and the top margin from etiqueta2.INI.
class TFormEtiqSimpQui {
public:
    explicit TFormEtiqSimpQui(db::DataSet *table1);
    report::Relatorio QuickRep1;
    void setCarta(bool carta);
};
