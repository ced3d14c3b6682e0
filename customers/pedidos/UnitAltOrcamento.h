#pragma once
#include "customers/orcamento/ItensOrcamento.h"
#include "customers/orcamento/Orcamentos.h"
#include "customers/orcamento/UnitOrcamento.h"
#include "customers/pedidos/EdicaoOrcamento.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TFormAltOrcamento;
}

// "Alterar Orçamento": a quote chosen in the list (open, billed or all) and
// changed at once in the database: its header, its lines added, deleted and
// changed, its discount, its billed flag. A supervisor marks quotes billed
// or open and deletes every open quote. Closing stores the header's last
// state.
class TFormAltOrcamento : public QDialog {
    Q_OBJECT
public:
    explicit TFormAltOrcamento(QWidget *parent = nullptr);
    ~TFormAltOrcamento() override;

    Ui::TFormAltOrcamento *ui;

    int Numero() const { return m_numero; }

    void FormCreate();
    // The list layer.
    void ComboSelecioneChange();
    void EditNumeroChange();
    void BtMarcarFaturadoClick();
    void BtExcluirAbertosClick();
    // "&A-Confirmar" (also any key or a double click in the list).
    void BtAConfirmarClick();
    // The quote layer.
    void SpeedButtonClienteClick();
    void EditCodigoEnter();
    void EditCodigoExit();
    void EditQuantidadeExit();
    void BtConfirmarClick();
    void EditDescontoExit();
    void BtExcluirClick();
    void DBGrid1DblClick();
    void BtConfirmeClick();
    void BtImpMiniClick();
    void BtImpA4Click();
    // The instalment panel: "Confirmar" prints, "Retornar" gives up.
    void BtConfirmaParcelasClick();
    void BtRetornarParcelasClick();
    void CheckBox1Exit();
    void BtRetornarClick();

    void done(int r) override;

    const QList<ItemListaEdicao> &Lista() const { return m_lista; }
    const QList<LinhaOrcamento> &Linhas() const { return m_linhas; }
    TotaisOrcamento Totais() const { return m_totais; }

protected:
    bool eventFilter(QObject *objeto, QEvent *event) override;

private:
    FiltroEdicao filtro() const;
    void preencheLista();
    void carrega(const OrcamentoEditado &o);
    CabecalhoOrcamento cabecalho() const;
    CamposItemOrcamento campos() const;
    void aplica(const CamposItemOrcamento &c);
    void vaiPara(DestinoItem destino);
    OpcoesItemOrcamento opcoes() const;
    bool releLinhas(bool ultima = false);
    void mostraLinhas();
    void mostraTotais(const TotaisOrcamento &t);
    void totaisDoPercentual();
    void recalculaPromocoes();
    int percentual();
    void limpaEntrada();
    void falha(const QString &texto);
    void habilitaImpressao(bool sim);
    void mostraPlano(const QString &formato);
    void imprime();

    int m_numero = kNumeroNenhumOrcamento;
    QList<ItemListaEdicao> m_lista;
    QList<LinhaOrcamento> m_linhas;
    QList<PromocaoOrcamento> m_promocoes;
    TotaisOrcamento m_totais;
    PlanoParcelas m_plano;
    PerguntasOrcamentoTela m_perguntas;
    std::unique_ptr<EntradaItemOrcamento> m_entrada;
    bool m_tratandoCodigo = false;
    bool m_selecionando = false;
    bool m_fechado = false;
};
