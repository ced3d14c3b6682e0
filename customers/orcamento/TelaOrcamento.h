#pragma once
#include "customers/orcamento/ImpressaoOrcamento.h"
#include "customers/orcamento/ItensOrcamento.h"
#include "customers/orcamento/Orcamentos.h"

#include <QDialog>

#include <memory>

namespace db {
class Connection;
}

class QCheckBox;
class QComboBox;
class QFocusEvent;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

// The screen's answers to the item entry: the message box, the product
// picker "TFormLcPro" (through the routing table) and the products' grid
// entry window on the screen's connection.
class PerguntasOrcamentoTela : public PerguntasItemOrcamento {
public:
    explicit PerguntasOrcamentoTela(db::Connection &con) : m_con(con) {}
    void Avisa(const QString &texto, bool alerta = false) override;
    bool Confirma(const QString &texto) override;
    bool AssinaturaSupervisor() override;
    QString BuscaProduto() override;
    QVector<CelulasGrade::Quantidade> QuantidadesGrade(const QString &codigo) override;

private:
    db::Connection &m_con;
};

// The controls a quote's screen is made of. The new-quote and the editing
// screens name them alike in their forms, so `ControlesDe` takes them from
// either.
struct ControlesOrcamento {
    QFrame *Moldura;
    QWidget *Panel1;
    QLabel *Label1, *Label2, *LabelNumero;
    QLineEdit *EditCliente, *EditData, *EditObservacao, *EditIntervalo, *EditDesconto;
    QLabel *LabelNomeCliente;
    QComboBox *ComboVendedor, *ComboTabela, *ComboTipoVenda, *ComboParcelas;
    QLineEdit *EditCodigo, *EditQuantidade, *EditValor;
    QLabel *LabelProduto;
    QTableWidget *DBGrid1;
    QLabel *LabelSubTotal, *LabelDesconto, *LabelTotal;
    QWidget *PanelAlterar;
    QLineEdit *EditAltNome, *EditAltQuant, *EditAltValor;
    QWidget *PanelParcelas;
    QTableWidget *GridParcelas;
    QLabel *LabelValorPedido;
    QPushButton *BtConfirmaParcelas, *BtImpMini, *BtImpA4, *BtConfirme, *BtConfirmar, *SpeedButtonCliente;
    QCheckBox *CheckBox1, *CheckBox2;
    QPushButton *BtExcluir;
};

template <class Ui>
ControlesOrcamento ControlesDe(Ui *u)
{
    return {u->Moldura,        u->Panel1,         u->Label1,        u->Label2,           u->LabelNumero,
            u->EditCliente,    u->EditData,       u->EditObservacao, u->EditIntervalo,   u->EditDesconto,
            u->LabelNomeCliente, u->ComboVendedor, u->ComboTabela,  u->ComboTipoVenda,   u->ComboParcelas,
            u->EditCodigo,     u->EditQuantidade, u->EditValor,     u->LabelProduto,     u->DBGrid1,
            u->LabelSubTotal,  u->LabelDesconto,  u->LabelTotal,    u->PanelAlterar,     u->EditAltNome,
            u->EditAltQuant,   u->EditAltValor,   u->PanelParcelas, u->GridParcelas,     u->LabelValorPedido,
            u->BtConfirmaParcelas, u->BtImpMini,  u->BtImpA4,       u->BtConfirme,       u->BtConfirmar,
            u->SpeedButtonCliente, u->CheckBox1, u->CheckBox2, u->BtExcluir};
}

// A grid of a quote's screen: its titles and column widths, rows one text
// line high, the last column stretched.
void PreparaGradeOrcamento(QTableWidget *g, const QStringList &titulos, const QList<int> &larguras);

// What the new-quote screen and the editing screen share: the quote's lines
// and totals with the promotions, the line-change panel, the instalment plan
// and its panel, the header read from the fields, the item fields and the
// customer picker. Each screen keeps what is its own (numbering or the list of
// quotes, the confirmation of a line, the keys, the printouts).
class TelaOrcamento : public QDialog {
public:
    explicit TelaOrcamento(db::Connection &con, QWidget *parent = nullptr);
    ~TelaOrcamento() override;

