#pragma once
#include <QDialog>

namespace db {
class Connection;
}

namespace Ui {
class TFormAniv;
}

// ".: Listagem dos Aniversariantes :.": the customers born in a month,
// previewed; the screen closes after it.
class TFormAniv : public QDialog {
    Q_OBJECT
public:
    explicit TFormAniv(db::Connection &con, QWidget *parent = nullptr);
    ~TFormAniv() override;

    Ui::TFormAniv *ui;

    void BitBtn1Click(); // &Imprimir

private:
    db::Connection &m_con;
};
