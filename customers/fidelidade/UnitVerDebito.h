#pragma once
#include <QDialog>

namespace db {
class Connection;
}

namespace Ui {
class TFormVerDebito;
}

// ".; Débito do Cliente :.": a customer's name and balance owed on its
// receivables, typed by code at the counter. Reads only.
class TFormVerDebito : public QDialog {
    Q_OBJECT
public:
    explicit TFormVerDebito(db::Connection &con, QWidget *parent = nullptr);
    ~TFormVerDebito() override;

    Ui::TFormVerDebito *ui;

    void BitBtn1Click(); // &Ver Debito

private:
    db::Connection &m_con;
};
