#pragma once
#include "platform/db/Transacao.h"

#include <QDialog>

namespace Ui {
class TFormAtuPreco;
}
class QLineEdit;

// "Atualiza Preços  (Custos/Vendas)": the cost and the sale prices of many
// products at once, by a percentage over one group (or every group), or by
// values set on every product of one reference. Each update runs as one
// statement in one transaction, ending with a message box. An update first
// asks, naming how many products, the group and the table (or the reference
// and its values), the box opening on "Não": an Enter too many writes
// nothing. An update whose commit the link took with it, confirmed again
// with the same figures, is written only if that first try did not land
// (db::Gravacao): one that did is said to be written already.
class TFormAtuPreco : public QDialog {
    Q_OBJECT
public:
    explicit TFormAtuPreco(db::Connection &con, QWidget *parent = nullptr);
    ~TFormAtuPreco() override;

    Ui::TFormAtuPreco *ui;

    void BitBtn1Click(); // C&onfirma: the cost
    void BitBtn2Click(); // &Confirma: table A
    void BitBtn3Click(); // &Confirma: tables B and C
    void BitBtn4Click(); // Confirmar: by reference

protected:
    bool eventFilter(QObject *objeto, QEvent *event) override;

private:
    // The group chosen; nothing (and said) when the list names none.
    bool grupo(int *codigo);
    // The percentage field's factor; nothing (and said, naming the field)
    // when it is no number or out of what an update takes. *percentual gets
    // the percentage typed.
    bool fator(QLineEdit *campo, const QString &nome, double *valor, double *percentual);
    // The question before a group update; true for "Sim".
    bool confirma(int grupo, const QString &alteracao);
    // A question opening on "Não"; true for "Sim".
    bool pergunta(const QString &texto);
    void avisa(const QString &texto);
    // The update named `chave` (the button and its figures), run as a try of
    // the screen's write; then its ending message, after kMsgJaGravado
    // when an earlier try had landed.
    bool atualiza(const QString &chave, const std::function<bool(QString *erro)> &escrita, const QString &fim);
    QList<QLineEdit *> percentuais() const;
    QList<QLineEdit *> valores() const;

    db::Connection &m_con;
    db::Gravacao m_gravacao;
};
