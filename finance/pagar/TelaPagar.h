#pragma once
// What the payable and expense screens share: the framed, borderless look
// with the title band (the boxes' look), built with layouts, and a read-only
// grid filled from a query's rows.
#include "core/nucleo/MolduraTela.h"
#include "platform/ui/Campos.h"

#include <QString>
#include <QStringList>
#include <QVariant>

class QDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QVBoxLayout;
class QWidget;
namespace db {
class DataSet;
}

namespace pagar {

using Moldura = MolduraEmCodigo;
using ::MontaMoldura;

// A line edit with its object name; capitals as typed when asked.
QLineEdit *Campo(QWidget *pai, const char *nome, bool maiusculas = false, int maximo = 0);
// A date field "dd/mm/yy" (a space clears it: the caller's event filter).
QLineEdit *CampoData(QWidget *pai, const char *nome);
QPushButton *Botao(QWidget *pai, const char *nome, const QString &texto);

// A read-only grid of whole rows with these column titles.
QTableWidget *Grade(QWidget *pai, const char *nome, const QStringList &titulos);
// The grid filled from the rows of `dados`, one column per field name: dates
// "dd/mm/yy", the fields in `dinheiro` as "0.00".
void PreencheGrade(QTableWidget *grade, db::DataSet &dados, const QStringList &campos,
                   const QStringList &dinheiro = {});

using ui::MaiusculasAoDigitar;
using ui::PontoVirgula;

// The text of a date field: empty when only the mask shows.
QString TextoData(const QLineEdit *campo);

} // namespace pagar
