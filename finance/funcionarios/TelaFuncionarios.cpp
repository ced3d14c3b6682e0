/*
 * Fills an employee combo with names that carry their codes, and reads the chosen code back.
 */
#include "finance/funcionarios/TelaFuncionarios.h"

#include "core/nucleo/uMensagem.h"
#include "finance/funcionarios/Funcionarios.h"

#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace funcionarios {

void PreencheFuncionarios(db::Connection &con, QComboBox *lista)
{
    QVector<Funcionario> f;
    QString erro;
    if (!LeFuncionarios(con, &f, &erro))
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("1"));
    for (const Funcionario &x : f)
        lista->addItem(x.nome, x.codigo);
    // A combo selects its first item once it is filled; without this an employee would be chosen
    // unasked.
    lista->setCurrentIndex(-1);
}

int CodigoDaLista(const QComboBox *lista)
{
    // 0 means none chosen, and the screens then do nothing.
    return lista->currentIndex() < 0 ? 0 : lista->currentData().toInt();
}

} // namespace funcionarios
