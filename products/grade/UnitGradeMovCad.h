#pragma once
#include <QDialog>
#include <QString>

namespace Ui {
class TFormGradeMovCad;
}
class GradeEntrada;

// "Movimenta Estoque / Grade" of the product registry: the initial stock of
// a new grid product typed per cell; sizes and colours may also be removed
// here. The caller tells the product (setCodigo), shows it, then turns each
// row of Logon.Grade into a ledger row. Closing, whichever way, stores the
// product's titles and fills Logon.Grade.
class TFormGradeMovCad : public QDialog {
    Q_OBJECT
public:
    explicit TFormGradeMovCad(QWidget *parent = nullptr);
    ~TFormGradeMovCad() override;

    Ui::TFormGradeMovCad *ui;

    void setCodigo(const QString &codigo);
    GradeEntrada *Grade();
    void FormShow();
    void done(int r) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_gravado = false;
};
