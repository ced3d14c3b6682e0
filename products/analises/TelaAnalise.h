#pragma once
#include "core/nucleo/TelaMontada.h"

#include <QDate>

class QComboBox;
class QDateEdit;
class QFormLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace db {
class Connection;
}

// What the sales analyses' launch screens share: a code-built launch screen
// (TelaMontada) whose body is a form of labelled fields. The screen reads
// through the connection it is given.
class TelaAnalise : public TelaMontada {
    Q_OBJECT
public:
    TelaAnalise(db::Connection &con, const QString &legenda, const QString &cabecalho, QWidget *parent = nullptr);

protected:
    // A period: "Periodo de" and "a", today minus 30 days and today.
    void periodo(QDateEdit **de, QDateEdit **ate);
    QLineEdit *campo(const QString &nome, const QString &valor, int largura = 80)
    {
        return TelaMontada::campo(nome, valor, largura);
    }
    QComboBox *lista(const QString &nome, int largura = 260);
    // A progress bar as a row of the form.
    QProgressBar *progresso(const QString &nome);
    void linha(const QString &rotulo, QWidget *a, QWidget *b = nullptr, QWidget *c = nullptr);

    db::Connection &m_con;
    QFormLayout *m_form = nullptr;
};
