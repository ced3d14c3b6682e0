#pragma once
#include "core/nucleo/Sessao.h"
#include <QDialog>

namespace db {
class Connection;
class Query;
}
namespace Ui {
class TFormListAber;
}

// ": Listagem Abertura de Caixa :": the opening amounts of a range of this
// terminal's sessions (its local database) on TFormListAberQui.
class TFormListAber : public QDialog {
    Q_OBJECT
public:
    explicit TFormListAber(const Sessao &sessao, QWidget *parent = nullptr);
    ~TFormListAber() override;

    Ui::TFormListAber *ui;

    // Opens `aberturas` (a query on this terminal's local database) on the
    // range. False with erro when the database refuses (a bound that is not
    // a number).
    static bool AbreAberturas(db::Query &aberturas, const QString &de, const QString &ate, QString *erro);

    void BitBtn1Click();      // &Imprimir
    void SpeedButton1Click(); // picker for the first bound
    void SpeedButton2Click(); // and the second

private:
    Sessao m_sessao;
    db::Connection &m_con;
};
