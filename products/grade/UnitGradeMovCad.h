#pragma once
#include "products/grade/GradeProduto.h"

#include <QDialog>
#include <QString>
#include <QVector>

namespace Ui {
class TFormGradeMovCad;
}
class GradeEntrada;
namespace db {
class Connection;
}

// "Movimenta Estoque / Grade" of the product registry: the initial stock of
// a new grid product typed per cell; sizes and colours may also be removed
// here. The caller tells the product (setCodigo), shows it, then turns each
// of Quantidades() into a ledger row. Closing, whichever way, stores the
// product's titles and keeps the cells typed.
class TFormGradeMovCad : public QDialog {
    Q_OBJECT
public:
    explicit TFormGradeMovCad(db::Connection &con, QWidget *parent = nullptr);
    ~TFormGradeMovCad() override;

    Ui::TFormGradeMovCad *ui;

    void setCodigo(const QString &codigo);
    GradeEntrada *Grade();
    // The cells typed, once the window closed (empty before).
    const QVector<CelulasGrade::Quantidade> &Quantidades() const { return m_quantidades; }
    void FormShow();
    void done(int r) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_gravado = false;
    QVector<CelulasGrade::Quantidade> m_quantidades;
};
