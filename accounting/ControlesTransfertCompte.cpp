// The checks and the doubtful receivables of the account transfer (see the header).
#include "accounting/ControlesTransfertCompte.h"

#include <memory>
#include <utility>

#include "data/KELBdd.h"
#include "data/relations/TBlocEcriture.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/relations/KELRelationsCompta.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/KELCodes.h"

namespace kel {

namespace {

// The parameters are resolved to literals here, so the text returned goes to KELBdd as plain SQL.
// Names are given without the colon of the query: {"C", "411000"} fills :C.
std::string AvecTrf(const std::string& Requete, const std::vector<std::pair<std::string, Variant>>& Valeurs) {
  TParams params;
  for (const auto& [nom, valeur] : Valeurs) params.CreateParam(ftUnknown, nom).SetValue(valeur);
  return TKELQuery::SubstituerParametres(Requete, params);
}

// A search that may match at position 0 alone, hence a prefix test: "4711" begins with "471",
// "1471" does not, and an empty code begins with no root.
bool CommenceTrf(const std::string& Code, const char* Racine) { return Code.rfind(Racine, 0) == 0; }

// The supervisor columns of the account's balance row, blank when it has none.
std::pair<std::string, std::string> Superviseurs(TKELTable& Balance, const std::string& Code) {
  // Both columns come back in the order asked for. A result of fewer than two values yields two
  // empty strings, and so does a value that is not a string, such as a null. Trimming makes a
  // column holding just spaces count as no supervisor.
  const std::vector<Variant> v = Balance.Lookup("CPT_CODE", {Variant(Code)}, std::vector<std::string>{"COL_CODE_SUP", "COL_CODE_SUP_NP1"});
  if (v.size() < 2) return {};
  const auto texte = [](const Variant& V) { return V.Est<std::string>() ? Trim(V.Lire<std::string>()) : std::string(); };
  return {texte(v[0]), texte(v[1])};
}

}  // namespace

bool RacinesTransfertDifferentes(const std::string& Origine, const std::string& Destination) {
  if (Origine.empty() || Destination.empty() || CommenceTrf(Origine, "471")) return false;
  // Third-party codes are compared on their letter, general ones on their class and subdivisions:
  // "C0012" to "C0450" compares "C" with "C" and passes, "607100" to "606100" compares "607" with
  // "606" and differs. The length follows the origin alone, so "C0012" to "411000" compares "C"
  // with "4" and differs. substr clips a code shorter than three characters instead of failing.
  const size_t n = Origine[0] == 'C' || Origine[0] == 'F' ? 1 : 3;
  return Origine.substr(0, n) != Destination.substr(0, n);
}

std::string RefusSupervisionTransfert(const std::string& Origine, const std::string& Destination) {
  // Either permission ends the check before the balance table is touched.
  if (AutoriserFonctionDossier(CodeCollaborateur(), "RSUP", CodeDossierEnCours()) || SaisieSuperviseeActive()) return {};
  TKELTable* balance = DataModuleBDDCompta().TableBALANCEBrute();
  // An absent or closed balance table gives no refusal: supervision can be read nowhere else here.
  if (balance == nullptr || !balance->Active()) return {};
  // The order decides which message is seen, as the first hit returns: the origin before the
  // destination, and for each account the current year before N+1. The pairs hold pointers to the
  // arguments, which outlive the loop.
  for (const auto& [code, nom] : {std::pair{&Origine, "source"}, std::pair{&Destination, "destinataire"}}) {
    const auto [n, np1] = Superviseurs(*balance, *code);
    if (!n.empty()) return std::string("Le compte ") + nom + " est supervisé !";
    if (!np1.empty()) return std::string("Le compte ") + nom + " est supervisé sur N+1 !";
  }
  return {};
}

std::string RefusBlocageTransfert(const std::string& Origine) {
  if (!BlocageEntrepriseActif()) return {};
  const TDateTime blocage = DateBlocageEntreprise();
  // A zero date means that no lock is set.
  if (blocage == 0) return {};
  // The sort on year, month and day puts the earliest line first, and that row is the one read. An
  // account without entry lines has nothing to lock and passes.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", AvecTrf("SELECT E.ECR_ANNEE, E.ECR_MOIS, L.LE_JOUR FROM LIGNE_ECRITURE L INNER JOIN ECRITURE E ON "
                          "E.ECR_CODE = L.ECR_CODE WHERE L.CPT_CODE = :C ORDER BY E.ECR_ANNEE, E.ECR_MOIS, L.LE_JOUR",
                          {{"C", Variant(Origine)}}));
  if (q->Eof()) return {};
  const TDateTime premiere = EncodeDate(q->FieldByName("ECR_ANNEE").AsInteger(), q->FieldByName("ECR_MOIS").AsInteger(),
                                        q->FieldByName("LE_JOUR").AsInteger());
  // A lock on the very day of the earliest line still refuses. With a first line on 15/03/2024, a
  // lock at 14/03/2024 passes and one at 15/03/2024 returns the warning.
  if (blocage < premiere) return {};
  return "Attention ! Le cabinet d'expertise comptable a bloqué l'accès aux écritures antérieures au " +
         DateTimeToStr(blocage);
}

