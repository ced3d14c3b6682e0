#pragma once
#include "core/nucleo/Sessao.h"
#include "core/dispositivos/ConfigBalanca.h"
#include "core/impressao/ConfigCupom.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "sale/modelo/CadastrosVenda.h"
#include "sale/entrada/ControleVenda.h"
#include "sale/entrada/PerguntasEntradaTela.h"
#include "sale/modelo/VendaAtual.h"

#include <QDialog>
#include <QTextCursor>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace Ui {
class TFormFatura;
}
namespace db {
class DataSetModel;
}
namespace devices {
class TACBrBAL;
struct LeituraBalanca;
} // namespace devices
class AdicionaItem;
class EntradaCodigo;
class QKeyEvent;
class QTextEdit;
class QTimer;

// --- What the sale screen shows, worked out without widgets -------------------

// The session label: "[Cx N. 000012]".
QString RotuloCaixa(int caixa);
// The state label: "CAIXA LIVRE!  [T:003]" with a session open,
// "CAIXA FECHADO!  [T:003]" without.
QString RotuloEstadoCaixa(int caixa, int terminal);

// The screen was drawn for 800 x 630. On a display whose width is not 800
// it is scaled by m / d, m = 800 x display height / 630 rounded, d = 800.
struct EscalaTela {
    int m = 800;
    int d = 800;
    bool escala() const { return m != d; }
    int aplica(int valor) const { return int(qint64(valor) * m / d); }
};
EscalaTela FatorEscala(const QSize &tela);
// Scales a form drawn at design size: fonts set on a widget, minimum and
// maximum sizes, layout margins and spacing, and the geometry of widgets
// that no layout places.
void EscalaForm(QWidget *form, const EscalaTela &escala);

// The two options of "C:\kestrum\tamsa\CBarra.INI": line 0 "S" automatic
// sale, line 1 "S" confirm quantity and price; anything else (or no file)
// leaves them off.
inline const QString kCBarraIni = QStringLiteral("C:\\kestrum\\tamsa\\CBarra.INI");
struct OpcoesCBarra {
    bool vendaAutomatica = false;
    bool confirmaQuantidade = false;
};
OpcoesCBarra LeCBarra();
// Writes both options (the whole file): "S" or "N" on lines 0 and 1.
bool GravaCBarra(const OpcoesCBarra &opcoes, QString *erro = nullptr);

// The Windows virtual-key code a key of the on-screen keyboard sends, by its
// caption: digits and letters their own codes, "," and "." the comma and
// full-stop keys, "*" and "/" the keypad's, "\" 226, "Espaço" 32, "ENTER"
// 13, "<---" 8 (backspace); 0 for any other caption.
int CodigoTeclaVirtual(const QString &legenda);

// Sizes of the on-screen receipt for a receipt panel of that width (drawn
// for 452 pixels): detail font size and title font size, both also used as
// line heights in pixels.
struct MedidasCupom {
    int item = 7;
    int titulo = 9;
    int cabecalho() const { return titulo + 4 * item; }
};
MedidasCupom MedidasDoCupom(int larguraPainel);
// The item box grows upward by three detail lines per item line until it
// would reach the header; from then on it fills the panel under the header.
struct CaixaItens {
    int topo = 0;
    int altura = 20;
};
CaixaItens CresceCaixaItens(const CaixaItens &atual, const MedidasCupom &m, int alturaPainel);
// The two lines of one item on the receipt: "001<tab>NAME" and
// "<tab>code qty  unit price total" in fixed columns.
QString TituloItemCupom(int linha, const QString &nome);
QString DetalheItemCupom(const QString &codigo, double quantidade, const QString &unidade, double valor,
                         double total);
inline const QString kColunasCupom =
    QStringLiteral("Codigo                    Qtd     Und    Vlr Unit.    Total  ");


// Asked by "Sair" while items are on the screen.
inline const QString kMsgSairComItens =
    QStringLiteral("Existem itens nesta venda. Deseja sair e descartar a venda?");

// --- The sale screen ----------------------------------------------------------

// "Marvetta 25 / <shop>": where the cashier rings up a sale. The sale's
// lines live in the sale object its ControleVenda owns, the rest in its own
// fields (customer, seller, payment type, price table); the receipt and the
// totals shown are views of the object. The closing, quote and delivery
// screens are handed the screen as their VendaAtual. It fills the display,
// has no close box and is left through "Sair".
class TFormFatura : public QDialog, public VendaAtual {
    Q_OBJECT
public:
    explicit TFormFatura(const Sessao &sessao, QWidget *parent = nullptr);
    ~TFormFatura() override;

