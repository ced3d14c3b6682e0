#pragma once
// The line entry screens of the order screen and the catalogue picker.
#include "service/ordens/OrdemServico.h"

#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
namespace db {
class Connection;
class DataSetModel;
}

// ".: Localizar Serviços :.": the catalogue; the caller takes the entry that
// is current when it closes (Escolha, for EscolheCodigo).
class TFormLocServ : public QDialog {
    Q_OBJECT
public:
    explicit TFormLocServ(db::Connection &con, QWidget *parent = nullptr);
    ~TFormLocServ() override;

    QTableView *DBGrid1 = nullptr;
    QPushButton *BitBtn1 = nullptr; // Retornar
    QString CodigoEscolhido() const;
    QString Escolha() const { return CodigoEscolhido(); }
    servico::CatalogoServicos &Catalogo() { return *m_catalogo; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<servico::CatalogoServicos> m_catalogo;
    db::DataSetModel *m_modelo = nullptr;
};

// "..: Cadastro de Serviço :..": one service of an order, up to five
// description lines, written as one row per line in one transaction.
class TFormIncServ : public QDialog {
    Q_OBJECT
public:
    TFormIncServ(db::Connection &con, int numeroOrdem, QWidget *parent = nullptr);

    QLineEdit *Edit1 = nullptr;     // service code
    QPushButton *SpeedButton1 = nullptr; // Loc.Serviço
    QLineEdit *Edit2 = nullptr;     // Serviço
    QLineEdit *Outras[4] = {};      // further description lines
    QLineEdit *Edit7 = nullptr;     // Quantidade
    QLineEdit *Edit8 = nullptr;     // Valor
    QLineEdit *Edit9 = nullptr;     // the order number (hidden)
    QPushButton *BitBtn1 = nullptr; // Confimar
    QPushButton *BitBtn2 = nullptr; // Retornar

    void Edit1Exit();
    void SpeedButton1Click();
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    db::Connection &m_con;
    QList<QWidget *> m_ordem;
    int m_numero;
};

// "..: Informar peços usadas no serviço :..": one part of an order.
class TFormIncPeca : public QDialog {
    Q_OBJECT
public:
    TFormIncPeca(db::Connection &con, int numeroOrdem, QWidget *parent = nullptr);

    QLineEdit *Edit1 = nullptr;     // Produto
    QPushButton *SpeedButton1 = nullptr; // product picker
    QLabel *Label2 = nullptr;       // the product's name
    QLineEdit *Edit2 = nullptr;     // Quantidade
    QLineEdit *Edit3 = nullptr;     // Valor
    QLineEdit *Edit4 = nullptr;     // the order number (hidden)
    QPushButton *BitBtn1 = nullptr; // Confimar
    QPushButton *BitBtn2 = nullptr; // Retornar

    void Edit1Exit();
    void SpeedButton1Click();
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    db::Connection &m_con;
    QList<QWidget *> m_ordem;
    int m_numero;
};

// "..:: Cadastro de Serviços ::..": the service catalogue. A name or price
// typed into the entry shown is saved by "Confirma", and before anything
// shows another entry (the navigator, the grid, another code, "Novo") or
// closes the screen; a price that is no number, negative or too large is
// refused with a message and the screen stays on the entry as typed.
class TFormCadServ : public QDialog {
    Q_OBJECT
public:
    explicit TFormCadServ(db::Connection &con, QWidget *parent = nullptr);
    ~TFormCadServ() override;

    QLineEdit *Edit1 = nullptr;     // Codigo
    QPushButton *BitBtn1 = nullptr; // Novo
    QPushButton *Navegador[4] = {}; // first, prior, next, last
    QLineEdit *DBEdit1 = nullptr;   // Serviço
    QLineEdit *DBEdit2 = nullptr;   // Valor
    QPushButton *BitBtn2 = nullptr; // Retornar
    QPushButton *BitBtn3 = nullptr; // Excluir
    QPushButton *BitBtn4 = nullptr; // Confirma
    QTableView *DBGrid1 = nullptr;
    servico::CatalogoServicos &Catalogo() { return *m_catalogo; }

    void Edit1Exit();
    void BitBtn1Click();
    void BitBtn3Click();
    void BitBtn4Click();
    // A name or price typed into the entry shown and not yet saved.
    bool Pendente() const;

    void done(int r) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void mostra(bool codigo = true);
    // Saves the name and price in the fields into the entry shown, the
    // price as its field reads it (*valorRecusado when it was refused).
    bool grava(QString *erro, bool *valorRecusado);
    // Before the screen shows another entry: what is pending saved, a
    // refusal shown (false, the screen stays as it is).
    bool assenta();
    std::unique_ptr<servico::CatalogoServicos> m_catalogo;
    db::DataSetModel *m_modelo = nullptr;
    QString m_nomeMostrado, m_valorMostrado; // the fields as the entry filled them
    bool m_mostrando = false;
    bool m_saindo = false;
};
