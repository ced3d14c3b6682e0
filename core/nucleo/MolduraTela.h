#pragma once
class QDialog;
class QFrame;
class QLabel;
class QPushButton;
class QString;
class QVBoxLayout;
class QWidget;

// The look every cash screen shares with the boxes: no title bar, a black
// frame of 3 pixels and the blue header band with its white heading.
void MolduraTela(QDialog *form, QFrame *moldura, QFrame *faixa, QLabel *titulo);

// The same look for a screen whose controls are made in code: the frame, the
// band with the heading (and its close button when asked for, which rejects
// the dialog) and the layout where the screen's controls go.
struct MolduraEmCodigo {
    QFrame *moldura = nullptr;
    QWidget *faixa = nullptr;
    QLabel *titulo = nullptr;
    QPushButton *fechar = nullptr;
    QVBoxLayout *corpo = nullptr;
};
MolduraEmCodigo MontaMoldura(QDialog *d, const QString &legendaJanela, const QString &titulo,
                             bool comFechar = false);
