// The reduced-activity relief on the dossier's data and its entries (see EcrituresDegrevActCET.h).
#include "yearend/cet/EcrituresDegrevActCET.h"

#include <algorithm>
#include <vector>

#include "accounting/ValeursRevision.h"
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
#include "foundation/KelMessageDlg.h"
#include "yearend/cet/ParametresCET.h"
#include "yearend/cet/ServicesCET.h"
#include "yearend/framework/UtilsORI.h"

namespace kel {

namespace {

// Loads and stores the accounts and month counts of the reduced-activity relief, computes the
// relief of each year the exercise touches and books it. The caller carries the data along:
// ChargerSaisiesDegrevAct gives the accounts, CalculerEcranDegrevAct the parts, and
// GenererEcrituresDegrevAct takes both as passed, without reading either table again. The exercise
// and revision dates are read from the dossier at each step, so they must not change between the
// computation and the booking. Generation, existence test and deletion share the ReliefDegrevAct
// description.
constexpr const char* BaseDRA = "DB_D_REVISION";

// A SUM over no row, or over nulls only, is null in SQL; it counts here as an amount of 0.
Currency MontantDRA(const TField& F) { return F.IsNull() ? Currency() : F.AsCurrency(); }

// The name comes from four literals, which is why EcrireCompteDegrevAct can concatenate it into
// its SQL: a column name cannot be a bound parameter.
const char* ColonneCompteDRA(bool AnneeN, bool Credit) {
  if (AnneeN) return Credit ? "CRA_CPT_CRE_N" : "CRA_CPT_DEB_N";
  return Credit ? "CRA_CPT_CRE_N_1" : "CRA_CPT_DEB_N_1";
}

// The writers below are UPDATEs without WHERE: on an empty table they would change nothing and
// raise no error, so each calls this first.
void AssurerLigneDRA() {
  if (KELBdd::CompterNbEnregTable(BaseDRA, "CET_REDUC_ACT") == 0) KELBdd::ExecuterSQL(BaseDRA, "INSERT INTO CET_REDUC_ACT (CRA_CODE) VALUES (1)");
}

// The end of the generation, the existence test and the deletion all receive this one description,
// so they act on the same two references and the same XG line.
const TReliefCET ReliefDegrevAct{ReferenceDegrevAct,
                                 ReferenceCFEDegrevAct,
                                 LibelleXGDegrevAct,
                                 "Contribution économique territoriale réduction d'activité",
                                 "Dégrèvement CFE N réduction activité",
                                 coImmobilisation};

}  // namespace

// Loading may also write: an empty account that has a default is stored at once, so even a first
// display can create the row. Without a row, the texts start empty and the counts at 0.
TSaisiesDegrevAct ChargerSaisiesDegrevAct() {
  TSaisiesDegrevAct s;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(BaseDRA, "SELECT * FROM CET_REDUC_ACT");
  q->First();
  const bool ligne = !q->Eof();
  // Trimmed, so an account made only of spaces counts as empty and takes its default below.
  const auto texte = [&](const char* C) { return ligne ? Trim(q->FieldByName(C).AsString()) : std::string(); };
  const auto entier = [&](const char* C) { return ligne && !q->FieldByName(C).IsNull() ? q->FieldByName(C).AsInteger() : 0; };
  s.CompteCreditN = texte("CRA_CPT_CRE_N");
  s.CompteDebitN = texte("CRA_CPT_DEB_N");
  s.CompteCreditN_1 = texte("CRA_CPT_CRE_N_1");
  s.CompteDebitN_1 = texte("CRA_CPT_DEB_N_1");
  s.MoisN = entier("CRA_PRORATA_N");
  s.MoisN_1 = entier("CRA_PRORATA_N_1");
  // The reading query is released before the loop below updates the same table.
  q.reset();
  const TFiltreCabinet f = FiltreParametresCET();
  const std::string credit = LireValeurDossierCompte(TableParametresCET, "CET_PARAM_IMPOT_TP", nullptr, f);
  const std::string debit = LireValeurDossierCompte(TableParametresCET, "CET_PARAM_PROD_RECEV", nullptr, f);
  // In the order of the frame: credit N, debit N, credit N-1, debit N-1.
  const struct {
    // Points into s, so filling an entry of the table fills the returned structure.
    std::string* Valeur;
    bool AnneeN, Credit;
  } comptes[] = {{&s.CompteCreditN, true, true}, {&s.CompteDebitN, true, false}, {&s.CompteCreditN_1, false, true}, {&s.CompteDebitN_1, false, false}};
  for (const auto& c : comptes) {
    // An account already entered is never replaced by the default.
    if (!c.Valeur->empty()) continue;
    *c.Valeur = c.Credit ? credit : debit;
    // With no default either, nothing is stored and the account stays empty;
    // VerifierGenerationDegrevAct then refuses the entry if that year is concerned.
    if (!c.Valeur->empty()) EcrireCompteDegrevAct(c.AnneeN, c.Credit, *c.Valeur);
  }
  return s;
}

void EcrireCompteDegrevAct(bool AnneeN, bool Credit, const std::string& Compte) {
  AssurerLigneDRA();
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(BaseDRA, std::string("UPDATE CET_REDUC_ACT SET ") + ColonneCompteDRA(AnneeN, Credit) + " = :C", false);
  q->ParamByName("C").SetAsString(Compte);
  q->ExecSQL();
}

// Both counts are replaced together, N-1 first: the two parameters have the same type, so a
// swapped call would compile and store them crossed.
void EcrireMoisDegrevAct(int32_t MoisN_1, int32_t MoisN) {
  AssurerLigneDRA();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(BaseDRA, "UPDATE CET_REDUC_ACT SET CRA_PRORATA_N_1 = :A, CRA_PRORATA_N = :B", false);
  q->ParamByName("A").SetAsInteger(MoisN_1);
  q->ParamByName("B").SetAsInteger(MoisN);
  q->ExecSQL();
}

TBasesDegrevAct LireBasesDegrevAct() {
  TBasesDegrevAct b;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseDRA, "SELECT SUM(CET_DRA_N_1) AS TOTAL_DRA_N_1, SUM(CET_DRA_N) AS TOTAL_DRA_N, SUM(CET_DRA_N1) AS TOTAL_DRA_N1, "
               "SUM(CET_DRA_AVIS_N_1) AS TOTAL_DRA_AVIS_N_1, SUM(CET_DRA_AVIS_N) AS TOTAL_DRA_AVIS_N FROM CET_ETABLISSEMENT");
  q->First();
  // An aggregate without GROUP BY returns a row even when the table is empty; that case is handled
  // by the nulls read as 0, and this test is only a guard.
  if (q->Eof()) return b;
  b.BaseN_1 = MontantDRA(q->FieldByName("TOTAL_DRA_N_1"));
  b.BaseN = MontantDRA(q->FieldByName("TOTAL_DRA_N"));
  b.BaseN1 = MontantDRA(q->FieldByName("TOTAL_DRA_N1"));
  b.AvisN_1 = MontantDRA(q->FieldByName("TOTAL_DRA_AVIS_N_1"));
  b.AvisN = MontantDRA(q->FieldByName("TOTAL_DRA_AVIS_N"));
  return b;
}

