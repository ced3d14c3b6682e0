#pragma once
#include "finance/banco/LivroCaixa.h"
#include "platform/db/DataSetModel.h"
#include "platform/db/Query.h"

#include <QDialog>
#include <QVariant>

class QLineEdit;
class QPushButton;
class QTableView;

// ".: Cadastra Conta Caixa :.": the bank book's accounts; closing hands back
// the number of the row it stands on.
class TFormCadBan : public QDialog {
    Q_OBJECT
public:
    explicit TFormCadBan(db::Connection &con, int contaAtual, QWidget *parent = nullptr);

    QLineEdit *Edit1;   // the account number
    QLineEdit *DBEdit1; // the name
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4;
    QTableView *DBGrid1;
    db::Query Contas;

    // The number of the row the registry stood on when it closed.
    int ContaEscolhida() const { return m_escolhida; }

    void BitBtn1Click(); // &Nova Conta
    void BitBtn2Click(); // &Confirme
    void BitBtn3Click(); // &Excluir
    void Edit1Exit();

protected:
    void done(int r) override;

private:
    db::Connection &m_con;
    void abre(int numero);
    void mostraAtual();
    void aviso(const QString &texto);
    db::DataSetModel m_modelo;
    bool m_numeroAberto = false; // after "&Nova Conta", until the field is left
    int m_nova = 0;              // a number not stored yet, to be created by "&Confirme"
    int m_escolhida = 0;
};

// "Codigos de Despesas/Creditos": the bank book's expense/credit codes;
// closing hands back the code of the row it stands on.
class TFormDespesas : public QDialog {
    Q_OBJECT
public:
    explicit TFormDespesas(db::Connection &con, QWidget *parent = nullptr);

    QLineEdit *Edit1; // code
    QLineEdit *Edit2; // name
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4;
    QTableView *DBGrid1;
    db::Query Codigos;

    QVariant CodigoEscolhido() const { return m_escolhido; }

    void BitBtn1Click(); // &Cadastrar
    void BitBtn2Click(); // &Excluir
    void BitBtn3Click(); // &Confirmar
    void Edit1Exit();

protected:
    void done(int r) override;

private:
    db::Connection &m_con;
    void abre(const QVariant &codigo);
    void mostraAtual();
    db::DataSetModel m_modelo;
    QVariant m_escolhido;
};
