#pragma once
#include <QDialog>

namespace db {
class Connection;
}

namespace Ui {
class TFormFidelidade;
}

// "Pontos Fidelidade": the shop's points base (reais of a sale per point)
// and the reset of every customer's points. The ribbon asks a supervisor's
// signature before it opens.
class TFormFidelidade : public QDialog {
    Q_OBJECT
public:
    explicit TFormFidelidade(db::Connection &con, QWidget *parent = nullptr);
    ~TFormFidelidade() override;

    Ui::TFormFidelidade *ui;

    void BitBtn2Click(); // Confirmar

private:
    db::Connection &m_con;
};
