#pragma once
#include <QDialog>

namespace Ui {
class TFormLcPro;
}

class TFormLcPro : public QDialog {
    Q_OBJECT
public:
    explicit TFormLcPro(QWidget *parent = nullptr);
    ~TFormLcPro() override;
    Ui::TFormLcPro *ui;
};
