#pragma once
#include "core/impressao/ConfigCupom.h"

#include <QDialog>

namespace db {
class Connection;
}

namespace Ui {
class TFormContped;
}
namespace ui {
class TeclasAplicacao;
}

class VendaAtual;

// ".: Controle de Pedido/Orçamento :.": six buttons, five of them also on a
// function key, open the quote screens and the quotes list, or close. The
// keys act only while the hub itself is in front, so a screen it opened
// never gets a second copy of itself from them; a screen of a folder not
// built into the program is not offered. F5 (billing) closes the hub after
// the billing screen, so the sale screen is back in front.
class TFormContped : public QDialog {
    Q_OBJECT
public:
    explicit TFormContped(db::Connection &con, QWidget *parent = nullptr);
    ~TFormContped() override;

    Ui::TFormContped *ui;

    void BitBtn1Click(); // [F3] quote entry
    void BitBtn2Click(); // [F7] quote editing
    void BitBtn3Click(); // [F6] production packing list
    void BitBtn4Click(); // [F5] quote billing, then the hub closes
    void BitBtn5Click(); // [F8] quotes list
    void BitBtn6Click(); // Retornar

    // The sale the billing screen it opens works on (the sale screen underneath).
    void setVenda(VendaAtual *venda) { m_venda = venda; }

    // The receipt settings read when the hub was made.
    const ConfigCupom &Cupom() const { return m_cupom; }

private:
    db::Connection &m_con;
    VendaAtual *m_venda = nullptr;
    void tecla(int t);
    void abre(const QString &classe);

    ui::TeclasAplicacao *m_teclas = nullptr;
    ConfigCupom m_cupom;
    bool m_abrindo = false;
};
