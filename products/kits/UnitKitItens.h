#pragma once
#include "platform/db/Query.h"

#include <QDialog>

namespace Ui {
class TFormKitItens;
}
namespace db {
class DataSetModel;
}

// "Itens da Composição": the components of one kit (product, quantity in one
// kit, the product's cost) and the kit's cost. The kit comes from the three
// labels its opener fills.
class TFormKitItens : public QDialog {
    Q_OBJECT
public:
    explicit TFormKitItens(db::Connection &con, QWidget *parent = nullptr);
    ~TFormKitItens() override;

    Ui::TFormKitItens *ui;

    // The kit's code, name and value as its screen shows them; its
    // components are read.
    void MostraKit(const QString &codigo, const QString &nome, const QString &valor);
    db::Query &Componentes() { return m_componentes; }
    bool NovaLinha() const { return m_novo; }

    void MostraCusto();
    void BitBtn1Click();      // Novo Prod
    void Edit1Enter();
    bool Edit1Exit();         // false: the focus went back to the code
    void SpeedButton1Click(); // the product picker
    void BitBtn4Click();      // Confirma
    void BitBtn3Click();      // Excluir

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void leComponentes();
    void avisa(const QString &texto);
    void mostraLinha(bool sim);
    db::Connection &m_con;
    db::Query m_componentes;
    db::DataSetModel *m_modelo = nullptr;
    bool m_novo = false;
    bool m_saindo = false;
};
