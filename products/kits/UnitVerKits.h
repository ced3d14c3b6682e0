#pragma once
#include <QDialog>

namespace Ui {
class TFormVerKits;
}
namespace db {
class DataSet;
class DataSetModel;
} // namespace db

// ".: Ver Kits / Composições:.": the kits of the kit screen's list; the row
// current when it closes is the choice, and the kit screen then shows it.
class TFormVerKits : public QDialog {
    Q_OBJECT
public:
    explicit TFormVerKits(db::DataSet *kits, QWidget *parent = nullptr);
    ~TFormVerKits() override;

    Ui::TFormVerKits *ui;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    db::DataSet *m_kits;
    db::DataSetModel *m_modelo = nullptr;
};
