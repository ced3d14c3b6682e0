#pragma once
#include "core/nucleo/TelaMontada.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace db {
class Connection;
}
namespace report {
class Relatorio;
}

// What the label screens share: a code-built launch screen (TelaMontada)
// whose body is a grid of labelled fields.
class TelaEtiqueta : public TelaMontada {
    Q_OBJECT
public:
    TelaEtiqueta(const QString &legenda, const QString &cabecalho, QWidget *parent = nullptr);

    // Loads a template by its file name and shows its preview; a broken
    // template is reported (naming the file) and nothing is shown. False
    // when nothing was previewed.
    static bool MostraModelo(QWidget *pai, report::Relatorio &rel, const QString &modelo);

protected:
    QLineEdit *campo(const QString &nome, const QString &valor, int largura = 110)
    {
        return TelaMontada::campo(nome, valor, largura);
    }
    // A product code field: normalised when left.
    QLineEdit *campoCodigo(const QString &nome);
    // Small buttons here are no wider than their text.
    QPushButton *pequeno(const QString &nome, const QString &texto) { return TelaMontada::pequeno(nome, texto, true); }
    // A progress bar across the grid.
    QProgressBar *progresso(const QString &nome);
    // A row of the grid: caption, then the widgets side by side.
    void linha(const QString &rotulo, std::initializer_list<QWidget *> widgets);
    void linhaInteira(QWidget *w);

    QGridLayout *m_grade = nullptr;
    int m_linhas = 0;
};
