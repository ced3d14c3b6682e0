#pragma once
#include <QDialog>

namespace db {
class Connection;
}
namespace Ui {
class TFormProtecao;
}

// The login. A name and password matching a user of KESTRUM set the
// operator's session values (LoginOk, LoginNome, LoginMaster,
// MascaraAcesso) and the shop's header; the fourth failed try of the run
// ends the program.
class TFormProtecao : public QDialog {
    Q_OBJECT
public:
    explicit TFormProtecao(db::Connection &con, QWidget *parent = nullptr);
    ~TFormProtecao() override;

    Ui::TFormProtecao *ui;

    void BitBtn1Click(); // Confirmar
    void BitBtn2Click(); // Sair

    // Failed tries since the program started.
    static int Falhas();
    static void ZeraFalhas(); // tests

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool carregaEmpresa();
    db::Connection &m_con;
};

// Reads the one EMPRESA row into the session's company header. False (with
// the reason shown) when the database refuses.
bool CarregaCabecalhoEmpresa(db::Connection &c);

// Shown on a wrong name or password, and when the tries run out.
extern const QString kLoginInvalido;
extern const QString kLoginTentativas;
