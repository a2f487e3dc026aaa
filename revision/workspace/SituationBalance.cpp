// The situation panel's rules (see the header).
#include "revision/workspace/SituationBalance.h"

#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/log/EGestion.h"

namespace kel {

bool ComparerFinExAntVisible(bool SituationRevision, bool ExerciceNm1Existe, TDateTime DateRevision, TDateTime FinExercice) {
  return SituationRevision && ExerciceNm1Existe && DateRevision != FinExercice;
}

TResultatAffiche ResultatAffiche(Currency Resultat) {
  TResultatAffiche r;
  r.Bleu = Resultat <= Currency();
  r.Libelle = r.Bleu ? "Bénéfice" : "Perte";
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
  e.NomDossier = Nom.empty() ? std::string() : " - " + Nom;
  return e;
}

namespace {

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
  const int32_t total = l.NbRev[0] + l.NbNonRev[0], revises = l.NbRev[i], supervises = l.NbSup[i];
  bool avecSupervision = supervises > 0;
  if (!avecSupervision && Cycle != "*") avecSupervision = Ligne(Compteurs, "*").NbSup[i] > 0;
  TProgressionVisas p;
  if (total <= 0) return p;
  p.Revises = Barre(revises, total, " comptes révisés sur ", " compte révisé sur ");
  if (avecSupervision) p.Supervises = Barre(supervises, total, " comptes supervisés sur ", " compte supervisé sur ");
  return p;
}

}  // namespace kel
