#pragma once
#include "platform/regional/CampoDigitado.h"
#include "platform/regional/ValorDigitado.h"
#include "platform/ui/Campos.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

class QAbstractItemView;
class QEvent;
class QLineEdit;
class QWidget;

namespace ui {

// What a screen's field does, in one place. `Campo::de(campo)` is the field's
// helper (made and installed as the field's event filter on first use, gone
// with the field); each call adds one behaviour and returns the helper, so a
// screen states a field in one line:
//
//     ui::Campo::de(ui->Edit1).aoSair([this] { Edit1Exit(); }).enterPara(ui->Edit2);
//
// Entering and leaving follow EntradaReal and SaidaReal (a message box, a
// picker or a menu coming up over the field is not leaving it); aoFocar and
// aoPerderFoco see every focus change. Enter is either key (Return or the
// keypad's Enter, any modifier) and is taken by the helper once it acts on
// it. The callbacks run in the order the behaviours were added.
class Campo : public QObject {
    Q_OBJECT
public:
    static Campo &de(QWidget *campo);

    // The field entered (EntradaReal) / any focus-in.
    Campo &aoEntrar(std::function<void()> acao);
    Campo &aoFocar(std::function<void()> acao);
    // The field really left (SaidaReal) / left for another field or another
    // window, only a popup opening over it not counting / any focus-out.
    Campo &aoSair(std::function<void()> acao);
    Campo &aoDeixar(std::function<void()> acao);
    Campo &aoPerderFoco(std::function<void()> acao);

    // Enter runs `acao`; aoEnterSegue leaves the key to go on (to the field,
    // to Enter as Tab).
    Campo &aoEnter(std::function<void()> acao);
    Campo &aoEnterSegue(std::function<void()> acao);
    // Enter moves the focus to `proximo` (gone with it: the key left to the
    // field then).
    Campo &enterPara(QWidget *proximo, Qt::FocusReason motivo = Qt::OtherFocusReason);
    // Enter moves the focus on as Tab does.
    Campo &enterComoTab();

    // The field holds a figure of kind `tipo` (money, a quantity, a
    // percentage), called `rotulo` in the messages of its reading; with
    // `negativo` it may go below 0. A "." typed stays a "." (the thousands
    // separator), the numeric keypad's decimal key types ",". The field is
    // marked with its kind, so every figure of a screen can be found.
    Campo &valor(quantia::Tipo tipo, const QString &rotulo, bool negativo = false);
    // The figure's decimals, where its column keeps finer ones than its
    // kind's (a unit cost's third place).
    Campo &casas(int casas);
    // The field holds a number that counts nothing (a bank, an account, a
    // cheque, a document), called `rotulo` in the messages: digits only, up
    // to `maior` (quantia::LeNumero). Marked as a figure's field is.
    Campo &numero(const QString &rotulo, qint64 maior = quantia::kMaiorNumero);
    // The field holds no figure nor number from now on (a field that serves
    // a text too).
    Campo &semValor();
    // The field's text read as its kind reads it (quantia::LeTipo, or
    // quantia::LeNumero for a number): an empty field is 0 (*vazio true when
    // given); false with the message naming the field. False, with no
    // message, for a field that holds no figure.
    bool le(double *valor, QString *erro, bool *vazio = nullptr) const;
    // The first of `campos` whose text its reading refuses, *erro its
    // message; nullptr when every one reads. A screen checks its figures so
    // before it hands them on, and puts the cursor on the one refused.
    static QLineEdit *recusado(std::initializer_list<QLineEdit *> campos, QString *erro);
    // The kind a field was declared with, and its name in the messages.
    static std::optional<quantia::Tipo> tipoDe(const QWidget *campo);
    static QString rotuloDe(const QWidget *campo);
    static int casasDe(const QWidget *campo);
    // The largest number a field declared with `numero` takes; nullopt for
    // any other field.
    static std::optional<qint64> numeroDe(const QWidget *campo);
    // Only digits are typed into the field; the editing keys still edit it
    // (Backspace, Delete, the arrows, Home and End, select all, copy, cut),
    // and a paste goes in when what it pastes is digits only.
    Campo &soDigitos();
    // A space typed alone clears the field (a date, say).
    Campo &espacoLimpa();
    // A lower-case letter typed into the field reaches it as a capital (the
    // field's own key handling, limits and signals as for any key).
    Campo &maiusculas();

    // A grid's current row kept with its data: `aoEscolher(linha)` runs when
    // the grid's current row changes (a click, the arrows), and mostraLinha
    // moves the grid to the data's row without running it. Called once the
    // grid has its model.
    Campo &segueLinha(std::function<void(int)> aoEscolher);
    void mostraLinha(int linha);
    // True while the grid moves by mostraLinha (or by the program, through
    // Movendo).
    bool movendo() const { return m_movendo; }

    // Marks a move of the grid made by the program (reloading its list, say):
    // aoEscolher does not run while it lives.
    class Movendo {
    public:
        explicit Movendo(Campo &c) : m_c(c), m_antes(c.m_movendo) { m_c.m_movendo = true; }
        ~Movendo() { m_c.m_movendo = m_antes; }
        Movendo(const Movendo &) = delete;
        Movendo &operator=(const Movendo &) = delete;

    private:
        Campo &m_c;
        bool m_antes;
    };

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    explicit Campo(QWidget *campo);
    bool telaViva() const;

    enum class Quando { Entrada, Foco, Saida, Deixa, PerdaDeFoco, Enter, EnterSegue };
    struct Acao {
        Quando quando;
        std::function<void()> faz;
        std::function<bool()> vale; // empty: always
    };
    Campo &acrescenta(Quando quando, std::function<void()> faz);
    bool tecla(QEvent *evento);

    QWidget *m_campo;
    QPointer<QWidget> m_tela;           // the field's window when the helper was made
    const QMetaObject *m_classe;        // the class it was made as
    std::vector<Acao> m_acoes;
    std::optional<quantia::Tipo> m_tipo;
    std::optional<qint64> m_numero;
    QString m_rotulo;
    bool m_negativo = false;
    int m_casas = -1;
    bool m_maiusculas = false;
    bool m_espaco = false;
    bool m_digitos = false;
    bool m_movendo = false;
};

} // namespace ui
