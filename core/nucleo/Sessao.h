#pragma once
#include <QString>

namespace db {
class Connection;
}

// Values of this run that every screen reads: who is logged in and with
// which rights, the terminal, the shop's header for receipts.

// Login.
extern QString LoginOk;     // "S" when a user matched
extern QString LoginNome;
extern QString LoginMaster; // "S" supervisor, "N", "B" (may not close a sale)
extern int MascaraAcesso;   // rights in force
extern QString Autorizado;  // "S" when the last authorising user is a supervisor
extern QString UsuarioAutorizador;

// The shop, from the one EMPRESA row.
extern QString NomeEmpresa;
extern QString EnderecoEmpresa;
extern QString CidadeEmpresa;
extern QString EstadoEmpresa;
extern QString CnpjEmpresa;
extern QString IEEmpresa;

// The terminal's number as its settings file holds it, for the window's
// caption ("01"); the number itself is the session's (Sessao::Terminal).
extern QString CodTerminal;

// Who works at which terminal, in which cash session: what a session's
// handles read. The program keeps one (TLogon::Valores); it changes at the
// login (operator, terminal) and where the cash session is read again
// (LeCaixaDaSessao, sale/modelo/SessaoCaixa.h), nowhere else.
struct ValoresSessao {
    QString operador;
    QString operadorMaster; // "S" supervisor, "N", "B" (may not close a sale)
    int terminal = 1;
    int caixa = 0; // this terminal's open cash session as last read, 0 when none
};

// The session a screen works in: this run's two connections and its values.
// The routing table (core/nucleo/Telas.h) gives it to the screens made with
// it, as it gives the main connection to the others; a screen that opens
// another hands its own on. It is a handle: copies read and change the same
// values, so every screen sees a cash session opened or closed on another.
// A rule is given the connection it works on and the values it needs
// (terminal, cash session) as arguments, never the session.
class Sessao {
public:
    Sessao(db::Connection &principal, db::Connection &local, ValoresSessao &valores)
        : m_principal(&principal), m_local(&local), m_valores(&valores)
    {
    }

    // The main database.
    db::Connection &Principal() const { return *m_principal; }
    // The terminal's own database: its cash sessions (CONTCAIXA, CONTDATA).
    db::Connection &Local() const { return *m_local; }

    const QString &Operador() const { return m_valores->operador; }
    const QString &OperadorMaster() const { return m_valores->operadorMaster; }
    int Terminal() const { return m_valores->terminal; }
    // This terminal's open cash session as last read, 0 when none.
    int Caixa() const { return m_valores->caixa; }

    // The login's values and the cash session read again (the handle's
    // values are shared, so these change them for every copy).
    void DefineOperador(const QString &nome, const QString &master) const
    {
        m_valores->operador = nome;
        m_valores->operadorMaster = master;
    }
    void DefineTerminal(int terminal) const { m_valores->terminal = terminal; }
    void DefineCaixa(int caixa) const { m_valores->caixa = caixa; }

private:
    db::Connection *m_principal;
    db::Connection *m_local;
    ValoresSessao *m_valores;
};

// This run's session (TLogon's two connections and values). The routing
// table (core/nucleo/Telas.h) and the program's start look it up; screens are
// given it.
Sessao SessaoDoPrograma();

// Rights bits of the users' mask.
namespace Direito {
constexpr int AbrirFecharCaixa = 1;
constexpr int ImprimirCaixa = 2;
constexpr int Retaguarda = 4;
constexpr int CadastroProdutos = 8;
constexpr int ContasReceber = 16;
constexpr int ContasPagar = 32;
constexpr int MovimentarEstoque = 64;
constexpr int SangriaReforco = 128;
constexpr int BloquearValorVenda = 256;
constexpr int CancelarItem = 512;
constexpr int SairVendaSemSenha = 1024;
constexpr int FecharTelaVenda = 2048;
constexpr int SomenteVenda = 4096;
constexpr int SomenteBalcao = 8192;
} // namespace Direito

// "S" when the bit is set in the mask (masks 0..16383); "N" otherwise,
// also for a negative mask or a bit that is not one of the weights.
QString TemPermissao(int mascara, int bit);

// Ends the program (from any screen, modal or not). Tests read whether it
// was asked with ProgramaEncerrado and undo it with RetomaPrograma.
void EncerraPrograma(int codigo = 0);
bool ProgramaEncerrado();
void RetomaPrograma();

// The program's name, as the main window's caption and its own boxes show it.
inline const QString kNomePrograma = QStringLiteral("Marvetta 25");
