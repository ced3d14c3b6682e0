#pragma once
#include "finance/relatorios/RelatoriosReceber.h"
#include "platform/report/Relatorio.h"

#include <QObject>

namespace db {
class DataSet;
}

// What the three receivable title report forms share: the launch screen's
// query as the rows, one line per title, the day groups on the column the
// query names DIA with their "TOTAL DO DIA", and "TOTAL GERAL". Never shown
// itself: its launcher sets the captions (Legendas), previews or prints
// QuickRep1 and frees it.
class FormRelatorioTitulos : public QObject {
    Q_OBJECT
public:
    FormRelatorioTitulos(RelatorioReceber tipo, const QString &layout, db::DataSet *titulos,
                         QObject *parent = nullptr);

    // The report's title, the period and the group's caption of the query,
    // and the shop's name.
    void Legendas(const ConsultaRelatorio &consulta, const QString &empresa);

    report::Relatorio QuickRep1;
    // The running sums: zeroed when a day's total and the grand total print.
    double ValorDia = 0, JurosDia = 0, ValorTotal = 0, JurosTotal = 0;

private:
    RelatorioReceber m_tipo;
    db::DataSet *m_titulos;
};
