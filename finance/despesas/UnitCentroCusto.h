#pragma once
#include "finance/despesas/Despesas.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableWidget;

// "Centro de Custo Despesas": the cost centres, one code and one name each.
// A centre is added or renamed by typing its code and name and pressing
// "Confirme"; clicking the grid does not load a row.
class TFormCentroCusto : public QDialog {
    Q_OBJECT
public:
    explicit TFormCentroCusto(db::Connection &con, QWidget *parent = nullptr);

    QLineEdit *Edit1; // Codigo
    QLineEdit *Edit2; // Nome do Centro de Custo
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4; // Novo, Excluir, Retornar, Confirme
    QTableWidget *DBGrid1;

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn4Click();

private:
    db::Connection &m_con;
    void carrega(int posicao);
    void mostraAtual();
    QVector<CentroCusto> m_centros;
};
