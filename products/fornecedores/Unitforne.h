#pragma once
#include "products/fornecedores/Fornecedores.h"

#include <QDialog>
#include <QList>
#include <QPair>

#include <memory>

namespace Ui {
class TFormForne;
}
namespace db {
class DataSetModel;
}
class QLineEdit;

// ".:  Cadastro de Fornecedor  :.": one supplier at a time in the fields, every
// supplier in the grid below. What is typed stays pending until "Confirmar e
// Salvar", or until the navigator, the grid or "Pesquisa" moves to another
// supplier (which saves it first); "Retornar" drops it.
//
// The code box is a way to move: leaving it with a code another supplier has
// shows that supplier (what was pending is dropped), a code nobody has
// renumbers the supplier shown once saved. Leaving it with the shown
// supplier's own code changes nothing. The buttons take no focus, so each of
// them first settles a code typed in the box and not yet taken.
class TFormForne : public QDialog {
    Q_OBJECT
public:
    explicit TFormForne(db::Connection &con, QWidget *parent = nullptr);
    ~TFormForne() override;

    Ui::TFormForne *ui;
    CadastroFornecedor &Cadastro() { return *m_cadastro; }

    void FormShow();
    void DBEdit13Exit(); // leaving the code box
    void BitBtn1Click(); // Novo Fornecedor
    void BitBtn2Click(); // Pesquisa
    void BitBtn3Click(); // Exluir
    void BitBtn4Click(); // Retornar
    void BitBtn5Click(); // Confirmar e Salvar
    void Navega(CadastroFornecedor::Movimento m);
    void DBGrid1Click(int linha);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The current supplier into the fields, the code box and the grid.
    void mostra();
    void campoDigitado(QLineEdit *campo, const QString &coluna, const QString &texto);
    // Runs the code box's leaving when a code was typed there since.
    void acertaCodigo();
    // A refusal or failure, under "ATENÇÃO".
    bool conclui(CadastroFornecedor::Resultado r, const QString &erro);
    void avisa(const QString &texto);

    db::Connection &m_con;
    std::unique_ptr<CadastroFornecedor> m_cadastro;
    db::DataSetModel *m_modelo = nullptr;
    QList<QPair<QLineEdit *, QString>> m_campos;
    bool m_codigoDigitado = false;
    bool m_mostrando = false;
};
