// The schedule of a line's due dates (see Echeancier.h).
#include "entries/windows/Echeancier.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/ControleTiers.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/PlanEcheancier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "entries/engine/IGenererEcriture.h"
#include "entries/windows/ModesReglement.h"
#include "entries/windows/OutilsInternes.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELCodes.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "data/U_KELQuery.h"

namespace kel {

namespace {

// Empty result when the COMPTE table is not open, when the account has no row or when its plan
// field is blank; Charger takes all three as "no plan" and leaves the schedule empty.
std::string PlanDuCompte(const std::string& Compte) {
  TKELTable* comptes = DataModuleBDDCompta().TableCOMPTE();
  if (comptes == nullptr || !comptes->Active()) return std::string();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT CPT_PEC_CODE FROM COMPTE WHERE CPT_CODE = " + KELValSQLJet::Instance().Texte(Compte));
  return q->Eof() ? std::string() : Trim(q->FieldByName("CPT_PEC_CODE").AsString());
}

// The lock date itself is blocked: with a lock on the 31st, the 31st is refused and the 1st of the
// next month passes.
bool DateBloquee(TDateTime Date) { return BlocageEntrepriseActif() && Date <= DateBlocageEntreprise(); }

std::string MessageBlocage() {
  return "Attention ! Le cabinet d'expertise comptable a bloqué l'accès aux écritures antérieures au " +
         DateTimeToStr(DateBlocageEntreprise());
}

}  // namespace

// The start date is set before anything else is read because GenererDepuisPlan, called at the end,
// takes it through DateDepart. Rows and initial total are cleared so that the object can be loaded
// again.
void TEcheancier::Charger(IGenererEcriture& G, int32_t NumLgn, bool AfficherReglement, TDateTime DateEcheance) {
  FMtInitial = Currency();
  FLignes.clear();
  FDateEcheance = DateEcheance;
  // Must come before the line is read: ligne and ecriture are local copies and would not see what
  // the completion adds.
  if (G.GetChargementPartiel()) G.CplmtChgmtEcr();
  const TLigneEcriture ligne = G.LLignes(NumLgn);
  const TEcriture ecriture = G.GetEcriture();
  FJnlNature = NatureJournal(ecriture.JNL_CODE);
  FDateEcr = EncodeDate(ecriture.ECR_ANNEE, ecriture.ECR_MOIS, ligne.LE_JOUR);
  FCptCode = ligne.CPT_CODE;
  FMonnaie = std::string(1, ecriture.ECR_MON);
  FLeCode = ligne.LE_CODE;
  FReglLigne = ligne.LE_REGL == '\0' ? 'R' : ligne.LE_REGL;
  FModePropose = AfficherReglement ? FReglLigne : ModeReglementCompte(FCptCode);
  FMtEcriture = ligne.LE_DEB_ORG != Currency() ? ligne.LE_DEB_ORG : ligne.LE_CRE_ORG;
  // The sign is settled before the remainder is taken from it, since each due date is subtracted
  // as it stands: an amount of 120 turned to -120 needs due dates adding up to -120.
  if (ControlerSensCompteTiers(FCptCode, FJnlNature, ligne.LE_CRE_ORG, ligne.LE_DEB_ORG)) FMtEcriture = -FMtEcriture;
  FReste = FMtEcriture;
  // A list that exists but is empty still keeps the plan out. For a line of 1200 with two due
  // dates of 400, the remainder ends at 400 and FMtInitial at 800, so FermetureAutorisee refuses
  // until the schedule is stored.
  if (ligne.ListeEcheances) {
    for (int32_t i = 0; i < ligne.ListeEcheances->GetCount(); ++i) {
      const TEcheance e = ligne.ListeEcheances->LEcheances(i);
      FLignes.push_back({e.ECH_DATE, e.ECH_MONTANT, e.ECH_REGL == '\0' ? 'R' : e.ECH_REGL, e.ECH_VAL_ECR,
                         e.ECH_BQE_DOSSIER, e.ECH_BQE_TIERS});
      FReste -= e.ECH_MONTANT;
      FMtInitial += e.ECH_MONTANT;
    }
  } else if (const std::string plan = PlanDuCompte(FCptCode); !plan.empty()) {
    // FMtInitial stays at zero here, so rows proposed from a plan do not prevent closing without
    // storing.
    GenererDepuisPlan(plan, FModePropose);
  }
}

// Spreads FReste as it stands, and dropping the rows does not give their amounts back to it.
void TEcheancier::GenererDepuisPlan(const std::string& CodePlan, char Mode) {
  FLignes.clear();
  const std::vector<std::string> parties = fenetressaisie::Decouper(CalculerEcheancesPlan(CodePlan, DateDepart(), FReste), ';');
  // The plan text alternates date and amount. A last date without its amount is ignored.
  for (size_t i = 0; i + 1 < parties.size(); i += 2) {
    TDateTime d = 0;
    // The pair is skipped whole, so the next one stays aligned and its amount remains in the
    // remainder.
    if (!TryStrToDate(parties[i], d)) continue;
    const Currency montant = KELChaine::ConvertirChaineEnCurr(parties[i + 1]);
    FLignes.push_back({d, montant, Mode, 0, 0, 0});
    FReste -= montant;
  }
}

std::string TEcheancier::RefusDate(bool DateValide, TDateTime Date) {
  if (!DateValide) return "Date incorrecte !";
  if (DateBloquee(Date)) return MessageBlocage();
  return std::string();
}

int TEcheancier::Ajouter(TDateTime Date, Currency Montant, const std::string& Mode, std::string& Refus) {
  Refus.clear();
  // Refus is left empty here, which tells "nothing to add" from a refused mode although both
  // return -1.
  if (Montant == Currency()) return -1;
  const std::string m = Trim(Mode);
  const char regl = m.empty() ? '\0' : m[0];
  if (!ModeReglementValide(regl)) {
    Refus = MessageModeReglIncorrect;
    return -1;
  }
  // With rows on the 10th, 20th and 20th, a new one on the 20th gets index 1, ahead of its equals.
  size_t position = 0;
  while (position < FLignes.size() && FLignes[position].Date < Date) ++position;
  FLignes.insert(FLignes.begin() + static_cast<std::ptrdiff_t>(position), TLigneEcheancier{Date, Montant, regl, 0, 0, 0});
  FReste -= Montant;
  return static_cast<int>(position);
}

std::string TEcheancier::RefusModification(int Ligne, bool Suppression, bool& Silencieux) const {
  Silencieux = false;
  if (FLignes.empty() || Ligne < 0 || Ligne >= static_cast<int>(FLignes.size())) {
    Silencieux = true;
    // A blank rather than an empty text, because an empty result means the change is allowed.
    return " ";
  }
  const TLigneEcheancier& l = FLignes[static_cast<size_t>(Ligne)];
  const char categorie = CategorieCompte(FCptCode);
  const std::string cote = categorie == 'F'   ? " dans les réglements fournisseurs"
                           : categorie == 'C' ? " dans les prélèvements clients"
                                              : "";
  const std::string action = Suppression ? "supprimer" : "modifier";
  // A validated row is reported as such even when it also has a bank or a locked date; the first
  // reason found wins.
  if (l.ValEcr != 0) return Format("Vous ne pouvez pas %s cette échéance car elle est validée%s.", action, cote);
  if (l.BqeDossier != 0 || l.BqeTiers != 0)
    return Format("Vous ne pouvez pas %s cette échéance car une banque lui est affectée%s.", action, cote);
  if (DateBloquee(l.Date)) return MessageBlocage();
  return std::string();
}

// Does not ask RefusModification; the caller must have done so.
void TEcheancier::Supprimer(int Ligne) {
  if (Ligne < 0 || Ligne >= static_cast<int>(FLignes.size())) return;
  // Read before the erase, after which the index designates the following row.
  FReste += FLignes[static_cast<size_t>(Ligne)].Montant;
  FLignes.erase(FLignes.begin() + Ligne);
}

// Does not test the remainder; ValidationPossible is the check to make beforehand.
void TEcheancier::Stocker(IGenererEcriture& G, int32_t NumLgn, bool AfficherReglement) const {
  if (!AfficherReglement && FReglLigne != 'R') {
    // Only a line with a stored code has a row to update; the entry in memory is changed in either
    // case.
    if (FLeCode > 0)
      KELBdd::ExecuterSQL("DB_D_COMPTA", Format("UPDATE LIGNE_ECRITURE SET LE_REGL = \"R\" WHERE (LE_CODE = %d)", FLeCode));
    G.ModifierReglementLigne(NumLgn, 'R');
  }
  // The old due dates go first, otherwise the rows loaded from them would be added a second time.
  G.SupprimerEcheances(NumLgn);
  for (const TLigneEcheancier& l : FLignes) {
    if (l.Date == 0) continue;
    const char regl = AfficherReglement && l.Regl != '\0' && l.Regl != ' ' ? l.Regl : 'R';
    // The validation and bank codes are passed back as loaded, so rewriting the list does not
    // detach a due date from them.
    G.AjouterEcheance(NumLgn, l.Date, l.Montant, l.ValEcr, l.BqeDossier, l.BqeTiers, regl, false);
  }
}

std::vector<std::string> TEcheancier::EcheancesAvantDateEcriture() const {
  std::vector<std::string> lignes;
  for (const TLigneEcheancier& l : FLignes) {
    // A due date on the very day of the entry is not reported.
    if (l.Date == 0 || l.Date >= FDateEcr) continue;
    if (lignes.empty()) lignes.push_back("La ou les échéances ci-dessous sont situées avant la date d'écriture.");
    lignes.push_back("Echéance du " + DateToStr(l.Date) + " pour " + KELFormater::Nombre(l.Montant, ktcMonnetaire) + " " +
                     FMonnaie);
  }
  return lignes;
}

}  // namespace kel
