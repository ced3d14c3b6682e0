#pragma once
#include <QDialog>

namespace Ui {
class TFormVisao;
}

// The text preview: shows a composed receipt or listing, prints it on a
// chosen printer in the preview's font, or saves it as a ".doc" (RTF) file.
class TFormVisao : public QDialog {
    Q_OBJECT
public:
    explicit TFormVisao(QWidget *parent = nullptr);
    ~TFormVisao() override;

    Ui::TFormVisao *ui;

    void BitBtn1Click();      // print
    void BitBtn2Click();      // save
    void SpeedButton1Click(); // close

    // The text as RTF, in the preview's font.
    QString TextoRtf() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool trataTecla(QKeyEvent *event);
};
