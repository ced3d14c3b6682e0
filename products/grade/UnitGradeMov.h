#pragma once
#include "products/grade/GradeProduto.h"

#include <QDialog>
#include <QString>
#include <QVector>

namespace Ui {
class TFormGradeMov;
}
class GradeEntrada;
namespace db {
class Connection;
}

// "Movimenta Estoque / Grade": the quantity of one movement or one quote
// item typed per size/colour cell. The caller tells the product (setCodigo,
// the code label), shows it and then reads Quantidades(): one per cell that
// held anything when the window closed (GCOL, GROW, quantity), sizes left to
// right, colours top to bottom within a size; empty when nothing was typed.
// Closing, whichever way, also stores the product's titles.
class TFormGradeMov : public QDialog {
    Q_OBJECT
public:
    explicit TFormGradeMov(db::Connection &con, QWidget *parent = nullptr);
    ~TFormGradeMov() override;

    Ui::TFormGradeMov *ui;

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

// The window opened on `codigo` for another area's screen (a quote's item):
// the cells typed when it closed.
QVector<CelulasGrade::Quantidade> QuantidadesNaGrade(db::Connection &con, const QString &codigo,
                                                     QWidget *parent = nullptr);
