// The release plan of an investment subsidy (see U_UtilsImmo.h). The rows of one subsidy in SUB_ETAL are
// deleted and written again from its amount, rate, duration and start, exercise by exercise on the 30/360 basis.
#include <algorithm>
#include <cmath>
#include <memory>

#include "assets/engine/OutilsImmoInternes.h"
#include "assets/engine/TauxAmortissement.h"
#include "assets/engine/U_UtilsImmo.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/TableMemBalArc.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "foundation/log/EGestion.h"
#include "ui/TAttente.h"

namespace kel {

using namespace immo;

namespace {

// A plan that would still run after that many exercises is ended (its rest released).
constexpr int32_t NbMaxExercices = 200;

// The date plus a duration in years taken as whole years and months, less one day.
TDateTime FinDuree(TDateTime Debut, double Duree) {
  int32_t annees = 0, mois = 0;
  KELFormater::ConvertirDureeEnAnneeMois(Duree, annees, mois);
  return KELDateHeure::DatePlusNMois(Debut, annees * 12 + mois) - 1;
}

TDateTime FinDeMoisDe(TDateTime Date) {
  int a = 0, m = 0, j = 0;
  DecodeDate(Date, a, m, j);
  return FinDeMois(a, m);
}

// The working state of one computation.
struct TEtalement {
  TDateTime DebutPlan = 0, FinPlan = 0;
  TPeriode Periode;
  Currency Montant, Reste, Annuel;
  double Taux = 0;
  int32_t Annee = 0;

  void Preparer(const TMemTable& Subvention) {
    DebutPlan = LireDate(Subvention, "SUB_DATE_DEB_REPRISE");
    FinPlan = FinDuree(DebutPlan, Subvention.FieldByName("SUB_DUREE").AsFloat());
    const TPeriode exercice = ExerciceDe(DebutPlan);
    Periode = {DebutPlan, std::min(exercice.Fin == 0 ? FinPlan : exercice.Fin, FinPlan)};
    Montant = Reste = Subvention.FieldByName("SUB_MONTANT").AsCurrency();
    Taux = Subvention.FieldByName("SUB_TAUX").AsFloat();
    Annuel = Arrondi(Reel(Montant) * Taux / 100);
    Annee = immo::Annee(Periode.Fin);
  }

  // The exercise that starts the day after the period, both ends kept within the plan.
  void Suivante() {
    const TDateTime lendemain = JourSeul(Periode.Fin) + 1;
    TPeriode exercice = ExerciceDe(lendemain);
    if (exercice.Deb == 0) exercice = {lendemain, KELDateHeure::DatePlusUnAn(lendemain, true)};
    Periode = {std::min(lendemain, FinPlan), std::min(exercice.Fin, FinPlan)};
  }

  // The amount of the period for a rate and a base, the whole rest at the plan's end or when the rest is
  // smaller than the amount or the yearly amount.
  Currency Liberer(double T, Currency Base) {
    const Currency montant = Arrondi(Reel(Base) * T / 100 * (KELDateHeure::NbJours(Periode.Deb, Periode.Fin) / 360.0));
    Currency libere = montant;
    if (montant > Reste || Reste < Annuel || Annuel == Currency() || Periode.Fin >= FinPlan) libere = Reste;
    Reste -= libere;
    return libere;
  }
};

// The subsidy's release rows deleted: by one statement on the table's database (the rows have no key of their
// own, and the integrity of the revision base ties them to their subsidy), the table then read again.
void SupprimerEtalement(TMemTable& Etalement, const std::string& Code) {
  if (auto* table = dynamic_cast<TKELTable*>(&Etalement)) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        table->DatabaseName(), "DELETE FROM " + table->TableName() + " WHERE SUB_CODE = :CODE", false);
    q->ParamByName("CODE").SetAsString(Code);
    q->ExecSQL();
    KELBdd::RafraichirTables({table});
    return;
  }
  if (!Etalement.Active()) Etalement.Open();
  for (Etalement.First(); !Etalement.Eof();) {
    if (Etalement.FieldByName("SUB_CODE").AsString() == Code)
      Etalement.Delete();
    else
      Etalement.Next();
  }
}

void EcrireEtalement(TMemTable& Etalement, TAttente& Attente, const std::string& Code, int32_t Annee,
                     Currency Montant) {
  Attente.SetTexte("Millésime " + std::to_string(Annee));
  Etalement.Append();
  Etalement.FieldByName("SUB_CODE").SetAsString(Code);
  Etalement.FieldByName("SUE_ANNEE").SetAsInteger(Annee);
  Etalement.FieldByName("SUE_MONTANT").SetAsCurrency(Montant);
  Etalement.Post();
}

}  // namespace

