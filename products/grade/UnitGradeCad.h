#pragma once
#include <QDialog>
#include <QString>

namespace Ui {
class TFormGradeCad;
}
class CelulasGrade;
namespace db {
class Connection;
}

// "Cadastar Grade" of the product registry ("Ver Estoque" on a grid
// product): the product's sizes and colours with the stock of each cell,
// the titles renamed and sizes and colours added. The caller tells the
// product (setCodigo, the code label); closing, whichever way, stores the
// product's two lists.
class TFormGradeCad : public QDialog {
    Q_OBJECT
public:
    explicit TFormGradeCad(db::Connection &con, QWidget *parent = nullptr);
    ~TFormGradeCad() override;

    Ui::TFormGradeCad *ui;

    void setCodigo(const QString &codigo);
    CelulasGrade &Celulas() { return *m_celulas; }
    void FormShow();
    void StringGrid1DblClick(int coluna, int linha);
    void Button1Click();
    void BitBtn1Click(); // "Tamanho"
    void BitBtn2Click(); // "Cor"
    void done(int r) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fechaPainel();
    db::Connection &m_con;
    CelulasGrade *m_celulas;
    int m_coluna = -1, m_linha = -1;
    bool m_gravado = false;
    bool m_lido = false; // the lists were read: only then are they stored
};
