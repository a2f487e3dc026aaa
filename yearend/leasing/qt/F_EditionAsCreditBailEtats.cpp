/*
 * Turns a print code and a range of contracts into a table, then previews it. A print for a whole
 * type takes its range from BornesCreditBail, while a print for one contract uses its number at
 * both ends; both meet in the local Construire and finish in Imprimer. The integration class
 * builds the same tables without a preview of its own, and registration makes it available by
 * name.
 */
#include "yearend/leasing/qt/F_EditionAsCreditBailEtats.h"

#include "dossier/context/Monnaies.h"
#include "foundation/KelMessageDlg.h"
#include "reports/qt/ImpressionVREQt.h"
#include "reports/ui/U_EditionTableau.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "yearend/leasing/EtatsCreditBail.h"
#include "yearend/leasing/GenerationCreditBail.h"

namespace kel {

namespace {

// debut and fin bound the contracts. SelectionSeule reaches only ecbListe, and Monnaie and
// SousTotal only the financial table and the schedule; for the other prints these arguments have
// no effect.
TEditionTableau Construire(TEtatCreditBail Etat, TTypeFinancement Type, const std::string& debut, const std::string& fin,
                           bool SelectionSeule, char Monnaie, TSousTotal SousTotal) {
  if (Monnaie == 0) Monnaie = MonnaieDossier();
  switch (Etat) {
    case ecbListe: return ListeCreditBailEdition(Type, debut, fin, SelectionSeule);
    case ecbRedevanceAPayer: return RedevancesAPayerCreditBail(Type, debut, fin);
    case ecbChargeConstAvance: return ChargesConstateesCreditBail(Type, debut, fin);
    case ecbJustifCompteCharge: return JustificationChargesCreditBail(Type, debut, fin);
    case ecbCompLoyerRetraitFin: return ComparaisonLoyersCreditBail(Type, debut, fin);
    case ecbAmortFinancier: return AmortissementFinancierCreditBail(Type, debut, fin, Monnaie, SousTotal);
    case ecbEcheancier: return EcheancierCreditBailEdition(Type, debut, fin, Monnaie, SousTotal);
    case ecbCaracteristique: return CaracteristiquesCreditBail(Type, debut, fin);
  }
  // Reached only by a value outside the enumeration. The switch has no default, so a compiler that
  // checks enumerations can point out a case forgotten after an addition.
  return {};
}

// Returns true once the preview has been shown, whether or not the user then printed. The
// emptiness test has to come before E is moved into the form.
bool Imprimer(QWidget* Parent, TTypeFinancement Type, TEditionTableau E) {
  if (E.Lignes.empty()) {
    KelMessageDlg::Afficher("Il n'y a aucune donnée à imprimer pour cette sélection.", mtInformation, mbOKSeul);
    return false;
  }
  TFicheEditionTableau f(Parent);
  f.FctCode = CodeORICreditBail(Type);
  f.Preparer(std::move(E));
  f.PrevisualiserModal();
  return true;
}

}  // namespace

TEditionTableau ConstruireEtatCreditBail(TEtatCreditBail Etat, TTypeFinancement Type, bool SelectionSeule, char Monnaie,
                                         TSousTotal SousTotal) {
  std::string debut, fin;
  BornesCreditBail(Type, debut, fin);
  return Construire(Etat, Type, debut, fin, SelectionSeule, Monnaie, SousTotal);
}

// The same number at both ends narrows the range to one contract: "CB1" gives CB1 to CB1.
// SelectionSeule is false, so its tick does not matter.
bool ImprimerEtatContratCreditBail(QWidget* Parent, TEtatCreditBail Etat, TTypeFinancement Type,
                                   const std::string& Numero, char Monnaie, TSousTotal SousTotal) {
  return Imprimer(Parent, Type, Construire(Etat, Type, Numero, Numero, false, Monnaie, SousTotal));
}

bool ImprimerEtatCreditBail(QWidget* Parent, TEtatCreditBail Etat, TTypeFinancement Type, bool SelectionSeule,
                            char Monnaie, TSousTotal SousTotal) {
  return Imprimer(Parent, Type, ConstruireEtatCreditBail(Etat, Type, SelectionSeule, Monnaie, SousTotal));
}

TIQRAsCreditBailEtat::TIQRAsCreditBailEtat(TEtatCreditBail Etat, TTypeFinancement Type)
    : TIQREtatContrats("", false), FEtat(Etat), FType(Type) {}

// Joins a prefix for the type and a suffix for the print: tfLocationFinanciere with ecbEcheancier
// gives "TIQRAsLocFiEcheancier". The last branch takes whatever is left, so a new print needs its
// own branch or it would share the name of ecbCaracteristique.
std::string TIQRAsCreditBailEtat::ClassName() const {
  return std::string(FType == tfLocationFinanciere ? "TIQRAsLocFi" : "TIQRAsCB") +
         (FEtat == ecbListe             ? "Liste"
          : FEtat == ecbRedevanceAPayer ? "RedevanceAPayer"
          : FEtat == ecbChargeConstAvance ? "ChargeConstAvance"
          : FEtat == ecbJustifCompteCharge ? "JustifCompteCharge"
          : FEtat == ecbCompLoyerRetraitFin ? "CompLoyerRetraitFin"
          : FEtat == ecbAmortFinancier     ? "AmortFinancier"
          : FEtat == ecbEcheancier         ? "Echeancier"
                                           : "Caracteristique");
}

// Leaves currency and sub-total at their defaults: 0, replaced by the dossier's currency, and
// tstExercice.
TEditionTableau TIQRAsCreditBailEtat::Construire() { return ConstruireEtatCreditBail(FEtat, FType, false); }

// Registers two types times eight prints, 16 names. A temporary object is built just to ask its
// name, which keeps the key equal to ClassName; the factory captures by value because it outlives
// the loop.
void EnregistrerEditionsCreditBail() {
  for (TTypeFinancement type : {tfCreditBail, tfLocationFinanciere})
    for (TEtatCreditBail etat :
         {ecbListe, ecbRedevanceAPayer, ecbChargeConstAvance, ecbJustifCompteCharge, ecbCompLoyerRetraitFin,
          ecbAmortFinancier, ecbEcheancier, ecbCaracteristique}) {
      const std::string nom = TIQRAsCreditBailEtat(etat, type).ClassName();
      EnregistrerClasseIntegrationQR(nom, [etat, type] { return std::make_unique<TIQRAsCreditBailEtat>(etat, type); });
    }
}

}  // namespace kel
