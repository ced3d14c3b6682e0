#pragma once
#include "core/nucleo/Sessao.h"

#include <QMainWindow>

#include <functional>

namespace Ui {
class TFormPrincipal;
}
namespace ui {
class Ribbon;
}
class QLabel;

// The main window: the login at creation, then a ribbon of nine tabs whose
// items open the screens of every subsystem, each behind its rights test.
// A sale-only or counter-only user gets that one screen instead. It works in
// the session it is given (the login and its own commands).
class TFormPrincipal : public QMainWindow {
    Q_OBJECT
public:
    explicit TFormPrincipal(const Sessao &sessao, QWidget *parent = nullptr);
    ~TFormPrincipal() override;

    Ui::TFormPrincipal *ui;
    ui::Ribbon *dxRibbon = nullptr;
    QLabel *PainelTeclado = nullptr;
    QLabel *PainelTexto = nullptr;

    // Creation: terminal number, title, background picture, the login.
    // False when nobody logged in (the program ends).
    bool CLear();
    // First showing: the status text and the restricted modes. False when
    // the program ends here (a restricted user's screen closed).
    bool FormShow();

    // The checks made before an item's screen opens.
    enum class Teste { Nenhum, Master, Bit, Supervisor, DialogoBit, CaixaAberto, BitAvisoSimples };

    // Runs the item with this caption as a click would (tests, keyboard).
    bool ClicaItem(const QString &legenda);
    QStringList Itens() const;

    // Commands of the window itself.
    void AlteraImagem();
    void ConfiguraTerminal();
    void RemoverAcentos();

    // The terminal number from terminal.ini ("01" when missing or not a number).
    static QString LeTerminal(QString *aviso = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct Item;
    void montaRibbon();
    void executa(const Item &item);
    void carregaFundo();
    Sessao m_sessao;
    bool m_mostrada = false;
    QVector<Item> *m_itens;
};

