#pragma once
#include "platform/db/Comando.h"
#include "platform/db/DataSetModel.h"
#include "platform/db/Query.h"

#include <QDialog>

namespace Ui {
class TFormReCupom;
}

// "..:: Reimprimir Cupom ::..": lists the sale headers and shows the
// receipt of the chosen sale, rebuilt from its stored rows, in the text
// preview (which alone prints it). Changes no data.
class TFormReCupom : public QDialog {
    Q_OBJECT
public:
    explicit TFormReCupom(db::Connection &con, QWidget *parent = nullptr);
    ~TFormReCupom() override;

    Ui::TFormReCupom *ui;
    db::Query Fatura;

    void RadioGroup1Click();  // filter
    void SpeedButton1Click(); // Loc Data
    void SpeedButton2Click(); // Loc Valor
    void BitBtn1Click();      // &V-Reimprimir

protected:
    void showEvent(QShowEvent *event) override;
    void done(int r) override;

private:
    // Opens the list on the statement (closed and empty when it is empty)
    // with the cursor on its last row.
    void abre(const db::Comando &comando);
    void segueGrade();
    db::DataSetModel m_modelo;
    db::Connection &m_con;
};
