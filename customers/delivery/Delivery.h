#pragma once
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace db {
class Connection;
}

// Delivery: orders taken by phone (DELIVERE with its lines in DELIITEM), the
// couriers (DELICAD) and districts with their fees (ENTREGA), the slips and
// the billing's item lines, the delivery sales of the reports. Values reach
// the statements bound, never as text; each user action that writes several
// rows does so in one transaction.

// --- Messages ------------------------------------------------------------------------

inline const QString kMsgTelefoneInvalido =
    QStringLiteral("|   Telefone inválido, digite somente números (sem DDD)   |");
inline const QString kMsgCaixaFechadoDelivery =
    QStringLiteral("|       Caixa Fechado...  Favor Abrir primeiro o Caixa.       |");
inline const QString kMsgProdutoNaoLocalizadoDelivery = QStringLiteral("        Produto Nao Localizado          ");
inline const QString kMsgInformarQuantidade = QStringLiteral("|  Informar uma quantidade         |");
inline const QString kMsgErroPreenchimentoEntrega = QStringLiteral("|        Erro no preenchimento....         |");
inline const QString kMsgExcluirRegistro = QStringLiteral("Deseja Excluir Este Registro ?");
inline const QString kMsgVendaEmAndamento = QStringLiteral("Venda em andamento no PDV será descartada. Confirma?");
inline const QString kMsgErroAbrirArquivo = QStringLiteral(" Erro ao abrir o arquivo  ");
inline const QString kSelecioneEntregador = QStringLiteral("Selecione um Entregador");
inline const QString kSelecioneLocal = QStringLiteral("Selecione Local Entrega");
inline const QString kStatusProducao = QStringLiteral("PRUDUCAO");
inline const QString kStatusSaiu = QStringLiteral("SAIU P/ENTREGA");
inline const QString kNomeTaxaEntrega = QStringLiteral("Taxa de Entrega");
inline const QString kMsgBairroObrigatorio = QStringLiteral("|   Informar o nome do Bairro   |");
inline const QString kMsgBairroLongo = QStringLiteral("|   Bairro com no maximo 20 caracteres   |");
inline const QString kMsgTaxaEntregaInvalida =
    QStringLiteral("|   Taxa invalida, digite um valor de 0,00 a 9999,99 (ex.: 5,50)   |");

// --- Couriers (DELICAD) --------------------------------------------------------------

struct Entregador {
    int id = 0;
    int codigo = 0;
    QString nome, endereco, cidade, estado, fone;
};

// Every courier, by code ("codigo") or by name ("nome").
bool ListaEntregadores(db::Connection &c, bool porNome, QList<Entregador> *lista, QString *erro);
// "&Novo": the highest code of the list + 1 with six digits ("000001" for none).
QString ProximoCodigoEntregador(const QList<Entregador> &lista);

enum class GravacaoEntregador { Gravado, Erro };
inline const QString kCampoCodigoEntregador = QStringLiteral("Codigo");
// "Confirmar": a code that is not a whole number from 1 up, or a text its
// column cannot hold whole, stores nothing (Erro, the message naming the
// field). An existing code is changed; a new one inserted. With `novo` (the
// code "&Novo" proposed) a code another terminal stored meanwhile gives way
// to the next free one, drawn inside the inserting transaction after raising
// the GERAID row. *codigo gets the code stored.
GravacaoEntregador GravaEntregador(db::Connection &c, const QString &codigoDigitado, const Entregador &dados, bool novo,
                                   int *codigo, QString *erro);
bool ExcluiEntregador(db::Connection &c, int id, QString *erro);

// --- Districts (ENTREGA) -------------------------------------------------------------

struct LocalEntrega {
    int id = 0;
    QString bairro;
    double taxa = 0;
};

bool ListaLocais(db::Connection &c, QList<LocalEntrega> *lista, QString *erro);
// A fee typed: "." read as ",", anything that is not a number is 0.
double TaxaDigitada(const QString &texto);
// The largest fee a district takes.
inline constexpr double kTaxaEntregaMaxima = 9999.99;
enum class CampoLocal { Nenhum, Bairro, Taxa };
// A district as typed, checked before anything is written: a name (trimmed)
// of 1 to 20 characters and a fee from 0 to kTaxaEntregaMaxima ("." read as
// ",", blank as 0). The field at fault, with its message in *mensagem;
// Nenhum with the fee in *valor.
CampoLocal ConfereLocal(const QString &bairro, const QString &taxa, double *valor, QString *mensagem);
// "Confirme": the district named (trimmed) gets the fee, or is created with
// it; what ConfereLocal refuses writes nothing (its message in *erro).
bool GravaLocal(db::Connection &c, const QString &bairro, const QString &taxa, QString *erro);
bool ExcluiLocal(db::Connection &c, int id, QString *erro);

