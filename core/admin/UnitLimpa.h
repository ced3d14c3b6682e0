#pragma once
#include "core/nucleo/Sessao.h"
#include <QDialog>
#include <QStringList>

namespace db {
class Connection;
}
namespace Ui {
class TFormLimpa;
}

// What the data clean-up runs, in order, for the options ticked.
struct OpcoesLimpeza {
    bool excluiReceber = false;   // "Excluir Arq Contas Receber"
    bool excluiEstoque = false;   // "Excluir Arq Movimenta Estoque"
    bool excluiProdutos = false;  // "Excluir Cad de Produtos"
    bool zeraEstoque = false;     // "Produto: Zerar Estoque Total"
    bool zeraMinimo = false;      // "Produto: Zerar Estoque Minimo"
    bool zeraCaixas = false;      // "Zerar Caixas" (the steps clear the sessions anyway)
    bool exclui() const { return excluiReceber || excluiEstoque || excluiProdutos; }
};
QStringList ComandosLimpeza(const OpcoesLimpeza &o);

// "Reorganiza todos os Arquivos": prepares the main database for a fresh
// start (deletes products, receivables, the stock ledger; zeroes stock;
// detaches receivables and ledger rows from their cash sessions).
class TFormLimpa : public QDialog {
    Q_OBJECT
public:
    explicit TFormLimpa(const Sessao &sessao, QWidget *parent = nullptr);
    ~TFormLimpa() override;

    Ui::TFormLimpa *ui;

    OpcoesLimpeza Opcoes() const;
    void SpeedButton3Click(); // Executar
    void SpeedButton4Click(); // Retornar

private:
    void marca(int passo);
    Sessao m_sessao;
    db::Connection &m_con;
};
