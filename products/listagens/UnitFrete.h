#pragma once
#include "core/nucleo/Sessao.h"
#include "products/listagens/TextosCaixa.h"

#include <QDialog>

namespace db {
class Connection;
}
namespace Ui {
class TFormFrete;
}

// "Relatório de Frete": the freight charged per session of this terminal in
// a range of sessions, composed as text and shown in the preview. The
// session fields take the picker's choice; the screen stays open.
class TFormFrete : public QDialog {
    Q_OBJECT
public:
    explicit TFormFrete(const Sessao &sessao, QWidget *parent = nullptr);
    ~TFormFrete() override;

    Ui::TFormFrete *ui;

    void BitBtn1Click(); // Imprimir

private:
    Sessao m_sessao;
    db::Connection &m_con;
};