// --- Customers of the phone orders ---------------------------------------------------

struct ClienteEntrega {
    int codigo = 0;
    QString nome, endereco, bairro, cidade, estado, ref, fax;
};

// A phone typed without area code: digits only, 1 to 2147483647 (a
// customer code). False for anything else.
bool TelefoneValido(const QString &texto, int *fone);
bool LeClienteEntrega(db::Connection &c, int codigo, ClienteEntrega *cliente, bool *achado, QString *erro);
// The customer whose code is the phone; a row holding only ID and CODIGO is
// created when there is none (once, however many terminals ask at once).
bool ClienteDoTelefone(db::Connection &c, int fone, ClienteEntrega *cliente, QString *erro);
// "Confirme" of the customer's data: name, address, district, city,
// reference, state, each whole in its column (or refused naming the field).
bool GravaClienteEntrega(db::Connection &c, const ClienteEntrega &cliente, QString *erro);

// --- Orders ---------------------------------------------------------------------------

struct PedidoEntrega {
    int id = 0;
    int codigo = 0;
    QDate data;
    QString hora, status, cliente, fone;
    double valor = 0;
    std::optional<int> motoboy;
    std::optional<int> entrega;
    // From the courier and district rows (empty when none or deleted).
    QString bairro;
    double taxa = 0;
    QString nomeEntregador;

    bool TemLocal() const { return !bairro.trimmed().isEmpty(); }
    bool TemEntregador() const { return !nomeEntregador.trimmed().isEmpty(); }
};

struct ItemEntrega {
    int id = 0;
    QString codigo, nomeProduto, obs;
    double quant = 0;
    double valor = 0;
    double Total() const { return quant * valor; }
};

// The open order of a phone, opened when there is none, in one transaction
// after raising the GERAID row: one order per phone across terminals.
bool AbrePedidoEntrega(db::Connection &c, int fone, const QString &nomeCliente, int *pedido, QString *erro);
// The open orders by the time they were taken (then by number).
bool ListaPedidos(db::Connection &c, QList<PedidoEntrega> *lista, QString *erro);
bool LePedido(db::Connection &c, int id, PedidoEntrega *pedido, bool *achado, QString *erro);
bool ItensPedido(db::Connection &c, int pedido, QList<ItemEntrega> *itens, QString *erro);

// The captions of the order shown.
QString LegendaEntregador(const PedidoEntrega &p);
QString LegendaLocal(const PedidoEntrega &p);
// What the sale of the order charges, in cents: its lines as billed
// (LinhasFaturadas, joined unless `juntar` is false) and, with a district,
// the fee, each line rounded as the counter rounds a line and its ledger row
// (Centavos::DaLinha). Joined fractions can differ by a cent from the order's
// lines rounded one by one.
qint64 TotalCentavos(const QList<ItemEntrega> &itens, const PedidoEntrega &p, bool juntar);
// VALOR rewritten when it differs (as "0.00") from the total; *mudou says so.
bool AtualizaValorPedido(db::Connection &c, const PedidoEntrega &p, qint64 totalCentavos, bool *mudou, QString *erro);

bool AtribuiEntregador(db::Connection &c, int pedido, int entregador, QString *erro);
bool AtribuiLocal(db::Connection &c, int pedido, int local, QString *erro);
bool MarcaStatus(db::Connection &c, int pedido, const QString &status, QString *erro);
// An order and its lines, together.
bool ExcluiPedidoEntrega(db::Connection &c, int pedido, QString *erro);
bool ExcluiItem(db::Connection &c, int item, QString *erro);

// A product by the code as typed (six digits when a whole number).
bool LeProdutoEntrega(db::Connection &c, const QString &codigo, QString *nome, double *valor, bool *achado,
                      QString *erro);

