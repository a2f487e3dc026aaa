// The farming deductions' registered prints (see IQRDPIDPA.h).
#include "yearend/deductions/assistant/qt/IQRDPIDPA.h"

#include "foundation/KelMessageDlg.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "yearend/deductions/assistant/DeductionDPIDPA.h"
#include "yearend/deductions/assistant/EditionsDPIDPA.h"
#include "yearend/deductions/assistant/EditionsPartsSocialesDPI.h"
#include "yearend/deductions/assistant/StocksDPI.h"
#include "yearend/deductions/assistant/SuiviDEP.h"

namespace kel {

namespace {

// Registers a print under its class name, labelled and titled Titre.
void Enregistrer(const std::string& Classe, const std::string& Titre, std::function<TEditionTableau()> Edition,
                 TIQREditionTableau::TApres Apres = nullptr) {
  // Captured by copy: Classe and Titre refer to strings that end with the registering call, while
  // the factory runs later, when a print is created by its class name.
  EnregistrerClasseIntegrationQR(Classe, [=] { return std::make_unique<TIQREditionTableau>(Classe, Titre, Titre, Edition, Apres); });
}

}  // namespace

// Only functions are handed over here; the dossier is read when a print builds its table, so each
// print shows the figures of that moment.
void EnregistrerEditionsDPIDPA() {
  Enregistrer("TIQRSuiviDep", "DEP - Suivi", [] {
    TEditionTableau e = EditionSuiviDEP(true);
    // The information comes while the table is being built, and the empty table is still returned
    // to the caller.
    if (e.Lignes.empty()) KelMessageDlg::Afficher("Il n'y a aucune donnée à imprimer", mtInformation, mbOKSeul);
    return e;
  });
  // The deduction and the stock follow-up, computed as the window computes them, without showing it.
  Enregistrer("TIQRDPIDPA", "DPI/DPA - Edition de la Déduction pour investissements/pour aléas", [] {
    TDeductionDPIDPA d;
    d.Preparer();
    return EditionDPIDPA(d);
  });
  Enregistrer("TIQRDPA", "DPI/DPA - Edition de la Déduction pour aléas", [] {
    TDeductionDPIDPA d;
    d.Preparer();
    return EditionDPA(d);
  });
  Enregistrer("TIQRDPIStock", "DPI/DPA - DPI Stocks - Suivi et affectation", [] {
    TDeductionDPIDPA d;
    d.Preparer();
    TSuiviDPIStock s;
    // Needs d prepared first: the follow-up opens on the deduction's periods.
    s.Ouvrir(d.Periodes);
    // Period 0 is the current exercise, its end passed before its start: for 2024, 31/12/2024 then
    // 01/01/2024.
    return EditionDPIStock(s, s.CalculerReintegration(), d.Periodes[0].Fin, d.Periodes[0].Deb);
  }, EncadrerMontantAffecteDPIStock);
  Enregistrer("TIQRPlanEtalementDPI", "DPI/DPA - Plan d'étalement des DPI parts sociales", [] { return EditionPlanEtalementDPI(); });
  Enregistrer("TIQRSuiviDeductionDPI", "DPI/DPA - Suivi de déduction des DPI parts sociales", [] {
    int a = 0, m = 0, j = 0;
    // Only the year of the closing date is used: an exercise from 01/07/2023 to 30/06/2024 gives
    // 2024.
    DecodeDate(FinExercice(), a, m, j);
    return EditionSuiviDeductionDPI(a);
  });
}

}  // namespace kel
