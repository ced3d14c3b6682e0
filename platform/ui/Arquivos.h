#pragma once
#include <QString>

#include <memory>

class QFileDialog;
class QWidget;

namespace ui {

// The file dialogs, opening in `pasta` (a folder of the data root for that
// kind of file; the data root itself when none is given, never the program's
// working folder). Tests queue the answer (a path, or "" for a cancelled
// dialog) instead of a person choosing, and read the folder offered.
QString AbreArquivo(QWidget *parent, const QString &titulo, const QString &filtro, const QString &pasta = QString());
QString SalvaArquivo(QWidget *parent, const QString &titulo, const QString &filtro, const QString &pasta = QString());
void queueArquivo(const QString &caminho);
// The dialog AbreArquivo and SalvaArquivo show a person (`salvar`: to save).
std::unique_ptr<QFileDialog> DialogoArquivo(QWidget *parent, const QString &titulo, const QString &filtro,
                                            const QString &pasta, bool salvar);
QString ultimaPastaOferecida();

} // namespace ui
