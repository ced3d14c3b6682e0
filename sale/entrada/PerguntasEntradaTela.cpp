#include "sale/entrada/PerguntasEntradaTela.h"

#include "core/nucleo/Telas.h"
#include "platform/ui/Modal.h"
#include "sale/entrada/UnitGradeVen.h"

#include <QApplication>

void PerguntasEntradaTela::EscolheCelula(const QString &rotulo)
{
    auto *grade = new TFormGradeVen(QApplication::activeWindow());
    grade->setCodigo(rotulo);
    ui::showModal(grade);
    delete grade;
}

void PerguntasEntradaTela::BuscaProduto()
{
    AbreTela(QStringLiteral("TFormLcPro"));
}
