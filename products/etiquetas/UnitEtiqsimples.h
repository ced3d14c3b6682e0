#pragma once
#include "platform/db/MemTable.h"
#include "products/etiquetas/TelaEtiqueta.h"

class QRadioButton;

// ".: Etiquetas Simples": a label per product of a code range, five across,
// on Letter or A4, placed as etiqueta2.INI says.
class TFormEtiqsimples : public TelaEtiqueta {
    Q_OBJECT
public:
    explicit TFormEtiqsimples(db::Connection &con, QWidget *parent = nullptr);

    QLineEdit *Inicio = nullptr;
    QLineEdit *Fim = nullptr;
    QRadioButton *Carta = nullptr;
    QRadioButton *A4 = nullptr;
    QPushButton *Ajustar = nullptr;
    QPushButton *Confirmar = nullptr;
    QPushButton *Retornar = nullptr;
    db::MemTable Table1;

    void ConfirmarClick();

private:
    db::Connection &m_con;
};

// ".: Ajusta Etiqueta :.": the nine lines of etiqueta2.INI.
class TFormAjuEti2 : public TelaEtiqueta {
    Q_OBJECT
public:
    explicit TFormAjuEti2(QWidget *parent = nullptr);

    QVector<QLineEdit *> Campos;
    QPushButton *Restaurar = nullptr;
    QPushButton *Retornar = nullptr;
    QPushButton *Confirmar = nullptr;

    void RestaurarClick();
    void ConfirmarClick();
};
