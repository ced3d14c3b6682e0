#pragma once
#include "finance/cadastros/TiposBaixa.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TFormTipBaixa;
}
namespace db {
class DataSetModel;
}

// "Cadastro de Tipos": the settlement types the title files offer. The
// grid only shows them; the two fields above hold the type being typed.
class TFormTipBaixa : public QDialog {
    Q_OBJECT
public:
    explicit TFormTipBaixa(db::Connection &con, QWidget *parent = nullptr);
    ~TFormTipBaixa() override;

    Ui::TFormTipBaixa *ui;

    void FormShow();
    void Edit1Exit(); // leaving the code
    void BitBtn1Click(); // &Novo
    void BitBtn2Click(); // &Confirmar
    void BitBtn3Click(); // &Excluir
    void BitBtn4Click(); // &Retornar

protected:
    void showEvent(QShowEvent *event) override;

private:
    void mostra(const CadastroTiposBaixa::Campos &c);
    void mostraAtual();
    void avisa(const QString &texto);
    std::unique_ptr<CadastroTiposBaixa> m_tipos;
    db::DataSetModel *m_modelo = nullptr;
};