bool DestinationAvecTiers(const std::string& Destination) {
  return CategorieCompte(Destination) == 'C' || CommenceTrf(Destination, "411") || CommenceTrf(Destination, "416");
}

std::vector<int32_t> TiersDuCompte(const std::string& Compte) {
  std::vector<int32_t> codes;
  // The query lives in the loop's initialiser, so it is released as soon as the last row is read.
  // An account without third party gives an empty list.
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
           "DB_D_COMPTA", AvecTrf("SELECT TIER_CODE FROM TIERS WHERE CPT_CODE = :C ORDER BY TIER_CODE", {{"C", Variant(Compte)}}));
       !q->Eof(); q->Next())
    codes.push_back(q->FieldByName("TIER_CODE").AsInteger());
  return codes;
}

bool RevisionTransfertInstallee() {
  // The installed applications are tested first, so the revision data module is not reached when
  // the application is absent.
  return ApplisInstallees().count(aORI) != 0 && DataModuleBDDGuideRev().DatabaseD_REVISION().Connected();
}

bool CreanceDouteuse(int32_t TierCode) {
  return KELBdd::CompterNbEnregRequete(
             "DB_D_REVISION", AvecTrf("SELECT TIER_CODE FROM CREANCE WHERE TIER_CODE = :T", {{"T", Variant(int64_t{TierCode})}})) > 0;
}

std::string QuestionChargesPeriodiques(const std::string& Origine) {
  const bool charges = CommenceTrf(Origine, "6");
  // The class and the connection are tested before the count below, which queries the revision
  // database. An origin outside classes 6 and 7 costs no query.
  if ((!charges && !CommenceTrf(Origine, "7")) || !RevisionTransfertInstallee()) return {};
  if (KELBdd::CompterNbEnregRequete(
          "DB_D_REVISION", AvecTrf("SELECT CPT_CODE FROM CHARGE_PERIODIQUE WHERE CPT_CODE = :C", {{"C", Variant(Origine)}})) == 0)
    return {};
  return std::string("Attention, vous allez effectuer un transfert depuis un compte utilisé dans l'DAZ \"") +
         (charges ? "Charges périodiques" : "Produits périodiques") +
         "\".\r\nLes informations renseignées dans cet DAZ pourront être perdues.\r\n\r\nVoulez-vous continuer ?";
}

void TransfererCreancesDouteuses(int32_t TierOrigine, int32_t TierDestination) {
  const std::vector<std::pair<std::string, Variant>> codes{{"O", Variant(int64_t{TierOrigine})},
                                                           {"D", Variant(int64_t{TierDestination})}};
  // One block covers the re-keying and the deletion, so that they are written together; it is
  // ended explicitly once all statements have gone.
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDGuideRev().DatabaseD_REVISION(), true);
  if (CreanceDouteuse(TierDestination)) {
    // The details must change third party before the origin's CREANCE row goes: the cascade
    // deletes what still depends on TierOrigine, and would take details not yet re-keyed.
    for (const char* table : {"LE_SUPPL", "LE_CREANCE"})
      KELBdd::ExecuterSQL("DB_D_REVISION", AvecTrf(std::string("UPDATE ") + table + " SET TIER_CODE = :D WHERE TIER_CODE = :O", codes));
    KELRelationsCompta::SuppressionEnCascade("DB_D_REVISION", "CREANCE", TStringList{std::to_string(TierOrigine)});
  } else {
    // With no CREANCE row under the destination's code, the origin's row can take that code
    // without meeting another.
    KELBdd::ExecuterSQL("DB_D_REVISION", AvecTrf("UPDATE CREANCE SET TIER_CODE = :D WHERE TIER_CODE = :O", codes));
  }
  bloc.Terminer();
}

}  // namespace kel
