#pragma once
#include "core/nucleo/Sessao.h"
#include <QDialog>

namespace db {
class Connection;
class Query;
}
namespace Ui {
class TFormListSang;
}

// ":: Listagem de Sangrias / Reforços ::": the withdrawals and top-ups of
// a range of session numbers, of every terminal, on TFormListSangQui.
class TFormListSang : public QDialog {
    Q_OBJECT
public:
    explicit TFormListSang(const Sessao &sessao, QWidget *parent = nullptr);
    ~TFormListSang() override;

    Ui::TFormListSang *ui;

    // Opens `sangrias` (a query on the shop's database) on the range. False
    // with erro when the database refuses (a bound that is not a number).
    static bool AbreSangrias(db::Query &sangrias, const QString &de, const QString &ate, QString *erro);

    void BitBtn1Click();      // &Imprimir
    void SpeedButton1Click(); // picker for the first bound
    void SpeedButton2Click(); // and the second

private:
    Sessao m_sessao;
    db::Connection &m_con;
};
