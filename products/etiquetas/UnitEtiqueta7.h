#pragma once
#include "platform/db/MemTable.h"
#include "products/etiquetas/Etiquetas.h"
#include "products/etiquetas/TelaEtiqueta.h"

// The single-product label screens: a quantity of labels of one product,
// the screen staying open for the next.
class TelaProduto : public TelaEtiqueta {
    Q_OBJECT
public:
    TelaProduto(db::Connection &con, const QString &cabecalho, bool mini, QWidget *parent);

    QLineEdit *Codigo = nullptr;
    QPushButton *Busca = nullptr;
    QLineEdit *Quantidade = nullptr;
    QPushButton *Gerar = nullptr;
    QPushButton *Retornar = nullptr;
    QPushButton *Fechar = nullptr;
    db::MemTable Etiqueta;
    db::MemTable Etiqueta2;

    void GerarClick();

protected:
    virtual void mostra(const etiquetas::ResultadoProduto &r) = 0;

private:
    db::Connection &m_con;
    bool m_mini;
    const QString m_rotuloQuantidade = QStringLiteral("Quatidade de Etiqueta de cada");
};

// "Etiqueta 2x (destaca)": two-part tear-off price labels.
class TFormEtiqueta7 : public TelaProduto {
    Q_OBJECT
public:
    explicit TFormEtiqueta7(db::Connection &con, QWidget *parent = nullptr);

protected:
    void mostra(const etiquetas::ResultadoProduto &r) override;
};
