#pragma once
#include "finance/cadastros/FormasPagamento.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TFormBuscaFpagto;
}
namespace db {
class DataSetModel;
}

// The payment-type picker: at most 30 types, narrowed by a part of the
// name as it is typed. Enter or a double click closes it with the code of
// the current row as its choice (Escolha), empty when the list is empty;
// Esc and its close button close it choosing nothing (EscolhaDoSeletor).
class TFormBuscaFpagto : public QDialog {
    Q_OBJECT
public:
    explicit TFormBuscaFpagto(db::Connection &con, QWidget *parent = nullptr);
    ~TFormBuscaFpagto() override;

    Ui::TFormBuscaFpagto *ui;

    void FormShow();
    void Edit1Change();
    void FormClose();
    // The code chosen, once closed.
    QString Escolha() const { return m_escolha; }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int resultado) override;

private:
    void primeiraLinha();
    std::unique_ptr<BuscaFormaPagamento> m_busca;
    db::DataSetModel *m_modelo;
    QString m_escolha;
};
