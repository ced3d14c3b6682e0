#pragma once
#include "core/nucleo/Sessao.h"
#include "platform/db/Query.h"

#include <QDialog>

namespace Ui {
class TFormOrca;
}
class VendaAtual;
namespace db {
class Connection;
class DataSetModel;
}
namespace ui {
class TeclasAplicacao;
}

// "Arquivos de Orçamentos": the open quotes (not billed, with a customer),
// newest first, with their customer's name. Opened over the sale screen,
// it bills the quote its number field names into the sale in progress
// (F7), deletes it with its lines (F3) or closes (F5). The number field
// follows the list's row; a number typed there selects its row. Billing goes
// through the sale's own quote billing, so the quote's lines come in priced
// less its discount, and the sale screen redraws itself once this closes.
class TFormOrca : public QDialog {
    Q_OBJECT
public:
    explicit TFormOrca(const Sessao &sessao, QWidget *parent = nullptr);
    ~TFormOrca() override;

    Ui::TFormOrca *ui;

    void FormCreate();
    void BitBtn1Click(); // [F3]-Exc Orçamento
    void BitBtn2Click(); // [F5]-Retornar
    void BitBtn3Click(); // [F7]-Faturar Orçamento

    // The open quotes as listed.
    db::Query &Lista() { return m_lista; }
    // Reads the list again, keeping the row of `numero` when it is still there.
    void Recarrega(int numero = 0);
    // The sale F7 bills into (the sale screen underneath); none: F7 does nothing.
    void setVenda(VendaAtual *venda) { m_venda = venda; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    Sessao m_sessao;
    db::Connection &m_con;
    VendaAtual *m_venda = nullptr;
    void tecla(int t);
    // The quote the number field names, when it is one of the list's.
    bool numeroDaLista(int *numero);
    void mostraLinha();
    void ajustaColunas();

    db::Query m_lista;
    db::DataSetModel *m_modelo = nullptr;
    ui::TeclasAplicacao *m_teclas = nullptr;
    bool m_sincronizando = false;
    bool m_erroMostrado = false;
};
