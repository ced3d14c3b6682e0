#pragma once
#include <QDialog>

namespace Ui {
class TFormbalcao;
}

// The counter clerk's whole screen: six large buttons opening the quote,
// quote-change, receipt set-up, product search, service-order and customer
// screens, and the way out. The shop's background picture fills the rest.
class TFormbalcao : public QDialog {
    Q_OBJECT
public:
    explicit TFormbalcao(QWidget *parent = nullptr);
    ~TFormbalcao() override;

    Ui::TFormbalcao *ui;

    // The screen each button opens, by button name.
    static QString TelaDoBotao(const QString &botao);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPixmap m_fundo;
};
