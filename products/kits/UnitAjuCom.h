#pragma once
#include <QDialog>

namespace Ui {
class TFormAjuCom;
}

// ".: Ajuda - Como utilizar a composição :.": how kits are made and sold.
class TFormAjuCom : public QDialog {
    Q_OBJECT
public:
    explicit TFormAjuCom(QWidget *parent = nullptr);
    ~TFormAjuCom() override;

    Ui::TFormAjuCom *ui;
};
