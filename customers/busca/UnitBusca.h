#pragma once
#include "customers/busca/BuscaClientes.h"
#include "core/nucleo/Grades.h"
#include "platform/db/MemTable.h"

#include <QDialog>

namespace Ui {
class TFormBusca;
}
namespace db {
class Connection;
class DataSetModel;
}
class QButtonGroup;

// "Pesquisa de Clientes", the one customer picker: at most 78 customers
// whose name, address or phone (the search type) holds the typed text, in
// that column's order. The row last touched in the list (a click, a double
// click, a key) is the choice, handed back by Escolha() as the code's plain
// number. Enter or a double click in the list closes it with the row; the
// close button and Esc close it choosing nothing (EscolhaDoSeletor), as
// does a picker closed before any choice. Nothing is written.
class TFormBusca : public QDialog {
    Q_OBJECT
public:
    explicit TFormBusca(db::Connection &con, QWidget *parent = nullptr);
    ~TFormBusca() override;

    Ui::TFormBusca *ui;

    void FormCreate();
    void FormShow();
    void Edit1Change();
    // The current row of the list becomes the choice.
    void DBGrid1Click();
    void SpeedButton1Click(); // the close button

    TipoBuscaCliente Tipo() const;
    // The code chosen (empty while nothing is).
    QString Escolha() const { return m_escolha; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *event) override;

private:
    void ajustaColunas();
    void busca(const ComandoBuscaCliente &comando);

    db::Connection &m_con;
    QString m_escolha;
    db::MemTable m_lista;
    db::DataSetModel *m_modelo = nullptr;
    QButtonGroup *m_tipos = nullptr;
    bool m_sincronizando = false;
    // Which keys choose, and the one that went down in the list.
    TeclasDoSeletor m_teclas;
    // The database's refusal is shown once, until a search succeeds again.
    bool m_erroMostrado = false;
};
