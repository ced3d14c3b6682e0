#pragma once
#include "platform/db/Query.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

// Kits: a named set of products sold as one item at one price. The header
// (KITMASTER: code, name, sale value VALOT) and its components (KITPROD: the
// kit's code, a product code CODPROD and the quantity QUANT of it in one
// kit; the same product may come in several rows, each counting). The kit's
// cost is never stored: the sum of QUANT times the product's CUSTO, read by
// the product's code. The sale screen sells a kit as "/" and its code.

inline const QString kMsgCodigoKitExiste = QStringLiteral("         Codigo Ja Existe, escolha outro..       ");
inline const QString kMsgCodigoKitLongo = QStringLiteral("   Codigo do kit com no maximo 10 caracteres..   ");
inline const QString kMsgKitExcluido = QStringLiteral("   Este kit foi excluido em outro terminal..   ");
inline const QString kMsgExcluiRegistroKit = QStringLiteral("Deseja Excluir Este Registro ?");
inline const QString kMsgSelecioneComposicao = QStringLiteral("  Selecione uma composição..  ");
inline const QString kMsgProdutoKitNaoLocalizado = QStringLiteral("         Produto não localizado          ");
inline const QString kMsgKitNaoLocalizado = QStringLiteral("        Kit Nao Localizado          ");
inline const QString kMsgKitSemComposicao = QStringLiteral("   Kit sem composição: nada foi baixado do estoque..   ");
// The fields as their screens label them, which a refusal names: the
// registry's, a component's, the write-off's.
inline const QString kCampoCodigoKit = QStringLiteral("Codigo");
inline const QString kCampoNomeKit = QStringLiteral("Nome");
inline const QString kCampoValorKit = QStringLiteral("Valor");
inline const QString kCampoProdutoKit = QStringLiteral("Cod Produto");
inline const QString kCampoQuantidadeKit = QStringLiteral("Quantidade");
inline const QString kCampoKitBaixa = QStringLiteral("Cod do Kit");
inline const QString kCampoDataKit = QStringLiteral("Data");
inline const QString kCampoHistoricoKit = QStringLiteral("Historico");
inline const QString kCampoMargemKit = QStringLiteral("Margem");
// A component sold by size and colour: its stock is kept per cell, and a
// kit's write-off names no cell.
QString MsgComponenteComGrade(const QString &codigo, const QString &nome);

inline constexpr int kTamanhoCodigoKit = 10; // KITMASTER.CODIGO, KITPROD.CODIGO
inline constexpr int kTamanhoNomeKit = 30;   // KITMASTER.NOME

// A refusal of the registry's code, naming the field: "Codigo: Codigo Ja Existe, ...".
QString MsgCodigoKit(const QString &mensagem);
// A typed kit code as stored: trimmed, in capitals.
QString CodigoKit(const QString &texto);
// A typed kit name as stored: in capitals (whole: the registry refuses one
// its column cannot hold).
QString NomeKit(const QString &texto);
// A typed sale value, money (quantia::LeTipo): blank is 0; anything but a
// number (a "R$", letters), below 0 or above 9.999.999,99 is refused (false)
// with the message naming "Valor".
bool ValorKit(const QString &texto, double *valor, QString *erro = nullptr);
// A typed quantity of a component: above 0 and within a quantity's range
// (quantia::LeAcimaDeZero), else false with the message naming "Quantidade".
bool QuantidadeKit(const QString &texto, double *quantidade, QString *erro = nullptr);

// The kit registry: every kit (ID, CODIGO, NOME, VALOT) in code order with a
// current row, and the writes of its screen. Each write reads again what it
// decides on inside its own transaction.
class CadastroKits {
public:
    explicit CadastroKits(db::Connection &c);

    db::Query &Lista() { return m_lista; }
    bool TemAtual() const { return m_lista.Active() && !m_lista.IsEmpty(); }
    int IdAtual() const;
    QString CodigoAtual() const;

    // Reads the list again and stands on the kit with that ID (the first
    // kit when it is gone or 0).
    bool Recarrega(QString *erro, int id = 0);

    enum class Resultado { Feito, Vazio, CodigoExiste, CodigoLongo, TextoInvalido, ValorInvalido, NaoExiste, Falhou };

    // "Novo Kit", leaving the code typed: Vazio for a blank code, CodigoLongo
    // for one over 10 characters, TextoInvalido for a character outside the
    // shop's set, CodigoExiste when a kit has it (each with its message
    // naming "Codigo"); Feito with the code as it will be stored in *codigo.
    Resultado ConfereNovo(const QString &texto, QString *codigo, QString *erro);

    // "Confirma". With `novo` set, stores a new kit with that code (looked
    // up again inside the write, with the registry's lock taken, so two
    // terminals cannot both store one code); else the current kit's name and
    // value (its code never changes). A value refused by ValorKit
    // (ValorInvalido) or a name its column cannot hold whole (TextoInvalido,
    // naming "Nome") stores nothing. The list is read again and stands on the
    // kit.
    Resultado Salva(const QString &novo, const QString &nome, const QString &valor, QString *erro);

    // "Excluir": the current kit and all its components, in one transaction.
    // The list is read again and stands on the kit that took its place.
    Resultado Exclui(QString *erro);

private:
    db::Connection &m_c;
    db::Query m_lista;
};

// --- Components ---------------------------------------------------------------------

