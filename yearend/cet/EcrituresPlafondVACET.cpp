// The value-added cap entries (see EcrituresPlafondVACET.h).
#include "yearend/cet/EcrituresPlafondVACET.h"

#include <algorithm>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/AssistantsORI.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/KELDateHeure.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "yearend/cet/ServicesCET.h"
#include "yearend/framework/UtilsORI.h"

namespace kel {

namespace {

// Turns the inputs of the value-added cap frame into the years to book, then posts them.
// DemandeEcriturePlafondVA checks the screen and fills one or both years; the caller passes them
// to GenererEcrituresPlafondVA, which lets PlanEcrituresPlafondVA decide the entries, their lines
// and their reversal, and feeds the result to the generator. The generation does not check its
// input again, so a request carrying a Message must stop before it. ReliefPlafondVA ties
// generation, existence test and deletion to the same references.
constexpr const char* CompteNonRenseigne = "Le compte à imputer n'est pas renseigné !";
constexpr const char* RienAGenerer = "Il n'y a pas d'écriture à générer !";

std::string VerifierDossier() { return RefusParametresRevision(); }

// A caption that is not a number gives 0, which equals no revision year, so the Degrevement tests
// below are then false.
int32_t EntierAnnee(const std::string& Texte) {
  int32_t a = 0;
  return TryStrToInt(Trim(Texte), a) ? a : 0;
}

const TReliefCET ReliefPlafondVA{ReferencePlafondVA,
                                 ReferenceCFEPlafondVA,
                                 LibelleXGPlafondVA,
                                 "Contribution économique territoriale Plafonnement VA",
                                 "Plafonnement N en fonction de la valeur ajoutée",
                                 coCET};

}  // namespace

// With one tab the year is built from the screen; with two, from the stored data of both years.
// The credit account on screen is required in either case, before the mode is looked at.
TDemandeEcriturePlafondVA DemandeEcriturePlafondVA(const TEcranEcriturePlafondVA& E) {
  TDemandeEcriturePlafondVA d;
  if (Trim(E.CompteCredit).empty()) {
    d.Message = CompteNonRenseigne;
    return d;
  }
  d.Message = VerifierDossier();
  if (!d.Message.empty()) return d;
  const TDateTime revision = DateRevision();
  if (E.Mode == TPV_N_1 || E.Mode == TPV_N) {
    const std::string message = E.Mode == TPV_N_1 ? "Le compte à imputer sur N-1 n'est pas renseigné !" : "Le compte à imputer sur N n'est pas renseigné !";
    if (Trim(E.CompteDebit).empty()) {
      d.Message = message;
      d.FocusDebit = true;
      return d;
    }
    if (E.PartExercice == Currency()) {
      d.Message = RienAGenerer;
      return d;
    }
    TAnneeEcriturePlafondVA a;
    a.Demandee = true;
    // True only for a revision on 31 December of the tab's own year: with 31/12/2024, the tab
    // "2024" gives true and "2023" false.
    a.Degrevement = TrenteEtUnDecembreCET(revision) && KELDateHeure::Annee(revision) == EntierAnnee(E.Onglet0);
    a.CompteDebit = Trim(E.CompteDebit);
    a.CompteCredit = Trim(E.CompteCredit);
    a.Annee = E.Onglet0;
    a.Part = E.PartExercice;
    (E.Mode == TPV_N_1 ? d.N_1 : d.N) = a;
    return d;
  }
  // The flag selects the year, false for N-1 and true for N; the first tab is N-1 and the second
  // N.
  const TPartStockeePlafondVA n_1 = CalculPartDegrevementCET(false, EntierAnnee(E.Onglet0));
  const TPartStockeePlafondVA n = CalculPartDegrevementCET(true, EntierAnnee(E.Onglet1));
  // Refused only when both parts are 0. If a single one is 0, its year stays not asked and the
  // other is booked alone.
  if (n_1.Part == Currency() && n.Part == Currency()) {
    d.Message = RienAGenerer;
    return d;
  }
  if (n_1.Part != Currency()) {
    d.N_1.Demandee = true;
    // Set without condition for N-1 when there are two tabs, whereas N below depends on the
    // revision date.
    d.N_1.Degrevement = true;
    d.N_1.CompteDebit = n_1.CompteDebit;
    d.N_1.CompteCredit = n_1.CompteCredit;
    d.N_1.Annee = E.Onglet0;
    d.N_1.Part = n_1.Part;
  }
  if (n.Part != Currency()) {
    d.N.Demandee = true;
    d.N.Degrevement = TrenteEtUnDecembreCET(revision) && KELDateHeure::Annee(revision) == EntierAnnee(E.Onglet1);
    d.N.CompteDebit = n.CompteDebit;
    d.N.CompteCredit = n.CompteCredit;
    d.N.Annee = E.Onglet1;
    d.N.Part = n.Part;
  }
  return d;
}

// Unlike DemandeEcriturePlafondVA, looks only at the screen whatever the mode, and gives the same
// message for a missing debit or credit account.
std::string VerifierGenerationPlafondVA(const TEcranEcriturePlafondVA& E) {
  if (Trim(E.CompteCredit).empty()) return CompteNonRenseigne;
  if (std::string m = VerifierDossier(); !m.empty()) return m;
  if (Trim(E.CompteDebit).empty()) return CompteNonRenseigne;
  if (E.PartExercice == Currency()) return RienAGenerer;
  return std::string();
}

std::unique_ptr<TORIGenRetour> GenererEcrituresPlafondVA(const TAnneeEcriturePlafondVA& N_1, const TAnneeEcriturePlafondVA& N,
                                                         const TOptionsEcriturePlafondVA& O) {
  const TPlanEcrituresPlafondVA plan = PlanEcrituresPlafondVA(N_1, N);
  const TDateTime revision = DateRevision();
  int annee = 0, mois = 0, jour = 0;
  DecodeDate(revision, annee, mois, jour);

  TGenererEcritureAssistant gen;
  // Attached to the generator before any line is added, and declared after it so that it is
  // destroyed first.
  TLignesRefuseesCET refusees(gen);
  gen.SetSupAnnexeParRef(true);
  gen.MultiEcriture = true;
  for (const TPieceEcriturePlafondVA& piece : plan.Ecritures) {
    // The lines that follow belong to the entry opened here, so each piece of the plan needs its
    // own call before its lines.
    gen.InitEcriture(annee, mois, MonnaieDossier(), JournalRevision(), piece.Extourne, ReferencePlafondVA);
    for (const TLigneEcriturePlafondVA& l : piece.Lignes) {
      // The annex takes the sum of both sides, which is the line's amount when only one is filled:
      // a debit of 500 and a credit of 0 give 500.
      if (l.Annexe)
        gen.AjouterLigne(jour, "", l.Libelle, l.Debit, l.Credit, l.Compte, taoProduitARecevoir, coCET, l.Debit + l.Credit, false, 0, 0,
                         "", 0, "", false, "");
      else
        gen.AjouterLigne(jour, "", l.Libelle, l.Debit, l.Credit, l.Compte, "", 0, "", "", -1);
    }
  }
  refusees.Afficher();
  return TerminerEcrituresReliefCET(gen, ReliefPlafondVA, O.GenAuto, O.Ecriture, plan.TotalClasse7);
}

void ListerEcrituresPlafondVA(TListeEntier& Liste) { ListerEcrituresReferenceCET(ReferencePlafondVA, Liste, ReferenceCFEPlafondVA); }

bool EcrituresPlafondVAExistent() { return EcrituresReliefCETExistent(ReliefPlafondVA); }

void SupprimerEcrituresPlafondVA() { SupprimerEcrituresReliefCET(ReliefPlafondVA); }

}  // namespace kel
