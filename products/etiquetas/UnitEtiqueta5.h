#pragma once
#include "platform/db/MemTable.h"
#include "products/etiquetas/TelaEtiqueta.h"

#include <QVector>

// "Etiquetas Codigo de Barra": one A4 sheet of 75 labels, a product per
// sheet line of five.
class TFormEtiqueta5 : public TelaEtiqueta {
    Q_OBJECT
public:
    explicit TFormEtiqueta5(db::Connection &con, QWidget *parent = nullptr);

    QVector<QLineEdit *> Codigos;
    QVector<QPushButton *> Buscas;
    QPushButton *TodasIguais = nullptr;
    QCheckBox *SemPreco = nullptr;
    QPushButton *Confirmar = nullptr;
    QPushButton *Retornar = nullptr;
    db::MemTable TabRela;

    void TodasIguaisClick();
    void ConfirmarClick();

private:
    db::Connection &m_con;
};
