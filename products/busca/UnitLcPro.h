#pragma once
#include "core/nucleo/Grades.h"
#include "platform/db/MemTable.h"
#include "products/busca/BuscaProdutos.h"

#include <QDialog>

namespace Ui {
class TFormLcPro;
}
namespace db {
class Connection;
class DataSetModel;
} // namespace db
class QButtonGroup;

// "Localiza Produto": at most 25 products holding the typed text in the
// chosen column (name, reference, code or barcode), with their three prices,
// and the stock of the highlighted one. The row highlighted by a click, a
// double click or a key in the list is the choice (Escolha()); typing
// chooses nothing, and a picker closed before any choice hands back an empty
// code. Nothing is written.
class TFormLcPro : public QDialog {
    Q_OBJECT
public:
    explicit TFormLcPro(db::Connection &con, QWidget *parent = nullptr);
    ~TFormLcPro() override;

    Ui::TFormLcPro *ui;

    // A text to search for by name as the screen opens (set before it is
    // shown); the search runs at once.
    void setTextoBusca(const QString &texto);

    void FormCreate();
    void FormShow();
    void Edit1Change();
    void RadioGroup1Click();
    // The highlighted row becomes the choice.
    void DBGrid1Click();

    ModoBusca Modo() const;
    // The code of the product chosen; empty while nothing is.
    QString Escolha() const { return m_escolha; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *event) override;

private:
    void montaColunas(const QStringList &titulos);
    void ajustaColunas();
    // Refills the list; after it the first row is highlighted and shown.
    void busca(const ComandoBusca &comando);
    // The current row's code, name and stock in the labels.
    void mostraProduto();

    db::Connection &m_con;
    QString m_escolha;
    db::MemTable m_lista;
    db::DataSetModel *m_modelo = nullptr;
    QButtonGroup *m_modos = nullptr;
    bool m_sincronizando = false;
    // Which keys choose, and the one that went down in the list.
    TeclasDoSeletor m_teclas;
    // The database's refusal is shown once, until a search succeeds again.
    bool m_erroMostrado = false;
};
