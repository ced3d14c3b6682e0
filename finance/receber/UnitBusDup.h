#pragma once
#include "finance/receber/BuscaTitulos.h"
#include "platform/db/MemTable.h"

#include <QDialog>

namespace Ui {
class TFormBusDup;
}
namespace db {
class DataSetModel;
}
class QButtonGroup;

// "Localiza Duplicatas": receivable titles by part of the number, a
// customer code or part of the customer's name, open, settled or all. The
// list starts empty; "Filtrar" fills it. Enter or a double click in the
// list closes it with the number of the list's current row as its choice
// (Escolha), empty when the list has none; the close box and Esc close it
// choosing nothing. A search the database refuses leaves the list empty,
// quietly.
class TFormBusDup : public QDialog {
    Q_OBJECT
public:
    explicit TFormBusDup(db::Connection &con, QWidget *parent = nullptr);
    ~TFormBusDup() override;

    Ui::TFormBusDup *ui;

    void FormShow();
    void Button1Click(); // "Filtrar"

    FiltroTitulos Filtro() const;
    SituacaoTitulos Situacao() const;
    const db::MemTable &Lista() const { return m_lista; }
    // The number chosen, once closed.
    QString Escolha() const { return m_escolha; }

    void done(int resultado) override;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    db::Connection &m_con;
    void ajustaColunas();

    db::MemTable m_lista;
    db::DataSetModel *m_modelo = nullptr;
    QButtonGroup *m_filtros = nullptr;
    QButtonGroup *m_situacoes = nullptr;
    bool m_sincronizando = false;
    QString m_escolha;
};
