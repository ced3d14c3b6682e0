#pragma once
#include "finance/banco/LivroCaixa.h"
#include "platform/db/DataSetModel.h"
#include "platform/db/Query.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QPointer>

#include <optional>

class QLabel;
class QMenu;
class QPushButton;
class QTableView;

// ".: Controle de Caixa / C.Corrente :.": the entries of the current account
// of the bank book in date order, the three entry dialogs, the accounts and
// codes registries, the company record and the two reports.
class TFormBan : public QDialog {
    Q_OBJECT
public:
    explicit TFormBan(db::Connection &con, QWidget *parent = nullptr);
    ~TFormBan() override;
    // What the task bar shows while the bank book is open.
    static inline const QString TextoBarraTarefas = QStringLiteral("Conta Corrente / Kestrum - Firebird");

    QLabel *Label2;      // "CONTA : 00001 - NAME"
    QTableView *DBGrid1; // the entries
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn5, *BitBtn9;
    QMenu *MenuCadastros, *MenuRelatorios;
    db::Query Lancamentos;

    const std::optional<ContaBanco> &ContaAtual() const { return m_conta; }
    // The account with that number becomes current; the first one when it
    // does not exist (or none is left).
    void MudaConta(int numero);

    void BitBtn1Click(); // &1-Inserir lançamento
    void BitBtn2Click(); // &2-Alterar lançamento
    void BitBtn3Click(); // &3-Excluir lançamento
    void BitBtn5Click(); // &5-Contas
    void Empresa1Click();
    void Codigos1Click();
    void Extrato1Click();
    void PorCodigo1Click();

protected:
    void done(int resultado) override;

private:
    void devolveTitulos();
    QList<QPair<QPointer<QWidget>, QString>> m_titulos; // the main windows' titles before it opened
    db::Connection &m_con;
    bool contaAberta();
    void recarrega();
    int idAtual();
    std::optional<ContaBanco> m_conta;
    db::DataSetModel m_modelo;
};
