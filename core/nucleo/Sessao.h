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

// The operator and the terminal.
extern QString Operador;
extern QString OperadorMaster;
extern QString CodTerminal;
extern int NumTerminal;
extern int CaixaAtual;

// The session a screen works in: this run's two connections and who works
// at which terminal. The routing table (core/nucleo/Telas.h) gives it to the
// screens made with it, as it gives the main connection to the others; a
// screen that opens another hands its own on. A rule is given the
// connection it works on, never the session. The values are the ones above
// as they stand when read (the login sets the operator, the cash screens
// change the open session).
class Sessao {
public:
    Sessao(db::Connection &principal, db::Connection &local) : m_principal(&principal), m_local(&local) {}

    // The main database.
    db::Connection &Principal() const { return *m_principal; }
    // The terminal's own database: its cash sessions (CONTCAIXA, CONTDATA).
    db::Connection &Local() const { return *m_local; }

    const QString &Operador() const { return ::Operador; }
    int Terminal() const { return NumTerminal; }
    // This terminal's open cash session as last read, 0 when none.
    int Caixa() const { return CaixaAtual; }

private:
    db::Connection *m_principal;
    db::Connection *m_local;
};

// This run's session (TLogon's two connections). The routing table
// (core/nucleo/Telas.h) and the program's start look it up; screens are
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
