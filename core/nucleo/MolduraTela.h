#pragma once
class QDialog;
class QFrame;
class QLabel;

// The look every cash screen shares with the boxes: no title bar, a black
// frame of 3 pixels and the blue header band with its white heading.
void MolduraTela(QDialog *form, QFrame *moldura, QFrame *faixa, QLabel *titulo);
