/*
 * Declares the dialog whose typed code, group and copies ConfirmarClick turns into the rows of
 * TabRela.
 */
#pragma once
#include "platform/db/MemTable.h"
#include "products/etiquetas/TelaEtiqueta.h"

// "Etiquetas p/Gôndolas": shelf labels of one code or of a group.
class TFormEtiqueta6 : public TelaEtiqueta {
    Q_OBJECT
public:
    explicit TFormEtiqueta6(db::Connection &con, QWidget *parent = nullptr);

    QLineEdit *Codigo = nullptr;
    QPushButton *Busca = nullptr;
    QComboBox *Grupo = nullptr;
    QLineEdit *Copias = nullptr;
    QProgressBar *Progresso = nullptr;
    QPushButton *Confirmar = nullptr;
    QPushButton *Retornar = nullptr;
    db::MemTable TabRela;
    // Template chosen by the latest ConfirmarClick that got its rows built; empty until then.
    QString ModeloUsado;

    void ConfirmarClick();

private:
    db::Connection &m_con;
};
