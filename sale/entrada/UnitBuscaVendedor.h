#pragma once
#include <QDialog>
#include <QString>

namespace Ui {
class TFormBuscaVendedor;
}
namespace db {
class DataSetModel;
}

// The seller search's statement for a typed text: at most 30 sellers whose
// name contains it, in name order.
QString SqlBuscaVendedor(const QString &texto);

// "Pesquisa Vendedores": the sellers (at most 30 at a time, through
// Logon->PesqBusca) narrowed by a part of the name. Closing it in any way
// hands back the code of the current row in CodigoBusca (empty when the list
// is empty).
class TFormBuscaVendedor : public QDialog {
    Q_OBJECT
public:
    explicit TFormBuscaVendedor(QWidget *parent = nullptr);
    ~TFormBuscaVendedor() override;

    Ui::TFormBuscaVendedor *ui;

    void FormCreate();
    void FormShow();
    void Edit1Change();
    void FormClose();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *event) override;
    void done(int resultado) override;

private:
    void abre(const QString &sql);
    db::DataSetModel *m_modelo;
};
