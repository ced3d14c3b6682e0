#pragma once
#include "platform/db/MemTable.h"
#include "products/etiquetas/TelaEtiqueta.h"

// "Curva ABC - Vendas Produtos": the period's sales by product and price,
// classed A, B and C, through the template "CurvaABC.fr3".
class TFormCurvaabc : public TelaEtiqueta {
    Q_OBJECT
public:
    explicit TFormCurvaabc(db::Connection &con, QWidget *parent = nullptr);

    QLineEdit *De = nullptr;
    QLineEdit *Ate = nullptr;
    QLineEdit *Itens = nullptr;
    QPushButton *Imprimir = nullptr;
    QPushButton *Retorna = nullptr;
    QProgressBar *Progresso = nullptr;
    db::MemTable TabRela;
    db::MemTable Empresa;

    void ImprimirClick();

private:
    db::Connection &m_con;
};
