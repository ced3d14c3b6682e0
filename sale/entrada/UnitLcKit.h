#pragma once
#include "platform/db/Table.h"

#include <QDialog>

namespace Ui {
class TFormLcKit;
}
namespace db {
class Connection;
class DataSetModel;
} // namespace db

// "Localiza Produto pela Composição": the kits (KITMASTER in code order) with
// a search by the beginning of the name. A picker: Enter in the list closes
// it with the kit it stands on as the choice (Escolha()); Esc closes it
// choosing nothing.
class TFormLcKit : public QDialog {
    Q_OBJECT
public:
    explicit TFormLcKit(db::Connection &con, QWidget *parent = nullptr);
    ~TFormLcKit() override;

    Ui::TFormLcKit *ui;

    void FormCreate();
    void Edit1Change();
    void DBGrid1Click(); // refreshes the kit label
    void FormClose();
    QString Escolha() const { return m_escolha; }
    // The kits listed, on the current one.
    db::Table &Kits() { return m_kits; }

protected:
    bool eventFilter(QObject *objeto, QEvent *event) override;
    void done(int resultado) override;

private:
    void mostraLinhaNaGrade();
    db::Table m_kits;
    db::DataSetModel *m_modelo;
    QString m_escolha;
    bool m_sincronizando = false;
};