void CalculerEtalementSubvention(TMemTable& Subvention, TMemTable& Etalement, TMemTable& Immo, TAttente& Attente,
                                 bool LocaliserImmo) {
  Attente.SetTexte("Initialisation...");
  const std::string code = Subvention.FieldByName("SUB_CODE").AsString();
  if (LocaliserImmo) {
    if (!Immo.Active()) Immo.Open();
    Immo.Locate("IM_NUM", {Variant(Subvention.FieldByName("IM_NUM").AsString())}, {});
  }
  const std::string compte = Immo.Active() && !Immo.IsEmpty() ? Trim(Immo.FieldByName("IM_NPCI").AsString()) : "";

  // Financial assets are not depreciated: the subsidy is released at once.
  if (compte.rfind("26", 0) == 0 || compte.rfind("27", 0) == 0) {
    SupprimerEtalement(Etalement, code);
    EcrireEtalement(Etalement, Attente, code, Annee(FinExercice()), Subvention.FieldByName("SUB_MONTANT").AsCurrency());
    return;
  }

  // A plan without start has no exercise to release into.
  if (LireDate(Subvention, "SUB_DATE_DEB_REPRISE") == 0)
    throw EGestion(Format("La date de début de reprise de la subvention \"%s\" n'est pas renseignée !", code));
  TEtalement e;
  if (Subvention.FieldByName("SUB_IMMO_CB").AsBoolean()) {
    e.Preparer(Subvention);
    const auto annees = static_cast<int32_t>(std::trunc(Subvention.FieldByName("SUB_DUREE").AsFloat()));
    SupprimerEtalement(Etalement, code);
    // Under one whole year there is nothing to spread over: all of it in the current year.
    if (annees <= 0) {
      EcrireEtalement(Etalement, Attente, code, Annee(FinExercice()), e.Montant);
      return;
    }
    const Currency annuite = Arrondi(Reel(e.Montant) / annees);
    Attente.SetValeurMax(annees);
    for (int32_t i = 0; i < annees; ++i) {
      const Currency montant = std::min(annuite, e.Reste);
      e.Reste -= montant;
      EcrireEtalement(Etalement, Attente, code, e.Annee + i, montant);
      Attente.SetPosition(Attente.Position() + 1);
    }
    return;
  }

  const std::string mode = Trim(Subvention.FieldByName("SUB_AMORTISSEMENT").AsString());
  if (mode != "L" && mode != "D") return;
  e.Preparer(Subvention);
  SupprimerEtalement(Etalement, code);
  const int32_t mois = std::max(1, KELDateHeure::NbMoisPeriode(e.DebutPlan, e.FinPlan));
  Attente.SetValeurMax(mois);
  double dureeRestante = Subvention.FieldByName("SUB_DUREE").AsFloat();
  for (int32_t n = 0; e.Reste > Currency(); ++n) {
    Currency montant;
    if (mode == "L") {
      montant = e.Liberer(e.Taux, e.Montant);
    } else {
      const Currency base = e.Reste;
      // Once the straight line on the years left gives more, the plan goes straight line.
      const double lineaire = Reel(TauxAmortissement('L', Currency(), Currency::DepuisDouble(dureeRestante)));
      if (lineaire > e.Taux) e.Taux = lineaire;
      e.Annuel = Arrondi(Reel(e.Reste) * e.Taux / 100);
      // Declining periods count whole months.
      e.Periode = {DebutDeMois(e.Periode.Deb), FinDeMoisDe(e.Periode.Fin)};
      montant = e.Liberer(e.Taux, base);
    }
    // The plan's end releases what is left; a period that releases nothing ends it too.
    if (e.Periode.Fin >= e.FinPlan || n + 1 >= NbMaxExercices) {
      montant += e.Reste;
      e.Reste = Currency();
    }
    if (montant == Currency()) break;
    EcrireEtalement(Etalement, Attente, code, e.Annee, montant);
    Attente.SetPosition(Attente.Position() + 12);
    e.Suivante();
    dureeRestante = std::max(1.0, dureeRestante - 1);
    ++e.Annee;
  }
}

int32_t NombreExercicesCreditBail(const std::string& ImNum, TDateTime& Debut) {
  Debut = 0;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", "SELECT CB_DATE_ORG, CB_DUREE, CB_PERIODICITE FROM CREDIT_BAIL WHERE IM_NUM = :NUM", false);
  q->ParamByName("NUM").SetAsString(ImNum);
  q->Open();
  if (q->Eof()) return 0;
  const double duree = q->FieldByName("CB_DUREE").AsFloat();
  double annees = duree;
  switch (q->FieldByName("CB_PERIODICITE").AsInteger()) {
    case 0: annees = duree / 12; break;
    case 1: annees = duree / 4; break;
    case 2: annees = duree / 2; break;
    default: break;
  }
  const TPeriode premier = ExerciceDe(LireDate(*q, "CB_DATE_ORG"));
  Debut = premier.Deb;
  const TDateTime fin = FinDuree(premier.Deb, annees);
  int a1 = 0, m1 = 0, j1 = 0, a2 = 0, m2 = 0, j2 = 0;
  DecodeDate(premier.Fin, a1, m1, j1);
  DecodeDate(fin, a2, m2, j2);
  const int32_t auDela = (a2 * 12 + m2) - (a1 * 12 + m1);
  // Each exercise the contract reaches into counts, the last one even when it is not whole.
  return 1 + (auDela > 0 ? (auDela + 11) / 12 : 0);
}

}  // namespace kel
