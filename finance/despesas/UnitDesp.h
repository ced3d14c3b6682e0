#pragma once
#include "core/nucleo/Sessao.h"
#include "platform/db/Query.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// "Despesas Diarias": the expenses paid from the cash register during this
// terminal's open session, each with a description, an amount and a cost
// centre; changed and deleted from the list, and one printed as a receipt.
// The session is read when the screen opens and again when an expense is
// written; with none open nothing is written.
class TFormDesp : public QDialog {
    Q_OBJECT
public:
    explicit TFormDesp(const Sessao &sessao, QWidget *parent = nullptr);

    QLineEdit *Edit1;     // Historico
    QLineEdit *Edit2;     // Valor
    QComboBox *ComboBox1; // Centro Custo
    QLabel *Label5;       // the session number
    QLineEdit *Edit3;     // the hidden key of the row being changed
    QLineEdit *MaskEdit1; // the hidden date: today
    QTableWidget *DBGrid1;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4, *BitBtn5, *BitBtn6; // Novo Alterar Excluir Imprimir Retornar Confirmar
    QPushButton *BotaoFechar;

    void DBGrid1Click(); // a row chosen: into the fields
    void BitBtn1Click(); // &Novo
    void BitBtn3Click(); // &Excluir
    void BitBtn4Click(); // &Imprimir
    void BitBtn5Click(); // &Retornar
    void BitBtn6Click(); // &Confirmar

    int Caixa() const { return m_caixa; }
    // The receipt's lines as last composed (tests).
    const QStringList &UltimoRecibo() const { return m_recibo; }

protected:
    void done(int r) override;

private:
    void carregaLista();
    int idDaLinha(int linha);
    void avisa(const QString &texto);

    Sessao m_sessao;
    db::Connection &m_con;
    db::Query Query1;
    int m_caixa = 0;
    QStringList m_recibo;
};
