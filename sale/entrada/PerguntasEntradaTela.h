#pragma once
#include "core/nucleo/InteracaoTela.h"
#include "sale/entrada/EntradaCodigo.h"

// The sale screen's answers to the code field: the message box, the
// restricted-operation dialog, the grid-cell picker TFormGradeVen and the
// product picker TFormLcPro (through the routing table).
class PerguntasEntradaTela : public PerguntasEntrada {
public:
    // The grid-cell picker reads the cells' stock on `con`.
    explicit PerguntasEntradaTela(db::Connection &con) : m_con(con) {}

    void Avisa(const QString &texto, bool alerta = false) override { m_tela.Avisa(texto, alerta); }
    bool Confirma(const QString &texto) override { return m_tela.Confirma(texto); }
    bool AssinaturaSupervisor() override { return m_tela.AssinaturaSupervisor(); }
    bool ConfirmaPadraoNao(const QString &texto) override;
    std::optional<CelulaGrade> EscolheCelula(const ProdutoComGrade &produto) override;
    QString BuscaProduto() override;

private:
    db::Connection &m_con;
    InteracaoTela m_tela;
};