enum class InclusaoItem { Incluido, Fim, SemQuantidade, ProdutoNaoLocalizado, Erro, PedidoFaturado };
inline const QString kCampoQuantidadeEntrega = QStringLiteral("Quantidade");
inline const QString kCampoObsEntrega = QStringLiteral("Observação");
// "Confirmar" of the item dialog: "000000" ends the entry; a quantity that is
// not a number above 0 within a quantity's range is refused (SemQuantidade),
// an observation its column cannot hold (Erro), a product not found
// (ProdutoNaoLocalizado), each with its message in *erro; the price
// is the product's price read again. The order's row is written in the same
// transaction, so a sale billing the order meanwhile sees the line and is
// refused, or has taken the order first: PedidoFaturado, nothing written.
InclusaoItem IncluiItem(db::Connection &c, int pedido, const QString &codigo, const QString &quant, const QString &obs,
                        QString *erro);

// --- Slips ----------------------------------------------------------------------------

struct DadosSlip {
    QString empresa, endereco, cidade, estado;
    int pedido = 0;
    ClienteEntrega cliente;
    QList<ItemEntrega> itens;
    double taxa = 0; // the district's fee (0 without one)
    QString entregador; // the courier caption
    QDateTime momento;
    int avanco = 5; // "." lines after the production slip
    bool juntar = true; // EMPRESA.JUNTAR: the totals are what the sale will charge (TotalCentavos)
};

// Cupom.INI line 15 as a whole number, 5 when missing or not one.
int LinhasAvancoProducao(const QString &linha);
// "0" for a whole quantity, "0.###" otherwise.
QString QuantidadeSlip(double q);
QStringList TextoProducao(const DadosSlip &d);
QStringList TextoEntrega(const DadosSlip &d);

// --- Billing ----------------------------------------------------------------------------

struct LinhaFaturada {
    int linha = 0;
    QString codigo, nome;
    double quantidade = 0;
    double valor = 0;
};
// The sale lines of an order: a product already on the list at the same
// price is joined unless `juntar` is false (EMPRESA.JUNTAR "N"); the line
// number grows for every order line, joined or not; with a district, the
// "Taxa de Entrega" line (the courier's key, "0" without one; the fee).
QList<LinhaFaturada> LinhasFaturadas(const QList<ItemEntrega> &itens, const PedidoEntrega &p, bool juntar);
// EMPRESA.JUNTAR is not "N".
bool JuntaProdutos(db::Connection &c, QString *erro);

// --- Reports ------------------------------------------------------------------------------

struct VendaEntrega {
    qint64 nota = 0;
    QDate data;
    int caixa = 0;
    QString cliente;
    double valor = 0; // the amount billed, fee included
    int entregador = 0;
    double taxa = 0;
    QString nomeEntregador;
    double Mercadorias() const { return valor - taxa; }
};

struct SessaoEntrega {
    int caixa = 0;
    QDate data;
};
// The 100 most recent sessions of this terminal (local database), newest first.
bool UltimasSessoes(db::Connection &local, QList<SessaoEntrega> *lista, QString *erro);
// The date of a session, "" when unknown.
QString DataDaSessao(db::Connection &local, int caixa);

// The sales one courier delivered in sessions ini..fim of this terminal.
bool VendasDoEntregador(db::Connection &c, int entregador, int caixaInicial, int caixaFinal, int terminal,
                        QList<VendaEntrega> *vendas, QString *erro);
// The delivery sales of one session of this terminal, with the courier's
// name (none for a delivery billed without a courier, DELYENTREGA 0).
bool VendasDelivery(db::Connection &c, int caixa, int terminal, QList<VendaEntrega> *vendas, QString *erro);

struct CabecalhoLoja {
    QString empresa, endereco, cidade, estado;
};
// (18 - half the trimmed length, rounded half up) blanks, then the text.
QString CentralizaCabecalho(const QString &texto);
QStringList TextoComissao(const CabecalhoLoja &loja, const QString &entregador, const QList<VendaEntrega> &vendas);
QStringList TextoVendasDelivery(const CabecalhoLoja &loja, int caixa, const QString &dataCaixa,
                                const QList<VendaEntrega> &vendas);

// The sibling program's printer files of the delivery listings.
inline const QString kLumboSetupDelivery = QStringLiteral("c:\\kestrum\\Lumbo\\setup.INI");
inline const QString kLumboPortas = QStringLiteral("c:\\kestrum\\Lumbo\\portas.INI");
inline const QString kLumboFonteDelivery = QStringLiteral("c:\\kestrum\\Lumbo\\fonte.INI");
struct SaidaListagem {
    QString destino; // setup.INI line 12
    QString porta;   // portas.INI line 0, "LPT1" when missing
    int fonte = 7;   // fonte.INI line 0
};
SaidaListagem LeSaidaListagem();
// fonte.INI line 0 as a whole number, 7 otherwise.
int FonteLumbo();
