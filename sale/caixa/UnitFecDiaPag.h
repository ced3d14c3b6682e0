#pragma once
#include "core/nucleo/Sessao.h"
#include <QDialog>

namespace db {
class Connection;
}
namespace Ui {
class TFormFecDiaPag;
}

// "Fechamento por tipo de Pagamento": the takings of one session of this
// terminal for one payment type, previewed or printed where the sibling
// product's printer file says.
class TFormFecDiaPag : public QDialog {
    Q_OBJECT
public:
    explicit TFormFecDiaPag(const Sessao &sessao, QWidget *parent = nullptr);
    ~TFormFecDiaPag() override;

    Ui::TFormFecDiaPag *ui;

    void BitBtn1Click();      // Imprimir
    void SpeedButton1Click(); // session picker

private:
    Sessao m_sessao;
    db::Connection &m_con;
};
