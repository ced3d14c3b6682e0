#include "sale/MolduraTela.h"

#include "core/uMensagem.h"

#include <QDialog>
#include <QFrame>
#include <QLabel>

void MolduraTela(QDialog *form, QFrame *moldura, QFrame *faixa, QLabel *titulo)
{
    form->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    form->setFixedSize(form->size());
    emolduraCaixa(moldura, Qt::black, 3);
    pintaCabecalho(faixa, QColor(43, 87, 154));
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPixelSize(19);
    fonte.setBold(true);
    titulo->setFont(fonte);
    titulo->setStyleSheet(QStringLiteral("color: white;"));
}
