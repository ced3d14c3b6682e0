#include "core/nucleo/MolduraTela.h"

#include "core/nucleo/uMensagem.h"

#include <QDialog>
#include <QFrame>

void MolduraTela(QDialog *form, QFrame *moldura, QFrame *faixa, QLabel *titulo)
{
    form->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    form->setFixedSize(form->size());
    VesteCaixa(moldura, faixa, titulo);
}
