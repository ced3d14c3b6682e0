#pragma once
// The controls of the screens built in code and framed by MontaMoldura (the
// payables', the expenses', the bank book's, the service orders', the
// cheques', the commissions', the employees') and of the launch screens
// (TelaMontada's fields and buttons): each made with the name the program
// and its tests know it by (objectName, the form's own), and the texts their
// fields and grids show.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QTableView;
class QTableWidget;
class QWidget;
namespace db {
class DataSet;
}

namespace controles {

// --- Fields ----------------------------------------------------------------------

// A line edit holding `texto`.
QLineEdit *Campo(QWidget *pai, const QString &nome, const QString &texto = QString());
// A line edit whose text, typed or put there by the program, stays in
// capitals (ui::Maiusculas), of at most `maximo` characters (0: no limit).
QLineEdit *CampoMaiusculo(QWidget *pai, const QString &nome, int maximo = 0);

// The two masks of a date field "dd/mm/yy".
enum class Data {
    // Each digit may stay blank, a blank shown as a space: "  /  /  " is no
    // date, and a space typed brings it back (the title files' dates).
    Livre,
    // Every digit asked for, a blank shown as "_": "__/__/__".
    Completa,
};
void MascaraData(QLineEdit *campo, Data data);
// A date field at most `largura` pixels wide.
QLineEdit *CampoData(QWidget *pai, const QString &nome, Data data = Data::Livre, int largura = 110);
// The text of a Livre date field: empty when only the mask shows.
QString TextoData(const QLineEdit *campo);

// Enter in each widget of the list but the last moves the focus to the next
// one, as Tab would.
void EnterAvanca(const QList<QWidget *> &ordem);

// --- Buttons ---------------------------------------------------------------------

// How tall a button stands at the least.
enum class Altura {
    Alta,     // 34 pixels: the buttons of the payables' and the expenses' screens
    DoEstilo, // as the style makes it
};
// A push button that never becomes the window's default one: an Enter that
// a field leaves unanswered presses nothing. (An Enter on the focused button
// presses it, program-wide: ui::InstalaTeclasBotoes.)
QPushButton *Botao(QWidget *pai, const QString &nome, const QString &texto, Altura altura = Altura::Alta);
// A push button as Qt makes it: the window's default one while it has the
// focus, and when the window opens, if it is the first such button after the
// focused field; an Enter that a field leaves unanswered then presses it
// (the service orders' screens).
QPushButton *BotaoComEnter(QWidget *pai, const QString &nome, const QString &texto);
// A row of buttons at its right end.
QHBoxLayout *BotoesADireita(const QList<QWidget *> &botoes);

// --- Grids -----------------------------------------------------------------------

// A read-only grid of whole rows, one selected at a time, 22 pixels a row,
// no row numbers, no text wrapped.
void PreparaGrade(QTableView *grade);
// That grid, for a model.
QTableView *Grade(QWidget *pai, const QString &nome);
// That grid with these column titles, the last column stretched, for the
// screen to fill (PreencheGrade).
QTableWidget *Grade(QWidget *pai, const QString &nome, const QStringList &titulos);
// The grid filled from the rows of `dados`, one column per field name, and
// its first cell current: dates "dd/mm/yy", the fields in `dinheiro` as
// Dinheiro writes them, right-aligned.
void PreencheGrade(QTableWidget *grade, db::DataSet &dados, const QStringList &campos,
                   const QStringList &dinheiro = {});

// --- Texts -----------------------------------------------------------------------

// An amount of money as the fields and grids show it: "0.00", with the
// decimal comma, no thousands separator, no padding.
QString Dinheiro(double valor);
// A money column's text: Dinheiro, empty for an empty value.
QString TextoDinheiro(const QVariant &valor);
// A date column's text: "dd/mm/yy", empty for an empty value.
QString TextoDia(const QVariant &valor);

} // namespace controles
