#pragma once
#include "core/nucleo/TelaMontada.h"
#include "finance/relatorios/RelatoriosReceber.h"
#include "platform/db/Query.h"

#include <memory>

namespace Ui {
class TelaRelatorioTitulos;
}
class FormRelatorioTitulos;

// The launch screen the three receivable title reports share, laid out by
// its form in the boxes' framed look (a TelaMontada of its own): the period,
// the seller, the payment type, the output and, where the report asks, the
// order and the status. "&Imprimir" fills the screen's own query, hands it
// to the report form the subclass makes, previews or prints it and closes;
// a bad date or a refused query says kMsgErroRelatorio and the screen stays.
class TelaRelatorioTitulos : public TelaMontada {
    Q_OBJECT
public:
    ~TelaRelatorioTitulos() override;

    Ui::TelaRelatorioTitulos *ui;
    db::Query Query1; // the report's rows

    // What the fields hold now.
    FiltroRelatorio Filtro() const;
    void BitBtn1Click(); // &Imprimir

protected:
    TelaRelatorioTitulos(db::Connection &con, RelatorioReceber tipo, QWidget *parent);
    // The report form of this screen over its query.
    virtual FormRelatorioTitulos *CriaRelatorio(db::DataSet *titulos) = 0;

    void done(int r) override;

private:
    db::Connection &m_con;
    RelatorioReceber m_tipo;
};
