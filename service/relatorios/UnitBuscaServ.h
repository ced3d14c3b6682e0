#pragma once
#include "platform/db/Query.h"
#include "service/relatorios/RelatoriosServico.h"

#include <QDialog>

class QRadioButton;
namespace Ui {
class TFormBuscaServ;
}
namespace db {
class Connection;
class DataSetModel;
}

// "Pesquisa Serviços": the orders open, concluded or all, or those of a
// customer (part of the name, or the code) or of one descriptive field, by
// customer name; a list cut to its newest orders says so. "Retornar" (or
// Enter in the list) chooses the highlighted order: OrdemEscolhida() names
// its row and Escolha() its number (EscolheCodigo). Closing any other way, or
// over an empty list, chooses nothing.
class TFormBuscaServ : public QDialog {
    Q_OBJECT
public:
    explicit TFormBuscaServ(db::Connection &con, QWidget *parent = nullptr);
    ~TFormBuscaServ() override;

    Ui::TFormBuscaServ *ui;
    db::Query Lista; // the orders shown

    // The radio buttons of "Opções de filtros", in order.
    QList<QRadioButton *> Opcoes() const;
    void TipoBuscaClick();    // "Tipo de busca" changed
    void SpeedButton1Click(); // the search button
    void BitBtn1Click();      // Retornar

    // The order chosen (its row and number); 0 when the search closed
    // without a choice.
    qint64 OrdemEscolhida() const { return m_escolhida; }
    int NumeroEscolhido() const { return m_numeroEscolhido; }
    // The number chosen as text; empty without a choice.
    QString Escolha() const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void mostra(const servico::Condicao &condicao);
    db::Connection &m_con;
    db::DataSetModel *m_modelo;
    qint64 m_escolhida = 0;
    int m_numeroEscolhido = 0;
};
