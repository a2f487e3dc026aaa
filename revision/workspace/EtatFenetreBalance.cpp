// The revision window's saved state (see the header).
#include "revision/workspace/EtatFenetreBalance.h"

#include <algorithm>
#include <memory>
#include <set>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "revision/workspace/SQLEspace.h"

namespace kel {

using espace::AliasDossier;
using espace::Jet;

bool SauverAvancement(const TEtatAvancement& E, const std::function<void(const std::string&)>& Informer) {
  if (Trim(E.CycCode).empty()) {
    if (Informer) Informer(MessageCycleVide);
    return false;
  }
  struct TValeur {
    const char* Colonne;
    std::string Litteral;  // a number or a text
    int Drapeau = -1;      // a flag: 0 or 1
  };
  const auto drapeau = [](const char* Colonne, bool Valeur) { return TValeur{Colonne, std::string(), Valeur ? 1 : 0}; };
  const std::vector<TValeur> valeurs = {
      {"CYC_CODE", Jet(E.CycCode)},
      {"CPT_CODE", Jet(E.CptCode)},
      {"AVA_DATE_BAL", std::to_string(E.DateBal)},
      {"AVA_COMBOBOX_SOLDE", std::to_string(E.ComboSolde)},
      {"AVA_COMBOBOX_REV", std::to_string(E.ComboRev)},
      {"AVA_COMBOBOX_SUPER", std::to_string(E.ComboSuper)},
      drapeau("AVA_CPT_NON_MOUV", E.CptNonMouv),
      drapeau("AVA_AVANCE", E.Avance),
      drapeau("AVA_GR_QUEST", E.GrQuest),
      drapeau("AVA_TOTALISATION", E.Totalisation),
      drapeau("AVA_MASQUER_ORI", E.MasquerOri),
      drapeau("AVA_CPT_SUSPENS", E.CptSuspens),
      {"AVA_GED_FILTRE", std::to_string(E.GedFiltre)},
      drapeau("AVA_LETTRAGE", E.Lettrage),
      drapeau("AVA_ARRETER_DATE_REV", E.ArreterDateRev),
      {"AVA_COLLECTIF", Jet(E.Collectif)},
      drapeau("AVA_COMPARER_FIN_EX", E.ComparerFinEx),
      drapeau("AVA_EVIT_CYC_NON_MOUV", E.EvitCycNonMouv),
  };
  // Older dossiers lack some of these columns, or keep a flag as a text: only the table's columns are written,
  // a flag as a Jet boolean in a boolean column and as "True" / "False" in a text one (as LireAvancement reads
  // them back), never into a date column.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(AliasDossier, "SELECT * FROM AVANCEMENT");
  const bool ligne = !q->Eof();
  std::string affectations, colonnes, litteraux;
  for (const TValeur& c : valeurs) {
    TField* f = q->FindField(c.Colonne);
    if (f == nullptr) continue;
    std::string val = c.Litteral;
    if (c.Drapeau >= 0) {
      if (f->DataType() == ftDateTime || f->DataType() == ftDate) continue;
      val = f->DataType() == ftBoolean ? KELValSQLJet::Instance().Booleen(c.Drapeau == 1) : Jet(c.Drapeau == 1 ? "True" : "False");
    }
    affectations += (affectations.empty() ? "" : ", ") + std::string(c.Colonne) + " = " + val;
    colonnes += (colonnes.empty() ? "" : ", ") + std::string(c.Colonne);
    litteraux += (litteraux.empty() ? "" : ", ") + val;
  }
  q.reset();
  KELBdd::ExecuterSQL(AliasDossier, ligne ? "UPDATE AVANCEMENT SET " + affectations
                                          : "INSERT INTO AVANCEMENT (" + colonnes + ") VALUES (" + litteraux + ")");
  return true;
}

namespace {
struct TLectureMasquerORI {
  const void* Fenetre = nullptr;
  std::function<std::optional<bool>()> Lecture;
};
TLectureMasquerORI& LectureMasquerORI() {
  static TLectureMasquerORI lecture;
  return lecture;
}
}  // namespace

void DefinirLectureMasquerORI(const void* Fenetre, std::function<std::optional<bool>()> Lecture) {
  LectureMasquerORI() = {Fenetre, std::move(Lecture)};
}

void RetirerLectureMasquerORI(const void* Fenetre) {
  if (LectureMasquerORI().Fenetre == Fenetre) LectureMasquerORI() = {};
}

bool OptionMasquerORI() {
  if (const TLectureMasquerORI& l = LectureMasquerORI(); l.Lecture)
    if (const std::optional<bool> ouverte = l.Lecture()) return *ouverte;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(AliasDossier, "SELECT AVA_MASQUER_ORI FROM AVANCEMENT");
  return !q->Eof() && !q->FieldByName("AVA_MASQUER_ORI").IsNull() && q->FieldByName("AVA_MASQUER_ORI").AsBoolean();
}

std::vector<int32_t> OrdreColonnes(const std::string& Sauvegarde, int32_t Dernier) {
  std::vector<int32_t> ordre;
  std::set<int32_t> vus;
  size_t debut = 0;
  while (debut < Sauvegarde.size()) {
    size_t fin = Sauvegarde.find(';', debut);
    if (fin == std::string::npos) fin = Sauvegarde.size();
    const std::string morceau = Trim(Sauvegarde.substr(debut, fin - debut));
    debut = fin + 1;
    int32_t id = 0;
    if (!TryStrToInt(morceau, id) || id < 4 || id > Dernier || !vus.insert(id).second) continue;
    ordre.push_back(id);
  }
  for (int32_t id = 4; id <= Dernier; ++id)
    if (vus.count(id) == 0) ordre.push_back(id);
  return ordre;
}

}  // namespace kel
