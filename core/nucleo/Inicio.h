#pragma once
#include <QString>
#include <functional>

class QApplication;
class TLogon;
class QWidget;

// The program's start, in order: the single-copy guard, the look and title,
// the data module Logon (databases and schema upgrade, then the day's index
// statistics), the main window, the message loop. Returns the exit code.
// A start on a data root that cannot be written (disk full, read-only) is
// refused with this text; the probe written is this large.
inline constexpr qint64 kEspacoMinimoDados = 1024 * 1024;
QString MensagemPastaDados(const QString &pasta, const QString &motivo);

int IniciaPrograma(QApplication &app, const std::function<QWidget *()> &criaJanelaPrincipal);

// Gives the data module the start-up's dialogs: the connection-error dialog
// (TFormErro) when the server does not answer, the message box for a failure,
// the window shown while the database is upgraded (JanelaAtualizacao).
void DialogosLogon(TLogon &logon);