    // The controls keep their established names (the closing, quote and
    // delivery screens' contract and the tests use them); what each holds:
    //   Edit1 code being entered       Edit2 its quantity ("1")   Edit3 its unit price
    //   Edit4 (hidden) seller written into each new line   Label18 the product being entered
    //   Cliente/NomeCliente, Vendedor/NomeVendedor, fpagto/Nomefpagto: the header
    //   RadioGroup1_0..2 price table A, B, C         Label25 (hidden) available credit
    //   Label2 "Total Bruto"   Label14 "Descontos"   Label27 "Total Liquido"   Label11 "Qtd Itens"
    //   Label19 the delivery's amount   Label4 cash session   Label15 cash state   Label7 operator
    //   CheckBox1 sell on reading (F9)   CheckBox2 confirm quantity and price (F4)   CheckBox3 scale (F7)
    //   Panel4/Edit16 cancel a line      Panel11/Edit5/Edit6 product not registered (name, price)
    //   Panel38/Edit9 price prompt       Panel36/Edit8 percent discount   Panel6/Edit7 price look-up
    //   Panel14 name-search list
    Ui::TFormFatura *ui;

    // The screen's copy of the receipt settings, read at creation.
    ConfigCupom Cupom;
    // The product of the code being entered, as the entry read it.
    ProdutoEntrada Produto;

    const EscalaTela &Escala() const { return m_escala; }
    const MedidasCupom &Medidas() const { return m_medidas; }

    void FormCreate();
    void FormClose();
    void eShow();
    void FormResize();
    void BtCupomClick();  // rebuilds the on-screen receipt from the item list
    void ZerarClick();    // reset for the next sale
    void VerDebitoClick(); // customer lookup with the available credit
    void ClienteExit();
    void VendedorExit();
    void fpagtoExit();
    void SpeedButton28Click(); // (F6) customer picker
    void SpeedButton27Click(); // (F7) seller picker
    void SpeedButton7Click();  // (F8) payment-type picker
    void SpeedButton3Click();  // Sair
    void SpeedButton10Click(); // (F3) closing a cash sale
    void SpeedButton11Click(); // (F11) closing a term sale
    // The screen's function keys; true when the key was one of them.
    bool FormKeyDown(int key);
    // Reads the open cash session of this terminal into the session and shows it.
    void MostraEstadoCaixa();

    // VendaAtual
    QString Cliente() const override;
    void setCliente(const QString &codigo) override;
    QString NomeCliente() const override;
    void setNomeCliente(const QString &nome) override;
    std::optional<double> CreditoDisponivel() const override;
    QString Vendedor() const override;
    void setVendedor(const QString &codigo) override;
    QString NomeVendedor() const override;
    void setNomeVendedor(const QString &nome) override;
    QString VendedorItens() const override;
    void setVendedorItens(const QString &codigo) override;
    QString fpagto() const override;
    void setFpagto(const QString &codigo) override;
    QString Nomefpagto() const override;
    void setNomefpagto(const QString &nome) override;
    int TabelaPreco() const override;
    void setTabelaPreco(int indice) override;
    TotaisVenda Totais() const override { return m_totais; }
    TotaisVenda AtualizaTotais() override;
    void setTotalBruto(double valor) override;
    void setValorDelivery(const QString &texto) override;
    double prevenda() const override { return m_controle.venda().prevenda; }
    // Another number (another quote, or none) takes the place of the quote
    // the sale held: that one is opened again (devolvePedido).
    void setPrevenda(double numero) override;
    db::Query &OrdProd() override { return m_ordProd; }
    db::Query &OrdServ() override { return m_ordServ; }
    bool EntradaItens() const override;
    void setEntradaItens(bool habilitada) override;
    void setTeclasAtivas(bool ativas) override { m_teclasAtivas = ativas; }
    bool TeclasAtivas() const { return m_teclasAtivas; }
    Venda &Dados() override { return m_controle.venda(); }
    ControleVenda &Controle() { return m_controle; }
    void VendaConcluida() override;
    void VerificaCliente() override;
    QString CodigoDigitado() const override;
    void setCodigoDigitado(const QString &texto) override;
    void FocaCodigo() override;
    void LimpaFormaPagamentoOrcamento() override;
    QString TipoImpressora() const override { return Cupom.TipoImpressora; }
    void setTipoImpressora(const QString &tipo) override { Cupom.TipoImpressora = tipo; }
    void FechaProduto() override;
    void ProntoParaItem() override;
    void setQuantidade(const QString &texto) override;
    void Zerar() override { ZerarClick(); }
    void Redesenha() override;

