#pragma once
#include "platform/db/Query.h"

#include <QDialog>

namespace db {
class Connection;
}
namespace Ui {
class TFormEmpresa;
}

// "Cadastro da Empresa": the shop's name, address, city, state, tax numbers
// and phone in the one EMPRESA row. "Retornar" saves and refreshes the
// company header that receipts and reports print; the close box saves nothing.
class TFormEmpresa : public QDialog {
    Q_OBJECT
public:
    explicit TFormEmpresa(db::Connection &con, QWidget *parent = nullptr);
    ~TFormEmpresa() override;

    Ui::TFormEmpresa *ui;

    void FormCreate();
    void BitBtn1Click(); // Retornar
    void FormClose();

    void done(int r) override;

private:
    db::Connection &m_con;
    db::Query m_empresa; // the row the fields show
};
