#pragma once
#include "platform/db/Transacao.h"
#include "products/recebimento/EntradaNota.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TFormNFEntrada;
}
namespace db {
class Connection;
}

// ".: Entrada N. Fiscais :.": a supplier's invoice received. The header
// (invoice number, date, order/observation text, supplier, order number),
// the received lines typed one by one or imported from a pending purchase
// order (a grid product's quantities typed per cell in the grid window), the
// instalments typed on "Lanc C. Pagar"; "&Processar entrada" writes it all
// in one transaction (EntradaNota) and empties the screen for the next
// invoice. "Venda" sets the product's price only when typed into: the price
// it comes up with is the product's own, kept as stored. Lines and
// instalments are this screen's own: another terminal's receipt neither sees
// nor clears them.
class TFormNFEntrada : public QDialog {
    Q_OBJECT
public:
    explicit TFormNFEntrada(db::Connection &con, QWidget *parent = nullptr);
    ~TFormNFEntrada() override;

    Ui::TFormNFEntrada *ui;
    EntradaNota &Entrada() { return *m_entrada; }

    void FormShow();
    void Edit1Enter();         // entering "Produto"
    void Edit1Exit();          // leaving "Produto"
    void Edit6Exit();          // leaving "Fornecedor"
    void SpeedButton1Click();  // product picker
    void SpeedButton2Click();  // supplier picker
    void BitBtn1Click();       // &Confirme
    void BitBtn2Click();       // &Retornar
    void BitBtn3Click();       // &Processar entrada
    void BitBtn4Click();       // &Estornar
    void BitBtn5Click();       // Importar Pedido
    void BitBtn6Click();       // Ver Pedidos
    void BitBtn7Click();       // Lanc C. Pagar
    void BitBtn8Click();       // Cad. Produtos

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The grid and "Total Custo" from the lines.
    void mostraLinhas();
    // The supplier's name beside its field, from the code in it.
    void mostraFornecedor();
    void quantidadeDaGrade(bool grade);
    void avisa(const QString &texto);
    // The cursor to the field a refusal names.
    void vaiAoCampoDe(const QString &mensagem);

    db::Connection &m_c;
    // A grid product's cells, typed in the stock movement's grid window.
    std::unique_ptr<PerguntasRecebimento> m_perguntas;
    std::unique_ptr<EntradaNota> m_entrada;
    // The receipt's tries: processed again after "não foi possível saber se
    // foi gravado", it is written only if the first try did not land.
    db::Gravacao m_gravacao;
    // The supplier recorded on the product last looked up here.
    int m_fornecedorProduto = 0;
    bool m_carregando = false;
};
