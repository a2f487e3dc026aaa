/*
 * Proposes, checks and stores the payment suspensions of a loan, one at a time or as a batch over
 * several loans. Overlap is worked out on whole months numbered from year 0, so spans that cross a
 * year end compare as plain integers. A batch starts from EmpruntsSuspensionEnLot, is checked as a
 * whole, then its rows are inserted in one block and only afterwards are the schedules calculated
 * again. The single path leaves the checks to its caller: ControlerSuspension before
 * EnregistrerSuspension, ControlerFermetureSuspensions before the window closes.
 */
#include "yearend/loans/SuspensionsEmprunt.h"

#include <algorithm>

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/ModulesAnnexes.h"
#include "foundation/Conversions.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "ui/FormIntErreurs.h"
#include "yearend/loans/OutilsEmprunt.h"
#include "foundation/Format.h"
#include "yearend/framework/UtilsORI.h"

namespace kel {

namespace {

// The month's rank counted from year 0.
int32_t Rang(int32_t Annee, int32_t Mois) { return Annee * 12 + Mois - 1; }

}  // namespace

std::vector<std::string> MoisProposesSuspension(int32_t Periodicite, TDateTime PremierVersement) {
  int a = 0, m = 1, j = 0;
  if (PremierVersement > 0) DecodeDate(PremierVersement, a, m, j);
  // At least one month, as the step divides 12 below.
  const int32_t pas = std::max(NbMoisParPeriodicite(Periodicite), 1);
  std::vector<std::string> mois;
  // Steps round the calendar from the first payment's month: with a 3-month step from November,
  // 11, 02, 05, 08, sorted below to 02, 05, 08, 11. The two-digit padding makes the text sort
  // agree with the month order. Without a first payment date the count starts in January.
  for (int32_t k = 0; k < 12 / pas; ++k) mois.push_back(Format("%.2d", (m - 1 + k * pas) % 12 + 1));
  std::sort(mois.begin(), mois.end());
  return mois;
}

bool SuspensionsSeChevauchent(const TSuspension& A, const TSuspension& B, int32_t MoisParPeriode) {
  const int32_t p = std::max(MoisParPeriode, 1);
  // Both ends are inclusive, hence the -1. Two quarterly payments from November 2023 run from rank
  // 24286 to 24291, April 2024: another suspension starting in April overlaps, one starting in May
  // does not. A count or period below 1 is taken as 1.
  const int32_t debutA = Rang(A.Annee, A.Mois), finA = debutA + p * std::max(A.Nb_Echeances, 1) - 1;
  const int32_t debutB = Rang(B.Annee, B.Mois), finB = debutB + p * std::max(B.Nb_Echeances, 1) - 1;
  return debutA <= finB && debutB <= finA;
}

const TSuspension* SuspensionChevauchee(const TSuspension& Suspension, const std::vector<TSuspension>& Autres,
                                        int32_t MoisParPeriode) {
  // The same code is skipped so that a suspension being edited does not collide with its own
  // stored row. The pointer returned points into Autres and is valid only as long as that vector
  // is unchanged.
  for (const TSuspension& s : Autres)
    if (s.Code != Suspension.Code && SuspensionsSeChevauchent(Suspension, s, MoisParPeriode)) return &s;
  return nullptr;
}

bool SuspensionsApresPremierVersement(const std::vector<TSuspension>& Suspensions, TDateTime PremierVersement) {
  if (PremierVersement <= 0) return true;
  int a = 0, m = 0, j = 0;
  DecodeDate(PremierVersement, a, m, j);
  // Days are ignored and the comparison is strict: with a first payment on 15/03/2024, March 2024
  // is refused and April accepted. An empty list passes.
  return std::all_of(Suspensions.begin(), Suspensions.end(),
                     [&](const TSuspension& s) { return Rang(s.Annee, s.Mois) > Rang(a, m); });
}

namespace {

// Fills just the code, year, month and number of payments, which is what the overlap test reads;
// the insurance, commission and option are not loaded, so these rows must not be written back.
std::vector<TSuspension> SuspensionsStockees(const std::string& Numero) {
  std::vector<TSuspension> r;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
           emprunt::BaseRevision,
           "SELECT SUS_CODE, SUS_ANNEE, SUS_MOIS, SUS_NB_ECH FROM SUSPENSION" + emprunt::FiltreEmprunt(Numero));
       !q->Eof(); q->Next())
    r.push_back(TSuspension{emprunt::Entier(q->FieldByName("SUS_CODE")), emprunt::Entier(q->FieldByName("SUS_ANNEE")),
                            emprunt::Entier(q->FieldByName("SUS_MOIS")), emprunt::Entier(q->FieldByName("SUS_NB_ECH"))});
  return r;
}

}  // namespace

