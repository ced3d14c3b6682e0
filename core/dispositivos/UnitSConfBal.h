#pragma once
#include "platform/db/Table.h"

#include <QDialog>
#include <QStringList>

namespace db {
class Connection;
}
namespace Ui {
class TFormSConfBal;
}

// The label layouts the sale screen can read, in the order of their
// numbers in EMPRESA.CONFIGBALANCA.
const QStringList &LayoutsEtiquetaBalanca();

// ":: Configura Etiqueta Balança ::": whether and how the sale screen reads
// the weight-and-price labels a shop scale prints (EMPRESA.USARBALANCA and
// EMPRESA.CONFIGBALANCA).
class TFormSConfBal : public QDialog {
    Q_OBJECT
public:
    explicit TFormSConfBal(db::Connection &con, QWidget *parent = nullptr);
    ~TFormSConfBal() override;

    Ui::TFormSConfBal *ui;

    void FormCreate();
    void Button1Click();      // "Confirmar"
    void Button2Click();      // "Retornar"
    void SpeedButton1Click(); // header close box
    void FormClose();

    void done(int r) override;

private:
    bool abreEmpresa();
    int m_layoutGuardado = 0;
    db::Connection &m_con;
    db::Table m_empresa; // the shop's one row
};
