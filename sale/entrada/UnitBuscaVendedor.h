#pragma once
#include <QDialog>
#include <QString>

namespace Ui {
class TFormBuscaVendedor;
}
#include "platform/db/Comando.h"
#include "platform/db/Query.h"

namespace db {
class Connection;
class DataSetModel;
} // namespace db

// "Pesquisa Vendedores": the sellers (at most 30 at a time) narrowed by a
// part of the name. A picker: closing it in any way chooses the code of the
// current row (Escolha(), empty when the list is empty).
class TFormBuscaVendedor : public QDialog {
    Q_OBJECT
public:
    explicit TFormBuscaVendedor(db::Connection &con, QWidget *parent = nullptr);
    ~TFormBuscaVendedor() override;

    Ui::TFormBuscaVendedor *ui;

    void FormCreate();
    void FormShow();
    void Edit1Change();
    void FormClose();
    QString Escolha() const { return m_escolha; }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int resultado) override;

private:
    void abre(const db::Comando &comando);
    db::Query m_busca;
    db::DataSetModel *m_modelo;
    QString m_escolha;
};
