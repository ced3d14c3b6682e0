#pragma once
#include "products/fornecedores/Fornecedores.h"

#include <QDialog>

namespace Ui {
class TFormBuscaFor;
}
namespace db {
class DataSetModel;
}

// "Localiza Fornecedor": at most 30 suppliers in name order, narrowed to those
// whose name holds what is typed. The caller creates it, shows it and frees
// it; Enter or a double click chooses the highlighted supplier (Escolha():
// empty when the list is empty), which the caller reads through
// EscolhaDoSeletor; Esc and its close button close it choosing nothing.
class TFormBuscaFor : public QDialog {
    Q_OBJECT
public:
    explicit TFormBuscaFor(db::Connection &con, QWidget *parent = nullptr);
    ~TFormBuscaFor() override;

    Ui::TFormBuscaFor *ui;
    BuscaFornecedores &Busca() { return m_busca; }
    // The code of the supplier chosen once it closed; empty before.
    QString Escolha() const { return m_escolha; }

    void FormShow();
    void Edit1Change();
    void FormClose();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *event) override;
    void done(int resultado) override;

private:
    void procura(const QString &texto);
    BuscaFornecedores m_busca;
    QString m_escolha;
    db::DataSetModel *m_modelo;
};
