#pragma once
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
    explicit TFormFecDiaPag(db::Connection &con, QWidget *parent = nullptr);
    ~TFormFecDiaPag() override;

    Ui::TFormFecDiaPag *ui;

    void BitBtn1Click();      // Imprimir
    void SpeedButton1Click(); // session picker

private:
    db::Connection &m_con;
};
