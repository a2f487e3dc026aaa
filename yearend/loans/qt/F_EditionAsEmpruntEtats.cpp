/*
 * Turns a statement code and a range of loan numbers into a printable table, and previews it.
 * ConstruireEtatEmprunt is the single place where a code is tied to its builder; the preview, the
 * B4 recap and the registered class all go through it. A table without rows is the common sign
 * that there is nothing to print. The class names are found by the numeric value of TEtatEmprunt,
 * so the list and the enum move together.
 */
#include "yearend/loans/qt/F_EditionAsEmpruntEtats.h"

#include "foundation/KelMessageDlg.h"
#include "reports/qt/ImpressionVREQt.h"
#include "reports/ui/U_EditionTableau.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "yearend/loans/PeriodesPrevisionnel.h"
#include "yearend/loans/EditionTableauEmprunt.h"
#include "yearend/loans/EtatsEmprunt.h"

namespace kel {

TEditionTableau ConstruireEtatEmprunt(TEtatEmprunt Etat, const std::string& Debut, const std::string& Fin) {
  switch (Etat) {
    case eeCouruNonEchu: return EtatCouruNonEchu(Debut, Fin, teCouruNonEchu);
    case eeCCA: return EtatCouruNonEchu(Debut, Fin, teCCA);
    case eeNonCouruNonEchu: return EtatNonCouruNonEchu(Debut, Fin);
    case eeMouvementExercice: return EtatMouvementsExercice(Debut, Fin);
    case eeEtatEcheance: return EtatEcheancesEmprunts(Debut, Fin);
    case eeJustificationInterets: return EtatJustification(Debut, Fin, teInterets);
    case eeJustificationAssurance: return EtatJustification(Debut, Fin, teAssurance);
    case eeJustificationCommission: return EtatJustification(Debut, Fin, teCommission);
    case eeEtatGarantie: return EtatGaranties(Debut, Fin);
    case eeListeEmprunt: return ListeDesEmprunts(Debut, Fin, false);
    case eeListeEmpruntAvecCompte: return ListeDesEmprunts(Debut, Fin, true);
    case eeCaracteristique: return CaracteristiquesEmprunts(Debut, Fin);
    case eeEtatPrevisionnel: return EtatPrevisionnelEmprunts(Debut, Fin, InitialiserPeriodesPrevisionnel());
    case eeRecapInterets: return RecapInteretsEmprunts(Debut, Fin);
    case eeRecapCapital: return RecapCapitalEmprunts(Debut, Fin);
    case eeDeblocageMultiple: return EtatDeblocagesEmprunts(Debut, Fin, taDeblocage);
    case eeRemboursementAnticipe: return EtatDeblocagesEmprunts(Debut, Fin, taRemboursement);
    case eeSuspensEcheance: return EtatSuspensionsEmprunts(Debut, Fin);
  }
  // Reached only by a value outside the enum. The empty table then counts as nothing to print.
  // With no default in the switch, a compiler can warn about a statement that was left out.
  return {};
}

bool ImprimerEtatEmprunt(QWidget* Parent, TEtatEmprunt Etat, const std::string& Debut, const std::string& Fin) {
  TEditionTableau e = ConstruireEtatEmprunt(Etat, Debut, Fin);
  // The rows are tested before the table is moved into the preview form, because e must not be
  // read after that.
  if (e.Lignes.empty()) {
    KelMessageDlg::Afficher("Il n'y a aucune donnée à imprimer pour cette sélection.", mtInformation, mbOKSeul);
    return false;
  }
  TFicheEditionTableau f(Parent);
  f.FctCode = "REMP";
  f.Preparer(std::move(e));
  f.PrevisualiserModal();
  return true;
}

void ApercuRecapitulatifB4() {
  std::string debut, fin;
  BornesEmprunts(debut, fin);
  // This vector owns the reports while multi holds plain pointers to them, so it has to live until
  // the preview returns.
  std::vector<std::unique_ptr<TQuickRep>> rapports;
  for (TEtatEmprunt e : {eeRecapCapital, eeRecapInterets}) {
    TEditionTableau t = ConstruireEtatEmprunt(e, debut, fin);
    // An empty recap is left out, so the preview may hold one report instead of two.
    if (!t.Lignes.empty()) rapports.push_back(CreerEditionTableau(std::move(t)));
  }
  if (rapports.empty()) {
    KelMessageDlg::Afficher("Il n'y a aucune donnée à imprimer pour cette sélection.", mtInformation, mbOKSeul);
    return;
  }
  TMultiQuickRep multi;
  for (const auto& r : rapports) multi.ListeQuickReports.push_back(r.get());
  multi.Previsualiser();
}

const std::vector<std::string>& ClassesEtatsEmprunt() {
  // ClassName indexes this list with the enum value, and the registration casts the index back to
  // the enum. eeCCA, with the value 1, gives TIQRAsEmpruntCCA. A new statement must take the same
  // place in both.
  static const std::vector<std::string> c{
      "TIQRAsEmpruntCouruNonEchu",          "TIQRAsEmpruntCCA",
      "TIQRAsEmpruntNonCouruNonEchu",       "TIQRAsEmpruntMouvementExercice",
      "TIQRAsEmpruntEtatEcheance",          "TIQRAsEmpruntJustificationInterets",
      "TIQRAsEmpruntJustificationAssurance", "TIQRAsEmpruntJustificationCommission",
      "TIQRAsEmpruntEtatGarantie",          "TIQRAsEmpruntListeEmprunt",
      "TIQRAsEmpruntListeEmpruntAvecCompte", "TIQRAsEmpruntCaracteristique",
      "TIQRAsEmpruntEtatPrevisionnel",      "TIQRAsEmpruntRecapInterets",
      "TIQRAsEmpruntRecapCapital",          "TIQRAsEmpruntDeblocageMultiple",
      "TIQRAsEmpruntRemboursementAnticipe", "TIQRAsEmpruntSuspensEcheance"};
  return c;
}

TIQRAsEmpruntEtat::TIQRAsEmpruntEtat(TEtatEmprunt Etat, std::string Lib, bool IntegrerListe)
    : TIQREtatContrats(std::move(Lib), IntegrerListe), FEtat(Etat) {}
std::string TIQRAsEmpruntEtat::ClassName() const { return ClassesEtatsEmprunt()[FEtat]; }

TEditionTableau TIQRAsEmpruntEtat::Construire() {
  // The bounds are read at each build and not in the constructor, so they are those of the moment
  // of printing.
  std::string debut, fin;
  BornesEmprunts(debut, fin);
  return ConstruireEtatEmprunt(FEtat, debut, fin);
}

}  // namespace kel
