// The payroll-based assistants' shared helpers (see ColonnesPaie.h).
#include "yearend/payrollassistants/ColonnesPaie.h"

#include <filesystem>
#include <utility>

#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/ReglagesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/Conversions.h"
#include "foundation/KELFichier.h"
#include "yearend/payroll/DataModuleBDDPaie.h"
#include "yearend/payroll/IntegrationORIsPaie.h"

namespace kel {

// Lets the payroll-based assistants work on either set of payroll columns without knowing which
// one applies. The suffixes chosen here from the revision date are put into a statement by
// AvecSuffixes, and its columns are then read through MontantPaie and TextePaie, where NULL
// becomes zero or empty text. The remaining functions compute a charge and look for payroll files
// on disk.
TColonnesPaie ColonnesPaie() {
  TColonnesPaie c;
  if (RevisionApresFinExercice()) {
    c.SufEnCours = "_NP1";
    c.DatePrecedente = FinExercice();
    c.PeriodeExtraComptable = 10;
  } else {
    c.SufPrecedent = "_NM1";
    c.DatePrecedente = FinExerciceNMoins(1) != 0 ? FinExerciceNMoins(1) : DebutExercice();
  }
  return c;
}

std::string AvecSuffixes(std::string Requete, const std::string& S0, const std::string& S1) {
  // The search resumes after the inserted suffix, so an empty one works too: "PROVCP_PROV%0:s"
  // becomes "PROVCP_PROV_NP1" with "_NP1" and "PROVCP_PROV" with "".
  for (const auto& [marque, suffixe] : {std::pair<std::string, const std::string*>{"%0:s", &S0}, {"%1:s", &S1}})
    for (size_t i = Requete.find(marque); i != std::string::npos; i = Requete.find(marque, i + suffixe->size()))
      Requete.replace(i, marque.size(), *suffixe);
  return Requete;
}

Currency MontantPaie(TKELQuery& Q, const std::string& Champ) {
  return Q.FieldByName(Champ).IsNull() ? Currency() : Currency::DepuisDouble(Q.FieldByName(Champ).AsFloat());
}

std::string TextePaie(TKELQuery& Q, const std::string& Champ) {
  return Q.FieldByName(Champ).IsNull() ? std::string() : Trim(Q.FieldByName(Champ).AsString());
}

// 1234.56 at 42.5 gives 524.688: nothing is rounded to the cent here.
Currency ChargePaie(Currency Montant, double Taux) { return Currency::DepuisDouble(Montant.EnDouble() * Taux / 100); }

bool ImporterFichierPaieEnAttente() {
  const std::filesystem::path fichier =
      std::filesystem::path(RepDossierCompta()) / (DataModuleBDDCommun().EnregDossier().DOS_CODE + "_ROREVUV.csv");
  std::error_code erreur;
  // The error_code overload makes an unreadable folder count as no file instead of throwing.
  if (!std::filesystem::is_regular_file(fichier, erreur)) return false;
  ImporterORIsPaie();
  return true;
}

bool BasePaieRevision() {
  int32_t annee = 0, mois = 0, jour = 0;
  DecodeDate(DateRevision(), annee, mois, jour);
  return KELFichier::Existe(FichierPaieDossier(CodeDossierPaie(), annee));
}

}  // namespace kel
