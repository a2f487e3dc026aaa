// The ledgers' print forms' preview button: "Export au format CSV" with the theme's picture "Commun\CSV" (the
// style's file picture where the theme lacks it, so that the button never shows blank), writing the spreadsheet
// file of the form's Edition. Main thread.
#pragma once

#include <QApplication>
#include <QPixmap>
#include <QStyle>

#include "reports/ui/U_FormPrevisuGen.h"
#include "ui/qt/DataModuleTheme.h"
#include "ui/qt/SVGIconImageCollection.h"

namespace kel::ledgers {

inline QIcon IconeExportCSV() {
  const TSVGIconImageCollection& icones = DataModuleTheme().SVGIconImageCollection();
  const int indice = icones.IndiceDe("Commun\\CSV");
  if (indice >= 0) return QIcon(QPixmap::fromImage(icones.Rendre(indice, 24, 24)));
  return QApplication::style()->standardIcon(QStyle::SP_FileDialogDetailedView);
}

template <class TFiche>
void AjouterExportCSV(TFiche& Fiche) {
  Fiche.BoutonsPrev.Images[0] = IconeExportCSV();
  Fiche.BoutonsPrev.HintBouton[0] = "Export au format CSV";
  Fiche.BoutonsPrev.SurClickBouton[0] = [&Fiche] { Fiche.Edition.ExporterCSV(); };
  Fiche.GestionBoutonPrev = &Fiche.BoutonsPrev;
}

}  // namespace kel::ledgers
