#pragma once
#include "platform/db/MemTable.h"
#include "service/relatorios/RelatoriosServico.h"

#include <QDialog>

namespace Ui {
class TFormRelServ;
}
namespace db {
class Connection;
}

// "Relatórios Serviços": the status, the technician and, for concluded
// orders, the period of conclusion and the commission rate; "Imprimir"
// fills the work table TabRela and previews TFormRelSerQui over it.
class TFormRelServ : public QDialog {
    Q_OBJECT
public:
    explicit TFormRelServ(db::Connection &con, QWidget *parent = nullptr);
    ~TFormRelServ() override;

    Ui::TFormRelServ *ui;
    db::MemTable TabRela;

    // What the fields hold now.
    servico::FiltroRelatorioServicos Filtro() const;
    void BitBtn1Click(); // Imprimir

private:
    // The period (and the rate, when leaving the status) follow status "08".
    void HabilitaPeriodo(bool taxa);
    db::Connection &m_con;
};
