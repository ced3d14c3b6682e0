#pragma once
#include "platform/db/MemTable.h"
#include "products/etiquetas/TelaEtiqueta.h"

// The range screens: every product of a code range, one row or a page of
// 25 rows each, through the screen's template.
class TelaFaixa : public TelaEtiqueta {
    Q_OBJECT
public:
    TelaFaixa(db::Connection &con, const QString &legenda, const QString &cabecalho, const QString &opcao,
              const QString &modelo, bool comSemPreco, QWidget *parent);

    QLineEdit *Inicio = nullptr;
    QLineEdit *Fim = nullptr;
    QPushButton *BuscaInicio = nullptr;
    QPushButton *BuscaFim = nullptr;
    QCheckBox *SemPreco = nullptr; // TFormEtiqueta only
    QComboBox *Opcao = nullptr;
    QProgressBar *Progresso = nullptr;
    QPushButton *Confirmar = nullptr;
    QPushButton *Retornar = nullptr;
    db::MemTable TabRela;

    void ConfirmarClick();

private:
    db::Connection &m_con;
    QString m_modelo;
};

// "Etiq simples (5x1) A4".
class TFormEtiqueta : public TelaFaixa {
    Q_OBJECT
public:
    explicit TFormEtiqueta(db::Connection &con, QWidget *parent = nullptr);
};

// "Etiqueta (Argox)  1 x 1".
class TFormEtiqueta2 : public TelaFaixa {
    Q_OBJECT
public:
    explicit TFormEtiqueta2(db::Connection &con, QWidget *parent = nullptr);
};
