#pragma once
#include "platform/db/Query.h"

#include <QDialog>

namespace Ui {
class TFormVerPedComp;
}
namespace db {
class DataSetModel;
}

// ".: Ver pedidos pententes (Compras) :.": every pending purchase order
// (number, date, supplier's name, notes) by number, read-only. A key typed
// in the list (Enter, a letter; the arrows and page keys move), a double
// click or "Retornar" closes it with the order highlighted then as the one
// chosen; Esc closes it choosing nothing. The order screen and the goods
// receipt open it and read pedidoEscolhido() afterwards.
class TFormVerPedComp : public QDialog {
    Q_OBJECT
public:
    explicit TFormVerPedComp(db::Connection &con, QWidget *parent = nullptr);
    ~TFormVerPedComp() override;

    Ui::TFormVerPedComp *ui;
    db::Query &Lista() { return m_lista; }

    // Highlights the order with that ID (before the list is shown).
    void setPedidoAtual(int id);
    // The number of the order highlighted when the list closed; 0 when it
    // closed on an empty list or by Esc.
    int pedidoEscolhido() const { return m_numero; }
    // Its row ID (0 likewise).
    int idEscolhido() const { return m_id; }

    void FormShow();
    void FormClose();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *event) override;
    void done(int resultado) override;

private:
    db::Query m_lista;
    db::DataSetModel *m_modelo = nullptr;
    int m_numero = 0;
    int m_id = 0;
};
