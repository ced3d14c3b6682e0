#pragma once
#include "core/nucleo/Sessao.h"
#include "platform/db/MemTable.h"

#include <QDate>
#include <QDialog>

namespace Ui {
class TFormFecMes;
}
namespace db {
class Connection;
}

// "Faturamento por Periodo": the payment rows of a period summed per
// emission date into seven payment-type columns and "Outros", on the
// report TFormFecMesQui2.
class TFormFecMes : public QDialog {
    Q_OBJECT
public:
    explicit TFormFecMes(const Sessao &sessao, QWidget *parent = nullptr);
    ~TFormFecMes() override;

    Ui::TFormFecMes *ui;
    // One row per emission date: Caixa and Terminal (those of the last
    // payment row added to it), Data, f1..f7 (payment types 1 to 7), f8
    // (8 or more, or a code that is not a number). Kept in Caixa order.
    db::MemTable TabRela;

    // The payment-type code of a payment row: the first two characters of
    // its trimmed number; 10 when they are not a number.
    static int CodigoPagamento(const QString &duplicata);
    // Fills TabRela from the payment rows issued from `de` to `ate` that
    // have a due date. False with erro when the database refuses.
    bool MontaTabRela(const QDate &de, const QDate &ate, QString *erro);

    void BitBtn1Click(); // Imprimir

protected:
    void done(int r) override;

private:
    Sessao m_sessao;
    db::Connection &m_con;
};
