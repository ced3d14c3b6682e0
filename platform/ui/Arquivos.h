#pragma once
#include <QString>

class QWidget;

namespace ui {

// The file-open dialog. Tests queue the answer (a path, or "" for a
// cancelled dialog) instead of a person choosing.
QString AbreArquivo(QWidget *parent, const QString &titulo, const QString &filtro);
QString SalvaArquivo(QWidget *parent, const QString &titulo, const QString &filtro);
void queueArquivo(const QString &caminho);

} // namespace ui
