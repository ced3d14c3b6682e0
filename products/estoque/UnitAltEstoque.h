#pragma once
#include <QDialog>

namespace Ui {
class TFormAltEstoque;
}

// "Conserta estoque": an empty read-only grid and "&Retornar". It reads and
// writes nothing.
class TFormAltEstoque : public QDialog {
    Q_OBJECT
public:
    explicit TFormAltEstoque(QWidget *parent = nullptr);
    ~TFormAltEstoque() override;

    Ui::TFormAltEstoque *ui;

protected:
    void showEvent(QShowEvent *event) override;
};
