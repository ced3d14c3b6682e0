#pragma once
#include "finance/cadastros/FormasPagamento.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TFormFPaga;
}
namespace db {
class DataSetModel;
}

// ":: Formas de Pagamentos ::": the payment types. The four fields hold the
// type being typed; the grid below shows the types, and choosing one there
// brings it into the fields. The notes box tells what the flags mean.
class TFormFPaga : public QDialog {
    Q_OBJECT
public:
    explicit TFormFPaga(db::Connection &con, QWidget *parent = nullptr);
    ~TFormFPaga() override;

    Ui::TFormFPaga *ui;

    void FormShow();
    void Edit1Exit(); // leaving the code
    void BitBtn1Click(); // Novo
    void BitBtn4Click(); // Confirme
    void BitBtn2Click(); // Excluir
    void BitBtn3Click(); // Retornar

protected:
    void showEvent(QShowEvent *event) override;

private:
    void mostra(const CadastroFormasPagamento::Campos &c);
    void mostraAtual();
    void avisa(const QString &texto);
    std::unique_ptr<CadastroFormasPagamento> m_formas;
    db::DataSetModel *m_modelo = nullptr;
};
