#pragma once
#include "platform/db/Query.h"
#include "service/relatorios/RelatoriosServico.h"

#include <QDialog>

class QRadioButton;
namespace Ui {
class TFormBuscaServ;
}
namespace db {
class DataSetModel;
}

// "Pesquisa Serviços": the orders open, concluded or all, or those of a
// customer (part of the name, or the code) or of one descriptive field, by
// customer name. "Retornar" (or Enter in the list) leaves the highlighted
// order current in Tabela.TabOrdServico, where its caller reads it; the
// header's close button leaves the table as it was.
class TFormBuscaServ : public QDialog {
    Q_OBJECT
public:
    explicit TFormBuscaServ(QWidget *parent = nullptr);
    ~TFormBuscaServ() override;

    Ui::TFormBuscaServ *ui;
    db::Query Lista; // the orders shown

    // The radio buttons of "Opções de filtros", in order.
    QList<QRadioButton *> Opcoes() const;
    void TipoBuscaClick();    // "Tipo de busca" changed
    void SpeedButton1Click(); // the search button
    void BitBtn1Click();      // Retornar

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void mostra(const servico::Condicao &condicao);
    db::DataSetModel *m_modelo;
};