    int Numero() const { return m_numero; }
    // A billed quote: shown, printed, never changed.
    bool SomenteLeitura() const { return m_somenteLeitura; }
    const QList<LinhaOrcamento> &Linhas() const { return m_linhas; }
    const QList<PromocaoOrcamento> &Promocoes() const { return m_promocoes; }
    const PlanoOrcamento &Plano() const { return m_plano; }
    TotaisOrcamento Totais() const { return m_totais; }

    // The customer picker.
    void SpeedButtonClienteClick();
    // The item fields.
    void EditCodigoEnter();
    void EditCodigoExit();
    void EditQuantidadeExit();
    virtual void BtConfirmarClick() = 0;
    // A double click on the lines: the change panel; its "Confirme".
    void DBGrid1DblClick();
    void BtConfirmeClick();
    // The print buttons: the instalment plan and its panel.
    void BtImpMiniClick();
    void BtImpA4Click();
    void BtConfirmaParcelasClick();
    void CheckBox1Exit();

protected:
    // Called by the screen once its form is set up.
    void montaComum(const ControlesOrcamento &c);
    // The payment types, price tables, sellers and instalment counts.
    void preencheListas();

    CabecalhoOrcamento cabecalho() const;
    // The header as a closing save may write it: a discount the field holds
    // that is no percentage is told and left out (the stored one stays).
    CabecalhoOrcamento cabecalhoParaFechar();
    CamposItemOrcamento campos() const;
    void aplica(const CamposItemOrcamento &c);
    // The discount field's percentage for the totals shown; 0 while the
    // field holds none (the field keeps what was typed).
    int percentual() const;
    // The discount field left: false, with kMsgDescontoInvalido told, when
    // it holds no percentage from 0 to 100 (blank counts as 0).
    bool descontoValido();
    // The quote billed: every field and button that changes it is locked.
    void somenteLeitura();
    // A write refused: its text told, and the screen locked when the quote
    // turns out billed.
    void recusaGravacao(const QString &erro);
    // The lines read again; `ultima` makes the last one current.
    bool releLinhas(bool ultima = false);
    void mostraTotais(const TotaisOrcamento &t);
    void totaisDoPercentual();
    void recalculaPromocoes();
    // The plan worked out from the total and stored with the header.
    bool calculaPlano();
    // A print button: the format chosen, the plan worked out and shown.
    void mostraPlano(const QString &formato);
    void escondePlano();
    void habilitaImpressao(bool sim);
    // The line at the grid's cursor deleted (or only the amount stored again
    // when the user says no); `bipa` sounds the question.
    void excluiLinhaAtual(qint64 id, bool bipa);
    // The printout's data the two screens fill alike.
    OrcamentoImpresso dadosImpressao();
    void falha(const QString &texto);

    // A focus change that is not a box or popup taking the focus a while.

    // What each screen does its own way.
    virtual QString codigoVendedor() const = 0;
    virtual OpcoesItemOrcamento opcoes() const = 0;
    virtual void vaiPara(DestinoItem destino) = 0;
    // The lines changed: whatever was worked out from them is stale.
    virtual void linhasMudaram() {}
    virtual void imprime() = 0;

    db::Connection &m_con;
    ControlesOrcamento w{};
    int m_numero = 0;
    QList<LinhaOrcamento> m_linhas;
    QList<PromocaoOrcamento> m_promocoes;
    bool m_promocoesMontadas = false;
    PlanoOrcamento m_plano;
    bool m_planoCalculado = false;
    TotaisOrcamento m_totais;
    bool m_somenteLeitura = false;
    PerguntasOrcamentoTela m_perguntas;
    std::unique_ptr<EntradaItemOrcamento> m_entrada;
    bool m_tratandoCodigo = false;

private:
    void mostraLinhas();
};
