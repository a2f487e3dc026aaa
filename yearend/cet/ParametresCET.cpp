// The CET settings (see ParametresCET.h).
#include "yearend/cet/ParametresCET.h"

#include "data/KELBdd.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "foundation/KELDateHeure.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/Conversions.h"
#include "foundation/KELValSQL.h"

namespace kel {

// Reads, resets and saves the CET settings of a dossier, and picks the rate column that goes with
// a year. OuvrirParametresCET fills a TEcranParametresCET, RetablirParametresCET may then change
// it and the table, and FermerParametresCET writes the edits back from the same object. The chart
// flag taken at opening filters the firm row for all three. LireTaux keeps the rates twice, as
// shown and as read, and the closing compares the two. The column arrays here share their indexes
// with the rate arrays of the screen, so their order and size must change together.
const std::array<TColonneTauxCET, 10> ColonnesTauxPlafondCET = {{
    {"CET_TAUX_PLAF", "Jusqu'à 2020"},
    {"CET_TAUX_PLAF_DEPUIS_2021", "Jusqu’à 2022"},
    {"CET_TAUX_PLAF_DEPUIS_2023", "Année 2023"},
    {"CET_TAUX_PLAF_DEPUIS_2024", "Année 2024"},
    {"CET_TAUX_PLAF_DEPUIS_2025", "Année 2025"},
    {"CET_TAUX_PLAF_DEPUIS_2026", "Année 2026"},
    {"CET_TAUX_PLAF_DEPUIS_2027", "Année 2027"},
    {"CET_TAUX_PLAF_DEPUIS_2028", "Année 2028"},
    {"CET_TAUX_PLAF_DEPUIS_2029", "Année 2029"},
    {"CET_TAUX_PLAF_DEPUIS_2030", "À compter de 2030"},
}};
const std::array<TColonneTauxCET, 2> ColonnesFraisGestionCET = {{
    {"CET_FRAIS_GESTION", "Jusqu'à 2022"},
    {"CET_FRAIS_GESTION_DEPUIS_2023", "À compter de 2023"},
}};

const char* const AideCalculTauxGroupeCET =
    "Case à cocher pour calculer le taux d'imposition selon le CA de référence du groupe, si celui-ci est inférieur à "
    "7 630 000 €.\r\nA compter de 2018, cette option sera désactivée du fait que seul le seuil de CA de 7 630 000 € "
    "déterminera le chiffre d'affaire à prendre en compte pour calculer le taux.";
const char* const AideLimitationVACET = "A cocher si aucune limite de valeur ajoutée ne s'applique (cf notice 1329).";

namespace {

const char* const ColonneCompteAcompte = "CET_PARAM_CPT_ACPT";

// Builds the condition CET_UTIL_NPC = NPC that picks the firm row. The chart is a parameter
// because the screen methods pass the value kept at opening, while FiltreParametresCET asks the
// open dossier at each call.
TFiltreCabinet Filtre(bool NPC) {
  TFiltreCabinet f;
  f.ChampFiltre = "CET_UTIL_NPC";
  f.ValeurFiltre = NPC;
  f.AvecFiltre = true;
  return f;
}

void LireTaux(TEcranParametresCET& Ecran) {
  const TFiltreCabinet f = Filtre(Ecran.NPC);
  for (size_t i = 0; i < ColonnesTauxPlafondCET.size(); ++i)
    Ecran.TauxPlafond[i] = LireValeurDossierMontant(TableParametresCET, ColonnesTauxPlafondCET[i].Colonne, nullptr, f);
  if (Ecran.FraisGestionVisibles)
    for (size_t i = 0; i < ColonnesFraisGestionCET.size(); ++i)
      Ecran.FraisGestion[i] = LireValeurDossierMontant(TableParametresCET, ColonnesFraisGestionCET[i].Colonne, nullptr, f);
  // Taken straight after the reading, these copies are the reference of the closing; an edit made
  // before this point would be lost from the comparison.
  Ecran.TauxPlafondLus = Ecran.TauxPlafond;
  Ecran.FraisGestionLus = Ecran.FraisGestion;
}

}  // namespace

TFiltreCabinet FiltreParametresCET() { return Filtre(DossierSousNPC()); }

std::string ColonneTauxPlafondCET(int32_t A) {
  if (A <= 2020) return "CET_TAUX_PLAF";
  if (A <= 2022) return "CET_TAUX_PLAF_DEPUIS_2021";
  if (A >= 2030) return "CET_TAUX_PLAF_DEPUIS_2030";
  // Only 2023 to 2029 get here, so the name built is one of the listed columns: 2024 gives
  // CET_TAUX_PLAF_DEPUIS_2024, while 2022 and 2035 have left above.
  return "CET_TAUX_PLAF_DEPUIS_" + std::to_string(A);
}

std::string ColonneFraisGestionCET(int32_t A) { return A < 2023 ? "CET_FRAIS_GESTION" : "CET_FRAIS_GESTION_DEPUIS_2023"; }

std::string LibelleCompteAcompteCET(const std::string& Compte) {
  const std::string c = Trim(Compte);
  return c.empty() ? std::string() : LibelleCompte(c);
}

TEcranParametresCET OuvrirParametresCET() {
  TEcranParametresCET e;
  e.NPC = DossierSousNPC();
  const TFiltreCabinet f = Filtre(e.NPC);
  e.RacineCompteAcompte = LireValeurCabinetTexte(TableParametresCET, ColonneCompteAcompte, nullptr, f);
  e.CompteAcompte = LireValeurDossierCompte(TableParametresCET, ColonneCompteAcompte, nullptr, f);
  e.LibelleCompteAcompte = LibelleCompteAcompteCET(e.CompteAcompte);
  // Must be set before LireTaux, which leaves the fees unread when the flag is false.
  e.FraisGestionVisibles = KELDateHeure::Annee(DebutExercice()) <= 2022;
  LireTaux(e);
  e.GroupeVisible = EstMereGroupe() || EstFilialeGroupe();
  // The end year counts here, the start year for the fees: an exercise from July 2024 to June 2025
  // gives 2025 and leaves the switch editable, though its start in 2024 hides the fees.
  const int32_t fin = KELDateHeure::Annee(FinExercice());
  e.ContribComplementaireModifiable = fin >= 2025 && fin <= 2027;
  if (!e.ContribComplementaireModifiable) {
    const std::string faux = KELValSQLJet::Instance().Booleen(false);
    // An UPDATE on an empty table would change nothing, so the count decides between updating and
    // creating the row.
    if (KELBdd::CompterNbEnregTable("DB_D_REVISION", TableParametresCET) > 0)
      KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE CET_PARAM SET CET_GESTION_CONTRIB_COMPLEMENTAIRE = " + faux);
    else
      KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO CET_PARAM (CET_GESTION_CONTRIB_COMPLEMENTAIRE) VALUES (" + faux + ")");
  }
  return e;
}

void RetablirParametresCET(TEcranParametresCET& Ecran) {
  // The account changes on the screen alone and reaches the table at the closing, whereas the
  // rates below are set to null in the table at once.
  Ecran.CompteAcompte = LireValeurCabinetTexte(TableParametresCET, ColonneCompteAcompte, nullptr, Filtre(Ecran.NPC));
  Ecran.LibelleCompteAcompte = LibelleCompteAcompteCET(Ecran.CompteAcompte);
  if (KELBdd::CompterNbEnregTable("DB_D_REVISION", TableParametresCET) == 0) return;
  std::string sql;
  for (const TColonneTauxCET& c : ColonnesTauxPlafondCET) sql += std::string(sql.empty() ? "" : ", ") + c.Colonne + " = NULL";
  // Each fee column can start with a comma because the cap-rate loop has already put ten columns
  // in the text.
  for (const TColonneTauxCET& c : ColonnesFraisGestionCET) sql += std::string(", ") + c.Colonne + " = NULL";
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE CET_PARAM SET " + sql);
  // The flag is forced so that LireTaux also reads hidden fees again, their columns having just
  // been set to null. It is then put back, so that the closing still skips the fees when they are
  // hidden.
  const bool visibles = Ecran.FraisGestionVisibles;
  Ecran.FraisGestionVisibles = true;
  LireTaux(Ecran);
  Ecran.FraisGestionVisibles = visibles;
}

void FermerParametresCET(const TEcranParametresCET& Ecran) {
  const TFiltreCabinet f = Filtre(Ecran.NPC);
  EcrireValeurDossierCompte(TableParametresCET, ColonneCompteAcompte, Trim(Ecran.CompteAcompte), f);
  // After a reset with no further edit, the values equal the copies and nothing is written, so the
  // columns stay null and go on following the firm's rates.
  for (size_t i = 0; i < ColonnesTauxPlafondCET.size(); ++i)
    if (Ecran.TauxPlafond[i] != Ecran.TauxPlafondLus[i])
      EcrireValeurDossierMontant(TableParametresCET, ColonnesTauxPlafondCET[i].Colonne, Ecran.TauxPlafond[i], f);
  if (Ecran.FraisGestionVisibles)
    for (size_t i = 0; i < ColonnesFraisGestionCET.size(); ++i)
      if (Ecran.FraisGestion[i] != Ecran.FraisGestionLus[i])
        EcrireValeurDossierMontant(TableParametresCET, ColonnesFraisGestionCET[i].Colonne, Ecran.FraisGestion[i], f);
}

}  // namespace kel
