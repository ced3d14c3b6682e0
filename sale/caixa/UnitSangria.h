#pragma once
#include <QDialog>
#include <QStringList>

#include "core/nucleo/Sessao.h"

namespace Ui {
class TFormSangria;
}

// One withdrawal ("1", sangria) or top-up ("2", reforço) of a session.
struct MovimentoSangria {
    int caixa = 0;
    int terminal = 1;
    QString operador; // who made it, printed on the voucher
    double valor = 0;
    QString dc = QStringLiteral("1");
    QString historico;
};

// The typed amount and type as the row takes them: the amount as money of
// at least 0,01 (quantia::LePositivo, the field "Valor"), the type as the
// text of its number. False with the message naming the field when either
// does not convert.
bool ConverteMovimento(const QString &valor, const QString &tipo, MovimentoSangria *m, QString *erro);
// Inserts the row on `c` (ID from generator SANGRIA), committed at once.
// False with the database's reason; nothing stays then.
bool GravaSangria(db::Connection &c, const MovimentoSangria &m, QString *erro);
// The voucher printed for it.
QStringList ComprovanteSangria(const MovimentoSangria &m);
// The type field as it is left: trimmed, anything but "1" or "2" is "1".
QString NormalizaTipoSangria(const QString &tipo);

// ".: Sangria / Reforço de Caixa :.": records one movement of the open
// session's drawer (the session's terminal and operator) and prints its
// voucher, then closes.
class TFormSangria : public QDialog {
    Q_OBJECT
public:
    explicit TFormSangria(const Sessao &sessao, QWidget *parent = nullptr);
    ~TFormSangria() override;

    Ui::TFormSangria *ui;

    int Caixa() const { return m_caixa; }

    void BitBtn1Click(); // &Confirmar
    void Edit3Exit();

private:
    int m_caixa = 0;
    Sessao m_sessao;
};
