#pragma once
#include "products/grade/GradeProduto.h"

#include <QString>
#include <QVector>
#include <QWidget>

namespace Ui {
class GradeEntrada;
}
namespace db {
class Connection;
}

// The quantity grid of the grid windows (TFormGradeMovCad, TFormGradeMov):
// a product's sizes and colours with a quantity typed per cell, the titles
// kept up to date, sizes and colours added (and, in the registry's window,
// removed), the shop's default grid stored. The window it sits in gives it
// its connection, tells the product (Label1), loads it when shown and stores
// it when it closes.
class GradeEntrada : public QWidget {
    Q_OBJECT
public:
    explicit GradeEntrada(QWidget *parent = nullptr);
    ~GradeEntrada() override;

    Ui::GradeEntrada *ui;

    // The registry's window also removes sizes and colours.
    void setPodeRemover(bool pode);
    // Where the product and the shop's default grid are read and stored (set
    // by the window before it loads).
    void setConexao(db::Connection &con) { m_con = &con; }

    // Reads the product of Label1: its code and name, its own lists or,
    // where a list is blank, the shop's default one. The body starts empty.
    void Carrega();
    // Stores the product's lists from the grid and returns the filled cells
    // (Quantidades()). A refused write is shown; the cells still come back.
    QVector<CelulasGrade::Quantidade> Grava();

    CelulasGrade &Celulas() { return *m_celulas; }

    // The panels.
    void StringGrid1DblClick(int coluna, int linha);
    void Button1Click(); // confirms the cell panel
    void BitBtn1Click(); // "Usar como padrão"
    void BitBtn2Click(); // removes a size
    void BitBtn3Click(); // removes a colour
    void BitBtn4Click(); // adds a size
    void BitBtn5Click(); // adds a colour
    void Button2Click(); // confirms the add panel
    void Button4Click(); // confirms the remove panel
    void fechaPaineis();

signals:
    // "Gravar/Sair".
    void sair();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void abrePainel(QWidget *painel);
    void avisa(const QString &erro);
    db::Connection *m_con = nullptr;
    CelulasGrade *m_celulas;
    bool m_podeRemover = false;
    bool m_adicionaCor = false; // the add panel adds a colour
    bool m_removeCor = false;   // the remove panel removes a colour
    int m_coluna = -1, m_linha = -1; // the cell on the cell panel
    Qt::FocusPolicy m_focoGrade = Qt::StrongFocus; // the grid's, while no panel is open
};
