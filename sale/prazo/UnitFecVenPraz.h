#pragma once
#include "core/nucleo/Sessao.h"
#include "platform/db/MemTable.h"
#include "platform/db/Transacao.h"
#include "sale/fechamento/ExportaPreVenda.h"
#include "sale/fechamento/GravaVenda.h"
#include "sale/prazo/ConsultasPrazo.h"
#include "sale/prazo/ParcelasPrazo.h"

#include <QDialog>
#include <QTimer>

class VendaAtual;

namespace Ui {
class TFormFecVenPraz;
}
namespace db {
class DataSetModel;
}
struct EntregaPrazo;
class QAction;
class QMenuBar;

// "Fecha Venda a prazo": closes the sale of the sale screen on credit. An
// optional down payment now (one payment type) and the rest in up to twelve
// instalments of one payment type at a fixed interval of days ("AV": one
// instalment due today). The customer is confirmed (a blocked one needs a
// supervisor's signature for this sale), a discount and a fee may be given,
// the instalments are worked out and may have their due dates changed; the
// confirmation writes the sale in one transaction, prints the receipt and,
// when asked, the booklet and the promissory notes. Works on the sale its
// opener passes (the sale screen underneath); without one it confirms
// nothing.
class TFormFecVenPraz : public QDialog {
    Q_OBJECT
public:
    // FormCreate
    explicit TFormFecVenPraz(const Sessao &sessao, VendaAtual *venda = nullptr, QWidget *parent = nullptr);
    ~TFormFecVenPraz() override;

    Ui::TFormFecVenPraz *ui;
    QMenuBar *MainMenu1 = nullptr;
    QAction *Retornaratela1 = nullptr;      // "Retornar a tela de Vendas"
    QAction *CadastrodeClientes1 = nullptr; // "Cadastro de Clientes"
    QAction *Verdebito1 = nullptr;          // "Ver debito do cliente"

    // The instalment list (DOC, VENCIMENTO, VALOR, Extenso).
    db::MemTable TabPrazo;

    // The sale's net total from the sale model (kept in cents), shown in
    // Label20 and as the first subtotal in Label16.
    void setTotal(double total);
    double Total() const { return m_total; }

    void FormShow();
    void Edit24Exit();
    void BitBtn4Click();  // "Busca"
    void Edit26Exit();
    void Edit8Exit();
    void Edit7Exit();
    void Edit5Exit();
    void Edit5Change();
    void Edit6Exit();
    void Edit1Exit();
    void BitBtn3Click();  // "Calcular Parcelas"
    void DBGrid1DblClick();
    void BitBtn9Click();  // Panel6 "Confirmar"
    void BitBtn8Click();  // Panel6 "Retornar"
    void ComboBox3Enter();
    void ComboBox3Exit();
    void Timer1Timer();   // enables the confirmation
    bool FormKeyDown(int key);
    void SpeedButton2Click(); // the on-screen keyboard, also F12
    void SpeedButton1Click(); // the heading's close button
    void Retornaratela1Click();
    void CadastrodeClientes1Click();
    void Verdebito1Click();
    void BitBtn6Click();  // "&X - Confirmar/Fechar": the commit

    // The sale written by the last confirmation (tests, the prints).
    const NumeroVenda &Numero() const { return m_numero; }
    // NUMERADOR of the open session's CONTDATA row, as read at creation.
    int Numerador() const { return m_numerador; }

public slots:
    void reject() override; // Esc and the close button: no sale
    void done(int resultado) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *event) override;

private:
    using Cliente = ClientePrazo;
    // Looks the code up; false with the database's text when the read fails.
    bool leCliente(const QString &codigo, Cliente *c, QString *erro);
    // A blocked customer goes on only with a supervisor's signature for this sale.
    bool autorizaBloqueado(const Cliente &c);
    void mostraCliente(const Cliente &c);
    bool confereClienteParaGravar(Cliente *c);
    EntradaParcelas entradaParcelas() const;
    QString assinaturaPlano() const;
    bool calculaParcelas(bool avisa);
    void preencheTabPrazo(const QList<ParcelaPrazo> &parcelas);
    QList<ParcelaPrazo> parcelasDaLista();
    void mostraSaldo(const SaldoPrazo &s);
    void selecionaPorCodigo(class QComboBox *combo, const QString &texto);
    void atualizaSubtotal();
    void aviso(const QString &texto);
    void mostraTeclado(bool visivel);
    QStringList compoeCupom(const QList<ItemVenda> &itens, const Cliente &cliente, bool parcelaAberta);
    void confirma();

    Sessao m_sessao;
    db::Connection &m_con;
    VendaAtual *m_venda = nullptr;
    db::DataSetModel *m_modelo = nullptr;
    ExportaPreVenda m_exporta;
    NumeroVenda m_numero;
    db::Gravacao m_gravacao; // the sale's tries: F3 again after an unknown outcome writes it at most once
    QTimer m_timer;
    int m_numerador = 0;
    double m_total = 0;
    double m_subtotal = 0; // Label16: total + fee - discount
    SaldoPrazo m_saldo;    // Label21, Label25
    void semSaldo();       // "Falta..", 0,00: nothing worked out
    QString m_clienteAutorizado; // the blocked customer a supervisor signed for
    QString m_assinaturaPlano;   // the fields the list was worked out from
    bool m_datasAlteradas = false; // a due date was changed since
    bool m_gravando = false;
    bool m_saindo = false; // a field's leaving is being handled
    bool m_fechada = false;
};

// The F11 launcher's hand-over: creates the screen on the sale, sets the six
// values, shows it modally and frees it.
void AbreFecVenPraz(const Sessao &sessao, VendaAtual &venda, const EntregaPrazo &e);
