#pragma once
// What the service-order screens share: the framed, borderless look with the
// title band, a line edit that turns letters into capitals, and the money
// column of the grids.
#include <QString>
#include <QVariant>

#include <functional>

class QDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QTableView;
class QVBoxLayout;
class QWidget;

namespace servico {

struct Moldura {
    QFrame *moldura = nullptr;
    QWidget *faixa = nullptr;
    QLabel *titulo = nullptr;
    QVBoxLayout *corpo = nullptr; // where the screen's controls go
};
// Frames a dialog: window caption, no title bar, the blue band with the title.
Moldura MontaMoldura(QDialog *d, const QString &legendaJanela, const QString &titulo);

// Letters typed into the field become capitals (the cursor stays where it was).
void Maiusculas(QLineEdit *campo);
// A "." typed into an amount field becomes ",".
void PontoVirgula(QLineEdit *campo);

// A grid's money text: "0.00" with the decimal comma; empty for an empty value.
QString TextoDinheiro(const QVariant &v);
// A read-only grid, whole rows selected.
void PreparaGrade(QTableView *grade);

} // namespace servico
