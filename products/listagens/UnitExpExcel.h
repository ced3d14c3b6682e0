#pragma once
#include "products/listagens/ExportaCsv.h"

#include <QDialog>
#include <QStringList>

namespace db {
class Connection;
}
namespace Ui {
class TFormExpExcel;
}

// "Exporta para Excel": the product, supplier and customer files of the
// maker folder, each written whole by its button with the progress shown,
// then offered in the text preview.
class TFormExpExcel : public QDialog {
    Q_OBJECT
public:
    explicit TFormExpExcel(db::Connection &con, QWidget *parent = nullptr);
    ~TFormExpExcel() override;

    Ui::TFormExpExcel *ui;
    // The last export's lines, as written to its file.
    QStringList Memo1;

    void Exporta(ArquivoCsv qual);

private:
    db::Connection &m_con;
};
