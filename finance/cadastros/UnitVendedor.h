#pragma once
#include "finance/cadastros/Vendedores.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TFormVendedor;
}
namespace db {
class DataSetModel;
}
class QLineEdit;

// ".:  Cadastro de Funcionario / Vendedores :.": sellers, technicians and
// employees. The code field chooses (or creates) the seller; the fields
// below show the list's current seller and the confirm button writes them.
class TFormVendedor : public QDialog {
    Q_OBJECT
public:
    explicit TFormVendedor(db::Connection &con, QWidget *parent = nullptr);
    ~TFormVendedor() override;

    Ui::TFormVendedor *ui;

    void FormShow();
    void Edit1Exit(); // leaving the code
    void BitBtn1Click(); // &Novo
    void BitBtn2Click(); // &Alterar
    void BitBtn5Click(); // &Confirmar
    void BitBtn3Click(); // &Excluir
    void BitBtn4Click(); // &Retornar

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The data fields from the list's current row (blank and locked when
    // there is none).
    void mostraDados();
    // The code field too, as "00".
    void mostraAtual();
    void avisa(const QString &texto);
    QList<QLineEdit *> dados() const;
    std::unique_ptr<CadastroVendedores> m_vendedores;
    db::DataSetModel *m_modelo = nullptr;
};
