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
// current when it closes accepted (a key typed in the list, a double click,
// its button) is the choice, and the kit screen then shows it. Esc closes it
// choosing nothing: the list is back on the kit it stood on.
class TFormVerKits : public QDialog {
    Q_OBJECT
public:
    explicit TFormVerKits(db::DataSet *kits, QWidget *parent = nullptr);
    ~TFormVerKits() override;

    Ui::TFormVerKits *ui;

    void done(int resultado) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    db::DataSet *m_kits;
    int m_linhaInicial = 0; // the list's record when it opened
    db::DataSetModel *m_modelo = nullptr;
};
