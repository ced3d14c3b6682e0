#pragma once
#include <QDialog>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace report {
class Relatorio;
}

// What the label screens share: the caption, the heading band, a grid of
// labelled fields and a row of buttons, made in code. Each control carries
// the name the program knows it by (objectName).
class TelaEtiqueta : public QDialog {
    Q_OBJECT
public:
    TelaEtiqueta(const QString &legenda, const QString &cabecalho, QWidget *parent = nullptr);

    // Loads a template by its file name and shows its preview; a broken
    // template is reported (naming the file) and nothing is shown. False
    // when nothing was previewed.
    static bool MostraModelo(QWidget *pai, report::Relatorio &rel, const QString &modelo);

protected:
    QLabel *texto(const QString &nome, const QString &texto);
    QLineEdit *campo(const QString &nome, const QString &valor, int largura = 110);
    // A product code field: normalised when left.
    QLineEdit *campoCodigo(const QString &nome);
    QPushButton *pequeno(const QString &nome, const QString &texto);
    QPushButton *botao(const QString &nome, const QString &texto);
    QProgressBar *progresso(const QString &nome);
    // A row of the grid: caption, then the widgets side by side.
    void linha(const QString &rotulo, std::initializer_list<QWidget *> widgets);
    void linhaInteira(QWidget *w);
    void avisa(const QString &texto);

    QGridLayout *m_grade = nullptr;
    QHBoxLayout *m_botoes = nullptr;
    int m_linhas = 0;
};
