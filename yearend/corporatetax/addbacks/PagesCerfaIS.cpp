// The tax-form pages of the add-back forms (see PagesCerfaIS.h).
#include "yearend/corporatetax/addbacks/PagesCerfaIS.h"

#include <cmath>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "yearend/corporatetax/DetailIS.h"
#include "yearend/corporatetax/ValeursExtraComptablesIS.h"

namespace kel {

// Serves the tax-form pages of the add-back forms: it locates the page file in the folder of its
// millésime, gives the periods to compute, strips the editor marker from texts, and writes an
// edited field back as an extra-accounting label or value. That write relies on TMP_ETAT_PLAQ,
// which must already hold the field's key.
std::string CheminPageCerfaIS(const std::string& Fichier) {
  std::string etats = ParametrageCommun().RepEtat;
  if (!etats.empty() && etats.back() != '/' && etats.back() != '\\') etats += '/';
  return etats + MillesimeCerfaIS() + "/" + Fichier;
}

TPeriodes PeriodesPageCerfaIS(bool Est2033B) {
  TPeriodes p{};
  const TDateTime r = DateRevision();
  p[0] = {DebutExercice(), r == 0 ? FinExercice() : r};
  // For 2033-B without an earlier exercise the second period keeps its zero dates.
  if (!Est2033B || DebutExerciceNMoins(1) != 0) p[1] = {DebutExerciceNMoins(1), FinExerciceNMoins(1)};
  return p;
}

std::string RetirerMarqueEditeur(const std::string& Texte) { return StringReplace(Texte, "#EDITEUR", "", rfReplaceAll); }

void EnregistrerChampPageCerfaIS(const std::string& Cle, const std::string& ChampFusion, const std::string& Texte,
                                 Currency Nombre, bool Est2058A, TDateTime FinPeriode0) {
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  std::string code;
  bool trouve = false;
  if (KELBdd::ExisteTable(temp, "TMP_ETAT_PLAQ")) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        temp, "SELECT EXTRA_COMPTABLE FROM TMP_ETAT_PLAQ WHERE REG_CODE = " + KELValSQLJet::Instance().Texte(Cle));
    trouve = !q->Eof();
    if (trouve) code = Trim(q->FieldByName("EXTRA_COMPTABLE").AsString());
  }
  // Raised both when the table is absent and when it has no row for the key.
  if (!trouve) throw EGestion(Format("Regroupement \"%s\" non calculé !", Cle));
  // A row without an extra-accounting code has nowhere to store the field, so the edit is dropped
  // silently.
  if (code.empty()) return;
  int32_t mois = 0;
  // Compares whole days, ignoring the time. A period ending on the exercise's end, or not given,
  // keeps month 0; one ending 30 September of a December exercise is stored under 9.
  if (FinPeriode0 != 0 && std::floor(FinPeriode0) != std::floor(FinExercice())) {
    int a = 0, m = 0, j = 0;
    DecodeDate(FinPeriode0, a, m, j);
    mois = m;
  }
  if (UpperCase(ChampFusion) == "TEXTE") {
    EcrireLibelleExtraComptable(code, Texte, mois);
    return;
  }
  const int32_t colonne = Est2058A && RevisionApresFinExercice() ? 10 : 0;
  EcrireValeurExtraComptableMois(code, colonne, false, mois, Nombre);
}

}  // namespace kel