std::vector<TDemandeSuspension> EmpruntsSuspensionEnLot() {
  std::vector<TDemandeSuspension> r;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
           emprunt::BaseRevision,
           "SELECT EMP_NUMERO, EMP_DATE_PREM_VERS, EMP_PERIODICITE FROM EMPRUNT ORDER BY EMP_NUMERO");
       !q->Eof(); q->Next()) {
    const TField& d = q->FieldByName("EMP_DATE_PREM_VERS");
    // Loans without a first payment date are left out, since the batch check decodes that date
    // without testing it.
    if (d.IsNull() || d.AsDateTime() == 0) continue;
    TDemandeSuspension s;
    s.Numero = q->FieldByName("EMP_NUMERO").AsString();
    s.PremierVersement = d.AsDateTime();
    s.Periodicite = emprunt::Entier(q->FieldByName("EMP_PERIODICITE"));
    s.Suspension.Nb_Echeances = 1;
    s.Suspension.Assurance = s.Suspension.Commission = true;
    r.push_back(s);
  }
  return r;
}

// The tests run from the simplest to the one that needs a query, and the first failure gives the
// loan's line. The month's range must come first: month 13 of 2024 would otherwise get the rank of
// January 2025 and pass for a real date.
std::vector<std::string> ControlerSuspensionsEnLot(const std::vector<TDemandeSuspension>& Demandes) {
  std::vector<std::string> lignes;
  for (const TDemandeSuspension& d : Demandes) {
    const TSuspension& s = d.Suspension;
    int a = 0, m = 0, j = 0;
    DecodeDate(d.PremierVersement, a, m, j);
    const char* erreur = nullptr;
    if (s.Mois < 1 || s.Mois > 12 || s.Annee < 0)
      erreur = " : L'annnée et le mois de la suspension doivent être renseignés.";
    else if (s.Annee < a)
      erreur = " : L'annnée de la suspension ne peut être inférieure à l'année du premier versement.";
    else if (!SuspensionsApresPremierVersement({s}, d.PremierVersement))
      erreur = " : La date de suspension doit être supérieure à la date du premier versement.";
    else if (SuspensionChevauchee(s, SuspensionsStockees(d.Numero), NbMoisParPeriodicite(d.Periodicite)) != nullptr)
      erreur = " : La suspension saisie est sur une période déjà suspendue !";
    if (erreur != nullptr) lignes.push_back("Emprunt N° " + d.Numero + erreur);
  }
  return lignes;
}

bool EnregistrerSuspensionsEnLot(const std::vector<TDemandeSuspension>& Demandes) {
  if (Demandes.empty()) {
    KelMessageDlg::Afficher("Vous devez au minimum choisir un emprunt !", mtWarning, mbOKSeul);
    return false;
  }
  // Every request is checked before the first insert, so one bad request holds back the whole
  // batch.
  const std::vector<std::string> erreurs = ControlerSuspensionsEnLot(Demandes);
  if (!erreurs.empty()) {
    TFormIntErreurs f;
    f.Caption = "Anomalies existantes dans les demandes de suspension";
    f.BoutonContinuer = false;
    for (const std::string& l : erreurs) f.Liste().Ajouter(l);
    f.AfficherModal();
    return false;
  }
  const KELValSQL& v = KELValSQLJet::Instance();
  // The rows in one block (all or none), then each schedule built again from them.
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDGuideRev().DatabaseD_REVISION(), true);
  // The highest code is read once, inside the block, then counted up per row: after a highest code
  // of 41 the requests get 42, 43 and so on. On an empty table MAX gives null and numbering starts
  // at 1.
  int32_t prochain = 0;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(emprunt::BaseRevision, "SELECT MAX(SUS_CODE) FROM SUSPENSION");
    prochain = (q->Eof() || q->Fields()[0]->IsNull() ? 0 : emprunt::Entier(*q->Fields()[0])) + 1;
  }
  for (const TDemandeSuspension& d : Demandes) {
    const TSuspension& s = d.Suspension;
    KELBdd::ExecuterSQL(emprunt::BaseRevision,
                        Format("INSERT INTO SUSPENSION (SUS_CODE, SUS_ANNEE, SUS_MOIS, SUS_NB_ECH, SUS_ASSURANCE, "
                               "SUS_COMMISSION, SUS_OPTION, EMP_NUMERO) VALUES (%d, %d, \"%.2d\", %d, %s, %s, %d, %s)",
                               prochain++, s.Annee, s.Mois, s.Nb_Echeances, v.Booleen(s.Assurance),
                               v.Booleen(s.Commission), static_cast<int>(s.Option), v.Texte(d.Numero)));
  }
  bloc.Terminer();
  // Runs after the block is closed, so a failure in a calculation comes when the suspension rows
  // are already written.
  for (const TDemandeSuspension& d : Demandes) {
    TEmprunt e;
    e.SetNumeroEmprunt(d.Numero);
    e.Tableau().ChargerTout();
    e.Tableau().Calculer(true);
  }
  return true;
}

