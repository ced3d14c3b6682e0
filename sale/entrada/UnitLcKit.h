#pragma once
#include <QDialog>

namespace Ui {
class TFormLcKit;
}
namespace db {
class DataSetModel;
}

// "Localiza Produto pela Composição": the kits (Tabela->TabKitMaster) with a
// search by the beginning of the name. However it is closed it hands back
// the kit it stands on in CodigoBusca and leaves the table open on it.
class TFormLcKit : public QDialog {
    Q_OBJECT
public:
    explicit TFormLcKit(QWidget *parent = nullptr);
    ~TFormLcKit() override;

    Ui::TFormLcKit *ui;

    void FormCreate();
    void Edit1Change();
    void DBGrid1Click(); // refreshes the kit label
    void FormClose();

protected:
    bool eventFilter(QObject *objeto, QEvent *event) override;
    void done(int resultado) override;

private:
    void mostraLinhaNaGrade();
    db::DataSetModel *m_modelo;
    bool m_sincronizando = false;
};
