#pragma once
#include <functional>

class QApplication;
class QWidget;

// The program's start, in order: the single-copy guard, the look and title,
// the data modules Logon (databases and schema upgrade) and Tabela, the main
// window, the message loop. Returns the exit code.
int IniciaPrograma(QApplication &app, const std::function<QWidget *()> &criaJanelaPrincipal);