// Each relief compares the base of its year with that of the following one: N-1 uses BaseN_1 and
// BaseN, N uses BaseN and BaseN1. For an exercise from 01/07/2023 to 30/06/2024 the captions are
// 2023, 2024 and 2025, as they follow the year of the end.
TEcranDegrevAct CalculerEcranDegrevAct(int32_t MoisN_1, int32_t MoisN, bool Edition) {
  TEcranDegrevAct e;
  e.Disposition = DispositionDegrevAct(DebutExercice(), FinExercice(), DateRevision());
  e.Bases = LireBasesDegrevAct();
  const int32_t s = KELDateHeure::Annee(DebutExercice()), fin = KELDateHeure::Annee(FinExercice()), r = KELDateHeure::Annee(DateRevision());
  e.AnneeN_1 = std::to_string(fin - 1);
  e.AnneeN = std::to_string(fin);
  e.AnneeN1 = std::to_string(fin + 1);
  if (e.Disposition.MillesimeN_1)
    e.N_1 = CalculerDegrevAct(e.Bases.BaseN_1, e.Bases.BaseN, e.Bases.AvisN_1, e.AnneeN_1, e.AnneeN, AnneeFormuleDegrevActN_1(s, r),
                              e.Disposition.AffichageProratiserN_1, MoisN_1, Edition);
  if (e.Disposition.MillesimeN)
    e.N = CalculerDegrevAct(e.Bases.BaseN, e.Bases.BaseN1, e.Bases.AvisN, e.AnneeN, e.AnneeN1, std::to_string(r), true, MoisN, Edition);
  return e;
}

// The first refusal wins, box N before box N-1, and a box whose year is not concerned is not
// checked.
std::string VerifierGenerationDegrevAct(const TDispositionDegrevAct& D, const TSaisiesDegrevAct& S, bool* FocusDebit) {
  const auto comptes = [&](const std::string& Debit, const std::string& Credit) {
    // Written for each box checked, including one with both accounts filled, where it is true as
    // well; it has a meaning only together with a refusal about an account.
    if (FocusDebit != nullptr) *FocusDebit = !Trim(Credit).empty();
    return Trim(Debit).empty() || Trim(Credit).empty();
  };
  if (D.MillesimeN && comptes(S.CompteDebitN, S.CompteCreditN)) return "Le compte à imputer sur N n'est pas renseigné !";
  if (D.MillesimeN_1 && comptes(S.CompteDebitN_1, S.CompteCreditN_1)) return "Le compte à imputer sur N-1 n'est pas renseigné !";
  return RefusParametresRevision();
}

