// The "Situation" panel of the revision window without its widgets: whether the "Comparer avec fin d'exercice
// antérieur" strip shows, the result label and its colour, the header texts, and the two progress bars of the
// revised and supervised accounts of the selected cycle. Main thread, dossier open.
#pragma once

#include <cstdint>
#include <string>

#include "dossier/DataModuleBDDCompta.h"
#include "foundation/KELTypes.h"
#include "revision/workspace/RequeteBalance.h"

namespace kel {

// The compare strip shows only at the revision date, with an N-1 exercise, when the revision date is not the
// exercise end.
bool ComparerFinExAntVisible(bool SituationRevision, bool ExerciceNm1Existe, TDateTime DateRevision, TDateTime FinExercice);

// The result of the exercise as the panel shows it: "Bénéfice" in blue for a result of zero or below (debit
// minus credit of the income classes), "Perte" in red above; the amount without its sign.
struct TResultatAffiche {
  std::string Libelle, Montant;
  bool Bleu = true;
};
TResultatAffiche ResultatAffiche(Currency Resultat);

// The header labels: "Révision au <date>", "(Révision au <date>)", the exercise "début - fin" and " - <name>"
// (empty without a name).
struct TEnteteRevision {
  std::string RevisionAu, RevisionAuParentheses, Exercice, NomDossier;
};
TEnteteRevision EnteteRevision(TDateTime DateRevision, TDateTime Debut, TDateTime Fin, const std::string& Nom);

// One progress bar: hidden when not Visible; else its maximum, position, text and percentage label.
struct TBarreProgression {
  bool Visible = false;
  int32_t Maximum = 0, Position = 0;
  std::string Texte, Pourcentage;
};
struct TProgressionVisas {
  TBarreProgression Revises, Supervises;
};
// The bars of the cycle ("*" for all cycles) on the exercise of Suffixe. Every balance account counts once in
// the total. The supervised bar shows with a supervised account in the cycle, or, on a single cycle with none,
// when some account of the dossier is supervised. EGestion "Cycle "%s" non trouvé !" for a missing row.
TProgressionVisas ProgressionVisas(const TCompteursCycles& Compteurs, const std::string& Cycle, const std::string& Suffixe);

// The balance columns of the current exercise as the situation sets them (2 the revision date, else the closing
// date): the titles of the N, N+1, N-1 and N-2 balance columns without their sort marker, the short labels of
// the totals panel, the fields the totals and prints read, and whether the situation image shows. Nm1 and Nm2
// are the comparable months of the earlier exercises at the revision date; a month or year of 0 gives the
// plain "N-1" / "N-2".
struct TColonnesSituation {
  std::string TitreN, TitreNP1, TitreNM1, TitreNM2;
  std::string LibColSoldeN, LibColSoldeNm1, LibColSoldeNm2;
  std::string ChampSoldeN, ChampDebN, ChampCreN;
  bool ImageSituation = false;
};
TColonnesSituation ColonnesSituation(int32_t Situation, bool Comparer, TDateTime DateRevision, const TMoisAnneeJour& Nm1,
                                     const TMoisAnneeJour& Nm2);

// The simulated entries of the next exercise are out of date (PARAMETRE.PAR_INIT_ECR_SIMU, read afresh).
bool EcrituresSimulationARafraichir();

}  // namespace kel
