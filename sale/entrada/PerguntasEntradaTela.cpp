/*
 * Puts the code field's questions to the operator through modal screens and hands back plain
 * values.
 */
#include "sale/entrada/PerguntasEntradaTela.h"

#include "core/nucleo/Telas.h"
#include "core/nucleo/uMensagem.h"
#include "platform/ui/Modal.h"
#include "sale/entrada/UnitGradeVen.h"

#include <QApplication>

bool PerguntasEntradaTela::ConfirmaPadraoNao(const QString &texto)
{
    // Any reply other than "S" counts as a no.
    return MostraMensagem(kAtencao, texto, QStringLiteral("3"), QString()) == QLatin1String("S");
}

std::optional<CelulaGrade> PerguntasEntradaTela::EscolheCelula(const ProdutoComGrade &produto)
{
    // The chosen cell is held by value, so it outlives the picker deleted below.
    auto *grade = new TFormGradeVen(m_con, produto, QApplication::activeWindow());
    const std::optional<CelulaGrade> celula = EscolhaDoSeletor(*grade);
    delete grade;
    return celula;
}

QString PerguntasEntradaTela::BuscaProduto()
{
    return EscolheCodigo(QStringLiteral("TFormLcPro"));
}