// A kit's components (ID, CODIGO, CODPROD, QUANT, and the product's NOME and
// cost VALOR read by its code; empty when no product has it) in the order
// they were stored.
bool AbreComponentes(db::Query &q, const QString &kit, QString *erro = nullptr);
// The kit's cost over rows opened by AbreComponentes: QUANT times the
// product's cost, a component without product adding nothing.
double CustoComponentes(db::DataSet &componentes);
// The kit's cost read from the database; false with the text on error.
bool CustoKit(db::Connection &c, const QString &kit, double *custo, QString *erro = nullptr);

// Whether a kit has that code (KITMASTER); its name in *nome.
bool LocalizaKit(db::Connection &c, const QString &kit, bool *achou, QString *nome = nullptr,
                 QString *erro = nullptr);
// The product with that code (the first stored): its name.
bool LocalizaProduto(db::Connection &c, const QString &codigo, bool *achou, QString *nome = nullptr,
                     QString *erro = nullptr);

enum class ResultadoComponente { Feito, Abandonado, KitNaoLocalizado, ProdutoNaoLocalizado, QuantidadeInvalida, Falhou };
// The component editor's "Confirma": the product code normalised as code
// fields do (7 is 000007, a code with letters only trimmed) and the
// quantity typed. A blank code abandons the line; a kit or product not
// found ("Cod Produto: ...") or a quantity QuantidadeKit refuses stores
// nothing.
ResultadoComponente IncluiComponente(db::Connection &c, const QString &kit, const QString &produto,
                                     const QString &quantidade, QString *erro = nullptr);
bool ExcluiComponente(db::Connection &c, int id, QString *erro = nullptr);

// --- Kit stock movement ---------------------------------------------------------------

// "Kit/" and the history typed, as the ledger keeps it.
QString HistoricoBaixaKit(const QString &historico);

enum class ResultadoBaixa { Feito, DadosInvalidos, KitNaoLocalizado, SemComposicao, ComponenteComGrade, Falhou };
// Writes off the components of `quantidade` kits on the date typed
// (dd/mm/yy): one ledger exit per component row of QUANT times the number of
// kits, with "Kit/" and the history, and the product's ESTGERAL lowered by
// the same (a component whose product is gone still gets its row). All of it
// in one transaction: a failure leaves nothing. DadosInvalidos, nothing
// written, with the message naming the field: a date that does not exist or
// none ("Data"), a history the ledger cannot hold whole after "Kit/"
// ("Historico"), a quantity empty, 0, no number or beyond a quantity's limit
// of either sign, or a component's exit beyond it ("Quantidade"). A kit
// nobody has: KitNaoLocalizado naming "Cod do Kit". A kit with a grid product
// among its components (sizes and colours, whose stock is the cells') is
// refused whole, ComponenteComGrade naming the first one: an exit with no
// cell would leave the cells adding up to more than the stock.
// *linhas: the ledger rows written.
ResultadoBaixa BaixaEstoqueKit(db::Connection &c, const QString &kit, const QString &data, const QString &historico,
                               const QString &quantidade, int *linhas = nullptr, QString *erro = nullptr);

// --- The shop's mark-up ---------------------------------------------------------------

// EMPRESA.VENDA holds a whole percentage: 62,5 is stored as 63.
int MargemInteira(double margem);
// Stores the mark-up worked out by the composition: a percentage above
// -100 % (every price would be 0 or below) and not past 999,99, else
// refused naming "Margem", nothing stored.
bool GravaMargemVenda(db::Connection &c, double margem, QString *erro = nullptr);
// An empty mark-up (not a number) becomes 0.
bool ZeraMargemVendaVazia(db::Connection &c, QString *erro = nullptr);

// --- Sale-price composition -------------------------------------------------------------

// The six percentages (freight, ICMS difference, IPI, ISS, profit, others),
// one a line of this settings file.
inline const QString kArquivoCalculo = QStringLiteral("C:\\kestrum\\tamsa\\calculo.INI");
inline constexpr int kCaixasCalculo = 6;
// The six boxes as the file holds them; "0" for a box the file has no line
// for (no file, or a short one).
QStringList LeCalculo();
// Each box's text, or "0" for one that is not a number.
QStringList CaixasCalculo(const QStringList &caixas);
// A box as typed on "Retornar/Confirmar": blank (0) or a share of the price
// above -100 % up to 100 %. False with the message naming the box
// (`rotulo`, its caption) otherwise: "45,0O" is refused, never counted as 0.
bool ConfereCaixaCalculo(const QString &rotulo, const QString &texto, QString *erro);
// The boxes together: the mark-up they give, as the shop stores it (a whole
// percentage), must stay above -100 %, or every price worked out from a
// cost with it is 0 or below; so the six add up to less than 199,5. False
// with the message otherwise.
bool ConfereSomaCalculo(const QStringList &caixas, QString *erro);
// 100 less the six percentages (a box that is not a number counts 0).
double ResultadoCalculo(const QStringList &caixas);
// The result as a plain number text with the decimal comma: 62,5.
QString TextoResultadoCalculo(double resultado);
// Writes the six boxes (a non-number as "0") as the file's lines.
bool GravaCalculo(const QStringList &caixas, QString *erro = nullptr);

// --- Reports -------------------------------------------------------------------------

// The kit listing's rows: CODIGO, NOME, VALOT of every kit in code order.
bool AbreListagemKits(db::Query &q, QString *erro = nullptr);
// The technical sheet's rows of one kit: CODPROD, NOME, QUANT, CUSTO (the
// product's, 0 when not found) and TOTAL (CUSTO times QUANT).
bool AbreFichaTecnica(db::Query &q, const QString &kit, QString *erro = nullptr);
