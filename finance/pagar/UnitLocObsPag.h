#pragma once
#include "platform/db/Query.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// ".: Localiza Titulo pelo campo Observação :.": the payable titles whose
// observations contain the text typed (at most 500, the newest written,
// which it then says under the grid), shown only.
class TFormLocObsPag : public QDialog {
    Q_OBJECT
public:
    explicit TFormLocObsPag(db::Connection &con, QWidget *parent = nullptr);

    QLineEdit *Edit1;      // Campo de localização
    QPushButton *BitBtn1;  // Filtrar
    QPushButton *BitBtn2;  // &Retorna
    QTableWidget *DBGrid1;
    QLabel *LabelLimite;   // shown when the list was cut

    void BitBtn1Click();

protected:
    void done(int r) override;

private:
    db::Query Query1;
};
