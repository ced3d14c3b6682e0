#pragma once
#include <QDate>
#include <QDialog>

class QComboBox;
class QDateEdit;
class QFormLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// What the sales analyses' launch screens share: the caption, the heading
// band, a form of labelled fields and a row of buttons, made in code. Each
// control carries the name the program knows it by (objectName).
class TelaAnalise : public QDialog {
    Q_OBJECT
public:
    TelaAnalise(const QString &legenda, const QString &cabecalho, QWidget *parent = nullptr);

protected:
    QLabel *texto(const QString &nome, const QString &texto);
    QDateEdit *data(const QString &nome, const QDate &valor);
    // A period: "Periodo de" and "a", today minus 30 days and today.
    void periodo(QDateEdit **de, QDateEdit **ate);
    QLineEdit *campo(const QString &nome, const QString &valor, int largura = 80);
    QComboBox *lista(const QString &nome, int largura = 260);
    QPushButton *pequeno(const QString &nome, const QString &texto);
    QPushButton *botao(const QString &nome, const QString &texto);
    QProgressBar *progresso(const QString &nome);
    void linha(const QString &rotulo, QWidget *a, QWidget *b = nullptr, QWidget *c = nullptr);
    // A notice under "ATENÇÃO" with one button.
    void avisa(const QString &texto);

    QFormLayout *m_form = nullptr;
    QHBoxLayout *m_botoes = nullptr;
};