std::unique_ptr<TORIGenRetour> GenererEcrituresDegrevAct(const TEcranDegrevAct& E, const TSaisiesDegrevAct& S,
                                                         const TOptionsEcritureDegrevAct& O, std::string& Message) {
  Message = VerifierGenerationDegrevAct(E.Disposition, S);
  const TDateTime revision = DateRevision();
  const TReservationDegrevAct reservation =
      Message.empty() ? ReservationDegrevAct(E.Disposition, E.N_1.PartExercice, E.N.PartExercice, TrenteEtUnDecembreCET(revision)) : TReservationDegrevAct{};
  // The reservation brings its own refusal when there is nothing to book; it is computed only once
  // the accounts and the revision parameters have passed.
  if (Message.empty()) Message = reservation.Message;
  if (!Message.empty()) {
    if (!O.GenAuto) KelMessageDlg::Afficher(Message, mtWarning, mbOKSeul);
    return nullptr;
  }
  int annee = 0, mois = 0, jour = 0;
  DecodeDate(revision, annee, mois, jour);
  struct TAnnee {
    bool Reservee;
    std::string Debit, Credit, Libelle;
    Currency Part;
  };
  // N-1 comes before N, which fixes the order of the lines and entries. A year missing from the
  // reservation is deduced from the revision date: in 2024, the labels take 2023 and 2024.
  const TAnnee annees[] = {
      {reservation.N_1, S.CompteDebitN_1, S.CompteCreditN_1,
       LibelleEcritureDegrevAct(reservation.DegrevementN_1, reservation.AnneeN_1.empty() ? std::to_string(annee - 1) : reservation.AnneeN_1),
       E.N_1.PartExercice},
      {reservation.N, S.CompteDebitN, S.CompteCreditN,
       LibelleEcritureDegrevAct(reservation.DegrevementN, reservation.AnneeN.empty() ? std::to_string(annee) : reservation.AnneeN),
       E.N.PartExercice}};
  // Tests the prefix only: "447100" matches, while "44" and an empty account do not.
  const auto est447 = [](const std::string& C) { return C.compare(0, 3, "447") == 0; };
  TGenererEcritureAssistant gen;
  TLignesRefuseesCET refusees(gen);
  gen.SetSupAnnexeParRef(true);
  // Set before the first InitEcriture, as the mixed case below opens one entry per year in the
  // same generator.
  gen.MultiEcriture = true;
  Currency totalClasse7;
  // Adds a debit and a credit of the same amount, so each year balances by itself and the years
  // can share an entry or be separated.
  const auto lignes = [&](const TAnnee& A) {
    if (!A.Reservee || A.Part == Currency()) return;
    if (!est447(A.Debit)) {
      gen.AjouterLigne(jour, "", A.Libelle, A.Part, Currency(), A.Debit, taoProduitARecevoir, coCET, A.Part, false, 0, 0, "", 0, "", false, "");
    } else {
      gen.AjouterLigne(jour, "", A.Libelle, A.Part, Currency(), A.Debit, "", 0, "", "", -1);
      // Only a credit facing a "447" debit is totalled: a part of 1200 credited to a class 7
      // account adds 1200 here, and nothing when the debit carries the annex.
      if (!A.Credit.empty() && A.Credit[0] == '7') totalClasse7 += A.Part;
    }
    gen.AjouterLigne(jour, "", A.Libelle, Currency(), A.Part, A.Credit, "", 0, "", "", -1);
  };
  // Judged on the accounts alone, even for a year not reserved. With an empty N-1 debit and a
  // "447" one for N the per-year branch is taken; it skips N-1 and still makes a single entry for
  // N.
  const bool d1 = est447(S.CompteDebitN_1), d2 = est447(S.CompteDebitN);
  if (d1 == d2) {
    gen.InitEcriture(annee, mois, MonnaieDossier(), JournalRevision(), !d1, ReferenceDegrevAct);
    for (const TAnnee& a : annees) lignes(a);
  } else {
    for (const TAnnee& a : annees) {
      // The same test as in lignes, needed before InitEcriture so that no entry is opened for a
      // year without lines.
      if (!a.Reservee || a.Part == Currency()) continue;
      gen.InitEcriture(annee, mois, MonnaieDossier(), JournalRevision(), !est447(a.Debit), ReferenceDegrevAct);
      lignes(a);
    }
  }
  refusees.Afficher();
  return TerminerEcrituresReliefCET(gen, ReliefDegrevAct, O.GenAuto, O.Ecriture, totalClasse7);
}

void ListerEcrituresDegrevAct(TListeEntier& Liste) { ListerEcrituresReferenceCET(ReferenceDegrevAct, Liste, ReferenceCFEDegrevAct); }

bool EcrituresDegrevActExistent() { return EcrituresReliefCETExistent(ReliefDegrevAct); }

void SupprimerEcrituresDegrevAct() { SupprimerEcrituresReliefCET(ReliefDegrevAct); }

}  // namespace kel