    // --- Item entry (UnitFaturaItens.cpp) ---------------------------------------
    // The name-search list under the code field (CODIGO, NOME).
    db::MemTable CDSBusca;
    void Edit1Enter();
    void Edit1Change();
    bool Edit1KeyPress(QKeyEvent *tecla); // true when the key was used
    void Edit1Exit();                     // reads the entry
    void BitBtn2Click();                  // adds the line being entered
    void Edit2Enter();
    bool Edit2KeyPress(QKeyEvent *tecla);
    void Edit2Exit();
    bool Edit3KeyPress(QKeyEvent *tecla);
    void SpeedButton59Click(); // (F10) percent off the unit price
    void BitBtn9Click();       // "Calcula"
    void SpeedButton78Click(); // closes the percent panel
    void SpeedButton16Click(); // (F5) item-cancel panel
    void BitBtn7Click();       // "&Sim": cancels the line
    void BitBtn8Click();       // "&Não"
    void SpeedButton34Click(); // (F12) product search
    void BitBtn4Click();       // unregistered product: "Confirmar"
    void BitBtn5Click();       // price prompt: "Confirmar"
    void DBGrid4DblClick();    // a product chosen from the name list
    void BuscaTimeTimer();     // shows or hides the name list

    // --- Side panels, rights and the scale (UnitFaturaPaineis.cpp) ------------------
    // The price lookup's rows (CODIGO, NOME, VALOR).
    db::MemTable Busca;
    // The scale, and the screen's three timers (1000 ms, running from the
    // creation): the scale's opening, the rights, the weight requests.
    devices::TACBrBAL *ACBrBAL1 = nullptr;
    QTimer *Timer1 = nullptr;
    QTimer *Timer2 = nullptr;
    QTimer *Timer3 = nullptr;
    void SpeedButton13Click(); // "Consulta Preços"
    void Edit7Change();
    void BitBtn6Click();       // "Fechar" of the price lookup
    void SpeedButton12Click(); // its close box
    void Timer1Timer();        // opens the scale for a product sold by weight
    void Timer2Timer();        // applies the operator's price lock
    void Timer3Timer();        // asks the scale for a weight
    void ACBrBAL1LePeso(const devices::LeituraBalanca &leitura);
    // Reads Balanca.INI into the screen's lists and starts the scale. After
    // the settings screen a scale that cannot be started is reported.
    void ConfiguraBalanca(bool aposConfiguracao);
    void SpeedButton29Click(); // "Configura Balança"
    // Stops the weight requests (leaving the quantity field; the buttons
    // that open other screens over the sale).
    void ParaLeituraBalanca();
    // --- Buttons, on-screen keyboard and options (UnitFaturaBotoes.cpp) ------------
    // Buttons whose screens belong to other folders open them through the
    // routing table and stay disabled while those screens are not registered.
    bool SpeedButton14Click(); // quote billing by number ("*" + number); true when billed
    void BtRetOrcaClick();     // redisplay after a quote screen
    void SpeedButton15Click(); // delivery orders
    void SpeedButton17Click(); // open/close the cash session
    void SpeedButton18Click(); // expenses of the session
    void SpeedButton19Click(); // closing report
    void SpeedButton20Click(); // withdrawals and top-ups
    void SpeedButton21Click(); // receipt reprint
    void SpeedButton79Click(); // takings by payment type
    void SpeedButton23Click(); // new quote
    void SpeedButton24Click(); // quote editing
    void SpeedButton25Click(); // open quotes
    void SpeedButton26Click(); // production packing list
    void SpeedButton80Click(); // order-control hub
    void SpeedButton31Click(); // products
    void SpeedButton32Click(); // customers
    void SpeedButton8Click();  // receivables
    void SpeedButton39Click(); // customer debts
    void SpeedButton22Click(); // withdrawal limit
    void SpeedButton30Click(); // scale-label settings
    void SpeedButton37Click(); // receipt footer text
    void SpeedButton38Click(); // receipt settings
    void SpeedButton2Click();  // sale-screen logo
    void CheckBox1Exit();
    void CheckBox2Exit();
    // Tables the cash and expense screens may have closed, opened again.

public slots:
    void reject() override; // Esc does not leave the sale
    void done(int resultado) override;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *event) override;

