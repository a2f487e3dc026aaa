/*
 * Turns a class name into a print whose content comes from the fill function it is given. Preparer
 * fills FEdition and notes whether there are lines, Executer lays them out into FPages, and
 * Liberer empties both, so they are meant to run in that order. Registered factories build the
 * same objects on demand, while LancerEditionCSSFC calls Preparer alone and hands the content to a
 * preview form.
 */
#include "yearend/payrolltax/qt/CSSEditions.h"

#include "dossier/context/ContexteDossier.h"
#include "foundation/KelMessageDlg.h"
#include "reports/qt/ImpressionVREQt.h"
#include "reports/ui/U_EditionTableau.h"
#include "yearend/payrolltax/solidarity/ContribSolidarite.h"
#include "yearend/payrolltax/training/FormationContinue.h"

namespace kel {

TIQREditionTableauCSSFC::TIQREditionTableauCSSFC(std::string Classe, std::string Titre, TRemplir Remplir)
    : TIntegrationQR("", false), FClasse(std::move(Classe)), FTitre(std::move(Titre)), FRemplir(std::move(Remplir)) {}

void TIQREditionTableauCSSFC::Preparer() {
  FEdition = TEditionTableau();
  FLignes = FRemplir(FEdition);
}

void TIQREditionTableauCSSFC::Executer() {
  // Cleared before the test, so a print without lines reports zero pages even after an earlier
  // run.
  FPages.clear();
  if (!FLignes) return;
  std::unique_ptr<TQuickRep> rapport = CreerEditionTableau(FEdition);
  FPages = PagesQuickRep(*rapport);
}

void TIQREditionTableauCSSFC::Liberer() {
  FPages.clear();
  FLignes = false;
  FEdition = TEditionTableau();
}

std::shared_ptr<const IPageEnregistree> TIQREditionTableauCSSFC::PageEdition(int Numero) const {
  // Numero starts at 1, so page 1 is index 0; 0 or a number past the last page makes at() throw
  // std::out_of_range.
  return FPages.at(static_cast<size_t>(Numero - 1));
}

std::unique_ptr<TIQREditionTableauCSSFC> CreerEditionCSSFC(const std::string& Classe) {
  // The monthly prints: the kind, and the column whose period they print.
  const auto mensuelle = [&](bool CA, bool EnCours) {
    // The fill function keeps CA and EnCours by value because it runs after this call has
    // returned; the period is looked up at each Preparer, not when the print is made.
    return std::make_unique<TIQREditionTableauCSSFC>(
        Classe, CA ? "Edition du chiffre d'affaires" : "Edition des déductions",
        [CA, EnCours](TEditionTableau& E) { return EditionCA_Deduction(CA, ChercherPeriode(EnCours), E); });
  };
  if (Classe == "TIQRContribSocialSolid")
    return std::make_unique<TIQREditionTableauCSSFC>(Classe, "Edition de la contribution sociale de solidarité",
                                                     [](TEditionTableau& E) { return EditionContribSocSolidarite(E); });
  if (Classe == "TIQRCSS_CA_N") return mensuelle(true, true);
  if (Classe == "TIQRCSS_CA_N_1") return mensuelle(true, false);
  if (Classe == "TIQRCSS_DEDUC_N") return mensuelle(false, true);
  if (Classe == "TIQRCSS_DEDUC_N_1") return mensuelle(false, false);
  if (Classe == "TIQRFormationContinue")
    return std::make_unique<TIQREditionTableauCSSFC>(Classe, "Formation continue",
                                                     [](TEditionTableau& E) { return EditionFormationContinue(E); });
  return nullptr;
}

void EnregistrerEditionsCSSFC() {
  for (const char* c : {"TIQRContribSocialSolid", "TIQRCSS_CA_N", "TIQRCSS_CA_N_1", "TIQRCSS_DEDUC_N", "TIQRCSS_DEDUC_N_1",
                        "TIQRFormationContinue"})
    EnregistrerClasseIntegrationQR(c, [Classe = std::string(c)] { return CreerEditionCSSFC(Classe); });
}

void LancerEditionCSSFC(QWidget* Parent, const std::string& Classe, const std::string& Vide) {
  std::unique_ptr<TIQREditionTableauCSSFC> e = CreerEditionCSSFC(Classe);
  if (!e) return;
  e->Preparer();
  if (!e->Donnees()) {
    // The four monthly names begin with TIQRCSS_ and give a warning; TIQRContribSocialSolid and
    // TIQRFormationContinue give an information.
    KelMessageDlg::Afficher(Vide, Classe.rfind("TIQRCSS_", 0) == 0 ? mtWarning : mtInformation, mbOKSeul);
    return;
  }
  TFicheEditionTableau f(Parent);
  f.FctCode = Classe == "TIQRFormationContinue" ? "RFCP" : "RCSS";
  f.Preparer(e->Edition());
  f.PrevisualiserModal();
}

}  // namespace kel
