/*
 * Builds the statement codes of a building's annex pages and finds which repeated block of the
 * partner annex belongs to a given usufructuary. Both searches read EXTRA_COMPTABLE and take the
 * occurrence from the three digits inside the matching code, giving -1 when there is no match.
 */
#include "yearend/partners/PagesApercu2072.h"

#include <cmath>
#include <map>
#include <memory>

#include "data/KELBdd.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/Utf8.h"

namespace kel {

const char* const MsgImmeubleNonTrouve2072 = "Immeuble non trouvé ! Assurez-vous de générer les extra comptables avant d'éditer les CERFA";
const char* const MsgUsufruitierNonTrouve2072 =
    "Usufruitier non trouvé ! Assurez-vous de générer les extra comptables avant d'éditer les CERFA (Associés - Créer extra comptable)";
const char* const MsgAvertissementCerfaImmeuble =
    "Attention ! Toutes les informations saisies sur le cerfa seront supprimées lors d'une regénération d'extra-comptables.";

namespace {

struct TCelluleUsufruit {
  std::string Lib;
  double V0 = 0;
};

// The occurrence of a repeated cell: its characters 8 to 10, -1 when they are no number.
int32_t OccurrenceUsufruit(const std::string& Code) {
  int32_t n = -1;
  return TryStrToInt(utf8::Milieu(Code, 7, 3), n) ? n : -1;
}

// The code is put in capitals before the search, so Partie must be given in capitals.
bool ContientUsufruit(const std::string& Code, const char* Partie) { return UpperCase(Code).find(Partie) != std::string::npos; }

}  // namespace

std::vector<std::string> PagesImmeuble2072(int32_t Rang) {
  const std::string i = Format("%02d", Rang), j = Format("%03d", Rang);
  return {"C2072CA1_I" + i + "_P1", "C2072CA1_I°" + j + "_P1_DET1", "C2072CA1_I" + i + "_P3", "C2072CA1_I" + i + "_P4",
          "C2072CA1_I°" + j + "_P4_DET1"};
}

int32_t ChercherUsufruitierPhysique(const std::string& Nom, const std::string& Prenom, TDateTime DateN) {
  // Name, first name, birth date and "USU" mark are separate rows, so all are loaded first and
  // then matched by their common root. The map is sorted by code, so the lowest matching
  // occurrence wins.
  std::map<std::string, TCelluleUsufruit> cellules;
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_COMPTA", "SELECT EC_CODE, EC_LIB, EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE LIKE '72CA21%' AND EC_MOIS = 0");
  for (; !q->Eof(); q->Next())
    cellules[Trim(q->FieldByName("EC_CODE").AsString())] = {Trim(q->FieldByName("EC_LIB").AsString()),
                                                            q->FieldByName("EC_V0").IsNull() ? 0 : q->FieldByName("EC_V0").AsFloat()};
  const std::string nom = Trim(Nom), prenom = Trim(Prenom);
  for (const auto& [code, cellule] : cellules) {
    if (!ContientUsufruit(code, "UNOM") || cellule.Lib != nom) continue;
    const int32_t n = OccurrenceUsufruit(code);
    if (n < 0) continue;
    // "72CA21°004UNOM" gives 4, and the root "72CA21°004" then leads to the USU, UPRE and UNAIDT
    // cells of the same person.
    const std::string racine = "72CA21°" + Format("%03d", n);
    const auto pre = cellules.find(racine + "UPRE"), dt = cellules.find(racine + "UNAIDT");
    // Only the day counts, a time of day being dropped on both sides. A missing first name or
    // birth date cell is no match, even against an empty name or a zero date.
    if (cellules.count(racine + "USU") && pre != cellules.end() && pre->second.Lib == prenom && dt != cellules.end() &&
        std::floor(dt->second.V0) == std::floor(DateN))
      return n;
  }
  return -1;
}

int32_t ChercherUsufruitierMorale(const std::string& Siret) {
  const std::string siren = utf8::Debut(Trim(Siret), 9);
  // Stops here because an empty text would otherwise be searched as a value.
  if (siren.empty()) return -1;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT EC_CODE FROM EXTRA_COMPTABLE WHERE EC_LIB = " + KELValSQLJet::Instance().Texte(siren) + " ORDER BY EC_CODE");
  for (; !q->Eof(); q->Next()) {
    const std::string code = Trim(q->FieldByName("EC_CODE").AsString());
    // The query looks for the value alone, so another cell holding the same nine characters may
    // come back; the code decides.
    if (ContientUsufruit(code, "USIR")) return OccurrenceUsufruit(code);
  }
  return -1;
}

}  // namespace kel
