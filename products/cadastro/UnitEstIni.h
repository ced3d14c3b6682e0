#pragma once
#include <QDialog>
#include <QString>

namespace Ui {
class TFormEstIni;
}
namespace db {
class Connection;
}

// "Estoque Inicial": the opening stock of the product the registry has just
// saved (`codigo`). Closing it, whichever way, writes the
// quantity as the product's first ledger entry (0 when nothing, or no
// number, was typed).
class TFormEstIni : public QDialog {
    Q_OBJECT
public:
    TFormEstIni(db::Connection &con, const QString &codigo, QWidget *parent = nullptr);
    ~TFormEstIni() override;

    Ui::TFormEstIni *ui;

    void FormShow();
    void done(int r) override;
    // Whether the entry was written when the dialog closed.
    bool Gravado() const { return m_gravado; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    db::Connection &m_con;
    QString m_codigo;
    bool m_fechado = false;
    bool m_gravado = false;
};
