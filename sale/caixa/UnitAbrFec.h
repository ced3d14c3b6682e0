#pragma once
#include "core/nucleo/Sessao.h"
#include "sale/modelo/SessaoCaixa.h"

#include <QDialog>

namespace db {
class Connection;
}
namespace Ui {
class TFormAbrFec;
}

// "Abertura e Fechamento Movimento do Caixa": opens a new cash session with
// its opening amount, closes the open one with two lines of message, or
// reopens an old one to amend it. Its checks use the state read at creation
// (and after each step of its own).
class TFormAbrFec : public QDialog {
    Q_OBJECT
public:
    explicit TFormAbrFec(const Sessao &sessao, QWidget *parent = nullptr);
    ~TFormAbrFec() override;

    Ui::TFormAbrFec *ui;

    const EstadoCaixa &Estado() const { return m_estado; }

    void BitBtn1Click(); // &Abrir Novo caixa
    void BitBtn2Click(); // &Fechar Caixa
    void BitBtn3Click(); // Reabrir &Caixa
    void BitBtn4Click(); // &Confirme (opening)
    void BitBtn6Click(); // Confirmar (reopening)
    void BitBtn7Click(); // Confirma (closing)
    void Edit3Exit();    // the reopening itself

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void leEstado();
    void mostraEstado();
    bool teclaValor(QKeyEvent *tecla);
    void mensagem(const QString &texto);
    EstadoCaixa m_estado;
    bool m_reabrindo = false;
    Sessao m_sessao;
    db::Connection &m_con;
};