// Goes through a temporary loan given only its number; the suspensions are copied out before it is
// destroyed.
std::vector<TSuspension> LireSuspensions(const std::string& Numero) {
  TEmprunt e;
  e.Emp_Numero = Numero;
  e.Tableau().ChargerSuspension();
  std::vector<TSuspension> r;
  for (int32_t i = 0; i < e.Tableau().ListeSuspension.Count(); ++i) r.push_back(e.Tableau().ListeSuspension.Lire(i));
  return r;
}

TControleSuspension ControlerSuspension(const TSuspension& Suspension, const std::vector<TSuspension>& Autres,
                                        int32_t MoisParPeriode) {
  // Tested before the overlap, which would count zero payments as one and could report a clash for
  // an incomplete entry.
  if (Suspension.Annee < 1 || Suspension.Mois < 1 || Suspension.Mois > 12 || Suspension.Nb_Echeances <= 0)
    return tcsAnnulee;
  return SuspensionChevauchee(Suspension, Autres, MoisParPeriode) != nullptr ? tcsChevauchement : tcsValide;
}

// Writes without checking and without calculating the schedule, unlike the batch. On an update
// Numero is not used: the row is found by its code alone and stays with its loan.
int32_t EnregistrerSuspension(const std::string& Numero, const TSuspension& S) {
  const KELValSQL& v = KELValSQLJet::Instance();
  if (S.Code > 0) {
    KELBdd::ExecuterSQL(emprunt::BaseRevision,
                        Format("UPDATE SUSPENSION SET SUS_ANNEE = %d, SUS_MOIS = \"%.2d\", SUS_NB_ECH = %d, SUS_ASSURANCE = %s, "
                               "SUS_COMMISSION = %s, SUS_OPTION = %d WHERE SUS_CODE = %d",
                               S.Annee, S.Mois, S.Nb_Echeances, v.Booleen(S.Assurance), v.Booleen(S.Commission),
                               static_cast<int>(S.Option), S.Code));
    return S.Code;
  }
  // Codes are numbered over the whole table, not per loan, which is why an update or a deletion
  // needs no loan number. The value stays 1 when the table is empty.
  int32_t code = 1;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(emprunt::BaseRevision, "SELECT MAX(SUS_CODE) FROM SUSPENSION");
    if (!q->Eof() && !q->Fields()[0]->IsNull()) code = emprunt::Entier(*q->Fields()[0]) + 1;
  }
  KELBdd::ExecuterSQL(emprunt::BaseRevision,
                      Format("INSERT INTO SUSPENSION (SUS_CODE, SUS_ANNEE, SUS_MOIS, SUS_NB_ECH, SUS_ASSURANCE, "
                             "SUS_COMMISSION, SUS_OPTION, EMP_NUMERO) VALUES (%d, %d, \"%.2d\", %d, %s, %s, %d, %s)",
                             code, S.Annee, S.Mois, S.Nb_Echeances, v.Booleen(S.Assurance), v.Booleen(S.Commission),
                             static_cast<int>(S.Option), v.Texte(Numero)));
  return code;
}

void SupprimerSuspension(int32_t Code) {
  KELBdd::ExecuterSQL(emprunt::BaseRevision, Format("DELETE FROM SUSPENSION WHERE SUS_CODE = %d", Code));
}

// One message covers the whole list, however many suspensions are too early. Without a first
// payment date the text is empty and the window may close.
std::string ControlerFermetureSuspensions(const std::vector<TSuspension>& Suspensions, TDateTime PremierVersement) {
  return SuspensionsApresPremierVersement(Suspensions, PremierVersement)
             ? std::string()
             : "Les dates des suspensions d'échéances doivent être supérieures à la date du premier versement !";
}

}  // namespace kel
