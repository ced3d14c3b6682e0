#pragma once
#include "customers/orcamento/ItensOrcamento.h"
#include "customers/orcamento/Orcamentos.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TFormOrcamento;
}

// The screen's answers to the item entry: the message box, the product
// picker "TFormLcPro" and the grid entry "TFormGradeMov", both reached
// through the routing table.
class PerguntasOrcamentoTela : public PerguntasItemOrcamento {
public:
    void Avisa(const QString &texto, bool alerta = false) override;
    bool Confirma(const QString &texto) override;
    bool AssinaturaSupervisor() override;
    QString BuscaProduto() override;
    QVector<CelulasGrade::Quantidade> QuantidadesGrade(const QString &codigo) override;
};

// "Pre-Venda": a new quote, numbered as the screen opens, its header, its
// lines typed one by one (each written at once with the header and the
// amount), its totals with the promotions, the instalment plan and the two
// printouts. Closing stores the header's last state.
class TFormOrcamento : public QDialog {
    Q_OBJECT
public:
    explicit TFormOrcamento(QWidget *parent = nullptr);
    ~TFormOrcamento() override;

    Ui::TFormOrcamento *ui;

    int Numero() const { return m_numero; }

    void FormCreate();
    void FormShow();
    // The customer field left, and its picker.
    void EditClienteExit();
    void SpeedButtonClienteClick();
    // The item fields.
    void EditCodigoEnter();
    void EditCodigoExit();
    void EditQuantidadeExit();
    void BtConfirmarClick();
    void BtPesqCodProdClick();
    // The discount field left: the totals from the percentage alone.
    void EditDescontoExit();
    // "&Excluir": the current line, with a supervisor's signature.
    void BtExcluirClick();
    // A double click on the lines: the change panel; its "Confirme".
    void DBGrid1DblClick();
    void BtConfirmeClick();
    // The print buttons: the instalment plan and its panel.
    void BtImpMiniClick();
    void BtImpA4Click();
    void BtConfirmaParcelasClick();
    void BtRetornarClick();
    // Enter on the empty code field: prints in the format chosen last.
    void ImprimeDireto();
    void CheckBox1Exit();
    void BtSairClick();

    void done(int r) override;

    const QList<LinhaOrcamento> &Linhas() const { return m_linhas; }
    const QList<PromocaoOrcamento> &Promocoes() const { return m_promocoes; }
    const PlanoParcelas &Plano() const { return m_plano; }
    TotaisOrcamento Totais() const { return m_totais; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *event) override;

private:
    CabecalhoOrcamento cabecalho() const;
    CamposItemOrcamento campos() const;
    void aplica(const CamposItemOrcamento &c);
    void vaiPara(DestinoItem destino);
    OpcoesItemOrcamento opcoes() const;
    // The lines read again; `ultima` makes the last one current.
    bool releLinhas(bool ultima = false);
    void mostraLinhas();
    void mostraTotais(const TotaisOrcamento &t);
    void totaisDoPercentual();
    void recalculaPromocoes();
    int percentual();
    bool calculaPlano();
    // A print button: the format chosen, the plan worked out and shown.
    void mostraPlano(const QString &formato);
    void imprime();
    void habilitaImpressao(bool sim);
    void falha(const QString &texto);
    bool precoBloqueado() const;

    int m_numero = 0;
    QString m_codVendedor = QStringLiteral("0"); // the seller code the header carries
    QList<LinhaOrcamento> m_linhas;
    QList<PromocaoOrcamento> m_promocoes;
    bool m_promocoesMontadas = false;
    PlanoParcelas m_plano;
    bool m_planoCalculado = false;
    TotaisOrcamento m_totais;
    PerguntasOrcamentoTela m_perguntas;
    std::unique_ptr<EntradaItemOrcamento> m_entrada;
    QString m_codigoTratado;   // the code field's text as its exit left it
    bool m_tratandoCodigo = false;
    bool m_fechado = false;
};
