#pragma once
#include "core/nucleo/Sessao.h"
#include "products/listagens/TextosCaixa.h"

#include <QDialog>

namespace db {
class Connection;
}
namespace Ui {
class TFormAten;
}

// "Atendimentos": the sales each seller made on the terminal of its field
// (this one at start) in a range of sessions, composed as text and shown in
// the preview. The session fields take the picker's choice; the screen
// stays open after each listing.
class TFormAten : public QDialog {
    Q_OBJECT
public:
    explicit TFormAten(const Sessao &sessao, QWidget *parent = nullptr);
    ~TFormAten() override;

    Ui::TFormAten *ui;

    FiltroAtendimento Filtro() const;
    void BitBtn1Click(); // Imprimir

private:
    Sessao m_sessao;
    db::Connection &m_con;
};
