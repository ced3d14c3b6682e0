#pragma once
#include <QDialog>

namespace Ui {
class TFormTitTab;
}
namespace db {
class Connection;
}

// ":: Titulos da tabela de vendas ::": the shop-wide titles of the three
// price tables (EMPRESA.CHAVE). "Confirme Alteração" stores them and
// closes; any other way out changes nothing.
class TFormTitTab : public QDialog {
    Q_OBJECT
public:
    explicit TFormTitTab(db::Connection &con, QWidget *parent = nullptr);
    ~TFormTitTab() override;

    Ui::TFormTitTab *ui;

    void FormShow();
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    db::Connection &m_con;
};
