#pragma once
// The three semicolon-separated files of the maker folder for a spreadsheet:
// products, suppliers and customers.
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace db {
class Connection;
}

inline const QString kMsgCsvGravado = QStringLiteral("Arquivo gravado com Sucesso");
inline const QString kMsgCsvVisualizar = QStringLiteral("Deseja Visualizar?");
inline const QString kMsgCsvErroGravar =
    QStringLiteral("Erro ao gravar, Arquivo aberto,\nfeche o arquivo e tente novamente");

enum class ArquivoCsv { Produtos, Fornecedores, Clientes };

struct ExportacaoCsv {
    QString sql;      // the one statement, in code order
    QString arquivo;  // the file, as a Windows path of the maker folder
    QString mensagem; // the path as the maker folder names it (the screen names the file where it is written)
};
ExportacaoCsv DadosExportacao(ArquivoCsv qual);

// A value as the files write it: nothing for NULL; whole numbers plain;
// other numbers in their shortest form with the decimal comma (10,5; 10);
// dates "dd/mm/yy"; texts as stored. A value holding ";", CR or LF, or
// beginning with a double quote, is put in double quotes with its own
// quotes doubled, so the line keeps its columns; every other value (an inch
// mark inside a name included) is written as it is.
QString ValorCsv(const QVariant &valor);
// The values, each followed by ";".
QString LinhaCsv(const QStringList &valores);

// The progress bar's value (0 to 100) after row `linha` (from 1) of `total`:
// one row shows the bar full.
int ProgressoExportacao(int linha, int total);

// Runs the export's statement and makes the file's lines: the header (the
// columns' names in upper case) and one line per row. `progresso` gets each
// row's progress value. False with the database's text.
bool MontaCsv(db::Connection &c, ArquivoCsv qual, QStringList *linhas, QString *erro,
              const std::function<void(int)> &progresso = {});

// Writes the lines to the mapped file in Windows-1252, each ending CR LF,
// without a signature. The new content replaces the old only once it is whole
// on the disk: a file or folder that cannot be written keeps what it held.
// False with the reason.
bool GravaCsv(const QString &arquivoWindows, const QStringList &linhas, QString *erro);