private:
    // A notice with the one "Ok" button.
    static void aviso(const QString &texto);
    // A look-up of CadastrosVenda on the main connection; its error is shown.
    ResultadoBusca consulta(const std::function<ResultadoBusca(db::Connection &, Cadastro *, QString *)> &busca, Cadastro *achado);
    // Keeps the totals and shows them.
    void mostraTotais(const TotaisVenda &t);
    // The customer's available credit as looked up, kept in the sale and shown.
    void mostraCredito(const std::optional<double> &credito);
    // The price table whose button is checked; -1 with none.
    int tabelaMarcada() const;
    // A line as two paragraphs of the on-screen receipt.
    void paragrafosDaLinha(QTextCursor &c, const ItemVenda &linha, bool primeiro);
    // The sale's last line added to the on-screen receipt alone, so a line
    // added at the end costs the same at the 200th line as at the 2nd.
    void acrescentaAoCupom(const ItemVenda &linha);
    int m_linhasDesenhadas = -1;
    CaixaItens m_caixaItens;
    TotaisVenda m_totais;
    void aplicaTitulosTabelas();
    void sai();
    // The quote whose lines leave the screen unsold is open again for any
    // terminal; `avisa` tells a refusal in a box (not while the screen is
    // being taken apart).
    void devolvePedido(bool avisa);
    // Esc on the name-search list, the price prompt or the price lookup
    // closes it; false when the key is not for one of them.
    bool fechaPainelComEsc(QObject *objeto);
    void saiConfirmando();
    void ficaNaVenda(); // "Sair" answered no: back to the code field
    void escolheCliente(const QString &codigo);

    // Item entry.
    void ligaEntradaItens();
    void desligaEntradaItens();
    bool filtroItens(QObject *objeto, QEvent *event);
    bool teclaItens(int key);
    // Moves the cursor running the fields' exit and entry handlers, also
    // while the window is not the active one (a box just closed).
    void mudaFoco(QWidget *destino);
    void saiDe(QWidget *campo);
    void entraEm(QWidget *campo);
    void focoSilencioso(QWidget *destino);
    void executaBusca();
    void concluiBusca(); // runs a search still waiting
    void aplicaDireitoPreco();

    // Side panels, rights and the scale.
    void ligaPaineis();
    void mostraPaineis();   // when the screen is shown
    void encerraPaineis();  // when it closes
    bool filtroPaineis(QObject *objeto, QEvent *event);
    bool lendoPeso() const; // a weighed product on the quantity field
    void avisoBalanca(const QString &motivo);
    db::DataSetModel *m_modeloPrecos = nullptr;
    QTimer *m_precosTempo = nullptr;
    ConfigBalanca m_listasBalanca;
    QString m_erroBalanca; // why the scale did not open, for the quantity caption
    // Buttons.
    void ligaBotoes();
    void desligaBotoes();
    PerguntasEntradaTela m_perguntas;
    // The products whose name holds what is typed in the code field.
    db::Query m_nomes;
    std::unique_ptr<EntradaCodigo> m_entrada;
    std::unique_ptr<AdicionaItem> m_adiciona;
    db::DataSetModel *m_modeloBusca = nullptr;
    QTimer *m_buscaTempo = nullptr;
    bool m_buscaPendente = false;
    bool m_interpretando = false;
    bool m_semEventosFoco = false;

    db::Query m_ordProd;
    db::Query m_ordServ;
    EscalaTela m_escala;
    MedidasCupom m_medidas;
    int m_topoCabecalho = 5;
    int m_topoItens = 0;
    Sessao m_sessao;
    db::Connection &m_con;
    ControleVenda m_controle;
    bool m_teclasAtivas = true;
    bool m_primeiroLayout = true;
    bool m_podeFechar = false;
    bool m_fechada = false;
    QString m_logo;
};

// Rounded corners for a control (20 x 20 corner ellipse), kept as the control
// is resized; an edit also gets a 5-pixel inner margin.
void ArredondaControle(QWidget *controle);
