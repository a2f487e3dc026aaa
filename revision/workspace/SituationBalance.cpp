// The situation panel's rules (see the header).
#include "revision/workspace/SituationBalance.h"

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/log/EGestion.h"

namespace kel {

// Turns plain values into what the situation panel displays: visibility, labels, column titles,
// field names and progress bars. Apart from the last function, which queries PARAMETRE in the
// dossier database, results come from the arguments and no state is kept between calls. The
// progress bars take their numbers from visa counters that the caller must have loaded beforehand,
// since a missing cycle row raises EGestion. Results start from the defaults of their structures,
// so an early return leaves bars hidden and the situation image off.
bool ComparerFinExAntVisible(bool SituationRevision, bool ExerciceNm1Existe, TDateTime DateRevision, TDateTime FinExercice) {
  return SituationRevision && ExerciceNm1Existe && DateRevision != FinExercice;
}

TResultatAffiche ResultatAffiche(Currency Resultat) {
  TResultatAffiche r;
  r.Bleu = Resultat <= Currency();
  r.Libelle = r.Bleu ? "Bénéfice" : "Perte";
  // The sign goes into the label, so it is removed before formatting: -1250 reads "Bénéfice" with
  // the amount of 1250, and 1250 reads "Perte" with the same amount.
  const Currency absolu = Resultat < Currency() ? -Resultat : Resultat;
  r.Montant = KELFormater::Nombre(absolu, ktcMonnetaire);
  return r;
}

TEnteteRevision EnteteRevision(TDateTime DateRevision, TDateTime Debut, TDateTime Fin, const std::string& Nom) {
  TEnteteRevision e;
  const std::string date = DateToStr(DateRevision);
  e.RevisionAu = "Révision au " + date;
  e.RevisionAuParentheses = "(Révision au " + date + ")";
  e.Exercice = DateToStr(Debut) + " - " + DateToStr(Fin);
  // The separator belongs to the name, so a dossier without one leaves no dangling dash.
  e.NomDossier = Nom.empty() ? std::string() : " - " + Nom;
  return e;
}

namespace {

// Total must be above zero, because a non-zero Nombre is divided by it; ProgressionVisas checks
// this first. The percentage is truncated: 2 of 3 gives "(66%)". The singular text serves 0 as
// well as 1.
TBarreProgression Barre(int32_t Nombre, int32_t Total, const char* Pluriel, const char* Singulier) {
  TBarreProgression b;
  b.Visible = true;
  b.Maximum = Total;
  b.Position = Nombre;
  b.Texte = Format("%d%s%d", Nombre, Nombre > 1 ? Pluriel : Singulier, Total);
  b.Pourcentage = Nombre == 0 ? std::string("(0%)") : Format("(%d%%)", Nombre * 100 / Total);
  return b;
}

const TCompteursCycle& Ligne(const TCompteursCycles& Compteurs, const std::string& Cycle) {
  const TCompteursCycle* l = Compteurs.Chercher(Cycle);
  if (l == nullptr) throw EGestion(Format("Cycle \"%s\" non trouvé !", Cycle));
  return *l;
}

}  // namespace

TProgressionVisas ProgressionVisas(const TCompteursCycles& Compteurs, const std::string& Cycle, const std::string& Suffixe) {
  const TCompteursCycle& l = Ligne(Compteurs, Cycle);
  const size_t i = IndiceSuffixe(Suffixe);
  // The total comes from index 0 even for N+1, while the revised and supervised counts follow the
  // suffix.
  const int32_t total = l.NbRev[0] + l.NbNonRev[0], revises = l.NbRev[i], supervises = l.NbSup[i];
  bool avecSupervision = supervises > 0;
  // On "*" the row just read already holds the sums, so a second lookup would tell nothing more.
  if (!avecSupervision && Cycle != "*") avecSupervision = Ligne(Compteurs, "*").NbSup[i] > 0;
  TProgressionVisas p;
  if (total <= 0) return p;
  p.Revises = Barre(revises, total, " comptes révisés sur ", " compte révisé sur ");
  if (avecSupervision) p.Supervises = Barre(supervises, total, " comptes supervisés sur ", " compte supervisé sur ");
  return p;
}

TColonnesSituation ColonnesSituation(int32_t Situation, bool Comparer, TDateTime DateRevision, const TMoisAnneeJour& Nm1,
                                     const TMoisAnneeJour& Nm2) {
  TColonnesSituation c;
  // Any value other than 2 takes the closing date titles; Comparer, the revision date and the
  // earlier months are then ignored.
  if (Situation != 2) {
    c.TitreN = "Solde N";
    c.TitreNP1 = "Solde N+1";
    c.TitreNM1 = "Solde N-1";
    c.TitreNM2 = "Solde N-2";
    c.LibColSoldeN = "N";
    c.LibColSoldeNm1 = "N-1";
    c.LibColSoldeNm2 = "N-2";
    c.ChampSoldeN = "BAL_SOLDE_N";
    c.ChampDebN = "BAL_DEBIT_N";
    c.ChampCreN = "BAL_CREDIT_N";
    return c;
  }
  const std::string date = DateToStr(DateRevision);
  c.ImageSituation = true;
  c.TitreN = "Sld. " + date;
  c.TitreNP1 = "Sld. >" + date;
  c.LibColSoldeN = date;
  const auto anterieur = [&](const TMoisAnneeJour& M, const char* Lib, std::string& Titre, std::string& Libelle) {
    if (Comparer || M.Mois == 0 || M.Annee == 0) {
      Titre = std::string("Solde ") + Lib;
      Libelle = Lib;
      return;
    }
    // The label runs to the last day of the month: month 2 of 2024 gives "Sld. 02/2024" and
    // "29/02/2024".
    Titre = Format("Sld. %.2d/%d", static_cast<int>(M.Mois), static_cast<int>(M.Annee));
    Libelle = Format("%.2d/%.2d/%d", DaysInAMonth(M.Annee, M.Mois), static_cast<int>(M.Mois), static_cast<int>(M.Annee));
  };
  anterieur(Nm1, "N-1", c.TitreNM1, c.LibColSoldeNm1);
  anterieur(Nm2, "N-2", c.TitreNM2, c.LibColSoldeNm2);
  c.ChampSoldeN = "BAL_SOLDE_N_REV";
  c.ChampDebN = "BAL_DEBIT_N_REV";
  c.ChampCreN = "BAL_CREDIT_N_REV";
  return c;
}

bool EcrituresSimulationARafraichir() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT PAR_INIT_ECR_SIMU FROM PARAMETRE");
  if (q->Eof()) return false;
  // A text column ("T" / "F") on the file stores, a number on the web copy.
  TField& f = q->FieldByName("PAR_INIT_ECR_SIMU");
  if (f.IsNull()) return false;
  if (f.DataType() == ftBoolean) return f.AsBoolean();
  const std::string v = UpperCase(Trim(f.AsString()));
  // Trimmed and in capitals, so " t " counts as true; -1 is how Jet stores true. Any other text
  // means false.
  return v == "T" || v == "TRUE" || v == "VRAI" || v == "O" || v == "1" || v == "-1";
}

}  // namespace kel
