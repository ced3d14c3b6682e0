#pragma once
#include <QDialog>
#include <QString>

namespace Ui {
class TFormGradeMov;
}
class GradeEntrada;

// "Movimenta Estoque / Grade": the quantity of one movement or one quote
// item typed per size/colour cell. The caller tells the product (setCodigo,
// the code label), shows it and then reads Logon.Grade: one row per cell
// that held anything when the window closed (GCOL, GROW, ESTOQUE), sizes
// left to right, colours top to bottom within a size; empty when nothing was
// typed. Closing, whichever way, also stores the product's titles.
class TFormGradeMov : public QDialog {
    Q_OBJECT
public:
    explicit TFormGradeMov(QWidget *parent = nullptr);
    ~TFormGradeMov() override;

    Ui::TFormGradeMov *ui;

    void setCodigo(const QString &codigo);
    GradeEntrada *Grade();
    void FormShow();
    void done(int r) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_gravado = false;
};
