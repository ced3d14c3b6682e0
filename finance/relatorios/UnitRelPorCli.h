#pragma once
#include <QDialog>
#include <QStringList>

namespace Ui {
class TFormRelPorCli;
}
namespace db {
class Connection;
}

// "Listagem por Cliente": the financial statement of one customer as text,
// shown in the text preview.
class TFormRelPorCli : public QDialog {
    Q_OBJECT
public:
    explicit TFormRelPorCli(db::Connection &con, QWidget *parent = nullptr);
    ~TFormRelPorCli() override;

    Ui::TFormRelPorCli *ui;

    void Edit1Exit();         // leaving the code: a text that is no number closes the screen
    void SpeedButton1Click(); // customer picker
    void BitBtn1Click();      // &Imprimir
    void BitBtn2Click();      // &Retornar

    // The last listing composed (tests).
    const QStringList &Linhas() const { return m_linhas; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    db::Connection &m_con;
    QStringList m_linhas;
};
