#pragma once
#include "platform/db/MemTable.h"
#include "products/precos/Promocoes.h"

#include <QDialog>

#include <optional>

namespace Ui {
class TFormPromocao;
}
namespace db {
class Connection;
class DataSetModel;
}

// "Controle de Promoção": the products on promotion (of the group chosen) in
// a read-only list, the promotion of one picked product set or cleared, and
// the list printed. The list holds only the products on promotion.
class TFormPromocao : public QDialog {
    Q_OBJECT
public:
    explicit TFormPromocao(db::Connection &con, QWidget *parent = nullptr);
    ~TFormPromocao() override;

    Ui::TFormPromocao *ui;

    // The list the grid shows and the report prints.
    db::MemTable Lista;

    void BitBtn1Click(); // Pesquisa de Produtos
    void BitBtn2Click(); // Imprimir
    void BitBtn3Click(); // Confirmar
    void ComboBox1Change();

private:
    // The list again for the group chosen.
    void carregaLista();
    // The product shown and its entry fields emptied and hidden.
    void limpaProduto();
    void avisa(const QString &texto);

    db::Connection &m_con;
    db::DataSetModel *m_modelo = nullptr;
    std::optional<ProdutoPromocao> m_produto;
};
