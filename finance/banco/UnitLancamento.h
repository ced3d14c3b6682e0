#pragma once
#include "finance/banco/LivroCaixa.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

// The three entry dialogs of the bank book over one layout: date, history,
// type (D/C), code with "Ver", value; "&1-Confirmar" and "&2-Retornar".
class TelaLancamento : public QDialog {
    Q_OBJECT
public:
    enum class Modo { Inclui, Altera, Exclui };

    QLineEdit *MaskEdit1; // Data
    QLineEdit *Edit1;     // Historico
    QLineEdit *Edit2;     // Tipo (D/C)
    QLineEdit *Edit3;     // Cod Desp/Cred (none when deleting)
    QLineEdit *Edit4;     // Valor
    QPushButton *SpeedButton1 = nullptr; // Ver
    QPushButton *BitBtn1, *BitBtn2;

    CamposLancamento Campos() const;
    virtual void BitBtn1Click() = 0;
    void SpeedButton1Click();

protected:
    TelaLancamento(db::Connection &con, Modo modo, int conta, int id, QWidget *parent);
    void erro(const QString &texto = QString());
    db::Connection &m_con;
    Modo m_modo;
    int m_conta;
    Lancamento m_lanc;
    bool m_achado = false;
};

// ".: Incluir Lançamento :.": stays open after each entry, keeping the date
// and the type.
class TFormEntradax : public TelaLancamento {
    Q_OBJECT
public:
    TFormEntradax(db::Connection &con, int conta, QWidget *parent = nullptr);
    void BitBtn1Click() override;
};

// ".: Alteração de Lançamento :.": the entry with that ID.
class TFormAlterarx : public TelaLancamento {
    Q_OBJECT
public:
    TFormAlterarx(db::Connection &con, int conta, int id, QWidget *parent = nullptr);
    void BitBtn1Click() override;
};

// ".: Exclusão de Lançamento :.": the entry shown read-only, deleted after
// the question.
class TFormExcluirx : public TelaLancamento {
    Q_OBJECT
public:
    TFormExcluirx(db::Connection &con, int conta, int id, QWidget *parent = nullptr);
    void BitBtn1Click() override;
};
