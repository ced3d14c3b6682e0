#include "sale/entrada/PerguntasEntradaTela.h"

#include "core/nucleo/Telas.h"
#include "core/nucleo/uMensagem.h"
#include "platform/ui/Modal.h"
#include "sale/entrada/UnitGradeVen.h"

#include <QApplication>

bool PerguntasEntradaTela::ConfirmaPadraoNao(const QString &texto)
{
    return MostraMensagem(kAtencao, texto, QStringLiteral("3"), QString()) == QLatin1String("S");
}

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
