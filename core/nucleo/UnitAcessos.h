#pragma once
#include <QDialog>

namespace db {
class Connection;
}
namespace Ui {
class TFormAcessos;
}

// "Operação Restrita": another user's name and password let one operation
// through. Confirma looks the user up: MascaraAcesso becomes that user's
// mask, Autorizado "S" when a supervisor, UsuarioAutorizador the name.
// Cancela leaves MascaraAcesso at 0.
class TFormAcessos : public QDialog {
    Q_OBJECT
public:
    explicit TFormAcessos(db::Connection &con, QWidget *parent = nullptr);
    ~TFormAcessos() override;

    Ui::TFormAcessos *ui;

    void BitBtn1Click(); // Confirma
    void BitBtn2Click(); // Cancela

protected:
    void showEvent(QShowEvent *event) override;

private:
    db::Connection &m_con;
};

// One supervisor signature for one operation. Asks in the restricted-
// operation dialog; while the object lives the authorising user's rights are
// in force (MascaraAcesso), and when it goes the operator's own rights come
// back, whatever the answer was. So a signature never outlives its operation
// and a cancelled one never leaves the operator with fewer rights.
//
//   Autorizacao a = Autorizacao::PedeSupervisor();   // Autorizado must be "S"
//   Autorizacao a = Autorizacao::PedeDireito(1);     // the signer must hold bit 1
//   if (!a.Concedida()) { MostraMensagem(... "Usuario não autorizado" ...); return; }
class Autorizacao {
public:
    static Autorizacao PedeSupervisor();
    static Autorizacao PedeDireito(int bit);
    // The operator's own bit, else a signature holding it.
    static Autorizacao DireitoOuAssinatura(int bit);

    Autorizacao(Autorizacao &&other) noexcept;
    Autorizacao(const Autorizacao &) = delete;
    Autorizacao &operator=(const Autorizacao &) = delete;
    Autorizacao &operator=(Autorizacao &&) = delete;
    ~Autorizacao();

    bool Concedida() const { return m_concedida; }

    static Autorizacao Construida(int mascaraOperador, bool concedida);

    // Signatures being asked or in force, nested ones included.
    static int EmCurso();

private:
    Autorizacao(int mascaraOperador, bool concedida);
    int m_mascaraOperador;
    bool m_concedida;
    bool m_ativa = true;
};

// Shows "Usuario não autorizado" (the common refusal).
void NegaAcesso();

// The operator's own rights. MascaraAcesso is 0 while the dialog is up and
// the signer's while an Autorizacao lives; what locks or frees the
// operator's own fields (the sale screen's price lock) reads this instead, so
// a timer that runs meanwhile never hands the operator the signer's rights.
int MascaraOperador();
