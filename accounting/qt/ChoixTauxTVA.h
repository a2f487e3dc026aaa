// The choice of a VAT rate among the dossier's own, as the year-end entry windows offer it. Qt 6 Widgets, main
// thread.
#pragma once

#include <QInputDialog>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/KELFormes.h"

namespace kel {

// "Sélection" among the dossier's distinct rates, a "rate - label" line each: the chosen rate as shown, none on
// Cancel. A dossier with no rate says "Pour utiliser cette option vous devez paramètrer des taux de TVA dans
// l'assistant de TVA." and gives none.
inline std::optional<QString> ChoisirTauxTVADossier(QWidget* Parent) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT DISTINCT TVA_TAUX, TVA_LIB FROM TVA WHERE TVA_CODE <> \"NON_AFFECTE\" ORDER BY TVA_TAUX, TVA_LIB");
  if (q->Eof()) {
    KelMessageDlg::Afficher("Pour utiliser cette option vous devez paramètrer des taux de TVA dans l'assistant de TVA.",
                            mtInformation, mbOKSeul);
    return std::nullopt;
  }
  QStringList taux;
  for (; !q->Eof(); q->Next())
    taux << QString::fromStdString(KELFormater::Nombre(q->FieldByName("TVA_TAUX").AsCurrency(), ktcMonnetaire) + " - " +
                                   q->FieldByName("TVA_LIB").AsString());
  QInputDialog choix(Parent);
  choix.setWindowTitle(QString::fromUtf8("Sélection"));
  choix.setComboBoxItems(taux);
  if (ExecuterModal(choix) != QDialog::Accepted) return std::nullopt;
  return choix.textValue().section(" - ", 0, 0);
}

}  // namespace kel
